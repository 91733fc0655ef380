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
int countLines(const std::string& text);
// `command` as an unprivileged user when run as root (as CI runs), so that permissions hold: `folder`
// becomes theirs.
std::string asUnprivileged(const std::string& folder, const std::string& command);

// A new empty folder, removed with all it holds when the test is done with it.
struct Folder {
    Folder() : path(tempFolder()) {}
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string path;
};
