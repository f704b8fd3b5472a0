/*
 * Runs a drag-and-drop puzzle on room items; each piece record adds a home, a turn index and a
 * placed flag to an item. SetData restores the puzzle or builds the records, and Setup scatters
 * them while the puzzle is fresh. A click picks up a piece, Update keeps it under the pointer, and
 * the next click drops and judges it. The placed flag then decides what can be picked, how a piece
 * looks and when IsSolved starts the final countdown. dragged_ and hovered_ point into pieces_, so
 * they have to be reset before the records go.
 */
#include "minigames/puzzles/hom_minigame_jigsaw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/items/hom_item.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_profiles.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_families.h"
#include "render/graphics.h"

namespace hom {

namespace {

constexpr int kEventCorrect = 10;
constexpr int kEventWrong = 11;
constexpr float kSnapPixels = 10.0f;

// Without a store this does nothing, so callers can save after each change without checking.
void StoreItem(const HOMItem& item) {
    if (HOMItemStateStore* store = GetItemStateStore()) store->Store(item);
}

}  // namespace

HOMJigsawMinigame::HOMJigsawMinigame(HOMRoom* room) : HOMMinigame(room) { kind_ = KIND_JIGSAW; }

HOMJigsawMinigame::~HOMJigsawMinigame() { pieces_.clear(); }

void HOMJigsawMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    if (!record_) return;
    if (!record_->ItemList.empty()) item_list_ = GetItemListTable().Find(record_->ItemList);
    // A negative WinDelay keeps the counter's default of 2.0.
    if (record_->WinDelay >= 0.0f) win_delay_.Set(record_->WinDelay);
    // The parameters are read before CreatePieces runs, because it snaps rotations and judges
    // positions by them.
    rotate_angles_ = int(GetParam("RotateAngles"));
    darken_incorrect_ = GetParam("DarkenIncorrect") > 0.0f;
    custom_correct_sprite_ = GetParam("CustomCorrectSprite") > 0.0f;
    always_reshuffle_ = GetParam("AlwaysReshuffle") > 0.0f;
    if (!record_->Layout.empty()) LoadLayout(record_->Layout);
    if (!item_list_) return;
    if (RestoreState(record_))
        fresh_ = false;
    else
        CreatePieces();
}

// Turns the item's free angle into a step index and writes the snapped angle back, so piece and
// item agree. With RotateAngles 4 a step is 90 degrees: 100 gives index 1, while -30 becomes 330,
// rounds up to 4 and wraps to 0.
int HOMJigsawMinigame::SnapRotation(HOMJigsawPiece& piece) {
    HOMItem* item = piece.item;
    // Below two angles turning is off, so the item is set upright and the index is 0.
    if (rotate_angles_ < 2) {
        if (std::fabs(item->GetRotation()) > 0.000005f) {
            item->SetRotation(0.0f);
            StoreItem(*item);
        }
        return 0;
    }
    float rotation = item->GetRotation();
    while (rotation < 0.0f) rotation += 360.0f;
    const float step = 360.0f / float(rotate_angles_);
    // An exact half step rounds down.
    const float steps = rotation / step;
    int index = int(std::floor(steps));
    if (steps - float(index) > 0.5f) ++index;
    index %= rotate_angles_;
    item->SetRotation(float(index) * step);
    StoreItem(*item);
    return index;
}

// The turn is compared exactly, as an index. The position test is a box, not a circle: a piece 9
// pixels off in both x and y still counts. The inverse screen size brings the pixel limit into the
// units of item positions.
bool HOMJigsawMinigame::IsPieceCorrect(const HOMJigsawPiece& piece) const {
    if (!piece.item || piece.rotation != piece.correct_rotation) return false;
    const math::Vec2& p = piece.item->GetPosition();
    return std::fabs(p.x - piece.home.x) < kSnapPixels * ScreenInvWidth &&
           std::fabs(p.y - piece.home.y) < kSnapPixels * ScreenInvHeight;
}

// Builds a record for each list entry whose item the room has, then judges the arrangement. If all
// pieces are at home the puzzle counts as untouched, and fresh_ is left alone so that Setup can
// scatter them. With 5 of 12 at home, those 5 are locked and the other 7 stay where they lie.
void HOMJigsawMinigame::CreatePieces() {
    ClearDrag();
    pieces_.clear();
    if (!room_ || !item_list_) return;
    int correct = 0;
    for (const HOMItemListEntry& entry : item_list_->Entries) {
        HOMItem* item = room_->FindItem(entry.Item);
        if (!item) continue;
        auto piece = std::make_unique<HOMJigsawPiece>();
        piece->item = item;
        // Points into the item list, which must outlive the pieces.
        piece->entry = &entry;
        // The start position, not the current one: the item may already lie elsewhere.
        piece->home = item->GetStartPosition();
        // Has to come before IsPieceCorrect, which reads this index.
        piece->rotation = SnapRotation(*piece);
        piece->home_layer = item->GetLayerID();
        if (IsPieceCorrect(*piece)) ++correct;
        item->SetActive(true);
        StoreItem(*item);
        if (custom_correct_sprite_ && entry.CustomData.empty())
            VT_LOG(MSG_WARNING, "Warning! Minigame uses CustomCorrectSprite but item "
                                    << entry.Item << " has empty CustomData!!!");
        pieces_.push_back(std::move(piece));
    }
    if (correct == int(pieces_.size()) || always_reshuffle_) return;
    // The room kept a half-solved arrangement: the pieces at home are locked.
    fresh_ = false;
    for (auto& piece : pieces_) {
        piece->placed = IsPieceCorrect(*piece);
        UpdatePiece(*piece);
    }
}

