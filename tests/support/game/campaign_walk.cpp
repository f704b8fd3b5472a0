// The campaign walk's way through the screens: popups, stories, the map and the save.
#include "support/game/campaign_walk.h"

#include <utility>

#include "core/string_util.h"
#include "game/data/oxr_modes.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "game/services/oxr_tutorial.h"
#include "game/states/oxr_cutscene_state.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/cutscene.h"
#include "gameflow/ui_popup.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace campaign {

namespace save = oxr::save;
using gamekit::Popups;
using gamekit::PopupVisible;
using gamekit::SaveInt;

namespace {

// The popup of that name when it is up and still.
gameflow::UIPopup* Still(const std::string& name) {
    // Null covers three cases, absent, hidden and still animating, so callers can poll it until
    // the popup can be used.
    gameflow::UIPopup* p = Popups()->FindPopup(name, false);
    return p && p->IsVisible() && !p->IsAnimating() ? p : nullptr;
}

// A widget of a popup that shows and has come to rest (faded in, no movers).
ui::UIWidget* Ready(gameflow::UIPopup* popup, const std::string& name) {
    // Takes a null popup, which lets callers pass the result of Still() straight in.
    ui::UIWidget* w = popup ? popup->GetWidget(name) : nullptr;
    if (!w || !w->IsVisibleInTree() || w->HasMovers()) return nullptr;
    // Counts the animations of all popups, so a widget at rest is held back while any other popup
    // is still moving.
    return Popups()->GetAnimatingCount() == 0 ? w : nullptr;
}

}  // namespace

// Searches in map order and stops at the first match. The two outputs are written only on success,
// so on false they keep what the caller had in them.
bool FindLevel(int level, int& location, int& slot) {
    const oxr::OXRMapData& map = oxr::OXRMapData::GetInstance();
    const oxr::OXRMapMinigameData& games = oxr::OXRMapMinigameData::GetInstance();
    for (int l = 0; l < map.Count(); ++l)
        for (int s = 0; s < save::kSlotCount; ++s)
            if (const oxr::OXRMinigameRecord* r = games.Find(map.GetName(l), s))
                if (r->UnlockLevel == level) {
                    location = l;
                    slot = s;
                    return true;
                }
    return false;
}

bool CampaignWalk::DismissOne() {
    // While the screen is changing nothing is clicked. The false makes Through and Solve run a
    // frame and ask again.
    if (!Settled()) return false;
    // A story page of a mode or the shop: a click turns it.
    if (Still(oxr::OXRIngameCutscene::kPopup)) {
        // The middle of the 1024 by 768 screen.
        ClickAt(512, 384, kClickFrames);
        RunFrames(6);
        return true;
    }
    // A help or message box, a trophy's notification, a question, and the summary once every
    // line has faded in: the button that closes it.
    static const std::pair<const char*, const char*> kClosers[] = {
        {"Prompt", "btn_ok"},
        {"trophy", "btn_ok"},
        {"YesNo", "YesWidget"},
        {"minigame_summary", "OK_btn"},
    };
    // At most one popup is closed in each call, the first in the table's order that is ready.
    // Callers come back for the rest.
    for (const auto& [popup, button] : kClosers)
        if (ui::UIWidget* closer = Ready(Still(popup), button)) {
            ClickAt(closer, kClickFrames);
            RunFrames(3);
            return true;
        }
    // A tutorial box outside the modes (the shop's and the map's): a click on its text. In a
    // mode the box only tells, and play goes on under it.
    oxr::OXRTutorial& tutorial = oxr::OXRTutorial::GetInstance();
    if (!Mode() && tutorial.GetBoxState() == oxr::OXRTutorial::kShown) {
        ui::UIWidget* panel = GetUIMan()->GetPanel(oxr::OXRTutorial::kPanel);
        ui::UIWidget* text = panel ? panel->GetWidgetByName("tutorial_text") : nullptr;
        if (text) {
            // Aims a little inside the text's top left corner: a position of 0.4, 0.5 gives pixel
            // 460, 391.
            ClickAt(int((text->GetPosition().x + 0.05f) * 1024.0f),
                    int((text->GetPosition().y + 0.01f) * 768.0f), kClickFrames);
            RunFrames(3);
            return true;
        }
    }
    return false;
}

