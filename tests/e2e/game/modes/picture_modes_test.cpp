// The picture modes of the real game on the demo data, each played to its summary by injected
// drags and clicks: the jigsaw (a drop 20 pixels from the place snaps, 22 pixels stays; the
// continue button after the last piece; the clock stands still), the counterfeit pairs (twins
// fly together, a mismatch reshuffles with the "failed" banner, never while the game is paused
// after the focus went and came back) and the find-the-counterfeit rounds (the counterfeit wins,
// a genuine copy reshuffles), and a jigsaw without its level going back to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/game_rms.h"
#include "game/data/oxr_modes.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/counterfeits/oxr_cf_rounds.h"
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "game/modes/counterfeits/oxr_minigame_rc_state.h"
#include "game/modes/oxr_layout.h"
#include "game/modes/pictures/oxr_minigame_js_state.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio_manager.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/mode_points.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

namespace save = oxr::save;
using math::Vec2;

// A mode's layout holds its file's points in the file's order (`filed` gets the file's copy):
// the modes scatter their pictures over the points, never the points themselves.
void ExpectPointsAsFiled(const oxr::OXRLayout* played, oxr::OXRLayout& filed) {
    ASSERT_NE(played, nullptr);
    ASSERT_TRUE(filed.Load(played->GetFileName()));
    ASSERT_EQ(played->GetCount(), filed.GetCount());
    for (int i = 0; i < filed.GetCount(); ++i) {
        EXPECT_EQ(played->GetPoint(i)->x, filed.GetPoint(i)->x) << "point " << i;
        EXPECT_EQ(played->GetPoint(i)->y, filed.GetPoint(i)->y) << "point " << i;
        EXPECT_EQ(played->GetPoint(i)->Rot, filed.GetPoint(i)->Rot) << "point " << i;
    }
}

class PictureModesTest : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        // Timed: the summary, not the money box.
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed()));
    }
    // The slot started from the map, then the mode's state.
    void Start(int location, int slot, const std::string& state) {
        const oxr::OXRMinigameRecord* record = gamekit::ChooseSlot(location, slot, false);
        ASSERT_NE(record, nullptr);
        const oxr::OXRModeInfo* mode = oxr::FindMode(record->Type);
        ASSERT_NE(mode, nullptr) << record->Type;
        ASSERT_EQ(mode->state, state);
        ASSERT_NO_FATAL_FAILURE(EnterMode(location, slot, state, false));
    }
    // The slot's record names `data`, which the data lacks, while the mode's state is entered:
    // `back` tells whether the game went back to the map. The log is cleared just before.
    void EnterWithoutData(int location, int slot, const char* data, const std::string& state,
                          bool& back) {
        oxr::SetInt(save::kCurrentLocation, location);
        oxr::SetInt(save::kCurrentSlot, slot);
        gamekit::RecordSwap record(oxr::GetCurrentMinigameData());
        ASSERT_TRUE(record);
        record->Data = data;
        ClearLog();
        ASSERT_TRUE(RunLua("GoToState('" + state + "')"));
        back = WaitForState("map", 900);
    }
    // Frames until the mode takes input (the intro story and the banners gone).
    bool UntilPlay(oxr::OXRMinigameState* mode, int max = 900) {
        return RunUntil([mode] { return mode->IsInputAllowed(); }, max);
    }
    static bool PopupVisible(const std::string& name) { return gamekit::PopupVisible(name); }
    static int Px(float x) { return int(std::lround(x * 1024.0f)); }
    static int Py(float y) { return int(std::lround(y * 768.0f)); }
    // A player's drag: press, hold, move in steps, let go.
    void Drag(int x0, int y0, int x1, int y1) {
        Move(x0, y0);
        ASSERT_TRUE(RunFrames(1));
        ASSERT_NO_FATAL_FAILURE(HoldButton(x0, y0, true, 3));
        for (int k = 1; k <= 6; ++k) {
            ASSERT_NO_FATAL_FAILURE(MoveHeld(x0 + (x1 - x0) * k / 6, y0 + (y1 - y0) * k / 6));
        }
        ASSERT_NO_FATAL_FAILURE(HoldButton(x1, y1, false, 2));
    }
    // The summary shows, then its OK leads to the shop.
    void FinishAtSummary(oxr::OXRMinigameState* mode, const std::string& shot) {
        ASSERT_TRUE(RunUntil([mode] { return mode->IsGameOver(); }, 900));
        ASSERT_TRUE(RunUntil([] { return PopupVisible("minigame_summary"); }, 900));
        ASSERT_TRUE(RunFrames(200));  // every line of it faded in
        KeepShot(shot);
    }
};

