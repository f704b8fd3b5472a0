/*
 * Runs three picture games on a shared base: match all pairs and then pick the odd picture, find
 * the odd picture among copies, or find the one pair among singles. Each DealRound fills free
 * waypoints with entries that carry a value, where -1 marks the special picture, and IsMatch
 * judges clicks by these values. A match goes through OnMatched, which passes the picture to an
 * animation, a tray place or kept_. IsSolved compares found_ with needed_ and waits for the
 * animation to end. Entries do not own their items, so each step has to be clear about who frees a
 * picture.
 */
#include "minigames/puzzles/hom_minigame_pairs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_profiles.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_families.h"
#include "render/graphics.h"
#include "uikit/ui_sprite.h"

namespace hom {

namespace {

HOMPairAnimation* MakeAnimation(HOMPairMinigame* owner, HOMItem* item, HOMWaypoint* target,
                                HOMWaypoint* a, HOMWaypoint* b, bool owns) {
    return new HOMPairAnimation(owner, item, target, a, b, owns);
}

math::Vec2 Lerp(const math::Vec2& a, const math::Vec2& b, float t) { return a + (b - a) * t; }

}  // namespace

// --- the match animation ------------------------------------------------------------------

HOMPairAnimation::FactoryHook& HOMPairAnimation::Factory() {
    // Returned by reference, so assigning to it changes which animation OnMatched creates.
    static FactoryHook hook = &MakeAnimation;
    return hook;
}

HOMPairAnimation::HOMPairAnimation(HOMPairMinigame* owner, HOMItem* item, HOMWaypoint* target,
                                   HOMWaypoint* a, HOMWaypoint* b, bool owns_item)
    : owner_(owner), item_(item), target_(target), a_(a), b_(b), owns_item_(owns_item) {}

HOMPairAnimation::~HOMPairAnimation() {
    // Its own item is in no room's list: nothing else deletes it.
    if (owns_item_ && item_) {
        // DeleteRoomItem frees the item if the room lists it and returns false otherwise, so the
        // item is deleted once on either path.
        if (!owner_ || !owner_->DeleteRoomItem(item_)) delete item_;
    }
}

// Sets up the paths that Render draws. In phase 0 the two matched pictures move to the midpoint
// between them; in phase 1 one picture flies to the target. For waypoints at x 100 and 300 both
// meet at 200, and the flight then starts from 200 instead of 100.
void HOMPairAnimation::Start() {
    if (!item_) return;
    const math::Vec2 size = item_->GetSize();
    const math::Vec2 at_a = a_ ? a_->GetItemPosition(size) : item_->GetPosition();
    const float rot_a = a_ ? a_->Rot : item_->GetRotation();
    if (target_)
        keyframes_.push_back({at_a, target_->GetItemPosition(size), rot_a, target_->Rot, 1});
    if (b_) {
        const math::Vec2 at_b = b_->GetItemPosition(size);
        const math::Vec2 mid = (at_a + at_b) * 0.5f;
        const float rot = 0.5f * (rot_a + b_->Rot);
        for (Keyframe& k : keyframes_) k.from = mid;
        keyframes_.push_back({at_a, mid, rot_a, rot, 0});
        keyframes_.push_back({at_b, mid, b_->Rot, rot, 0});
    } else {
        // A single picture has no partner to meet, so both counters are ended and Update goes
        // straight to the flight.
        meeting_.remaining = -1.0f;
        pause_.remaining = -1.0f;
    }
    // Stays hidden between frames; Render shows it just for its own Draw calls.
    item_->SetVisible(false);
}

// The three counters run one after the other: meeting, pause, flight. Without a target there is
// nowhere to fly, so the flight counter is ended by hand.
void HOMPairAnimation::Update(float seconds) {
    if (!meeting_.IsDone()) {
        meeting_.Tick(seconds);
    } else if (!pause_.IsDone()) {
        pause_.Tick(seconds);
    } else if (target_) {
        flight_.Tick(seconds);
    } else {
        flight_.remaining = -1.0f;
    }
}

// Draws the one item once for each keyframe of the current phase, which is how a single item
// appears as two pictures during the meeting. The item's position is borrowed and put back at the
// end. With 0.5 left of a total of 2, d is 0.75.
void HOMPairAnimation::Render(const math::Vec2& offset, int) {
    if (!item_) return;
    const bool meeting = !meeting_.IsDone();
    const bool pausing = !meeting && !pause_.IsDone();
    const math::Counter& c = meeting ? meeting_ : flight_;
    float d = c.total > 0.0f ? 1.0f - c.remaining / c.total : 1.0f;
    // The counters can be set to -1, which would push d above 1 and the picture past its goal.
    d = std::clamp(d, 0.0f, 1.0f);
    // The pause uses the phase 1 keyframe at its start, so the picture rests at the meeting point.
    // Without a target there is no such keyframe and nothing is drawn.
    if (pausing) d = 0.0f;
    const int phase = meeting ? 0 : 1;
    const math::Vec2 keep = item_->GetPosition();
    item_->SetVisible(true);
    for (const Keyframe& k : keyframes_) {
        if (k.phase != phase) continue;
        item_->SetPosition(Lerp(k.from, k.to, d));
        // Extra turns on top of the change between the two angles: 2 spins at d 0.5 add 360
        // degrees.
        const float spin = pausing ? 0.0f : float(spins_) * d * 360.0f;
        item_->SetRotation((k.to_rot - k.from_rot) * d + k.from_rot + spin);
        item_->Draw(offset, 1.0f);
    }
    item_->SetVisible(false);
    item_->SetPosition(keep);
}

// Render puts the old position back after each frame, so the final place, angle and layer are
// written here. With no target there is nothing to write, and an owned item is left to the
// destructor.
void HOMPairAnimation::Finish() {
    if (!item_) return;
    item_->SetVisible(true);
    if (!target_) return;
    item_->SetPosition(target_->GetItemPosition(item_->GetSize()));
    item_->SetRotation(target_->Rot);
    StoreItemState(*item_);
    if (item_->GetLayerID() != target_->Layer) {
        item_->SetLayerID(target_->Layer);
        if (item_->GetRoom()) item_->GetRoom()->SortItems();
    }
}

// --- the family base ----------------------------------------------------------------------

HOMPairMinigame::HOMPairMinigame(HOMRoom* room) : HOMMinigame(room) { kind_ = KIND_PAIRS; }

HOMPairMinigame::~HOMPairMinigame() {
    // The animation's destructor calls DeleteRoomItem on this object, so it has to run while the
    // game is still whole.
    animation_.reset();
    if (blocks_pickups_) HOMCursor::Get().DecCounter(HOMCursor::COUNTER_BLOCK_PICKUP);
    ClearEntries();
}

void HOMPairMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    if (!record_) return;
    if (!record_->ItemList.empty()) item_list_ = GetItemListTable().Find(record_->ItemList);
    round_scaling_ = std::max(0, int(GetParam("RoundScaling")));
    max_scaling_ = int(GetParam("MaxScaling"));
    // The cap is at least ItemC, so a small MaxScaling cannot shrink the first deal.
    if (max_scaling_ < record_->ItemC) max_scaling_ = record_->ItemC;
    use_found_icon_ = GetParam("UseFoundIcon") > 0.0f;
    enable_animation_ = GetParam("EnableAnimation") > 0.0f;
    if (!record_->Layout.empty()) {
        LoadLayout(record_->Layout);
        if (layout_) {
            // 0 asks for the places that pictures are dealt onto, 1 for the tray places of found
            // ones.
            layout_->GetWaypoints(free_places_, 0);
            layout_->GetWaypoints(found_places_, 1);
        }
    }
    // A restored game keeps its board, since Setup deals just when fresh_ is set.
    if (item_list_ && RestoreState(record_)) fresh_ = false;
}

