// The gallery screen in the running program on the built demo data, reached as the README says
// (GoState('gallery') typed on the console): drawn by the OpenGL renderer after its graph has
// risen (months and today told apart on the calendar, compared with a reference picture), driven
// by pointer events of the window (a row chosen, the list scrolled, a language chosen, the note
// dragged by its tape), and saved, read and saved again to the same bytes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "gameflow/game_flow_manager.h"
#include "platform/gdi/gdi.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"
#include "uikit/widgets/ui_calendar.h"
#include "uikit/widgets/ui_dropdown.h"
#include "uikit/widgets/ui_graph.h"
#include "uikit/widgets/ui_list_widget.h"
#include "uikit/widgets/ui_slider.h"

using gameflow::GameFlowManager;

namespace {

// Wednesday 15 May 2024: the calendar shows Monday 22 April to Sunday 19 May.
constexpr int kToday = 19858;

GameFlowManager* GalleryFlow() { return GameFlowManager::GetInstance(); }

ui::UIWidget* Gallery() { return GetUIMan()->GetPanel("Gallery"); }

template <class T>
T* Find(const char* name) {
    ui::UIWidget* panel = Gallery();
    return panel ? dynamic_cast<T*>(panel->GetWidgetByName(name)) : nullptr;
}

using vt_test::Channel;

class GalleryRun : public ::testing::Test {
protected:
    void SetUp() override {
        ui::UICalendar::SetDayClock([] { return kToday; });
        env_.CopyBuiltData();
        ASSERT_TRUE(run_.Start());
        ASSERT_TRUE(run_.Frame());
        Frames(30);  // past the pause after the focus came
    }
    void TearDown() override { ui::UICalendar::SetDayClock(nullptr); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(run_.Frame());
    }
    // The pointer to a point of the screen, the left button pressed there for a few frames
    // (or held, to drag), released.
    void MoveTo(float x, float y) {
        int wx = 0, wy = 0;
        run_.ToWindow(x, y, wx, wy);
        run_.MoveMouse(wx, wy);
        ASSERT_TRUE(run_.Frame());
    }
    void Button(bool down, float x, float y) {
        int wx = 0, wy = 0;
        run_.ToWindow(x, y, wx, wy);
        run_.Window().InjectButton(SDL_BUTTON_LEFT, down, wx, wy);
        ASSERT_TRUE(run_.Frame());
    }
    void Click(float x, float y) {
        MoveTo(x, y);
        Button(true, x, y);
        Frames(2);
        Button(false, x, y);
    }
    void ClickWidget(ui::UIWidget* w, float fx = 0.5f, float fy = 0.5f) {
        ASSERT_NE(w, nullptr);
        Click(w->GetPosition().x + w->GetSize().x * fx, w->GetPosition().y + w->GetSize().y * fy);
    }

    harness::ShowcaseEnvironment env_;
    harness::GameRun run_{env_};
};

}  // namespace

