// hom::HOMItemCutscene: the "cutscene" room object. It plays cutscenes/<name>.lua with a
// cutscene player as part of its room: the cutscene starts with the room's first update, is
// drawn at the object's place in the layer order, and hands its steps' custom actions to the
// room, to a named room object or to itself as action lists.
//
// CutsceneRoomItemActor (type "roomitem") lets a track stand for an object of the cutscene
// object's own room: the track's animations become the object's images (SetImage) and its hit
// test is the object's. The player deletes the actor; the room object stays the room's.
#pragma once

#include <string>

#include "hom/items/hom_item.h"
#include "scene/cutscene/cutscene.h"

namespace hom {

class HOMItemCutscene : public HOMItem, public CutsceneHost {
public:
    explicit HOMItemCutscene(HOMRoom* room);
    ~HOMItemCutscene() override;

    void Init(const std::string& name, const std::string& image, int x, int y, int width,
              int height, int layer_id, const std::string& parameter) override;
    void Update(float seconds) override;
    void Render(const math::Vec2& position, const math::Vec2& offset, float scale) override;
    void UpdateHoverGlow(const math::Vec2& position, const math::Vec2& offset,
                         float scale) override;
    // The layer's rectangle (the actors are not tested).
    bool HitTest(const math::Vec2& point) const override { return HOMItem::HitTest(point); }
    // Loads cutscenes/<name>.lua into the player; its actors join those already there.
    void SetImage(const std::string& name) override;
    std::string GetKindName() const override { return "cutscene"; }
    void* GetVisual() override { return &player_; }
    CutscenePlayer& GetPlayer() { return player_; }

    // The player's custom-action callback.
    static void OnCutsceneEvent(const std::string& action, const std::string& target,
                                CutsceneTrack* track, void* user);

private:
    CutscenePlayer player_;
};

class CutsceneRoomItemActor : public CutsceneActor {
public:
    explicit CutsceneRoomItemActor(void* owner);
    ~CutsceneRoomItemActor() override;

    // Forgets an object that left the room's list.
    void Update(float dt) override;
    void Render(const math::Vec2&, float) override {}
    // Binds to the object of that name in the cutscene object's room (the room manager's top
    // room when the actor has no cutscene object).
    void SetSource(const std::string& name) override;
    bool HitTest(const math::Vec2& point) override;
    bool IsExternal() const override { return true; }
    void PlayAnimation(const std::string& name) override;
    void OnAnimationEnd() override {}

    HOMRoom* GetRoom() const { return room_; }
    HOMItem* GetItem() const { return item_; }

private:
    // The object, or null once it is no longer in the room.
    HOMItem* LiveItem();

    HOMRoom* room_ = nullptr;
    HOMItem* item_ = nullptr;
};

// Registers "roomitem" with the cutscene actor factory (a known name keeps its creator).
void RegisterRoomItemActor();

}  // namespace hom
