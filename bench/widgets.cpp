// The widget toolkit with a screen of 200 widgets of the basic kinds (images with text, skinned
// buttons, sliders, progress bars, check boxes, edit boxes): loading the .ui file, and one frame
// of UI update and drawing on the fake device (goal: under 1 ms). The richer kinds: laying out
// a list of 500 rows, and one frame of a screen with a long list, a graph, a calendar, a
// poly-line and a drop-down (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "fake_device.h"
#include "render/text/font_manager.h"
#include "support/test_files.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_graph.h"
#include "uikit/widgets/ui_list_widget.h"

namespace {

// Writes a one-colour, uncompressed 32-bit TGA. The parent folder must exist already, since a
// stream that fails to open is not reported here. The temporary stream closes at the end of its
// statement, so the file is complete when the function returns.
void WriteTga(const std::string& path, int w, int h, uint32_t argb) {
    // The 18-byte TGA header: type 2 is uncompressed true colour, and the sizes are 16-bit with
    // the low byte first, so a width of 64 is stored as 64, 0. In the last byte, 0x28, the 8
    // counts the alpha bits and 0x20 puts the first row at the top.
    std::vector<uint8_t> b = {0,          0,
                              2,          0,
                              0,          0,
                              0,          0,
                              0,          0,
                              0,          0,
                              uint8_t(w), uint8_t(w >> 8),
                              uint8_t(h), uint8_t(h >> 8),
                              32,         0x28};
    // TGA keeps its pixels as blue, green, red, alpha, which is ARGB from the low byte up:
    // 0xFF305070 becomes 70 50 30 FF.
    for (int i = 0; i < w * h; ++i)
        b.insert(b.end(),
                 {uint8_t(argb), uint8_t(argb >> 8), uint8_t(argb >> 16), uint8_t(argb >> 24)});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A 200-widget screen: 20 rows of 10, the kinds mixed in every row.
std::string Screen() {
    std::string s =
        "Panel = { Name = 'bench', Size = { 1, 1 }, MouseOff = 'img/bg.tga', Children = {\n";
    for (int i = 0; i < 200; ++i) {
        // Ten columns 0.1 apart and twenty rows 0.05 apart fill the panel exactly; i = 37 lands at
        // x = 0.7, y = 0.15. The size of 0.09 x 0.04 leaves a gap of 0.01, so neighbours don't
        // overlap.
        const float x = float(i % 10) * 0.1f, y = float(i / 10) * 0.05f;
        s += "{ Name = 'W" + std::to_string(i) + "', Pos = { " + std::to_string(x) + ", " +
             std::to_string(y) + " }, Size = { 0.09, 0.04 }, ";
        // The last digit of i picks the kind, so each kind keeps its own column: 80 labelled
        // images from cases 0 to 3, and 20 widgets from each other case.
        switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
                s += "MouseOff = 'img/a.tga', MouseOver = 'img/b.tga', Text = 'Label " +
                     std::to_string(i) + "', lmb_release = 'x = 1' ";
                break;
            case 4:
                s += "SkinElement = 'Frame', Text = 'Button', Tip = 'T' ";
                break;
            case 5:
                s += "Type = 'slider', MouseOff = 'img/a.tga', SliderIcon = 'img/knob.tga', "
                     "SliderValue = 0.5 ";
                break;
            case 6:
                s += "Type = 'progress', ProgressFull = 'img/a.tga', ProgressEmpty = 'img/b.tga', "
                     "Progress = 0.4, ProgressType = 'horz' ";
                break;
            case 7:
                s += "Type = 'checkbox', CheckedImg = 'img/a.tga', UncheckedImg = 'img/b.tga' ";
                break;
            case 8:
                s += "MouseOff = 'img/b.tga', CanEdit = true, Text = 'typed', HJust = 'left' ";
                break;
            default:
                // 'Sheet' is the name of an entry in img/sprites.lua, not a picture path, so the
                // sprite set has to be loaded before this screen.
                s += "MouseOff = 'Sheet', Text = 'x' ";
        }
        s += "},\n";
    }
    return s + "} }\n";
}

// Each benchmark builds its own Fixture, and the library may call a benchmark function several
// times while it settles on an iteration count. Set-up and teardown must therefore leave the
// shared managers ready for another round.
struct Fixture {
    // The order of the members matters: fake is read from device, and the working folder needs the
    // path of temp. Destruction runs backwards, so the working folder object goes before the
    // temporary folder, and the device goes last.
    benchutil::FakeDevice device;
    d3d8::FakeDirect3D* fake = device.fake;
    vt_test::TempFolder temp{"bench_widgets"};
    vt_test::WorkingFolder in{temp.Path()};

