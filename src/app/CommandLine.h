#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The options of the `zubo` command.
struct CommandLine {
    struct Screenshot {
        int frame;
        std::string path;
    };

    bool headless = false;
    std::optional<int> frames;
    std::optional<uint64_t> seed;
    std::optional<std::string> store;
    std::optional<std::string> input;
    std::optional<std::string> trace;
    std::optional<std::string> record;
    std::optional<std::string> sheet;
    std::optional<std::string> frameTimes;
    std::vector<Screenshot> screenshots;
    int scale = 1;  // pixels per unit of screenshots and the sheet
    bool help = false;
    bool version = false;

    // Reads argv; on a mistake returns nothing and sets `error` to one line saying what is wrong.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();

private:
    bool parseScale(const std::string& value, std::string& error);
};
