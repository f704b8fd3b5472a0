/*
 * Brings a running game to a chosen point for a test and reads back what the player would see or
 * hear. The program has to be started and a profile made current before a slot is chosen, since
 * the steps are save integers. EnterMode stores location and slot through ChooseSlot, then lets
 * the map's own Lua calls start the minigame. Fatal assertions return only from the helper itself,
 * so callers have to check for failure.
 */
#include "support/game/game_kit.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/game_rms.h"
#include "core/random.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/ui_popup.h"
#include "render/audio/bass_audio.h"
#include "render/text/font.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace gamekit {

namespace save = oxr::save;

void NewPlayer(const std::string& name, const PlayerSteps& steps) {
    GameRMS* rms = ::GetRMS();
    ASSERT_NE(rms, nullptr);
    ASSERT_TRUE(rms->AddProfile(steps.developer ? rms->GetCheatProfileName() : name, steps.language,
                                "here"));
    // The new profile is taken to be the last, so with three profiles index 2 becomes current.
    // This has to precede the writes below, which go to the current player.
    rms->SetProfile(rms->GetProfileC() - 1);
    // The test is for a choice having been made, not for its value: Timed(false) writes 1, while
    // an unset choice writes nothing.
    if (steps.timed) oxr::SetInt(save::kPlayMode, *steps.timed ? 2 : 1);
    if (steps.tutorials) oxr::SetInt(save::kTutorials, *steps.tutorials ? 1 : 0);
    if (steps.story_level) oxr::SetInt(save::kStoryLevel, *steps.story_level);
    if (steps.opening_seen) oxr::SetInt(save::kOpeningStoryShown, 1);
    if (steps.shop_intro_seen) oxr::SetInt(save::kShopIntroStarted, 1);
    if (steps.shop_done) ShopDone();
}

void ShopDone() {
    oxr::SetInt(save::kShopIntroStarted, 1);
    for (int step = 0; step < 6; ++step) oxr::SetInt(save::ShopTutorialStep(step), 1);
}

void ReturningPlayer(const std::string& name, bool first_run) {
    GameRMS* rms = ::GetRMS();
    ASSERT_NE(rms, nullptr);
    if (first_run) {
        ASSERT_TRUE(rms->AddProfile(name, "english", "here"));
    }
    // A later run finds its player in the save; a count of 0 would show that the save was not
    // kept, 2 that an extra profile was made.
    ASSERT_EQ(rms->GetProfileC(), 1);
    rms->SetProfile(0);
    oxr::SetInt(save::kOpeningStoryShown, 1);
    oxr::SetInt(save::kTutorials, 0);
    ShopDone();
}

void SwitchRuns::TearDown() {
    ProgramFrames::TearDown();
    if (!variable_.empty()) unsetenv(variable_.c_str());
}

void SwitchRuns::StartRun(const char* variable, const char* value, int run) {
    StopProgram();
    variable_ = variable;
    setenv(variable, value, 1);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ReturningPlayer("Ann", run == 0));
    // Seeded last, so that random draws made while starting up or setting up the player do not
    // shift the sequence the compared frames depend on.
    std::srand(72);
    util::MersenneTwister::GetInstance().Seed(72);
}

gameflow::UIPopupManager* Popups() { return gameflow::UIPopupManager::GetInstance(); }

bool PicturesStill(const oxr::OXRMinigameCFState* mode) {
    if (!mode->IsInputAllowed() || mode->IsPairAnimating() || mode->IsRoundSolved()) return false;
    for (const auto& item : mode->GetItems())
        if (item->appearing || item->fading) return false;
    // An empty list counts as not still, so a wait cannot end before there are pictures to click.
    return !mode->GetItems().empty();
}

bool PicturesSettled(const oxr::OXRMinigameCFState* mode) {
    const ui::UIWidget* dim = Popups()->GetDimPanel();
    return Popups()->GetAnimatingCount() == 0 && !(dim && dim->GetIsVisible()) &&
           PicturesStill(mode);
}

bool PopupVisible(const std::string& popup) {
    gameflow::UIPopup* p = Popups()->FindPopup(popup, false);
    return p && p->IsVisible();
}

bool PopupShown(const std::string& popup, bool shown) {
    gameflow::UIPopup* p = Popups()->FindPopup(popup, false);
    // A popup that is not found gives false for either value of `shown`, so waiting for a misspelt
    // name to be hidden never succeeds.
    return p && !p->IsAnimating() && p->IsVisible() == shown;
}

ui::UIWidget* PopupWidget(const std::string& popup, const std::string& widget) {
    gameflow::UIPopup* p = Popups()->FindPopup(popup, false);
    return p && p->GetPanel() ? p->GetPanel()->GetWidgetByName(widget) : nullptr;
}

std::string WidgetText(const std::string& widget) {
    ui::UIWidget* w = GetUIMan()->GetWidget(widget);
    return w ? w->GetText() : "<missing>";
}

