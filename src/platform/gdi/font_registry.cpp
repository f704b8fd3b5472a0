// Private font registration and face look-up (registry, then fontconfig).
#include "platform/gdi/gdi_internal.h"
#include "platform/win32/win32_text.h"

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace gdi {
namespace detail {
namespace {

// Font files above this size are refused rather than read into memory.
constexpr size_t kMaxFontFileBytes = 64u * 1024u * 1024u;

// A function-local static is built on first use, so logging works whatever order other static
// objects are initialised in. The reference lets SetLogHandler replace the stored handler in
// place.
LogHandler& Handler() {
    static LogHandler handler;
    return handler;
}

struct LibraryHolder {
    FT_Library library = nullptr;
    LibraryHolder() {
        // A failed start leaves the pointer null, which Library() passes on and the destructor
        // uses to skip the release.
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~LibraryHolder() {
        if (library) FT_Done_FreeType(library);
    }
};

// One face of a registered font. The names are what Resolve compares with the request, and
// ReadFaces keeps them non-empty and free of duplicates.
struct RegisteredFace {
    FaceSource source;
    std::vector<std::string> names;  // lower case: legacy family, FreeType family, full name
};

// One file or memory block with its faces, which share a single byte buffer. While it sits in the
// registry, refs is at least 1.
struct Registration {
    std::string key;  // "file:" + absolute path, or "memory:" + name
    int refs = 0;
    std::vector<RegisteredFace> faces;
};

// Entries stay in registration order, and that order decides ties in Resolve. The forced file is
// separate from them and survives ClearRegistry.
struct Registry {
    std::vector<Registration> entries;
    std::string forced_file;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

// Font files store numbers high byte first. Each byte is widened before shifting so that a top
// byte of 0x80 or more does not shift into the sign bit of an int. The caller must have checked
// that four bytes are readable.
uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t ReadU16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

// Checks one font's header, at position `at`, and its table directory. Table offsets count from
// the start of the data, also inside a collection, so they are compared with the full size and not
// with the rest after `at`.
bool ValidateOffsetTable(const uint8_t* data, size_t size, size_t at, std::string* reason) {
    // Testing at > size first keeps the unsigned subtraction from wrapping round to a huge value.
    if (at > size || size - at < 12) {
        *reason = "header past the end of the data";
        return false;
    }
    const uint32_t version = ReadU32(data + at);
    if (version != 0x00010000u && version != 0x74727565u /* true */ &&
        version != 0x4F54544Fu /* OTTO */) {
        *reason = "not a TrueType or OpenType font";
        return false;
    }
    const uint16_t tables = ReadU16(data + at + 4);
    if (tables == 0) {
        *reason = "no tables";
        return false;
    }
    // The header takes 12 bytes and each directory entry 16, so 10 tables at position 0 need 172
    // bytes. This must hold before the loop below reads any entry.
    const uint64_t dir_end = uint64_t(at) + 12 + uint64_t(tables) * 16;
    if (dir_end > size) {
        *reason = "table directory past the end of the data";
        return false;
    }
    for (uint16_t i = 0; i < tables; ++i) {
        const uint8_t* entry = data + at + 12 + size_t(i) * 16;
        // An entry holds the tag at 0, checksum at 4, offset at 8 and length at 12.
        const uint64_t offset = ReadU32(entry + 8);
        const uint64_t length = ReadU32(entry + 12);
        // The sum is 64-bit on purpose: offset 0xFFFFFFF0 with length 0x20 gives 0x100000010 and
        // is refused, while in 32 bits it would wrap to 0x10 and pass.
        if (offset + length > size) {
            *reason = "table '" + std::string(reinterpret_cast<const char*>(entry), 4) +
                      "' past the end of the data (truncated file?)";
            return false;
        }
    }
    return true;
}

std::string Utf16BeToUtf8(const uint8_t* p, size_t bytes) {
    std::u16string units;
    units.reserve(bytes / 2);
    // Testing i + 1 drops an odd last byte: 5 bytes give 2 units.
    for (size_t i = 0; i + 1 < bytes; i += 2) units.push_back(char16_t(ReadU16(p + i)));
    return win32::Utf16ToUtf8(units);
}

// Name record `id` of the face, Windows English first, then any Windows record, then Macintosh
// Roman; empty when there is none.
std::string SfntName(FT_Face face, FT_UShort id) {
    // Records may come in any order, so the weaker candidates are kept here until the whole table
    // has been searched for the English one.
    std::string windows_any, mac;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != id || name.string_len == 0)
            continue;
        if (name.platform_id == TT_PLATFORM_MICROSOFT &&
            (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_SYMBOL_CS)) {
            std::string text = Utf16BeToUtf8(name.string, name.string_len);
            if (name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES) return text;
            if (windows_any.empty()) windows_any = text;
        } else if (name.platform_id == TT_PLATFORM_MACINTOSH &&
                   name.encoding_id == TT_MAC_ID_ROMAN && mac.empty()) {
            // Name strings carry no terminating zero, so the length has to be passed.
            mac.assign(reinterpret_cast<const char*>(name.string), name.string_len);
        }
    }
    return !windows_any.empty() ? windows_any : mac;
}

// Reads every face of the bytes into registry records. Returns false (with *reason) when the data
// is not a usable font.
bool ReadFaces(const Bytes& bytes, const std::string& label, std::vector<RegisteredFace>* faces,
               std::string* reason) {
    // The bounds check comes before FreeType sees the data, so a truncated file is refused with a
    // precise reason.
    if (!ValidateSfnt(bytes->data(), bytes->size(), reason)) return false;
    FT_Library library = Library();
    if (!library) {
        *reason = "FreeType is not available";
        return false;
    }
    // The number of faces is known only once face 0 is open. For a collection of three, count
    // starts at 1, becomes 3 in the first pass, and the loop goes on to indexes 1 and 2.
    long count = 1;
    for (long index = 0; index < count; ++index) {
        FT_Face face = nullptr;
        // FreeType reads from this buffer without copying it, so the bytes must stay alive until
        // FT_Done_Face.
        if (FT_New_Memory_Face(library, bytes->data(), FT_Long(bytes->size()), index, &face) != 0) {
            *reason = "FreeType cannot open face " + std::to_string(index);
            return false;
        }
        if (index == 0) count = std::max<long>(1, face->num_faces);
        if (!FT_IS_SCALABLE(face) || face->num_glyphs <= 0 || face->units_per_EM == 0) {
            FT_Done_Face(face);
            *reason = "face " + std::to_string(index) + " has no scalable glyphs";
            return false;
        }
        RegisteredFace rf;
        // Each face shares ownership of the buffer. A FaceSource copied out by Resolve therefore
        // stays usable after its registration is removed.
        rf.source.bytes = bytes;
        rf.source.path = label;
        rf.source.index = index;
        rf.source.family = FamilyName(face);
        rf.source.weight = WeightClass(face);
        rf.source.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        // The full name lets a request for a single style match too. A face with family "Foo" in
        // both places and full name "Foo Bold" ends up with "foo" and "foo bold".
        for (const std::string& name :
             {rf.source.family, std::string(face->family_name ? face->family_name : ""),
              SfntName(face, TT_NAME_ID_FULL_NAME)}) {
            const std::string lower = win32::AsciiLower(name);
            if (!lower.empty() &&
                std::find(rf.names.begin(), rf.names.end(), lower) == rf.names.end())
                rf.names.push_back(lower);
        }
        // Everything needed has been copied into rf by now, so the face can go before the name
        // check and its early return.
        FT_Done_Face(face);
        // Resolve finds registered faces only by name, so one without names could not be reached.
        if (rf.names.empty()) {
            *reason = "face " + std::to_string(index) + " has no family name";
            return false;
        }
        faces->push_back(std::move(rf));
    }
    return true;
}

// Different spellings of a path share one key: "fonts/x/../a.ttf" and "fonts/a.ttf" give the same
// result. The clean-up is purely textual and does not follow symbolic links. A relative path
// depends on the current directory, which must be the same when adding and removing.
std::string PathKey(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) return "file:" + path;
    return "file:" + p.lexically_normal().string();
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* out, std::string* reason) {
    // Opening at the end makes tellg() return the file size. It returns -1 on failure, which the
    // size <= 0 test also catches.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        *reason = "cannot open the file";
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size <= 0) {
        *reason = "empty file";
        return false;
    }
    if (uint64_t(size) > kMaxFontFileBytes) {
        *reason = "file too large";
        return false;
    }
    out->resize(size_t(size));
    // The stream still stands at the end, so it must go back to the start before reading.
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(out->data()), size)) {
        *reason = "read error";
        return false;
    }
    return true;
}

