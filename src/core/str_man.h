// Localisation string tables: displayed text looked up by key (OK_TXT, HELP_TXT, ...) in the
// table of the current language, loaded from "localization/<language>.bin".
//
// File format (little-endian): the bytes "bcol", then records up to the end of the file:
// u32 key length n, n UTF-16 units, u32 value length m, m UTF-16 units (no terminators; a
// string ends early at a NUL unit). Records with an empty key or value are skipped; the first
// record of a key wins; keys compare without ASCII case.
#pragma once

#include "core/named_set.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace lang {

struct StrEntry {
    std::wstring text;
};

class StrMan {
public:
    static StrMan& GetInstance();

    StrMan();
    ~StrMan();
    StrMan(const StrMan&) = delete;
    StrMan& operator=(const StrMan&) = delete;

    // Replaces the table with the file's records (through the virtual file system). A file
    // cut short keeps the records before the damage.
    bool LoadLanguageFile(const std::string& path);
    // Reads the records from bytes already in memory; `path` names them in messages.
    bool LoadFromMemory(const uint8_t* data, size_t size, const std::string& path);

    // The key's text; empty for an empty or unknown key.
    std::wstring GetString(const std::string& key) const;
    std::wstring GetStringW(const std::wstring& key) const;
    int GetCount() const { return table_.Count(); }
    void Clear();

private:
    num::NamedSet<StrEntry> table_;
    std::deque<StrEntry> entries_;  // owns what table_ points to
};

// The bytes of a language file holding the given records in order.
std::string EncodeLanguageFile(const std::vector<std::pair<std::string, std::wstring>>& records);

}  // namespace lang