TEST_F(GalleryRun, ReachedFromTheConsoleAndDrivenByThePointer) {
    ASSERT_TRUE(run_.TypeOnConsole("GoState('gallery')"));
    Frames(2);
    ASSERT_EQ(GalleryFlow()->GetCurrentStateName(), "gallery");
    ASSERT_NE(Gallery(), nullptr);
    EXPECT_TRUE(Gallery()->GetIsVisible());
    EXPECT_FALSE(env_.LogHas("Unable to load image"));
    EXPECT_FALSE(env_.LogHas("Only pow2 textures"));
    EXPECT_FALSE(env_.LogHas("Unable to create child!"));
    EXPECT_FALSE(env_.LogHas("No ui Widget"));

    // The scores come sorted, best first, numbered.
    auto* scores = Find<ui::UIListWidget>("Scores");
    ASSERT_NE(scores, nullptr);
    ASSERT_EQ(scores->GetItemC(), 12);
    EXPECT_EQ(scores->GetItemText(0, 1), "Greta");
    EXPECT_EQ(scores->GetItemText(0, 2), "9880");
    EXPECT_EQ(scores->GetItemText(11, 1), "Nele");
    EXPECT_EQ(scores->GetItemText(11, 0), "12");
    EXPECT_EQ(scores->GetColumnText(2), "GALLERY_COL_SCORE");  // shown translated

    // A click on a row chooses it, and only it. Rows are 32 + 2 pixels below a header row.
    const auto row_y = [&](int row) {
        return scores->GetPosition().y + (34.0f * float(row + 1) + 16.0f) / 768.0f;
    };
    const float row_x = scores->GetPosition().x + 0.1f;
    Click(row_x, row_y(2));
    EXPECT_TRUE(scores->GetRow(2, false)->IsSelected());
    EXPECT_EQ(scores->GetSelectedCount(), 1);
    Click(row_x, row_y(4));
    EXPECT_TRUE(scores->GetRow(4, false)->IsSelected());
    EXPECT_EQ(scores->GetSelectedCount(), 1);
    EXPECT_EQ(scores->GetHoveredRow(), scores->GetRow(4, false));

    // The slider's bottom end scrolls to the last rows; the click below then picks row 8.
    auto* bar = Find<ui::UIVerSlider>("ScoreBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetSlider(), 0.0f);
    ClickWidget(bar, 0.5f, 0.98f);
    Frames(1);
    EXPECT_GT(bar->GetSlider(), 0.9f);
    EXPECT_EQ(scores->GetFirstRow(), 6);
    Click(row_x, row_y(2));
    EXPECT_TRUE(scores->GetRow(8, false)->IsSelected());
    EXPECT_EQ(scores->GetSelectedCount(), 1);

    // The drop-down opens at its button and a click chooses "Deutsch".
    auto* languages = Find<ui::UIDropDown>("LanguageBox");
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->GetText(), "English");
    const math::Vec2 button = languages->GetButtonPosition() + languages->GetButtonSize() * 0.5f;
    Click(button.x, button.y);
    ASSERT_TRUE(languages->GetOpen());
    math::Vec2 at, size;
    languages->GetOptionRect(1, at, size);
    Click(at.x + 0.05f, at.y + size.y * 0.5f);
    EXPECT_FALSE(languages->GetOpen());
    EXPECT_EQ(languages->GetSelected(), 1);
    EXPECT_EQ(languages->GetText(), "Deutsch");
    EXPECT_EQ(GetUIMan()->GetCapture(), nullptr);

    // The note follows the pointer while its tape is held, and stays where it is let go.
    ui::UIWidget* note = Gallery()->GetWidgetByName("Note");
    ui::UIWidget* grip = Gallery()->GetWidgetByName("NoteGrip");
    ASSERT_TRUE(note && grip);
    const math::Vec2 start = note->GetPosition();
    const math::Vec2 hold = grip->GetPosition() + grip->GetSize() * 0.5f;
    MoveTo(hold.x, hold.y);
    Button(true, hold.x, hold.y);
    for (int step = 1; step <= 4; ++step)
        MoveTo(hold.x - 0.05f * float(step), hold.y - 0.1f * float(step));
    Button(false, hold.x - 0.2f, hold.y - 0.4f);
    Frames(2);
    // Window pixels are whole: within a pixel of where the pointer took it.
    EXPECT_NEAR(note->GetPosition().x, start.x - 0.2f, 2.0f / 1024.0f);
    EXPECT_NEAR(note->GetPosition().y, start.y - 0.4f, 2.0f / 768.0f);
    MoveTo(0.9f, 0.9f);
    EXPECT_NEAR(note->GetPosition().x, start.x - 0.2f, 2.0f / 1024.0f);
}

