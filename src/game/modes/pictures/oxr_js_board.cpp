#include "game/modes/pictures/oxr_js_board.h"

#include <algorithm>
#include <cmath>

#include "render/image.h"

namespace oxr {

namespace {

// Distances are compared with this much slack, so a drop at exactly the radius snaps whatever
// the rounding of the positions.
constexpr float kSlack = 1e-5f;

uint32_t Grey(float level) {
    const uint32_t v = uint32_t(std::clamp(level, 0.0f, 1.0f) * 255.0f + 0.5f);
    return 0xFF000000u | (v << 16) | (v << 8) | v;
}

// The piece's own pixel under the point is drawn. The sprite's hit test reads its mask two
// pixels right of and below the point: it misses a press just inside a piece's right or bottom
// edge and takes one just outside its left or top edge.
bool Shows(const ui::UISprite& sprite, const math::Vec2& point) {
    const AlphaMask* mask = sprite.GetMask();
    const math::Vec2 at = sprite.GetPosition(), size = sprite.GetSize();
    if (!mask || size.x <= 0.0f || size.y <= 0.0f) return false;
    // the picture's pixels across the drawn quad; a point on a pixel's corner (the pointer's
    // own place) counts for that pixel whatever the rounding of the fractions
    const math::Vec2 uv0 = sprite.GetUV0(), uv1 = sprite.GetUV1();
    const float w = (uv1.x - uv0.x) * float(mask->width), h = (uv1.y - uv0.y) * float(mask->height);
    const float fx = (point.x - at.x) / size.x * w + 1e-3f;
    const float fy = (point.y - at.y) / size.y * h + 1e-3f;
    if (!(fx >= 0.0f && fx < w && fy >= 0.0f && fy < h)) return false;
    const int x = int(uv0.x * float(mask->width)) + int(fx);
    const int y = int(uv0.y * float(mask->height)) + int(fy);
    if (x < 0 || y < 0 || x >= mask->width || y >= mask->height) return false;
    return mask->alpha[size_t(y) * size_t(mask->width) + size_t(x)] > ui::kAlphaHitThreshold;
}

}  // namespace

void OXRJSBoard::Clear() {
    held_ = nullptr;
    pieces_.clear();
}

OXRJSPiece& OXRJSBoard::Add(std::unique_ptr<OXRJSPiece> piece) {
    pieces_.push_back(std::move(piece));
    return *pieces_.back();
}

bool OXRJSBoard::SnapTest(OXRJSPiece& piece, bool place, bool force) {
    const math::Vec2 d = piece.place - piece.sprite.GetPosition();
    const bool close = std::sqrt(d.x * d.x + d.y * d.y) <= kSnapRadius + kSlack;
    if ((close && place) || force) {
        piece.sprite.SetPosition(piece.place);
        piece.brightness_target = kPlacedBrightness;
        piece.placed = true;
    }
    return close;
}

OXRJSPiece* OXRJSBoard::PieceAt(const math::Vec2& point) const {
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it)
        if (!(*it)->placed && Shows((*it)->sprite, point)) return it->get();
    return nullptr;
}

OXRJSPiece* OXRJSBoard::Pick(const math::Vec2& point) {
    if (!held_) {
        held_ = PieceAt(point);
        if (held_) {
            taken_from_ = held_->sprite.GetPosition();
            grip_ = point - taken_from_;
        }
    }
    return held_;
}

void OXRJSBoard::PutBack() {
    if (!held_) return;
    held_->sprite.SetPosition(taken_from_);
    held_ = nullptr;
}

void OXRJSBoard::Carry(const math::Vec2& pointer) {
    if (!held_) return;
    const math::Vec2 size = held_->sprite.GetSize();
    // From the grip, not by the pointer's steps: a step held back at an edge is not lost.
    math::Vec2 p = pointer - grip_;
    p.x = std::clamp(p.x, 0.0f, std::max(0.0f, 1.0f - size.x));
    p.y = std::clamp(p.y, kTopPanel, std::max(kTopPanel, 1.0f - size.y));
    held_->sprite.SetPosition(p);
}

OXRJSPiece* OXRJSBoard::Drop() {
    OXRJSPiece* piece = held_;
    if (!piece) return nullptr;
    held_ = nullptr;
    const bool placed = SnapTest(*piece, true, false);
    // the piece let go of lies on top of the others
    auto it =
        std::find_if(pieces_.begin(), pieces_.end(),
                     [piece](const std::unique_ptr<OXRJSPiece>& p) { return p.get() == piece; });
    if (it != pieces_.end()) std::rotate(it, it + 1, pieces_.end());
    return placed ? piece : nullptr;
}

void OXRJSBoard::UpdateBrightness(float dt) {
    for (auto& piece : pieces_) {
        const float step = std::max(dt, 0.0f);
        if (piece->brightness < piece->brightness_target)
            piece->brightness = std::min(piece->brightness + step, piece->brightness_target);
        else
            piece->brightness = std::max(piece->brightness - step, piece->brightness_target);
        piece->sprite.SetColor(Grey(piece->brightness));
    }
}

void OXRJSBoard::Animate(float dt) {
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) (*it)->sprite.UpdateAnimation(dt);
    UpdateBrightness(dt);
}

void OXRJSBoard::Draw() const {
    for (const auto& piece : pieces_)
        if (piece->placed) piece->sprite.Render();
    for (const auto& piece : pieces_)
        if (!piece->placed && piece.get() != held_) piece->sprite.Render();
    if (held_) held_->sprite.Render();
}

void OXRJSBoard::LightAll() {
    for (auto& piece : pieces_) piece->brightness_target = 1.0f;
}

bool OXRJSBoard::AllPlaced() const {
    return std::all_of(pieces_.begin(), pieces_.end(),
                       [](const std::unique_ptr<OXRJSPiece>& p) { return p->placed; });
}

int OXRJSBoard::PlacedCount() const {
    return int(std::count_if(pieces_.begin(), pieces_.end(),
                             [](const std::unique_ptr<OXRJSPiece>& p) { return p->placed; }));
}

void OXRJSBoard::Scatter(const std::vector<math::Vec2>& centres) {
    for (size_t i = 0; i < pieces_.size() && i < centres.size(); ++i) {
        OXRJSPiece& piece = *pieces_[i];
        piece.sprite.SetPosition(centres[i] - piece.sprite.GetSize() * 0.5f);
        piece.sprite.SetColor(0xFFFFFFFFu);
        piece.brightness_target = piece.brightness = 1.0f;
    }
}

}  // namespace oxr
