// The chapter's progress survives a kill -9: a child process plays the real program (a new
// player made in the popup, the story paged, three things taken, the study entered) and is
// killed while it runs; the next run in this process finds the player in the save store and,
// at PLAY, the things carried, the states of the kitchen and the room left. A second player
// starts the chapter afresh, and the first one continues after them.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/game_rms.h"
#include "gameflow/ui_popup.h"
#include "hom/state/hom_item_state.h"
#include "showcase/chapter/chapter_walk.h"
#include "showcase/chapter_save.h"

namespace {

class ChapterKept : public chaptertest::ChapterWalk {
protected:
    // The child's part: plays, tells the parent through `fd`, then keeps running frames until
    // it is killed. Returns only when a step failed.
    void PlayThenRun(int fd) {
        StartProgram();
        ClickAt("PLAY", 0);
        ASSERT_TRUE(RunUntil([] {
            gameflow::UIPopup* p =
                gameflow::UIPopupManager::GetInstance()->FindPopup("CreateProfile", false);
            return p && p->IsVisible() && !p->IsAnimating();
        }));
        ASSERT_TRUE(harness::PushText(sdl_, "Mira"));
        ASSERT_TRUE(RunFrames(2));
        ClickAt("OKWidget", 30);
        ClickAt("PLAY", 0);
        ASSERT_TRUE(ArriveIn("keeper_kitchen"));
        ASSERT_TRUE(RunUntil([] { return Popups().HasActiveState(); }, 60));
        ASSERT_TRUE(PageThroughPopup());
        Take("pantry_key");
        Take("oil_can");
        Take("matches");
        GetConsole().Command("PlayRoom('keeper_study')");
        ASSERT_TRUE(ArriveIn("keeper_study"));
        ASSERT_TRUE(RunFrames(10));
        const char ready = 1;
        ASSERT_EQ(::write(fd, &ready, 1), 1);
        for (;;) EXPECT_TRUE(RunFrames(1));
    }
    static bool Continued(const std::string& room) {
        return Flow()->GetCurrentStateName() == hom::RoomState::kName && RoomName() == room;
    }
    void ToMenu() {
        GoTo("MainMenu");
        ASSERT_TRUE(RunFrames(10));
    }
};

TEST_F(ChapterKept, KillNineKeepsThePlayerTheThingsTheStatesAndTheRoom) {
    int pipe_fd[2];
    ASSERT_EQ(::pipe(pipe_fd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe_fd[0]);
        PlayThenRun(pipe_fd[1]);
        std::_Exit(3);  // a step failed: the parent sees no signal
    }
    ::close(pipe_fd[1]);
    pollfd wait_for{pipe_fd[0], POLLIN, 0};
    char ready = 0;
    const bool told = ::poll(&wait_for, 1, 240000) == 1 && ::read(pipe_fd[0], &ready, 1) == 1;
    ::close(pipe_fd[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(told) << "the child failed before it was killed";
    ASSERT_TRUE(WIFSIGNALED(status));

    // The killed run's files: the new player in the save store, the chapter in its own file.
    {
        GameRMS disk(env_.SavePath());
        disk.Load();
        ASSERT_EQ(disk.GetProfileC(), 1);
        EXPECT_EQ(disk.GetNameFromID(0), "Mira");
    }
    StartProgram();
    EXPECT_TRUE(env_.LogHas("Chapter progress of 1 player(s) read from"));

    // A second player starts afresh, with the story.
    ASSERT_TRUE(GetRMS()->AddProfile("Nils", "english", "docks"));
    ASSERT_TRUE(RunFrames(5));
    ASSERT_EQ(GetRMS()->GetName(), "Nils");
    env_.ClearLog();
    ClickAt("PLAY", 0);
    ASSERT_TRUE(ArriveIn("keeper_kitchen"));
    EXPECT_TRUE(env_.LogHas("Chapter starts in keeper_kitchen"));
    EXPECT_FALSE(env_.LogHas("(continued)"));
    EXPECT_TRUE(hom::GetInventory()->GetEntries().empty());
    EXPECT_TRUE(Room()->FindItem("pantry_key")->IsVisible());
    ASSERT_TRUE(RunUntil([] { return Popups().HasActiveState(); }, 60));
    ASSERT_TRUE(PageThroughPopup());
    Take("oil_can");

    // The first player continues where they left: in the study, with what they carried.
    ToMenu();
    GetRMS()->SetProfile(0);
    ASSERT_TRUE(RunFrames(5));
    env_.ClearLog();
    ClickAt("PLAY", 0);
    ASSERT_TRUE(ArriveIn("keeper_study"));
    EXPECT_TRUE(env_.LogHas("Chapter starts in keeper_study (continued)"));
    EXPECT_EQ(Quantity("pantry_key"), 1);
    EXPECT_EQ(Quantity("oil_can"), 1);
    EXPECT_EQ(Quantity("matches"), 1);
    const hom::HOMItemStateEntry* key =
        hom::GetItemStateStore()->Find(hom::MakeStateKey("keeper_kitchen", "pantry_key"));
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->state.visible);

    // And the second player's oil can is theirs, kept in the file at the exit.
    ToMenu();
    GetRMS()->SetProfile(1);
    ASSERT_TRUE(RunFrames(5));
    StopProgram();
    StartProgram();
    GetRMS()->SetProfile(1);
    ASSERT_TRUE(RunFrames(5));
    ClickAt("PLAY", 0);
    ASSERT_TRUE(ArriveIn("keeper_kitchen"));
    EXPECT_EQ(Quantity("oil_can"), 1);
    EXPECT_EQ(Quantity("pantry_key"), 0);
}

// A damaged chapter file is logged and kept aside; the chapter starts afresh and the program
// writes a good file again.
TEST_F(ChapterKept, ADamagedFileIsKeptAsideAndTheChapterStartsAfresh) {
    const std::string path = env_.SaveFolder() + showcase::ChapterSave::kFileName;
    vt_test::WriteFile(path, std::string("VSC1 not a chapter"));
    StartProgram();
    ASSERT_TRUE(GetRMS()->AddProfile("Mira", "english", "docks"));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_TRUE(env_.LogHas("is damaged"));
    EXPECT_EQ(vt_test::ReadFile(path + ".bad"), "VSC1 not a chapter");
    ClickAt("PLAY", 0);
    ASSERT_TRUE(ArriveIn("keeper_kitchen"));
    EXPECT_TRUE(env_.LogHas("Chapter starts in keeper_kitchen"));
    EXPECT_FALSE(env_.LogHas("(continued)"));
}

}  // namespace
