// The drop puzzles: the room holds sources (pots of paint, say) and targets; a click picks a
// source up onto the pointer, a click on a target gives it the source's key, and the puzzle is
// solved when every target has its own key. Each ItemList entry's CustomData is the target's
// key, or "source[key]" (also "src[key]" or "s[key]") for a source. "colordrop" shows keys as
// colour names: targets change image to Item + key, or with ColorOnly are tinted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "minigames/base/hom_minigame_base.h"
#include "uikit/ui_sprite.h"

namespace hom {

constexpr int KIND_DROP = 7;

struct HOMDropItem {
    HOMItem* item = nullptr;
    const HOMItemListEntry* entry = nullptr;
    std::string key;  // the source's key, or the target's correct key
    bool source = false;
    bool correct = false;  // targets: the key applied is the correct one
};

class HOMDropMinigame : public HOMMinigame {
public:
    // Random draws per target before AssignKeys keeps the last one: when every source has the
    // target's own key no draw can make it start wrong.
    static constexpr int kMaxDraws = 32;

    explicit HOMDropMinigame(HOMRoom* room);
    ~HOMDropMinigame() override;

    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Setup() override;
    void Close() override;
    void Update(float seconds) override;
    bool IsSolved() override;
    void RefreshList() override;
    void Skip() override;
    void RenderOver(const math::Vec2& position, int flag) override;
    int OnItemClick(HOMItemEvent& event) override;
    void OnClickOutside() override;
    void OnRightClick(const math::Vec2& point) override;

    virtual void CreateDropItems();
    virtual bool ParseCustomData(HOMDropItem& drop, const std::string& text);
    virtual bool IsCorrectKey(const HOMDropItem& target, const std::string& key) const;
    virtual void AssignKeys();
    virtual bool FindDropItem(HOMDropItem& drop) = 0;
    virtual void ApplyKey(HOMDropItem& target, const std::string& key) = 0;
    virtual void RenderHeld(const HOMDropItem* held, const math::Vec2& offset, int flag) = 0;

    const std::vector<std::unique_ptr<HOMDropItem>>& GetDropItems() const { return drops_; }
    const HOMDropItem* GetHeld() const { return held_; }
    bool IsFinishing() const { return finishing_; }

protected:
    std::vector<std::unique_ptr<HOMDropItem>> drops_;
    HOMDropItem* held_ = nullptr;
    math::Counter win_delay_{2.0f};
    bool finishing_ = false;
    bool lock_correct_ = false;
    bool keep_cursor_ = false;
};

class HOMColorDropMinigame : public HOMDropMinigame {
public:
    using HOMDropMinigame::HOMDropMinigame;

    void SetData(const HOM_MINIGAME_DATA* record) override;
    bool FindDropItem(HOMDropItem& drop) override;
    void ApplyKey(HOMDropItem& target, const std::string& key) override;
    void RenderHeld(const HOMDropItem* held, const math::Vec2& offset, int flag) override;

    // The colour of a key name (case ignored); white for any other name.
    static math::Vec4 KeyColour(const std::string& key);

private:
    const HOMDropItem* shown_ = nullptr;
    ui::UISprite pointer_;
    bool colour_only_ = false;
    bool use_cursor_ = false;
    bool colour_correct_only_ = false;
};

}  // namespace hom
