// The chapter in German, as a player who chose Deutsch in the language popup meets it: the
// opening and closing stories, every room, every message the rooms show and every hover text of
// their things (one line across the screen), the search list (each name in its column, the hint
// button clear of the title, the list and the other buttons) and the gain-item prompt. The frames
// are kept for a person to look at (VT_TEST_OUTPUT_DIR).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "gameflow/cutscene.h"
#include "hom/data/hom_item_data.h"
#include "hom/data/hom_room_data.h"
#include "hom/popups/hom_scene_popups.h"
#include "render/text/font.h"
#include "render/text/font_manager.h"
#include "showcase/chapter/chapter_walk.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_list_widget.h"

namespace {

const char* const kRooms[] = {"keeper_kitchen", "keeper_study", "keeper_cellar", "lamp_room"};

class ChapterGerman : public chaptertest::ChapterWalk {
protected:
    // The program with a player who chose German.
    void StartInGerman() {
        StartProgram();
        GameRMS* rms = GetRMS();
        ASSERT_NE(rms, nullptr);
        if (!rms->ProfileValid()) {
            ASSERT_TRUE(rms->AddProfile("Mira", "english", "Veltrassa"));
        }
        gameflow::UIPopupManager::GetInstance()->HidePopup("CreateProfile");
        GetConsole().Command("ChooseLanguage('german')");
        ASSERT_TRUE(RunFrames(10));
        ASSERT_EQ(lang::StrMan::GetInstance().GetString("MG_CLOSE"), L"Aufgeben");
    }
    static std::wstring Text(const std::string& key) {
        return lang::StrMan::GetInstance().GetString(key);
    }
    // Width in pixels of the text on one line in `font`, and whether it takes one line.
    static float LineWidth(Font* font, const std::wstring& text, int* lines) {
        math::Vec2 pos, size;
        *lines = 0;
        font->MeasureText(text, math::Vec2(1.0f, 1.0f), pos, size, 0, lines);
        return size.x * 1024.0f;
    }
    void Look(const std::string& name) {
        ASSERT_TRUE(RunFrames(2));
        Keep("de_" + name + ".png", Shot());
    }
    // Frames until a story shows its first picture; the frame is kept; then paged through.
    void StoryFrame(const std::string& scene) {
        ASSERT_TRUE(RunUntil([] { return hom::HOMStoryPopup::GetCutscene() != nullptr; }, 900));
        gameflow::Cutscene* story = hom::HOMStoryPopup::GetCutscene();
        ASSERT_TRUE(RunUntil([&] { return story->GetCurrentScene() && !story->HasEffect(); }));
        EXPECT_EQ(story->GetCurrentScene()->name, scene);
        ASSERT_TRUE(RunFrames(20));
        Look("story_" + scene);
        ASSERT_TRUE(PageThroughPopup());
    }
};

TEST_F(ChapterGerman, EveryTextOfTheChapterFitsWhereItShows) {
    StartInGerman();
    ClickAt("PLAY", 0);
    ASSERT_TRUE(ArriveIn("keeper_kitchen"));
    StoryFrame("keeper_intro");

    Font* font = FontManager::GetInstance().GetDefaultFont();
    ASSERT_NE(font, nullptr);
    // The messages the rooms' lists show, and the hover texts of every thing in the rooms.
    std::set<std::string> keys;
    for (const auto* node : hom::GetActionTable().GetRecords()) {
        const auto* group = static_cast<const hom::HOM_ACTION_GROUP*>(node);
        for (const auto& a : group->Actions)
            if (a->Action == "SET_TOOLTIP" && !a->Var1.empty()) keys.insert(a->Var1);
    }
    for (const char* name : kRooms) {
        if (RoomName() != name) {
            OpenRoom(name);
            ASSERT_TRUE(ArriveIn(name));
        }
        Move(1000, 20);
        ASSERT_TRUE(RunFrames(30));
        Look(name);
        for (hom::HOMItem* item : Room()->GetItems().Items())
            if (item->GetRecord() && !item->GetRecord()->Description.empty())
                keys.insert(item->GetRecord()->Description);
    }
    int shown = 0;
    for (const std::string& key : keys) {
        const std::wstring text = Text(key);
        if (text.empty()) continue;  // a key of another screen's language file
        ++shown;
        int lines = 0;
        const float width = LineWidth(font, text, &lines);
        EXPECT_EQ(lines, 1) << key;
        EXPECT_LT(width, 1000.0f) << key;
        Room()->ShowMessage(key, 2.0f, 0);
        Look("msg_" + key);
    }
    EXPECT_GT(shown, 40);

    // The search list: each name fits its column; the hint button keeps clear of the title.
    OpenRoom("keeper_kitchen");
    ASSERT_TRUE(ArriveIn("keeper_kitchen"));
    ClickItem("mira_note");
    ASSERT_TRUE(
        RunUntil([] { return Minigame() && Minigame()->GetName() == "keeper_clutter"; }, 30));
    Move(1000, 700);
    ASSERT_TRUE(RunFrames(30));
    Look("search_list");
    auto* list = dynamic_cast<ui::UIListWidget*>(GetUIMan()->GetWidget("ho_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetItemC(), 0);
    Font* list_font = FontManager::GetInstance().Find("TextFont");
    ASSERT_NE(list_font, nullptr);
    for (int r = 0; r < list->GetItemC(); ++r) {
        const std::string row = list->GetItemText(r, 0);
        int lines = 0;
        const float width = LineWidth(list_font, util::Utf8ToWide(row), &lines);
        EXPECT_LT(width, 216.0f) << row;
    }
    ui::UIWidget* hint = GetUIMan()->GetWidget("minigame_hint");
    ASSERT_NE(hint, nullptr);
    const math::Vec2 h0 = hint->GetPosition(), h1 = h0 + hint->GetSize();
    for (const char* other : {"ho_title", "ho_list", "minigame_close", "ho_leave"}) {
        ui::UIWidget* w = GetUIMan()->GetWidget(other);
        ASSERT_NE(w, nullptr) << other;
        const math::Vec2 w0 = w->GetPosition(), w1 = w0 + w->GetSize();
        EXPECT_TRUE(h0.x >= w1.x || h1.x <= w0.x || h0.y >= w1.y || h1.y <= w0.y)
            << "the hint button overlaps " << other;
    }
    ClickAt("minigame_close", 0);
    ASSERT_TRUE(RunUntil([] { return !Popups().HasActiveState(); }, 300));

    // The gain-item prompt: its title on the banner, the thing's text in the box.
    GetConsole().Command("GainItem('key_shaft')");
    ASSERT_TRUE(RunUntil(
        [] {
            ui::UIWidget* panel = GetUIMan()->GetPanel("GainItem");
            return panel && panel->GetIsVisible();
        },
        100));
    ASSERT_TRUE(RunFrames(40));
    Look("gain_prompt");
    Font* title_font = FontManager::GetInstance().Find("TitleFont");
    ASSERT_NE(title_font, nullptr);
    for (const char* name : {"GainItemTitle", "PromptText"}) {
        ui::UIWidget* w = GetUIMan()->GetWidget(name);
        ASSERT_NE(w, nullptr) << name;
        Font* f = std::string(name) == "PromptText" ? list_font : title_font;
        math::Vec2 pos, size;
        int lines = 0;
        f->MeasureText(util::Utf8ToWide(w->GetText()), w->GetSize(), pos, size, 0, &lines);
        EXPECT_LE(size.x, w->GetSize().x) << name;
        EXPECT_LE(size.y, w->GetSize().y) << name;
    }
    ClickAt("PromptOK", 0);
    ASSERT_TRUE(RunUntil([] { return !GetUIMan()->GetPanel("GainItem")->GetIsVisible(); }, 200));

    // The closing story.
    OpenRoom("lamp_room");
    ASSERT_TRUE(ArriveIn("lamp_room"));
    Room()->RunActions("BOAT_HOME", false);
    StoryFrame("keeper_end");
}

}  // namespace
