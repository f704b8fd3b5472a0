// The makers of the allow-list (the bindings whose things alive at once are bounded), on the real
// program with a player: each made to its bound over several runs, the next refused and the
// engine holding no more; and the fades the engine frees (cleared, of an effect that never falls
// quiet, on a screen left) freed with their count, over more of them than the bound in a
// program's life.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/data_made.h"
#include "shell/console.h"
#include "support/game/game_kit.h"
#include "support/hostile_program.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

// How a screen's script makes one thing of a maker, on the widget `w` it names.
struct MakerRow {
    const char* binding;
    const char* widget;   // the widget the things go on (the engine counts its movers)
    const char* prepare;  // run once before: what makes the widget there
    const char* make;     // one call, its thing alive for an hour
};

const MakerRow kMakerRows[] = {
    {"UIMoveProgress", "LoadingProgress", "GetUIMan():AddPanel('ui/loading2.ui')",
     "UIMoveProgress(w, 3600, 0, 1, '')"},
    {"AddNumCounter", "MenuLogo", "", "AddNumCounter(w, Vec2(0, 3600), 0, 100, '')"},
    {"AddUIPartFade", "MenuTagline", "",
     "AddUIPartFade(w, Vec2(0, 3600), Vec2(1, 0), 'effects/ui_popup_fx.p2d', '')"},
};

const char kOrigin[] = "ui/oxr_menu.ui, widget PLAY, event lmb_release";

class HostileMakers : public vt_test::HostileProgram {
protected:
    // The menu with one player, past the opening and the shop's introduction.
    void StartWithAPlayer(const std::vector<std::pair<std::string, std::string>>& files = {}) {
        ASSERT_NO_FATAL_FAILURE(StartToMenu(files));
        ASSERT_NO_FATAL_FAILURE(
            gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed().OpeningSeen().ShopDone()));
        ASSERT_EQ(GetRMS()->GetProfileC(), 1);
    }
    // `code` run as a screen's script, with `w` the widget of that name.
    static int On(const std::string& widget, const std::string& code) {
        return GetConsole().RunData("local w = GetUIMan():GetWidget('" + widget + "') " + code,
                                    kOrigin);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(run_->Frame());
    }
    static std::string State() {
        return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName();
    }
    void GoTo(const std::string& state) {
        ASSERT_EQ(GetConsole().Command("GoToState('" + state + "')"), 1);
        ASSERT_TRUE(run_->FramesUntil([&state] {
            return State() == state &&
                   !gameflow::GameFlowManager::GetInstance()->GetTransitions().IsRunning();
        })) << State();
    }
    static std::string Full(const luaplus::AllowedName& entry) {
        return "refused: " + std::string(entry.name) + ": " + std::to_string(entry.bounds.at_once) +
               " of what it made are alive";
    }
};

// Each listed maker, in runs of as many calls as a run may make, to its bound of things alive at
// once: the next call is refused in one line, and the widget holds exactly the bound, then no
// more in later frames. A maker added to the list without a row here fails.
TEST_F(HostileMakers, EveryListedMakerIsRefusedAtItsBoundOfThingsAlive) {
    ASSERT_NO_FATAL_FAILURE(StartWithAPlayer());
    const luaplus::AllowList& list = luaplus::DataAllowList();
    int makers = 0;
    for (size_t i = 0; i < list.binding_count; ++i) {
        const luaplus::AllowedName& entry = list.bindings[i];
        const luaplus::Bounds& bounds = entry.bounds;
        if (bounds.at_once <= 0) continue;
        ++makers;
        SCOPED_TRACE(entry.name);
        const auto row =
            std::find_if(std::begin(kMakerRows), std::end(kMakerRows),
                         [&](const MakerRow& r) { return entry.name == std::string(r.binding); });
        if (row == std::end(kMakerRows)) {
            ADD_FAILURE() << entry.name << " bounds its things alive and has no row";
            continue;
        }
        if (*row->prepare) {
            ASSERT_EQ(GetConsole().RunData(row->prepare, kOrigin), 1);
        }
        ui::UIWidget* widget = GetUIMan()->GetWidget(row->widget);
        ASSERT_NE(widget, nullptr) << row->widget;
        const size_t own = widget->GetMoverCount();
        env_->ClearLog();
        int made = 0, runs = 0;
        while (made < bounds.at_once) {
            const int n = bounds.per_run > 0 ? std::min(bounds.per_run, bounds.at_once - made)
                                             : bounds.at_once - made;
            ASSERT_EQ(
                On(row->widget, "for i = 1, " + std::to_string(n) + " do " + row->make + " end"), 1)
                << "run " << runs;
            made += n;
            ++runs;
            EXPECT_EQ(widget->GetMoverCount(), own + size_t(made));
            EXPECT_EQ(luaplus::DataMade::Alive(&entry), made);
            ASSERT_NO_FATAL_FAILURE(Frames(2));
        }
        if (bounds.per_run > 0 && bounds.per_run < bounds.at_once) {
            EXPECT_GE(runs, 2);
        }
        EXPECT_EQ(On(row->widget, row->make), -1);
        EXPECT_EQ(vt_test::LinesWith(Log(), Full(entry)), 1);
        ASSERT_NO_FATAL_FAILURE(Frames(10));
        EXPECT_EQ(widget->GetMoverCount(), own + size_t(bounds.at_once));
        EXPECT_EQ(luaplus::DataMade::Alive(&entry), bounds.at_once);
        // Gone, they free their count: the maker makes again.
        widget->DeleteMovers();
        EXPECT_EQ(luaplus::DataMade::Alive(&entry), 0);
        EXPECT_EQ(On(row->widget, row->make), 1);
        widget->DeleteMovers();
    }
    EXPECT_EQ(makers, int(std::size(kMakerRows)));
    QuitCleanly();
}

