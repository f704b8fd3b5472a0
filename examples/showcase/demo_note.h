// A note the player looks at over the room: a picture in the middle of the screen that zooms in
// over a backdrop and zooms out again at a click or a key. Room actions open it with
// SHOW_NOTE[picture|backdrop]; the backdrop is "shadow" unless named ("blur", "blur_less",
// "blur_more", "shadow[image]").
#pragma once

#include <string>

#include "hom/popups/hom_popup_state.h"
#include "uikit/ui_sprite.h"

namespace showcase {

class NotePopup : public hom::HOMPopupState {
public:
    static constexpr const char* kName = "note";
    static constexpr const char* kOpening = "zoomfadein";
    static constexpr const char* kClosing = "zoomfadeout";

    NotePopup(const std::string& image, const std::string& backdrop);

    void Open(const std::string& transition, const std::string& backdrop) override;
    void Close(const std::string& transition) override;
    void Update(float dt) override { UpdateEffects(dt); }
    void Render(const math::Vec2& offset, float scale) override;
    bool OnMouseUp(const math::Vec2& position, int button) override;
    bool OnKeyDown(int key) override;

private:
    ui::UISprite sprite_;
    std::string backdrop_;
};

// Registers SHOW_NOTE with the room actions.
void RegisterNoteAction();

}  // namespace showcase
