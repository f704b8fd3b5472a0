// hom::HOMMinigameHolder: opens one minigame by the name of its infos/minigames.lua record
// (refusing one already open or completed), gets the room it plays in, builds its UI and the
// minigame, and runs it every frame: input to the minigame and its room, polling for a solved
// puzzle, further rounds, and at the end the reward, the keyword, the follow-up minigame and
// the record's action lists. The minigame popup owns one.
#pragma once

#include <memory>
#include <string>

#include "core/math_types.h"
#include "hom/data/hom_room_data.h"

namespace hom {

class HOMRoom;
class HOMMinigame;
class HOMMinigameUI;
class HOMMinigameHolder;

// Makes a minigame popup for the base room and opens the minigame of that name in it: queued
// with the popup manager when it opened, else deleted. True when it opened.
bool QueueMinigamePopup(const std::string& name, HOMRoom* base);

class HOMMinigameHolder {
public:
    // F4: the developer's key for the editor of the minigame's waypoint layout.
    static constexpr int kLayoutEditorKey = 115;

    // The holder-creation hook; Create by default.
    using CreateFn = HOMMinigameHolder* (*)(HOMRoom* base);
    static HOMMinigameHolder* Create(HOMRoom* base);
    static CreateFn& CreateHook();

    explicit HOMMinigameHolder(HOMRoom* base);
    virtual ~HOMMinigameHolder();
    HOMMinigameHolder(const HOMMinigameHolder&) = delete;
    HOMMinigameHolder& operator=(const HOMMinigameHolder&) = delete;

    // False (logged) for an unknown, open or completed minigame, a room that does not load or
    // a type the registry does not know; also, silently, when the minigame refuses to start.
    virtual bool Open(const std::string& name);
    virtual void OnStart();
    virtual void OnClose();
    virtual void Update(float seconds);
    virtual void Render(const math::Vec2& position, int flag, bool draw_room);
    // Keys, left presses on an inventory slot and moves go on to the room when the minigame
    // passes input to it; clicks are the minigame's (OnMouseUp). F4 (with the room's debug
    // input) opens or closes the editor of the minigame's layout.
    virtual bool OnKeyDown(int key);
    // Held keys and the wheel reach the room (its editors) while a layout is edited over it or
    // the minigame passes input to it.
    virtual bool OnKeyHeld(int key);
    virtual bool OnMouseUp(const math::Vec2& point, bool right);
    virtual bool OnMouseDown(const math::Vec2& point, bool right);
    virtual bool OnMouseMove(const math::Vec2& motion, const math::Vec2& point);
    virtual bool OnMouseWheel(int step, const math::Vec2& point);
    virtual bool Hint();
    virtual bool Sparkle();
    virtual void OpenNext(const std::string& name);
    virtual void Finish(bool won);
    // How a won minigame hands out its RewardItem: the gain-item prompt puts it into the
    // inventory and shows it over the base room.
    virtual void GiveReward(const std::string& item);

    HOMRoom* GetRoom() const { return room_; }
    bool HasOwnRoom() const { return room_ && room_ != base_; }
    const HOM_MINIGAME_DATA* GetRecord() const { return record_; }
    HOMMinigame* GetMinigame() const { return minigame_.get(); }
    HOMMinigameUI* GetUI() const { return ui_.get(); }
    int GetRound() const { return round_; }
    bool IsFinished() const { return finished_; }

private:
    // The UI is busy, there is no room or minigame, or the room blocks input.
    bool IgnoresInput() const;
    // There is a room and a minigame that lets input through to it, or a layout is edited
    // over the room (its editor hears the room's keys and moves).
    bool PassesInput() const;

    HOMRoom* base_;
    HOMRoom* room_ = nullptr;
    const HOM_MINIGAME_DATA* record_ = nullptr;
    std::unique_ptr<HOMMinigame> minigame_;
    std::unique_ptr<HOMMinigameUI> ui_;
    int round_ = 0;
    bool started_ = false;
    bool finished_ = false;
    std::string pending_;
};

}  // namespace hom
