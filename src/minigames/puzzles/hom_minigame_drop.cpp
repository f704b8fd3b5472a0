/*
 * Lets the player carry a source's key to targets until each target has its own. SetData parses
 * the list entries into drops_, which owns sources and targets, and Setup deals a fresh puzzle its
 * starting keys. A click on a source sets held_, a pointer into drops_; a click on a target hands
 * the held key to the virtual ApplyKey and records whether it fits. Polling IsSolved starts the
 * win delay, and wins after Update has run it down. The subclass finds the items and shows the
 * keys.
 */
#include "minigames/puzzles/hom_minigame_drop.h"

#include <strings.h>

#include <cstdlib>

#include "core/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_profiles.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_families.h"

namespace hom {

namespace {

constexpr int kEventCorrect = 10;
constexpr int kEventWrong = 11;

// Case is ignored, so a source key Red fits a target red; source prefixes and colour names are
// compared the same way.
bool SameKey(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

HOMDropMinigame::HOMDropMinigame(HOMRoom* room) : HOMMinigame(room) { kind_ = KIND_DROP; }

HOMDropMinigame::~HOMDropMinigame() { drops_.clear(); }

void HOMDropMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    if (!record_) return;
    if (!record_->ItemList.empty()) item_list_ = GetItemListTable().Find(record_->ItemList);
    if (record_->WinDelay >= 0.0f) win_delay_.Set(record_->WinDelay);
    lock_correct_ = GetParam("LockCorrect") > 0.0f;
    keep_cursor_ = GetParam("KeepCursor") > 0.0f;
    if (!item_list_) return;
    if (RestoreState(record_))
        fresh_ = false;
    else
        CreateDropItems();
}

void HOMDropMinigame::CreateDropItems() {
    // held_ points into drops_, so it must not outlive the objects cleared next.
    held_ = nullptr;
    drops_.clear();
    if (!item_list_) return;
    for (const HOMItemListEntry& entry : item_list_->Entries) {
        if (entry.CustomData.empty()) {
            VT_LOG(MSG_WARNING, "Item "
                                    << entry.Item
                                    << " from ItemList does not have valid CustomData property!");
            continue;
        }
        auto drop = std::make_unique<HOMDropItem>();
        drop->entry = &entry;
        // The order matters: FindDropItem can build the item's name from the entry and the parsed
        // key. An entry that fails either step is left out of the puzzle.
        if (!ParseCustomData(*drop, entry.CustomData) || !FindDropItem(*drop)) {
            VT_LOG(MSG_WARNING, "Unable to initialize CustomData for item " << entry.Item << " !");
            continue;
        }
        if (drop->item) {
            drop->item->SetActive(true);
            if (HOMItemStateStore* store = GetItemStateStore()) store->Store(*drop->item);
        }
        drops_.push_back(std::move(drop));
    }
}

bool HOMDropMinigame::ParseCustomData(HOMDropItem& drop, const std::string& text) {
    std::string head, inner;
    util::SplitEnclosed(text, head, inner, '[', ']');
    // s[red] gives a source with key red; x[red] also has key red but is a target, as x is no
    // source word. With nothing in brackets the whole text is a target's key.
    if (!inner.empty()) {
        drop.key = inner;
        drop.source = SameKey(head, "source") || SameKey(head, "src") || SameKey(head, "s");
    } else {
        drop.key = text;
        drop.source = false;
    }
    return true;
}

bool HOMDropMinigame::IsCorrectKey(const HOMDropItem& target, const std::string& key) const {
    return SameKey(target.key, key);
}

void HOMDropMinigame::AssignKeys() {
    std::vector<HOMDropItem*> sources, targets;
    for (const auto& d : drops_) (d->source ? sources : targets).push_back(d.get());
    if (sources.empty()) {
        VT_LOG(MSG_WARNING, "No valid source items found!");
        return;
    }
    if (targets.empty()) {
        VT_LOG(MSG_WARNING, "No valid target items found!");
        return;
    }
    // Each target gets a random source's key, drawn again while it fits, so that the target starts
    // wrong. With sources red and blue, a red target ends on blue. A single source leaves no
    // choice, and its first draw stays even if it fits.
    for (HOMDropItem* target : targets) {
        if (!target->item) continue;
        // Bounded: when every source has this target's key, the last draw stays.
        for (int draw = 0; draw < kMaxDraws; ++draw) {
            const HOMDropItem* source = sources[size_t(std::rand()) % sources.size()];
            ApplyKey(*target, source->key);
            target->correct = IsCorrectKey(*target, source->key);
            if (!target->correct || sources.size() < 2) break;
        }
    }
}

void HOMDropMinigame::Setup() {
    // Skipped for a restored puzzle, where it would overwrite the keys already placed.
    if (fresh_) AssignKeys();
    finishing_ = false;
    win_delay_.remaining = win_delay_.total;
    HOMMinigame::Setup();
}

void HOMDropMinigame::Close() {
    held_ = nullptr;
    drops_.clear();
    list_entries_.clear();
    HOMMinigame::Close();
}

void HOMDropMinigame::Update(float seconds) {
    if (finishing_) {
        win_delay_.Tick(seconds);
        // Cleared on every update of the delay, because OnItemClick can still pick up a source
        // meanwhile; RenderOver then has nothing to draw.
        held_ = nullptr;
    }
    HOMMinigame::Update(seconds);
}

bool HOMDropMinigame::IsSolved() {
    // Once the delay runs, the targets are no longer checked. The strict test means a delay of 0
    // still needs an Update before the win.
    if (finishing_) {
        if (win_delay_.remaining < 0.0f) {
            Win();
            return true;
        }
        return false;
    }
    for (const auto& d : drops_)
        if (!d->source && d->item && !d->correct) return false;
    finishing_ = true;
    win_delay_.remaining = win_delay_.total;
    if (ui_) ui_->OnComplete();
    return false;
}

void HOMDropMinigame::RefreshList() {
    if (!ui_) return;
    if (!ui_->ShowsItemList()) {
        ui_->ClearList();
        return;
    }
    list_entries_.clear();
    for (const auto& d : drops_) {
        if (!d->source || !d->item || !d->item->GetRecord()) continue;
        HOMListEntry e;
        e.text = util::Utf8ToWide(d->item->GetName());
        e.name = d->item->GetRecord()->Name;
        e.found = d->correct;
        list_entries_.push_back(e);
    }
    ui_->SetList(list_entries_, int(list_entries_.size()), false);
}

// Gives each wrong target its own key; the win itself is left to IsSolved and its delay.
void HOMDropMinigame::Skip() {
    for (const auto& d : drops_) {
        if (d->source || !d->item || d->correct) continue;
        ApplyKey(*d, d->key);
        d->correct = true;
    }
}

void HOMDropMinigame::RenderOver(const math::Vec2& position, int flag) {
    if (held_) RenderHeld(held_, position, flag);
}

int HOMDropMinigame::OnItemClick(HOMItemEvent& event) {
    if (completed_ || setup_failed_) return 0;
    if (HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_CLICKS) > 0) return 0;
    HOMItem* item = event.GetItem();
    HOMDropItem* drop = nullptr;
    for (const auto& d : drops_)
        if (item && d->item == item) {
            drop = d.get();
            break;
        }
    if (!drop) return 0;
    if (drop->source) {
        held_ = drop;
    } else if (held_ && !(lock_correct_ && drop->correct)) {
        ApplyKey(*drop, held_->key);
        drop->correct = IsCorrectKey(*drop, held_->key);
        HOMEventManager::Get().OnItemEvent(item, drop->correct ? kEventCorrect : kEventWrong);
    }
    RefreshList();
    return 1;
}

void HOMDropMinigame::OnClickOutside() {
    // A negative remaining ends the win delay early, at the next IsSolved.
    if (finishing_)
        win_delay_.remaining = -1.0f;
    else
        RequestClose();
}

void HOMDropMinigame::OnRightClick(const math::Vec2&) {
    if (!keep_cursor_) held_ = nullptr;
}

// --- colordrop ----------------------------------------------------------------------------

void HOMColorDropMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    // Building the drops does not need the flags read below, but they have to be set before Setup,
    // where AssignKeys calls ApplyKey.
    HOMDropMinigame::SetData(record);
    colour_only_ = GetParam("ColorOnly") > 0.0f;
    use_cursor_ = GetParam("UseCursor") > 0.0f;
    colour_correct_only_ = GetParam("ColorCorrectOnly") > 0.0f;
}