bool FontconfigReady() {
    // Initialisation is tried once and its result kept, so a failure is not retried.
    static const bool ready = FcInit() == FcTrue;
    return ready;
}

// Null means no language preference, and the caller then leaves FC_LANG out of the pattern.
const char* LangForCharset(uint8_t charset) {
    switch (charset) {
        case kShiftJisCharset:
            return "ja";
        case kHangulCharset:
            return "ko";
        case kGb2312Charset:
            return "zh-cn";
        case kBig5Charset:
            return "zh-tw";
        default:
            return nullptr;
    }
}

// Asks fontconfig for the nearest installed face. It fills path, index and family and leaves bytes
// alone, so an empty FaceSource is later opened from disk by OpenFace. The family names go back to
// Resolve, which decides whether the match is a substitute.
bool ResolveWithFontconfig(const FontRequest& request, int weight, FaceSource* out,
                           std::vector<std::string>* families) {
    if (!FontconfigReady()) {
        Log(LogLevel::Error, "fontconfig could not be initialised");
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    const std::string family = request.face.empty() ? "sans-serif" : request.face;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Fontconfig has its own weight scale, on which OpenType 400 is 80 and 700 is 200, so the
    // number must be converted.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (const char* lang = LangForCharset(request.charset))
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    // The configuration's rules and then the defaults have to be applied before FcFontMatch, or
    // aliases such as sans-serif would not be expanded.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // A match is only the closest font, not proof that the requested family exists.
    if (!match) return false;

    bool ok = false;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        ok = true;
        // The string belongs to the match pattern, so it is copied before that pattern is
        // destroyed.
        out->path = reinterpret_cast<const char*>(file);
        int index = 0;
        // The low 16 bits are the face index and the high bits select a named instance of a
        // variable font: 0x00020001 becomes face 1.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
            out->index = index & 0xFFFF;
        FcChar8* name = nullptr;
        // A font may list several family names, for instance in different languages. All are
        // collected, so a request by any of them counts as found.
        for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n)
            families->push_back(reinterpret_cast<const char*>(name));
        if (!families->empty()) out->family = families->front();
    }
    FcPatternDestroy(match);
    return ok;
}

}  // namespace

