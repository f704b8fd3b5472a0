// A jigsaw level (levels/<Data>.lua, table Layers): one record per layer, in file order. A record
// whose Name contains "piece" is a piece: its Name is the piece's picture (a sprite-set entry or
// an image file), Image its picture at its place (under findifference/), X and Y that place in
// pixels of the 1024 x 768 screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/named_rows.h"
#include "core/named_set.h"

namespace oxr {

struct OXR_MINIGAME_JS_DATA {
    // A size past these (the screen's) is told and reads as 0.
    static constexpr int kMaxWidth = 1024, kMaxHeight = 768;

    std::string Name;
    std::string Image;
    int X = 0, Y = 0;
    int Width = 0, Height = 0;  // read, not used
    int LayerID = 0;
    int index = 0;  // position in the level
    bool used = false;

    bool IsPiece() const { return Name.find("piece") != std::string::npos; }
    // The place in screen units.
    math::Vec2 Place() const { return math::Vec2(float(X) / 1024.0f, float(Y) / 768.0f); }
};

class OXRMinigameJSData {
public:
    // Reads the level; a file that cannot be run logs "Unable to load JS files from file <path>!",
    // leaves the level empty and returns false, as does one of more than 2,048 rows (refused
    // with a line). Of two records of one Name (ignoring case) the
    // first counts.
    bool Load(const std::string& path);
    void Clear();

    int Count() const { return int(order_.size()); }
    OXR_MINIGAME_JS_DATA* GetAt(int i) const {
        return i >= 0 && i < Count() ? order_[size_t(i)] : nullptr;
    }
    OXR_MINIGAME_JS_DATA* Find(const std::string& name) const {
        return script::Named(records_.Find(name), name, &OXR_MINIGAME_JS_DATA::Name);
    }
    int PieceCount() const;

private:
    num::OwningNamedSet<OXR_MINIGAME_JS_DATA> records_{true};
    std::vector<OXR_MINIGAME_JS_DATA*> order_;  // file order
};

// Why a level cannot be played, or empty when it can: no piece, or a start layout with fewer
// points than pieces (the rest would start in their places).
std::string JSLevelProblem(const std::string& level, int pieces, const std::string& layout,
                           int points);

// The mode's one level holder.
OXRMinigameJSData& GetMinigameJSData();

}  // namespace oxr