std::string LangText(const std::string& key) {
    return util::WideToUtf8(lang::StrMan::GetInstance().GetString(key));
}

int TextLines(const ui::UIWidget& widget) {
    const ui::WidgetText& text = widget.GetTextField();
    Font* font = text.GetFont();
    if (!font || text.GetText().empty()) return 0;
    const math::Vec2 box = text.GetInnerSize();
    math::Vec2 offset, size;
    int lines = 0;
    // The height of 1.0e5 leaves the width as the practical limit. The 0.002 below is tolerance:
    // in a box 0.300 wide, a measured 0.301 still returns its lines, while 0.303 returns 0.
    font->MeasureText(text.GetText(), math::Vec2(box.x, 1.0e5f), offset, size,
                      ui::WidgetText::kMeasureFlags, &lines);
    return size.x <= box.x + 0.002f ? lines : 0;
}

int SaveInt(const std::string& bytes, int index, int profile) {
    // Profiles lie 40751 bytes apart and integers 4, so index 3 of profile 1 starts at 285 + 40751
    // + 24750 + 12 = 65798 and needs 65802 bytes. A negative argument wraps here and is rejected
    // below before the offset is used.
    const size_t at = 285 + 40751 * size_t(profile) + 24750 + 4 * size_t(index);
    if (index < 0 || profile < 0 || bytes.size() < at + 4) return -1;
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

const oxr::OXRMinigameRecord* ChooseSlot(const std::string& location, int slot, bool stories_told) {
    return ChooseSlot(oxr::OXRMapData::GetInstance().IndexOf(location), slot, stories_told);
}

const oxr::OXRMinigameRecord* ChooseSlot(int location, int slot, bool stories_told) {
    oxr::SetInt(save::kCurrentLocation, location);
    oxr::SetInt(save::kCurrentSlot, slot);
    // The lookup takes no arguments and goes by the two integers just stored, which stay stored
    // even when it finds no record.
    const oxr::OXRMinigameRecord* record = oxr::GetCurrentMinigameData();
    // Both of the slot's stories are marked, and a name with no page is skipped.
    if (record && stories_told)
        for (const std::string& story :
             {oxr::IntroStoryName(record->Data), oxr::OutroStoryName(record->Data)})
            if (const oxr::OXRStoryPage* page =
                    oxr::OXRIngameCutsceneData::GetInstance().Find(story))
                oxr::SetInt(save::StorySeen(page->index), 1);
    return record;
}

void GameKit::SetUp() {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    audio::BassAudio::GetInstance().SetPlayObserver(
        [this](const std::string& name, int) { heard_.push_back(name); });
}

void GameKit::TearDown() {
    // The observer captures this fixture, so it is removed first; sounds played during the
    // shut-down are not added to heard_.
    audio::BassAudio::GetInstance().SetPlayObserver(nullptr);
    GameFixture::TearDown();
}

void GameKit::EnterShop(bool ready) {
    ASSERT_TRUE(RunLua("GoToState('shop')"));
    ASSERT_TRUE(WaitForState("shop"));
    if (ready)
        ASSERT_TRUE(RunUntil([] { return oxr::GetStateShop()->IsReady(); }));
    else
        ASSERT_TRUE(RunFrames(3));
}

void GameKit::EnterMode(const std::string& location, int slot, const std::string& state,
                        bool stories_told) {
    const int index = oxr::OXRMapData::GetInstance().IndexOf(location);
    ASSERT_GE(index, 0) << location;
    EnterMode(index, slot, state, stories_told);
}

void GameKit::EnterMode(int index, int slot, const std::string& state, bool stories_told) {
    if (State() != "map") {
        ASSERT_TRUE(RunLua("GoToState('map')"));
        ASSERT_TRUE(WaitForState("map"));
    }
    const oxr::OXRMinigameRecord* record = ChooseSlot(index, slot, stories_told);
    ASSERT_NE(record, nullptr) << "location " << index << " slot " << slot;
    // Index 2 and slot 1 run "GetStateMap():DoShowRadialMenu(2) GetStateMap():StartMinigame(1)" as
    // one chunk, the menu opened before the start.
    ASSERT_TRUE(RunLua("GetStateMap():DoShowRadialMenu(" + std::to_string(index) +
                       ") GetStateMap():StartMinigame(" + std::to_string(slot) + ")"));
    if (!state.empty()) {
        ASSERT_TRUE(WaitForState(state)) << State();
    }
}

void GameKit::ClickIn(const std::string& popup, const std::string& widget, int frames) {
    ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
    ui::UIWidget* w = PopupWidget(popup, widget);
    ASSERT_NE(w, nullptr) << popup << "/" << widget;
    ClickAt(w, frames);
}

int GameKit::Heard(const std::string& name) const {
    int n = 0;
    for (const std::string& s : heard_) n += s == name;
    return n;
}

}  // namespace gamekit