TEST_F(GalleryRun, TheScreenSavesAndReadsBackToTheSameBytes) {
    ASSERT_TRUE(run_.TypeOnConsole("GoState('gallery')"));
    Frames(2);
    ui::UIWidget* panel = Gallery();
    ASSERT_NE(panel, nullptr);
    vt_test::TempFolder out("gallery");
    const std::string first = out.Path() + "/first.ui", second = out.Path() + "/second.ui";
    ASSERT_TRUE(GetUIMan()->SavePanel(panel, first));
    const std::string text = vt_test::ReadFile(first);
    for (const char* key :
         {"Type = \"list\",", "Type = \"dropdown\",", "Type = \"drag\",", "Type = \"multiline\",",
          "Type = \"graph\",", "Type = \"polyline\",", "Type = \"calendar\",",
          "\"Fran\xC3\xA7"
          "ais\",",
          "Nodes = ", "Points = ", "CurDayHightlightImage = \"ui_img/cal_today.png\","})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    ASSERT_TRUE(GetUIMan()->RemovePanel(panel, true));
    ui::UIWidget* again = GetUIMan()->AddPanel(first);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(GetUIMan()->SavePanel(again, second));
    EXPECT_EQ(vt_test::ReadFile(second), text);
}

// The picture on the OpenGL renderer.
TEST(GalleryFrame, DrawsAsTheReferenceShows) {
    gdi::ForceFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ui::UICalendar::SetDayClock([] { return kToday; });
    harness::ShowcaseEnvironment env;
    env.CopyBuiltData();
    harness::ScopedLocale locale("en_GB.UTF-8");
    harness::WindowRun program(env);  // the SDL back end: OpenGL
    ASSERT_TRUE(program.Start());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(program.Frame());
    ASSERT_TRUE(program.TypeOnConsole("GoState('gallery')"));
    ASSERT_TRUE(program.Frame());
    ASSERT_EQ(GalleryFlow()->GetCurrentStateName(), "gallery");
    auto* graph = Find<ui::UIGraph>("ScoreGraph");
    ASSERT_NE(graph, nullptr);
    int frames = 0;
    while (graph->GetMotion() != ui::UIGraph::GRAPH_RISEN && frames++ < 200)
        ASSERT_TRUE(program.Frame());
    ASSERT_EQ(graph->GetMotion(), ui::UIGraph::GRAPH_RISEN);

    // A row chosen, the languages open, the pointer resting on another row: the marks the
    // screen draws for the chosen and the hovered row, and the open list over the note. Data
    // row k is drawn from y = 156 + 34 (k + 1), 32 pixels high.
    const auto pointer = [&](int x, int y, Uint8 button) {
        ASSERT_TRUE(harness::PushPointer(program.Sdl(), x, y, button));
        ASSERT_TRUE(program.Frame());
    };
    pointer(200, 206 + 34, SDL_BUTTON_LEFT);  // Lena, the second row
    pointer(944, 466, SDL_BUTTON_LEFT);       // the drop-down's button
    pointer(200, 206 + 3 * 34, 0);            // over Juna
    auto* scores = Find<ui::UIListWidget>("Scores");
    ASSERT_NE(scores, nullptr);
    EXPECT_TRUE(scores->GetRow(1, false)->IsSelected());
    EXPECT_EQ(scores->GetHoveredRow(), scores->GetRow(3, false));
    EXPECT_TRUE(Find<ui::UIDropDown>("LanguageBox")->GetOpen());
    ASSERT_TRUE(program.Frame());
    vt_test::Picture frame;
    ASSERT_TRUE(harness::ReadBackBuffer(frame));
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);

    // Calendar cells, 62 x 52 pixels from (43, 538) below the weekday row: April (month 3, odd)
    // in rose, May (even) in teal from its first day on; today's cell ringed in honey.
    const auto cell = [&](int index, int dx, int dy) {
        return frame.At(43 + (index % 7) * 62 + dx, 538 + (index / 7) * 52 + dy);
    };
    const uint32_t april = cell(8, 8, 8), may = cell(9, 8, 8);  // Tuesday 30, Wednesday 1
    EXPECT_GT(Channel(april, 0), Channel(april, 1) + 60);
    EXPECT_GT(Channel(may, 1), Channel(may, 0) + 40);
    const uint32_t ring = cell(23, 4, 26), plain = cell(22, 4, 26);
    EXPECT_GT(Channel(ring, 0), 200);
    EXPECT_GT(Channel(ring, 1), 140);
    EXPECT_LT(Channel(plain, 0), 150);
    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/gallery_screen.png", 40, 3000));
    program.Finish();
    gdi::ForceFontFile("");
    ui::UICalendar::SetDayClock(nullptr);
}
