// .ui screens: the writer's exact text, the byte-identical round trip for every kind that saves
// its own keys, the key rules of the reader (defaults, booleans given as numbers and the other
// way round, the factory), and the messages of broken files.
#include <gtest/gtest.h>

#include "core/write_lua.h"
#include "support/widget_fixture.h"
#include "uikit/widget_factory.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_progress.h"
#include "uikit/widgets/ui_slider.h"

using math::Vec2;
using ui::UIWidget;
using widgettest::WidgetTest;

namespace {

// Every kind with keys of its own, colours that are not whole bytes or out of range, text with a
// quote, a backslash and a newline, a tip, and a non-default of every optional key.
const char* const kEveryKind = R"LUA(
Panel = {
  Name = "round", Pos = { 0.1, 0.05 }, Size = { 0.8, 0.9 }, MouseOff = "img/bg.tga",
  Color = { 0.5, 0.2, 1, 0.75 }, TextColor = { 1.2, -0.5, 0.3333, 1 },
  Children = {
    { Name = "Title", Pos = { 0.05, 0.02 }, Size = { 0.5, 0.06 },
      Text = "say \"hi\" to C:\\games\nnext line", HJust = "Right", VJust = "BOTTOM",
      BorderSize = { 0.01, 0.002 }, Underline = true, Rotation = 12.5, Tip = "TipTitle",
      UV1 = { 0.25, 0 }, UV2 = { 0.75, 0.5 }, Additive = 1,
      MouseOff = "img/a.tga", MouseOver = "img/b.tga", MouseClick = "img/c.tga",
      lmb_release = "x = 'it''s'", mouse_over = "print(\"over\")" },
    { Name = "Edit", Type = "widget", Pos = { 0.05, 0.1 }, Size = { 0.3, 0.05 },
      CanEdit = true, MaxInput = 12, IsPassword = 1, Next = "Bar", PlaySoundEvent = false,
      DisableOverSound = true, DisableClickSound = true, BlockAll = true, CanDrag = 1, Active = 0,
      Font = "SmallFont", text_input = "n = (n or 0) + 1" },
    { Name = "Bar", Type = "progress", Pos = { 0.05, 0.2 }, Size = { 0.4, 0.03 },
      ProgressFull = "img/a.tga", ProgressEmpty = "img/b.tga", Progress = 0.25,
      ProgressType = "fade_vert", Flipped = true, FlipFade = false },
    { Name = "Bar2", Type = "PROGRESS", Progress = 3, HorizProgress = true, Size = { 0.1, 0.1 } },
    { Name = "Vol", Type = "slider", Pos = { 0.05, 0.3 }, Size = { 0.4, 0.03 },
      SliderIcon = "img/knob.tga", SliderValue = 0.7 },
    { Name = "Side", Type = "verslider", Pos = { 0.6, 0.3 }, Size = { 0.03, 0.4 }, SliderValue = -2 },
    { Name = "Sound", Type = "checkbox", Pos = { 0.05, 0.4 }, Size = { 0.04, 0.04 },
      IsChecked = 1, CheckedImg = "img/a.tga", UncheckedImg = "img/b.tga",
      Children = { { Name = "Inner", Pos = { 0.01, 0.01 }, Size = { 0.02, 0.02 }, Text = "OK_TXT" } } },
  },
}
)LUA";

class UiFileTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        for (const char* name : {"img/bg.tga", "img/a.tga", "img/b.tga", "img/c.tga"})
            PutSolid(name, 64, 32);
        PutSolid("img/knob.tga", 16, 24);
    }

    std::string Save(UIWidget* panel, const std::string& file) {
        EXPECT_TRUE(GetUIMan()->SavePanel(panel, dir_ + "/" + file));
        return ReadData(file);
    }
};

