/*
 * Holds save data as one flat byte array, where accessors turn field offsets into little-endian
 * values and out-of-range requests become defaults or do nothing. Load fills that array from the
 * file, or falls back to Reset and Save after the old file has been moved aside. Save and
 * HasUnsavedChanges both go through BuildFile, which joins the body with what SaveExtra adds and
 * stamps the checksum; on_disk_ is the copy they compare with or refresh. Accessors of the current
 * profile depend on ProfileValid, so they work only once Load has set loaded_ and a profile is
 * selected. Derived stores hook in through the virtual methods, some of which run while the
 * profile count is still the old one.
 */
#include "core/game_rms.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "core/file_io.h"
#include "core/hash.h"
#include "core/log.h"
#include "core/memory_file.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "core/vfs.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_text.h"

namespace {

// The 250th byte of a field stays zero, so a stored text is ended even at its full 249 bytes.
constexpr unsigned kMaxText = GameRMS::kTextSize - 1;  // characters a text field holds

// The localised text of a key (UTF-8); empty when the string tables have none.
std::string LocalizedText(const char* key) {
    return util::WideToUtf8(lang::StrMan::GetInstance().GetString(key));
}

// Takes an unsigned char because std::isspace is undefined for negative values, which a plain char
// above 0x7F can be.
bool IsBlank(unsigned char c) { return c == 0xFF || std::isspace(c); }

}  // namespace

// --- construction ---------------------------------------------------------------------------

GameRMS::GameRMS(const std::string& path) : body_(kBodySize, 0), path_(path) {}

GameRMS::~GameRMS() = default;

// --- body access ----------------------------------------------------------------------------

uint32_t GameRMS::ReadU32(unsigned offset) const {
    const uint8_t* p = body_.data() + offset;
    // Assembled byte by byte because fields are not aligned (the sound volume starts at offset 19)
    // and the file order is little-endian on any machine. The offset is not checked; callers keep
    // it inside the body.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void GameRMS::WriteU32(unsigned offset, uint32_t value) {
    uint8_t* p = body_.data() + offset;
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value >> 16);
    p[3] = uint8_t(value >> 24);
}

float GameRMS::ReadF32(unsigned offset) const {
    const uint32_t bits = ReadU32(offset);
    float f;
    // Copies the bit pattern; a pointer cast would break the aliasing rules.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void GameRMS::WriteF32(unsigned offset, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteU32(offset, bits);
}

std::string GameRMS::ReadText(unsigned offset) const {
    const char* p = reinterpret_cast<const char*>(body_.data() + offset);
    // The length is capped at 249, so a field without a terminator cannot run into the next one.
    return std::string(p, strnlen(p, kMaxText));
}

void GameRMS::WriteText(unsigned offset, const std::string& text) {
    // Clears the whole field first, so that no tail of a longer earlier text stays in the file or
    // alters the checksum. Text beyond 249 bytes is cut.
    std::memset(body_.data() + offset, 0, kTextSize);
    std::memcpy(body_.data() + offset, text.data(), std::min<size_t>(text.size(), kMaxText));
}

long GameRMS::CurrentProfileOffset() const {
    // -1 can mean "none" because real offsets start at 285. Before Load has finished this gives -1
    // too, since ProfileValid asks for loaded_.
    return ProfileValid() ? long(ProfileOffset(GetCurrentProfile())) : -1;
}

uint32_t GameRMS::Checksum(const uint8_t* data, size_t size) {
    // h = h * 65599 ^ b with the checksum field taken as four zero bytes.
    if (size < OFS_CHECKSUM + 4) return util::HashBytes(data, size);
    uint8_t zeros[4] = {0, 0, 0, 0};
    // The seed is 17, so a first byte of 0x74 gives 17 * 65599 ^ 0x74 = 1115183 ^ 116 = 1115227.
    // The arithmetic wraps at 32 bits.
    uint32_t h = 17;
    auto step = [&h](const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h * 65599u) ^ p[i];
    };
    step(data, OFS_CHECKSUM);
    // The field is hashed as zeros and not skipped, so a buffer still holding an old checksum
    // gives the same sum as a fresh one. BuildFile relies on this.
    step(zeros, 4);
    step(data + OFS_CHECKSUM + 4, size - OFS_CHECKSUM - 4);
    return h;
}

