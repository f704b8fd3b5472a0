// The tri-peaks cards, the deck and the element factory.
#include <cmath>
#include <cstdio>

#include "minigames/cards/tripeaks_data.h"
#include "minigames/cards/tripeaks_table.h"
#include "render/graphics.h"

namespace hom {

namespace {

// An empty name unloads the sprite, so a picture from an earlier value or record does not linger.
void LoadFull(ui::UISprite& sprite, const std::string& name) {
    if (name.empty()) {
        sprite.Unload();
        return;
    }
    sprite.Load(name, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
}

// Callers pass the top left corner either way; the rotated path needs the centre instead. A sprite
// at (0.2, 0.4) of size (0.1, 0.2) is turned about (0.25, 0.5).
void DrawSprite(ui::UISprite& sprite, const math::Vec2& at, const math::Vec2& size, float angle,
                uint32_t colour, bool rotated) {
    if (!sprite.HasImage()) return;
    if (rotated) {
        sprite.SetTransform(at + size * 0.5f, size, angle, 1.0f, colour);
        sprite.RenderRotated();
    } else {
        sprite.SetTransform(at, size, 0.0f, 1.0f, colour);
        sprite.Render();
    }
}

}  // namespace

TripeaksCard::TripeaksCard(TripeaksTable* table, const std::string& name, int value)
    : table_(table) {
    name_ = name;
    SetValue(value);
}

void TripeaksCard::SetValue(int value) {
    value_ = value;
    // Values count through suits of 13 ranks: 13 gives suit 0, rank 13, and 15 gives suit 1, rank
    // 2. Zero or less leaves suit and rank as they were.
    if (value > 0) {
        suit_ = (value - 1) / 13;
        rank_ = (value - 1) % 13 + 1;
    }
    const TRIPEAKS_DATA* record = table_ ? table_->GetRecord() : nullptr;
    // Without a record the value is still stored, but no pictures are loaded; SetValue has to run
    // again once the table has one.
    if (!record) return;
    LoadFull(back_, record->CardBack);
    LoadFull(shadow_, record->CardShadow);
    LoadFull(selection_, record->CardSelection);
    LoadFull(face_, FaceImageName(record));
    // The record gives the shadow offset in pixels, so 5 on a 1024 wide screen becomes about
    // 0.0049. The fallback sizes avoid a division by zero.
    const float sw = ScreenWidth ? float(ScreenWidth) : 1024.0f;
    const float sh = ScreenHeight ? float(ScreenHeight) : 768.0f;
    shadow_offset_ = math::Vec2(record->ShadowX / sw, record->ShadowY / sh);
}

std::string TripeaksCard::FaceImageName(const TRIPEAKS_DATA* record) const {
    if (!record) return std::string();
    if (value_ < 1) return record->CardBack;
    char digits[32];
    // Both numbers are padded to three digits: value 15 (suit 1, rank 2) appends 002_002 to
    // CardFace.
    std::snprintf(digits, sizeof digits, "%.3i_%.3i", suit_ + 1, rank_);
    return record->CardFace + digits;
}

bool TripeaksCard::IsAdjacent(const TripeaksCard* other) const {
    if (!other || other->IsDeck()) return false;
    const int a = rank_, b = other->GetRank();
    // Ace and king differ by 12, so the wrap needs its own two cases.
    return std::abs(a - b) == 1 || (a == 1 && b == 13) || (a == 13 && b == 1);
}

bool TripeaksCard::StartMoveTo(const std::string& name, TripeaksCard* destination, int index) {
    // All checks come before the first assignment, so a refused move leaves the card unchanged.
    if (name.empty() || !destination || !CanMove()) return false;
    const TRIPEAKS_ANIM_DATA* anim = GetTripeaksAnimData().Find(name);
    if (!anim) return false;
    flight_ = anim;
    clock_.Set(anim->Duration);
    // The index staggers a group of cards: with a Delay of 0.1, index 3 waits 0.3 before it
    // leaves.
    delay_left_ = float(index) * anim->Delay;
    start_ = table_->AnchorToPos(column_, row_);
    end_ = table_->AnchorToPos(destination->GetColumn(), destination->GetRow());
    destination_ = destination;
    current_ = start_;
    angle_ = 0.0f;
    return true;
}

bool TripeaksCard::StartMoveFrom(const std::string& name, TripeaksCard* source, int index) {
    if (name.empty() || !source || !CanMove()) return false;
    const TRIPEAKS_ANIM_DATA* anim = GetTripeaksAnimData().Find(name);
    if (!anim) return false;
    flight_ = anim;
    clock_.Set(anim->Duration);
    delay_left_ = float(index) * anim->Delay;
    start_ = table_->AnchorToPos(source->GetColumn(), source->GetRow());
    // The flight ends at the card's own anchor, so the card must be placed on the board before
    // this call. With no destination, arrival does not call OnArrive.
    end_ = table_->AnchorToPos(column_, row_);
    destination_ = nullptr;
    current_ = start_;
    angle_ = 0.0f;
    return true;
}

bool TripeaksCard::UpdateFlight(float dt) {
    if (!flight_) return false;
    // Marked even while the card waits and in the frame it lands, so the table stays busy
    // throughout.
    table_->MarkBusy();
    if (delay_left_ > 0.0f) {
        // Time left over from the delay is not passed to the clock; the movement starts with the
        // next update.
        delay_left_ -= dt;
        current_ = start_;
        angle_ = 0.0f;
        return true;
    }
    clock_.Step(dt);
    if (clock_.IsDone()) {
        angle_ = 0.0f;
        // The flight is cleared before OnArrive, so the table gets a card that no longer counts as
        // flying.
        flight_ = nullptr;
        current_ = end_;
        TripeaksCard* destination = destination_;
        destination_ = nullptr;
        if (destination) table_->OnArrive(this, destination);
        return false;
    }
    const float progress = clock_.GetProgress();
    current_ = start_ + (end_ - start_) * progress;
    // RotateC counts whole turns over the flight: 2 turns at progress 0.25 give 180 degrees.
    angle_ = float(flight_->RotateC) * progress * 360.0f;
    return true;
}

void TripeaksCard::Update(float dt) {
    TableTile::Update(dt);
    // Cards on the board fly here; the table flies the others.
    if (layer_ && flight_) UpdateFlight(dt);
}

math::Vec2 TripeaksCard::GetDrawPosition() const {
    return flight_ ? current_ : table_->AnchorToPos(column_, row_);
}

void TripeaksCard::DrawFace() {
    const bool rotated = std::fabs(angle_) > 0.000005f;
    // A waiting card stays hidden unless its animation sets RenderDelay.
    if (flight_ && !flight_->RenderDelay && delay_left_ > 0.0f) return;
    const math::Vec2 at = GetDrawPosition();
    const math::Vec2 size = table_->TileSpan(1, 1);
    DrawSprite(shadow_, at + shadow_offset_, size, angle_, colour_, rotated);
    DrawSprite(face_, at, size, angle_, colour_, rotated);
    if (state_ == 2 && selection_.HasImage()) {
        math::Vec2 own(0.0f, 0.0f);
        selection_.GetImageSize(own, 1.0f);
        // The selection picture keeps its own size and is centred on the card; if it is larger,
        // the offset turns negative and it overhangs equally on both sides.
        selection_.SetTransform(at + (size - own) * 0.5f, own, 0.0f, 1.0f, 0xFFFFFFFFu);
        selection_.Render();
    }
}

// --- TripeaksDeck -------------------------------------------------------------------------

bool TripeaksDeck::IsPlayable() const { return !table_->IsBusy(); }

void TripeaksDeck::DrawFace() {
    const TileBag* bag = table_->GetBag();
    // An empty bag hides the deck, but its tile stays on the board.
    if (bag && bag->Remaining() > 0) TripeaksCard::DrawFace();
}

bool TripeaksDeck::OnClick() {
    if (!table_->IsBusy()) table_->DealFromDeck();
    // True tells Play that the click is used up, so the deck does not reach the pile rules.
    return true;
}

// --- TripeaksElementFactory ---------------------------------------------------------------

TripeaksElementFactory& TripeaksElementFactory::Get() {
    static TripeaksElementFactory factory;
    return factory;
}

TripeaksElementFactory::TripeaksElementFactory() {
    Register("card", [](TripeaksTable* t, int v) { return new TripeaksCard(t, "card", v); });
    Register("deck", [](TripeaksTable* t, int) -> TripeaksCard* { return new TripeaksDeck(t); });
}

// A name registered again replaces the earlier creator, which lets another card class take over an
// existing kind.
void TripeaksElementFactory::Register(const std::string& name, Creator creator) {
    for (auto& entry : creators_)
        if (SameName(entry.first, name)) {
            entry.second = std::move(creator);
            return;
        }
    creators_.emplace_back(name, std::move(creator));
}

TripeaksCard* TripeaksElementFactory::Create(const std::string& name, TripeaksTable* table,
                                             int value) const {
    // An empty creator answers null instead of being called, which would throw. CreateTile then
    // falls back to a plain card.
    for (const auto& entry : creators_)
        if (SameName(entry.first, name)) return entry.second ? entry.second(table, value) : nullptr;
    return nullptr;
}

}  // namespace hom