// --- the jigsaw ----------------------------------------------------------------------------------

class JigsawTest : public PictureModesTest {
protected:
    static oxr::OXRMinigameJSState* JS() { return oxr::GetStateMinigameJS(); }
    // A pixel where the player takes `piece` (the topmost loose piece there), or false.
    static bool Grip(const oxr::OXRJSPiece& piece, int& x, int& y) {
        const Vec2 at = piece.sprite.GetPosition(), size = piece.sprite.GetSize();
        for (int gy = 2; gy < 9; ++gy)
            for (int gx = 2; gx < 9; ++gx) {
                const Vec2 p = at + Vec2(size.x * float(gx) / 10.0f, size.y * float(gy) / 10.0f);
                x = Px(p.x), y = Py(p.y);
                if (JS()->GetBoard().PieceAt(Vec2(float(x) / 1024.0f, float(y) / 768.0f)) == &piece)
                    return true;
            }
        return false;
    }
    // Drags the piece to its place moved by (dx, dy) pixels; false when no pixel grips it.
    bool DragTo(const oxr::OXRJSPiece& piece, int dx, int dy) {
        int x = 0, y = 0;
        if (!Grip(piece, x, y)) return false;
        const Vec2 move = piece.place - piece.sprite.GetPosition();
        Drag(x, y, x + Px(move.x) + dx, y + Py(move.y) + dy);
        return true;
    }
};

TEST_F(JigsawTest, PiecesSnapWithinTheRadiusAndTheContinueButtonEndsTheGame) {
    // The bakery's jigsaw: location 0, slot 4.
    ASSERT_NO_FATAL_FAILURE(Start(0, 4, "minigame_js"));
    oxr::OXRMinigameJSState* js = JS();
    ASSERT_NE(js, nullptr);
    ASSERT_TRUE(UntilPlay(js));
    oxr::OXRJSBoard& board = js->GetBoard();
    ASSERT_GE(board.Count(), 12);
    EXPECT_EQ(board.PlacedCount(), 0);
    oxr::OXRLayout filed;
    ASSERT_NO_FATAL_FAILURE(ExpectPointsAsFiled(js->GetLayout(), filed));
    KeepShot("js_start.png");
    // No counter: it would show the puzzle's number, always 1, which tells a player nothing.
    for (const char* name : {"minigame_counter", "minigame_counter_label"})
        EXPECT_EQ(GetUIMan()->GetPanel("minigame_js")->GetWidgetByName(name), nullptr) << name;

    // 19 pixels to the right (the grip rounds to whole pixels: 18.5-19.5) is at most 0.0191 of
    // the screen: it snaps.
    const oxr::OXRJSPiece* first = board.Pieces().back().get();
    ASSERT_TRUE(DragTo(*first, 19, 0));
    EXPECT_TRUE(first->placed);
    EXPECT_FLOAT_EQ(first->sprite.GetPosition().x, first->place.x);
    // 22 pixels is 0.0215: the piece stays where it was dropped, loose.
    const oxr::OXRJSPiece* second = board.Pieces().front().get();
    ASSERT_TRUE(DragTo(*second, 22, 0));
    EXPECT_FALSE(second->placed);
    EXPECT_NEAR(second->sprite.GetPosition().x, second->place.x + 22.0f / 1024.0f, 1.5f / 1024.0f);
    EXPECT_EQ(board.PlacedCount(), 1);

    // Every other piece into its place, each as the player takes it from the top.
    for (int round = 0; round < 4 && !board.AllPlaced(); ++round)
        for (int i = board.Count() - 1; i >= 0; --i) {
            const oxr::OXRJSPiece& piece = *board.Pieces()[size_t(i)];
            if (!piece.placed) DragTo(piece, 0, 0);
            if (board.AllPlaced()) break;
        }
    ASSERT_TRUE(board.AllPlaced());
    ui::UIWidget* button = js->GetContinue();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetIsVisible());
    EXPECT_FALSE(js->IsCompleteShown());  // two frames after the drop: not yet
    // half a second later the picture is finished, the clock stops and the button comes
    ASSERT_TRUE(RunUntil([js] { return js->IsCompleteShown(); }, 60));
    EXPECT_TRUE(js->GetTimePaused());
    EXPECT_TRUE(button->GetIsVisible());
    EXPECT_EQ(button->GetEventScript(ui::EVENT_LMB_RELEASE),
              "GetStateMinigameJS():QueueEndGame();");
    const int elapsed = js->GetElapsed();
    ASSERT_TRUE(RunFrames(150));
    EXPECT_EQ(js->GetElapsed(), elapsed);
    EXPECT_FALSE(js->IsGameOver());  // only the button ends the game
    KeepShot("js_done.png");
    ClickAt("minigame_continue", 0);
    ASSERT_NO_FATAL_FAILURE(FinishAtSummary(js, "js_summary.png"));
    EXPECT_EQ(oxr::GetStar(0, 4), js->GetStars());
    EXPECT_GE(js->GetStars(), 1);
}