// --- hooks ----------------------------------------------------------------------------------

void GameRMS::OnError(int) {}
// The result becomes that of AddProfile, but the profile is already counted by then: returning
// false does not take it back.
bool GameRMS::OnProfileAdded(int) { return true; }
void GameRMS::OnProfileSelected(int) {}
// Runs on a zeroed record before the name, language and location are written, so those three
// cannot be set here. The new profile is not yet counted, so ProfileValid is false and setters
// such as SetInt do nothing; an override has to write through ProfileOffset(index).
void GameRMS::InitProfile(int) {}
// With this default, whatever follows the body is counted as unread by Load.
bool GameRMS::LoadExtra(vfs::FileData&) { return true; }
// Called by HasUnsavedChanges as well as Save, so an override should have no side effects and give
// equal bytes for equal state. Returning false makes the save fail.
bool GameRMS::SaveExtra(util::MemoryFile&) { return true; }
// Called after the records have moved down but before the count and the current index are updated.
void GameRMS::OnProfileDeleted(int) {}
// The last step of Reset, so an override can replace the defaults just written. One Load may call
// it more than once.
void GameRMS::OnReset() {}
// Written by Reset and demanded by Load: changing the magic or version in an override makes Load
// put existing files aside.
uint32_t GameRMS::GetMagic() const { return kMagic; }
uint32_t GameRMS::GetVersion() const { return kVersion; }
float GameRMS::GetDefaultMusicVolume() const { return 100.0f; }
float GameRMS::GetDefaultSoundVolume() const { return 100.0f; }

// --- reset, load, save ----------------------------------------------------------------------

void GameRMS::Reset() {
    std::fill(body_.begin(), body_.end(), uint8_t(0));
    WriteU32(OFS_MAGIC, GetMagic());
    WriteU32(OFS_VERSION, GetVersion());
    WriteU32(OFS_CHECKSUM, 0);
    // Zero would name the first profile, so the cleared value is not enough here.
    WriteI32(OFS_CURRENT_PROFILE, -1);  // no profiles, none current
    body_[OFS_FULLSCREEN] = 1;
    WriteF32(OFS_MUSIC_VOLUME, GetDefaultMusicVolume());
    WriteF32(OFS_SOUND_VOLUME, GetDefaultSoundVolume());
    // Gives the rank of each level 10000 in all seven slots, used or not. Rank sits 8 bytes into a
    // 12-byte level record: profile 1, level 2 is at 285 + 40751 + 750 + 24 + 8 = 41818.
    for (int p = 0; p < kMaxProfiles; ++p)
        for (int level = 0; level < kLevelCount; ++level)
            WriteI32(ProfileOffset(p) + PRO_LEVELS + unsigned(level) * 12 + 8, 10000);
    OnReset();
}

std::string GameRMS::KeptAsideSuffix(uint32_t, uint32_t) const { return ".bad"; }

// Tries path.bad, path.bad2, path.bad3 and so on up to number 999, and stops at the first free
// name. It must run before Save, which writes to the path being cleared.
std::string GameRMS::KeepAside(const std::string& suffix) {
    for (int n = 1; n < 1000; ++n) {
        const std::string target = path_ + (n == 1 ? suffix : suffix + std::to_string(n));
        struct stat st;
        // A rename silently replaces an existing file, hence the look beforehand. lstat makes a
        // dangling symbolic link count as taken as well.
        if (::lstat(target.c_str(), &st) == 0 || errno != ENOENT)
            continue;  // never replace an earlier copy
        if (std::rename(path_.c_str(), target.c_str()) == 0) {
            VT_LOG(MSG_ERROR, "Savegame kept as " << target);
            return target;
        }
        VT_LOG(MSG_ERROR, "Unable to keep savegame " << path_ << " as " << target << " : "
                                                     << std::strerror(errno));
        // A failed rename ends the search; further numbers are tried only when a name is taken.
        return std::string();
    }
    VT_LOG(MSG_ERROR, "Unable to keep savegame " << path_ << " : too many kept copies");
    return std::string();
}