void HOMPairMinigame::Setup() {
    skipped_ = false;
    if (fresh_) DealRound(false);
    // Held once per opening; Close gives it back.
    if (!blocks_pickups_) {
        HOMCursor::Get().IncCounter(HOMCursor::COUNTER_BLOCK_PICKUP);
        blocks_pickups_ = true;
    }
    HOMMinigame::Setup();
}

// Drops the records, not the items. selected_ and hovered_ point into entries_, so they are reset
// together with it.
void HOMPairMinigame::ClearEntries() {
    Highlight(selected_, false);
    Highlight(hovered_, false);
    selected_ = nullptr;
    hovered_ = nullptr;
    entries_.clear();
}

void HOMPairMinigame::Highlight(HOMPairEntry* entry, bool on) {
    if (entry && entry->item) entry->item->SetForceGlow(on);
}

// Takes a random name out of the list, so one deal does not draw the same entry twice. An empty
// list gives an empty string, which callers treat as nothing to place.
std::string HOMPairMinigame::Draw(std::vector<std::string>& names) {
    if (names.empty()) return std::string();
    const size_t at = size_t(std::rand()) % names.size();
    std::string name = names[at];
    names.erase(names.begin() + long(at));
    return name;
}

// Splits the usable entries into statics, which the deals use first, and normals. The round test
// depends on the variant, so the result can change from one round to the next.
void HOMPairMinigame::CollectNames(std::vector<std::string>& normal,
                                   std::vector<std::string>& statics) {
    if (!item_list_) return;
    for (const HOMItemListEntry& entry : item_list_->Entries) {
        if (entry.IsGroup || entry.IsExternal || entry.Item.empty()) continue;
        if (!IsRoundInRange(entry.RoundMin, entry.RoundMax)) continue;
        (entry.IsStatic ? statics : normal).push_back(entry.Item);
    }
}