math::Vec4 HOMColorDropMinigame::KeyColour(const std::string& key) {
    static const struct {
        const char* name;
        float r, g, b;
    } kColours[] = {{"red", 1, 0, 0},       {"green", 0, 1, 0},        {"blue", 0, 0, 1},
                    {"yellow", 1, 1, 0},    {"orange", 1, 0.5f, 0},    {"cyan", 0, 1, 1},
                    {"purple", 0.5f, 0, 1}, {"brown", 0.5f, 0.25f, 0}, {"pink", 1, 0.5f, 0.5f}};
    for (const auto& c : kColours)
        if (SameKey(key, c.name)) return math::Vec4(c.r, c.g, c.b, 1.0f);
    // An unknown name gets white, the same look ApplyKey gives a withheld key.
    return math::Vec4(1.0f, 1.0f, 1.0f, 1.0f);
}

bool HOMColorDropMinigame::FindDropItem(HOMDropItem& drop) {
    if (!drop.entry || !room_) return false;
    // An entry with Item leaf_ and CustomData red, or s[red] for a source, finds the room item
    // leaf_red.
    const std::string name = drop.entry->Item + drop.key;
    drop.item = room_->FindItem(name);
    if (!drop.item) {
        VT_LOG(MSG_WARNING, "Could not find item " << name << " in room!");
        return false;
    }
    return true;
}

