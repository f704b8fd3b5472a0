/*
 * Drives a biped, a water surface, a cloth flag and a light layer through widgets that the
 * constructor looks up by name. The first entry builds the effects and hangs tick and render hooks
 * on the widgets; after that the UI's own update and drawing call back into TickPond, DrawPond and
 * the rest. Only the walk is moved directly, from Update, once the UI has been updated. Mouse
 * input and buttons change the shared state that those hooks read: the queued animation, the
 * water, the pointer's glow and the lights switch.
 */
#include "showcase/garden_screen.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/random.h"
#include "scene/bipeds/biped_instance.h"
#include "scene/ui_bipedwidget.h"
#include "scene/ui_flexeffect.h"

namespace showcase {

namespace {

constexpr const char* kWaterImage = "fx/pond_water.png";
constexpr const char* kRimImage = "fx/pond_rim.png";
constexpr const char* kFlagFile = "softbody/flag.sbd";
constexpr const char* kGlowImage = "decals/spr_glow_007.png";
// Pip walks along the bank between these offsets from his place, at this speed (screen
// widths a second).
constexpr float kWalkLeft = -0.25f;
constexpr float kWalkRight = 0.08f;
// The range is 0.33 wide, so one crossing takes about 3.7 seconds.
constexpr float kWalkSpeed = 0.09f;

template <class Widget>
Widget* Find(gameflow::UIState& state, const char* name) {
    return dynamic_cast<Widget*>(state.GetWidget(name));
}

}  // namespace

GardenState::GardenState(camera::FbCamera* camera) : UIState(camera, "ui/garden.ui", "", "") {
    name_ = kGardenState;
    hero_ = Find<ui::UIBipedWidget>(*this, "Hero");
    pond_widget_ = Find<ui::UIFlexEffect>(*this, "Pond");
    flag_widget_ = Find<ui::UIFlexEffect>(*this, "Flag");
    lights_widget_ = Find<ui::UIFlexEffect>(*this, "Lights");
    const struct {
        const char* button;
        const char* animation;
    } plays[] = {{"IdleButton", "idle"}, {"WalkButton", "walk"}, {"WaveButton", "wave"}};
    for (const auto& p : plays) {
        // The hook captures its own string, as p is gone once the loop ends.
        const std::string animation = p.animation;
        SetWidgetCallback(p.button, ui::EVENT_LMB_RELEASE,
                          [this, animation](int, ui::UIWidget*) { Play(animation); });
    }
    SetWidgetCallback("LightsButton", ui::EVENT_LMB_RELEASE,
                      [this](int, ui::UIWidget*) { lights_on_ = !lights_on_; });
}

GardenState::~GardenState() {
    // The widgets outlive the state in the UI manager: their hooks must not call into it.
    for (ui::UIFlexEffect* w : {pond_widget_, flag_widget_, lights_widget_})
        if (w) {
            w->SetTickHook(nullptr);
            w->SetRenderHook(nullptr);
        }
}

bool GardenState::OnEnter() {
    // The effects are built once and kept over later entries. If a widget was missing, created_
    // stays false and the next entry tries again.
    if (!created_) created_ = CreateEffects();
    return true;
}

bool GardenState::CreateEffects() {
    if (!pond_widget_ || !flag_widget_ || !lights_widget_ || !hero_) {
        VT_LOG(MSG_ERROR, "The garden's widgets are missing from ui/garden.ui");
        return false;
    }
    // The pond: an oval of water in its widget's rectangle; the cells outside the oval are
    // ground, drawn transparent, and a rim of stones covers the oval's cell edges.
    pond_ = std::make_unique<vfx::VFXWater>(pond_widget_->GetPosition(), pond_widget_->GetSize());
    // DrawPond draws the water right after its capture: the capture fills only what it samples.
    pond_->SetCaptureDrawnPartOnly(true);
    if (pond_->Create(kPondCellsX, kPondCellsY, kWaterImage)) {
        for (int r = 0; r < kPondCellsY; ++r)
            for (int k = 0; k < kPondCellsX; ++k) {
                // The cell's centre is mapped to -1..1 across the pond: column 0 gives -0.994,
                // column 79 gives 0.994. The corner cell sums to about 1.94 and becomes ground; a
                // cell in the middle sums to almost 0 and stays water. The limit of 0.8 puts the
                // shore at about 0.89 of the half width and half height.
                const float x = (float(k) + 0.5f) / float(kPondCellsX) * 2.0f - 1.0f;
                const float y = (float(r) + 0.5f) / float(kPondCellsY) * 2.0f - 1.0f;
                pond_->SetGround(k, r, x * x + y * y > 0.8f);
            }
    }
    pond_rim_.Load(kRimImage, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    pond_rim_.SetTransform(pond_widget_->GetPosition(), pond_widget_->GetSize(), 0.0f, 1.0f,
                           0xFFFFFFFFu);
    pond_widget_->SetTickHook([this](float dt) { return TickPond(dt); });
    pond_widget_->SetRenderHook([this](bool) { return DrawPond(); });

    flag_ = std::make_unique<vfx::SFXSoftbody>(true);
    flag_->Load(kFlagFile);
    flag_widget_->SetTickHook([this](float dt) { return TickFlag(dt); });
    flag_widget_->SetRenderHook([this](bool) { return DrawFlag(); });

    lights_ = std::make_unique<vfx::LightLayer>();
    lights_->Create(vfx::PowerOfTwo(int(ScreenWidth)), vfx::PowerOfTwo(int(ScreenHeight)), 32);
    lights_->ambient = kDusk;
    const math::Vec2 lamp = lights_widget_->GetPosition() + lights_widget_->GetSize() * 0.5f;
    if (vfx::GlowSprite* g = lights_->AddGlow(kGlowImage, lamp, 0xFFFFD98Au, false)) {
        g->scale = 3.2f;
        g->pulsing = true;
        g->pulse_speed = 1.5f;
        g->pulse_amplitude = 0.06f;
    }
    // Placed at (-1, -1) until OnMouseMove first gives it the pointer's position.
    pointer_glow_ = lights_->AddGlow(kGlowImage, math::Vec2(-1.0f, -1.0f), 0xFFFFF3DCu, false);
    if (pointer_glow_) pointer_glow_->scale = 1.4f;
    lights_widget_->SetRenderHook([this](bool) { return DrawLights(); });

    hero_->GetBiped()->SetPixelHitTest(true, false);
    hero_->GetBiped()->SetCycleCallback(
        [](bones::BipedInstance* biped, bones::BipedAnimation*, void* user) {
            // A wave is one cycle long; then Pip goes back to what he did before it.
            auto* self = static_cast<GardenState*>(user);
            // At the end of a wave idle is queued, whatever was playing before it. An animation
            // asked for during the wave is already queued and is left to take over.
            if (biped->GetAnimationName() == "wave" && !biped->GetQueuedAnimation())
                self->Play("idle");
        },
        this);
    return true;
}

bool GardenState::Update(float dt) {
    const bool result = UIState::Update(dt);
    if (created_) TickHero(dt);
    return result;
}

void GardenState::Play(const std::string& animation) {
    if (!hero_) return;
    bones::BipedInstance* biped = hero_->GetBiped();
    // Asking for the animation already playing does nothing, unless another one is queued: with
    // "wave" waiting behind "walk", asking for "walk" must still go through to QueueAnimation.
    if (biped->GetAnimationName() == animation && !biped->GetQueuedAnimation()) return;
    biped->QueueAnimation(animation);
}

bool GardenState::OverPond(const math::Vec2& p) const {
    if (!pond_widget_) return false;
    const math::Vec2 a = pond_widget_->GetPosition(), s = pond_widget_->GetSize();
    // Tests the widget's whole rectangle, not the oval, so the ground corners count as well. The
    // left and top edges are inside, the right and bottom edges outside.
    return p.x >= a.x && p.y >= a.y && p.x < a.x + s.x && p.y < a.y + s.y;
}

bool GardenState::TickPond(float dt) {
    if (!pond_) return true;
    if (rain_) {
        // The timer is set anew, not added to, so a long frame yields one drop and no burst to
        // catch up. It stands still while the rain is off.
        next_drop_ -= dt;
        if (next_drop_ <= 0.0f) {
            util::MersenneTwister& random = util::MersenneTwister::GetInstance();
            next_drop_ = random.RandomFloat(0.4f, 1.4f);
            const math::Vec2 a = pond_widget_->GetPosition(), s = pond_widget_->GetSize();
            // These ranges keep drops on water: the farthest corner, 0.2 and 0.25 of the size,
            // maps to -0.6 and -0.5, and 0.36 + 0.25 = 0.61 is below the 0.8 where ground begins.
            pond_->Disturb(a + math::Vec2(s.x * random.RandomFloat(0.2f, 0.8f),
                                          s.y * random.RandomFloat(0.25f, 0.75f)),
                           random.RandomFloat(35.0f, 70.0f));
        }
    }
    pond_->Update(dt, math::Vec2(0.0f, 0.0f));
    return true;
}

bool GardenState::DrawPond() {
    if (!pond_) return true;
    // EndCapture is paired only with a capture that began; the water is drawn either way. The rim
    // comes last, to lie over the water's edge.
    if (pond_->BeginCapture(math::Vec2(0.0f, 0.0f), 1.0f, 0.0f)) pond_->EndCapture();
    pond_->Render(math::Vec2(0.0f, 0.0f), 1.0f, 0.0f);
    pond_rim_.Render();
    return true;
}

bool GardenState::TickFlag(float dt) {
    if (flag_) flag_->Update(dt);
    return true;
}

bool GardenState::DrawFlag() {
    // The widget's position goes in negated as the offset. The pond needs none, as it was created
    // at its widget's place.
    if (flag_) flag_->Render(flag_widget_->GetPosition() * -1.0f, 1.0f);
    return true;
}

bool GardenState::DrawLights() {
    // With the lights off the whole layer is skipped, so the dusk goes along with the glows.
    if (!lights_on_ || !lights_) return true;
    lights_->RenderGlows(math::Vec2(0.0f, 0.0f), 1.0f);
    lights_->Composite();
    return true;
}

bool GardenState::TickHero(float dt) {
    bones::BipedInstance* biped = hero_ ? hero_->GetBiped() : nullptr;
    // As soon as another animation is queued he stops moving, and his offset is kept, so the next
    // walk goes on from where he stood.
    if (!biped || biped->GetAnimationName() != "walk" || biped->GetQueuedAnimation()) return true;
    math::Vec2 offset = hero_->GetBipedOffset();
    offset.x += walk_direction_ * kWalkSpeed * dt;
    // At an end he is put exactly on the limit and turned: from 0.075 a step of 0.009 gives 0.084,
    // which becomes 0.08, and the next step leads back to 0.071. Left beyond the limit, he could
    // still be outside after a shorter step and turn again.
    if (offset.x > kWalkRight || offset.x < kWalkLeft) {
        offset.x = std::clamp(offset.x, kWalkLeft, kWalkRight);
        walk_direction_ = -walk_direction_;
    }
    biped->SetFlipped(walk_direction_ < 0.0f);
    hero_->SetBipedOffset(offset);
    return true;
}

void GardenState::OnMouseDown(input::MouseButton* button, math::Vec2* position) {
    UIState::OnMouseDown(button, position);
    if (!button || !position || button->id != 0 || !active_) return;
    // The offset is taken off the pointer because the hit test does not know how far Pip has
    // walked. A click on him returns here, so it does not also splash the pond behind him.
    if (hero_ && hero_->GetBiped()->HitTest(*position - hero_->GetBipedOffset())) {
        Play("wave");
        return;
    }
    // A click splashes: the cell under the pointer and the eight around it.
    if (pond_ && OverPond(*position)) {
        const math::Vec2 cell = pond_->GetCellSize();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                pond_->Disturb(*position + math::Vec2(float(dx) * cell.x, float(dy) * cell.y),
                               75.0f);
    }
}

void GardenState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    UIState::OnMouseMove(from, to);
    if (!to || !active_) return;
    // The glow follows the pointer even while the lights are off, so it is in the right place when
    // they come on.
    if (pointer_glow_) pointer_glow_->position = *to;
    if (pond_ && OverPond(*to)) pond_->Disturb(*to, 24.0f);
}

}  // namespace showcase
