// The pair-collection family: pictures are dealt onto the layout's waypoints of Type 0 as new
// room items, and the player finds matches: every pair ("col_allpair", then the odd picture),
// the one picture unlike its copies ("col_oddone"), or the only pair among single pictures
// ("col_onlypair"). Found pictures go to the tray, the waypoints of Type 1, flying there with
// EnableAnimation. While the game is open the room takes nothing into the inventory.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/counter.h"
#include "core/math_types.h"
#include "minigames/base/hom_minigame_base.h"

namespace hom {

struct HOMWaypoint;
class HOMPairMinigame;

enum { KIND_PAIRS = 4 };

struct HOMPairEntry {
    int value = 0;  // equal values match; -1 the special picture
    HOMItem* item = nullptr;
    HOMWaypoint* waypoint = nullptr;
    bool found = false;
};

// A matched picture's way to the tray: the two copies meet halfway (0.3 s), rest (0.4 s), then
// the picture flies to its tray place (0.7 s), turning once in each phase.
class HOMPairAnimation {
public:
    struct Keyframe {
        math::Vec2 from, to;
        float from_rot = 0.0f, to_rot = 0.0f;
        int phase = 0;  // 0 meeting, 1 flight
    };
    HOMPairAnimation(HOMPairMinigame* owner, HOMItem* item, HOMWaypoint* target, HOMWaypoint* a,
                     HOMWaypoint* b, bool owns_item);
    virtual ~HOMPairAnimation();
    HOMPairAnimation(const HOMPairAnimation&) = delete;
    HOMPairAnimation& operator=(const HOMPairAnimation&) = delete;
    virtual void Start();
    virtual void Finish();
    virtual void Update(float seconds);
    virtual void Render(const math::Vec2& offset, int flag);

    bool IsDone() const { return flight_.IsDone(); }
    HOMItem* GetItem() const { return item_; }

    using FactoryHook = HOMPairAnimation* (*)(HOMPairMinigame*, HOMItem*, HOMWaypoint*,
                                              HOMWaypoint*, HOMWaypoint*, bool);
    static FactoryHook& Factory();

private:
    HOMPairMinigame* owner_;
    HOMItem* item_;
    HOMWaypoint* target_;
    HOMWaypoint* a_;
    HOMWaypoint* b_;
    math::Counter flight_{0.7f};
    math::Counter meeting_{0.3f};
    math::Counter pause_{0.4f};
    int spins_ = 1;
    bool owns_item_;
    std::vector<Keyframe> keyframes_;
};

class HOMPairMinigame : public HOMMinigame {
public:
    explicit HOMPairMinigame(HOMRoom* room);
    ~HOMPairMinigame() override;

    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Setup() override;
    void Close() override;
    void Update(float seconds) override;
    bool IsSolved() override;
    void RefreshList() override;
    void Skip() override;
    void RenderOver(const math::Vec2& position, int flag) override;
    int OnItemClick(HOMItemEvent& event) override;

    virtual bool CanSelect() const { return true; }
    virtual bool AdvancesEachMatch() const { return false; }
    virtual bool UsesFoundSlot() const { return true; }
    virtual void DealRound(bool continuing) = 0;
    virtual bool IsMatch(const HOMPairEntry* a, const HOMPairEntry* b) const = 0;
    virtual bool IsComplete() const { return true; }
    virtual void CollectNames(std::vector<std::string>& normal, std::vector<std::string>& statics);
    // Deals `count` copies of the picture on random free places; true when all were made.
    virtual bool PlaceItems(const std::string& name, int value, int count,
                            std::vector<HOMWaypoint*>& free);
    virtual void OnMatched(HOMPairEntry* a, HOMPairEntry* b);
    virtual HOMWaypoint* FindFreeFoundSlot() const;

    // The layout's item on the waypoint.
    HOMItem* GetItemOnWaypoint(const HOMWaypoint* waypoint) const;
    // The file of a picture name: name.png beside the room's script.
    std::string PicturePath(const std::string& image) const;
    // Every placed item, and every matched one kept, deleted from the room.
    void ClearItems();
    // Takes the item off the room's list and deletes it; false (nothing deleted) when the
    // room does not list it.
    bool DeleteRoomItem(HOMItem* item);

    // Places the editor deleted leave the free and found lists; pictures no longer on a place
    // of the layout leave the game (a running match flight ends).
    void OnLayoutEdited() override;
    const std::vector<std::unique_ptr<HOMPairEntry>>& GetEntries() const { return entries_; }
    const std::vector<HOMWaypoint*>& GetFreePlaces() const { return free_places_; }
    const std::vector<HOMWaypoint*>& GetFoundPlaces() const { return found_places_; }
    HOMPairEntry* GetSelected() const { return selected_; }
    HOMPairAnimation* GetAnimation() const { return animation_.get(); }
    int GetFoundCount() const { return found_; }
    int GetNeededCount() const { return needed_; }

protected:
    void ClearEntries();
    void Highlight(HOMPairEntry* entry, bool on);
    // A random name taken out of the list; empty when none is left.
    static std::string Draw(std::vector<std::string>& names);

    std::vector<HOMWaypoint*> free_places_;
    std::vector<HOMWaypoint*> found_places_;
    std::vector<std::unique_ptr<HOMPairEntry>> entries_;
    std::vector<HOMItem*> kept_;  // matched pictures left where they were, inactive
    HOMPairEntry* selected_ = nullptr;
    HOMPairEntry* hovered_ = nullptr;
    int found_ = 0;
    int needed_ = 1;
    int round_scaling_ = 0;
    int max_scaling_ = 0;
    bool use_found_icon_ = false;
    bool enable_animation_ = false;
    bool blocks_pickups_ = false;
    bool skipped_ = false;  // Skip ends the game even when IsComplete cannot hold
    std::unique_ptr<HOMPairAnimation> animation_;
};

class HOMAllPairMinigame : public HOMPairMinigame {
public:
    using HOMPairMinigame::HOMPairMinigame;
    void SetData(const HOM_MINIGAME_DATA* record) override;
    void DealRound(bool continuing) override;
    bool IsMatch(const HOMPairEntry* a, const HOMPairEntry* b) const override;
    bool IsComplete() const override;
    void Skip() override;
};

class HOMOddOneMinigame : public HOMPairMinigame {
public:
    using HOMPairMinigame::HOMPairMinigame;
    bool CanSelect() const override { return false; }
    bool AdvancesEachMatch() const override { return true; }
    bool IsRoundInRange(int first, int last) const override;
    bool NextRound(int) override { return false; }
    void DealRound(bool continuing) override;
    bool IsMatch(const HOMPairEntry* a, const HOMPairEntry* b) const override;

protected:
    void ClearForRound(bool continuing);
};

class HOMOnlyPairMinigame : public HOMOddOneMinigame {
public:
    using HOMOddOneMinigame::HOMOddOneMinigame;
    bool CanSelect() const override { return true; }
    void DealRound(bool continuing) override;
    bool IsMatch(const HOMPairEntry* a, const HOMPairEntry* b) const override;
};

}  // namespace hom
