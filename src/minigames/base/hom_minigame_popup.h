// hom::HOMMinigamePopup: the popup state ("minigame_generic", kind 1) a minigame plays in. It
// owns the holder, opens with the record's StartAnim and ShadowFX, runs the holder while open
// and sets its finished flag once the holder is finished; the popup manager then closes it
// (CloseAnim, the holder's OnClose) and deletes it with the holder. START_MINIGAME makes one.
#pragma once

#include <memory>
#include <string>

#include "hom/popups/hom_popup_state.h"
#include "minigames/base/hom_minigame_holder.h"

namespace hom {

class HOMRoom;

class HOMMinigamePopup : public HOMPopupState {
public:
    explicit HOMMinigamePopup(HOMRoom* base);
    ~HOMMinigamePopup() override;

    // Opens the minigame of that name in the holder; on success the popup's rectangle becomes
    // the minigame's bounds.
    bool Open(const std::string& name);
    void Open(const std::string& transition, const std::string& backdrop) override;
    void Close(const std::string& transition) override;
    void Update(float dt) override;
    void Render(const math::Vec2& offset, float scale) override;
    bool CoversScreen() const override;
    // A minigame played in the room that opened it updates that room itself.
    bool PausesRoom() const override {
        return holder_ && holder_->GetRoom() && !holder_->HasOwnRoom();
    }
    bool OnKeyDown(int key) override;
    bool OnKeyHeld(int key) override;
    bool OnMouseDown(const math::Vec2& position, int button) override;
    bool OnMouseUp(const math::Vec2& position, int button) override;
    bool OnMouseMove(const math::Vec2& position, int buttons) override;
    bool OnMouseWheel(int step, const math::Vec2& position) override;
    bool OnHint() override;
    // False while the minigame's own room has a child room linked to it.
    bool AllowsInput() const;

    HOMMinigameHolder* GetHolder() const { return holder_.get(); }

private:
    std::unique_ptr<HOMMinigameHolder> holder_;
    math::Vec2 last_pointer_;
};

// Registers START_MINIGAME with the action registry (SetUpMinigames calls it).
void RegisterMinigameActions();

}  // namespace hom
