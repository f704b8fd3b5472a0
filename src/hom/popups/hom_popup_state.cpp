/*
 * Gives every popup state its shared opening and closing effects: an optional backdrop and an
 * optional transition, both made by name from registries. StartOpenEffects and StartCloseEffects
 * set them going, UpdateEffects advances them and drops them when done, and the flags changed
 * along the way tell the manager when a state runs or may be removed.
 */
#include "hom/popups/hom_popup_state.h"

#include "hom/popups/hom_popup_effects.h"

namespace hom {

HOMPopupState::HOMPopupState(const std::string& name, int tag) : name_(name), tag_(tag) {}

HOMPopupState::~HOMPopupState() {
    // Members would otherwise be destroyed in reverse order of declaration, backdrop first; this
    // makes the transition go first.
    transition_.reset();
    backdrop_.reset();
}

bool HOMPopupState::CoversScreen() const { return backdrop_ && backdrop_->ReplacesScene(); }

bool HOMPopupState::NeedsSceneBelow() const {
    if (backdrop_ && !backdrop_->IsTranslucent()) return false;
    // Even a covering backdrop leaves the room needed while a transition runs.
    return transitioning || !CoversScreen();
}

bool HOMPopupState::RenderBackdrop(const math::Vec2& offset, float scale) {
    if (!backdrop_) return false;
    if (transitioning && !backdrop_->DrawsDuringTransition()) return false;
    return backdrop_->Render(offset, scale);
}

void HOMPopupState::StartOpenEffects(const std::string& transition, const std::string& backdrop) {
    // Set before the transition starts, because StartTransition calls Update and IsRunning
    // requires this flag.
    opened = true;
    if (!backdrop.empty()) {
        backdrop_.reset();
        backdrop_ = HOMPopupBackdropRegistry::Get().Create(backdrop, this);
        if (backdrop_) backdrop_->Start();
    }
    if (!transition.empty()) StartTransition(transition);
}

void HOMPopupState::StartTransition(const std::string& name) {
    transitioning = false;
    transition_.reset();
    // Held in a local until the state has updated, so that UpdateEffects does not advance it
    // early. An unknown name leaves the state with no transition.
    std::unique_ptr<HOMPopupTransition> made = HOMPopupTransitionRegistry::Get().Create(name, this);
    if (!made) return;
    // The state's first frame goes into the transition's capture.
    Update(0.0f);
    transition_ = std::move(made);
    transition_->Start();
    transition_->Update(0.0f);
    transitioning = true;
}

void HOMPopupState::StartCloseEffects(const std::string& transition) {
    if (!transition.empty()) StartTransition(transition);
    if (backdrop_) {
        backdrop_->Stop();
        if (backdrop_->IsDone()) backdrop_.reset();
    }
    // With no transition to wait for, the state closes at once and the manager can remove it in
    // the same frame.
    if (!transition_) closed = true;
}

void HOMPopupState::UpdateEffects(float dt) {
    if (transition_) {
        // This call may replace or drop transition_, hence the second test below.
        transition_->Update(dt);
        // Finish may have run the owner's code; the transition is still held here.
        if (transition_ && transition_->IsDone()) {
            transitioning = false;
            transition_.reset();
        }
    }
    if (backdrop_) {
        backdrop_->Update(dt);
        if (backdrop_->IsDone()) backdrop_.reset();
    }
}

bool HOMPopupState::RenderTransition(const math::Vec2& offset, float scale) {
    if (!transition_) return false;
    transition_->Render(offset, scale);
    return true;
}

bool HOMPopupState::IsCapturing() const { return transition_ && transition_->IsCapturing(); }

uint32_t ColorToARGB(float r, float g, float b, float a) {
    // Example: 0.5 gives 127.5, cut to 127 (0x7F). Input above 1 wraps instead of clamping: 1.1
    // gives 280, which becomes 24.
    auto channel = [](float v) { return uint32_t(int64_t(v * 255.0f)) & 0xFFu; };
    return (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

}  // namespace hom
