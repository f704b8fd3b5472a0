// The animation engine: layer order (stable), the update and deletion passes, finish reports,
// follow-ups handed over on deletion, KillAll, the delay rule, and the query the minigame
// states use to wait for running actions. Steps of 0.25 s are exact in binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/anim_engine.h"

using vfx::AnimActionBase;
using vfx::AnimationEngine;

namespace {

// An action that writes what happens to it into a shared journal.
class Probe : public AnimActionBase {
public:
    // The duration of 10 seconds is far longer than the few quarter-second steps of these tests,
    // so a probe does not run out by itself unless a test passes a shorter time or sets
    // finish_on_update.
    Probe(AnimationEngine* e, std::vector<std::string>* journal, std::string name,
          float duration = 10.0f, float delay = 0.0f)
        : AnimActionBase(e, duration, delay), journal_(journal), name_(std::move(name)) {}
    ~Probe() override { journal_->push_back("delete " + name_); }
    // The line is written before the base class counts the time down, and the flag is set last. A
    // probe with finish_on_update therefore still gets one complete update before the engine sees
    // it as finished.
    void Update(float dt) override {
        journal_->push_back("update " + name_);
        AnimActionBase::Update(dt);
        if (finish_on_update) finished = true;
    }
    void Render(const math::Vec2&, float) override { journal_->push_back("draw " + name_); }

    bool finish_on_update = false;

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

// Reads the layer through the action pointer, so the engine has to send the report while the
// action still exists. The expected journals confirm it: "finish" comes before "delete".
void OnFinish(int event, AnimActionBase* action, void* user) {
    auto* journal = static_cast<std::vector<std::string>*>(user);
    journal->push_back("finish " + std::to_string(event) + " layer " +
                       std::to_string(action->layer));
}

void OnStart(int event, AnimActionBase*, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back("start " + std::to_string(event));
}

class AnimEngineTest : public ::testing::Test {
protected:
    // The engine takes over the new probe and deletes it. The returned pointer is for setting
    // callbacks and flags and must not be used after an Update that removes the action.
    Probe* Add(const std::string& name, int layer = 0, float duration = 10.0f, float delay = 0.0f) {
        auto* p = new Probe(&engine_, &journal_, name, duration, delay);
        p->layer = layer;
        engine_.AddAction(p);
        return p;
    }
    // Empties the journal by swapping, so each expectation lists only what happened since the
    // previous Take.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal_);
        return out;
    }
    using Lines = std::vector<std::string>;

    AnimationEngine engine_;
    std::vector<std::string> journal_;
};

}  // namespace

TEST_F(AnimEngineTest, LayersAreSortedStablyAtTheStartOfEachUpdate) {
    Add("a0", 0);
    Add("b0", 0);
    Add("c-1", -1);
    // Until the next Update an added action is drawn in insertion order, whatever its layer.
    engine_.Render(math::Vec2(), 1.0f);
    EXPECT_EQ(Take(), (Lines{"draw a0", "draw b0", "draw c-1"}));
    engine_.Update(0.25f);
    // Sorting comes before the updates of the same call: c-1 was added last but is already updated
    // first. a0 and b0 share layer 0 and keep the order in which they were added, and d0 later
    // lines up behind them.
    EXPECT_EQ(Take(), (Lines{"update c-1", "update a0", "update b0"}));
    engine_.Render(math::Vec2(), 1.0f);
    EXPECT_EQ(Take(), (Lines{"draw c-1", "draw a0", "draw b0"}));
    Add("d0", 0);
    engine_.Update(0.25f);
    EXPECT_EQ(Take(), (Lines{"update c-1", "update a0", "update b0", "update d0"}));
}

TEST_F(AnimEngineTest, RenderLayersDrawsTheInclusiveRangeOnly) {
    Add("l1", 1);
    Add("l2", 2);
    Add("l3", 3);
    // A step of 0 sorts the list without using up any time; the update lines it writes are then
    // thrown away by Take.
    engine_.Update(0.0f);
    Take();
    engine_.RenderLayers(math::Vec2(), 1.0f, 2, 2);
    EXPECT_EQ(Take(), (Lines{"draw l2"}));
    // With the lower bound above the upper one no layer can match, so nothing is drawn and the
    // bounds are not swapped.
    engine_.RenderLayers(math::Vec2(), 1.0f, 3, 1);
    EXPECT_TRUE(Take().empty());
    engine_.RenderLayers(math::Vec2(), 1.0f, 1, 2);
    EXPECT_EQ(Take(), (Lines{"draw l1", "draw l2"}));
}