    Fixture() {
        // A mask of 0 selects no output for any level, which keeps log writing out of the timings.
        for (int l = 0; l < Log::kLevelCount; ++l) Log::GetInstance().SetOutputMask(l, 0);
        // Relative paths, here and in the .ui, .lua and .skin texts, resolve against the temporary
        // folder entered by the member above.
        std::filesystem::create_directories("img");
        std::filesystem::create_directories("ui");
        WriteTga("img/bg.tga", 64, 64, 0xFF305070u);
        WriteTga("img/a.tga", 64, 32, 0xFFF5A623u);
        WriteTga("img/b.tga", 64, 32, 0xFFFFF3DCu);
        WriteTga("img/knob.tga", 16, 16, 0xFF8A4B2Du);
        WriteTga("img/sheet.tga", 128, 32, 0xFFEE6C4Du);
        WriteTga("img/cell.tga", 16, 16, 0xFFD94F70u);
        std::ofstream("img/sprites.lua")
            << "Sprites = { { Name = 'Sheet', ImageFile = 'img/sheet.tga', SpriteC = 4, "
               "FrameTime = 10 } }\n";
        std::ofstream("ui/skins.skin")
            << "Skin = { { Name = 'Frame', ClampSize = false, MouseOff = { TL = 'img/cell.tga', "
               "TC = 'img/cell.tga', TR = 'img/cell.tga', CL = 'img/cell.tga', CC = "
               "'img/cell.tga', CR = 'img/cell.tga', BL = 'img/cell.tga', BC = 'img/cell.tga', "
               "BR = 'img/cell.tga' } } }\n";
        std::ofstream("ui/bench.ui") << Screen();
        // Sprites and skins are loaded before a benchmark adds its panel, because the screens
        // refer to 'Sheet' and 'Frame' by name.
        ui::SpriteSet::GetInstance()->Load("img/sprites.lua", true);
        ui::UISkinSet::GetInstance()->Load("ui/skins.skin");
        FontManager& fonts = FontManager::GetInstance();
        fonts.SetDefaultFont(
            fonts.CreateSystemFont("SmallFont", "DejaVu Sans", 0, 16, false, 500, 0));
    }
    ~Fixture() {
        // Widgets go first, while the fonts, skins and sprites they may refer to still exist. All
        // of this runs before the members are destroyed, so the fake device is still there.
        GetUIMan()->Clear();
        FontManager::GetInstance().Shutdown();
        ui::UISkinSet::GetInstance()->DeleteAll();
        ui::SpriteSet::GetInstance()->DeleteAll();
    }
};

// Counts w itself and everything below it, so a panel with 200 childless widgets gives 201. w must
// not be null.
int CountWidgets(const ui::UIWidget* w) {
    int n = 1;
    for (const auto& e : *w) n += CountWidgets(e.second);
    return n;
}

void BM_LoadScreen200Widgets(benchmark::State& state) {
    Fixture f;
    ui::UIManager* ui = GetUIMan();
    for (auto _ : state) {
        ui::UIWidget* panel = ui->AddPanel("ui/bench.ui");
        if (!panel) {
            state.SkipWithError("screen did not load");
            return;
        }
        // Removal is inside the timed loop, so the figure covers loading and taking down the
        // screen together.
        ui->RemovePanel(panel, true);
        // Empties the fake device's record of calls, which would otherwise grow with the number of
        // iterations.
        f.fake->ClearCalls();
    }
}
BENCHMARK(BM_LoadScreen200Widgets)->Unit(benchmark::kMillisecond);

void BM_FrameOf200Widgets(benchmark::State& state) {
    Fixture f;
    ui::UIManager* ui = GetUIMan();
    ui::UIWidget* panel = ui->AddPanel("ui/bench.ui");
    // 201 is the panel plus its 200 widgets. A partly loaded screen would give too good a time,
    // and the lookups below use their results without a null check.
    if (!panel || CountWidgets(panel) != 201) {
        state.SkipWithError("screen did not load");
        return;
    }
    // Some movers running, as on a live screen.
    for (int i = 0; i < 200; i += 20)
        panel->GetWidgetByName("W" + std::to_string(i))
            ->AddMove(0.0f, 1e6f, math::Vec2(0, 0), math::Vec2(0.01f, 0.01f));
    for (auto _ : state) {
        // A fixed step of 1/60 s, whatever the real frame took, keeps the simulated time per
        // iteration the same on a fast or slow machine.
        ui->Update(1.0f / 60.0f);
        ui->Render();
        f.fake->ClearCalls();
    }
    state.counters["drawn"] = ui->GetDrawnCount();
}
BENCHMARK(BM_FrameOf200Widgets)->Unit(benchmark::kMicrosecond);

// A list of `rows` rows of three columns whose widths are measured from the texts.
ui::UIListWidget* FillList(ui::UIWidget* panel, int rows) {
    // The cast gives null both when no widget is called 'L' and when it is not a list; callers
    // treat either as a failed load.
    auto* list = dynamic_cast<ui::UIListWidget*>(panel->GetWidgetByName("L"));
    if (!list) return nullptr;
    for (int i = 0; i < rows; ++i) {
        const int row = list->InsertItem("Player " + std::to_string(i), i);
        // The numbers differ in length, so the column has to be measured: row 1 gives 37, row 300
        // gives 11100 % 10000 = 1100.
        list->SetItemText(std::to_string(i * 37 % 10000), row, 1);
        list->SetItemText("Level " + std::to_string(i % 12), row, 2);
    }
    return list;
}

void BM_ListLayout500Rows(benchmark::State& state) {
    Fixture f;
    std::ofstream("ui/list.ui") << "Panel = { Name = 'lp', Size = { 1, 1 }, Children = { { "
                                   "Name = 'L', Type = 'list', Size = { 0.6, 0.8 }, "
                                   "ColumnC = 3, ColumnHeaders = true } } }\n";
    ui::UIWidget* panel = GetUIMan()->AddPanel("ui/list.ui");
    // The rows are filled in before the loop, so inserting them is not timed.
    ui::UIListWidget* list = panel ? FillList(panel, 500) : nullptr;
    if (!list) {
        state.SkipWithError("list did not load");
        return;
    }
    for (auto _ : state) list->Layout(true);
    // 500 rows and the header row, three columns each: 1,503 cells.
    state.counters["cells"] = 501 * 3;
}
BENCHMARK(BM_ListLayout500Rows)->Unit(benchmark::kMicrosecond);

void BM_FrameOfRichWidgets(benchmark::State& state) {
    Fixture f;
    std::ofstream("ui/rich.ui")
        << "Panel = { Name = 'rp', Size = { 1, 1 }, Children = {\n"
           "{ Name = 'L', Type = 'list', Size = { 0.5, 0.6 }, ColumnC = 3, ColumnHeaders = "
           "true, AutoRowHeight = false, RowHeight = 0.04, VertScrollBar = 'Bar' },\n"
           "{ Name = 'Bar', Type = 'verslider', Pos = { 0.52, 0 }, Size = { 0.02, 0.6 } },\n"
           "{ Name = 'G', Type = 'graph', Pos = { 0.55, 0 }, Size = { 0.45, 0.3 }, Nodes = { 3, "
           "8, 2, 9, 4, 7, 5, 6, 1, 8, 3, 9, 2, 7 }, GraphFillImage = 'img/a.tga', "
           "GraphPointImage = 'img/knob.tga', GraphColumnImage = 'img/b.tga', "
           "GraphColumnEvery = 2, HeightSpeed = 1000 },\n"
           "{ Name = 'C', Type = 'calendar', Pos = { 0.55, 0.35 }, Size = { 0.45, 0.4 }, "
           "WeeksCount = 6, WeekDayCellImage = 'img/a.tga', EvenMonthCellImage = 'img/b.tga', "
           "OddMonthCellImage = 'img/a.tga', CurDayHightlightImage = 'img/knob.tga' },\n"
           "{ Name = 'P', Type = 'polyline', Pos = { 0, 0.7 }, Points = { { 0, 0 }, { 0.3, 0 }, "
           "{ 0.3, 0.2 }, { 0.5, 0.2 } }, SegmentImage = 'img/a.tga' },\n"
           "{ Name = 'D', Type = 'dropdown', Pos = { 0.6, 0.8 }, Size = { 0.3, 0.05 }, "
           "Options = { 'one', 'two', 'three' }, DropButton = 'img/knob.tga' } } }\n";
    ui::UIManager* ui = GetUIMan();
    ui::UIWidget* panel = ui->AddPanel("ui/rich.ui");
    // The panel is tested first because FillList dereferences it.
    if (!panel || !FillList(panel, 100)) {
        state.SkipWithError("screen did not load");
        return;
    }
    // The graph at its full height: every part of it is drawn.
    if (auto* graph = dynamic_cast<ui::UIGraph*>(panel->GetWidgetByName("G"))) graph->RiseGraph();
    for (auto _ : state) {
        ui->Update(1.0f / 60.0f);
        ui->Render();
        f.fake->ClearCalls();
    }
    state.counters["drawn"] = ui->GetDrawnCount();
}
BENCHMARK(BM_FrameOfRichWidgets)->Unit(benchmark::kMicrosecond);

// One text laid out (a widget's SetText: looked up, its words replaced, measured and wrapped in
// its box), by its length in characters: what a text laid out costs (luaplus::kTextLayoutUnits
// and kTextLayoutUnitsPerChar). Two texts of that length alternate, so each call lays one out.
void BM_TextLaidOut(benchmark::State& state) {
    Fixture f;
    ui::UIWidget* panel = GetUIMan()->AddPanel("ui/bench.ui");
    ui::UIWidget* w = panel ? panel->GetWidgetByName("W0") : nullptr;
    if (!w) {
        state.SkipWithError("screen did not load");
        return;
    }
    std::string texts[2];
    for (int t = 0; t < 2; ++t)
        while (texts[t].size() < size_t(state.range(0))) texts[t] += (t ? "words " : "texts ");
    // Both filler words are six characters long with the space, so the two texts have equal
    // lengths and break at the same places. For 16, three repeats make 18 characters, cut to
    // "texts texts text".
    for (std::string& t : texts) t.resize(size_t(state.range(0)));
    int i = 0;
    for (auto _ : state) w->SetText(texts[i++ & 1]);
    state.counters["laid_out"] = double(ui::WidgetText::LaidOut());
}
// The spread of lengths separates the fixed cost from the cost per character: one character shows
// mostly the former, and the difference between 4096 and 256, divided by 3840, approximates the
// latter.
BENCHMARK(BM_TextLaidOut)->Arg(1)->Arg(16)->Arg(256)->Arg(4096);

}  // namespace
