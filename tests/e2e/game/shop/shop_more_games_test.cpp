// The shop's more-games popup on the real game: the demo's empty list hides the button; a list
// fills the popup's pictures by entry; an address is opened only by its entry's number, only
// when it is http(s), and handed to xdg-open as one argument without a shell (a fake xdg-open
// first on PATH records what it was given); refusals and failed launches are logged and told.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/services/oxr_more_games.h"
#include "shell/console.h"
#include "support/game/shop_fixture.h"
#include "support/test_files.h"

namespace {

namespace save = shoptest::save;
using oxr::IsWebAddress;

TEST(MoreGamesAddress, OnlyWholeWebAddressesPass) {
    const struct {
        const char* address;
        bool ok;
    } cases[] = {
        {"https://example.org/games", true},
        {"HTTP://example.org", true},
        {"https://example.org/a?b=1&c=$(x);d", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"http:/example.org", false},
        {"https://example.org/it's", false},
        {"https://example.org/\"q\"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org\\x", false},
        {"", false},
        {"-https://example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.ok) << c.address;
}

class ShopMoreGamesTest : public shoptest::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        if (HasFatalFailure()) return;
        const std::string opener = bin_ / "xdg-open";
        // Written whole, then renamed: a reader never sees the count without the argument.
        const std::string args = bin_ / "args";
        vt_test::WriteFile(opener,
                           "#!/bin/sh\n"
                           "printf '%s\\n%s' \"$#\" \"$1\" > \"" +
                               args +
                               ".part\"\n"
                               "mv \"" +
                               args + ".part\" \"" + args +
                               "\"\n"
                               "echo \"$1\" >> \"" +
                               std::string(bin_ / "runs") +
                               "\"\n"
                               "exit ${FAKE_OPENER_STATUS:-0}\n");
        ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
        path_ = std::make_unique<vt_test::ScopedEnv>(
            "PATH",
            bin_.Path() + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : ""));
    }
    // Frames until `done()` holds, at about the game's 60 frames a second, for at most a
    // minute: the opener is a process of its own (slow to start on a loaded machine), which
    // frames that draw nothing new (shown again) would outrun.
    template <class F>
    bool RunPaced(F done, double seconds = 60.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            if (!RunFrames(1)) return false;
        }
        return true;
    }
    // What the fake opener was given: its argument count and first argument; "" when it never ran.
    std::string OpenerGot() {
        RunPaced([this] { return !vt_test::ReadFile(bin_ / "args").empty(); });
        return vt_test::ReadFile(bin_ / "args");
    }
    std::string WriteList(const std::string& entries) {
        const std::string path = lists_ / "moregames.lua";
        vt_test::WriteFile(path, "URLs = {\n" + entries + "}\n");
        return path;
    }
    static ui::UIWidget* Button(int k) {
        return PopupWidget("moregames", "moregame" + std::to_string(k));
    }
    vt_test::TempFolder bin_{"oxr_fake_opener"};
    vt_test::TempFolder lists_{"oxr_more_games"};
    std::unique_ptr<vt_test::ScopedEnv> path_;
};

TEST_F(ShopMoreGamesTest, TheDemosEmptyListHidesTheButton) {
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ui::UIWidget* button = GetUIMan()->GetWidget("more_games_btn");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetIsVisible());
    // A missing file too, and opening the popup anyway logs it and shows no pictures.
    Shop()->GetMoreGames().SetFile("distro/none.lua");
    ClearLog();
    Shop()->ShowMoreGames();
    EXPECT_TRUE(LogHas("Unable to load moregames files from file distro/none.lua!"));
    for (int k = 1; k <= 10; ++k) EXPECT_FALSE(Button(k)->GetIsVisible()) << k;
}

TEST_F(ShopMoreGamesTest, EntriesFillThePopupByNumberAndOpenOnlyWebAddresses) {
    Shop()->GetMoreGames().SetFile(WriteList(
        "{ Image = 'ui_img/shop/rm000_plant_002.png', URL = "
        "'https://example.org/games?a=1&b=$(id)&c=|x;y',"
        "  Pos = {512, 384}, Size = {128, 128} },\n"
        "{ Image = 'ui_img/shop/rm000_clock_001.png', URL = \"https://example.org/x'); os.exit(1) "
        "--\","
        "  Pos = {200, 300}, Size = {128, 128} },\n"
        "{ Image = 'ui_img/shop/rm000_lamps_001.png', URL = 'file:///etc/passwd', Pos = {700, 300},"
        "  Size = {128, 128} },\n"));
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return Shop()->IsReady(); }));
    EXPECT_TRUE(GetUIMan()->GetWidget("more_games_btn")->GetIsVisible());
    ASSERT_NO_FATAL_FAILURE(ClickAt("more_games_btn", 0));
    ASSERT_TRUE(RunUntil([] { return PopupVisible("moregames"); }));
    ASSERT_TRUE(
        RunUntil([] { return Popups()->GetAnimatingCount() == 0 && !Button(3)->HasMovers(); }));
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(Button(k)->GetIsVisible(), k <= 3) << k;
        // The scripts name the entry, never its address.
        EXPECT_EQ(Button(k)->GetEventScript(ui::EVENT_LMB_RELEASE),
                  k <= 3 ? "GetStateShop():OpenMoreGame(" + std::to_string(k) + ")" : "")
            << k;
    }
    EXPECT_FLOAT_EQ(Button(1)->GetPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(Button(1)->GetPosition().y, 0.5f);
    ASSERT_TRUE(RunFrames(10));
    KeepShot("game_shop_more_games.png");

    // The quote-carrying address and the file address are refused, logged and told.
    for (int k : {2, 3}) {
        ClearLog();
        ASSERT_NO_FATAL_FAILURE(ClickIn("moregames", "moregame" + std::to_string(k)));
        ASSERT_TRUE(RunUntil([] { return PopupVisible("Prompt"); }));
        EXPECT_EQ(PromptMessage(), "MORE_GAMES_FAILED_TXT");
        EXPECT_TRUE(LogHas("only http:// and https:// addresses are opened")) << k;
        ASSERT_NO_FATAL_FAILURE(ClickIn("Prompt", "btn_ok"));
        ASSERT_TRUE(RunUntil([] { return !PopupVisible("Prompt"); }));
    }
    EXPECT_EQ(vt_test::ReadFile(bin_ / "args"), "");
    // So is an address given as text that is no web address, and an entry that is not there.
    Shop()->OpenURL("file:///etc/passwd");
    Shop()->OpenMoreGame(11);
    EXPECT_EQ(vt_test::ReadFile(bin_ / "args"), "");
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());

    // The web address goes to xdg-open whole, as its one argument, shell characters and all.
    ASSERT_NO_FATAL_FAILURE(ClickAt("more_games_btn", 0));
    ASSERT_TRUE(RunUntil([] { return PopupVisible("moregames") && !Button(1)->HasMovers(); }));
    ASSERT_NO_FATAL_FAILURE(ClickIn("moregames", "moregame1"));
    EXPECT_EQ(OpenerGot(), "1\nhttps://example.org/games?a=1&b=$(id)&c=|x;y");
    EXPECT_FALSE(PopupVisible("Prompt"));
    // Esc closes the popup.
    Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0);
    ASSERT_TRUE(RunUntil([] { return !PopupVisible("moregames"); }));
}