TEST_F(AnimEngineTest, BaseUpdateFinishesOnlyOnceTheRemainingTimeIsBelowZero) {
    // A plain base action is used so that the journal holds nothing but the report. The remaining
    // time goes 0.5, 0.25, 0, -0.25, and only the third step takes it below zero.
    AnimActionBase* a = new AnimActionBase(&engine_, 0.5f, 0.0f);
    a->finish_callback = &OnFinish;
    a->finish_user = &journal_;
    engine_.AddAction(a);
    engine_.Update(0.25f);
    engine_.Update(0.25f);  // remaining exactly 0: not yet
    EXPECT_EQ(engine_.GetActionCount(), 1u);
    EXPECT_TRUE(journal_.empty());
    engine_.Update(0.25f);
    EXPECT_EQ(Take(), (Lines{"finish 1 layer 0"}));
    EXPECT_FALSE(engine_.HasActions());
}

TEST_F(AnimEngineTest, FinishedActionIsReportedDeletedAndItsFollowUpDrawnBeforeItsFirstUpdate) {
    Probe* first = Add("first", 5);
    first->finish_callback = &OnFinish;
    first->finish_user = &journal_;
    first->finish_on_update = true;
    // The follow-up waits inside its predecessor and joins the engine when that one is deleted.
    // Deletion comes after the update pass, so "next" misses the updates of that call and can be
    // drawn once before its first one.
    first->AddNext(new Probe(&engine_, &journal_, "next"));
    engine_.Update(0.25f);
    EXPECT_EQ(Take(), (Lines{"update first", "finish 1 layer 5", "delete first"}));
    ASSERT_EQ(engine_.GetActionCount(), 1u);
    engine_.Render(math::Vec2(), 1.0f);
    EXPECT_EQ(Take(), (Lines{"draw next"}));
    engine_.Update(0.25f);
    EXPECT_EQ(Take(), (Lines{"update next"}));
}

TEST_F(AnimEngineTest, KilledActionsGetOneMoreUpdateThenGoSilentlyWithTheirFollowUps) {
    Probe* a = Add("a");
    a->finish_callback = &OnFinish;
    a->finish_user = &journal_;
    a->AddNext(new Probe(&engine_, &journal_, "a-next"));
    Probe* b = Add("b");
    b->finish_on_update = true;  // killed and finished: still silent
    b->finish_callback = &OnFinish;
    b->finish_user = &journal_;
    // KillAll only marks the actions; nothing is deleted until the next Update. That is why both
    // are still drawn and both get one more update.
    engine_.KillAll();
    engine_.Render(math::Vec2(), 1.0f);  // still drawn until the next Update
    EXPECT_EQ(Take(), (Lines{"draw a", "draw b"}));
    engine_.Update(0.25f);
    // The deletions run from the back of the list, b before a. The follow-up of a killed action is
    // deleted along with it instead of being handed to the engine, so KillAll also ends chains.
    // Neither action sends a finish report, although b finished in the same pass.
    EXPECT_EQ(Take(), (Lines{"update a", "update b", "delete b", "delete a", "delete a-next"}));
    EXPECT_FALSE(engine_.HasActions());
}

// A screen that never updates the engine still sees killed actions listed: they are not running.
TEST_F(AnimEngineTest, KilledActionsDoNotCountAsRunningBeforeTheyAreDeleted) {
    EXPECT_FALSE(engine_.HasRunningActions());
    Add("a");
    Add("b");
    EXPECT_TRUE(engine_.HasRunningActions());
    engine_.KillAll();
    // The two queries part here: HasActions counts everything still listed, while
    // HasRunningActions leaves out what has been killed. Code that waits with HasActions and does
    // not update the engine would wait without end.
    EXPECT_TRUE(engine_.HasActions());
    EXPECT_FALSE(engine_.HasRunningActions());
    // One added after the kill runs.
    Add("c");
    EXPECT_TRUE(engine_.HasRunningActions());
    engine_.Update(0.25f);
    // Update clears away a and b and leaves c, which was added after the kill and so was not
    // marked by it.
    EXPECT_EQ(engine_.GetActionCount(), 1u);
    EXPECT_TRUE(engine_.HasRunningActions());
    Take();
}

