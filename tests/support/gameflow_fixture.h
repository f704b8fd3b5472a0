// The game flow on the widget toolkit's fixture (recording fake device, grid font, console Lua
// state with the toolkit's bindings, recording sound back end): the game flow's bindings on the
// console's state, a camera for the states, a host that records what the render guard asks of
// the window, a fixed clock, and states that record what the manager calls. Everything the
// game flow holds is cleared after each test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "render/abstract_camera.h"
#include "support/widget_fixture.h"

namespace flowtest {

// The application's side of the frame, scripted.
class FakeHost : public gameflow::FlowHost {
public:
    bool IsWindowInactive() override { return inactive; }
    bool IsWindowFullscreen() override { return fullscreen; }
    bool WindowHasFocus() override { return focus; }
    bool IsAltKeyDown() override { return alt; }
    void Sleep(unsigned ms) override { sleeps.push_back(ms); }
    bool ResetDevice() override {
        ++resets;
        return true;
    }

    bool inactive = false;
    bool fullscreen = false;
    bool focus = true;
    bool alt = false;
    std::vector<unsigned> sleeps;
    int resets = 0;
};

// Shared record of the calls states receive, in order: "<state>.<call>".
inline std::vector<std::string>& StateCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// A game state that records its calls; Render answers `render_result`.
class RecordingState : public gameflow::GameState {
public:
    bool Enter() override {
        StateCalls().push_back(name_ + ".Enter");
        return GameState::Enter();
    }
    bool Exit() override {
        StateCalls().push_back(name_ + ".Exit");
        return GameState::Exit();
    }
    bool Update(float dt) override {
        StateCalls().push_back(name_ + ".Update");
        return GameState::Update(dt);
    }
    bool UpdateInTransition(float) override {
        StateCalls().push_back(name_ + ".UpdateInTransition");
        return true;
    }
    bool Render() override {
        StateCalls().push_back(name_ + ".Render");
        return render_result;
    }
    void Prepare() override { StateCalls().push_back(name_ + ".Prepare"); }
    void OnFocusGained() override { StateCalls().push_back(name_ + ".FocusGained"); }
    void OnFocusLost() override { StateCalls().push_back(name_ + ".FocusLost"); }

    bool render_result = true;
};

class GameFlowTest : public widgettest::WidgetTest {
protected:
    static constexpr float kStep = 0.0625f;  // exact in binary

    void SetUp() override {
        widgettest::WidgetTest::SetUp();
        FrameTimer::GetInstance().SetTimeSource([] { return 1000.0; });
        gameflow::RegisterGameFlowLua(GetConsole().GetState()->GetCState());
        AllowEveryBinding();
        camera_ = std::make_unique<camera::FbCamera>(
            math::Vec3(0.0f, 0.0f, -20.0f), math::Vec3(0.0f, 0.0f, 0.0f),
            math::Vec3(0.0f, 1.0f, 0.0f), 30.0f, 4.0f / 3.0f, math::Vec2(5.0f, 4000.0f));
        Flow()->SetCamera(camera_.get());
        Flow()->SetHost(&host_);
        // Long past the pause after the focus came.
        Flow()->SetFocusTime(FrameTimer::GetInstance().GetTotalTime() - 100.0);
        StateCalls().clear();
    }

    void TearDown() override {
        Flow()->Shutdown();
        Flow()->SetHost(nullptr);
        Flow()->SetCamera(nullptr);
        gameflow::UIPopupManager::GetInstance()->Shutdown();
        ResetManager();
        camera_.reset();
        if (frame_closed_ && g_) g_->BeginFrame();  // the fixture ends the frame it opened
        FrameTimer::GetInstance().SetTimeSource(FrameTimer::TimeSource());
        widgettest::WidgetTest::TearDown();
    }

    static gameflow::GameFlowManager* Flow() { return gameflow::GameFlowManager::GetInstance(); }

    // Everything of the game flow and the UI cleared, as between two runs.
    static void Restart() {
        Flow()->Shutdown();
        Flow()->SetFocusTime(FrameTimer::GetInstance().GetTotalTime() - 100.0);
        ResetManager();
    }

    RecordingState* AddRecording(const std::string& name) {
        return static_cast<RecordingState*>(Flow()->AddState(name, new RecordingState()));
    }
    // Frames of the manager with the fixed step.
    static void Step(int frames = 1, float dt = kStep) {
        for (int i = 0; i < frames; ++i) Flow()->UpdateWithStep(dt);
    }
    static int CountCalls(const std::string& call) {
        int n = 0;
        for (const std::string& c : StateCalls()) n += c == call;
        return n;
    }
    // The renderer leaves the fixture's open frame, so that states can draw whole frames.
    void CloseFixtureFrame() {
        if (g_) g_->EndFrame();
        frame_closed_ = true;
    }
    // A left click through the UI manager at a point (screen units).
    static void ClickAt(const math::Vec2& point) {
        input::MouseButton button;
        button.id = 0;
        math::Vec2 at = point;
        ui::UIManager* ui = GetUIMan();
        ui->OnMouseMove(&at, &at);
        button.down = true;
        ui->OnMouseDown(&button, &at);
        button.down = false;
        ui->OnMouseUp(&button, &at);
    }
    static math::Vec2 CentreOf(const ui::UIWidget* w) {
        return w->GetPosition() + w->GetSize() * 0.5f;
    }

    std::unique_ptr<camera::FbCamera> camera_;
    FakeHost host_;
    bool frame_closed_ = false;
};

}  // namespace flowtest
