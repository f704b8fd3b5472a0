// The popup layer: the service's order on a fixed step (one state open at a time, the next
// opening after the previous one was removed), input taken by the open state, finding open
// states, registered pop-ups and their callbacks, and the state's effect steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameflow/ui_popup.h"
#include "hom/actions/hom_action.h"
#include "hom/popups/hom_popup_effects.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_popup_state.h"
#include "support/gameflow_fixture.h"

using hom::HOMPopupManager;
using hom::HOMPopupState;

namespace {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Records its calls as "<name>.<call>"; finishes after `run_frames` running updates.
class RecordingPopup : public HOMPopupState {
public:
    RecordingPopup(const std::string& name, int run_frames, int kind_ = 0)
        : HOMPopupState(name, 0), run_frames_(run_frames) {
        kind = kind_;
    }
    ~RecordingPopup() override { Events().push_back(GetName() + ".delete"); }

    void Open(const std::string& transition, const std::string& backdrop) override {
        Events().push_back(GetName() + ".Open(" + transition + "," + backdrop + ")");
        StartOpenEffects(transition, backdrop);
    }
    void Close(const std::string& transition) override {
        Events().push_back(GetName() + ".Close(" + transition + ")");
        StartCloseEffects(transition.empty() ? close_with : transition);
    }
    void Update(float dt) override {
        UpdateEffects(dt);
        if (!IsRunning()) return;
        Events().push_back(GetName() + ".run");
        if (queue_at_ == ++frames_ && child_)
            HOMPopupManager::Get().QueuePopup(child_, true, "", "");
        if (frames_ >= run_frames_ && run_frames_ >= 0) finished = true;
    }
    // Queues `child` from its own update on that running frame.
    void QueueOnFrame(int frame, HOMPopupState* child) {
        queue_at_ = frame;
        child_ = child;
    }
    void Render(const math::Vec2& offset, float scale) override {
        ++renders;
        if (transitioning && !IsCapturing()) RenderTransition(offset, scale);
    }
    bool OnKeyDown(int key) override {
        Events().push_back(GetName() + ".Key(" + std::to_string(key) + ")");
        return true;
    }
    bool OnMouseUp(const math::Vec2&, int button) override {
        Events().push_back(GetName() + ".Up(" + std::to_string(button) + ")");
        return true;
    }

    std::string close_with;
    int renders = 0;

private:
    int run_frames_;
    int frames_ = 0;
    int queue_at_ = -1;
    HOMPopupState* child_ = nullptr;
};

class PopupQueueTest : public flowtest::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Events().clear();
    }
    void TearDown() override {
        Manager().Clear();
        GameFlowTest::TearDown();
    }
    static HOMPopupManager& Manager() { return HOMPopupManager::Get(); }
    // Frames of the service with the fixed step, each tagged in the event list.
    static void Serve(int frames) {
        for (int i = 0; i < frames; ++i) {
            Events().push_back("frame");
            Manager().Update(kStep);
        }
    }
    static int IndexOf(const std::string& event) {
        for (size_t i = 0; i < Events().size(); ++i)
            if (Events()[i] == event) return int(i);
        return -1;
    }
    // The number of "frame" marks before the event.
    static int FrameOf(const std::string& event) {
        const int at = IndexOf(event);
        int frames = 0;
        for (int i = 0; i < at; ++i) frames += Events()[size_t(i)] == "frame";
        return at < 0 ? -1 : frames;
    }
};

TEST_F(PopupQueueTest, QueuedStatesOpenOneAfterTheOtherOnAFixedStep) {
    auto* a = new RecordingPopup("a", 3);
    auto* b = new RecordingPopup("b", 2);
    Manager().QueuePopup(a, true, "", "");
    Manager().QueuePopup(b, true, "", "");
    // Queuing opens nothing.
    EXPECT_FALSE(a->opened);
    EXPECT_EQ(Manager().GetQueuedCount(), 2);
    EXPECT_EQ(Manager().GetActiveState(), nullptr);

    Serve(8);
    // Frame 1 opens a and runs it; its third update finishes it, the same frame closes and
    // deletes it; b opens on the next frame.
    EXPECT_EQ(FrameOf("a.Open(,)"), 1);
    EXPECT_EQ(FrameOf("a.Close()"), 3);
    EXPECT_EQ(FrameOf("a.delete"), 3);
    EXPECT_EQ(FrameOf("b.Open(,)"), 4);
    EXPECT_LT(IndexOf("a.delete"), IndexOf("b.Open(,)"));
    EXPECT_EQ(FrameOf("b.Close()"), 5);
    EXPECT_EQ(FrameOf("b.delete"), 5);
    EXPECT_EQ(Manager().GetOpenCount(), 0);
    EXPECT_EQ(Manager().GetQueuedCount(), 0);
}