void CampaignWalk::TypeNewPlayer(const std::string& name) {
    // The form must have come to rest before the name is typed.
    ASSERT_TRUE(RunUntil([] { return Still("createprofile") != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Type(name));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_RETURN, SDLK_RETURN, 0));
    ASSERT_TRUE(RunUntil([] { return !PopupVisible("createprofile"); }));
    ASSERT_TRUE(RunFrames(10));
    ASSERT_NO_FATAL_FAILURE(ClickAt(GetUIMan()->GetWidget("PLAY"), kClickFrames));
    // Timed play: the summary after each game.
    ASSERT_TRUE(RunUntil([] { return Ready(Still("YesNo"), "YesWidget") != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(ClickAt(Ready(Still("YesNo"), "YesWidget"), kClickFrames));
    ASSERT_TRUE(WaitForState("story"));
    // Answering yes to the timed play question leaves 2 in the save.
    EXPECT_EQ(oxr::GetInt(save::kPlayMode), 2);
}

void CampaignWalk::SavedPlayerAt(int level, int money, unsigned seed, bool tutorials) {
    ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
        "Nell",
        gamekit::PlayerSteps().Timed().Tutorials(tutorials).OpeningSeen().ShopDone().StoryLevel(
            level)));
    if (tutorials) {
        // Walks the save keys by number, so it marks every key between these two and relies on the
        // first helps lying side by side.
        for (int help = save::kFirstHelpNH; help <= save::kFirstHelpDF; ++help)
            oxr::SetInt(help, 1);
        // Step 2 is left out and so is still to come in play.
        for (int step : {0, 1, 3, 4}) oxr::SetInt(save::RmTutorialStep(step), 1);
    }
    // Set before the program quits, so that the restarted program finds the money in its save.
    oxr::SetInt(save::kMoney, money);
    ASSERT_EQ(Quit(), 0);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Seed(seed);
    ASSERT_TRUE(WaitForState("menu"));
    // Read back after the restart, which shows that the level came through the save file and not
    // just through memory.
    ASSERT_EQ(oxr::GetInt(save::kStoryLevel), level);
    ASSERT_NO_FATAL_FAILURE(ClickAt(GetUIMan()->GetWidget("PLAY"), kClickFrames));
    ASSERT_TRUE(Through([this] { return State() == "shop" && Settled(); }));
}

void CampaignWalk::PageOpeningStory(std::vector<std::string>& pages) {
    // Names the page being turned to, if there is one, before the page on screen. A turn therefore
    // counts as soon as it starts, and the effect wait below covers the rest of it.
    auto page = [] {
        const gameflow::Cutscene* c = oxr::GetCutSceneState()->GetCutscene();
        if (!c) return std::string();
        if (c->GetPendingScene()) return c->GetPendingScene()->name;
        return c->GetCurrentScene() ? c->GetCurrentScene()->name : std::string();
    };
    // Ends when the story gives way to another state. The limit of 20 stops a story that never
    // ends, and the wait for the shop after the loop then fails.
    for (int turn = 0; turn < 20 && State() == "story"; ++turn) {
        const std::string now = page();
        pages.push_back(now);
        ASSERT_TRUE(RunUntil([] {
            const gameflow::Cutscene* c = oxr::GetCutSceneState()->GetCutscene();
            return !c || !c->HasEffect();
        }));
        ASSERT_TRUE(RunFrames(20));  // read
        ASSERT_NO_FATAL_FAILURE(ClickAt(GetUIMan()->GetWidget("btn_right"), kClickFrames));
        // A turn is seen by the name changing, so two pages in a row need different names. The
        // last page has no successor and is seen by the state changing.
        ASSERT_TRUE(RunUntil([&] { return page() != now || State() != "story"; }));
    }
    ASSERT_TRUE(WaitForState("shop"));
}

ui::UIWidget* CampaignWalk::ShopButton(const std::string& name) {
    ui::UIWidget* panel = GetUIMan()->GetPanel("OXR_Shop");
    return panel ? panel->GetWidgetByName(name) : nullptr;
}

bool CampaignWalk::RadialSettled() {
    return RunUntil([] {
        ui::UIWidget* radial = GetUIMan()->GetPanel("radialmenu");
        if (!radial || !radial->GetIsVisible() || radial->HasMovers()) return false;
        // The panel can be at rest while its seven items still move, and a click on a moving item
        // could miss, so each one is checked.
        for (int s = 1; s <= 7; ++s)
            if (GetUIMan()->GetWidget("radial_item" + std::to_string(s))->HasMovers()) return false;
        return true;
    });
}

void CampaignWalk::PlayNextLevel(LevelResult& out, bool by_map) {
    ASSERT_NO_FATAL_FAILURE(OpenNextLevel(out, by_map));
    SCOPED_TRACE("level " + std::to_string(out.level));
    ASSERT_NO_FATAL_FAILURE(Solve(out.type));
    // Solve returns with the finished mode still on screen. Stars and pay have to be read now,
    // before the summary is clicked away and the walk leaves the mode.
    oxr::OXRMinigameState* mode = Mode();
    ASSERT_NE(mode, nullptr);
    out.stars = mode->GetStars();
    out.total = mode->GetRoundTotal();
    // The outro story and the summary, then the shop or the final scene.
    ASSERT_TRUE(
        Through([this] { return (State() == "shop" || State() == "story") && Settled(); }, 4000))
        << State();
}

void CampaignWalk::OpenNextLevel(LevelResult& out, bool by_map) {
    // The level comes from the save, so each call plays whatever the story has reached and the
    // caller passes no number.
    const int level = oxr::GetInt(save::kStoryLevel);
    out.level = level;
    ASSERT_TRUE(FindLevel(level, out.location, out.slot)) << "no slot for level " << level;
    const oxr::OXRMapData& map = oxr::OXRMapData::GetInstance();
    const oxr::OXRMinigameRecord* record =
        oxr::OXRMapMinigameData::GetInstance().Find(map.GetName(out.location), out.slot);
    ASSERT_NE(record, nullptr);
    out.type = record->Type;
    SCOPED_TRACE("level " + std::to_string(level) + " " + record->Data);

    // The shop's announcements first, then its map button, or its play button.
    if (State() == "shop") {
        // Two waits in a row: first the shop has to be ready, then its popups and tutorial boxes
        // are clicked away until none is left. A button clicked earlier could lie under one of
        // them.
        ASSERT_TRUE(Through(
            [this] { return State() == "shop" && Settled() && oxr::GetStateShop()->IsReady(); }));
        ASSERT_TRUE(Through([] {
            return !Popups()->GetVisibleCount() &&
                   oxr::OXRTutorial::GetInstance().GetBoxState() == oxr::OXRTutorial::kHidden;
        }));
        ASSERT_NO_FATAL_FAILURE(ClickAt(ShopButton(by_map ? "ToMap" : "PlayNext"), kClickFrames));
    }
    // Also serves a walk that already stands on the map, since the shop part above is skipped
    // there.
    if (by_map) {
        ASSERT_TRUE(Through([this] { return State() == "map" && Settled(); }));
        ASSERT_TRUE(Through([] {
            return oxr::OXRTutorial::GetInstance().GetBoxState() == oxr::OXRTutorial::kHidden;
        }));
        // Widgets count from 1 and the data from 0: location 0 is Dot1, and slot 2 is radial_item3
        // below.
        ASSERT_NO_FATAL_FAILURE(
            ClickAt(GetUIMan()->GetWidget("Dot" + std::to_string(out.location + 1)), kClickFrames));
        ASSERT_TRUE(RadialSettled())
            << "the sign of " << map.GetName(out.location) << " opens nothing";
        ASSERT_NO_FATAL_FAILURE(ClickAt(
            GetUIMan()->GetWidget("radial_item" + std::to_string(out.slot + 1)), kClickFrames));
    }
    const oxr::OXRModeInfo* row = oxr::FindMode(out.type);
    ASSERT_NE(row, nullptr) << out.type;
    const std::string state = row->state;
    ASSERT_TRUE(Through([&] { return State() == state && Settled(); }, 600)) << State();
    // The right kind of mode on screen does not prove the right level, as several slots can share
    // a type. The saved location and slot do.
    ASSERT_EQ(oxr::GetInt(save::kCurrentLocation), out.location);
    ASSERT_EQ(oxr::GetInt(save::kCurrentSlot), out.slot);
}

void CampaignWalk::BuyFirstOnOffer(int& category, int& price) {
    // Stays -1 when no category name fits the label, which the check after the search reports.
    category = -1;
    price = 0;
    ASSERT_TRUE(Through([this] {
        return State() == "shop" && Settled() && oxr::GetStateShop()->IsReady() &&
               !Popups()->GetVisibleCount() &&
               oxr::OXRTutorial::GetInstance().GetBoxState() == oxr::OXRTutorial::kHidden;
    }));
    ASSERT_NO_FATAL_FAILURE(ClickAt(ShopButton("shop_button_buy"), kClickFrames));
    ASSERT_TRUE(RunUntil([] { return Ready(Still("metagame_main"), "metagame_main_slot_1"); }));
    // The first category on offer, named by its label.
    gameflow::UIPopup* menu = Still("metagame_main");
    ui::UIWidget* slot = menu->GetWidget("metagame_main_slot_1");
    ui::UIWidget* label = slot->GetWidgetByName("metagame_main_text_1");
    ASSERT_NE(label, nullptr);
    // Compares the label's raw text with the key built from each type name, so the result does not
    // depend on the translated words.
    for (int t = 0; t < oxr::OXRShopData::kTypeCount; ++t)
        if (label->GetRawText() == util::MakeTextKey(oxr::OXRShopData::GetTypeName(t), true))
            category = t;
    ASSERT_GE(category, 0) << label->GetRawText();
    ASSERT_NO_FATAL_FAILURE(ClickAt(slot, kClickFrames));
    ASSERT_TRUE(RunUntil([] { return Ready(Still("metagame"), "metagame_slot_1"); }));
    // Its first piece, priced "$ <n>".
    ui::UIWidget* price_text = Still("metagame")->GetWidget("metagame_text_1");
    ASSERT_NE(price_text, nullptr);
    const std::string shown = price_text->GetRawText();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the dollar sign and a space.
    ASSERT_EQ(shown.rfind("$ ", 0), 0u) << shown;
    // Builds the number digit by digit and skips everything else, so "$ 1,250" gives 1250.
    for (char ch : shown.substr(2))
        if (ch >= '0' && ch <= '9') price = price * 10 + (ch - '0');
    ASSERT_NO_FATAL_FAILURE(ClickAt(Still("metagame")->GetWidget("metagame_slot_1"), kClickFrames));
    // The purchase counts as finished when the popup is gone. Any question or message on the way
    // is clicked away by Through.
    ASSERT_TRUE(Through([] { return !PopupVisible("metagame"); }, 600));
    ASSERT_TRUE(RunFrames(5));
}

void CampaignWalk::CheckSaveAfter(const LevelResult& result, int money) {
    // Read once, so all the checks below look at the same state of the file.
    const std::string bytes = SaveBytes();
    SCOPED_TRACE("after level " + std::to_string(result.level));
    EXPECT_GE(result.stars, 1);
    EXPECT_EQ(SaveInt(bytes, save::Stars(result.location, result.slot)), result.stars);
    // The story moves on by one level, 88 to 89 for example. After level 89 the next would be 90,
    // and the save holds 9999 instead.
    EXPECT_EQ(SaveInt(bytes, save::kStoryLevel), result.level + 1 >= 90 ? 9999 : result.level + 1);
    EXPECT_GT(result.total, 0);
    // The pay is added to what the player had: 500 before and a total of 120 must give 620.
    EXPECT_EQ(SaveInt(bytes, save::kMoney), money + result.total);
}

}  // namespace campaign