// For image "cup" and a room file "rooms/hall/room.xml" the result is "rooms/hall/cup.png". A name
// that already has a dot keeps its extension, and a room file without a slash falls back to the
// room's folder.
std::string HOMPairMinigame::PicturePath(const std::string& image) const {
    const std::string file = image.find('.') == std::string::npos ? image + ".png" : image;
    if (!room_) return file;
    // The pictures lie next to the room's script.
    std::string dir = room_->GetFolder();
    if (const HOM_ROOM_DATA* record = room_->GetRecord()) {
        const size_t slash = record->File.rfind('/');
        if (slash != std::string::npos && slash > 0) dir = record->File.substr(0, slash);
    }
    return dir.empty() ? file : dir + "/" + file;
}

HOMItem* HOMPairMinigame::GetItemOnWaypoint(const HOMWaypoint* waypoint) const {
    return layout_ ? layout_->GetItemOnWaypoint(waypoint) : nullptr;
}

// True means the item is gone and the caller must drop its pointer; false means nothing was freed
// and the caller still has to deal with it. The room's hover pointer is cleared first, or it would
// be left pointing at a deleted item.
bool HOMPairMinigame::DeleteRoomItem(HOMItem* item) {
    if (!item || !room_) return false;
    if (room_->GetHoveredItem() == item) room_->SetHoveredItem(nullptr);
    // An item the room no longer lists went with the room's own unload (or is not the room's).
    if (!room_->GetItems().Remove(item)) return false;
    delete item;
    return true;
}

void HOMPairMinigame::ClearItems() {
    // A flight in progress ends with the pictures it carries.
    animation_.reset();
    if (layout_) layout_->ClearItems();
    std::vector<HOMItem*> kept;
    // Swapped out first, so kept_ is already empty when the deletes begin.
    kept.swap(kept_);
    for (HOMItem* item : kept) DeleteRoomItem(item);
}

// Places up to count copies of one picture on random waypoints. With count 2, "cup" gives the
// items "cupa" and "cupb", both drawn from cup.png; a single copy keeps the plain name. Used
// places are taken out of free, which a deal passes from call to call. Returns false if fewer than
// count were made.
bool HOMPairMinigame::PlaceItems(const std::string& name, int value, int count,
                                 std::vector<HOMWaypoint*>& free) {
    int made = 0;
    for (int k = 0; k < count && !free.empty(); ++k) {
        const size_t at = size_t(std::rand()) % free.size();
        HOMWaypoint* place = free[at];
        const std::string item_name = count < 2 ? name : name + char('a' + k);
        const std::string file = name.find('.') == std::string::npos ? name + ".png" : name;
        HOMItem* item =
            layout_ ? layout_->AddLayeredItem(item_name, file, place, PicturePath(name)) : nullptr;
        // A failed item still uses up one try, but its place stays free for the next.
        if (!item) continue;
        item->SetVisible(true);
        item->SetActive(true);
        StoreItemState(*item);
        auto entry = std::make_unique<HOMPairEntry>();
        entry->value = value;
        entry->item = item;
        entry->waypoint = place;
        entries_.push_back(std::move(entry));
        free.erase(free.begin() + long(at));
        ++made;
    }
    return made == count;
}

