// The garden: the demo screen of the scene effects. Pip, a biped character on a "biped" widget,
// idles, walks along the bank or waves (cross-fading between the animations, and waving when
// clicked); a pond ripples under the pointer, at clicks and with the odd rain drop; a cloth
// flag flies from its pole; and at dusk a light layer darkens the garden except around the
// lamp and the pointer. Pond, flag and lights are "flexeffect" widgets of ui/garden.ui whose
// hooks this state sets, so the UI's own drawing order puts them under the button bar.
// Data: ui/garden.ui and ui/garden.lua, anim/{idle,walk,wave}.sbp (packed as .bpp),
// softbody/flag.sbd, chars/pip_*.png, fx/pond_water.png, fx/pond_rim.png, fx/flag.png,
// decals/spr_glow_007.png.
#pragma once

#include <string>

#include "gameflow/game_state.h"
#include "scene/vfx/vfx_render_cache.h"
#include "scene/vfx/vfx_softbody.h"
#include "scene/vfx/vfx_water.h"

namespace ui {
class UIBipedWidget;
class UIFlexEffect;
}  // namespace ui

namespace showcase {

constexpr const char* kGardenState = "garden";

class GardenState : public gameflow::UIState {
public:
    static constexpr int kPondCellsX = 80;
    static constexpr int kPondCellsY = 42;
    // The lights' ambient colour: the garden at dusk.
    static constexpr uint32_t kDusk = 0xFF7A5E8Cu;

    explicit GardenState(camera::FbCamera* camera);
    ~GardenState() override;

    // The effects are made when the garden is first entered.
    bool OnEnter() override;
    // The UI (with the pond, flag and lights), then Pip's walk along the bank.
    bool Update(float dt) override;
    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;

    // Cross-fades Pip to an animation ("idle", "walk", "wave").
    void Play(const std::string& animation);
    bool GetLightsOn() const { return lights_on_; }
    // Rain drops on the pond (on by default).
    void SetRain(bool on) { rain_ = on; }

    ui::UIBipedWidget* GetHero() const { return hero_; }
    vfx::VFXWater* GetPond() { return pond_.get(); }
    vfx::SFXSoftbody* GetFlag() { return flag_.get(); }

private:
    bool CreateEffects();
    bool TickPond(float dt);
    bool DrawPond();
    bool TickFlag(float dt);
    bool DrawFlag();
    bool DrawLights();
    bool TickHero(float dt);
    bool OverPond(const math::Vec2& p) const;

    ui::UIBipedWidget* hero_ = nullptr;
    ui::UIFlexEffect* pond_widget_ = nullptr;
    ui::UIFlexEffect* flag_widget_ = nullptr;
    ui::UIFlexEffect* lights_widget_ = nullptr;
    std::unique_ptr<vfx::VFXWater> pond_;
    ui::UISprite pond_rim_;
    std::unique_ptr<vfx::SFXSoftbody> flag_;
    std::unique_ptr<vfx::LightLayer> lights_;
    vfx::GlowSprite* pointer_glow_ = nullptr;
    bool created_ = false;
    bool lights_on_ = false;
    bool rain_ = true;
    float next_drop_ = 2.0f;  // the first drop, seconds after entering
    float walk_direction_ = 1.0f;
};

}  // namespace showcase
