/*
 * Builds a list of things to find from a room's items, counts clicks against it and reports the
 * win once nothing is left. SetData either restores a stored search or resets the room and fills
 * singles_ and groups_ through ChooseItems and the Add methods. Setup then makes the entries'
 * items findable and disables unused ones, so it must follow SetData. OnItemClick marks entries
 * and redraws the list, and IsSolved reads the same two vectors. A keyword change only sets a
 * flag, which Update turns into a redraw.
 */
#include "minigames/hidden_object/hom_minigame_ho.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/log.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/keywords/hom_keywords.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_profiles.h"
#include "hom/transitions/hom_transition.h"
#include "minigames/base/hom_difficulty.h"
#include "minigames/base/hom_minigame_ui.h"

namespace hom {

namespace {

// While this cursor counter is above 0, ShowHint gives no hint.
constexpr int kCounterNoHints = 4;
// Colours an entry that is not found yet and can't be found right now: it has no item here, or its
// item is hidden or excluded.
const uint32_t kMissingColour = PackColour(0.75f, 0.75f, 0.0f, 1.0f);

bool Findable(const HOMItem* item) { return item->IsVisible() && !item->IsExcluded(); }

// An empty lookup falls back to the key itself, so the row still shows something.
std::wstring KeyText(const std::string& key) {
    std::wstring text = lang::StrMan::GetInstance().GetString(key);
    return text.empty() ? util::Utf8ToWide(key) : text;
}

// The name a list shows for an item: the text of "HO_<NAME>" (the name in capitals), else the
// item's own name.
std::wstring ListName(const std::string& name) {
    // For example, "red_key" looks up "HO_RED_KEY", and without a text for it the row shows
    // "red_key". The cast to unsigned char matters because toupper is undefined for negative
    // values, which a plain char may hold for bytes above 127.
    std::string key = "HO_";
    for (char c : name) key += char(std::toupper(static_cast<unsigned char>(c)));
    std::wstring text = lang::StrMan::GetInstance().GetString(key);
    return text.empty() ? util::Utf8ToWide(name) : text;
}

}  // namespace

HOMHiddenObjectMinigame::HOMHiddenObjectMinigame(HOMRoom* room) : HOMMinigame(room) {
    kind_ = KIND_HIDDEN_OBJECT;
    // A keyword change may show or hide listed items: the list follows.
    if (HOMKeywordStore* store = GetKeywordStore())
        store->AddListener(this, &HOMHiddenObjectMinigame::OnKeywordsChanged, 0, false);
}

// The cast back from void* is valid because the constructor registers this very class's pointer; a
// base or derived pointer there would break it.
void HOMHiddenObjectMinigame::OnKeywordsChanged(void* game, const std::string& /*text*/,
                                                int /*extra*/) {
    // Redrawn at the minigame's update, after the room applied the change to its items.
    static_cast<HOMHiddenObjectMinigame*>(game)->list_stale_ = true;
}

void HOMHiddenObjectMinigame::Update(float seconds) {
    HOMMinigame::Update(seconds);
    if (!list_stale_) return;
    // Several keyword changes between two updates cost one redraw. The flag is cleared before
    // drawing, so a change reported during RefreshList is kept for the next update.
    list_stale_ = false;
    if (!completed_ && !setup_failed_) RefreshList();
}

HOMHiddenObjectMinigame::~HOMHiddenObjectMinigame() {
    // The store was given this object's address; left registered, the next keyword change would
    // write to a deleted object.
    if (HOMKeywordStore* store = GetKeywordStore()) store->RemoveListener(this);
    // Covers deletion without a Close. The counter is shared, so an increment not given back would
    // keep pickups blocked after this minigame is gone.
    if (blocks_pickups_) HOMCursor::Get().DecCounter(HOMCursor::COUNTER_BLOCK_PICKUP);
    DeleteEntries();
}

void HOMHiddenObjectMinigame::DeleteEntries() {
    singles_.clear();
    groups_.clear();
}

// Both ChooseItems and the reset in SetData use this test, so an override that keeps those methods
// changes what is reset as well as what may be chosen.
bool HOMHiddenObjectMinigame::IsEligible(HOMItem* item) const {
    const HOM_ITEM_DATA* record = item ? item->GetRecord() : nullptr;
    return record && (record->IsVisible || !record->Keyword_Visible.empty()) &&
           record->OnUse.empty();
}

bool HOMHiddenObjectMinigame::InGroup(const HOMItem* item, const HOM_GROUP_DATA* group) const {
    return item && group && item->IsInGroup(group, !multigroup_);
}

// The out pointer may be null when only the count is wanted, as in AddGroupEntries. Without a room
// or a group the count is 0.
int HOMHiddenObjectMinigame::GroupItems(const HOM_GROUP_DATA* group, std::vector<HOMItem*>* out,
                                        bool visible) const {
    if (!room_ || !group) return 0;
    return room_->FindItems(group->Name, out, visible, !multigroup_);
}

void HOMHiddenObjectMinigame::ResetItem(HOMItem* item) {
    if (!item) return;
    const HOM_ITEM_DATA* record = item->GetRecord();
    // Either flag may be left from an earlier set-up: Setup disables unused list items, and the
    // slave variant excludes items its parent doesn't need.
    item->SetExcluded(false);
    item->SetDisabled(false);
    // An item a keyword shows starts hidden and shows once its keyword holds.
    const bool by_keyword = record && !record->Keyword_Visible.empty();
    item->SetVisible(!by_keyword);
    StoreItemState(*item);
    if (by_keyword) item->UpdateKeywordState();
}

void HOMHiddenObjectMinigame::ShowFound(HOMItem* item) {
    if (!item) return;
    // The item's own room is asked, not room_, because the slave variant passes its clicks on to
    // the parent, whose room_ is a different one.
    if (HOMRoom* room = item->GetRoom()) {
        room->StartItemTransition(item, "found_item");
        return;
    }
    // With no room to run a transition, the item is hidden and its state stored at once.
    item->SetVisible(false);
    StoreItemState(*item);
}

void HOMHiddenObjectMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    if (record_ && !record_->ItemList.empty())
        item_list_ = GetItemListTable().Find(record_->ItemList);
    // Makes RefreshList size its rows again for the new entries.
    list_entries_.clear();
    has_list_entries_ = false;
    // Both parameters must be read before anything is chosen: always_reset_ decides whether a
    // stored search is tried at all, and multigroup_ decides which items the group lookups return.
    always_reset_ = GetParam("AlwaysReset") > 0.0f;
    multigroup_ = GetParam("Multigroup") > 0.0f;
    if (!always_reset_ && RestoreState(record_)) {
        // Setup reads fresh_, so clearing it here keeps the restored finds from being reset.
        fresh_ = false;
        return;
    }
    // A new search puts back what it may ask for; the room's doors and tools, and what the
    // player has taken into the inventory, keep their state.
    if (room_)
        for (HOMItem* item : room_->GetItems().Items())
            if (IsEligible(item) && !item->GetRecord()->IsInventory) item->Reset();
    ChooseItems();
}