bool HasLine(const std::string& text, const std::string& line) {
    return text.find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

TEST_F(UiFileTest, WriterTextIsTheDataFormat) {
    UIWidget* panel = LoadPanel("ui/small.ui", R"(Panel = { Name = "small", Size = { 0.5, 0.25 },
        Children = { { Name = "Child", Pos = { 0.125, 0.5 }, Size = { 0.25, 0.125 } } } })");
    ASSERT_NE(panel, nullptr);
    // The fields of a widget, at an indentation of `level` steps of three spaces.
    const auto fields = [](int level, const char* name, const char* pos, const char* size) {
        const std::string in(size_t(level) * 3, ' ');
        std::string out;
        for (const std::string& line :
             {"Name = \"" + std::string(name) + "\",", std::string("Font = \"SmallFont\","),
              std::string("Text = \"\","), std::string("Underline = 0,"),
              std::string("BlockAll = 0,"), std::string("BorderSize = { 0.005000, 0.005000 },"),
              "Pos = { " + std::string(pos) + " },", "Size = { " + std::string(size) + " },",
              std::string("UV1 = { 0.000000, 0.000000 },"),
              std::string("UV2 = { 1.000000, 1.000000 },"),
              std::string("Color = { 1.000000, 1.000000, 1.000000, 1.000000 },"),
              std::string("Additive = 0,"), std::string("Rotation = 0.000000,"),
              std::string("HJust = \"center\","), std::string("VJust = \"center\","),
              std::string("TextColor = { 1.000000, 1.000000, 1.000000, 1.000000 },"),
              std::string("Type = \"widget\",")})
            out += in + line + "\n";
        return out;
    };
    // Tables open with a blank after the brace; the child's name line is a Lua comment.
    const std::string expected =
        "Panel = \n{ \n" + fields(1, "small", "0.000000, 0.000000", "0.500000, 0.250000") +
        "   Children = \n   { \n      -- Child entry = \n      { \n" +
        fields(3, "Child", "0.125000, 0.500000", "0.250000, 0.125000") + "      }, \n   }, \n}\n\n";
    EXPECT_EQ(Save(panel, "out.ui"), expected);
}