void HOMColorDropMinigame::ApplyKey(HOMDropItem& target, const std::string& key) {
    // Whether the key fits is worked out here because callers update target.correct only after
    // this call. With colour_correct_only_ a wrong key is not shown: the target turns white, or
    // takes the bare image leaf_ instead of leaf_blue.
    const bool plain = colour_correct_only_ && !IsCorrectKey(target, key);
    if (colour_only_) {
        if (target.item)
            target.item->SetColour(plain ? math::Vec4(1.0f, 1.0f, 1.0f, 1.0f) : KeyColour(key));
        return;
    }
    if (!target.item || !target.entry) return;
    target.item->SetImage(plain ? target.entry->Item : target.entry->Item + key);
}

void HOMColorDropMinigame::RenderHeld(const HOMDropItem* held, const math::Vec2&, int) {
    if (!held) return;
    if (use_cursor_) {
        // Strong: the held paint outranks the hover cursors.
        HOMCursor::Get().RequestByName("cursor_" + held->key, true, false);
        return;
    }
    // The icon is loaded when the held source changes, not on every draw. Unloading first keeps
    // the previous icon from showing if the new source has no item.
    if (held != shown_) {
        shown_ = held;
        pointer_.Unload();
        if (held->item) pointer_.LoadImage("ICON_" + held->item->GetName() + "_sm");
    }
    if (!pointer_.HasImage() || !room_) return;
    math::Vec2 size;
    pointer_.GetImageSize(size, 1.0f);
    pointer_.SetPosition(room_->GetPointer());
    pointer_.SetSize(size);
    pointer_.RenderRotated();
}

void RegisterDropMinigames(HOMMinigameFactory& factory) {
    factory.Register(
        "colordrop", [](HOMRoom* r) -> HOMMinigame* { return new HOMColorDropMinigame(r); }, false);
}

}  // namespace hom