// Brings the stored places and entries in line with a layout whose waypoints may have changed.
void HOMPairMinigame::OnLayoutEdited() {
    if (!layout_) return;
    animation_.reset();
    std::vector<HOMWaypoint*> alive;
    layout_->GetWaypoints(alive, -1);
    // Compares addresses without reading through the pointer, because the stored waypoint may no
    // longer exist.
    const auto gone = [&alive](const HOMWaypoint* w) {
        return std::find(alive.begin(), alive.end(), w) == alive.end();
    };
    const auto placed = [&](const HOMItem* item) {
        return std::any_of(alive.begin(), alive.end(), [&](const HOMWaypoint* w) {
            return layout_->GetItemOnWaypoint(w) == item;
        });
    };
    free_places_.erase(std::remove_if(free_places_.begin(), free_places_.end(), gone),
                       free_places_.end());
    found_places_.erase(std::remove_if(found_places_.begin(), found_places_.end(), gone),
                        found_places_.end());
    for (auto it = entries_.begin(); it != entries_.end();) {
        HOMPairEntry* e = it->get();
        // An entry survives while its item lies on a live waypoint, even if its own waypoint is
        // gone. The second half of a matched pair has no item any more and is dropped here.
        if (e->item && placed(e->item)) {
            if (e->waypoint && gone(e->waypoint)) e->waypoint = nullptr;
            ++it;
            continue;
        }
        // Both may point at the entry about to be erased.
        if (selected_ == e) selected_ = nullptr;
        if (hovered_ == e) hovered_ = nullptr;
        it = entries_.erase(it);
    }
}

// Null means the tray is full, and OnMatched then has to find another end for the picture.
HOMWaypoint* HOMPairMinigame::FindFreeFoundSlot() const {
    for (HOMWaypoint* w : found_places_)
        if (!GetItemOnWaypoint(w)) return w;
    return nullptr;
}

// Takes a match out of play. The picture of b is removed for good and the one of a lives on: in a
// tray place if one is free, with a flight on the way if animation is enabled. With a flight but
// no place, the animation owns the item and deletes it. With neither, the item stays in the room,
// inactive, and kept_ remembers it for ClearItems.
void HOMPairMinigame::OnMatched(HOMPairEntry* a, HOMPairEntry* b) {
    HOMWaypoint* target = UsesFoundSlot() ? FindFreeFoundSlot() : nullptr;
    // a's picture leaves the room's list for now: a flight or its tray place takes it on.
    if (layout_) layout_->RemoveWaypointItem(a->waypoint, false);
    if (b) {
        if (layout_) layout_->RemoveWaypointItem(b->waypoint, true);
        b->item = nullptr;
    }
    HOMItem* item = a->item;
    // The image "cup.png" becomes "ICON_cup_sm": the extension is cut before the name is wrapped.
    if (use_found_icon_) {
        std::string image = item->GetImage();
        const size_t dot = image.find('.');
        if (dot != std::string::npos) image.resize(dot);
        item->SetImage("ICON_" + image + "_sm");
    }
    bool animated = false;
    if (enable_animation_) {
        animation_.reset();
        animation_.reset(HOMPairAnimation::Factory()(this, item, target, a->waypoint,
                                                     b ? b->waypoint : nullptr, !target));
        // The hook may return null; the match then goes on as if animation were off.
        if (animation_) {
            animation_->Start();
            animated = true;
        }
    }
    if (target && layout_) {
        layout_->PlaceItem(item, target, !animated);
        if (!animated) room_->SortItems();
    } else if (!animated && room_) {
        // No tray place left: the picture stays where it was, out of play.
        item->SetActive(false);
        room_->GetItems().Add(item);
        room_->SortItems();
        kept_.push_back(item);
    }
    if (animated && !target) a->item = nullptr;  // the animation deletes it
    a->found = true;
    if (b) b->found = true;
}

