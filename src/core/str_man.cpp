/*
 * Turns the bytes of a language file into a lookup table and writes such bytes from a list of
 * records. Loading clears the old table, checks the four leading bytes, then walks the
 * length-prefixed records and converts keys to UTF-8 and texts to wide strings. entries_ holds the
 * texts while table_ holds pointers into it, so both are filled and cleared together.
 */
#include "core/str_man.h"

#include "core/log.h"
#include "core/string_util.h"
#include "core/vfs.h"

#include <cstring>

namespace lang {
namespace {

constexpr uint8_t kMagic[4] = {'b', 'c', 'o', 'l'};

uint32_t GetU32(const uint8_t* p) {
    // Built byte by byte, so the host's byte order does not matter: 05 01 00 00 gives 261. The
    // caller must have checked that four bytes are left.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// UTF-16LE units up to the first NUL unit.
std::u16string GetUnits(const uint8_t* p, uint32_t count) {
    std::u16string s;
    s.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        char16_t u = char16_t(p[2 * i] | p[2 * i + 1] << 8);
        if (u == 0) break;
        s += u;
    }
    return s;
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char(uint8_t(v >> (8 * i)));
}

void PutUnits(std::string& out, const std::u16string& s) {
    PutU32(out, uint32_t(s.size()));
    for (char16_t u : s) {
        out += char(uint8_t(u));
        out += char(uint8_t(u >> 8));
    }
}

}  // namespace

StrMan& StrMan::GetInstance() {
    static StrMan instance;
    return instance;
}

StrMan::StrMan() : table_(true, true) {}
StrMan::~StrMan() = default;

void StrMan::Clear() {
    // The table goes first, so it never points at freed entries.
    table_.Clear();
    entries_.clear();
}

bool StrMan::LoadLanguageFile(const std::string& path) {
    Clear();
    vfs::FileData file;
    if (!vfs::FileSystem::GetInstance().LoadFile(path, file)) {
        VT_LOG(MSG_ERROR, "Unable to load Language file " << path << "!");
        return false;
    }
    return LoadFromMemory(file.data, size_t(file.size), path);
}

bool StrMan::LoadFromMemory(const uint8_t* data, size_t size, const std::string& path) {
    Clear();
    if (size < 4 || std::memcmp(data, kMagic, 4) != 0) {
        VT_LOG(MSG_ERROR, "Unable to load Language file " << path << "!");
        return false;
    }
    size_t pos = 4;
    auto damaged = []() { VT_LOG(MSG_ERROR, "Error in reading Loc file!"); };
    for (;;) {
        if (size - pos < 4) {
            damaged();
            break;
        }
        uint32_t n = GetU32(data + pos);
        pos += 4;
        if (pos == size) break;
        // Lengths are checked against what is left before anything is read, so a damaged
        // length never reads past the end; a long string is taken whole.
        if ((size - pos) / 2 < n) {
            damaged();
            break;
        }
        std::u16string key = GetUnits(data + pos, n);
        pos += size_t(n) * 2;
        if (size - pos < 4) {
            damaged();
            break;
        }
        uint32_t m = GetU32(data + pos);
        pos += 4;
        // Halving the remainder avoids the overflow that m * 2 could bring in 32 bits: 7 bytes
        // left allow at most 3 units.
        if ((size - pos) / 2 < m) {
            damaged();
            break;
        }
        std::u16string value = GetUnits(data + pos, m);
        // Advances by the stored length even if GetUnits stopped at a NUL, which keeps the next
        // record aligned.
        pos += size_t(m) * 2;
        if (n != 0 && m != 0) {
            std::string utf8 = util::WideToUtf8(util::Utf16ToWide(key));
            // A key that starts with a NUL unit is empty here although n is not 0.
            if (!table_.Has(utf8) && !utf8.empty()) {
                entries_.push_back(StrEntry{util::Utf16ToWide(value)});
                // push_back on a deque does not move existing elements, so the stored addresses
                // stay valid.
                table_.Add(utf8, &entries_.back());
            }
        }
        if (pos >= size) break;
    }
    // Also reached after damage: true means that the leading bytes matched, not that every record
    // was read.
    return true;
}

std::wstring StrMan::GetString(const std::string& key) const {
    if (key.empty()) return std::wstring();
    const StrEntry* e = table_.Find(key);
    return e ? e->text : std::wstring();
}

std::wstring StrMan::GetStringW(const std::wstring& key) const {
    if (key.empty()) return std::wstring();
    return GetString(util::WideToUtf8(key));
}

std::string EncodeLanguageFile(const std::vector<std::pair<std::string, std::wstring>>& records) {
    // kMagic has no terminator, so the length has to be given.
    std::string out(reinterpret_cast<const char*>(kMagic), 4);
    for (const auto& r : records) {
        PutUnits(out, util::WideToUtf16(util::Utf8ToWide(r.first)));
        PutUnits(out, util::WideToUtf16(r.second));
    }
    return out;
}

}  // namespace lang
