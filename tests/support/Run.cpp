/*
 * Helpers for tests that start shell commands and look at the outcome. run() sends the command's
 * standard error to a file in a folder of its own from tempFolder(), reads it back and removes
 * that folder.
 */
#include "Run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

RunResult run(const std::string& command) {
    const std::string errFile = tempFolder() + "/stderr";
    const int raw = std::system((command + " 2>" + errFile).c_str());
    // -1 marks a command line that did not exit normally; the error text must be read before the
    // folder goes.
    RunResult r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(errFile)};
    std::filesystem::remove_all(std::filesystem::path(errFile).parent_path());
    return r;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string tempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zubo-run-XXXXXX").string();
    return mkdtemp(pattern.data());
}

int countLines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

Folder::~Folder() {
    // With an error code, a failed removal is ignored instead of thrown from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string asUnprivileged(const std::string& folder, const std::string& command) {
    if (geteuid() != 0) return command;
    run("chown -R 65534:65534 " + folder);
    return "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
}
