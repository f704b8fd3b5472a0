/*
 * Each update takes the pointer's position from the mouse manager, sets the state's cursor on the
 * window again and advances the effects, so a state set in between shows at the next update.
 * Presses arrive through the listener, which the constructor registers and the destructor removes,
 * and go straight to the click effect. The shared instance sits in a function-local static pointer
 * that can be emptied and filled again.
 */
#include "game/services/oxr_cursor.h"

#include <cstdio>

#include "application/game_application.h"
#include "core/game_rms.h"
#include "platform/win32/win32_window.h"
#include "scene/particles/part2d.h"
#include "shell/window_handler.h"

namespace oxr {

void OXRMouseListener::OnMouseDown(input::MouseButton*, math::Vec2*) { cursor_.OnClick(); }

namespace {

// Hands out the owning pointer itself by reference, so GetInstance can fill it and DestroyInstance
// can empty it.
std::unique_ptr<OXRCursor>& Instance() {
    static std::unique_ptr<OXRCursor> cursor;
    return cursor;
}

}  // namespace

OXRCursor& OXRCursor::GetInstance() {
    std::unique_ptr<OXRCursor>& cursor = Instance();
    if (!cursor) cursor = std::make_unique<OXRCursor>();
    return *cursor;
}

void OXRCursor::DestroyInstance() { Instance().reset(); }

OXRCursor* OXRCursor::FindInstance() { return Instance().get(); }

OXRCursor::OXRCursor()
    : click_(std::make_unique<part2d::Part2D>()),
      trail_{std::make_unique<part2d::Part2D>(), std::make_unique<part2d::Part2D>()} {
    // The pointer's trail and its click draw whole beside any other effect.
    for (auto& trail : trail_) {
        trail->Load(kTrailEffect);
        trail->SetDrawsWhole(true);
    }
    click_->Load(kClickEffect);
    click_->SetDrawsWhole(true);
    input::MouseManager& mouse = input::MouseManager::GetInstance();
    position_ = mouse.GetPosition();
    mouse.AddListener(&listener_);
    // Sets the cursor of state 0 at once rather than at the first Update.
    Apply();
}

// The mouse manager was given the address of a member, so it must drop it before the member is
// gone.
OXRCursor::~OXRCursor() { input::MouseManager::GetInstance().RemoveListener(&listener_); }

std::string OXRCursor::CursorFile(int state) {
    char name[48];
    // The precision pads to two digits: state 0 gives cursor_01.ani, state 11 gives cursor_12.ani.
    std::snprintf(name, sizeof name, "cursors/cursor_%.2d.ani", state + 1);
    return name;
}

int OXRCursor::SystemCursorOf(int state) {
    switch (state) {
        case 0:
            return win32::kIdcArrow;
        case 1:
        case 11:
            return win32::kIdcHelp;
        case 2:
            return win32::kIdcSizeNS;
        case 3:
            return win32::kIdcHand;
        case 4:
            return win32::kIdcUpArrow;
        case 5:
        case 6:
            return win32::kIdcSizeWE;
        case 7:
        case 8:
        case 9:
        case 10:
            return win32::kIdcWait;
        default:
            return 0;
    }
}

void OXRCursor::Apply() {
    GameApp* app = GameApp::GetInstance();
    ApplyTo(app ? app->GetWindow() : nullptr);
}

void OXRCursor::ApplyTo(WindowHandler* window) {
    if (!window) return;
    const GameRMS* rms = ::GetRMS();
    if (rms && rms->IsSystemCursorEnabled()) {
        if (const int id = SystemCursorOf(state_)) window->SetSystemCursor(id);
    } else {
        window->SetCursorFromFile(CursorFile(state_));
    }
}

void OXRCursor::Update(float dt) {
    position_ = input::MouseManager::GetInstance().GetPosition();
    Apply();
    for (auto& trail : trail_) trail->Update(dt);
    click_->Update(dt);
}

void OXRCursor::OnClick() {
    // The bursts start at the position of the last Update, not at the one that came with the
    // press.
    for (int i = 0; i < kClickBursts; ++i) click_->Emit(1.0f, position_, math::Vec2());
}

}  // namespace oxr
