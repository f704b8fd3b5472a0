#include "minigames/puzzles/hom_minigame_swap.h"

#include <cstdlib>

#include "core/hash.h"
#include "core/input_manager.h"
#include "core/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/data/hom_data_table.h"
#include "hom/items/hom_item.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_item_state.h"
#include "hom/state/hom_profiles.h"
#include "minigames/base/hom_item_list_style.h"
#include "minigames/base/hom_list_walk.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_families.h"

namespace hom {

namespace {

constexpr int kEventCorrect = 10;

void StoreItem(const HOMItem& item) {
    if (HOMItemStateStore* store = GetItemStateStore()) store->Store(item);
}
const math::Vec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const math::Vec4 kDark(0.5f, 0.5f, 0.5f, 1.0f);

uint32_t Key(const std::string& name) { return util::HashString(name, true); }

}  // namespace

HOMSwapMinigame::HOMSwapMinigame(HOMRoom* room) : HOMMinigame(room) { kind_ = kKind; }

HOMSwapMinigame::~HOMSwapMinigame() { pieces_.clear(); }

int HOMSwapMinigame::IndexOf(const HOMSwapPiece* piece) const {
    for (size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].get() == piece) return int(i);
    return -1;
}

void HOMSwapMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    if (!record_) return;
    if (!record_->ItemList.empty()) item_list_ = GetItemListTable().Find(record_->ItemList);
    if (record_->WinDelay >= 0.0f) win_delay_.Set(record_->WinDelay);
    enable_rotate_ = GetParam("EnableRotate") > 0.0f;
    darken_incorrect_ = GetParam("DarkenIncorrect") > 0.0f;
    lock_correct_ = GetParam("LockCorrect") > 0.0f;
    alignment_ = int(GetParam("Alignment"));
    use_layout_rotate_ = GetParam("UseLayoutRotate") > 0.0f;
    if (use_layout_rotate_ && !record_->Layout.empty()) LoadLayout(record_->Layout);
    if (!record_->ItemAnim.empty()) SetItemListStyle(record_->ItemAnim);
    if (RestoreState(record_))
        fresh_ = false;
    else if (item_list_)
        CreatePieces();
}

void HOMSwapMinigame::AddEntryPieces(bool need_custom_data, const char* family) {
    if (!item_list_) return;
    for (const HOMItemListEntry& entry : item_list_->Entries) {
        if (need_custom_data && entry.CustomData.empty()) {
            VT_LOG(MSG_WARNING, "Warning: List item " << entry.Item
                                                      << " does not contain CustomData; excluding "
                                                         "from "
                                                      << family << " game!");
            continue;
        }
        if (entry.VariationC < 2) {
            AddPiece(entry.Item, entry);
            continue;
        }
        for (int i = 1; i <= entry.VariationC; ++i)
            AddPiece(MakeNumberedName(entry.Item, -1, i), entry);
    }
}

void HOMSwapMinigame::AddPiece(const std::string& name, const HOMItemListEntry& entry) {
    HOMItem* item = room_ ? room_->FindItem(name) : nullptr;
    if (!item) {
        VT_LOG(MSG_WARNING, "Warning: Item " << name << " does not exist in room!");
        return;
    }
    item->SetActive(true);
    item->SetPosition(item->GetStartPosition());
    StoreItem(*item);
    auto piece = std::make_unique<HOMSwapPiece>();
    piece->item = item;
    piece->entry = &entry;
    piece->slot = int(pieces_.size());
    if (use_layout_rotate_ && layout_) {
        std::vector<HOMWaypoint*> waypoints;
        layout_->GetWaypoints(waypoints, -1);
        for (const HOMWaypoint* w : waypoints) {
            if (!item->HitTest(w->Pos)) continue;
            piece->waypoint = w;
            piece->rotation = w->Rot;
            break;
        }
    }
    pieces_.push_back(std::move(piece));
}

bool HOMSwapMinigame::IsPieceCorrect(const HOMSwapPiece& piece, int slot) const {
    if (slot < 0) slot = IndexOf(&piece);
    if (slot < 0) return false;
    return piece.slot == slot && (!enable_rotate_ || piece.rotation_step == 0);
}

bool HOMSwapMinigame::IsLocked(const HOMSwapPiece& piece) const {
    return lock_correct_ && IsPieceCorrect(piece, -1);
}

void HOMSwapMinigame::SetHighlight(HOMSwapPiece* piece, bool on) {
    if (piece && piece->item) piece->item->SetForceGlow(on);
}

void HOMSwapMinigame::ClearHighlights() {
    for (auto& p : pieces_)
        if (p->item) p->item->SetForceGlow(false);
    selected_ = nullptr;
    hovered_ = nullptr;
}