FT_Library Library() {
    static LibraryHolder holder;
    return holder.library;
}

void Log(LogLevel level, const std::string& text) {
    if (Handler()) Handler()(level, text);
}

// Opens from memory when the source has bytes, otherwise from its path. FreeType does not copy
// memory data, so the caller must keep source.bytes alive as long as the returned face.
FT_Face OpenFace(const FaceSource& source) {
    FT_Library library = Library();
    if (!library) {
        Log(LogLevel::Error, "FreeType is not available");
        return nullptr;
    }
    FT_Face face = nullptr;
    FT_Error error = source.bytes
                         ? FT_New_Memory_Face(library, source.bytes->data(),
                                              FT_Long(source.bytes->size()), source.index, &face)
                         : FT_New_Face(library, source.path.c_str(), source.index, &face);
    if (error != 0 || !face) {
        Log(LogLevel::Error, "Unable to open font face " + source.path + " (FreeType error " +
                                 std::to_string(error) + ")");
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        Log(LogLevel::Error, "Font face " + source.path + " is not scalable");
        // The caller gets null here and could not release the face itself.
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

// Handles both a single font and a collection. The 12-byte minimum covers the tag and the font
// count at offset 8 that are read before any further check.
bool ValidateSfnt(const uint8_t* data, size_t size, std::string* reason) {
    if (!data || size < 12) {
        *reason = "too short for a font";
        return false;
    }
    if (ReadU32(data) != 0x74746366u /* ttcf */) return ValidateOffsetTable(data, size, 0, reason);
    const uint32_t fonts = ReadU32(data + 8);
    // Each font has a 4-byte offset after the 12-byte header, so two fonts need 20 bytes. The
    // 64-bit arithmetic keeps a huge count from wrapping.
    if (fonts == 0 || uint64_t(12) + uint64_t(fonts) * 4 > size) {
        *reason = "bad collection header";
        return false;
    }
    for (uint32_t i = 0; i < fonts; ++i)
        if (!ValidateOffsetTable(data, size, ReadU32(data + 12 + size_t(i) * 4), reason))
            return false;
    return true;
}

// Fonts that are not sfnt have no name table and go straight to FreeType's name. The result may be
// empty.
std::string FamilyName(FT_Face face) {
    std::string name = FT_IS_SFNT(face) ? SfntName(face, TT_NAME_ID_FONT_FAMILY) : std::string();
    if (name.empty() && face->family_name) name = face->family_name;
    return name;
}

int WeightClass(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. Unusable weights fall back to the
    // bold flag, so the result stays within 1..1000, which the scoring in Resolve relies on.
    if (os2 && os2->version != 0xFFFFu && os2->usWeightClass >= 1 && os2->usWeightClass <= 1000)
        return os2->usWeightClass;
    return (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
}

// The first source able to answer decides: a registered face by name, then the forced file if set,
// else fontconfig. An empty face name skips the registry.
bool Resolve(const FontRequest& request, FaceSource* out, bool* substituted) {
    // Zero and negative weights mean 400, and 1500 becomes 1000.
    const int weight = request.weight > 0 ? std::clamp(request.weight, 1, 1000) : 400;
    const std::string wanted = win32::AsciiLower(request.face);
    Registry& reg = Reg();

    if (!wanted.empty()) {
        const RegisteredFace* best = nullptr;
        int best_score = 0;
        for (const Registration& entry : reg.entries) {
            for (const RegisteredFace& face : entry.faces) {
                if (std::find(face.names.begin(), face.names.end(), wanted) == face.names.end())
                    continue;
                // Weights differ by at most 999, so the 2000 penalty makes slant outrank weight.
                // For an upright 700 request, an upright 400 face scores 300 and beats an italic
                // 700 face with 2000.
                const int score = std::abs(face.source.weight - weight) +
                                  (face.source.italic != request.italic ? 2000 : 0);
                // The strict comparison keeps the earliest registered face on a tie.
                if (!best || score < best_score) {
                    best = &face;
                    best_score = score;
                }
            }
        }
        if (best) {
            *out = best->source;
            *substituted = false;
            return true;
        }
    }

    if (!reg.forced_file.empty()) {
        FaceSource forced;
        forced.path = reg.forced_file;
        FT_Face face = OpenFace(forced);
        // A forced file that cannot be opened fails the request, with no fallback to fontconfig,
        // so a test does not silently pick up an installed font.
        if (!face) return false;
        // The face is opened here only to read its family, weight and slant. The caller opens it
        // again from the path.
        forced.family = FamilyName(face);
        forced.weight = WeightClass(face);
        forced.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        FT_Done_Face(face);
        *out = forced;
        *substituted = !wanted.empty() && win32::AsciiLower(forced.family) != wanted;
        return true;
    }

    std::vector<std::string> families;
    if (!ResolveWithFontconfig(request, weight, out, &families)) return false;
    // With no face name asked for, no result counts as a substitute.
    bool found = wanted.empty();
    for (const std::string& family : families)
        if (win32::AsciiLower(family) == wanted) found = true;
    *substituted = !found;
    return true;
}

}  // namespace detail

using namespace detail;

void SetLogHandler(LogHandler handler) { Handler() = std::move(handler); }

namespace {

// Shared by files and memory fonts. The read callback runs only for a new key, so a repeated
// registration costs no reading and returns the face count already known. On failure the registry
// is left unchanged, because the entry is added only after reading and parsing succeed.
int AddRegistration(const std::string& key, const std::string& label,
                    const std::function<bool(std::vector<uint8_t>*, std::string*)>& read) {
    Registry& reg = Reg();
    for (Registration& entry : reg.entries) {
        if (entry.key == key) {
            ++entry.refs;
            return int(entry.faces.size());
        }
    }
    auto data = std::make_shared<std::vector<uint8_t>>();
    std::string reason;
    std::vector<RegisteredFace> faces;
    if (!read(data.get(), &reason) || !ReadFaces(data, label, &faces, &reason)) {
        Log(LogLevel::Error, "Unable to register font " + label + ": " + reason);
        return 0;
    }
    Registration entry;
    entry.key = key;
    entry.refs = 1;
    entry.faces = std::move(faces);
    // Counted before the entry is moved into the registry, which leaves the local one empty.
    const int count = int(entry.faces.size());
    reg.entries.push_back(std::move(entry));
    return count;
}

// Undoes one AddRegistration: after two adds, the first removal leaves one reference and the
// second drops the faces.
bool RemoveRegistration(const std::string& key) {
    Registry& reg = Reg();
    for (auto it = reg.entries.begin(); it != reg.entries.end(); ++it) {
        if (it->key != key) continue;
        // Erasing invalidates the iterator, so the function returns without advancing it.
        if (--it->refs <= 0) reg.entries.erase(it);
        return true;
    }
    return false;
}

}  // namespace

int AddFontFile(const std::string& path) {
    // The key is the normalised path, while the label keeps the caller's spelling for messages and
    // FaceSource::path.
    return AddRegistration(PathKey(path), path,
                           [&](std::vector<uint8_t>* data, std::string* reason) {
                               return ReadFile(path, data, reason);
                           });
}

bool RemoveFontFile(const std::string& path) { return RemoveRegistration(PathKey(path)); }

int AddFontMemory(const std::string& name, const void* data, size_t size) {
    // The prefix keeps a memory name from colliding with the key of a file.
    return AddRegistration("memory:" + name, name,
                           [&](std::vector<uint8_t>* out, std::string* reason) {
                               if (!data || size == 0) {
                                   *reason = "no data";
                                   return false;
                               }
                               if (size > kMaxFontFileBytes) {
                                   *reason = "data too large";
                                   return false;
                               }
                               const auto* bytes = static_cast<const uint8_t*>(data);
                               // The copy means the caller may free its buffer once this returns.
                               out->assign(bytes, bytes + size);
                               return true;
                           });
}

bool RemoveFontMemory(const std::string& name) { return RemoveRegistration("memory:" + name); }

std::vector<std::string> RegisteredFamilies() {
    std::vector<std::string> out;
    for (const Registration& entry : Reg().entries)
        for (const RegisteredFace& face : entry.faces) out.push_back(face.source.family);
    // std::unique removes only neighbouring duplicates, so the sort must come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Reference counts are discarded too, so a later removal of a dropped font returns false.
void ClearRegistry() { Reg().entries.clear(); }

// The path is only stored here. A bad one shows up when Resolve tries to open it.
void ForceFontFile(const std::string& path) { Reg().forced_file = path; }

}  // namespace gdi