// Call it after kept_aside_ has been set, as the message names the kept copy.
void GameRMS::ReportDamaged() {
    std::string title = LocalizedText("CORRUPT_SAVE_HEADER");
    if (title.empty()) title = "Saved Game Corrupted";
    std::string text = LocalizedText("CORRUPT_SAVE_MSG");
    if (text.empty()) text = "Your profile has been corrupted, and is being reset.";
    if (!kept_aside_.empty()) {
        // Shows the file name without its folder: "saves/game.dat.bad" becomes "game.dat.bad".
        const size_t slash = kept_aside_.find_last_of('/');
        text += "\nThe damaged file was kept as " +
                (slash == std::string::npos ? kept_aside_ : kept_aside_.substr(slash + 1)) + ".";
    }
    win32::ShowMessageBox(title, text, win32::box::Ok);
}

// Only a bad profile count rejects the body; other bad fields are repaired in place. Repairs
// change body_ but not on_disk_, so HasUnsavedChanges then reports a difference.
bool GameRMS::CheckLoadedBody() {
    const int32_t count = ReadI32(OFS_PROFILE_COUNT);
    if (count < 0 || count > kMaxProfiles) {
        VT_LOG(MSG_ERROR, "Invalid profile count " << int(count) << " in savegame " << path_);
        return false;
    }
    const int32_t current = ReadI32(OFS_CURRENT_PROFILE);
    // -1 is a proper value meaning no selection. With 3 profiles, 0 to 2 are accepted and 3 is
    // dropped to -1.
    if (current != -1 && (current < 0 || current >= count)) {
        VT_LOG(MSG_WARNING,
               "Invalid current profile " << int(current) << " in savegame; none selected");
        WriteI32(OFS_CURRENT_PROFILE, -1);
    }
    // Volumes become ints later: NaN, infinities and values out of range take the defaults.
    const struct {
        unsigned offset;
        float fallback;
        const char* name;
    } volumes[] = {{OFS_SOUND_VOLUME, GetDefaultSoundVolume(), "sound"},
                   {OFS_MUSIC_VOLUME, GetDefaultMusicVolume(), "music"}};
    for (const auto& v : volumes) {
        const float value = ReadF32(v.offset);
        // Written as a positive range test because comparisons with NaN are false, which sends NaN
        // on to the fallback.
        if (value >= 0.0f && value <= 100.0f) continue;
        VT_LOG(MSG_WARNING, "Invalid " << v.name << " volume in savegame; using " << v.fallback);
        WriteF32(v.offset, v.fallback);
    }
    // Every text field ends inside its 250 bytes.
    body_[OFS_LANGUAGE + kMaxText] = 0;
    // Covers all seven slots, not just the counted ones. For the first profile's name this clears
    // byte 285 + 249 = 534.
    for (int p = 0; p < kMaxProfiles; ++p) {
        const unsigned base = ProfileOffset(p);
        body_[base + PRO_NAME + kMaxText] = 0;
        body_[base + PRO_LANGUAGE + kMaxText] = 0;
        body_[base + PRO_LOCATION + kMaxText] = 0;
    }
    return true;
}

