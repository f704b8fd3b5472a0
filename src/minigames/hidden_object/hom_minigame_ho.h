// The hidden-object list minigames: "ho_normal" chooses room items to find (from the record's
// ItemList and ItemC, the rest by the difficulty table), lists them through a list UI and
// marks each found when clicked; group entries ask for a count of items of a group.
// "ho_slave" searches a second room for what the open "ho_normal" still needs, every find
// counting for both; "ho_extgroups" asks for counts of items of named groups only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/base/hom_minigame_base.h"

namespace hom {

struct HOM_GROUP_DATA;
struct HOM_ITEM_DATA;

// One thing to find; an external entry has no room item.
struct HOMListItem {
    HOMItem* item = nullptr;
    const HOM_ITEM_DATA* record = nullptr;
    bool found = false;
};

// A count of items of a group to find; no items: any item of the group counts.
struct HOMListGroup {
    const HOM_GROUP_DATA* group = nullptr;
    int found = 0;
    int required = 0;
    int available = 0;
    std::vector<HOMItem*> items;
    bool IsDone() const { return found >= required; }
};

class HOMHiddenObjectMinigame : public HOMMinigame {
public:
    explicit HOMHiddenObjectMinigame(HOMRoom* room);
    ~HOMHiddenObjectMinigame() override;
    // The keyword store's change listener (with keywords on): the list is drawn again.
    static void OnKeywordsChanged(void* game, const std::string& text, int extra);
    void Update(float seconds) override;
    bool IsListStale() const { return list_stale_; }

    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Setup() override;
    void Close() override;
    bool IsSolved() override;
    void RefreshList() override;
    void Skip() override;
    int OnItemClick(HOMItemEvent& event) override;
    int ShowHint(int arg) override;
    void OnClickOutside() override;

    virtual void AddItems(const std::vector<HOMItem*>& items);
    virtual void AddExternalEntries(const std::vector<std::string>& names);
    virtual void AddGroupEntries(const std::vector<std::string>& names);
    virtual void ChooseItems();
    virtual void BeforeListUpdate(int /*count*/) {}
    // Whether an item may be chosen: a record that is visible (or has a visibility keyword)
    // and no OnUse.
    virtual bool IsEligible(HOMItem* item) const;

    // A single entry (only not found ones, when asked) has the item or its record.
    bool IsListed(const HOMItem* item, bool unfound_only) const;
    // A group entry of the item's first group (only unfinished ones, when asked) has no items
    // or has this one.
    bool IsNeededByGroup(const HOMItem* item, bool unfinished_only) const;

    const std::vector<std::unique_ptr<HOMListItem>>& GetSingles() const { return singles_; }
    const std::vector<std::unique_ptr<HOMListGroup>>& GetGroups() const { return groups_; }
    const std::vector<HOMListEntry>& GetListEntries() const { return list_entries_; }

protected:
    // Makes an item findable again / shows that it was found.
    void ResetItem(HOMItem* item);
    void ShowFound(HOMItem* item);
    // The group's room items (visible ones when asked), first group only unless Multigroup.
    int GroupItems(const HOM_GROUP_DATA* group, std::vector<HOMItem*>* out, bool visible) const;
    bool InGroup(const HOMItem* item, const HOM_GROUP_DATA* group) const;
    void DeleteEntries();

    std::vector<std::unique_ptr<HOMListItem>> singles_;
    std::vector<std::unique_ptr<HOMListGroup>> groups_;
    int group_sources_ = 0;
    bool always_reset_ = false;
    bool multigroup_ = false;
    // Inventory pick-ups are refused (cursor counter 6) from the first set-up to the close.
    bool blocks_pickups_ = false;
    // A keyword changed since the list was last drawn.
    bool list_stale_ = false;
};

class HOMSlaveMinigame : public HOMHiddenObjectMinigame {
public:
    explicit HOMSlaveMinigame(HOMRoom* room) : HOMHiddenObjectMinigame(room) {}
    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Setup() override;
    void RefreshList() override {}
    int OnItemClick(HOMItemEvent& event) override;
    bool IsEligible(HOMItem* item) const override;
    // The parent while it lives (it may be deleted first: then the slave counts for itself).
    HOMHiddenObjectMinigame* GetParent() const;

private:
    HOMHiddenObjectMinigame* parent_ = nullptr;
    bool allow_groups_ = false;
};

class HOMExtGroupsMinigame : public HOMHiddenObjectMinigame {
public:
    explicit HOMExtGroupsMinigame(HOMRoom* room) : HOMHiddenObjectMinigame(room) {}
    void ChooseItems() override;
    void BeforeListUpdate(int count) override;
};

}  // namespace hom