void HOMSwapMinigame::Shuffle() {
    if (pieces_.empty()) return;
    shuffling_ = true;
    const int n = int(pieces_.size());
    for (int i = 0; i + 1 < n; ++i) {
        HOMSwapPiece& p = *pieces_[size_t(i)];
        if (!p.item || p.slot != i) continue;
        std::vector<HOMSwapPiece*> candidates;
        for (int k = i + 1; k < n; ++k) {
            HOMSwapPiece& q = *pieces_[size_t(k)];
            if (q.item && q.slot == k && CanSwap(p, q)) candidates.push_back(&q);
        }
        if (candidates.empty()) continue;
        HOMSwapPiece* q = candidates.size() == 1
                              ? candidates.front()
                              : candidates[size_t(std::rand()) % candidates.size()];
        SwapPieces(p, *q);
    }
    shuffling_ = false;
    for (auto& p : pieces_) {
        if (!p->item) continue;
        if (enable_rotate_) p->rotation_step = std::rand() % 4;
        UpdatePiece(*p);
        if (style_) style_->SetItemState(p->item, IsPieceCorrect(*p, -1), 0);
    }
}

void HOMSwapMinigame::SwapPieces(HOMSwapPiece& a, HOMSwapPiece& b) {
    std::swap(a.slot, b.slot);
    std::swap(a.entry, b.entry);
    if (!MovesItems()) return;
    HOMItem* ia = a.item;
    HOMItem* ib = b.item;
    if (!ia || !ib) return;
    const int layer = ia->GetLayerID();
    ia->SetLayerID(ib->GetLayerID());
    ib->SetLayerID(layer);
    const math::Vec2 d(0.0f, alignment_ == 1 ? ia->GetSize().y - ib->GetSize().y : 0.0f);
    std::swap(a.rotation, b.rotation);
    const bool handled =
        !shuffling_ && style_ &&
        style_->SwapItems(ia, ib, IsPieceCorrect(a, -1), IsPieceCorrect(b, -1), 0, 0);
    if (!handled) {
        const math::Vec2 a_old = ia->GetPosition();
        ia->SetPosition(ib->GetPosition() - d);
        ib->SetPosition(a_old + d);
        StoreItem(*ia);
        StoreItem(*ib);
    }
    if (room_) room_->SortItems();
}

void HOMSwapMinigame::UpdatePiece(HOMSwapPiece& piece) {
    HOMItem* item = piece.item;
    if (!item) return;
    if (enable_rotate_ || use_layout_rotate_) {
        float rotation = enable_rotate_ ? 90.0f * float(piece.rotation_step) : 0.0f;
        if (use_layout_rotate_ && piece.waypoint) rotation += piece.waypoint->Rot - piece.rotation;
        item->SetRotation(rotation);
        StoreItem(*item);
    }
    if (darken_incorrect_) item->SetColour(IsPieceCorrect(piece, -1) ? kWhite : kDark);
}

void HOMSwapMinigame::Setup() {
    win_delay_.remaining = win_delay_.total;
    finishing_ = false;
    if (fresh_) Shuffle();
    HOMMinigame::Setup();
}

void HOMSwapMinigame::Close() {
    ClearHighlights();
    pieces_.clear();
    HOMMinigame::Close();
}

void HOMSwapMinigame::Update(float seconds) {
    if (finishing_) {
        win_delay_.Tick(seconds);
    } else {
        const math::Vec2 pointer = input::MouseManager::GetInstance().GetPosition();
        HOMSwapPiece* hovered = nullptr;
        for (auto& p : pieces_) {
            if (!p->item || IsLocked(*p) || p.get() == selected_) continue;
            if (!p->item->HitTest(pointer)) continue;
            hovered = p.get();
            break;
        }
        if (hovered != hovered_) {
            SetHighlight(hovered_, false);
            SetHighlight(hovered, true);
            hovered_ = hovered;
        }
    }
    HOMMinigame::Update(seconds);
}

bool HOMSwapMinigame::IsSolved() {
    if (!record_) return true;
    if (completed_) return false;
    if (finishing_) {
        if (win_delay_.remaining < 0.0f) {
            Win();
            return true;
        }
        return false;
    }
    for (auto& p : pieces_)
        if (p->item && !IsPieceCorrect(*p, -1)) return false;
    win_delay_.remaining = win_delay_.total;
    finishing_ = true;
    ClearHighlights();
    if (style_)
        for (auto& p : pieces_)
            if (p->item) style_->SetItemSolved(p->item, true, 0);
    OnSolved();
    if (ui_) ui_->OnComplete();
    return false;
}

