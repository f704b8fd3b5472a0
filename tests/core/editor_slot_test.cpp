// The host-side editor slot: the toggle key opens an editor made by the host kind's factory and
// closes it (the opening press reaches it, the closing one does not), every input and the
// update and drawing are forwarded, and an editor closed from inside its own handler lives
// until that handler has returned.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/editor_host.h"

namespace {

using editor::EditorSlot;
using editor::HostedEditor;
using math::Vec2;

struct Host {
    std::vector<std::string> log;
};

class Recorder : public HostedEditor {
public:
    explicit Recorder(Host* host) : host_(host) {}
    ~Recorder() override { Add("gone"); }
    void OnActivate() override { Add("activate"); }
    void OnDeactivate() override { Add("deactivate"); }
    void Update(float) override { Add("update"); }
    void Render(const Vec2&, float zoom) override { Add("render " + std::to_string(int(zoom))); }
    void OnKeyDown(int key) override {
        Add("key " + std::to_string(key));
        if (on_key) on_key();
        Add("after key");  // still alive when the handler closed its own slot
    }
    void OnKeyHeld(int key) override { Add("held " + std::to_string(key)); }
    void OnMousePressed(int b, const Vec2&) override { Add("press " + std::to_string(b)); }
    void OnMouseHeld(int b, const Vec2&) override { Add("hold " + std::to_string(b)); }
    void OnMouseReleased(int b, const Vec2&) override { Add("release " + std::to_string(b)); }
    void OnMouseMove(const Vec2& at, const Vec2& delta) override {
        Add("move " + std::to_string(int(at.x)) + " " + std::to_string(int(delta.x)));
    }
    void OnMouseWheel(int step, const Vec2&) override { Add("wheel " + std::to_string(step)); }

    std::function<void()> on_key;

private:
    void Add(const std::string& what) { host_->log.push_back(what); }
    Host* host_;
};

class EditorSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditorSlot<Host>::SetFactory([](Host* host) { return std::make_unique<Recorder>(host); });
    }
    void TearDown() override { EditorSlot<Host>::SetFactory(nullptr); }
    Host host_;
};

TEST_F(EditorSlotTest, TheToggleKeyOpensAndClosesAndOnlyTheOpeningPressReachesTheEditor) {
    EditorSlot<Host> slot(114);
    slot.OnKeyDown(&host_, 65);  // nothing open: nothing heard
    EXPECT_FALSE(slot.IsOpen());
    EXPECT_TRUE(slot.OnKeyDown(&host_, 114));
    ASSERT_TRUE(slot.IsOpen());
    slot.OnKeyDown(&host_, 114);
    EXPECT_FALSE(slot.IsOpen());
    EXPECT_EQ(host_.log,
              (std::vector<std::string>{"activate", "key 114", "after key", "deactivate", "gone"}));

    // Without a factory the toggle key opens nothing and says so to the host.
    EditorSlot<Host>::SetFactory(nullptr);
    EXPECT_FALSE(slot.OnKeyDown(&host_, 114));
    EXPECT_FALSE(slot.IsOpen());
    EXPECT_TRUE(slot.OnKeyDown(&host_, 65));
}

TEST_F(EditorSlotTest, EveryInputUpdateAndDrawingIsForwardedToTheOpenEditor) {
    EditorSlot<Host> slot;  // no toggle key: opened by the host
    ASSERT_NE(slot.Open(&host_), nullptr);
    host_.log.clear();
    slot.OnKeyDown(&host_, 40);
    slot.OnKeyHeld(40);
    slot.OnMousePressed(0, Vec2(1.0f, 1.0f));
    slot.OnMouseHeld(0, Vec2(1.0f, 1.0f));
    slot.OnMouseMove(Vec2(3.0f, 0.0f), Vec2(2.0f, 0.0f));
    slot.OnMouseReleased(1, Vec2(3.0f, 0.0f));
    slot.OnMouseWheel(-1, Vec2(3.0f, 0.0f));
    slot.Update(0.1f);
    slot.Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(host_.log, (std::vector<std::string>{"key 40", "after key", "held 40", "press 0",
                                                   "hold 0", "move 3 2", "release 1", "wheel -1",
                                                   "update", "render 1"}));
}

TEST_F(EditorSlotTest, AnEditorClosedByItsOwnKeyLivesUntilItsHandlerReturns) {
    EditorSlot<Host> slot(114);
    auto editor = std::make_unique<Recorder>(&host_);
    editor->on_key = [&slot] { slot.Close(); };
    slot.Attach(std::move(editor));
    slot.OnKeyDown(&host_, 65);
    EXPECT_FALSE(slot.IsOpen());
    // Deactivated at once, deleted only after its handler came back, at the next update.
    EXPECT_EQ(host_.log,
              (std::vector<std::string>{"activate", "key 65", "deactivate", "after key"}));
    slot.Update(0.1f);
    EXPECT_EQ(host_.log.back(), "gone");

    // Replaced from inside its handler: the new one is open and activated, the old one kept.
    host_.log.clear();
    auto first = std::make_unique<Recorder>(&host_);
    first->on_key = [this, &slot] { slot.Attach(std::make_unique<Recorder>(&host_)); };
    slot.Attach(std::move(first));
    slot.OnKeyDown(&host_, 65);
    EXPECT_TRUE(slot.IsOpen());
    EXPECT_EQ(host_.log, (std::vector<std::string>{"activate", "key 65", "deactivate", "activate",
                                                   "after key"}));
}

}  // namespace
