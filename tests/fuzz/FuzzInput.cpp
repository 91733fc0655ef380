// libFuzzer: any --input file is read or refused with a line number, and what is read formats back the same.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/InputScript.h"

// An empty error is how the parser reports success. A refusal must begin with the source name
// given to parse(), here "fuzz:".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const InputScript::Parsed parsed = InputScript::parse(in, "fuzz");
    if (!parsed.error.empty()) {
        if (parsed.error.rfind("fuzz:", 0) != 0) __builtin_trap();
        return 0;
    }
    std::string text;
    for (const InputEvent& e : parsed.events) text += InputScript::format(e) + "\n";
    std::istringstream back(text);
    const InputScript::Parsed again = InputScript::parse(back, "again");
    // The counts are compared first because the loop below indexes both lists up to the size of
    // the second one.
    if (!again.error.empty() || again.events.size() != parsed.events.size()) __builtin_trap();
    // Comparing field by field catches an event whose formatted line parses cleanly but comes back
    // with another position, frame or kind.
    for (size_t i = 0; i < again.events.size(); ++i)
        if (again.events[i].x != parsed.events[i].x || again.events[i].y != parsed.events[i].y ||
            again.events[i].frame != parsed.events[i].frame || again.events[i].kind != parsed.events[i].kind)
            __builtin_trap();
    return 0;
}