TEST_F(JigsawTest, AHintPutsOnePieceInPlaceForTheTimePenalty) {
    ASSERT_NO_FATAL_FAILURE(Start(0, 4, "minigame_js"));
    oxr::OXRMinigameJSState* js = JS();
    ASSERT_TRUE(UntilPlay(js));
    const int money = js->GetRoundMoney() + js->GetPendingMoney();
    const int elapsed = js->GetElapsed();
    ASSERT_TRUE(RunLua("GetStateMinigameJS():ShowHint()"));
    EXPECT_EQ(js->GetBoard().PlacedCount(), 1);
    EXPECT_EQ(js->GetElapsed(), elapsed + oxr::GetCurrentMinigameData()->HintTimePenalty);
    EXPECT_EQ(js->GetRoundMoney() + js->GetPendingMoney(), money);  // a hint pays nothing
    // the hint is spent: the next one places nothing
    ASSERT_TRUE(RunLua("GetStateMinigameJS():ShowHint()"));
    EXPECT_EQ(js->GetBoard().PlacedCount(), 1);
}

TEST_F(JigsawTest, AMissingLevelIsLoggedAndTheGameGoesBackToTheMap) {
    // the demo's levels are all there: the record names one that is not
    bool back = false;
    ASSERT_NO_FATAL_FAILURE(EnterWithoutData(0, 4, "js_nowhere", "minigame_js", back));
    EXPECT_TRUE(back);
    EXPECT_TRUE(LogHas("Unable to load JS files from file levels/js_nowhere.lua!"));
    EXPECT_EQ(oxr::GetStar(0, 4), 0);
}

// --- the counterfeit pairs
// ------------------------------------------------------------------------

