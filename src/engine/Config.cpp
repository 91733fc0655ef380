#include "engine/Config.h"

#include "engine/Data.h"
#include "platform/EventLog.h"
#include "platform/HostServices.h"
#include "platform/KeyValueStore.h"

double Config::getConfig(const std::string& key, double defaultValue) const {
    if (!host_.store) return defaultValue;
    auto text = host_.store->get(key);
    if (!text) return defaultValue;
    return Data::deserialise(*text).value_or(defaultValue);
}

void Config::setConfig(const std::string& key, double value) {
    if (!host_.store) return;
    const std::string text = Data::serialise(Data::clone(value));
    host_.store->set(key, text);
    if (host_.events) host_.events->record("store " + key + "=" + text);
}