// Ends with a usable store whatever the file was like: its contents, or fresh defaults. A file
// that is present but rejected is moved aside before Save writes to the same path.
void GameRMS::Load() {
    Reset();
    kept_aside_.clear();
    unread_bytes_ = 0;
    // Saves cut short by a kill leave their temporary files behind.
    util::RemoveStaleTempFiles(path_);

    struct stat st;
    const bool exists = ::stat(path_.c_str(), &st) == 0;
    std::vector<uint8_t> file;
    bool read = false;
    bool too_large = false;
    if (exists && S_ISREG(st.st_mode)) {
        // The limit is 64 MiB, with a file of exactly that size still read. A larger one skips the
        // missing-file branch and is handled as damaged.
        if (uint64_t(st.st_size) > kMaxFileSize) {
            too_large = true;
        } else {
            std::ifstream in(path_, std::ios::binary);
            if (in) {
                // Read whole at the size the folder gives; a file that grew since is read on.
                file.resize(size_t(st.st_size));
                in.read(reinterpret_cast<char*>(file.data()), std::streamsize(file.size()));
                // If the file shrank after stat, the buffer is cut to what arrived. The short read
                // also fails the stream, so the next line adds nothing.
                file.resize(size_t(in.gcount()));
                if (in) file.insert(file.end(), std::istreambuf_iterator<char>(in), {});
                read = !in.bad();
            }
        }
    }

    // Covers a missing file and one that cannot be read. Neither shows the damage message nor
    // calls OnError with ERR_CORRUPT.
    if (!read && !too_large) {
        VT_LOG(MSG_ERROR, "Unable to load file " << path_);
        if (exists)
            kept_aside_ =
                KeepAside(".bad");  // present but unreadable: keep it, never write over it
        VT_LOG(MSG_ERROR, "Savegame doesn't exist. Recreating!: " << path_);
        Reset();
        Save();
        loaded_ = true;
        return;
    }

    // Longer than the body is fine, as SaveExtra appends to it. The size test comes first, so the
    // checksum bytes can be indexed.
    bool valid = !too_large && file.size() >= kBodySize;
    if (valid) {
        // Taken from the raw file because body_ still holds defaults until the file has passed.
        const uint32_t stored =
            uint32_t(file[OFS_CHECKSUM]) | uint32_t(file[OFS_CHECKSUM + 1]) << 8 |
            uint32_t(file[OFS_CHECKSUM + 2]) << 16 | uint32_t(file[OFS_CHECKSUM + 3]) << 24;
        valid = Checksum(file.data(), file.size()) == stored;
    }
    if (!valid) {
        OnError(ERR_CORRUPT);
        VT_LOG(MSG_ERROR, "Invalid CRC32! Resetting savegame");
        // The order matters: the copy must exist before ReportDamaged mentions it, and before Save
        // writes a new file at the path.
        kept_aside_ = KeepAside(".bad");
        ReportDamaged();
        Reset();
        Save();
        loaded_ = true;
        return;
    }

    // Set before LoadExtra runs, so that an override can already use the current profile's
    // accessors.
    loaded_ = true;
    std::memcpy(body_.data(), file.data(), kBodySize);
    // The move empties `file`, so it follows the copy into body_; from here the extra data is read
    // from on_disk_.
    on_disk_ = std::move(file);
    // Both must match exactly; no conversion from another version takes place.
    if (ReadU32(OFS_VERSION) == GetVersion() && ReadU32(OFS_MAGIC) == GetMagic()) {
        if (!CheckLoadedBody()) {
            OnError(ERR_CORRUPT);
            kept_aside_ = KeepAside(".bad");
            ReportDamaged();
            Reset();
            Save();
            return;
        }
        vfs::FileData data;
        data.name = path_;
        data.SetData(on_disk_.data(), int(on_disk_.size()), false);
        data.position = int(kBodySize);
        // Refused extra data is reported, but the body stays loaded and the file stays where it
        // is.
        if (!LoadExtra(data)) {
            OnError(ERR_BAD_VERSION);
        } else if (data.position < data.size) {
            // The save is read all the same; Save writes what this store knows.
            unread_bytes_ = unsigned(data.size - data.position);
            VT_LOG(MSG_WARNING, path_ << ": " << unread_bytes_
                                      << " bytes after the save's data are read by nothing; "
                                         "the next save leaves them out");
        }
    } else {
        OnError(ERR_BAD_VERSION);
        VT_LOG(MSG_ERROR, "Unable to load RMS.. invalid version# or Magic#");
        // Read before Reset below overwrites both with this store's own values.
        const uint32_t magic = ReadU32(OFS_MAGIC), version = ReadU32(OFS_VERSION);
        VT_LOG(MSG_ERROR, "Savegame " << path_ << " has magic " << magic << " and version "
                                      << version << " where " << GetMagic() << " and "
                                      << GetVersion() << " are read");
        kept_aside_ = KeepAside(KeptAsideSuffix(magic, version));
        Reset();
        Save();
    }
}

