#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/FolderLock.h"

class StoreWriter;

// The settings store: text keys and values kept in one file. Changes gather in memory and commit() hands
// them, as one replace of the whole file, to a writer thread, so the game thread never waits for the disk.
// The folder is locked while the store lives (FolderLock::InUse when another game has it). Only a regular
// file is read; a file that does not parse is moved aside to a kept copy (NAME.corrupt, then numbered) and
// the store starts empty. When the file cannot be read, is not a regular file, or the folder cannot be
// used, the game keeps its values for this run only. Each such problem is said once on the standard error;
// a write that fails is said once and tried again with the next change.
class KeyValueStore {
public:
    // An empty `folder` means there is no usable folder: nothing is read or written.
    KeyValueStore(std::string folder, std::string name);
    ~KeyValueStore();  // what was committed, and what is pending, reaches the disk first
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The user's data folder for the game, or empty when there is none.
    static std::string defaultFolder();

    std::optional<std::string> get(const std::string& key) const;
    void set(const std::string& key, const std::string& value);
    // A stored value its reader cannot use: the key is dropped, a copy of the file as loaded is kept aside.
    void rejectValue(const std::string& key);

    void commit();  // what changed since the last commit goes to the disk, as one write
    void flush();   // waits until everything committed is on the disk

    const std::string& path() const { return path_; }
    bool isPersistent() const { return persistent_ && !writeFailed_; }
    int writeCount() const { return writes_; }  // set() calls that changed the store
    const std::map<std::string, std::string>& values() const { return values_; }

    static constexpr int kKeptCopies = 5;  // damaged files kept aside, newest first

    // The file's text for `values`, and the reverse; parse fails (returns false) on anything malformed.
    static std::string serialise(const std::map<std::string, std::string>& values);
    static bool parse(const std::string& text, std::map<std::string, std::string>& out);

private:
    void load();
    void stopSaving(const std::string& why);
    std::string keptName() const;
    static void markKeptNow(const std::string& kept);
    bool keepCopy(std::string& kept);
    void moveAside();

    std::string folder_;
    std::string path_;
    std::string target_;  // the file written: the link's target when the file is a symlink
    std::string loadedText_;
    std::map<std::string, std::string> values_;
    std::unique_ptr<FolderLock> lock_;
    std::unique_ptr<StoreWriter> writer_;
    bool persistent_ = true;
    std::atomic<bool> writeFailed_{false};  // set by the writer's thread
    bool dirty_ = false;
    bool copyKept_ = false;
    int writes_ = 0;
};