TEST_F(ShopMoreGamesTest, AFailedLaunchIsLoggedAndTold) {
    vt_test::ScopedEnv failing("FAKE_OPENER_STATUS", std::string("4"));
    Shop()->GetMoreGames().SetFile(
        WriteList("{ Image = 'x.png', URL = 'https://example.org/' },\n"));
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());
    ClearLog();
    Shop()->OpenMoreGame(1);
    EXPECT_EQ(OpenerGot(), "1\nhttps://example.org/");
    ASSERT_TRUE(RunPaced([] { return PopupVisible("Prompt"); }));
    EXPECT_EQ(PromptMessage(), "MORE_GAMES_FAILED_TXT");
    EXPECT_TRUE(LogHas("xdg-open could not open https://example.org/"));
    // Without any xdg-open at all (a second later: pages open one at a time).
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());
    ASSERT_TRUE(RunFrames(61));
    vt_test::ScopedEnv no_path("PATH", std::string("/nonexistent"));
    ClearLog();
    EXPECT_FALSE(Shop()->GetMoreGames().Open("https://example.org/"));
    EXPECT_TRUE(LogHas("xdg-open could not be started"));
}

// A script of the data clicking an entry for ever (a screen's event, run as data) opens one page:
// while its opener runs, and for a second of the game's clock after, no other page is opened,
// and the refusals are told once, not a line each.
TEST_F(ShopMoreGamesTest, AScriptClickingAnEntryManyTimesOpensOnePage) {
    Shop()->GetMoreGames().SetFile(
        WriteList("{ Image = 'x.png', URL = 'https://example.org/one' },\n"));
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());
    ClearLog();
    const std::string clicks =
        "local shop = GetStateShop() for i = 1, 100 do shop:OpenMoreGame(1) end";
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(GetConsole().RunData(clicks,
                                       "ui/oxr_shop.ui, widget more_games_btn, event lmb_release"),
                  1);
        ASSERT_TRUE(RunFrames(1));
    }
    EXPECT_EQ(OpenerGot(), "1\nhttps://example.org/one");
    // The opener writes its list of runs after its argument: its line, whenever it comes.
    ASSERT_TRUE(RunPaced([this] { return !vt_test::ReadFile(bin_ / "runs").empty(); }));
    ASSERT_TRUE(RunFrames(10));
    EXPECT_EQ(vt_test::ReadFile(bin_ / "runs"), "https://example.org/one\n");
    // Told once, then counted now and then: not a line a click.
    int told = 0, counted = 0;
    for (const std::string& line : LogLines()) {
        if (line.find("not opened: one page at a time") == std::string::npos) continue;
        ++(line.find("times in all") == std::string::npos ? told : counted);
    }
    EXPECT_EQ(told, 1);
    EXPECT_LE(counted, 5);
    // An entry that is not there, clicked for ever: refused, told once, the player told once.
    ClearLog();
    EXPECT_EQ(GetConsole().RunData("for i = 1, 10000 do GetStateShop():OpenMoreGame(9) end",
                                   "ui/oxr_shop.ui, widget more_games_btn, event lmb_release"),
              1);
    int refused = 0;
    for (const std::string& line : LogLines())
        refused += line.find("not opening \"entry 9\": no such entry") != std::string::npos;
    EXPECT_LE(refused, 5);
    EXPECT_TRUE(PopupVisible("Prompt"));
    // One past the list's bound of entries is refused where it is called: the run stops there.
    EXPECT_EQ(GetConsole().RunData("GetStateShop():OpenMoreGame(99) After = 1",
                                   "ui/oxr_shop.ui, widget more_games_btn, event lmb_release"),
              -1);
    EXPECT_TRUE(GetConsole().GetState()->GetGlobal("After").IsNil());
    EXPECT_EQ(vt_test::ReadFile(bin_ / "runs"), "https://example.org/one\n");
}

}  // namespace