// Also updates the checksum inside body_, which is why HasUnsavedChanges is not const. Failures
// are reported through OnError here, so callers need not report them again.
bool GameRMS::BuildFile(util::MemoryFile& mem) {
    // Sized once for the file last written and a little more (a write never fills the buffer
    // exactly), so that the body goes in without the buffer growing on the way.
    mem.Reserve(unsigned(std::max<size_t>(on_disk_.size(), kBodySize) + 4096));
    mem.Open();
    bool ok = true;
    if (!mem.Write(body_.data(), kBodySize)) {
        OnError(ERR_WRITE);
        ok = false;
    }
    if (!SaveExtra(mem)) {
        OnError(ERR_WRITE);
        ok = false;
    }
    // Size and data are taken after SaveExtra, because the checksum covers its bytes too.
    const unsigned size = unsigned(mem.Size());
    uint8_t* data = mem.GetData();
    if (size >= kBodySize) {
        const uint32_t sum = Checksum(data, size);
        WriteU32(OFS_CHECKSUM, sum);
        // WriteU32 has put the sum into file byte order, so the four bytes are copied as they are.
        std::memcpy(data + OFS_CHECKSUM, body_.data() + OFS_CHECKSUM, 4);
    }
    return ok;
}

bool GameRMS::Save() {
    util::MemoryFile mem;
    // An incomplete file is not written; the one on disk stays untouched.
    if (!BuildFile(mem)) return false;
    const unsigned size = unsigned(mem.Size());
    const uint8_t* data = mem.GetData();
    if (!util::WriteFileAtomic(path_, data, size, &last_save_error_)) {
        const size_t slash = path_.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
        struct stat st;
        // Tells a write failure in an existing folder from a folder that cannot be found. For
        // "saves/game.dat" the folder looked up is "saves/"; a path without a slash uses the
        // working directory.
        OnError(::stat(folder.c_str(), &st) == 0 ? ERR_WRITE : ERR_OPEN_FOR_WRITE);
        return false;
    }
    last_save_error_ = 0;
    // Refreshed only after a successful write, so changes still count as unsaved when a save
    // fails.
    on_disk_.assign(data, data + size);
    VT_LOG(MSG_LOAD, "Savegame written to " << path_);
    return true;
}

// Builds and hashes the complete file on each call, so it is not a cheap flag test. A file that
// cannot be built counts as unsaved.
bool GameRMS::HasUnsavedChanges() {
    util::MemoryFile mem;
    if (!BuildFile(mem)) return true;
    const uint8_t* data = mem.GetData();
    // Sizes are compared first; otherwise std::equal could read past the end of the new data.
    return on_disk_.size() != size_t(mem.Size()) ||
           !std::equal(on_disk_.begin(), on_disk_.end(), data);
}

// --- options --------------------------------------------------------------------------------

bool GameRMS::IsUseFullscreenEnabled() const { return body_[OFS_FULLSCREEN] != 0; }
void GameRMS::SetUseFullscreenEnabled(bool on) { body_[OFS_FULLSCREEN] = on ? 1 : 0; }
bool GameRMS::IsSystemCursorEnabled() const { return body_[OFS_SYSTEM_CURSOR] != 0; }
void GameRMS::SetSystemCursorEnabled(bool on) { body_[OFS_SYSTEM_CURSOR] = on ? 1 : 0; }
bool GameRMS::AreHintsEnabled() const { return body_[OFS_HINTS] != 0; }
void GameRMS::SetHintsEnabled(bool on) { body_[OFS_HINTS] = on ? 1 : 0; }
float GameRMS::GetSoundVolume() const { return ReadF32(OFS_SOUND_VOLUME); }
float GameRMS::GetMusicVolume() const { return ReadF32(OFS_MUSIC_VOLUME); }