void HOMSwapMinigame::RefreshList() {
    if (!ui_) return;
    if (!ui_->ShowsItemList()) {
        ui_->ClearList();
        return;
    }
    list_entries_.resize(pieces_.size());
    has_list_entries_ = true;
    int n = 0;
    for (auto& p : pieces_) {
        const HOM_ITEM_DATA* data = p->item ? p->item->GetRecord() : nullptr;
        if (!data) continue;
        HOMListEntry& e = list_entries_[size_t(n++)];
        e.text = util::Utf8ToWide(p->item->GetName());
        e.name = p->item->GetRecord() ? p->item->GetName() : std::string();
        e.colour = 0xFFFFFFFFu;
        e.found = IsPieceCorrect(*p, -1);
        e.always_listed = false;
    }
    ui_->SetList(list_entries_, n, false);
}

void HOMSwapMinigame::Skip() {
    ClearHighlights();
    if (finishing_ || pieces_.empty()) return;
    const int n = int(pieces_.size());
    for (int i = 0; i < n; ++i) {
        HOMSwapPiece& p = *pieces_[size_t(i)];
        if (!p.item) continue;
        p.rotation_step = 0;
        if (p.slot == i) continue;
        for (int k = i + 1; k < n; ++k) {
            HOMSwapPiece& q = *pieces_[size_t(k)];
            if (q.slot != i) continue;
            q.rotation_step = 0;
            SwapPieces(p, q);
            break;
        }
    }
    for (auto& p : pieces_)
        if (p->item) UpdatePiece(*p);
}

int HOMSwapMinigame::OnItemClick(HOMItemEvent& event) {
    if (completed_ || setup_failed_ || finishing_) return 0;
    if (HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_CLICKS) > 0) return 0;
    HOMItem* item = event.GetItem();
    if (!item || (selected_ && selected_->item == item)) return 0;
    HOMSwapPiece* clicked = nullptr;
    for (auto& p : pieces_)
        if (p->item == item) {
            clicked = p.get();
            break;
        }
    if (!clicked || IsLocked(*clicked)) return 0;
    if (selected_ && CanSwap(*selected_, *clicked)) {
        SetHighlight(selected_, false);
        SetHighlight(hovered_, false);
        HOMSwapPiece* first = selected_;
        SwapPieces(*first, *clicked);
        UpdatePiece(*first);
        UpdatePiece(*clicked);
        if (IsPieceCorrect(*clicked, -1)) HOMEventManager::Get().OnItemEvent(item, kEventCorrect);
        selected_ = nullptr;
        hovered_ = nullptr;
    } else {
        if (selected_) SetHighlight(selected_, false);
        if (hovered_ && hovered_ != clicked) SetHighlight(hovered_, false);
        hovered_ = nullptr;
        selected_ = clicked;
        SetHighlight(clicked, true);
    }
    RefreshList();
    return 1;
}

void HOMSwapMinigame::OnRightClick(const math::Vec2&) {
    if (finishing_ || !hovered_ || !enable_rotate_ || IsLocked(*hovered_)) return;
    HOMSwapPiece& piece = *hovered_;
    piece.rotation_step = (piece.rotation_step + 1) % 4;
    UpdatePiece(piece);
    if (IsPieceCorrect(piece, -1)) {
        HOMEventManager::Get().OnItemEvent(piece.item, kEventCorrect);
        ClearHighlights();
    }
}

void HOMSwapMinigame::OnClickOutside() {
    if (finishing_)
        win_delay_.remaining = -1.0f;
    else
        RequestClose();
}

// --- the family members -------------------------------------------------------------------

bool HOMPartSwapMinigame::CanSwap(const HOMSwapPiece& a, const HOMSwapPiece& b) const {
    return a.entry && b.entry && SameName(a.entry->CustomData, b.entry->CustomData);
}

void HOMPictureSwapMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    HOMSwapMinigame::SetData(record);
    custom_correct_sprite_ = GetParam("CustomCorrectSprite") > 0.0f;
}

void HOMPictureSwapMinigame::UpdatePiece(HOMSwapPiece& piece) {
    HOMSwapMinigame::UpdatePiece(piece);
    if (!custom_correct_sprite_ || !piece.item || !piece.entry) return;
    const std::string& name = piece.item->GetName();
    piece.item->SetImage(IsPieceCorrect(piece, -1) ? name + piece.entry->CustomData : name);
}

void HOMGroupSwapMinigame::CreatePieces() {
    groups_.clear();
    AddEntryPieces(true, "groupswap");
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const std::string& name = pieces_[i]->entry->CustomData;
        std::unique_ptr<HOMSwapGroup>& group = groups_[Key(name)];
        if (!group) {
            group = std::make_unique<HOMSwapGroup>();
            group->name = name;
        }
        group->slots.push_back(int(i));
    }
}

