// The jigsaw's pieces and what the player does with them, apart from the mode's screen: picking
// the top piece under the pointer, carrying it (kept on the screen and below the top panel),
// snapping it onto its place when dropped close enough, and the pieces' brightness (placed
// pieces dim, everything lights up at the end).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "uikit/ui_sprite.h"

namespace oxr {

struct OXRJSPiece {
    std::string name;  // "js_item_" + its number
    ui::UISprite sprite;
    math::Vec2 place;  // where its top-left belongs, screen units
    int data_index = 0;
    bool placed = false;
    float brightness_target = 0.5f;
    float brightness = 0.5f;

    math::Vec2 Centre() const { return sprite.GetPosition() + sprite.GetSize() * 0.5f; }
};

class OXRJSBoard {
public:
    static constexpr float kSnapRadius = 0.02f;
    static constexpr float kPlacedBrightness = 0.5f;
    static constexpr float kTopPanel = 0.085f;  // pieces stay below it

    // Deletes every piece.
    void Clear();
    OXRJSPiece& Add(std::unique_ptr<OXRJSPiece> piece);

    // Within the snap radius of its place (the radius included): with `place` the piece moves
    // exactly onto it, dims and counts as placed; true. Farther: with `force` placed the same
    // way, but false; else nothing and false.
    bool SnapTest(OXRJSPiece& piece, bool place, bool force);

    // The piece the player takes: from the top one down, the first not placed whose picture
    // shows at the point (its own pixel there, by its alpha mask). Null when none.
    OXRJSPiece* PieceAt(const math::Vec2& point) const;
    // Takes the piece at the point when nothing is held, gripped there; the held piece or null.
    OXRJSPiece* Pick(const math::Vec2& point);
    // The held piece follows the pointer, at `pointer`, by the point it was gripped at; kept
    // wholly on the screen below the top panel, it lies under the pointer again as soon as the
    // pointer comes back from beyond an edge.
    void Carry(const math::Vec2& pointer);
    // Lets go of the held piece: it snaps when close enough and comes on top either way. The
    // piece when it was placed now, else null.
    OXRJSPiece* Drop();

    // Each piece's brightness moves toward its target by dt (never past it) and colours it.
    void UpdateBrightness(float dt);
    // One frame of the pieces: their animations (the top one first) and their brightness.
    void Animate(float dt);
    // The placed pieces, the loose ones in order, the held one on top.
    void Draw() const;
    void LightAll();
    bool AllPlaced() const;
    int PlacedCount() const;

    // Piece i centred on point i, for as many pieces as there are points.
    void Scatter(const std::vector<math::Vec2>& centres);

    // Lets go of the held piece without a drop: it goes back where it was taken.
    void PutBack();

    OXRJSPiece* Held() const { return held_; }
    void Release() { held_ = nullptr; }
    const std::vector<std::unique_ptr<OXRJSPiece>>& Pieces() const { return pieces_; }
    int Count() const { return int(pieces_.size()); }

private:
    std::vector<std::unique_ptr<OXRJSPiece>> pieces_;  // draw order: the last is on top
    OXRJSPiece* held_ = nullptr;
    math::Vec2 taken_from_;
    math::Vec2 grip_;  // the pointer's offset from the held piece's corner when taken
};

}  // namespace oxr