class CounterfeitTest : public PictureModesTest {
protected:
    // A pixel that hits the item and no item above it.
    static bool ClickPoint(const oxr::OXRMinigameCFState* mode,
                           const oxr::OXRMinigameCFState::Item& item, int& x, int& y) {
        return modepoints::PicturePoint(mode, item, x, y);
    }
    template <class Mode>
    void ClickItem(Mode* mode, const oxr::OXRMinigameCFState::Item& item) {
        int x = 0, y = 0;
        ASSERT_TRUE(ClickPoint(mode, item, x, y)) << item.name;
        ClickAt(x, y, 2);
    }
    // Frames until the round's pictures stand still, input is allowed and no banner is on its
    // way in or out (nor the dimming behind it).
    template <class Mode>
    bool UntilSettled(Mode* mode) {
        return RunUntil([mode] { return gamekit::PicturesSettled(mode); }, 900);
    }
    // Frames until round `round` is laid, its banner (when the data has one) came and went and
    // its pictures stand still.
    template <class Mode>
    bool UntilRound(Mode* mode, int round) {
        if (!RunUntil([mode, round] { return mode->GetRoundsDone() == round; }, 900)) return false;
        RunUntil([] { return PopupVisible("new_round"); }, 90);
        return UntilSettled(mode);
    }
    // The mode's layout still holds its file's points in the file's order (the shuffles move
    // the pictures, never the points), and every picture stands on one of them, turned by it.
    static void ExpectLayoutAsFiled(const oxr::OXRMinigameCFState* mode) {
        oxr::OXRLayout filed;
        ASSERT_NO_FATAL_FAILURE(ExpectPointsAsFiled(mode->GetLayout(), filed));
        for (const auto& item : mode->GetItems()) {
            const Vec2 c = oxr::OXRMinigameCFState::CentreOf(*item);
            int on = -1;
            for (int i = 0; i < filed.GetCount() && on < 0; ++i)
                if (std::abs(filed.GetPoint(i)->x - c.x) < 1e-4f &&
                    std::abs(filed.GetPoint(i)->y - c.y) < 1e-4f)
                    on = i;
            ASSERT_GE(on, 0) << item->name << " stands on no point";
            EXPECT_FLOAT_EQ(item->sprite->GetRotation(), -filed.GetPoint(on)->Rot) << item->name;
        }
    }
    static std::vector<std::string> Names(const oxr::OXRMinigameCFState* mode) {
        std::vector<std::string> names;
        for (const auto& item : mode->GetItems()) names.push_back(item->name);
        return names;
    }
    // Where every picture stands, in pixels of the screen.
    static std::vector<std::pair<int, int>> Places(const oxr::OXRMinigameCFState* mode) {
        std::vector<std::pair<int, int>> places;
        for (const auto& item : mode->GetItems()) {
            const Vec2 c = oxr::OXRMinigameCFState::CentreOf(*item);
            places.emplace_back(Px(c.x), Py(c.y));
        }
        return places;
    }
    // One of the twins (`first`) and a picture that is not its twin (`second`).
    static void WrongPair(const oxr::OXRMinigameCFState* mode, int& first, int& second) {
        const auto [a, b] = oxr::cf::FindTwins(Names(mode));
        ASSERT_GE(a, 0);
        second = 0;
        while (second == a || second == b) ++second;
        ASSERT_LT(size_t(second), mode->GetItems().size());
        first = a;
    }
    void ClickWrongPair(oxr::OXRMinigameCFState* mode) {
        int first = 0, second = 0;
        ASSERT_NO_FATAL_FAILURE(WrongPair(mode, first, second));
        ClickItem(mode, *mode->GetItems()[size_t(first)]);
        ClickItem(mode, *mode->GetItems()[size_t(second)]);
    }
};

TEST_F(CounterfeitTest, TwinsFlyTogetherAMismatchReshufflesAndTheRoundsEndInTheSummary) {
    // The bakery's counterfeit pairs: location 0, slot 1.
    ASSERT_NO_FATAL_FAILURE(Start(0, 1, "minigame_cf"));
    oxr::OXRMinigameCFState* cf = oxr::GetStateMinigameCF();
    ASSERT_NE(cf, nullptr);
    const int rounds = oxr::GetCurrentMinigameData()->Var1;
    ASSERT_GE(rounds, 1);
    ASSERT_TRUE(UntilRound(cf, 1));
    KeepShot("cf_round.png");

    // Two different pictures: the failed banner, and every picture on another point.
    {
        const auto names = Names(cf);
        const auto [a, b] = oxr::cf::FindTwins(names);
        ASSERT_GE(a, 0);
        int other = 0;
        while (other == a || other == b) ++other;
        std::vector<Vec2> before;
        for (const auto& item : cf->GetItems()) before.push_back(item->sprite->GetPosition());
        ClickItem(cf, *cf->GetItems()[size_t(a)]);
        ASSERT_NE(cf->GetSelected(), nullptr);
        ClickItem(cf, *cf->GetItems()[size_t(other)]);
        EXPECT_TRUE(audio::AudioManager::GetInstance().IsEventPlaying("event_invalid"));
        EXPECT_EQ(cf->GetSelected(), nullptr);
        EXPECT_TRUE(cf->GetItems().front()->fading);
        int moved = 0;
        for (size_t i = 0; i < before.size(); ++i)
            moved += cf->GetItems()[i]->sprite->GetPosition().x != before[i].x;
        EXPECT_GT(moved, 0);
        ASSERT_NO_FATAL_FAILURE(ExpectLayoutAsFiled(cf));
        ASSERT_TRUE(RunUntil([] { return PopupVisible("failed"); }, 120));
    }

    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(UntilRound(cf, round));
        const auto [a, b] = oxr::cf::FindTwins(Names(cf));
        ASSERT_GE(a, 0) << "a round without twins";
        ClickItem(cf, *cf->GetItems()[size_t(b)]);
        ClickItem(cf, *cf->GetItems()[size_t(a)]);
        EXPECT_TRUE(cf->IsRoundSolved());
        EXPECT_TRUE(cf->IsPairAnimating());
        // the flight, the rest and the shrinking: a little over a second
        ASSERT_TRUE(RunUntil([cf] { return !cf->IsPairAnimating(); }, 120));
    }
    ASSERT_NO_FATAL_FAILURE(FinishAtSummary(cf, "cf_summary.png"));
    EXPECT_EQ(oxr::GetStar(0, 1), cf->GetStars());
}