// Gives each piece a random waypoint and takes that waypoint off the list, so two pieces do not
// share one. If the waypoints run out, the remaining pieces keep their position but still get a
// random turn. The turn is set in the record alone; the UpdatePiece pass in Setup puts it on the
// item.
void HOMJigsawMinigame::Scatter() {
    std::vector<HOMWaypoint*> free;
    if (!layout_)
        VT_LOG(MSG_WARNING, "Can't randomize jigsaw pieces if there is no valid layout!");
    else if (layout_->GetWaypoints(free, -1) == 0)
        VT_LOG(MSG_WARNING, "No valid waypoints found to randomize jigsaw pieces!");
    if (free.empty()) return;
    for (auto& piece : pieces_) {
        if (!piece->item) continue;
        if (rotate_angles_ >= 2) piece->rotation = std::rand() % rotate_angles_;
        if (free.empty()) continue;
        const size_t at = size_t(std::rand()) % free.size();
        piece->item->SetPosition(free[at]->GetItemPosition(piece->item->GetSize()));
        piece->placed = false;
        StoreItem(*piece->item);
        free.erase(free.begin() + long(at));
    }
}

void HOMJigsawMinigame::Setup() {
    finishing_ = false;
    if (fresh_) Scatter();
    // The start values give way to the first real layer. With pieces on layers 3 to 8, a dragged
    // piece goes to layer 2 and a locked one to 8.
    highest_layer_ = -9999;
    lowest_layer_ = 9999;
    for (auto& piece : pieces_) {
        if (!piece->item) continue;
        highest_layer_ = std::max(highest_layer_, piece->item->GetLayerID());
        lowest_layer_ = std::min(lowest_layer_, piece->item->GetLayerID());
    }
    for (auto& piece : pieces_)
        if (piece->item) UpdatePiece(*piece);
    HOMMinigame::Setup();
}

// Carries the record over to the item: tint, picture and angle, each under its own option. Index 3
// of 4 angles becomes 270 degrees. It has to follow a change of placed or rotation; position and
// layer are left to the caller.
void HOMJigsawMinigame::UpdatePiece(HOMJigsawPiece& piece) {
    HOMItem* item = piece.item;
    if (!item) return;
    if (darken_incorrect_)
        item->SetColour(piece.placed ? math::Vec4(1.0f, 1.0f, 1.0f, 1.0f)
                                     : math::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
    if (custom_correct_sprite_) {
        const bool custom = piece.placed && piece.entry && !piece.entry->CustomData.empty();
        item->SetImage(custom ? item->GetName() + piece.entry->CustomData : item->GetName());
    }
    if (rotate_angles_ >= 2) {
        item->SetRotation(float(piece.rotation) * 360.0f / float(rotate_angles_));
        StoreItem(*item);
    }
}

HOMJigsawPiece* HOMJigsawMinigame::FindPiece(const HOMItem* item) const {
    if (!item) return nullptr;
    for (const auto& piece : pieces_)
        if (piece->item == item) return piece.get();
    return nullptr;
}

void HOMJigsawMinigame::ClearDrag() {
    if (dragged_ && dragged_->item) dragged_->item->SetForceGlow(false);
    if (hovered_ && hovered_->item) hovered_->item->SetForceGlow(false);
    dragged_ = nullptr;
    hovered_ = nullptr;
}

// Returns 1 when the click is used up. While a piece is held, a click on an item is a drop,
// whichever item it hits. A click on a locked piece is used up too, but picks up nothing.
int HOMJigsawMinigame::OnItemClick(HOMItemEvent& event) {
    if (completed_ || setup_failed_ ||
        HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_CLICKS) > 0)
        return 0;
    if (dragged_) {
        OnEmptyClick();
        return 1;
    }
    HOMJigsawPiece* piece = FindPiece(event.GetItem());
    if (!piece) return 0;
    if (CanPick(*piece)) {
        dragged_ = piece;
        piece->item->SetLayerID(lowest_layer_ - 1);
        // Keeps the piece from jumping to the pointer. Pointer 0.50 and item 0.45 give 0.05, so
        // moving the pointer to 0.60 puts the item at 0.55.
        grab_ = room_->GetPointer() - piece->item->GetPosition();
        // A picked piece that was hovered keeps its glow; ClearDrag turns it off later through
        // dragged_.
        if (hovered_ && hovered_ != piece && hovered_->item) hovered_->item->SetForceGlow(false);
        hovered_ = nullptr;
        room_->SortItems();
    }
    RefreshList();
    return 1;
}

