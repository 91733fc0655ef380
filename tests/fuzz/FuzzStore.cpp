// libFuzzer: any settings file either loads or is refused, and what loads writes back the same.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values;
    if (!KeyValueStore::parse(text, values)) return 0;
    std::map<std::string, std::string> again;
    if (!KeyValueStore::parse(KeyValueStore::serialise(values), again) || again != values) __builtin_trap();
    return 0;
}