// With no window manager nothing hands the game its focus back once another window took it but
// the player's click in it: that click activates the window (the short pause after the focus
// returns follows), the game moves again, and a wrong pair reshuffles the board with the
// "failed" banner, never without it.
TEST_F(CounterfeitTest, AClickGivesTheFocusBackAndAWrongPairThenShowsTheFailedBanner) {
    ASSERT_NO_FATAL_FAILURE(Start(0, 1, "minigame_cf"));
    oxr::OXRMinigameCFState* cf = oxr::GetStateMinigameCF();
    ASSERT_TRUE(UntilRound(cf, 1));
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(RunUntil([] { return PopupVisible("pause"); }, 60));
    ASSERT_TRUE(RunFrames(60));
    EXPECT_FALSE(Flow()->IsActive());
    // the player resumes: that click is the window's
    ASSERT_NO_FATAL_FAILURE(ClickIn("pause", "PauseResume"));
    EXPECT_TRUE(window_->HasFocus());
    EXPECT_TRUE(RunUntil([] { return Flow()->IsActive(); }, 60));
    ASSERT_TRUE(UntilSettled(cf));
    const auto before = Places(cf);
    ASSERT_NO_FATAL_FAILURE(ClickWrongPair(cf));
    EXPECT_NE(Places(cf), before) << "a wrong pair left the board as it was";
    EXPECT_TRUE(RunUntil([] { return PopupVisible("failed"); }, 120))
        << "the board was reshuffled without the failed banner";
}

// For a moment after the window regains the focus the game stands still; clicks then leave the
// board alone (nothing chosen, nothing reshuffled). Once the game moves they count again.
TEST_F(CounterfeitTest, ClicksInThePauseAfterTheFocusReturnsLeaveTheBoardAlone) {
    ASSERT_NO_FATAL_FAILURE(Start(0, 1, "minigame_cf"));
    oxr::OXRMinigameCFState* cf = oxr::GetStateMinigameCF();
    ASSERT_TRUE(UntilRound(cf, 1));
    const auto before = Places(cf);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_FALSE(Flow()->IsActive());
    int first = 0, second = 0;
    ASSERT_NO_FATAL_FAILURE(WrongPair(cf, first, second));
    ASSERT_NO_FATAL_FAILURE(ClickItem(cf, *cf->GetItems()[size_t(first)]));
    EXPECT_EQ(cf->GetSelected(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(cf, *cf->GetItems()[size_t(second)]));
    ASSERT_FALSE(Flow()->IsActive()) << "the clicks came after the pause";
    EXPECT_EQ(cf->GetSelected(), nullptr);
    EXPECT_EQ(Places(cf), before);
    for (const auto& item : cf->GetItems()) EXPECT_FALSE(item->fading) << item->name;
    EXPECT_FALSE(cf->IsRoundSolved());

    ASSERT_TRUE(RunUntil([] { return Flow()->IsActive(); }, 60));
    ASSERT_TRUE(UntilSettled(cf));
    ASSERT_NO_FATAL_FAILURE(ClickWrongPair(cf));
    EXPECT_NE(Places(cf), before);
    EXPECT_TRUE(RunUntil([] { return PopupVisible("failed"); }, 120));
}

// The first chosen picture breathes (0.95 to 1.05 of its size, to and fro in a second), so the
// player sees the choice: over a second its square of the screen changes, another picture's
// stays as it was.
TEST_F(CounterfeitTest, TheChosenPicturePulsesOverASecond) {
    ASSERT_NO_FATAL_FAILURE(Start(0, 1, "minigame_cf"));
    oxr::OXRMinigameCFState* cf = oxr::GetStateMinigameCF();
    ASSERT_TRUE(UntilRound(cf, 1));
    ASSERT_GE(cf->GetItems().size(), 2u);
    const auto& chosen = *cf->GetItems()[0];
    const auto& other = *cf->GetItems()[1];
    ClickItem(cf, chosen);
    ASSERT_EQ(cf->GetSelected(), &chosen);
    // the squares the pictures stand in, with room for their growth
    auto square = [](const oxr::OXRMinigameCFState::Item& item) {
        const Vec2 c = oxr::OXRMinigameCFState::CentreOf(item), s = item.sprite->GetSize();
        const float r = std::max(s.x * 1024.0f, s.y * 768.0f) * 0.6f;
        return std::array<int, 4>{Px(c.x) - int(r), Py(c.y) - int(r), Px(c.x) + int(r),
                                  Py(c.y) + int(r)};
    };
    const auto a = square(chosen), b = square(other);
    const vt_test::Picture first = Shot();
    int most = 0;
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(RunFrames(10));
        const vt_test::Picture now = Shot();
        most = std::max(most, vt_test::ChangedPixels(now, first, a[0], a[1], a[2], a[3], 24));
        EXPECT_EQ(vt_test::ChangedPixels(now, first, b[0], b[1], b[2], b[3], 24), 0);
    }
    // a 5 % change of a picture some 130 pixels across moves its outline by a few pixels all
    // round: hundreds of pixels
    EXPECT_GT(most, 200) << "the chosen picture did not change size";
    EXPECT_EQ(cf->GetSelected(), &chosen);
}

