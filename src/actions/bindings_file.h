#pragma once
// The operator's keys on disk, in their configuration folder: read at
// start-up, written when they save new keys. A file that cannot be used is
// never overwritten unseen: it is moved aside the moment new keys are saved.
#include <filesystem>
#include <string>

#include "actions/key_map.h"

namespace tabrino::actions {

class BindingsFile {
public:
    explicit BindingsFile(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

    struct Loaded {
        KeyMap map;
        std::string message;  // Spanish, empty when the file was fine or missing
    };
    // Never fails: a missing file gives the defaults silently, a broken or
    // unreadable one the defaults and a message.
    Loaded load();
    // Empty on success, else a Spanish message (the keys in use stay as they are).
    std::string save(const KeyMap& map);
    // Where a file that could not be used was moved when new keys were saved.
    const std::filesystem::path& setAside() const { return setAside_; }

private:
    std::filesystem::path path_;
    std::filesystem::path setAside_;
    bool unusable_ = false;
};

}  // namespace tabrino::actions
