// The combination locks: a row of switches (room items Item_001), each showing one of its
// VariationC variations; a click steps a switch on and the lock opens when every switch shows
// its first variation. "combi" changes the switch's image (Item_001, Item_002, ...),
// "combi_rot" turns it to variation x 360 / count degrees, "combi_switch" has trigger items
// that set a whole group of switches at once. A lock without switches is logged when its data
// is read and stays open until the player skips or closes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/math_types.h"
#include "minigames/base/hom_minigame_base.h"

namespace hom {

struct HOMCombiSwitch {
    HOMItem* item = nullptr;  // Item_001 of the room, or none
    const HOMItemListEntry* entry = nullptr;
    std::string base_name;
    int variations = 0;
    int correct = 0;
    int current = 0;
};

struct HOMCombiTrigger : HOMCombiSwitch {
    std::string group;
};

class HOMCombiMinigame : public HOMMinigame {
public:
    static constexpr int kKind = 3;

    explicit HOMCombiMinigame(HOMRoom* room);
    ~HOMCombiMinigame() override;

    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Setup() override;
    void Close() override;
    void Update(float seconds) override;
    bool IsSolved() override;
    void RefreshList() override;
    void Skip() override;
    int OnItemClick(HOMItemEvent& event) override;
    void OnClickOutside() override;

    virtual void CreateSwitches();
    virtual void CollectEntries(std::vector<const HOMItemListEntry*>& out);
    virtual void Randomize();
    virtual void StepSwitch(HOMCombiSwitch& sw, bool alternate);
    virtual void ShowVariation(HOMItem* item, const std::string& base_name, int variation);

    const std::vector<std::unique_ptr<HOMCombiSwitch>>& GetSwitches() const { return switches_; }
    bool IsFinishing() const { return finishing_; }
    // The switch whose item is this one, or null.
    HOMCombiSwitch* FindSwitch(const HOMItem* item) const;

protected:
    // The start variation (0-based) of a switch or trigger with at least two variations.
    int StartVariation(const HOMCombiSwitch& sw) const;
    const char* RecordName() const;

    std::vector<std::unique_ptr<HOMCombiSwitch>> switches_;
    int initial_variation_ = -1;
    bool reverse_ = false;
    bool alternate_ = false;
    bool lock_correct_ = false;
    math::Counter win_delay_{1.0f};
    bool finishing_ = false;
    // A lock without switches opens only through Skip.
    bool skipped_ = false;
};

class HOMCombiRotMinigame : public HOMCombiMinigame {
public:
    explicit HOMCombiRotMinigame(HOMRoom* room);

    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Setup() override;
    void Update(float seconds) override;
    bool IsSolved() override;
    int OnItemClick(HOMItemEvent& event) override;
    void ShowVariation(HOMItem* item, const std::string& base_name, int variation) override;

    HOMItem* GetTurningItem() const { return turning_; }
    float GetTargetAngle() const { return target_angle_; }
    float GetRotateSpeed() const { return rotate_speed_; }

private:
    HOMItem* turning_ = nullptr;
    math::AngleSlew slew_;
    float target_angle_ = 0.0f;
    float rotate_speed_ = 360.0f;
    bool animate_ = false;
};

class HOMCombiSwitchMinigame : public HOMCombiMinigame {
public:
    using HOMCombiMinigame::HOMCombiMinigame;

    int OnItemClick(HOMItemEvent& event) override;
    void CollectEntries(std::vector<const HOMItemListEntry*>& out) override;
    void Randomize() override;

    void ApplyToGroup(const std::string& group, int variation);
    void ClickTrigger(HOMCombiTrigger& trigger, bool alternate);
    const std::vector<HOMCombiTrigger>& GetTriggers() const { return triggers_; }

private:
    std::vector<HOMCombiTrigger> triggers_;
};

}  // namespace hom