// Sorts the list's lines into externals, group names, statics and a pool, draws from the pool what
// ItemC still lacks, and hands the result to the Add methods. Statics and the reward are taken
// without a draw.
void HOMHiddenObjectMinigame::ChooseItems() {
    if (!record_ || !room_) return;
    HOMKeywordStore* store = GetKeywordStore();
    const int level = store ? store->GetDifficulty() : 0;
    group_sources_ = 0;
    auto eligible = [this](HOMItem* item) { return IsEligible(item); };
    HOMDifficulty& difficulty = HOMDifficulty::Get();
    if (!item_list_) {
        VT_LOG(MSG_WARNING, "Warning: No list " << record_->ItemList << " found for minigame "
                                                << record_->Name << " !!!");
        // Without a list the whole room is the pool. group_sources_ stays 0, so AddItems makes
        // single entries only, even for items that have a group.
        std::vector<HOMItem*> picked;
        difficulty.PickFromAll(picked, room_->GetItems(), record_->ItemC, level, eligible);
        AddItems(picked);
        return;
    }
    std::vector<std::string> externals, group_names;
    std::vector<HOMItem*> statics, pool;
    for (const HOMItemListEntry& entry : item_list_->Entries) {
        if (entry.IsExternal) {
            externals.push_back(entry.Item);
        } else if (entry.IsGroup && !entry.HideIfUnused) {
            // Any item of such a group may count, so only its name is kept for AddGroupEntries.
            group_names.push_back(entry.Item);
            ++group_sources_;
        } else if (entry.IsGroup) {
            // With HideIfUnused the exact items must be known now, because Setup disables the rest
            // of the group. GroupC of them are drawn at random, or the whole group is taken when
            // GroupC is 0 or less.
            std::vector<HOMItem*> taken;
            if (entry.GroupC <= 0)
                room_->FindItems(entry.Item, &taken, true, !multigroup_);
            else
                room_->PickRandomItems(entry.Item, taken, entry.GroupC, true, !multigroup_);
            std::vector<HOMItem*>& to = entry.IsStatic ? statics : pool;
            to.insert(to.end(), taken.begin(), taken.end());
            if (!taken.empty()) ++group_sources_;
        } else if (HOMItem* item = room_->FindItem(entry.Item)) {
            (entry.IsStatic ? statics : pool).push_back(item);
        }
    }
    HOMItem* reward = record_->RewardItem.empty() ? nullptr : room_->FindItem(record_->RewardItem);
    // What the pool must supply. An ItemC of 12 with a reward, 2 externals and 3 statics leaves 12
    // - 1 - 2 - 3 = 6 to draw. At 0 nothing is drawn; below 0 the fixed entries all stay and only
    // a warning is logged.
    const int g = record_->ItemC - (reward ? 1 : 0) - int(externals.size()) - int(statics.size());
    std::vector<HOMItem*> chosen;
    if (g > 0)
        difficulty.PickItems(chosen, pool, g, level, eligible);
    else if (g < 0)
        VT_LOG(MSG_WARNING, "Warning: minigame "
                                << record_->Name
                                << " has more items to find than specified ItemC!");
    chosen.insert(chosen.end(), statics.begin(), statics.end());
    if (reward) chosen.push_back(reward);
    // AddItems deletes the earlier entries, so it has to run first. AddGroupEntries comes last
    // because it fills what the singles made by the other two leave of ItemC.
    AddItems(chosen);
    AddExternalEntries(externals);
    AddGroupEntries(group_names);
    if (singles_.empty() && groups_.empty())
        VT_LOG(MSG_WARNING,
               "Warning: No valid items or groups found for minigame " << record_->Name << " !!!");
}

