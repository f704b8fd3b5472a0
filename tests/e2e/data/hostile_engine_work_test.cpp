// What data makes the engine do and hold, on the real program with the archive changed as a
// content maker would change it: pictures a screen names (a panel a script adds, the menu's own
// widgets), the faces of fonts/fonts.lua, panels a click adds under names made as it runs. Each
// piece is charged in units before it starts, so a picture comes once every frame's share of
// work at most; what stays is held against its bound, past it the piece is left out in one line
// (a picture missing, the default font, a panel not added); the memory stays bounded, and the
// game goes on to a clean quit with its save. SIGTERM while such a screen loads ends the program
// with its save, the pictures after it left undecoded.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "application/game_application.h"
#include "platform/d3d8/fake.h"
#include "platform/luaplus/data_made.h"
#include "render/dx8_graphics.h"
#include "render/text/font_manager.h"
#include "shell/console.h"
#include "support/child_process.h"
#include "support/hostile_engine_files.h"
#include "support/hostile_program.h"
#include "support/resident_memory.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

using Files = vt_test::ArchiveFiles;
using luaplus::DataMade;

constexpr long long kGigabyte = 1LL << 30;

class HostileEngineWork : public vt_test::HostileProgram {
protected:
    GameApp* App() { return run_->App(); }
    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!run_->Frame()) return false;
        return true;
    }
};

// Pictures far past what pictures may hold, half named by the menu's own widgets, half by a panel
// the menu's script adds: the first ones fill what pictures may hold, the rest are left out (told
// once), the frames keep coming at a share of work each, and the memory stays within a gigabyte.
TEST_F(HostileEngineWork, PicturesAScreenNamesAreHeldWithinTheirBoundAndChargedAsTheyLoad) {
    constexpr int kPictures = vt_test::kHostilePictures;
    const long long left_out = DataMade::LeftOut(DataMade::Kind::kPictures);
    ASSERT_NO_FATAL_FAILURE(StartShowingTheLoad(vt_test::ManyPictures()));
    ASSERT_NE(GetUIMan()->GetWidget("Pic0"), nullptr);
    ASSERT_NE(GetUIMan()->GetWidget("Pic" + std::to_string(kPictures - 1)), nullptr);
    // The pictures not paid for while loading load in the game's frames, a share a frame, until
    // what pictures hold is at its bound.
    ASSERT_TRUE(Frames(150));
    EXPECT_LE(App()->GetMostWorkBetweenPictures(), vt_test::kMostWorkBetweenPictures);
    EXPECT_LE(DataMade::HeldInAll(DataMade::Kind::kPictures), DataMade::kPicturesHeld);
    EXPECT_GT(DataMade::HeldInAll(DataMade::Kind::kPictures),
              DataMade::kPicturesHeld - (8LL << 20));
    const long long fit = DataMade::kPicturesHeld / (4LL << 20);
    EXPECT_GE(DataMade::LeftOut(DataMade::Kind::kPictures) - left_out, kPictures - fit);
    EXPECT_EQ(vt_test::LinesWith(Log(), "left out: the pictures held are at their bound"), 1);
    EXPECT_EQ(vt_test::LinesWith(Log(), "Unable to load image pics/"), 0);
    EXPECT_LT(vt_test::ResidentBytes(), kGigabyte);
    QuitCleanly();
}

// 249 faces added to fonts/fonts.lua (the list takes 256), each of the largest height with an
// outline, and a widget of the menu writing in each: the first fonts fill what fonts may hold,
// the others are left out (told once) and their widgets write in the default font; the glyphs'
// work comes a share a frame.
TEST_F(HostileEngineWork, FontsAFontTableNamesAreHeldWithinTheirBound) {
    ASSERT_NO_FATAL_FAILURE(StartShowingTheLoad(vt_test::HugeFaces()));
    ASSERT_TRUE(Frames(120));
    EXPECT_LE(App()->GetMostWorkBetweenPictures(), vt_test::kMostWorkBetweenPictures);
    EXPECT_LE(DataMade::HeldInAll(DataMade::Kind::kFonts), DataMade::kFontsHeld);
    // The game's own fonts are made before the added ones, and kept.
    FontManager& fonts = FontManager::GetInstance();
    for (const char* own : {"TextFont", "TitleFont", "MenuFont", "MessageFont"})
        EXPECT_NE(fonts.Find(own), nullptr) << own;
    EXPECT_NE(fonts.Find("Huge0"), nullptr);
    EXPECT_EQ(fonts.Find("Huge" + std::to_string(vt_test::kHostileFaces - 1)), nullptr);
    EXPECT_EQ(vt_test::LinesWith(Log(), "left out: the fonts held are at their bound"), 1);
    EXPECT_LT(vt_test::ResidentBytes(), kGigabyte);
    QuitCleanly();
}