TEST_F(PopupQueueTest, AStateQueuedByTheRunningOneOpensOverItAndTheParentWaits) {
    auto* parent = new RecordingPopup("p", 5);
    auto* child = new RecordingPopup("c", 2);
    auto* grandchild = new RecordingPopup("g", 1);
    auto* later = new RecordingPopup("l", 1);
    parent->QueueOnFrame(2, child);
    child->QueueOnFrame(2, grandchild);  // queued on its last frame: it waits for the child
    Manager().QueuePopup(parent, true, "", "");
    Serve(1);
    Manager().QueuePopup(later, true, "", "");  // not asked for by the open one: waits
    Serve(12);
    // The child opens over the running parent the frame it was asked for; the parent is still
    // there, below it, and takes no updates until the child is gone.
    EXPECT_EQ(FrameOf("c.Open(,)"), 2);
    EXPECT_LT(IndexOf("c.Open(,)"), IndexOf("p.delete"));
    EXPECT_EQ(FrameOf("c.delete"), 4);
    // The grandchild was queued by the child as it finished: it opens over the parent.
    EXPECT_EQ(FrameOf("g.Open(,)"), 5);
    EXPECT_LT(IndexOf("g.delete"), IndexOf("p.delete"));
    // The parent ran on frames 1, 2, then 6, 7, 8: none while a child lay over it.
    std::vector<int> parent_frames;
    int frame = 0;
    for (const std::string& event : Events()) {
        frame += event == "frame";
        if (event == "p.run") parent_frames.push_back(frame);
    }
    EXPECT_EQ(parent_frames, (std::vector<int>{1, 2, 6, 7, 8}));
    EXPECT_EQ(FrameOf("g.delete"), 5);
    EXPECT_EQ(FrameOf("p.delete"), 8);
    EXPECT_EQ(FrameOf("l.Open(,)"), 9);
    EXPECT_EQ(Manager().GetOpenCount() + Manager().GetQueuedCount(), 0);
}

TEST_F(PopupQueueTest, AStateQueuedFromTheOpenOnesInputNestsAndTakesTheInput) {
    // A click on the open state queues another (as START_MINIGAME from its room does).
    struct Asking : RecordingPopup {
        using RecordingPopup::RecordingPopup;
        bool OnMouseUp(const math::Vec2& at, int button) override {
            RecordingPopup::OnMouseUp(at, button);
            HOMPopupManager::Get().QueuePopup(new RecordingPopup("n", -1), true, "", "");
            return true;
        }
    };
    auto* asking = new Asking("a", -1);
    Manager().QueuePopup(asking, true, "", "");
    Serve(1);
    Manager().OnMouseUp(math::Vec2(0.5f, 0.5f), 0);
    Serve(1);
    EXPECT_EQ(Manager().GetOpenCount(), 2);
    ASSERT_NE(Manager().GetActiveState(), nullptr);
    EXPECT_EQ(Manager().GetActiveState()->GetName(), "n");
    EXPECT_TRUE(Manager().OnKeyDown(7));
    EXPECT_NE(IndexOf("n.Key(7)"), -1);
    EXPECT_EQ(IndexOf("a.Key(7)"), -1);
    // Clear deletes the nested one before the one it lay on.
    Manager().Clear();
    EXPECT_LT(IndexOf("n.delete"), IndexOf("a.delete"));
}

TEST_F(PopupQueueTest, CloseMinigameFinishesTheOpenMinigameOfThatNameOnly) {
    auto run = [](const char* command) {
        std::unique_ptr<hom::HOM_ACTION_DATA> record =
            hom::HOMActionRegistry::ParseInlineAction(command);
        hom::HOMActionCreator creator = hom::HOMActionRegistry::Get().Find(record->Action);
        ASSERT_NE(creator, nullptr) << command;
        std::unique_ptr<hom::HOMAction> action(creator(nullptr, record.get(), nullptr));
        action->Execute();
        EXPECT_TRUE(action->IsFinished()) << command;
    };
    // A dialog of that name is no minigame.
    auto* talk = new RecordingPopup("search", -1, HOMPopupState::kKindScene);
    Manager().QueuePopup(talk, true, "", "");
    Serve(1);
    run("CLOSE_MINIGAME[search]");
    EXPECT_FALSE(talk->finished);
    talk->finished = true;
    auto* search = new RecordingPopup("Search", -1, HOMPopupState::kKindMinigame);
    Manager().QueuePopup(search, true, "", "");
    Serve(2);
    ASSERT_EQ(Manager().GetActiveState(), search);
    run("CLOSE_MINIGAME[other]");
    EXPECT_FALSE(search->finished);
    run("CLOSE_MINIGAME[SEARCH]");
    EXPECT_TRUE(search->finished);
    Serve(1);
    EXPECT_NE(IndexOf("Search.delete"), -1);
}