// Replaces all entries. Chosen items that share a group are merged into one group entry, the
// others are listed singly, and null items are skipped.
void HOMHiddenObjectMinigame::AddItems(const std::vector<HOMItem*>& items) {
    DeleteEntries();
    struct Collected {
        const HOM_GROUP_DATA* group;
        std::vector<HOMItem*> items;
    };
    std::vector<Collected> collected;
    for (HOMItem* item : items) {
        if (!item) continue;
        if (group_sources_ > 0 && item->HasGroup()) {
            // With Multigroup an item may join through a group other than its first, but only the
            // earliest matching collection takes it. A new collection is opened under the item's
            // first group.
            auto joined = std::find_if(collected.begin(), collected.end(),
                                       [&](const Collected& c) { return InGroup(item, c.group); });
            if (joined != collected.end()) {
                joined->items.push_back(item);
            } else if (const HOM_GROUP_DATA* group = GetGroupTable().Find(item->GetGroupName(0))) {
                collected.push_back(Collected{group, {item}});
            }
            continue;
        }
        auto single = std::make_unique<HOMListItem>();
        single->item = item;
        single->record = item->GetRecord();
        singles_.push_back(std::move(single));
    }
    for (Collected& c : collected) {
        // Three collected items make one entry that requires 3. A lone item is listed under its
        // own name instead.
        if (c.items.size() >= 2) {
            auto group = std::make_unique<HOMListGroup>();
            group->group = c.group;
            // The size has to be read before the move below empties c.items.
            group->required = group->available = int(c.items.size());
            group->items = std::move(c.items);
            groups_.push_back(std::move(group));
        } else {
            auto single = std::make_unique<HOMListItem>();
            single->item = c.items.front();
            single->record = single->item->GetRecord();
            singles_.push_back(std::move(single));
        }
    }
}

// These entries hold a record and no item, so OnItemClick can match them only by record, as with a
// click passed on from a slave's room. Names without a record are skipped.
void HOMHiddenObjectMinigame::AddExternalEntries(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const HOM_ITEM_DATA* record = GetItemTable().Find(name);
        if (!record) continue;
        auto single = std::make_unique<HOMListItem>();
        single->record = record;
        singles_.push_back(std::move(single));
    }
}

