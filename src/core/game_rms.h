// The save-game and profile store: one fixed-size record (options, language and up to seven
// player profiles with level results, script values and trophies) kept in memory exactly as
// stored, loaded from one file in the save folder, checked with a checksum, and written back
// whole through a temporary file. A file that cannot be used is kept aside before the store
// starts afresh.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct lua_State;

namespace util {
class MemoryFile;
}
namespace vfs {
class FileData;
}

class GameRMS {
public:
    static constexpr uint32_t kMagic = 0x64666C74;
    static constexpr uint32_t kVersion = 129;
    static constexpr unsigned kBodySize = 285542;
    static constexpr unsigned kProfileSize = 40751;
    static constexpr int kMaxProfiles = 7;
    static constexpr unsigned kTextSize = 250;  // name, language and location fields
    static constexpr int kLevelCount = 2000;
    static constexpr int kIntCount = 3000;
    static constexpr int kTrophyCount = 1000;
    // Larger files are not read (the body plus the game's extra data stay far below).
    static constexpr unsigned kMaxFileSize = 64u << 20;

    // Body offsets.
    enum : unsigned {
        OFS_MAGIC = 0,
        OFS_VERSION = 4,
        OFS_RESERVED = 8,
        OFS_CHECKSUM = 12,
        OFS_SYSTEM_CURSOR = 16,
        OFS_FULLSCREEN = 17,
        OFS_HINTS = 18,
        OFS_SOUND_VOLUME = 19,
        OFS_MUSIC_VOLUME = 23,
        OFS_LANGUAGE = 27,
        OFS_PROFILE_COUNT = 277,
        OFS_CURRENT_PROFILE = 281,
        OFS_PROFILES = 285,
    };
    // Profile offsets.
    enum : unsigned {
        PRO_NAME = 0,
        PRO_LANGUAGE = 250,
        PRO_LOCATION = 500,
        PRO_LEVELS = 750,
        PRO_INTS = 24750,
        PRO_TROPHIES = 36750,
        PRO_CHEAT = 40750,
    };

    // Codes passed to OnError.
    enum ErrorCode {
        ERR_BAD_VERSION = 5,
        ERR_CORRUPT = 6,
        ERR_OPEN_FOR_WRITE = 9,
        ERR_WRITE = 10,
        ERR_NAME_EMPTY = 11,
        ERR_NAME_TOO_LONG = 12,
        ERR_NAME_BLANK = 13,
        ERR_NAME_USED = 14,
    };

    // The profile name that turns cheat mode on unless the application names another.
    static constexpr const char* kDefaultCheatProfile = "q_go_to_wobble";

    // The store of the file at the given path.
    explicit GameRMS(const std::string& path);
    virtual ~GameRMS();
    GameRMS(const GameRMS&) = delete;
    GameRMS& operator=(const GameRMS&) = delete;

    virtual void Load();
    virtual bool Save();
    virtual void OnError(int code);
    virtual bool AddProfile(const std::string& name, const std::string& language,
                            const std::string& location);
    virtual bool IsValidProfileName(const std::string& name);
    virtual bool IsValidProfileNameW(const std::u16string& name);
    virtual bool OnProfileAdded(int index);
    virtual void OnProfileSelected(int index);
    virtual void InitProfile(int index);
    // The read position of `data` is just past the body.
    virtual bool LoadExtra(vfs::FileData& data);
    virtual bool SaveExtra(util::MemoryFile& file);
    virtual void OnProfileDeleted(int index);
    virtual void OnReset();
    virtual uint32_t GetMagic() const;
    virtual uint32_t GetVersion() const;
    virtual float GetDefaultMusicVolume() const;
    virtual float GetDefaultSoundVolume() const;

    void Reset();

    // --- options --------------------------------------------------------------------------
    bool IsUseFullscreenEnabled() const;
    void SetUseFullscreenEnabled(bool on);
    bool IsSystemCursorEnabled() const;
    void SetSystemCursorEnabled(bool on);
    bool AreHintsEnabled() const;
    void SetHintsEnabled(bool on);
    float GetSoundVolume() const;
    void SetSoundVolume(float volume);
    float GetMusicVolume() const;
    void SetMusicVolume(float volume);
    std::string GetLanguage() const;
    std::string GetLanguageFromID(int index) const;
    // Keeps at most the first 249 characters and tells the language listener.
    void SetLanguage(const std::string& language);
    // Hears every SetLanguage (the application keeps the text layout's language in step).
    using LanguageListener = std::function<void(const std::string& language)>;
    void SetLanguageListener(LanguageListener listener) {
        language_listener_ = std::move(listener);
    }
    // A new profile of this name (any case) is a cheating one; empty: none is.
    void SetCheatProfileName(const std::string& name) { cheat_profile_ = name; }
    const std::string& GetCheatProfileName() const { return cheat_profile_; }