// A content maker's effect whose sparks are born again as they die, and a panel of 64 buttons.
std::vector<std::pair<std::string, std::string>> FadeFiles() {
    std::string panel =
        "Panel = { Name = 'Fades', Pos = { 0, 0.9 }, Size = { 1, 0.1 }, Children = {\n";
    for (int i = 0; i < 64; ++i)
        panel += "  { Name = 'Fade" + std::to_string(i) + "', Pos = { " + std::to_string(i / 64.0) +
                 ", 0 }, Size = { 0.01, 0.01 } },\n";
    panel += "} }\n";
    return {
        {"effects/reborn.p2d",
         "Part2D = { { Image = 'fx/star.png', MaxC = 8, GenRate = 0, Lifespan = { 0.25, 0.25 },\n"
         "  MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 }, PartDie = { Group = 0, Probability = 100 } } "
         "}\n"},
        {"ui/fades.ui", panel},
    };
}

// More fades than may be alive at once, over a program's life, each freed as the engine frees
// it: stopped by ClearMovers (waiting out a delay of a million seconds), of an effect that never
// falls quiet (ended a particle's life and a second after their time), and on a screen left
// (waiting a million seconds). After each way, five rounds of 64 from runs of their own, the
// next fade is still made.
TEST_F(HostileMakers, FadesTheEngineFreesFreeTheirCountOverAProgramsLife) {
    ASSERT_NO_FATAL_FAILURE(StartWithAPlayer(FadeFiles()));
    const luaplus::AllowedName* fades = luaplus::DataAllowList().FindBinding("AddUIPartFade");
    ASSERT_NE(fades, nullptr);
    ASSERT_EQ(fades->bounds.at_once, 256);
    ASSERT_EQ(fades->bounds.per_run, 64);
    const int rounds = fades->bounds.at_once / fades->bounds.per_run + 1;
    const std::string waiting =
        "AddUIPartFade(w, Vec2(1e6, 1), Vec2(1, 0), 'effects/reborn.p2d', '')";
    env_->ClearLog();
    {
        SCOPED_TRACE("cleared");
        for (int round = 0; round < rounds; ++round) {
            ASSERT_EQ(On("MenuLogo", "for i = 1, 64 do " + waiting + " end"), 1) << round;
            ASSERT_NO_FATAL_FAILURE(Frames(2));
            ASSERT_EQ(On("MenuLogo", "w:ClearMovers()"), 1);
            EXPECT_EQ(luaplus::DataMade::Alive(fades), 0);
            ASSERT_NO_FATAL_FAILURE(Frames(2));
        }
    }
    {
        SCOPED_TRACE("an effect that never falls quiet");
        ASSERT_EQ(GetConsole().RunData("GetUIMan():AddPanel('ui/fades.ui')", kOrigin), 1);
        ASSERT_NE(GetUIMan()->GetWidget("Fade63"), nullptr);
        for (int round = 0; round < rounds; ++round) {
            ASSERT_EQ(
                GetConsole().RunData("for i = 0, 63 do AddUIPartFade(GetUIMan():GetWidget('Fade' "
                                     ".. i), Vec2(0, 0.1), Vec2(1, 0), 'effects/reborn.p2d', "
                                     "'') end",
                                     kOrigin),
                1)
                << round;
            // Its time, then a life and a second: 1.35 s, 81 frames.
            ASSERT_TRUE(
                run_->FramesUntil([&] { return luaplus::DataMade::Alive(fades) == 0; }, 120))
                << luaplus::DataMade::Alive(fades);
        }
    }
    {
        SCOPED_TRACE("a screen left");
        for (int round = 0; round < rounds; ++round) {
            for (const char* widget : {"MenuLogo", "MenuTagline", "PLAYERS", "SETTINGS"})
                ASSERT_EQ(On(widget, "for i = 1, 16 do " + waiting + " end"), 1) << round;
            EXPECT_EQ(luaplus::DataMade::Alive(fades), 64);
            ASSERT_NO_FATAL_FAILURE(GoTo("shop"));
            EXPECT_EQ(luaplus::DataMade::Alive(fades), 0);
            ASSERT_NO_FATAL_FAILURE(GoTo("menu"));
        }
    }
    EXPECT_EQ(vt_test::LinesWith(Log(), "of what it made are alive"), 0);
    EXPECT_EQ(On("MenuLogo", waiting), 1);
    EXPECT_EQ(luaplus::DataMade::Alive(fades), 1);
    QuitCleanly();
}

}  // namespace

