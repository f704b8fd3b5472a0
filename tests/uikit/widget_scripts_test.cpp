// The scripts a screen file gives its widgets (events, a drag grip's scripts) and the end
// scripts of their movers run as data: what reaches the system is refused, in one line that names
// the file, the widget and the script, and the screen goes on.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/input_manager.h"
#include "support/widget_fixture.h"
#include "uikit/widgets/ui_drag_widget.h"

using math::Vec2;
using widgettest::WidgetTest;

namespace {

class WidgetScripts : public WidgetTest {
protected:
    static input::MouseManager& Mouse() { return input::MouseManager::GetInstance(); }
    static void Tick() { GetUIMan()->Update(1.0f / 60.0f); }
    int Told(const std::string& what) {
        return log_.Count("Script of ui/hostile.ui, widget " + what +
                          " refused: os.execute is not available to data files");
    }
};

}  // namespace

TEST_F(WidgetScripts, EachScriptOfAScreenIsRefusedNamingFileWidgetAndScript) {
    Mouse().ResetState();
    const char* hostile = "\"os.execute('touch ran')\"";
    ui::UIWidget* panel = LoadPanel(
        "ui/hostile.ui", std::string("Panel = { Name = 'Hostile', Size = { 1, 1 }, on_load = ") +
                             hostile + R"(, Children = {
            { Name = 'Button', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 }, on_load = )" +
                             hostile + ", lmb_release = " + hostile + R"( },
            { Name = 'Grip', Type = 'drag', Pos = { 0.5, 0.5 }, Size = { 0.2, 0.1 },
              StartDragScript = )" +
                             hostile + ", EndDragScript = " + hostile + " } } }");
    // The screen loads all the same.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Told("Hostile, event on_load"), 1);
    EXPECT_EQ(Told("Button, event on_load"), 1);

    ui::UIWidget* button = panel->GetWidgetByName("Button");
    ASSERT_NE(button, nullptr);
    button->FireEvent(ui::EVENT_LMB_RELEASE);
    EXPECT_EQ(Told("Button, event lmb_release"), 1);

    // A mover's end script, given by a script.
    ASSERT_TRUE(Lua("AddUIMove(GetUIMan():GetWidget('Button'), 0, 0.05, Vec4(0, 0, 0.1, 0), " +
                    std::string(hostile) + ")"));
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_EQ(Told("Button, mover end"), 1);

    // The drag grip's scripts.
    Tick();  // the grip finds its target
    Mouse().HandleMove(Vec2(0.6f, 0.55f));
    Mouse().HandleButtonDown(0);
    Tick();
    Mouse().HandleButtonUp(0);
    Tick();
    EXPECT_EQ(Told("Grip, StartDragScript"), 1);
    EXPECT_EQ(Told("Grip, EndDragScript"), 1);

    EXPECT_FALSE(std::filesystem::exists("ran"));
    EXPECT_EQ(log_.Count("refused"), 6) << log_.All();
    // The screen goes on: its scripts of data run.
    EXPECT_TRUE(Lua("GetUIMan():GetWidget('Button'):SetText('still here')"));
    EXPECT_EQ(button->GetText(), "still here");
    Mouse().ResetState();
}
