// script::FileList: the disk files matching a wildcard pattern, with attributes and
// modification times, for scripts ("FileList", "SearchDir") and native callers. It reads the
// disk directly, not the virtual file system.
//
// Patterns: the directory part (up to the last '/' or '\\', unless that is the first
// character) is found whatever its case; the name part uses '*' and '?' matched ignoring
// case, "*.*" matching every name. Matches of one Build are appended in name order
// (case-insensitive), "." and ".." included when the pattern matches them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct lua_State;

namespace script {

class FileList {
public:
    enum Attribute : uint8_t {
        ATTR_DIRECTORY = 1,
        ATTR_HIDDEN = 2,    // names starting with '.'
        ATTR_SYSTEM = 4,    // never set here
        ATTR_READONLY = 8,  // no write permission for the owner
        ATTR_ARCHIVE = 16,  // regular files
    };

    struct Entry {
        std::string name;  // the pattern's directory part + the name found
        std::string time;  // last write, UTC, "%2i:%2i:%4i-%2i%2i" (day, month, year, hour, minute)
        uint8_t attributes = 0;
    };

    // Appends the matches of `pattern`; earlier entries stay.
    void Build(const std::string& pattern);
    int GetFileC() const { return int(entries_.size()); }
    // "" / false when `i` is out of range.
    std::string GetFileName(int i) const;
    // Without directory and extension: dir/file.tar.gz gives file.tar.
    std::string GetBaseFileName(int i) const;
    // The text after the last '.', or the whole name when there is none.
    std::string GetExtension(int i) const;
    bool IsDirectory(int i) const { return HasAttribute(i, ATTR_DIRECTORY); }
    bool IsHidden(int i) const { return HasAttribute(i, ATTR_HIDDEN); }
    bool IsSystem(int i) const { return HasAttribute(i, ATTR_SYSTEM); }
    bool IsReadOnly(int i) const { return HasAttribute(i, ATTR_READONLY); }
    bool IsArchive(int i) const { return HasAttribute(i, ATTR_ARCHIVE); }
    void Reset() { entries_.clear(); }
    // Stable sort by the number starting at each name's first digit; names without a digit
    // go last in their previous order.
    void SortNumber();

    const std::vector<Entry>& GetEntries() const { return entries_; }

    // "%2i:%2i:%4i-%2i%2i" of a time stamp in UTC.
    static std::string FormatTime(long long time_stamp);

    // Lua: class "FileList" (the operations above by name) and the global "SearchDir".
    static void RegisterScriptClass(lua_State* L);

private:
    bool HasAttribute(int i, uint8_t bit) const;

    std::vector<Entry> entries_;
};

// Every list made by SearchDir, kept until the process ends.
class FileListRegistry {
public:
    static FileListRegistry& GetInstance();
    FileList* Add(std::unique_ptr<FileList> list);
    int Count() const { return int(lists_.size()); }

private:
    std::vector<std::unique_ptr<FileList>> lists_;
};

// A new list built from `pattern`, owned by the registry.
FileList* SearchDir(const std::string& pattern);

}  // namespace script