// Shares out what the singles leave of ItemC, in list order. With ItemC 10, 6 singles and groups
// of 3 and 5 visible items, the first requires min(3, 4) = 3 and the second min(5, 1) = 1.
void HOMHiddenObjectMinigame::AddGroupEntries(const std::vector<std::string>& names) {
    int left = (record_ ? record_->ItemC : 0) - int(singles_.size());
    for (const std::string& name : names) {
        if (left <= 0) break;
        const HOM_GROUP_DATA* found = GetGroupTable().Find(name);
        if (!found) continue;
        const int available = GroupItems(found, nullptr, true);
        if (available <= 0) continue;
        auto group = std::make_unique<HOMListGroup>();
        group->group = found;
        group->required = std::min(available, left);
        group->available = available;
        left -= group->required;
        groups_.push_back(std::move(group));
    }
}

bool HOMHiddenObjectMinigame::IsListed(const HOMItem* item, bool unfound_only) const {
    if (!item) return false;
    for (const auto& s : singles_) {
        if (unfound_only && s->found) continue;
        // The record is compared too, because the slave variant asks about items of its own room,
        // which are different objects from the ones listed here. A null record matches nothing.
        if (s->item == item || (s->record && s->record == item->GetRecord())) return true;
    }
    return false;
}

bool HOMHiddenObjectMinigame::IsNeededByGroup(const HOMItem* item, bool unfinished_only) const {
    if (!item || !item->HasGroup()) return false;
    for (const auto& g : groups_) {
        if (unfinished_only && g->IsDone()) continue;
        if (!item->IsInGroup(g->group, true)) continue;
        if (g->items.empty() || std::find(g->items.begin(), g->items.end(), item) != g->items.end())
            return true;
    }
    return false;
}

void HOMHiddenObjectMinigame::Setup() {
    if (!blocks_pickups_) {
        // Once per opening: every round runs Setup again, Close lowers it once.
        HOMCursor::Get().IncCounter(HOMCursor::COUNTER_BLOCK_PICKUP);
        blocks_pickups_ = true;
    }
    // False after a restore unless AlwaysReset is on. The finds then stay, and the checks below
    // pass !reset so that only entries still open keep their items enabled.
    const bool reset = always_reset_ || fresh_;
    if (reset) {
        for (const auto& s : singles_) {
            s->found = false;
            ResetItem(s->item);
        }
        for (const auto& g : groups_) {
            g->found = 0;
            // A copy, because filling the entry's own vector would tie an entry that accepts any
            // item of its group to the items visible now.
            std::vector<HOMItem*> items = g->items;
            if (items.empty()) GroupItems(g->group, &items, true);
            for (HOMItem* item : items) ResetItem(item);
        }
    }
    // Disables HideIfUnused items that no entry asks for. This must follow the loops above, since
    // ResetItem enables items again.
    if (item_list_ && room_) {
        for (const HOMItemListEntry& entry : item_list_->Entries) {
            if (!entry.HideIfUnused || entry.IsExternal) continue;
            if (entry.IsGroup) {
                std::vector<HOMItem*> items;
                room_->FindItems(entry.Item, &items, true, !multigroup_);
                for (HOMItem* item : items)
                    if (!IsNeededByGroup(item, !reset)) item->SetDisabled(true);
            } else if (HOMItem* item = room_->FindItem(entry.Item)) {
                if (!IsListed(item, !reset)) item->SetDisabled(true);
            }
        }
    }
    HOMMinigame::Setup();
}

void HOMHiddenObjectMinigame::Close() {
    singles_.clear();
    // The flag makes a second Close, or the destructor after a Close, leave the shared counter
    // alone.
    if (blocks_pickups_) {
        HOMCursor::Get().DecCounter(HOMCursor::COUNTER_BLOCK_PICKUP);
        blocks_pickups_ = false;
    }
    HOMMinigame::Close();
}

// Returns 1 if the click counted for an entry and 0 if it was refused or matched nothing. The
// slave variant relies on this to decide whether to tell its parent.
int HOMHiddenObjectMinigame::OnItemClick(HOMItemEvent& event) {
    HOMItem* item = event.GetItem();
    if (completed_ || setup_failed_ || !item || !item->GetRecord()) return 0;
    if (HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_CLICKS) > 0) return 0;
    for (const auto& s : singles_) {
        // Found entries are passed over, so if two entries share a record, the second takes the
        // next matching click.
        if (s->found || (s->item != item && s->record != item->GetRecord())) continue;
        HOMEventManager::Get().OnItemEvent(item, EVENT_ON_CORRECT);
        s->found = true;
        ShowFound(item);
        RefreshList();
        return 1;
    }
    // Reached only when no single entry took the click, so one click can't count for both kinds.
    // With Multigroup, an item in two unfinished groups raises both counts; otherwise the first
    // match ends the loop.
    int counted = 0;
    for (const auto& g : groups_) {
        if (g->IsDone() || !InGroup(item, g->group)) continue;
        HOMEventManager::Get().OnItemEvent(item, EVENT_ON_CORRECT);
        ++g->found;
        ShowFound(item);
        ++counted;
        if (!multigroup_) break;
    }
    if (counted == 0) return 0;
    RefreshList();
    return 1;
}