TEST_F(PopupQueueTest, OpenStateTakesTheInputAndTheRoomGetsNone) {
    EXPECT_FALSE(Manager().OnKeyDown(32));
    EXPECT_FALSE(Manager().OnMouseUp(math::Vec2(0.5f, 0.5f), 0));
    Manager().QueuePopup(new RecordingPopup("a", -1), true, "", "");
    // Queued only: nothing takes the input yet.
    EXPECT_FALSE(Manager().OnKeyDown(32));
    Serve(1);
    EXPECT_TRUE(Manager().OnKeyDown(32));
    EXPECT_TRUE(Manager().OnMouseUp(math::Vec2(0.5f, 0.5f), 1));
    EXPECT_TRUE(Manager().OnMouseDown(math::Vec2(0.5f, 0.5f), 1));
    EXPECT_NE(IndexOf("a.Key(32)"), -1);
    EXPECT_NE(IndexOf("a.Up(1)"), -1);
}

TEST_F(PopupQueueTest, ClearDeletesOpenAndQueuedStates) {
    Manager().QueuePopup(new RecordingPopup("a", -1), true, "", "");
    Serve(1);
    Manager().QueuePopup(new RecordingPopup("b", -1), true, "", "");
    Manager().Clear();
    EXPECT_NE(IndexOf("a.delete"), -1);
    EXPECT_NE(IndexOf("b.delete"), -1);
    EXPECT_EQ(Manager().GetOpenCount() + Manager().GetQueuedCount(), 0);
}

