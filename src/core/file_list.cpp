/*
 * Expands a wildcard pattern into a list of directory entries that are queried by index. Build
 * splits the pattern, locates the folder, filters and sorts its names and appends a record for
 * each one it can examine; the accessors check the index and give an empty value outside the
 * range. SortNumber and Reset change the same records, so indexes taken earlier no longer fit.
 * SearchDir hands its list to the registry, whose ownership keeps the returned pointer valid.
 */
#include "core/file_list.h"

#include "core/vfs.h"
#include "platform/win32/win32_folders.h"
#include "platform/win32/win32_text.h"

#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace script {

namespace {

// Length of the directory part of a pattern: up to and including the last separator, unless
// that separator is the first character.
size_t DirectoryPartLength(const std::string& pattern) {
    size_t sep = pattern.find_last_of("/\\");
    if (sep == std::string::npos || sep == 0) return 0;
    return sep + 1;
}

}  // namespace

std::string FileList::FormatTime(long long time_stamp) {
    std::time_t t = std::time_t(time_stamp);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return std::string();
    char text[64];
    // Fields are padded with spaces, not zeros: 5 March 2024, 09:07 UTC becomes " 5: 3:2024- 9 7".
    // tm_mon counts from 0 and tm_year from 1900, hence the additions.
    std::snprintf(text, sizeof(text), "%2i:%2i:%4i-%2i%2i", tm.tm_mday, tm.tm_mon + 1,
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
    return text;
}

void FileList::Build(const std::string& pattern) {
    size_t dir_len = DirectoryPartLength(pattern);
    std::string dir_part = pattern.substr(0, dir_len);
    std::string name_pattern = pattern.substr(dir_len);
    // fnmatch would demand a dot for "*.*" and so miss a name such as "README".
    if (name_pattern == "*.*") name_pattern = "*";

    std::string dir = dir_part.empty() ? std::string(".") : dir_part;
    // Only the copy used for the lookup is normalised; dir_part keeps the caller's separators and
    // case, and that is what entry names begin with.
    std::replace(dir.begin(), dir.end(), '\\', '/');
    std::string on_disk = vfs::FindOnDisk(dir);
    if (on_disk.empty()) on_disk = dir;
    std::vector<std::string> all, names;
    if (!win32::ListFolder(on_disk, all)) return;
    for (const std::string& name : all)
        if (fnmatch(name_pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) names.push_back(name);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int c = win32::CompareNoCase(a, b);
        // Names that differ only in case, such as "A" and "a", fall back to byte order, so the
        // result does not depend on the order the folder was listed in.
        return c != 0 ? c < 0 : a < b;
    });

    if (on_disk.back() != '/') on_disk += '/';
    for (const std::string& found : names) {
        std::string full = on_disk + found;
        Entry entry;
        entry.name = dir_part + found;
        struct stat st {};
        // stat follows links; for a dangling link lstat still succeeds, so it is listed with
        // neither the directory nor the archive bit. A name that has vanished since the listing is
        // skipped.
        if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            entry.attributes |= ATTR_DIRECTORY;
        else if (S_ISREG(st.st_mode))
            entry.attributes |= ATTR_ARCHIVE;
        if (found[0] == '.' && found != "." && found != "..") entry.attributes |= ATTR_HIDDEN;
        if ((st.st_mode & S_IWUSR) == 0) entry.attributes |= ATTR_READONLY;
        entry.time = FormatTime(st.st_mtime);
        entries_.push_back(std::move(entry));
    }
}

std::string FileList::GetFileName(int i) const {
    if (i < 0 || i >= GetFileC()) return std::string();
    return entries_[size_t(i)].name;
}

std::string FileList::GetBaseFileName(int i) const {
    if (i < 0 || i >= GetFileC()) return std::string();
    const std::string& name = entries_[size_t(i)].name;
    size_t sep = name.find_last_of("/\\");
    // The directory goes first, so a dot in a folder name is not taken for an extension:
    // "a.b/readme" gives "readme".
    std::string base = sep == std::string::npos ? name : name.substr(sep + 1);
    size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

std::string FileList::GetExtension(int i) const {
    if (i < 0 || i >= GetFileC()) return std::string();
    const std::string& name = entries_[size_t(i)].name;
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

bool FileList::HasAttribute(int i, uint8_t bit) const {
    if (i < 0 || i >= GetFileC()) return false;
    return (entries_[size_t(i)].attributes & bit) != 0;
}

void FileList::SortNumber() {
    struct Keyed {
        bool has_digit;
        long number;
        Entry entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries_.size());
    for (Entry& e : entries_) {
        size_t digit = e.name.find_first_of("0123456789");
        long number = 0;
        if (digit != std::string::npos) {
            // Reading stops at the first non-digit, so "lv10b" gives 10 and sorts after "lv9",
            // which plain text order would not do. Numbers above INT_MAX are all clamped to it and
            // tie.
            number = std::strtol(e.name.c_str() + digit, nullptr, 10);
            if (number > INT_MAX) number = INT_MAX;
        }
        // The entries are moved out here, so entries_ holds hollow records until it is refilled at
        // the end.
        keyed.push_back(Keyed{digit != std::string::npos, number, std::move(e)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.has_digit != b.has_digit) return a.has_digit;
        // Two names without digits compare as equal, which lets the stable sort keep their order.
        return a.has_digit && a.number < b.number;
    });
    entries_.clear();
    for (Keyed& k : keyed) entries_.push_back(std::move(k.entry));
}

FileListRegistry& FileListRegistry::GetInstance() {
    static FileListRegistry registry;
    return registry;
}

FileList* FileListRegistry::Add(std::unique_ptr<FileList> list) {
    lists_.push_back(std::move(list));
    // The vector may reallocate as it grows, but it holds owning pointers, so lists handed out
    // earlier do not move.
    return lists_.back().get();
}

FileList* SearchDir(const std::string& pattern) {
    auto list = std::make_unique<FileList>();
    list->Build(pattern);
    return FileListRegistry::GetInstance().Add(std::move(list));
}

}  // namespace script
