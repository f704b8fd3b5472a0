// Every puzzle panel's buttons hold their texts on one line, in English and in German (the
// language chosen as a player chooses it): "Überspringen" is the longest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/str_man.h"
#include "render/text/font.h"
#include "shell/console.h"
#include "showcase/rooms/room_program.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

// Measures each button's text in its own font and compares that width with the button's, for every
// panel in the list and once per language. The language is switched through the console first, so
// the texts read afterwards are the ones under test.
class PanelTexts : public roomtest::RoomProgram {};

TEST_F(PanelTexts, EveryPuzzleButtonHoldsItsTextOnOneLineInBothLanguages) {
    StartProgram();
    const std::vector<std::string> panels = {
        "minigame",    "signal_panel",  "lock_chart_panel", "jigsaw_pairs_panel",
        "cards_panel", "closeup_panel", "ho_panel"};
    int checked = 0;
    for (const char* language : {"english", "german"}) {
        GetConsole().Command(std::string("ChooseLanguage('") + language + "')");
        ASSERT_TRUE(RunFrames(2));
        for (const std::string& name : panels) {
            ui::UIWidget* panel = GetUIMan()->GetPanel(name);
            // A panel that is already loaded is measured as it stands; otherwise it is loaded from
            // its .ui file.
            if (!panel) panel = GetUIMan()->AddPanel("ui/" + name + ".ui");
            ASSERT_NE(panel, nullptr) << name;
            for (const char* button : {"minigame_close", "minigame_skip", "ho_leave"}) {
                ui::UIWidget* w = panel->GetWidgetByName(button);
                if (!w) continue;
                const std::string text = w->GetText();
                ASSERT_FALSE(text.empty()) << name << "." << button;
                Font* font = w->GetTextField().GetFont();
                ASSERT_NE(font, nullptr);
                const float width = w->GetSize().x * 1024.0f;
                math::Vec2 pos, size;
                int lines = 0;
                // The box is 4 screen widths wide, so the button's own width does not limit the
                // measured size.
                font->MeasureText(text, math::Vec2(4.0f, 1.0f), pos, size, 0, &lines);
                // Leaves 8 px spare: a 128 px button takes a text of up to 120 px.
                EXPECT_LE(size.x * 1024.0f + 8.0f, width)
                    << language << ": " << name << "." << button << " \"" << text << "\" is "
                    << size.x * 1024.0f << " px in a " << width << " px button";
                ++checked;
            }
        }
    }
    // Absent buttons are skipped, so this floor stops a run that found few or none from passing; 2
    // languages, 7 panels and 3 names give at most 42.
    EXPECT_GT(checked, 20);
}

}  // namespace