    // --- the current profile ---------------------------------------------------------------
    int IsOpen(int level) const;
    void SetOpen(int level, int state);
    bool IsCleared(int level) const;
    int GetScore(int level) const;
    void SetScore(int level, int score);
    int GetRank(int level) const;
    void SetRank(int level, int rank);
    int GetInt(int index) const;
    void SetInt(int index, int value);
    int GetTrophyValue(int index) const;
    void SetTrophyValue(int index, int value);
    bool IsCheating() const;
    std::string GetName() const;
    std::string GetLocation() const;

    // --- profiles --------------------------------------------------------------------------
    void SetProfile(int index);
    void DeleteProfile(int index);
    std::string GetNameFromID(int index) const;
    std::string GetLocationFromID(int index) const;
    int GetProfileC() const;
    int GetMaxProfileC() const { return kMaxProfiles; }
    int GetCurrentProfile() const;
    bool ProfileValid() const;
    bool ProfileNameExists(const std::string& name, bool case_sensitive) const;

    // --- state -----------------------------------------------------------------------------
    bool IsLoaded() const { return loaded_; }
    // The file Save would write differs from the one last written or read.
    bool HasUnsavedChanges();
    const std::string& GetPath() const { return path_; }
    // The errno of the last Save that failed to write (0 after one that succeeded).
    int GetLastSaveError() const { return last_save_error_; }
    // Where the last unusable file was kept (empty when none was).
    const std::string& GetKeptAsidePath() const { return kept_aside_; }
    const std::vector<uint8_t>& GetBody() const { return body_; }
    // Bytes at the end of the file last loaded that neither the body nor LoadExtra read.
    unsigned GetUnreadBytes() const { return unread_bytes_; }

    // Lua: class "GameRMS" and the global "GetRMS".
    static void RegisterScriptClass(lua_State* L);

    // The checksum of a whole save file: the name hash over every byte with bytes 12..15
    // taken as zero.
    static uint32_t Checksum(const uint8_t* data, size_t size);

protected:
    // Byte offset of a profile record.
    static unsigned ProfileOffset(int index) {
        return OFS_PROFILES + unsigned(index) * kProfileSize;
    }
    uint32_t ReadU32(unsigned offset) const;
    void WriteU32(unsigned offset, uint32_t value);
    int32_t ReadI32(unsigned offset) const { return int32_t(ReadU32(offset)); }
    void WriteI32(unsigned offset, int32_t value) { WriteU32(offset, uint32_t(value)); }
    float ReadF32(unsigned offset) const;
    void WriteF32(unsigned offset, float value);
    std::string ReadText(unsigned offset) const;
    void WriteText(unsigned offset, const std::string& text);
    // The suffix of the kept copy of a file of another magic or version (".bad"); a game names
    // the version it found, so that an older game's profiles stay recognisable beside the new
    // file.
    virtual std::string KeptAsideSuffix(uint32_t magic, uint32_t version) const;
    // The current profile's record offset, or -1 when there is no current profile.
    long CurrentProfileOffset() const;

private:
    // Checks the fields of a freshly loaded body; false when they cannot be used.
    bool CheckLoadedBody();
    // Renames the file at the path out of the way to path + suffix (+ 2, 3... when taken); the
    // new name, or empty when it failed.
    std::string KeepAside(const std::string& suffix);
    void ReportDamaged();
    // The whole file as Save writes it (checksum included) into `mem`; false when a part
    // could not be written.
    bool BuildFile(util::MemoryFile& mem);

    std::vector<uint8_t> body_;
    std::vector<uint8_t> on_disk_;  // the file last written or read
    std::string path_;
    std::string kept_aside_;
    std::string cheat_profile_ = kDefaultCheatProfile;
    LanguageListener language_listener_;
    bool loaded_ = false;
    int last_save_error_ = 0;
    unsigned unread_bytes_ = 0;
};

// The application's save store; null while there is none. The application installs it.
GameRMS* GetRMS();
void SetRMS(GameRMS* rms);