// A correct drop snaps exactly onto home and locks the piece. A wrong one leaves it where it was
// let go, back on the layer recorded in CreatePieces.
void HOMJigsawMinigame::OnEmptyClick() {
    if (!dragged_) return;
    HOMJigsawPiece* piece = dragged_;
    HOMItem* item = piece->item;
    if (IsPieceCorrect(*piece)) {
        HOMEventManager::Get().OnItemEvent(item, kEventCorrect);
        piece->placed = true;
        item->SetPosition(piece->home);
        item->SetLayerID(highest_layer_);
        StoreItem(*item);
    } else {
        HOMEventManager::Get().OnItemEvent(item, kEventWrong);
        item->SetLayerID(piece->home_layer);
    }
    UpdatePiece(*piece);
    ClearDrag();
    room_->SortItems();
    RefreshList();
}

void HOMJigsawMinigame::OnRightClick(const math::Vec2&) {
    if (finishing_ || rotate_angles_ < 2 || !dragged_) return;
    // Steps down and wraps: with 4 angles, 0 goes to 3, which is 270 degrees.
    dragged_->rotation = dragged_->rotation == 0 ? rotate_angles_ - 1 : dragged_->rotation - 1;
    UpdatePiece(*dragged_);
}

void HOMJigsawMinigame::Update(float seconds) {
    if (dragged_ && dragged_->item && room_) {
        dragged_->item->SetPosition(room_->GetPointer() - grab_);
        StoreItem(*dragged_->item);
    } else if (finishing_) {
        win_delay_.Tick(seconds);
    } else if (room_) {
        HOMItem* top = room_->GetItems().FindItemAt(room_->GetPointer(), -1);
        HOMJigsawPiece* piece = FindPiece(top);
        // A locked piece cannot be picked up, so it gets no glow.
        if (piece && piece->placed) piece = nullptr;
        if (piece != hovered_) {
            if (hovered_ && hovered_->item) hovered_->item->SetForceGlow(false);
            hovered_ = piece;
            if (hovered_) hovered_->item->SetForceGlow(true);
        }
    }
    HOMMinigame::Update(seconds);
}

// Works in two stages. The call that finds all pieces placed starts the countdown and still
// returns false; a later call wins once Update has brought the counter below zero.
bool HOMJigsawMinigame::IsSolved() {
    if (finishing_) {
        if (win_delay_.remaining >= 0.0f) return false;
        Win();
        return true;
    }
    if (dragged_) return false;
    for (const auto& piece : pieces_)
        if (piece->item && !piece->placed) return false;
    finishing_ = true;
    win_delay_.remaining = win_delay_.total;
    if (ui_) ui_->OnComplete();
    return false;
}

void HOMJigsawMinigame::OnClickOutside() {
    // Cuts the countdown short: -1 passes the test in IsSolved on its next call.
    if (finishing_)
        win_delay_.remaining = -1.0f;
    else
        RequestClose();
}

// Puts the remaining pieces home but does not win by itself; IsSolved then finds them placed and
// runs its usual countdown.
void HOMJigsawMinigame::Skip() {
    for (auto& piece : pieces_) {
        if (!piece->item || piece->placed) continue;
        piece->item->SetPosition(piece->home);
        piece->rotation = piece->correct_rotation;
        piece->placed = true;
        piece->item->SetLayerID(highest_layer_);
        StoreItem(*piece->item);
        UpdatePiece(*piece);
    }
    ClearDrag();
    if (room_) room_->SortItems();
}

void HOMJigsawMinigame::RefreshList() {
    if (!ui_) return;
    if (!ui_->ShowsItemList()) {
        ui_->ClearList();
        return;
    }
    list_entries_.clear();
    for (const auto& piece : pieces_) {
        if (!piece->item || !piece->item->GetRecord()) continue;
        HOMListEntry entry;
        entry.text = util::Utf8ToWide(piece->item->GetName());
        entry.name = piece->item->GetRecord()->Name;
        entry.found = piece->placed;
        list_entries_.push_back(entry);
    }
    ui_->SetList(list_entries_, int(list_entries_.size()), false);
}

void HOMJigsawMinigame::Close() {
    // Comes first because it reaches the items through records that the next line frees.
    ClearDrag();
    pieces_.clear();
    list_entries_.clear();
    HOMMinigame::Close();
}

void RegisterJigsawMinigames(HOMMinigameFactory& factory) {
    factory.Register(
        "jigsaw", [](HOMRoom* r) -> HOMMinigame* { return new HOMJigsawMinigame(r); }, false);
}

}  // namespace hom