TEST_F(CounterfeitTest, ThePairsHintTakesDecoysAwayAndLeavesTheTwins) {
    ASSERT_NO_FATAL_FAILURE(Start(0, 1, "minigame_cf"));
    oxr::OXRMinigameCFState* cf = oxr::GetStateMinigameCF();
    ASSERT_TRUE(UntilRound(cf, 1));
    const size_t before = cf->GetItems().size();
    ASSERT_GE(before, 3u);
    const int elapsed = cf->GetElapsed();
    const auto [a, b] = oxr::cf::FindTwins(Names(cf));
    ASSERT_GE(a, 0);
    const std::string twin = cf->GetItems()[size_t(a)]->name;
    ASSERT_TRUE(RunLua("GetStateMinigameCF():ShowHint()"));
    EXPECT_EQ(cf->GetElapsed(), elapsed + oxr::GetCurrentMinigameData()->HintTimePenalty);
    ASSERT_TRUE(RunFrames(30));  // the decoys fade and go
    size_t n = before / 2;
    if (before - n < 2) n = before - 2;
    EXPECT_EQ(cf->GetItems().size(), before - n);
    const auto names = Names(cf);
    EXPECT_EQ(std::count(names.begin(), names.end(), twin), 2);
}

TEST_F(CounterfeitTest, ARoundMissingFromTheTableIsLoggedAndTheGameGoesBackToTheMap) {
    // the demo's rounds are all there: the record names a set that has none
    bool back = false;
    ASSERT_NO_FATAL_FAILURE(EnterWithoutData(0, 1, "cf_nowhere", "minigame_cf", back));
    EXPECT_TRUE(back);
    EXPECT_TRUE(LogHas("no round cf_nowhere_1 in infos/counterfeit_data.lua"));
    EXPECT_EQ(oxr::GetStar(0, 1), 0);
}

TEST_F(CounterfeitTest, TheCounterfeitWinsItsRoundAndAGenuineCopyReshuffles) {
    // The market's find-the-counterfeit: location 1, slot 2, set cf002.
    ASSERT_NO_FATAL_FAILURE(Start(1, 2, "minigame_rc"));
    oxr::OXRMinigameRCState* rc = oxr::GetStateMinigameRC();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(oxr::OXRMinigameRCState::SetName(), "cf002");
    const int rounds = oxr::GetCurrentMinigameData()->Var1;
    ASSERT_TRUE(UntilRound(rc, 1));
    KeepShot("rc_round.png");
    // the market's own things
    EXPECT_NE(rc->GetItems().front()->name.find("cf_market/"), std::string::npos);

    // a genuine copy: the failed banner and a reshuffle, the round goes on
    {
        const auto names = Names(rc);
        const int fake = oxr::cf::FindUnique(names);
        ASSERT_GE(fake, 0);
        EXPECT_EQ(names[size_t(fake)] == rc->GetReferenceName(), false);
        ClickItem(rc, *rc->GetItems()[size_t(fake == 0 ? 1 : 0)]);
        EXPECT_FALSE(rc->IsRoundSolved());
        EXPECT_TRUE(rc->GetItems().front()->fading);
        ASSERT_NO_FATAL_FAILURE(ExpectLayoutAsFiled(rc));
        ASSERT_TRUE(RunUntil([] { return PopupVisible("failed"); }, 120));
    }
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(UntilRound(rc, round));
        const int fake = oxr::cf::FindUnique(Names(rc));
        ASSERT_GE(fake, 0);
        ClickItem(rc, *rc->GetItems()[size_t(fake)]);
        // solved: paid on the next update, then the next round or, after the last, the board
        // cleared for the "completed" banner
        EXPECT_TRUE(rc->IsRoundSolved() || rc->GetRoundsDone() > round || rc->GetItems().empty());
    }
    ASSERT_NO_FATAL_FAILURE(FinishAtSummary(rc, "rc_summary.png"));
    EXPECT_EQ(oxr::GetStar(1, 2), rc->GetStars());
}

