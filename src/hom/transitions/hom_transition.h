// hom::HOMItemTransition: the short animation that carries a room object away when it is
// taken: into the inventory ("default", "go_inv"), as a found-item pulse ("found_item") or
// onto a layout waypoint ("go_waypoint"). Made by kind name through HOMTransitionFactory and
// kept, for the whole program, in HOMTransitionList, which owns them; rooms update, remove and
// draw their own every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/counter.h"
#include "core/math_types.h"
#include "uikit/ui_sprite.h"

namespace hom {

class HOMItem;
class HOMRoom;
struct HOMWaypoint;

class HOMItemTransition {
public:
    HOMItemTransition(HOMItem* item, HOMRoom* room, float seconds = 1.0f);
    virtual ~HOMItemTransition() = default;
    HOMItemTransition(const HOMItemTransition&) = delete;
    HOMItemTransition& operator=(const HOMItemTransition&) = delete;

    virtual void Update(float seconds);
    virtual void Render(const math::Vec2& /*offset*/, float /*size_bias*/) {}
    virtual void OnStart() {}
    virtual void OnFinish() {}
    virtual bool BlocksInput() const { return true; }

    // OnFinish and the finished flag, once.
    void Finish();
    bool IsFinished() const { return finished_; }
    HOMItem* GetItem() const { return item_; }
    HOMRoom* GetRoom() const { return room_; }
    void SetValue(const void* value) { value_ = value; }

protected:
    HOMItem* item_;
    HOMRoom* room_;
    bool finished_ = false;
    math::Counter timer_;
    const void* value_ = nullptr;
};

// "default" / "go_inv": a pause of 0.7 s pulsing at the item, then a 1 s straight flight of
// the large icon to the inventory slot (or the bottom centre of the screen).
class HOMItemTransitionInventory : public HOMItemTransition {
public:
    static constexpr float kPause = 0.7f;
    HOMItemTransitionInventory(HOMItem* item, HOMRoom* room);
    void OnStart() override;
    void Update(float seconds) override;
    void Render(const math::Vec2& offset, float size_bias) override;
    void OnFinish() override;

    const math::Vec2& GetStart() const { return start_; }
    const math::Vec2& GetTarget() const { return target_; }
    const std::string& GetInventoryName() const { return name_; }
    // Where the icon is drawn now, and its size factor (before the size bias).
    math::Vec2 GetCurrentPosition(float* wave) const;

private:
    math::Counter pause_{kPause};
    math::Vec2 start_;
    math::Vec2 target_{0.5f, 0.96f};
    std::string name_;
    ui::UISprite sprite_;
};

// "found_item": the item's own image pulses at its place for 0.7 s; it does not block input.
class HOMItemTransitionFound : public HOMItemTransition {
public:
    HOMItemTransitionFound(HOMItem* item, HOMRoom* room);
    void OnStart() override;
    void Update(float seconds) override;
    void Render(const math::Vec2& offset, float size_bias) override;
    bool BlocksInput() const override { return false; }

private:
    math::Vec2 centre_;
    ui::UISprite sprite_;
};

// "go_waypoint": the item moves, turns and changes layer onto a waypoint over 0.7 s.
class HOMItemTransitionWaypoint : public HOMItemTransition {
public:
    HOMItemTransitionWaypoint(HOMItem* item, HOMRoom* room);
    void OnStart() override;
    void Update(float seconds) override;
    void OnFinish() override;

private:
    void SetLayer(int layer);

    math::Vec2 start_, target_;
    int start_layer_ = 0, target_layer_ = 0;
    float start_rotation_ = 0.0f, target_rotation_ = 0.0f;
};

class HOMTransitionFactory {
public:
    using Creator = HOMItemTransition* (*)(HOMItem* item, HOMRoom* room);
    static HOMTransitionFactory& Get();
    void Register(const std::string& kind, Creator creator, bool replace);
    // The kind's transition; an unknown kind makes a "default" one.
    std::unique_ptr<HOMItemTransition> Create(const std::string& kind, HOMItem* item,
                                              HOMRoom* room) const;

private:
    HOMTransitionFactory();
    std::unordered_map<uint32_t, Creator> creators_;
};

class HOMTransitionList {
public:
    static HOMTransitionList& Get();

    HOMItemTransition* Start(const std::string& kind, HOMItem* item, HOMRoom* room,
                             const void* value);
    bool IsBusy() const { return !list_.empty(); }
    bool BlocksInput() const;
    // Whether one of the room's transitions (null: any) blocks input.
    bool BlocksInputFor(const HOMRoom* room) const;
    // Finishes the transitions of the room and item (null: any), then removes them.
    void FinishFor(const HOMRoom* room, const HOMItem* item);
    // Updates the room's transitions (null: all) and removes the finished ones.
    void Update(float seconds, const HOMRoom* room);
    void Render(const HOMRoom* room, const math::Vec2& offset, float size_bias);
    void RemoveFinished();
    // Destroys every transition without finishing it.
    void Clear() { list_.clear(); }
    // Destroys the transitions of a room (unloaded) without finishing them.
    void DropFor(const HOMRoom* room);
    int Count() const { return int(list_.size()); }
    const std::vector<std::unique_ptr<HOMItemTransition>>& GetList() const { return list_; }

private:
    HOMTransitionList() = default;
    std::vector<std::unique_ptr<HOMItemTransition>> list_;
};

}  // namespace hom