namespace {

// Fades of an effect whose sparks are born again as they die, made in four runs of 64 on the
// widgets of a panel the data added and then hid: the 256 alive at once, the next refused. A
// hidden panel's widgets do not tick and leaving the screen does not reach a panel the data
// added, yet each fade ends with its own time (its duration, a life and a second, and a second's
// slack, behind the fades before it on its widget), frees its count, and fades are made again
// (before: 256 alive for good, every later fade refused).
TEST_F(HostileMakers, FadesOfANeverEndingEffectEndWithTheirOwnTimeWhereverTheyAre) {
    ASSERT_NO_FATAL_FAILURE(StartWithAPlayer(FadeFiles()));
    const luaplus::AllowedName* fades = luaplus::DataAllowList().FindBinding("AddUIPartFade");
    ASSERT_NE(fades, nullptr);
    ASSERT_EQ(GetConsole().RunData("GetUIMan():AddPanel('ui/fades.ui') "
                                   "GetUIMan():GetPanel('Fades'):SetIsVisible(false)",
                                   kOrigin),
              1);
    const std::string round =
        "for i = 0, 63 do AddUIPartFade(GetUIMan():GetWidget('Fade' .. i), Vec2(0, 0.5), "
        "Vec2(1, 0), 'effects/reborn.p2d', '') end";
    env_->ClearLog();
    for (int r = 0; r < 4; ++r) ASSERT_EQ(GetConsole().RunData(round, kOrigin), 1) << r;
    EXPECT_EQ(luaplus::DataMade::Alive(fades), 256);
    EXPECT_EQ(
        On("MenuLogo", "AddUIPartFade(w, Vec2(0, 0.5), Vec2(1, 0), 'effects/reborn.p2d', '')"), -1);
    EXPECT_EQ(vt_test::LinesWith(Log(), Full(*fades)), 1);
    ASSERT_NO_FATAL_FAILURE(GoTo("shop"));
    ASSERT_NO_FATAL_FAILURE(GoTo("menu"));
    // Four times 0.5 + 1.25 + 1 s on each widget: 11 s, 660 frames.
    ASSERT_TRUE(run_->FramesUntil([&] { return luaplus::DataMade::Alive(fades) == 0; }, 900))
        << luaplus::DataMade::Alive(fades);
    EXPECT_EQ(GetUIMan()->GetWidget("Fade0")->GetMoverCount(), 0u);
    EXPECT_EQ(
        On("MenuLogo", "AddUIPartFade(w, Vec2(0, 0.5), Vec2(1, 0), 'effects/reborn.p2d', '')"), 1);
    EXPECT_EQ(luaplus::DataMade::Alive(fades), 1);
    QuitCleanly();
}

}  // namespace
