// hom::HOMPopupState: a modal activity over a room (a dialog, a story, a minigame) that opens
// with a transition and a backdrop, runs, and closes again. Popup states are queued with
// hom::HOMPopupManager, which opens, drives and deletes them (see hom_popup_manager.h).
//
// Lifecycle (flags): queued (none) -> opening (opened, transitioning) -> running (opened) ->
// finished (opened, finished) -> closing (opened, transitioning) -> closed (closed).
// A derived state provides Render; its Open, Close and Update call StartOpenEffects,
// StartCloseEffects and UpdateEffects. It advances its content only while opened is set and
// transitioning, finished and closed are clear. While a transition runs and is not capturing,
// Render draws the transition (RenderTransition) in place of the content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/math_types.h"

namespace background {
class BGScene;
}

namespace hom {

class HOMPopupTransition;
class HOMPopupBackdrop;

class HOMPopupState {
public:
    enum Kind { kKindBase = 0, kKindMinigame = 1, kKindScene = 2 };

    HOMPopupState(const std::string& name, int tag);
    virtual ~HOMPopupState();
    HOMPopupState(const HOMPopupState&) = delete;
    HOMPopupState& operator=(const HOMPopupState&) = delete;

    // A backdrop that stands in for the whole scene.
    virtual bool CoversScreen() const;
    // The room must be drawn below this state this frame.
    virtual bool NeedsSceneBelow() const;
    // Flags the popup service reads while the state is open:
    // the room behind keeps getting the input this state does not handle (false);
    virtual bool PassesInput() const { return false; }
    // the host hides its own panels (the inventory bar) while the state is open;
    virtual bool HidesRoomPanels() const { return false; }
    // the pointer is drawn over the state;
    virtual bool ShowsCursor() const { return true; }
    // the room behind is frozen (not updated) while the state is open;
    virtual bool PausesRoom() const { return false; }
    // the host's hint and skip buttons stay usable.
    virtual bool AllowsHints() const { return true; }
    virtual background::BGScene* GetBGScene() { return nullptr; }

    virtual void Open(const std::string& transition, const std::string& backdrop) {
        StartOpenEffects(transition, backdrop);
    }
    virtual void Close(const std::string& transition) { StartCloseEffects(transition); }
    virtual void Update(float dt) { UpdateEffects(dt); }
    virtual void Render(const math::Vec2& offset, float scale) = 0;
    virtual bool RenderBackdrop(const math::Vec2& offset, float scale);
    // A notice from the host (code, value); nothing in the base.
    virtual void OnNotify(int /*code*/, int /*value*/) {}
    // Input; true when handled. Keys answer false, the pointer true in the base.
    virtual bool OnKeyDown(int /*key*/) { return false; }
    // A key held down, every frame.
    virtual bool OnKeyHeld(int /*key*/) { return false; }
    virtual bool OnMouseDown(const math::Vec2& /*position*/, int /*button*/) { return true; }
    virtual bool OnMouseUp(const math::Vec2& /*position*/, int /*button*/) { return true; }
    virtual bool OnMouseMove(const math::Vec2& /*position*/, int /*buttons*/) { return true; }
    virtual bool OnMouseWheel(int /*step*/, const math::Vec2& /*position*/) { return true; }
    // The host's hint and skip commands.
    virtual bool OnHint() { return true; }
    virtual bool OnSkip() { return true; }

    std::string GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    void StartOpenEffects(const std::string& transition, const std::string& backdrop);
    void StartTransition(const std::string& name);
    void StartCloseEffects(const std::string& transition);
    void UpdateEffects(float dt);
    // Draws the running transition (for Render while it is not capturing); false without one.
    bool RenderTransition(const math::Vec2& offset, float scale);
    // A transition is capturing the state's content into its target.
    bool IsCapturing() const;
    // The content may advance: opened, and not transitioning, finished or closed.
    bool IsRunning() const { return opened && !transitioning && !finished && !closed; }

    HOMPopupTransition* GetTransition() const { return transition_.get(); }
    HOMPopupBackdrop* GetBackdrop() const { return backdrop_.get(); }

    int kind = kKindBase;
    math::Vec2 position{0.0f, 0.0f};
    math::Vec2 size{1.0f, 1.0f};
    bool opened = false;
    bool transitioning = false;
    bool finished = false;
    bool closed = false;
    bool visible = true;

private:
    std::string name_;
    int tag_ = 0;
    std::unique_ptr<HOMPopupTransition> transition_;
    std::unique_ptr<HOMPopupBackdrop> backdrop_;
};

// 0xAARRGGBB of four channels in 0..1 (each x 255, truncated, low 8 bits).
uint32_t ColorToARGB(float r, float g, float b, float a);

}  // namespace hom
