// The layers of the find-the-differences level being played, read from "levels/" + Data +
// ".lua" of the current minigame record: the global array Layers of
// { Name, Image, X, Y, Width, Height }, images under findifference/, X and Y in pixels of the
// 1024 x 768 screen. Every layer but the last is a difference; the last is the base picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_rows.h"
#include "core/named_set.h"

namespace ui {
class UISprite;
}

namespace oxr {

struct OXR_MINIGAME_DF_DATA {
    OXR_MINIGAME_DF_DATA();
    ~OXR_MINIGAME_DF_DATA();
    std::string Name;
    std::string Image;  // under findifference/
    int X = 0;          // screen pixels
    int Y = 0;
    int Width = 0;  // kept, not used
    int Height = 0;
    // Null when the layer has no picture (no panel to show it, or an image that is missing).
    std::unique_ptr<ui::UISprite> sprite;
    bool found = false;
};

class OXRMinigameDFData {
public:
    static constexpr const char* kLevelFolder = "levels/";
    static constexpr const char* kImageFolder = "findifference/";
    static constexpr const char* kPanel = "minigame_df";

    OXRMinigameDFData();
    ~OXRMinigameDFData();

    // Drops the layers and reads the level of the current minigame record; false (logged)
    // when the file does not run (the level then has no layers).
    bool Reload();
    // Drops the layers and reads `path`; the layers get sprites when `with_sprites`.
    bool LoadFile(const std::string& path, bool with_sprites);
    void Clear();

    int GetCount() const { return int(layers_.size()); }
    // Null outside 0..count-1.
    OXR_MINIGAME_DF_DATA* GetLayer(int index) const;
    // The first layer of that name, ignoring case; null when none.
    OXR_MINIGAME_DF_DATA* Find(const std::string& name) const {
        return script::Named(by_name_.Find(name), name, &OXR_MINIGAME_DF_DATA::Name);
    }
    const std::string& GetPath() const { return path_; }

private:
    std::vector<std::unique_ptr<OXR_MINIGAME_DF_DATA>> layers_;
    num::NamedSet<OXR_MINIGAME_DF_DATA> by_name_{false, true};
    std::string path_;
};

// The one level of the running game.
OXRMinigameDFData& GetMinigameDFData();

}  // namespace oxr
