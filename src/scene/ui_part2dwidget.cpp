/*
 * Emits particles over a widget's rectangle and draws them with the UI. SetPartFile replaces the
 * system, and the other methods cope with having none. Tick births and moves the particles;
 * DrawParticles is then reached from either Render or RenderOverlay, as force_on_top_ decides, so
 * one frame does not draw them in both passes.
 */
#include "scene/ui_part2dwidget.h"

#include "core/log.h"
#include "core/random.h"
#include "core/write_lua.h"
#include "uikit/ui_manager.h"

namespace ui {

UIPart2DWidget::UIPart2DWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_PART2D;
}

UIPart2DWidget::~UIPart2DWidget() = default;

bool UIPart2DWidget::Load(const script::LuaObject& t) {
    if (!UIWidget::Load(t)) return false;
    const std::string file = script::GetString(t, "Partsys", "");
    force_on_top_ = script::GetBool(t, "ForceOnTop", false);
    SetPartFile(file);
    return true;
}

void UIPart2DWidget::SetPartFile(const std::string& path) {
    if (system_ && system_->name == path) {
        VT_LOG(MSG_WARNING, "Trying to re-set the file. Reset instead?");
        return;
    }
    // Pointers handed out by GetPartsys end here, also when the path is empty and no new system
    // follows.
    system_.reset();
    if (path.empty()) return;
    system_ = std::make_unique<part2d::Part2D>();
    system_->Load(path);
}

bool UIPart2DWidget::SavePartFile(const std::string& path) {
    return system_ && system_->Save(path);
}

bool UIPart2DWidget::Tick(float dt) {
    UIWidget::Tick(dt);
    if (!system_) return true;
    if (!paused_) {
        system_->offset = position_;
        util::MersenneTwister& random = util::MersenneTwister::GetInstance();
        for (const auto& group : system_->groups) {
            // The frame's time is handed over once and later rounds pass 0, or each birth would
            // count it again. With three births due the calls pass dt, 0, 0 and 0, and the last
            // one answers false.
            float step = dt;
            while (group->TickGenRate(step)) {
                step = 0.0f;
                if (!group->SpawnParticle(random.RandomVec2(position_, position_ + size_))) {
                    // Full: the births still due would all fail the same way.
                    group->DrainBirthTimer();
                    break;
                }
            }
        }
    }
    system_->Update(dt);
    return true;
}

void UIPart2DWidget::DrawParticles() {
    if (system_ && manager_ && manager_->IsParticlesEnabled())
        system_->Render(math::Vec2(0.0f, 0.0f), 1.0f, math::Vec2(0.0f, 0.0f),
                        math::Vec2(1.0f, 1.0f));
}

// The base Render is not called, so the drawn count and the children are handled here. The
// children come after the particles and cover them.
bool UIPart2DWidget::Render(bool) {
    if (!active_ || !visible_) return false;
    if (!force_on_top_) DrawParticles();
    if (manager_) manager_->CountDrawn();
    for (const Entry& e : *this) e.second->Render(false);
    return true;
}

void UIPart2DWidget::RenderOverlay() {
    // Active and visible are tested again because the early return in Render does not reach this
    // pass.
    if (force_on_top_ && active_ && visible_) DrawParticles();
    UIWidget::RenderOverlay();
}

UIWidget* UIPart2DWidget::Clone() {
    UIPart2DWidget* clone = new UIPart2DWidget(parent_, NextCloneName());
    clone->CopyFrom(*this);
    return clone;
}

bool UIPart2DWidget::SaveExtra(WriteLua& out) {
    if (system_) {
        out.WriteString("Partsys", system_->name);
        out.WriteInt("ForceOnTop", force_on_top_ ? 1 : 0);
    }
    return true;
}

// Works while paused too, as it does not go through Tick; a count of 0 or less births nothing.
void UIPart2DWidget::TriggerParticles(int count) {
    if (!system_) return;
    util::MersenneTwister& random = util::MersenneTwister::GetInstance();
    for (int i = 0; i < count; ++i)
        if (!system_->SpawnParticle(random.RandomVec2(position_, position_ + size_))) break;
}

void UIPart2DWidget::ClearParticles() {
    if (system_) system_->ClearAll();
}

}  // namespace ui
