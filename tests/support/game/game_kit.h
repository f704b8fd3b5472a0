// What the game's and the editors' end-to-end tests share beside the program fixture: a new
// player with the steps already behind them, the way into the shop and into a mode through the
// map's own start, the popups and texts a player reads, input that runs its frames, the sounds
// asked of the audio back end and the save file's integers read back by offset.
//
//     class ShopTest : public gamekit::GameKit {};
//     TEST_F(ShopTest, ...) {
//         ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann", gamekit::PlayerSteps().OpeningSeen()));
//         ASSERT_NO_FATAL_FAILURE(EnterShop());
//     }
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "game/data/oxr_tables.h"
#include "support/game_fixture.h"

namespace gameflow {
class UIPopupManager;
}
namespace oxr {
class OXRMinigameCFState;
}
namespace ui {
class UIWidget;
}

namespace gamekit {

// What a new player has behind them; an unset choice keeps the new profile's own.
struct PlayerSteps {
    std::optional<bool> timed;       // the play mode: timed (2) or untimed (1)
    std::optional<bool> tutorials;   // the tutorials on (1) or off (0)
    std::optional<int> story_level;  // the story level reached
    bool developer = false;          // the developer's profile (the configured cheat name)
    bool opening_seen = false;       // the opening story told
    bool shop_intro_seen = false;    // the shop's introduction told, its tutorial steps not
    bool shop_done = false;          // the shop's introduction and its tutorial steps done
    const char* language = "english";

    // The profile takes the developer's name (every location open), whatever name is given.
    PlayerSteps& Developer() {
        developer = true;
        return *this;
    }
    PlayerSteps& StoryLevel(int level) {
        story_level = level;
        return *this;
    }
    PlayerSteps& Timed(bool on = true) {
        timed = on;
        return *this;
    }
    PlayerSteps& Tutorials(bool on) {
        tutorials = on;
        return *this;
    }
    PlayerSteps& OpeningSeen() {
        opening_seen = true;
        return *this;
    }
    PlayerSteps& ShopIntroSeen() {
        shop_intro_seen = true;
        return *this;
    }
    PlayerSteps& ShopDone() {
        shop_done = true;
        return *this;
    }
};

// A new profile of that name, made current, with `steps` written into it.
void NewPlayer(const std::string& name, const PlayerSteps& steps = {});

// The shop's introduction and its tutorial steps behind the current player.
void ShopDone();

// The one profile of a program started again on its save, made current, past the opening story,
// tutorials off and the shop done; `first_run` makes it (`name`, English).
void ReturningPlayer(const std::string& name, bool first_run);

gameflow::UIPopupManager* Popups();
// A counterfeit round's pictures stand still and take clicks.
bool PicturesStill(const oxr::OXRMinigameCFState* mode);
// They do, and no banner is on its way in or out (nor the dimming behind it).
bool PicturesSettled(const oxr::OXRMinigameCFState* mode);
// The popup is visible (perhaps still sliding).
bool PopupVisible(const std::string& popup);
// The popup stands still, shown (or, with `shown` false, hidden).
bool PopupShown(const std::string& popup, bool shown = true);
// A widget of a popup's panel (names repeat across panels), or null.
ui::UIWidget* PopupWidget(const std::string& popup, const std::string& widget);
// The text of the first widget of that name anywhere, or "<missing>".
std::string WidgetText(const std::string& widget);
// A text of the language files as the widgets show it.
std::string LangText(const std::string& key);
// The lines the widget's text takes at its width; 0 when it has none or is wider than the
// widget.
int TextLines(const ui::UIWidget& widget);
// Script integer `index` of a profile in a save file's bytes; -1 past the end.
int SaveInt(const std::string& bytes, int index, int profile = 0);

// Location and slot stored as the map stores them, the slot's stories counted as told; the
// slot's record (null when it has none).
const oxr::OXRMinigameRecord* ChooseSlot(int location, int slot, bool stories_told = true);
const oxr::OXRMinigameRecord* ChooseSlot(const std::string& location, int slot,
                                         bool stories_told = true);

// A slot's record changed for a test: the record the game reads, put back as it was when the
// guard goes (the tables outlive the test, and the next test of the process reads them).
class RecordSwap {
public:
    explicit RecordSwap(const oxr::OXRMinigameRecord* record)
        : record_(const_cast<oxr::OXRMinigameRecord*>(record)) {
        if (record_) kept_ = *record_;
    }
    ~RecordSwap() {
        if (record_) *record_ = kept_;
    }
    RecordSwap(const RecordSwap&) = delete;
    RecordSwap& operator=(const RecordSwap&) = delete;

    explicit operator bool() const { return record_ != nullptr; }
    oxr::OXRMinigameRecord* operator->() const { return record_; }

private:
    oxr::OXRMinigameRecord* record_;
    oxr::OXRMinigameRecord kept_;
};

class GameKit : public harness::GameFixture {
protected:
    GameKit() = default;
    void SetUp() override;
    void TearDown() override;

    // Into the shop: three frames past its fade (its first announcements left for the test to
    // read), or with `ready` until its room has settled and it takes clicks.
    void EnterShop(bool ready = false);
    // The map shown, its radial menu opened for the location and the slot started by the map
    // itself; the slot's stories counted as told unless asked otherwise. Waits for `state`
    // when given.
    void EnterMode(int location, int slot, const std::string& state = "", bool stories_told = true);
    void EnterMode(const std::string& location, int slot, const std::string& state = "",
                   bool stories_told = true);

    // Waits for the popup to stand still, then clicks its widget (ClickAt).
    void ClickIn(const std::string& popup, const std::string& widget, int frames = 3);

    // Every sound the audio back end was asked to play since the set-up, in order.
    const std::vector<std::string>& HeardSounds() const { return heard_; }
    int Heard(const std::string& name) const;

private:
    std::vector<std::string> heard_;
};

// The game started again and again with a switch of the OpenGL device (an environment variable)
// set one way or the other, for frames compared between the runs: one player throughout (made
// by the first run, kept by the save), the generators seeded alike after each start.
class SwitchRuns : public harness::ProgramFrames {
protected:
    void TearDown() override;
    // Run `run` (0 first) with `variable` set to `value`.
    void StartRun(const char* variable, const char* value, int run);

private:
    std::string variable_;
};

}  // namespace gamekit