TEST_F(UiFileTest, SaveLoadSaveIsByteIdenticalForEveryKind) {
    UIWidget* panel = LoadPanel("ui/round.ui", kEveryKind);
    ASSERT_NE(panel, nullptr);
    const std::string first = Save(panel, "first.ui");

    // Colours are whole bytes, clamped: 0.5 -> 128, 0.75 -> 191, 1.2 -> 255, -0.5 -> 0.
    EXPECT_TRUE(HasLine(first, "   Color = { 0.501961, 0.200000, 1.000000, 0.749020 },")) << first;
    EXPECT_TRUE(HasLine(first, "   TextColor = { 1.000000, 0.000000, 0.333333, 1.000000 },"));
    // Strings keep every character as Lua reads it back.
    EXPECT_NE(first.find("Text = \"say \\\"hi\\\" to C:\\\\games\\nnext line\","),
              std::string::npos);
    EXPECT_NE(first.find("Tip = \"TipTitle\","), std::string::npos);
    EXPECT_NE(first.find("HJust = \"right\","), std::string::npos);
    EXPECT_NE(first.find("VJust = \"bottom\","), std::string::npos);
    EXPECT_NE(first.find("MaxInput = 12,"), std::string::npos);
    EXPECT_EQ(first.find("MaxInput = 256"), std::string::npos);
    EXPECT_NE(first.find("ProgressType = \"fade_vert\","), std::string::npos);
    EXPECT_NE(first.find("SliderSize = { 0.015625, 0.031250 },"), std::string::npos);
    EXPECT_NE(first.find("IsChecked = 1,"), std::string::npos);
    EXPECT_NE(first.find("lmb_release = \"x = 'it''s'\","), std::string::npos);

    // Everything saved reads back to the same widgets and the same text.
    GetUIMan()->Clear();
    UIWidget* again = GetUIMan()->AddPanel(dir_ + "/first.ui");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Save(again, "second.ui"), first);

    UIWidget* title = again->GetWidgetByName("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetRawText(), "say \"hi\" to C:\\games\nnext line");
    EXPECT_EQ(title->GetTip(), "TipTitle");
    EXPECT_EQ(again->GetColor(), 0xBF8033FFu);
    UIWidget* edit = again->GetWidgetByName("Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->GetIsActiveFlag());
    EXPECT_TRUE(edit->GetCanDrag());
    EXPECT_TRUE(edit->GetTextField().IsPassword());
    EXPECT_EQ(edit->GetTextField().GetMaxLength(), 12);
    ui::UIProgress* bar = again->GetProgressByName("Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetProgress(), 0.25f);
    EXPECT_EQ(bar->GetKind(), ui::PROGRESS_FADE_VERT);
    EXPECT_TRUE(bar->IsFlipped());
    EXPECT_FALSE(bar->IsFlipFade());
    ui::UISlider* vol = again->GetSliderByName("Vol");
    ASSERT_NE(vol, nullptr);
    EXPECT_NEAR(vol->GetSlider(), 0.7f, 1e-6f);
    ui::UICheckBox* box = again->GetCheckBoxByName("Sound");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_NE(box->GetWidgetByName("Inner"), nullptr);
}

TEST_F(UiFileTest, ColoursSurviveAnyNumberOfCycles) {
    // Every byte value, saved and read five times, stays the same byte.
    for (int byte = 0; byte < 256; ++byte) {
        const float f = float(byte) / 255.0f;
        UIWidget w(nullptr, "w");
        w.SetColor(f, f, f, f);
        for (int cycle = 0; cycle < 5; ++cycle) {
            const math::Vec4 c = w.GetColorVec();
            const float read = std::stof(WriteLua::FormatFloat(c.x));
            w.SetColor(read, read, read, read);
        }
        ASSERT_EQ(w.GetColor(), uint32_t(byte) * 0x01010101u) << byte;
    }
}

TEST_F(UiFileTest, ReaderDefaultsAndKeyRules) {
    PutSolid("img/wide.tga", 128, 64);
    UIWidget* panel = LoadPanel("ui/rules.ui", R"(Panel = { Name = "rules", Children = {
        { Name = "NoSize" },
        { Name = "ImageSize", MouseOff = "img/wide.tga" },
        { Name = "TinySize", Size = { 0.00005, 0.00005 }, MouseOff = "img/wide.tga" },
        { Name = "BoolActive", Active = false, CanDrag = true },
        { Name = "NumActive", Active = 2 },
        { Name = "List", Type = "LIST" },
        { Name = "Particles", Type = "partsys" },
        { Name = "Flash", Type = "flash" },
        { },
        { },
        "not a table",
        { Name = "Events", lmb_release = 5, rmb_release = "r = 1", on_load = "loaded = (loaded or 0) + 1" },
        { Name = "Dup", Text = "first" },
        { Name = "DUP", Text = "second" },
    } })");
    ASSERT_NE(panel, nullptr);
    const auto size = [&](const char* name) { return panel->GetWidgetByName(name)->GetSize(); };
    EXPECT_FLOAT_EQ(size("NoSize").x, 0.3f);
    EXPECT_FLOAT_EQ(size("NoSize").y, 0.3f);
    EXPECT_FLOAT_EQ(size("ImageSize").x, 128.0f / 1024.0f);
    EXPECT_FLOAT_EQ(size("ImageSize").y, 64.0f / 768.0f);
    EXPECT_FLOAT_EQ(size("TinySize").x, 128.0f / 1024.0f);
    // Booleans where numbers are read are ignored; any number but 1 deactivates.
    EXPECT_TRUE(panel->GetWidgetByName("BoolActive")->GetIsActiveFlag());
    EXPECT_FALSE(panel->GetWidgetByName("BoolActive")->GetCanDrag());
    EXPECT_FALSE(panel->GetWidgetByName("NumActive")->GetIsActiveFlag());
    // Type names ignore case; kinds nobody builds are plain widgets, and "flash" never has a
    // class.
    EXPECT_EQ(panel->GetWidgetByName("List")->GetType(), "list");
    EXPECT_EQ(panel->GetWidgetByName("Particles")->GetType(), "widget");
    EXPECT_EQ(panel->GetWidgetByName("Flash")->GetTypeId(), ui::WIDGET_PLAIN);
    // Nameless widgets are numbered in order; a non-table entry is reported and skipped.
    std::vector<UIWidget*> children;
    panel->GetChildren(children);
    ASSERT_GE(children.size(), 10u);
    const std::string a = children[8]->GetName(), b = children[9]->GetName();
    ASSERT_EQ(a.rfind("Noname_widget", 0), 0u);
    EXPECT_EQ(std::stoi(b.substr(13)), std::stoi(a.substr(13)) + 1);
    EXPECT_TRUE(log_.Has("Unable to create child!"));
    // Only string event values are scripts; on_load ran when the widget finished loading.
    UIWidget* events = panel->GetWidgetByName("Events");
    EXPECT_EQ(events->GetEventScript(ui::EVENT_LMB_RELEASE), "");
    EXPECT_EQ(events->GetEventScript(ui::EVENT_RMB_RELEASE), "r = 1");
    EXPECT_EQ(Number("loaded"), 1.0);
    // The second "Dup" is refused, deleted and reported; the first stays the child.
    EXPECT_EQ(panel->GetWidgetByName("dup")->GetRawText(), "first");
    EXPECT_TRUE(log_.Has("Duplicate child name DUP in rules: child dropped"));
}

