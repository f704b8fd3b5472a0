// "ho_slave" and "ho_extgroups", the two variants of the hidden-object list minigame.
#include "core/log.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "minigames/hidden_object/hom_minigame_ho.h"

namespace hom {

namespace {
// Colours a group row when fewer of its items are visible than are still to be found.
const uint32_t kShortColour = 0xFFBFBF00u;  // (0.75, 0.75, 0, 1)
}

// --- ho_slave -----------------------------------------------------------------------------

HOMHiddenObjectMinigame* HOMSlaveMinigame::GetParent() const {
    // The stack is searched at each call and nothing is read through parent_ before a match, so a
    // deleted parent gives null, which callers must handle.
    if (!parent_) return nullptr;
    // Compared by address among the live ones; the cast guards a reused address.
    for (HOMMinigame* live : HOMMinigameStack::Get())
        if (live == parent_) return dynamic_cast<HOMHiddenObjectMinigame*>(live);
    return nullptr;
}

// The parent's open entries decide, not the item's own record, so the answer changes during play:
// an item stops being eligible once nothing open needs it. Without a live parent no item is
// eligible.
bool HOMSlaveMinigame::IsEligible(HOMItem* item) const {
    HOMHiddenObjectMinigame* parent = GetParent();
    if (!parent || !item) return false;
    return parent->IsListed(item, true) ||
           (allow_groups_ && item->HasGroup() && parent->IsNeededByGroup(item, true));
}

void HOMSlaveMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    allow_groups_ = GetParam("AllowGroups") > 0.0f;
    // Must come before the item loops, since IsEligible asks the parent. The cast relies on this
    // kind being set only by HOMHiddenObjectMinigame and its subclasses.
    parent_ = static_cast<HOMHiddenObjectMinigame*>(
        HOMMinigameStack::FindByKind(KIND_HIDDEN_OBJECT, -1, this));
    if (!parent_) VT_LOG(MSG_WARNING, "ho_slave minigame could not find a valid parent!!!");
    std::vector<HOMItem*> items;
    if (room_) {
        // All items are reset before the first is tested, and no stored search is tried: the
        // entries follow what the parent needs now.
        for (HOMItem* item : room_->GetItems().Items()) item->Reset();
        for (HOMItem* item : room_->GetItems().Items())
            if (IsEligible(item)) items.push_back(item);
    }
    if (!items.empty()) {
        // group_sources_ is still 0 here, so each item gets a single entry, even one taken for a
        // group. The group's count is kept by the parent.
        AddItems(items);
        return;
    }
    if (parent_) {
        const HOM_MINIGAME_DATA* parent_record = parent_->GetRecord();
        VT_LOG(MSG_COMMENT, "Warning: ho_slave minigame "
                                << (record_ ? record_->Name : std::string())
                                << " does not contain any items required by parent "
                                << (parent_record ? parent_record->Name : std::string()) << " !!!");
    }
    // With nothing to search for, this flag makes OnItemClick refuse every click.
    setup_failed_ = true;
}

void HOMSlaveMinigame::Setup() {
    HOMHiddenObjectMinigame::Setup();
    if (!room_) return;
    for (HOMItem* item : room_->GetItems().Items()) {
        const HOM_ITEM_DATA* record = item->GetRecord();
        // Has to follow the base Setup, whose ResetItem clears the excluded flag. Items with an
        // OnUse are left as they are.
        if (record && record->OnUse.empty() && !IsEligible(item)) item->SetExcluded(true);
    }
}

int HOMSlaveMinigame::OnItemClick(HOMItemEvent& event) {
    // The find is marked here first and then in the parent, whose result is returned. A click that
    // counts for nothing here doesn't reach the parent.
    const int counted = HOMHiddenObjectMinigame::OnItemClick(event);
    if (HOMHiddenObjectMinigame* parent = counted ? GetParent() : nullptr)
        return parent->OnItemClick(event);
    return counted;
}

// --- ho_extgroups -------------------------------------------------------------------------

void HOMExtGroupsMinigame::ChooseItems() {
    // Without an item list no entries are made; the base version would draw from the whole room
    // instead.
    if (!record_ || !room_ || !item_list_) return;
    DeleteEntries();
    int total = 0;
    for (const HOMItemListEntry& entry : item_list_->Entries) {
        if (!entry.IsGroup) {
            VT_LOG(MSG_WARNING,
                   "Warning! Non-group entry "
                       << entry.Item
                       << " found in itemlist for ho_extgroups variant!!! Ignoring...");
            continue;
        }
        const HOM_GROUP_DATA* found = GetGroupTable().Find(entry.Item);
        if (!found) {
            VT_LOG(MSG_WARNING,
                   "Warning: group " << entry.Item << " does not exist in groups data!!!");
            continue;
        }
        // GroupC is the number asked for, so 0 can't stand for the whole group as it does in the
        // base version.
        if (entry.GroupC <= 0) {
            VT_LOG(MSG_WARNING, "Warning: must specify GroupC for group " << entry.Item << " !!!");
            continue;
        }
        auto group = std::make_unique<HOMListGroup>();
        group->group = found;
        group->required = entry.GroupC;
        // Never below what is required: a GroupC of 5 gives 5 with 3 items in the room and 8 with
        // 8. Hidden items are counted too.
        group->available = std::max(entry.GroupC, GroupItems(found, nullptr, false));
        groups_.push_back(std::move(group));
        total += entry.GroupC;
        if (entry.HideIfUnused)
            VT_LOG(MSG_COMMENT, "Note: ho_extgroups ignores HideIfUnused for "
                                    << entry.Item << " and assumes unbound groups.");
    }
    // A mismatch is only logged; the counts from the list stand.
    if (total != record_->ItemC)
        VT_LOG(MSG_COMMENT, "Note: Minigame "
                                << record_->Name << " wants to find " << record_->ItemC
                                << " items, but its ItemList provides " << total << " items");
}

void HOMExtGroupsMinigame::BeforeListUpdate(int count) {
    for (int i = 0; i < count && i < int(list_entries_.size()); ++i) {
        HOMListEntry& e = list_entries_[size_t(i)];
        for (const auto& g : groups_) {
            if (!SameName(g->group->Name, e.name)) continue;
            const int visible = GroupItems(g->group, nullptr, true);
            // With 5 required and 2 found, 3 are still to find: 2 visible items give the short
            // colour, 3 give white.
            e.colour = visible < g->required - g->found ? kShortColour : 0xFFFFFFFFu;
            break;
        }
    }
}

}  // namespace hom