void GameRMS::SetSoundVolume(float volume) {
    // Keeps to the range CheckLoadedBody accepts: 120 is stored as 100 and -5 as 0.
    WriteF32(OFS_SOUND_VOLUME, std::clamp(volume, 0.0f, 100.0f));
}

void GameRMS::SetMusicVolume(float volume) {
    WriteF32(OFS_MUSIC_VOLUME, std::clamp(volume, 0.0f, 100.0f));
}

std::string GameRMS::GetLanguage() const { return ReadText(OFS_LANGUAGE); }
// One language serves the whole store, so the index plays no part.
std::string GameRMS::GetLanguageFromID(int) const { return GetLanguage(); }

void GameRMS::SetLanguage(const std::string& language) {
    WriteText(OFS_LANGUAGE, language);
    // The listener gets the text as passed in, even where the stored copy was cut. Reset and Load
    // write the field directly and do not call it.
    if (language_listener_) language_listener_(language);
}

// --- current profile ------------------------------------------------------------------------

namespace {
// Each level holds three 32-bit values: state at 0, score at 4, rank at 8. The 2000 records take
// 24000 bytes and end exactly where PRO_INTS begins. Reset and DeleteProfile use the same 12 as a
// literal, so a change must reach them too.
constexpr unsigned kLevelRecord = 12;
}

int GameRMS::IsOpen(int level) const {
    const long base = CurrentProfileOffset();
    if (base < 0 || level < 0 || level >= kLevelCount) return 0;
    // For profile 0 and level 3 this reads offset 285 + 750 + 36 = 1071.
    return ReadI32(unsigned(base) + PRO_LEVELS + unsigned(level) * kLevelRecord);
}

void GameRMS::SetOpen(int level, int state) {
    const long base = CurrentProfileOffset();
    if (base >= 0 && level >= 0 && level < kLevelCount)
        WriteI32(unsigned(base) + PRO_LEVELS + unsigned(level) * kLevelRecord, state);
}

// States 0 and 1 are not cleared, 2 and above are. A bad level or no profile reads as 0, hence not
// cleared.
bool GameRMS::IsCleared(int level) const { return IsOpen(level) > 1; }

int GameRMS::GetScore(int level) const {
    const long base = CurrentProfileOffset();
    if (base < 0 || level < 0 || level >= kLevelCount) return 0;
    return ReadI32(unsigned(base) + PRO_LEVELS + unsigned(level) * kLevelRecord + 4);
}

void GameRMS::SetScore(int level, int score) {
    const long base = CurrentProfileOffset();
    if (base >= 0 && level >= 0 && level < kLevelCount)
        WriteI32(unsigned(base) + PRO_LEVELS + unsigned(level) * kLevelRecord + 4, score);
}

// The order of the tests decides the default: without a current profile the answer is 0 even for a
// bad level, and 100 is given only when a profile exists.
int GameRMS::GetRank(int level) const {
    const long base = CurrentProfileOffset();
    if (base < 0) return 0;
    if (level < 0 || level >= kLevelCount) return 100;
    return ReadI32(unsigned(base) + PRO_LEVELS + unsigned(level) * kLevelRecord + 8);
}

void GameRMS::SetRank(int level, int rank) {
    const long base = CurrentProfileOffset();
    if (base >= 0 && level >= 0 && level < kLevelCount)
        WriteI32(unsigned(base) + PRO_LEVELS + unsigned(level) * kLevelRecord + 8, rank);
}

int GameRMS::GetInt(int index) const {
    const long base = CurrentProfileOffset();
    if (base < 0 || index < 0 || index >= kIntCount) return 0;
    return ReadI32(unsigned(base) + PRO_INTS + unsigned(index) * 4);
}

void GameRMS::SetInt(int index, int value) {
    const long base = CurrentProfileOffset();
    if (base >= 0 && index >= 0 && index < kIntCount)
        WriteI32(unsigned(base) + PRO_INTS + unsigned(index) * 4, value);
}