// A click adding a panel 64 times a run, the panel's name made as its file runs (so each is a
// new panel of a hundred widgets), sixty clicks: each run makes what its frame's share pays for,
// the panels data added hold their widgets' bytes with all that data holds, past the bound the
// panels are left out (told once), the memory stays bounded, and the panels removed free their
// part.
TEST_F(HostileEngineWork, PanelsAClickAddsUnderNewNamesAreHeldUntilRemoved) {
    ASSERT_NO_FATAL_FAILURE(StartShowingTheLoad(vt_test::NamedPanel()));
    const long long held = DataMade::HeldInAll(DataMade::Kind::kPanels);
    const size_t panels = GetUIMan()->GetPanels().size();
    const std::string origin = "ui/oxr_menu.ui, widget PLAY, event lmb_release";
    App()->ResetLongestPictureGap();
    for (int run = 0; run < 60; ++run) {
        GetConsole().RunData(vt_test::kAddNamedPanels, origin);
        EXPECT_LE(DataMade::HeldInAll(DataMade::Kind::kPanels), DataMade::kPanelsHeld);
        ASSERT_TRUE(run_->Frame());
    }
    EXPECT_LE(App()->GetMostWorkBetweenPictures(), vt_test::kMostWorkBetweenPictures);
    // Past the bound each panel is left out, told once (and then counted).
    EXPECT_EQ(vt_test::LinesWith(Log(),
                                 "ui/named.ui of 101 widgets left out: the panels data added are "
                                 "at their bound of 128 MB  [MSG_ERROR]"),
              1);
    const size_t added = GetUIMan()->GetPanels().size() - panels;
    EXPECT_GT(added, size_t(0));
    EXPECT_LE((long long)added * 101 * DataMade::kWidgetBytes, DataMade::kPanelsHeld);
    EXPECT_LT(vt_test::ResidentBytes(), kGigabyte);
    // Removed, the panels give up what they held: a later click adds again.
    const long long full = DataMade::HeldInAll(DataMade::Kind::kPanels);
    std::vector<ui::UIWidget*> named;
    for (ui::UIWidget* p : GetUIMan()->GetPanels())
        if (p->GetName().rfind("Named", 0) == 0) named.push_back(p);
    ASSERT_EQ(named.size(), added);
    for (ui::UIWidget* p : named) GetUIMan()->RemovePanel(p, true);
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(DataMade::HeldInAll(DataMade::Kind::kPanels), held);
    EXPECT_LT(DataMade::HeldInAll(DataMade::Kind::kPanels), full);
    EXPECT_EQ(GetConsole().RunData("GetUIMan():AddPanel('ui/named.ui')", origin), 1);
    EXPECT_EQ(GetUIMan()->GetPanels().size(), panels + 1);
    QuitCleanly();
}

// Waits until the file holds `part`; false after `seconds`.
bool WaitForLine(const std::string& path, const std::string& part, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (vt_test::ReadFile(path).find(part) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// SIGTERM to the program started as a user starts it, while its menu loads the panel of
// pictures: it ends as for the close button with its save, and no picture is decoded after the
// signal (before, every one of them was, for most of a minute).
TEST(HostileEngineWorkSignals, SigtermWhileAScreensPicturesLoadEndsTheProgramWithItsSave) {
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env, vt_test::ManyPictures()));
    const std::unique_ptr<harness::ChildProcess> child = vt_test::StartGameChild(env);
    ASSERT_TRUE(child->Started());
    ASSERT_TRUE(
        WaitForLine(env.LogPath(), "Loaded texture " + vt_test::HostilePictureName(2), 120.0));
    child->Signal(SIGTERM);
    // The hang guard only.
    ASSERT_TRUE(child->Wait(120.0)) << "SIGTERM did not end the program";
    ASSERT_TRUE(child->Exited()) << "ended by signal " << child->TermSignal();
    EXPECT_EQ(child->ExitCode(), 0);
    const std::vector<std::string> log = vt_test::SplitLines(vt_test::ReadFile(env.LogPath()));
    EXPECT_EQ(vt_test::LinesWith(log, "> Graphics shutdown  [MSG_INIT]"), 1);
    EXPECT_FALSE(vt_test::ReadFile(env.SavePath()).empty());
    // What the account of the menu's script pays for at most, a picture or two after the
    // signal: far from all of them.
    EXPECT_LT(vt_test::LinesWith(log, "Loaded texture pics/"), vt_test::kHostilePictures / 4);
}

}  // namespace
