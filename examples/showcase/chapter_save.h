// The chapter's progress per player, kept in the showcase's own save file beside the save store
// (the game's save file is left as it is):
//
//   u32 magic "VSC1" | the framework's profile chunk (per player: the name, the room left in
//   text2, the item states and the inventory) | u32 count | per player: name[250], u32 count,
//   per keyword: name[250], i32 value
//
// The save store's current player picks the chapter's profile (a new player starts fresh; a
// deleted player's progress goes with them). Update, once a frame, writes the file (atomic, as
// the save store is written) whenever the progress differs from what was written last, so that a
// crash loses at most the step in play.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace showcase {

class ChapterSave {
public:
    static constexpr uint32_t kMagic = 0x31435356;  // "VSC1"
    static constexpr const char* kFileName = "chapter.sav";

    // The file at `path`; nothing is read yet.
    explicit ChapterSave(std::string path) : path_(std::move(path)) {}

    // Reads the file into the framework's profiles. A file that cannot be read is logged, kept
    // aside as <path>.bad, and the chapter starts afresh.
    void Load();
    // Follows the save store's current player and the room shown, then writes the file when the
    // progress changed and the room is not in the middle of a step.
    void Update();
    // Writes the file when the progress changed (at exit).
    bool Flush();
    // The room the current player left the chapter in (empty: none).
    std::string GetRoom() const;
    const std::string& GetPath() const { return path_; }

private:
    using Keywords = std::vector<std::pair<std::string, int32_t>>;

    // Makes the profile of `player` current: the default one is taken over, else one of that
    // name, else a fresh one. Profiles of players the store no longer has are dropped.
    void Follow(const std::string& player);
    void KeepKeywords();
    void RestoreKeywords();
    bool Build(std::vector<uint8_t>& bytes);

    std::string path_;
    std::string player_;  // the player followed (empty: none yet)
    std::map<std::string, Keywords> keywords_;
    std::vector<uint8_t> written_;
};

}  // namespace showcase