// More than a query: the call that finds nothing open also tells the UI and runs Win. Once
// completed_ is set it answers false, so the win isn't announced again.
bool HOMHiddenObjectMinigame::IsSolved() {
    if (!record_) return true;
    if (completed_) return false;
    for (const auto& s : singles_)
        if (!s->found) return false;
    for (const auto& g : groups_)
        if (!g->IsDone()) return false;
    if (ui_) ui_->OnComplete();
    Win();
    return true;
}

void HOMHiddenObjectMinigame::RefreshList() {
    if (!ui_ || !ui_->ShowsItemList()) return;
    const size_t total = singles_.size() + groups_.size();
    // Rows are sized at the first draw after SetData and then reused. While there are no entries,
    // sizing waits for a later call.
    if (!has_list_entries_) {
        if (total == 0) return;
        list_entries_.assign(total, HOMListEntry());
        has_list_entries_ = true;
    }
    size_t n = 0;
    for (const auto& s : singles_) {
        // Keeps entries added after the sizing from being written past the end.
        if (n >= list_entries_.size()) break;
        HOMListEntry& e = list_entries_[n++];
        e.name = s->record ? s->record->Name : std::string();
        e.text = ListName(e.name);
        e.found = s->found;
        e.colour = 0xFFFFFFFFu;
        if (!s->found && (!s->item || !Findable(s->item))) e.colour = kMissingColour;
    }
    for (const auto& g : groups_) {
        if (n >= list_entries_.size()) break;
        HOMListEntry& e = list_entries_[n++];
        e.name = g->group->Name;
        e.found = g->IsDone();
        e.colour = 0xFFFFFFFFu;
        // With 5 required, 3 found shows the plural text with the number 2, 4 found the singular
        // text, and 5 found the zero text.
        const int remaining = g->required - g->found;
        if (remaining >= 2)
            e.text = util::Utf8ToWide(
                lang::GetTextWithParam(g->group->Plural, std::to_string(remaining)));
        else if (remaining == 1)
            e.text = KeyText(g->group->Singular);
        else
            e.text = KeyText(g->group->Zero);
    }
    // Called between filling and showing the rows, so an override can still change them;
    // ho_extgroups replaces colours here.
    BeforeListUpdate(int(n));
    ui_->SetList(list_entries_, int(n), false);
}

void HOMHiddenObjectMinigame::Skip() {
    // Collected before the first click, because OnItemClick changes the found flags this loop
    // reads. Going through OnItemClick gives skipped items the same event, effect and redraw as a
    // real find.
    std::vector<HOMItem*> items;
    for (const auto& s : singles_)
        if (!s->found && s->item) items.push_back(s->item);
    for (HOMItem* item : items) {
        HOMItemEvent event(item);
        OnItemClick(event);
    }
}

// Returns 2 when a hint was given and 0 when not. Each findable item is one candidate, so with 2
// singles and a group of 6 items the group is hinted in about 6 of 8 cases.
int HOMHiddenObjectMinigame::ShowHint(int) {
    if (HOMCursor::Get().GetCounter(kCounterNoHints) > 0) return 0;
    std::vector<HOMItem*> candidates;
    for (const auto& s : singles_)
        if (!s->found && s->item && Findable(s->item)) candidates.push_back(s->item);
    for (const auto& g : groups_) {
        if (g->IsDone()) continue;
        if (g->items.empty()) {
            GroupItems(g->group, &candidates, true);
            continue;
        }
        for (HOMItem* item : g->items)
            if (Findable(item)) candidates.push_back(item);
    }
    // An empty list must leave here, or the modulo below would divide by 0.
    if (candidates.empty() || !room_) return 0;
    room_->HintItem(candidates[size_t(std::rand()) % candidates.size()]);
    return 2;
}

void HOMHiddenObjectMinigame::OnClickOutside() {
    if (!HOMTransitionList::Get().IsBusy()) RequestClose();
}

}  // namespace hom
