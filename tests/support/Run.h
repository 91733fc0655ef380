#pragma once
#include <string>

// Runs a shell command line; returns its exit status and what it wrote to the standard error.
struct RunResult {
    int status;
    std::string err;
};
RunResult run(const std::string& command);
std::string readFile(const std::string& path);
std::string tempFolder();  // a new empty folder