int GameRMS::GetTrophyValue(int index) const {
    const long base = CurrentProfileOffset();
    // -1 rather than 0, since 0 is what a cleared trophy slot holds.
    if (base < 0 || index < 0 || index >= kTrophyCount) return -1;
    return ReadI32(unsigned(base) + PRO_TROPHIES + unsigned(index) * 4);
}

void GameRMS::SetTrophyValue(int index, int value) {
    const long base = CurrentProfileOffset();
    if (base >= 0 && index >= 0 && index < kTrophyCount)
        WriteI32(unsigned(base) + PRO_TROPHIES + unsigned(index) * 4, value);
}

bool GameRMS::IsCheating() const {
    const long base = CurrentProfileOffset();
    return base >= 0 && body_[size_t(base) + PRO_CHEAT] != 0;
}

std::string GameRMS::GetName() const {
    const long base = CurrentProfileOffset();
    return base >= 0 ? ReadText(unsigned(base) + PRO_NAME) : std::string();
}

std::string GameRMS::GetLocation() const {
    const long base = CurrentProfileOffset();
    // Falls back to "english" without a profile, unlike GetLocationFromID, which gives an empty
    // text.
    return base >= 0 ? ReadText(unsigned(base) + PRO_LOCATION) : std::string("english");
}

// --- profiles -------------------------------------------------------------------------------

int GameRMS::GetProfileC() const {
    // Clamped so that loops over the profiles stay inside the seven records whatever the field
    // holds.
    return std::clamp<int>(ReadI32(OFS_PROFILE_COUNT), 0, kMaxProfiles);
}

int GameRMS::GetCurrentProfile() const { return ReadI32(OFS_CURRENT_PROFILE); }

bool GameRMS::ProfileValid() const {
    const int current = GetCurrentProfile();
    return loaded_ && current >= 0 && current < GetProfileC();
}

std::string GameRMS::GetNameFromID(int index) const {
    if (index < 0 || index >= GetProfileC()) return std::string();
    return ReadText(ProfileOffset(index) + PRO_NAME);
}

std::string GameRMS::GetLocationFromID(int index) const {
    if (index < 0 || index >= GetProfileC()) return std::string();
    return ReadText(ProfileOffset(index) + PRO_LOCATION);
}

bool GameRMS::ProfileNameExists(const std::string& name, bool case_sensitive) const {
    const std::string wanted = case_sensitive ? name : win32::AsciiLower(name);
    for (int i = 0; i < GetProfileC(); ++i) {
        const std::string have = GetNameFromID(i);
        if ((case_sensitive ? have : win32::AsciiLower(have)) == wanted) return true;
    }
    return false;
}

bool GameRMS::AddProfile(const std::string& name, const std::string& language,
                         const std::string& location) {
    const int count = GetProfileC();
    if (count >= kMaxProfiles) {
        VT_LOG(MSG_WARNING, "Unable to add a profile.. delete one first!");
        return false;
    }
    // Checked before anything changes: a refused profile leaves the store as it was.
    if (name.size() > kMaxText || location.size() > kMaxText) return false;
    // Profiles are found by name: a second one of a name (in any case) could never be chosen.
    if (ProfileNameExists(name, false)) {
        VT_LOG(MSG_WARNING, "Unable to add profile " << name << ": the name is in use");
        return false;
    }

    // The old count is the index of the first free slot. Selecting it before the count is raised
    // means there is no valid current profile until the count is written below.
    WriteI32(OFS_CURRENT_PROFILE, count);
    const unsigned base = ProfileOffset(count);
    std::memset(body_.data() + base, 0, kProfileSize);
    InitProfile(count);

    if (!cheat_profile_.empty() && win32::AsciiLower(name) == win32::AsciiLower(cheat_profile_))
        body_[base + PRO_CHEAT] = 1;

    // Written after InitProfile so that the caller's texts win. Language has no length check
    // above, so WriteText cuts it if needed.
    WriteText(base + PRO_NAME, name);
    WriteText(base + PRO_LANGUAGE, language);
    WriteText(base + PRO_LOCATION, location);
    VT_LOG(MSG_COMMENT, "Adding profile " << name << " [ " << language << "] to index " << count);
    // Raising the count makes the finished record visible, so OnProfileAdded already sees a
    // complete profile.
    WriteI32(OFS_PROFILE_COUNT, count + 1);
    return OnProfileAdded(count);
}