// Returns 1 when the click hits a picture still in play. With a selection, the second picture
// either matches or becomes the new selection. Without one, IsMatch is asked with a null partner:
// the pair games refuse that and go on to select, while the odd-one game accepts its odd picture
// with a single click.
int HOMPairMinigame::OnItemClick(HOMItemEvent& event) {
    if (animation_ || completed_ || setup_failed_ ||
        HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_CLICKS) > 0)
        return 0;
    HOMItem* item = event.GetItem();
    if (!item || (selected_ && selected_->item == item)) return 0;
    HOMPairEntry* clicked = nullptr;
    for (const auto& e : entries_)
        if (!e->found && e->item == item) clicked = e.get();
    if (!clicked) return 0;
    Highlight(selected_, false);
    Highlight(hovered_, false);
    if (selected_) {
        if (IsMatch(selected_, clicked)) {
            // Sent before OnMatched, which gives up the clicked picture's item.
            HOMEventManager::Get().OnItemEvent(item, EVENT_ON_CORRECT);
            // Counted before the next deal, which can read found_ for its round number and size.
            ++found_;
            OnMatched(selected_, clicked);
            // Reset before DealRound, which clears the entries these two point to.
            selected_ = nullptr;
            hovered_ = nullptr;
            if (AdvancesEachMatch()) DealRound(true);
        } else {
            // The clicked picture (the hover can lag a click that came with its own move).
            selected_ = clicked;
            Highlight(selected_, true);
            hovered_ = nullptr;
        }
    } else if (IsMatch(clicked, nullptr)) {
        HOMEventManager::Get().OnItemEvent(item, EVENT_ON_CORRECT);
        ++found_;
        OnMatched(clicked, nullptr);
        hovered_ = nullptr;
        if (AdvancesEachMatch()) DealRound(true);
    } else if (CanSelect()) {
        selected_ = clicked;
        Highlight(selected_, true);
        if (hovered_ == clicked) hovered_ = nullptr;
    }
    RefreshList();
    return 1;
}

// The hover stands still while a flight runs. When it ends, Finish puts the item in place before
// the animation is destroyed, and the hover test follows in the same frame.
void HOMPairMinigame::Update(float seconds) {
    if (animation_) {
        animation_->Update(seconds);
        if (animation_->IsDone()) {
            animation_->Finish();
            animation_.reset();
        } else {
            HOMMinigame::Update(seconds);
            return;
        }
    }
    if (room_) {
        const math::Vec2 at = room_->GetPointer();
        HOMPairEntry* over = nullptr;
        for (const auto& e : entries_) {
            // The first hit in entry order wins. The selected picture is skipped, so moving the
            // pointer off it does not switch off its glow.
            if (e->found || !e->item || e.get() == selected_ || !e->item->HitTest(at)) continue;
            over = e.get();
            break;
        }
        if (over != hovered_) {
            Highlight(hovered_, false);
            hovered_ = over;
            Highlight(hovered_, true);
        }
    }
    HOMMinigame::Update(seconds);
}

// Reaching needed_ is not enough: the variant's IsComplete must agree too, unless the player
// skipped. A running flight delays the win, and a game without a record counts as solved.
bool HOMPairMinigame::IsSolved() {
    if (!record_) return true;
    if (completed_ || animation_ || found_ < needed_ || (!IsComplete() && !skipped_)) return false;
    if (ui_) ui_->OnComplete();
    Win();
    return true;
}

// Does not win by itself; the next IsSolved call does, once a running flight is over.
void HOMPairMinigame::Skip() {
    found_ = needed_;
    skipped_ = true;
}

void HOMPairMinigame::RenderOver(const math::Vec2& position, int flag) {
    if (animation_) animation_->Render(position, flag);
}

void HOMPairMinigame::RefreshList() {
    if (!ui_) return;
    if (!ui_->ShowsItemList()) {
        ui_->ClearList();
        return;
    }
    list_entries_.clear();
    for (const auto& e : entries_) {
        if (!e->item || !e->item->GetRecord()) continue;
        HOMListEntry entry;
        entry.text = util::Utf8ToWide(e->item->GetName());
        entry.name = e->item->GetRecord()->Name;
        list_entries_.push_back(entry);
    }
    ui_->SetList(list_entries_, int(list_entries_.size()), false);
}