const HOMSwapGroup* HOMGroupSwapMinigame::FindGroup(const std::string& name) const {
    auto it = groups_.find(Key(name));
    return it == groups_.end() ? nullptr : it->second.get();
}

bool HOMGroupSwapMinigame::CanSwap(const HOMSwapPiece& a, const HOMSwapPiece& b) const {
    return a.entry && b.entry && !SameName(a.entry->CustomData, b.entry->CustomData);
}

bool HOMGroupSwapMinigame::IsPieceCorrect(const HOMSwapPiece& piece, int slot) const {
    if (slot < 0) slot = IndexOf(&piece);
    if (slot < 0) return false;
    if (piece.slot == slot) return true;
    const HOMSwapGroup* group = piece.entry ? FindGroup(piece.entry->CustomData) : nullptr;
    if (!group) return false;
    for (int s : group->slots)
        if (s == slot) return true;
    return false;
}

void HOMSpriteSwapMinigame::CreatePieces() {
    sprites_.clear();
    ForEachListItem(
        this, item_list_,
        [this](const std::string& name, const HOMItemListEntry& entry, void*) {
            if (entry.CustomData.empty()) {
                VT_LOG(MSG_WARNING, "Warning! ItemList entry "
                                        << entry.Item
                                        << " does not have CustomData! Ignoring for spriteswap "
                                           "minigame...");
                return true;
            }
            std::string head, inner;
            util::SplitEnclosed(entry.CustomData, head, inner, '[', ']');
            auto record = std::make_unique<HOMSpriteSwapEntry>();
            record->base_name = name;
            if (!inner.empty()) {
                record->group = head;
                record->suffix = inner;
            } else {
                record->suffix = head;
            }
            record->key = name + record->suffix;
            std::unique_ptr<HOMSpriteSwapEntry>& slot = sprites_[Key(record->key)];
            if (slot) {
                VT_LOG(MSG_WARNING, "Warning! Duplicate item "
                                        << record->key
                                        << " found! Ignoring for spriteswap minigame...");
                return true;
            }
            const std::string key = record->key;
            slot = std::move(record);
            AddPiece(key, entry);
            return true;
        },
        nullptr, kWalkRoundFilter);
}

const HOMSpriteSwapEntry* HOMSpriteSwapMinigame::FindEntry(const std::string& key) const {
    auto it = sprites_.find(Key(key));
    return it == sprites_.end() ? nullptr : it->second.get();
}

bool HOMSpriteSwapMinigame::CanSwap(const HOMSwapPiece& a, const HOMSwapPiece& b) const {
    const HOMSpriteSwapEntry* ea = a.item ? FindEntry(a.item->GetName()) : nullptr;
    const HOMSpriteSwapEntry* eb = b.item ? FindEntry(b.item->GetName()) : nullptr;
    const std::string ga = ea ? ea->group : std::string();
    const std::string gb = eb ? eb->group : std::string();
    return (ga.empty() && gb.empty()) || SameName(ga, gb);
}

void HOMSpriteSwapMinigame::UpdatePiece(HOMSwapPiece& piece) {
    const HOMSpriteSwapEntry* own = piece.item ? FindEntry(piece.item->GetName()) : nullptr;
    if (own) {
        if (piece.slot == IndexOf(&piece)) {
            piece.item->SetImage(own->key);
        } else if (piece.slot >= 0 && size_t(piece.slot) < pieces_.size()) {
            const HOMItem* there = pieces_[size_t(piece.slot)]->item;
            const HOMSpriteSwapEntry* other = there ? FindEntry(there->GetName()) : nullptr;
            if (other) piece.item->SetImage(own->base_name + other->suffix);
        }
    }
    HOMSwapMinigame::UpdatePiece(piece);
}

void RegisterSwapMinigames(HOMMinigameFactory& factory) {
    factory.Register(
        "partswap", [](HOMRoom* r) -> HOMMinigame* { return new HOMPartSwapMinigame(r); }, false);
    factory.Register(
        "pictureswap", [](HOMRoom* r) -> HOMMinigame* { return new HOMPictureSwapMinigame(r); },
        false);
    factory.Register(
        "groupswap", [](HOMRoom* r) -> HOMMinigame* { return new HOMGroupSwapMinigame(r); }, false);
    factory.Register(
        "spriteswap", [](HOMRoom* r) -> HOMMinigame* { return new HOMSpriteSwapMinigame(r); },
        false);
}

}  // namespace hom
