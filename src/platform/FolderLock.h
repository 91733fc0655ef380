#pragma once
#include <stdexcept>
#include <string>

// An advisory lock on a settings folder, held while the game runs, so that two games never write over
// each other's coins. The system drops it when the process ends, even by a kill.
class FolderLock {
public:
    // Another game holds the folder.
    class InUse : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Locks `folder` (made if missing). Throws InUse when another game has it; otherwise a lock that
    // could not be taken leaves held() false and says why in error().
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool held_ = false;
    std::string error_;
};
