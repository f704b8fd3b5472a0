// Background scenes, cutscenes, characters and dialogs on the recording fake device: the widget
// fixture (renderer at 1024 x 768, temporary data folder, UI manager, console state, recorded
// sounds) with the scene layer's Lua classes, a frame timer on a fixed step, and the scene
// layer's registries and caches emptied after each test.
#pragma once

#include <string>

#include "core/frame_timer.h"
#include "core/random.h"
#include "render/debug_draw.h"
#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"
#include "scene/particles/part2d_cache.h"
#include "support/widget_fixture.h"

namespace scenetest {

class SceneTest : public widgettest::WidgetTest {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        widgettest::WidgetTest::SetUp();
        background::BGScene::RegisterScriptClass(GetConsole().GetState()->GetCState());
        AllowEveryBinding();
        util::MersenneTwister::GetInstance().Seed(77u);
        SteadyFrameTimer(kStep);
        dd::DebugDraw::GetInstance().Discard();
    }

    void TearDown() override {
        background::BGScene::SetEditorFactory(nullptr);
        background::CustomComponentFactory::GetInstance().Clear();
        part2d::Part2DCache::GetInstance()->Clear();
        dd::DebugDraw::GetInstance().Discard();
        FrameTimer::GetInstance().SetTimeSource(FrameTimer::TimeSource());
        widgettest::WidgetTest::TearDown();
    }

    // The frame timer on a clock that advances `step` per Update, run until its smoothed step
    // is that step: what the frame loop of a running game gives.
    void SteadyFrameTimer(float step) {
        step_ = step;
        FrameTimer& timer = FrameTimer::GetInstance();
        timer.SetTimeSource([this] { return now_; });
        for (int i = 0; i < 300; ++i) Tick();
    }
    // One frame of the frame timer.
    void Tick() {
        now_ += double(step_);
        FrameTimer::GetInstance().Update();
    }

    double now_ = 1000.0;
    float step_ = kStep;
};

}  // namespace scenetest
