#include "engine/Config.h"

#include "engine/Data.h"
#include "engine/Defs.h"
#include "platform/EventLog.h"
#include "platform/HostServices.h"
#include "platform/KeyValueStore.h"

double Config::getConfig(const std::string& key, double defaultValue) {
    if (!Defs::host || !Defs::host->store) return defaultValue;
    auto text = Defs::host->store->get(key);
    if (!text) return defaultValue;
    return Data::deserialise(*text).value_or(defaultValue);
}

void Config::setConfig(const std::string& key, double value) {
    if (!Defs::host || !Defs::host->store) return;
    const std::string text = Data::serialise(Data::clone(value));
    Defs::host->store->set(key, text);
    if (Defs::host->events) Defs::host->events->record("store " + key + "=" + text);
}
