// libFuzzer: the label markup and the typed instruction never crash, and typing always moves forward.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/TextMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TextMarkup::parse(text, 0xFFFFFF);
    TextMarkup::stripTags(text);
    size_t steps = 0;
    for (size_t p = 0; p < text.size(); ++steps) {
        const size_t next = TextMarkup::stepOver(text, p);
        if (next <= p || next > text.size()) __builtin_trap();
        TextMarkup::parse(text.substr(0, next) + "<font color='#ffffff'>_</font>", 0xFFFFFF);
        p = next;
    }
    if (steps > text.size()) __builtin_trap();
    return 0;
}