// Adding an action from inside Update lengthens the list while the engine is walking through it.
// The pass has to notice the new length, and it must not hold on to list positions that a growing
// container may move.
TEST_F(AnimEngineTest, ActionsAddedDuringTheUpdatePassAreUpdatedInTheSamePass) {
    class Spawner : public Probe {
    public:
        using Probe::Probe;
        void Update(float dt) override {
            Probe::Update(dt);
            if (!spawned) {
                // Set before the child is added, so that the parent spawns once and not on each
                // update. The child is a plain Probe and adds nothing itself, which lets the pass
                // come to an end.
                spawned = true;
                engine->AddAction(new Probe(engine, journal, "child", 10.0f));
            }
        }
        bool spawned = false;
        std::vector<std::string>* journal = nullptr;
    };
    auto* s = new Spawner(&engine_, &journal_, "parent");
    // Probe keeps its journal pointer private, so Spawner needs its own copy for the child. It
    // starts as null and has to be set before the first Update.
    s->journal = &journal_;
    engine_.AddAction(s);
    engine_.Update(0.25f);
    EXPECT_EQ(Take(), (Lines{"update parent", "update child"}));
}

TEST_F(AnimEngineTest, PositiveDelayHoldsTheActionBackThenReportsItsStart) {
    // The delay falls from 0.5 to 0.25 and then to 0, and reaching 0 is enough to start. A
    // duration behaves differently, as it has to fall below zero. While it waits the action is
    // drawn but not updated.
    Probe* d = Add("late", 0, 10.0f, 0.5f);
    d->start_callback = &OnStart;
    d->start_user = &journal_;
    Probe* now = Add("now", 0, 10.0f, 0.0f);
    now->start_callback = &OnStart;  // a delay of 0 never reports a start
    now->start_user = &journal_;
    engine_.Update(0.25f);
    EXPECT_EQ(Take(), (Lines{"update now"}));
    engine_.Render(math::Vec2(), 1.0f);
    EXPECT_EQ(Take(), (Lines{"draw late", "draw now"}));
    engine_.Update(0.25f);  // the delay has run out: start, then its first update
    EXPECT_EQ(Take(), (Lines{"start 0", "update late", "update now"}));
    EXPECT_TRUE(d->IsStarted());
}

TEST_F(AnimEngineTest, NegativeDelayNeverHoldsAnActionForEver) {
    // A negative delay counts as no delay, so the first update comes at once. The duration then
    // goes 0.25, 0, -0.25, and the action is deleted in the second step.
    Probe* p = Add("neg", 0, 0.25f, -1.0f);
    engine_.Update(0.25f);
    engine_.Update(0.25f);
    EXPECT_EQ(Take(), (Lines{"update neg", "update neg", "delete neg"}));
    (void)p;
}

TEST_F(AnimEngineTest, EmptyEngineDoesNothingAndMinigamesCanWaitForTheListToEmpty) {
    engine_.Update(0.25f);
    engine_.Render(math::Vec2(), 1.0f);
    engine_.RenderLayers(math::Vec2(), 1.0f, -100, 100);
    EXPECT_FALSE(engine_.HasActions());
    Add("fly", 0, 0.5f);
    EXPECT_TRUE(engine_.HasActions());
    int frames = 0;
    // The limit of 10 frames turns an action that never ends into a failed test instead of a hang.
    // Three frames are expected, because 0.5 s has to fall below zero in steps of 0.25.
    while (engine_.HasActions() && frames < 10) {
        engine_.Update(0.25f);
        ++frames;
    }
    EXPECT_EQ(frames, 3);
}

TEST(AnimEngineLifetime, DestroyingTheEngineDeletesEveryActionWithoutReports) {
    // The inner block ends the engine's life while the journal is still there to be read.
    std::vector<std::string> journal;
    {
        AnimationEngine engine;
        auto* p = new Probe(&engine, &journal, "p");
        p->finish_callback = &OnFinish;
        p->finish_user = &journal;
        // Marked as finished by hand, with a callback set, to show that reports come from Update
        // alone: the destructor deletes the action without calling it.
        p->finished = true;
        p->AddNext(new Probe(&engine, &journal, "q"));
        engine.AddAction(p);
        engine.AddAction(nullptr);  // ignored
        EXPECT_EQ(engine.GetActionCount(), 1u);
    }
    // The follow-up q is deleted together with p; it is not handed to an engine that is itself
    // going away.
    EXPECT_EQ(journal, (std::vector<std::string>{"delete p", "delete q"}));
}

TEST(AnimEngineLifetime, ActionDeletedOutsideTheEngineHandsItsFollowUpsOver) {
    std::vector<std::string> journal;
    AnimationEngine engine;
    auto* p = new Probe(&engine, &journal, "p");
    p->AddNext(new Probe(&engine, &journal, "q"));
    // p was never added, so deleting it here is the test's job. Its destructor passes q to the
    // engine it was constructed with, and from then on the engine owns q and deletes it.
    delete p;
    ASSERT_EQ(engine.GetActionCount(), 1u);
    EXPECT_EQ(engine.GetActions()[0]->GetNext().size(), 0u);
    EXPECT_EQ(AnimationEngine::GetInstance(), AnimationEngine::GetInstance());
}
