/*
 * Reads and writes the game's settings through one table that gives each its stored name, range
 * and starting value. get() checks what it reads and falls back to the starting value; set()
 * writes unchecked, so callers must pass a value that fits the range.
 */
#include "engine/StoredSettings.h"

#include <array>
#include <cmath>

#include "engine/NumberText.h"
#include "platform/EventLog.h"
#include "platform/HostServices.h"
#include "platform/KeyValueStore.h"

namespace {
constexpr double kMaxWhole = 2147483647;  // an int's

// In the order of Stored.
constexpr std::array<StoredSettings::Key, 6> kKeys = {{
    {"gamePoints", 0, kMaxWhole, true, 0},
    {"sprZuboFaceID", 0, 7, true, 0},
    {"zuboFacesAvailable_", 0, 1, true, 0},
    {"musicVolume", 0, 1, false, 1},
    {"soundVolume", 0, 1, false, 1},
    {"hint_", 0, kMaxWhole, true, 0},
}};

// NaN fails both comparisons, and 2.5 fails for a key that takes only whole numbers.
bool fits(double value, const StoredSettings::Key& key) {
    return value >= key.lowest && value <= key.highest && (!key.whole || value == std::trunc(value));
}
}  // namespace

// The enum value is the index, so a new setting needs its row at the same place in kKeys.
const StoredSettings::Key& StoredSettings::key(Stored which) { return kKeys[size_t(which)]; }

double StoredSettings::get(Stored which, const std::string& item) const {
    const Key& k = key(which);
    if (!host_.store) return k.startsAt;
    const std::string name = k.name + item;
    auto text = host_.store->get(name);
    // A key not yet stored is no damage, so nothing is rejected.
    if (!text) return k.startsAt;
    const auto value = NumberText::parse(*text);
    if (value && fits(*value, k)) return *value;
    host_.store->rejectValue(name);
    return k.startsAt;
}

void StoredSettings::set(Stored which, double value, const std::string& item) {
    if (!host_.store) return;
    const std::string name = key(which).name + item;
    const std::string text = NumberText::format(value);
    host_.store->set(name, text);
    if (host_.events && host_.events->enabled()) host_.events->record("store " + name + "=" + text);
}
