#pragma once
#include <map>
#include <optional>
#include <string>

// The settings store: text keys and values kept in one file, written through on every change. A write goes
// to a temporary file that is flushed and renamed over the old one, so a kill at any instant leaves either
// the old or the new content. A file that cannot be read is kept aside as NAME.corrupt and the store starts
// empty; a folder that cannot be written keeps the values for this run only. Each such problem is reported
// once on the standard error.
class KeyValueStore {
public:
    KeyValueStore(std::string folder, std::string name);

    static std::string defaultFolder();  // the user's data folder for the game

    std::optional<std::string> get(const std::string& key) const;
    void set(const std::string& key, const std::string& value);

    const std::string& path() const { return path_; }
    bool isPersistent() const { return persistent_; }
    int writeCount() const { return writes_; }  // set() calls that changed the store
    const std::map<std::string, std::string>& values() const { return values_; }

    // The file's text for `values`, and the reverse; parse fails (returns false) on anything malformed.
    static std::string serialise(const std::map<std::string, std::string>& values);
    static bool parse(const std::string& text, std::map<std::string, std::string>& out);

private:
    void load();
    bool write();

    std::string folder_;
    std::string path_;
    std::map<std::string, std::string> values_;
    bool persistent_ = true;
    int writes_ = 0;
};