TEST_F(UiFileTest, PanelFilesTipsPanelAndFailures) {
    ui::UIManager* m = GetUIMan();
    struct Counter : ui::LoadingHost {
        int steps = 0;
        void StepLoading() override { ++steps; }
    } progress_host;
    const int& progress = progress_host.steps;
    m->SetLoadingHost(&progress_host);

    EXPECT_EQ(m->AddPanel(""), nullptr);
    EXPECT_TRUE(log_.Has("Unable to load empty UI file!"));
    EXPECT_EQ(m->AddPanel("ui/missing.ui"), nullptr);
    EXPECT_TRUE(log_.Has("Unable to load UI panel ui/missing.ui!"));
    PutText("ui/nopanel.ui", "Other = {}");
    EXPECT_EQ(m->AddPanel("ui/nopanel.ui"), nullptr);
    EXPECT_TRUE(log_.Has("Unable to load UI panel ui/nopanel.ui!"));
    PutText("ui/broken.ui", "Panel = { Name = ");
    EXPECT_EQ(m->AddPanel("ui/broken.ui"), nullptr);
    EXPECT_TRUE(m->GetPanels().empty());

    UIWidget* a = LoadPanel("ui/a.ui", "Panel = { Name = 'Main', Children = { { Name = 'B1' } } }");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(log_.Has("UI panel Main loaded from file ui/a.ui"));
    EXPECT_EQ(a->GetSource(), "ui/a.ui");
    // A second file of the same panel name gives the loaded panel and is not read.
    EXPECT_EQ(LoadPanel("ui/a2.ui", "Panel = { Name = 'MAIN', Children = { { Name = 'B2' } } }"),
              a);
    EXPECT_EQ(m->GetWidget("B2"), nullptr);
    EXPECT_EQ(m->GetPanel("main"), a);

    // The tips panel: not a panel of the list, its children hidden; a second one replaces it.
    EXPECT_EQ(
        LoadPanel("ui/tips.ui", "Panel = { Name = '_TipsPanel', Children = { { Name = 'T1' } } }"),
        nullptr);
    EXPECT_TRUE(log_.Has("TIPS panel loaded from file ui/tips.ui"));
    ASSERT_NE(m->GetTipsPanel(), nullptr);
    EXPECT_FALSE(m->GetTipsPanel()->GetWidgetByName("T1")->GetIsVisible());
    EXPECT_EQ(m->GetPanels().size(), 1u);
    EXPECT_EQ(m->GetWidget("T1"), nullptr);
    EXPECT_EQ(
        LoadPanel("ui/tips2.ui", "Panel = { Name = '_TipsPanel', Children = { { Name = 'T2' } } }"),
        nullptr);
    EXPECT_EQ(m->GetTipsPanel()->GetWidgetByName("T1"), nullptr);
    EXPECT_NE(m->GetTipsPanel()->GetWidgetByName("T2"), nullptr);
    EXPECT_EQ(progress, 8);
    m->SetLoadingHost(nullptr);

    // A panel that cannot be written keeps what was there.
    EXPECT_FALSE(m->SavePanel(a, dir_ + "/no/such/folder/a.ui"));
    EXPECT_FALSE(m->SavePanel(nullptr, dir_ + "/b.ui"));
}