void HOMPairMinigame::Close() {
    // The flag pairs this with the increment in Setup, so the destructor does not lower the
    // counter a second time after Close.
    if (blocks_pickups_) {
        HOMCursor::Get().DecCounter(HOMCursor::COUNTER_BLOCK_PICKUP);
        blocks_pickups_ = false;
    }
    ClearEntries();
    list_entries_.clear();
    animation_.reset();
    ClearItems();
    HOMMinigame::Close();
}

// --- col_allpair --------------------------------------------------------------------------

void HOMAllPairMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    HOMPairMinigame::SetData(record);
    if (!record_) return;
    // A deal that leaves no place for the odd picture can only be skipped: say so now.
    std::vector<std::string> normal, statics;
    CollectNames(normal, statics);
    const int places = int(free_places_.size());
    const int names = int(normal.size() + statics.size());
    // Repeats the limits of a first deal. With ItemC 5 and 10 places, five pairs fill the board
    // and leave none for the odd picture; with ItemC 4 two places remain.
    const int pairs = std::min({record_->ItemC, names, places / 2});
    // Statics are paired first, so just the pairs beyond them use up normal names: 4 pairs with 3
    // statics take one normal.
    const int normals_left = int(normal.size()) - std::max(0, pairs - int(statics.size()));
    // A known reward item serves as the odd picture, so no normal name has to be left over.
    const bool reward = !record_->RewardItem.empty() && GetItemTable().Find(record_->RewardItem);
    if (places - 2 * pairs < 1 || (!reward && normals_left < 1))
        VT_LOG(MSG_WARNING, "Minigame " << record_->Name
                                        << " has no place left for the odd picture: it can only "
                                           "be skipped!");
}

// Deals n pairs and then one odd picture. Statics come first in list order, then random normals;
// each pair gets its own value from 1 up and the odd picture gets -1. ItemC 4 with RoundScaling 2
// asks for 6 pairs in round 1, or 5 if MaxScaling is 5.
void HOMAllPairMinigame::DealRound(bool) {
    std::vector<HOMWaypoint*> free = free_places_;
    found_ = 0;
    needed_ = 0;
    animation_.reset();
    ClearItems();
    ClearEntries();
    std::vector<std::string> normal, statics;
    CollectNames(normal, statics);
    const int round = holder_ ? holder_->GetRound() : 0;
    int n = std::min(record_ ? record_->ItemC + round * round_scaling_ : 0, max_scaling_);
    int value = 1;
    for (const std::string& name : statics) {
        // A pair needs two places, so dealing stops before half a pair could be left on the board.
        if (n <= 0 || free.size() < 2) break;
        PlaceItems(name, value++, 2, free);
        ++needed_;
        --n;
    }
    while (n > 0 && !normal.empty() && free.size() >= 2) {
        PlaceItems(Draw(normal), value++, 2, free);
        ++needed_;
        --n;
    }
    if (!free.empty() && record_) {
        std::string odd;
        if (!record_->RewardItem.empty() && GetItemTable().Find(record_->RewardItem))
            odd = record_->RewardItem;
        else
            odd = Draw(normal);
        if (!odd.empty()) PlaceItems(odd, -1, 1, free);
    }
    if (layout_) layout_->ArrangeItems();
}

bool HOMAllPairMinigame::IsMatch(const HOMPairEntry* a, const HOMPairEntry* b) const {
    return a && b && a->value == b->value;
}

// Matching the pairs raises found_; the last step is to have the odd picture selected.
bool HOMAllPairMinigame::IsComplete() const { return selected_ && selected_->value == -1; }

// Moves the selection and its glow to the odd picture as well.
void HOMAllPairMinigame::Skip() {
    HOMPairMinigame::Skip();
    for (const auto& e : entries_) {
        if (e->value != -1) continue;
        Highlight(selected_, false);
        selected_ = e.get();
        Highlight(selected_, true);
        break;
    }
}

// --- col_oddone and col_onlypair -----------------------------------------------------------