// Copies a hint takes away only ever shrink out: a genuine copy clicked while they fade (or a
// hint asked while the round's pictures still grow in) brings none of them back.
TEST_F(CounterfeitTest, CopiesAHintTookAwayNeverComeBack) {
    ASSERT_NO_FATAL_FAILURE(Start(1, 2, "minigame_rc"));
    oxr::OXRMinigameRCState* rc = oxr::GetStateMinigameRC();
    ASSERT_TRUE(UntilRound(rc, 1));
    const size_t before = rc->GetItems().size();
    ASSERT_TRUE(RunLua("GetStateMinigameRC():ShowHint()"));
    ASSERT_TRUE(RunFrames(5));          // a third of their way out
    std::map<const void*, float> gone;  // the removed copies and their last size
    const oxr::OXRMinigameCFState::Item* genuine = nullptr;
    const std::string fake = rc->GetItems()[size_t(oxr::cf::FindUnique(Names(rc)))]->name;
    for (const auto& item : rc->GetItems()) {
        if (item->removed)
            gone[item.get()] = item->scale;
        else if (item->name != fake)
            genuine = item.get();
    }
    ASSERT_FALSE(gone.empty());
    ASSERT_NE(genuine, nullptr);
    // a wrong click while they fade: every other copy shrinks out and grows in elsewhere
    ClickItem(rc, *genuine);
    bool failed = false;
    for (int frame = 0; frame < 90; ++frame) {
        failed |= PopupVisible("failed");
        for (const auto& item : rc->GetItems()) {
            auto it = gone.find(item.get());
            if (it == gone.end()) continue;
            EXPECT_LE(item->scale, it->second) << item->name << " grows back, frame " << frame;
            it->second = item->scale;
        }
        ASSERT_TRUE(RunFrames(1));
    }
    EXPECT_TRUE(failed);
    size_t n = before / 2;
    if (before - n < 3) n = before - 1;
    EXPECT_EQ(rc->GetItems().size(), before - n);
    for (const auto& item : rc->GetItems()) EXPECT_FALSE(item->removed) << item->name;
}

TEST_F(CounterfeitTest, TheOddOneHintLeavesTheCounterfeitAmongFewerCopies) {
    ASSERT_NO_FATAL_FAILURE(Start(1, 2, "minigame_rc"));
    oxr::OXRMinigameRCState* rc = oxr::GetStateMinigameRC();
    ASSERT_TRUE(UntilRound(rc, 1));
    const size_t before = rc->GetItems().size();
    const std::string fake = rc->GetItems()[size_t(oxr::cf::FindUnique(Names(rc)))]->name;
    ASSERT_TRUE(RunLua("GetStateMinigameRC():ShowHint()"));
    ASSERT_TRUE(RunUntil([rc, before] { return rc->GetItems().size() < before; }, 120));
    ASSERT_TRUE(RunFrames(30));
    // half of the pictures go (all but the counterfeit when fewer than three would stay)
    size_t n = before / 2;
    if (before - n < 3) n = before - 1;
    EXPECT_EQ(rc->GetItems().size(), before - n);
    const int unique = oxr::cf::FindUnique(Names(rc));
    ASSERT_GE(unique, 0);
    EXPECT_EQ(rc->GetItems()[size_t(unique)]->name, fake);
}

}  // namespace