TEST_F(UiFileTest, FactoryKindsAndRegisteredCreators) {
    struct Case {
        const char* type;
        int id;
    } cases[] = {{"widget", 0},   {"Progress", 1},  {"SLIDER", 2},   {"verslider", 3},
                 {"DropDown", 4}, {"multiline", 5}, {"checkbox", 6}, {"calendar", 11},
                 {"graph", 12},   {"polyline", 13}, {"list", 15},    {"drag", 17},
                 {"partsys", 0},  {"", 0},          {"nonsense", 0}};
    for (const Case& c : cases) {
        std::unique_ptr<UIWidget> w(ui::CreateWidget(c.type, nullptr));
        EXPECT_EQ(w->GetTypeId(), c.id) << c.type;
    }
    ui::RegisterWidgetKind("Later", [](UIWidget* parent) -> UIWidget* {
        UIWidget* w = new UIWidget(parent, "");
        w->SetTip("made by the later kind");
        return w;
    });
    std::unique_ptr<UIWidget> later(ui::CreateWidget("LATER", nullptr));
    EXPECT_EQ(later->GetTip(), "made by the later kind");
}

// Widget trees a hand-edited file can hold that would overflow the stack or never end: each is
// refused with one line naming the file, and the next panel still loads.
TEST_F(UiFileTest, DeepSelfHoldingAndHugeTreesAreRefused) {
    struct Case {
        const char* file;
        std::string text;
        const char* why;
    } cases[] = {
        {"ui/deep.ui",
         "local t = { Name = 'leaf' } for i = 1, 100000 do t = { Children = { t } } end "
         "Panel = t",
         "widgets nested deeper than 64 levels"},
        {"ui/self.ui", "Panel = { Name = 'Self' } Panel.Children = { Panel }",
         "a widget holds itself"},
        {"ui/loop.ui",
         "local a, b = { Name = 'A' }, { Name = 'B' } a.Children = { b } b.Children = { { }, a } "
         "Panel = { Name = 'Loop', Children = { a } }",
         "a widget holds itself"},
        // One table held twice per level: 2^30 widgets from a few lines.
        {"ui/fan.ui", "local t = { } for i = 1, 30 do t = { Children = { t, t } } end Panel = t",
         "more than 200000 widgets"},
        // Five drop-downs sharing one list of 65,536 options: 327,680 laid-out texts.
        {"ui/options.ui",
         "local o = {} for i = 1, 65536 do o[i] = 'option' end "
         "local d = { Type = 'DropDown', Options = o } "
         "Panel = { Name = 'Options', Children = { d, d, d, d, { Type = 'graph', Nodes = o } } }",
         "drop-down options, graph nodes and poly-line points of more than 262144 in all"},
    };
    for (const Case& c : cases) {
        log_.Lines().clear();
        EXPECT_EQ(LoadPanel(c.file, c.text), nullptr) << c.file;
        const std::string line =
            std::string("Unable to load UI panel ") + c.file + ": " + c.why + "!";
        EXPECT_TRUE(log_.Has(line)) << line;
        EXPECT_TRUE(GetUIMan()->GetPanels().empty());
    }
    // A list under a key its kind does not read costs nothing.
    UIWidget* lists = LoadPanel("ui/lists.ui",
                                "local o = {} for i = 1, 65536 do o[i] = 'option' end "
                                "local w = { Type = 'widget', Nodes = o, Options = o } "
                                "Panel = { Name = 'Lists', Children = { w, w, w, w, w,\n"
                                "  { Type = 'dropdown', Options = { 'a', 'b' } } } }");
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->Count(), 6);
    GetUIMan()->RemovePanel(lists, true);
    // Siblings that share one table are not a cycle; nesting at the limit loads.
    UIWidget* shared = LoadPanel("ui/shared.ui",
                                 "local leaf = { Text = 'x' } "
                                 "Panel = { Name = 'Shared', Children = { leaf, leaf, leaf } }");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Count(), 3);
    UIWidget* deep =
        LoadPanel("ui/limit.ui",
                  "local t = { Name = 'leaf' } for i = 1, 63 do t = { Name = 'w' .. i, "
                  "Children = { t } } end t.Name = 'Limit' Panel = t");
    ASSERT_NE(deep, nullptr);
    EXPECT_NE(GetUIMan()->GetWidget("leaf"), nullptr);
}

// A screen of 10,000 children holds them all.
TEST_F(UiFileTest, TenThousandChildrenAreRead) {
    UIWidget* panel = LoadPanel("ui/many.ui",
                                "local c = {} for i = 1, 10000 do c[i] = { Name = 'c' .. i } end "
                                "Panel = { Name = 'Many', Children = c }");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Count(), 10000);
    EXPECT_NE(GetUIMan()->GetWidget("c10000"), nullptr);
    EXPECT_FALSE(log_.Has("Children has")) << log_.All();
}