bool HOMOddOneMinigame::IsRoundInRange(int first, int last) const {
    // A range that starts at 0 or below, or ends before it starts, sets no limit. Otherwise the
    // current round is found_ + 1: a range of 2 to 3 is closed at found_ 0 and open at found_ 1.
    return first <= 0 || last < first || (found_ + 1 >= first && found_ + 1 <= last);
}

// A new game resets the count and empties the whole board. A continuing one clears the dealt
// places alone, so found pictures in the tray and a flight still running carry on into the next
// round.
void HOMOddOneMinigame::ClearForRound(bool continuing) {
    if (!continuing) {
        found_ = 0;
        needed_ = record_ ? record_->Rounds : 1;
        ClearItems();
    } else {
        for (HOMWaypoint* w : free_places_)
            if (layout_) layout_->RemoveWaypointItem(w, true);
    }
    ClearEntries();
}

// m is the number of pictures in the round. ItemC 4, RoundScaling 1 and two finds give 6, which is
// five copies with value 0 and one odd picture with -1, unless MaxScaling is lower.
void HOMOddOneMinigame::DealRound(bool continuing) {
    ClearForRound(continuing);
    std::vector<HOMWaypoint*> free = free_places_;
    std::vector<std::string> normal, statics;
    // Has to follow ClearForRound, because the round test reads found_.
    CollectNames(normal, statics);
    const int m = record_ ? std::min(round_scaling_ * found_ + record_->ItemC, max_scaling_) : 0;
    // Looks at statics again on each draw, so normals take over once the statics have run out.
    auto draw = [&] { return Draw(statics.empty() ? normal : statics); };
    const std::string copies = draw();
    if (!copies.empty()) PlaceItems(copies, 0, m - 1, free);
    // With 3 rounds this is true at found_ 2, and a reward item then takes the role of the special
    // picture.
    const bool last = needed_ == found_ + 1;
    std::string odd =
        record_ && !record_->RewardItem.empty() && last ? record_->RewardItem : draw();
    if (!odd.empty()) PlaceItems(odd, -1, 1, free);
    if (layout_) layout_->ArrangeItems();
}

// The partner is ignored, so a single click settles it.
bool HOMOddOneMinigame::IsMatch(const HOMPairEntry* a, const HOMPairEntry*) const {
    return a && a->value == -1;
}

// Here the pair is the special picture: m 6 gives four singles with values 0 to 3 and two copies
// with -1.
void HOMOnlyPairMinigame::DealRound(bool continuing) {
    ClearForRound(continuing);
    std::vector<HOMWaypoint*> free = free_places_;
    std::vector<std::string> normal, statics;
    CollectNames(normal, statics);
    const int m = record_ ? std::min(round_scaling_ * found_ + record_->ItemC, max_scaling_) : 0;
    auto draw = [&] { return Draw(statics.empty() ? normal : statics); };
    for (int i = 0; i < m - 2; ++i) {
        const std::string name = draw();
        // A single is dealt while at least three places are free, which leaves two for the pair.
        if (name.empty() || free.size() < 3) break;
        PlaceItems(name, i, 1, free);
    }
    const bool last = needed_ == found_ + 1;
    std::string pair =
        record_ && !record_->RewardItem.empty() && last ? record_->RewardItem : draw();
    if (!pair.empty()) PlaceItems(pair, -1, 2, free);
    if (layout_) layout_->ArrangeItems();
}

// Singles have different values, so equal values mean the pair.
bool HOMOnlyPairMinigame::IsMatch(const HOMPairEntry* a, const HOMPairEntry* b) const {
    return a && b && a->value == b->value;
}

// Ties each script name to its variant; each creator returns a new object that the caller has to
// own.
void RegisterPairMinigames(HOMMinigameFactory& factory) {
    factory.Register(
        "col_allpair", [](HOMRoom* r) -> HOMMinigame* { return new HOMAllPairMinigame(r); }, false);
    factory.Register(
        "col_oddone", [](HOMRoom* r) -> HOMMinigame* { return new HOMOddOneMinigame(r); }, false);
    factory.Register(
        "col_onlypair", [](HOMRoom* r) -> HOMMinigame* { return new HOMOnlyPairMinigame(r); },
        false);
}

}  // namespace hom
