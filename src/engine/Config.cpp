/*
 * Reads and writes numeric settings as text in the host's store; without a store, reads give the
 * default and writes do nothing.
 */
#include "engine/Config.h"

#include <cmath>

#include "engine/Data.h"
#include "platform/EventLog.h"
#include "platform/HostServices.h"
#include "platform/KeyValueStore.h"

namespace {
bool fits(double value, Config::Range range) {
    // Both bounds are allowed, NaN fails the comparisons, and a whole range refuses 2.5 because it
    // truncates to 2.
    return value >= range.lowest && value <= range.highest && (!range.whole || value == std::trunc(value));
}
}  // namespace

double Config::getConfig(const std::string& key, double defaultValue, Range range) const {
    if (!host_.store) return defaultValue;
    auto text = host_.store->get(key);
    if (!text) return defaultValue;
    const auto value = Data::deserialise(*text);
    if (value && fits(*value, range)) return *value;
    // Text that doesn't parse or fit is reported to the store before falling back.
    host_.store->rejectValue(key);
    return defaultValue;
}

void Config::setConfig(const std::string& key, double value) {
    if (!host_.store) return;
    const std::string text = Data::serialise(Data::clone(value));
    host_.store->set(key, text);
    if (host_.events && host_.events->enabled()) host_.events->record("store " + key + "=" + text);
}