TEST_F(PopupQueueTest, FindPopupStateMatchesKindNameAndSkipsClosedAndExcluded) {
    // The service keeps one open at a time; a state queued from inside another's update joins
    // only later, so the open list is filled through one state here.
    auto* dialog = new RecordingPopup("Talk", -1, 2);
    Manager().QueuePopup(dialog, true, "", "");
    Serve(1);
    struct Case {
        const char* name;
        int kind;
        const HOMPopupState* exclude;
        bool found;
    } cases[] = {
        {"", -1, nullptr, true},     {"talk", 2, nullptr, true},   {"TALK", -1, nullptr, true},
        {"talk", 1, nullptr, false}, {"other", 2, nullptr, false}, {"", -1, dialog, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Manager().FindPopupState(c.name, c.kind, c.exclude) != nullptr, c.found)
            << c.name << " " << c.kind;
    dialog->closed = true;
    EXPECT_EQ(Manager().FindPopupState("", -1, nullptr), nullptr);
}

TEST_F(PopupQueueTest, UnknownTransitionOpensAtOnceAndClosesAtOnce) {
    RecordingPopup state("s", -1);
    state.Open("nosuch", "nosuch");
    EXPECT_TRUE(state.opened);
    EXPECT_FALSE(state.transitioning);
    EXPECT_EQ(state.GetBackdrop(), nullptr);
    state.Close("nosuch");
    EXPECT_TRUE(state.closed);
}

TEST_F(PopupQueueTest, ZoomFadeOpensOverHalfASecondAndClosingOneSetsClosed) {
    auto* state = new RecordingPopup("z", -1);
    Manager().QueuePopup(state, true, "zoomfadein", "");
    Serve(1);
    ASSERT_TRUE(state->transitioning);
    auto* zoom = dynamic_cast<hom::HOMZoomFadeTransition*>(state->GetTransition());
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(zoom->GetTarget(), nullptr);
    // The state's content went into the target: its Render ran while capturing.
    EXPECT_GT(state->renders, 0);
    // 1 frame of 1/16 s so far; at 0.25 s the quad covers half the screen at alpha 0.5.
    Serve(3);
    EXPECT_FLOAT_EQ(zoom->GetExtent(), 0.5f);
    EXPECT_FLOAT_EQ(zoom->GetValue(), 0.5f);
    Manager().Render(math::Vec2(0.0f, 0.0f), 1.0f);
    const ScreenVertex* v = Drawn();
    float min_x = 1e9f, max_x = -1e9f;
    for (int i = 0; i < 6; ++i) {
        min_x = std::min(min_x, v[i].x);
        max_x = std::max(max_x, v[i].x);
        EXPECT_EQ(v[i].color >> 24, 127u);
    }
    EXPECT_NEAR(min_x, 256.0f, 1.0f);
    EXPECT_NEAR(max_x, 768.0f, 1.0f);
    // The counter runs out after 0.5 s: the opening ends, the state runs.
    Serve(5);
    EXPECT_FALSE(state->transitioning);
    EXPECT_EQ(state->GetTransition(), nullptr);
    EXPECT_TRUE(state->IsRunning());

    state->Close("zoomfadeout");
    EXPECT_TRUE(state->transitioning);
    EXPECT_FALSE(state->closed);
    Serve(8);
    EXPECT_FALSE(state->closed);
    Serve(1);
    EXPECT_NE(IndexOf("z.delete"), -1);
}

TEST_F(PopupQueueTest, ZoomFadeInUsedToCloseLeavesTheStateFinished) {
    auto* state = new RecordingPopup("f", 1);
    state->close_with = "zoomfadein";
    Manager().QueuePopup(state, true, "", "");
    Serve(12);
    EXPECT_TRUE(state->finished);
    EXPECT_FALSE(state->closed);
    EXPECT_FALSE(state->transitioning);
    EXPECT_EQ(Manager().GetOpenCount(), 1);
}

TEST_F(PopupQueueTest, FirstZoomFrameIsAZeroSizedTransparentQuad) {
    RecordingPopup state("z", -1);
    state.Open("zoomfadein", "");
    auto* zoom = dynamic_cast<hom::HOMZoomFadeTransition*>(state.GetTransition());
    ASSERT_NE(zoom, nullptr);
    EXPECT_FLOAT_EQ(zoom->GetExtent(), 0.0f);
    EXPECT_FLOAT_EQ(zoom->GetValue(), 0.0f);
}

TEST_F(PopupQueueTest, RegisteredPopupsKeepTheirFirstCallbacksAndGetUpdates) {
    PutText("ui/gain.ui", "Panel = { Name = 'Gain', Pos = { 0, 0 }, Size = { 1, 1 } }");
    struct Counts {
        int updates = 0, shows = 0, hides = 0;
    } first, second;
    auto update = [](gameflow::UIPopup*, void* user) { ++static_cast<Counts*>(user)->updates; };
    auto show = [](gameflow::UIPopup*, void* user) { ++static_cast<Counts*>(user)->shows; };
    auto hide = [](gameflow::UIPopup*, void* user) { ++static_cast<Counts*>(user)->hides; };
    gameflow::UIPopup* popup = Manager().RegisterPopup("ui/gain.ui", update, show, hide, &first);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Manager().RegisterPopup("ui/gain.ui", nullptr, nullptr, nullptr, &second), popup);
    EXPECT_EQ(Manager().RegisterPopup("ui/missing.ui", nullptr, nullptr, nullptr, nullptr),
              nullptr);

    Serve(1);
    EXPECT_EQ(first.updates, 0);  // hidden pop-ups get no update
    EXPECT_TRUE(Manager().ShowPopup("ui/gain.ui"));
    EXPECT_EQ(first.shows, 1);
    Serve(2);
    EXPECT_EQ(first.updates, 2);
    EXPECT_FALSE(Manager().ShowPopup("ui/none.ui"));
    EXPECT_TRUE(Manager().HidePopup("ui/gain.ui"));
    EXPECT_EQ(first.hides, 1);
    EXPECT_EQ(second.updates + second.shows + second.hides, 0);
    // Never registered here: gameflow still hides its own pop-up of that name.
    PutText("ui/other.ui", "Panel = { Name = 'Other', Pos = { 0, 0 }, Size = { 1, 1 } }");
    gameflow::UIPopup* other = gameflow::UIPopupManager::GetInstance()->AddPopup("ui/other.ui", "");
    ASSERT_NE(other, nullptr);
    other->Show(true);
    EXPECT_TRUE(Manager().HidePopup("ui/other.ui"));
    for (int i = 0; i < 40 && other->IsVisible(); ++i) GetUIMan()->Update(kStep);
    EXPECT_FALSE(other->IsVisible());
}

TEST(PopupUtilities, ColorToARGBTruncatesEachChannel) {
    EXPECT_EQ(hom::ColorToARGB(1.0f, 0.5f, 0.0f, 1.0f), 0xFFFF7F00u);  // 127.5 gives 127
    EXPECT_EQ(hom::ColorToARGB(0.5f, 0.0f, 0.0f, 1.0f), 0xFF7F0000u);
    EXPECT_EQ(hom::ColorToARGB(0.0f, 0.0f, 1.0f, 0.0f), 0x000000FFu);
    EXPECT_EQ(hom::ColorToARGB(0.75f, 0.75f, 0.0f, 1.0f), 0xFFBFBF00u);
}

TEST(PopupUtilities, ObserverListRemovesTheLastOccurrence) {
    struct Hooked : hom::HOMObserverList {
        void OnAdded(void*) override { ++added; }
        void OnRemoved(void*) override { ++removed; }
        int added = 0, removed = 0;
    } list;
    int a = 0, b = 0;
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    list.Remove(&a);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItems()[0], &a);
    EXPECT_EQ(list.Top(), &b);
    list.Remove(&b);
    list.Remove(&b);  // absent: nothing
    EXPECT_EQ(list.added, 3);
    EXPECT_EQ(list.removed, 2);
    EXPECT_EQ(list.Top(), &a);
}

}  // namespace