// Reports the reason for a refusal through OnError. AddProfile does not call it, so the caller has
// to ask first.
bool GameRMS::IsValidProfileName(const std::string& name) {
    if (name.empty()) {
        OnError(ERR_NAME_EMPTY);
        return false;
    }
    // The longest name accepted here has 248 bytes.
    if (name.size() >= kMaxText) {
        OnError(ERR_NAME_TOO_LONG);
        return false;
    }
    // std::all_of is true for an empty range, so the empty name has to be caught earlier to get
    // its own code.
    if (std::all_of(name.begin(), name.end(),
                    [](char c) { return IsBlank(static_cast<unsigned char>(c)); })) {
        OnError(ERR_NAME_BLANK);
        return false;
    }
    if (ProfileNameExists(name, false)) {
        OnError(ERR_NAME_USED);
        return false;
    }
    return true;
}

bool GameRMS::IsValidProfileNameW(const std::u16string& name) {
    // The length limit therefore applies to UTF-8 bytes, and letters outside ASCII count as two or
    // more.
    return IsValidProfileName(win32::Utf16ToUtf8(name));
}

void GameRMS::SetProfile(int index) {
    if (index >= 0 && index < GetProfileC()) {
        // Stored before the hook runs, so OnProfileSelected can use the accessors of the new
        // profile. Choosing the same profile again also calls the hook.
        WriteI32(OFS_CURRENT_PROFILE, index);
        OnProfileSelected(index);
        VT_LOG(MSG_COMMENT, "Setting profile " << index);
    } else {
        VT_LOG(MSG_WARNING, "Invalid profile ID " << index);
    }
}

void GameRMS::DeleteProfile(int index) {
    const int count = GetProfileC();
    if (index < 0 || index >= count) {
        VT_LOG(MSG_WARNING, "Invalid profile ID " << index);
        return;
    }
    uint8_t* records = body_.data() + OFS_PROFILES;
    std::memset(records + size_t(index) * kProfileSize, 0, kProfileSize);
    // Closes the gap: deleting 1 of 4 moves 4 - 1 - 1 = 2 records, so 2 and 3 become 1 and 2. The
    // ranges can overlap, hence memmove. Deleting the last record moves zero bytes.
    std::memmove(records + size_t(index) * kProfileSize, records + size_t(index + 1) * kProfileSize,
                 size_t(count - 1 - index) * kProfileSize);
    // The last record moved down: its old slot is free again, as a new store leaves it, not a
    // copy of a live profile.
    std::memset(records + size_t(count - 1) * kProfileSize, 0, kProfileSize);
    for (int level = 0; level < kLevelCount; ++level)
        WriteI32(ProfileOffset(count - 1) + PRO_LEVELS + unsigned(level) * 12 + 8, 10000);
    OnProfileDeleted(index);
    WriteI32(OFS_PROFILE_COUNT, count - 1);
    VT_LOG(MSG_COMMENT, "Deleting profile " << index << ", " << (count - 1) << " profiles left");
    // With 3 profiles, current 2 becomes 1 when 1 is deleted, and current 0 stays 0 when 0 is
    // deleted. A current index below the deleted one, or -1, is left alone. OnProfileSelected is
    // not called for the change.
    const int current = GetCurrentProfile();
    // The index follows its profile down; the deleted first profile hands over to the next one
    // (no profile is current only when none is left).
    if (current >= index) WriteI32(OFS_CURRENT_PROFILE, std::max(current - 1, count > 1 ? 0 : -1));
}

namespace {
// A plain pointer that owns nothing: whoever installs a store must also set null before destroying
// it.
GameRMS* g_rms = nullptr;
}

GameRMS* GetRMS() { return g_rms; }

// The store installed before is neither saved nor deleted.
void SetRMS(GameRMS* rms) { g_rms = rms; }
