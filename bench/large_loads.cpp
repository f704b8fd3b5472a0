// Loads that must stay near linear in the size of the data: a screen of 100,000 widgets (each
// added under a name the parent checks for duplicates), a list of 100,000 rows re-sorted, and a
// background scene of 100,000 elements (each layer kept in Sort order), and a hidden-object data
// table of 100,000 rows (every other row repeating a long name). The counters give the time per
// item; it must not grow with the count.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/data_limits.h"
#include "core/log.h"
#include "fake_device.h"
#include "hom/data/hom_item_data.h"
#include "render/text/font_manager.h"
#include "scene/background/bg_scene.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_list_widget.h"

namespace {

struct Fixture {
    benchutil::FakeDevice device;
    vt_test::TempFolder temp{"bench_large_loads"};
    vt_test::WorkingFolder in{temp.Path()};

    Fixture() {
        for (int l = 0; l < Log::kLevelCount; ++l) Log::GetInstance().SetOutputMask(l, 0);
        std::filesystem::create_directories("ui");
        FontManager& fonts = FontManager::GetInstance();
        fonts.SetDefaultFont(
            fonts.CreateSystemFont("SmallFont", "DejaVu Sans", 0, 16, false, 500, 0));
    }
    ~Fixture() {
        GetUIMan()->Clear();
        FontManager::GetInstance().Shutdown();
    }
};

void BM_LoadPanelOfWidgets(benchmark::State& state) {
    Fixture f;
    const int count = int(state.range(0));
    std::ofstream("ui/many.ui") << "Panel = { Name = 'many', Children = {} }\n"
                                   "for i = 1, "
                                << count
                                << " do Panel.Children[i] = { Name = 'W' .. i, "
                                   "Pos = { (i % 100) / 100, 0.5 }, Size = { 0.01, 0.01 } } end\n";
    ui::UIManager* ui = GetUIMan();
    for (auto _ : state) {
        ui::UIWidget* panel = ui->AddPanel("ui/many.ui");
        if (!panel || panel->Count() != count) {
            state.SkipWithError("screen did not load");
            return;
        }
        ui->RemovePanel(panel, true);
    }
    state.counters["per_widget"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadPanelOfWidgets)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(limits::kWidgets - 1)  // the panel is the last widget of the bound
    ->Unit(benchmark::kMillisecond);

void BM_ReSortListRows(benchmark::State& state) {
    Fixture f;
    const int count = int(state.range(0));
    std::ofstream("ui/list.ui") << "Panel = { Name = 'lp', Children = { { Name = 'L', "
                                   "Type = 'list', ColumnHeaders = true } } }\n";
    ui::UIWidget* panel = GetUIMan()->AddPanel("ui/list.ui");
    auto* list = panel ? dynamic_cast<ui::UIListWidget*>(panel->GetWidgetByName("L")) : nullptr;
    if (!list) {
        state.SkipWithError("list did not load");
        return;
    }
    // Rows given in place (not sorted on the way in), 1,000 distinct texts.
    for (int i = 0; i < count; ++i) list->InsertItem("Row " + std::to_string(i * 7919 % 1000), i);
    for (auto _ : state) {
        list->SetCompareFunction([](const ui::ListRow* a, const ui::ListRow* b, ui::UIListWidget*,
                                    void*) { return a->cell.text.compare(b->cell.text); },
                                 nullptr);
        list->ReSortList(true);
        // Reversed, so the next round sorts again from the far order.
        list->SetCompareFunction([](const ui::ListRow* a, const ui::ListRow* b, ui::UIListWidget*,
                                    void*) { return b->cell.text.compare(a->cell.text); },
                                 nullptr);
        list->ReSortList(true);
    }
    state.counters["per_row"] = benchmark::Counter(
        2.0 * count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReSortListRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadSceneOfElements(benchmark::State& state) {
    Fixture f;
    const int count = int(state.range(0));
    std::ofstream("scene.lua")
        << "BGScene = { Background = {} }\n"
           "for i = 1, "
        << count
        << " do BGScene.Background[i] = { Type = 'decal', "
           "Sort = (i * 7919) % 2000 - 1000, Pos = { i % 1024, 300 } } end\n";
    for (auto _ : state) {
        background::BGScene scene;
        if (!scene.Load("scene.lua") ||
            int(scene.GetFrontLayer().size() + scene.GetBackLayer().size()) != count) {
            state.SkipWithError("scene did not load");
            return;
        }
    }
    state.counters["per_element"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadSceneOfElements)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadItemTableRows(benchmark::State& state) {
    Fixture f;
    const int count = int(state.range(0));
    // Unique names between repeats of one 2,000-byte name, which the first row keeps.
    std::ofstream("items.lua") << "local long = string.rep('Ab', 1000)\nItems = {} for i = 1, "
                               << count
                               << " do Items[i] = { Name = i % 2 == 0 and long or 'item' .. i, "
                                  "Description = 'd' .. i, Group = 'g1,g2' } end\n";
    for (auto _ : state) {
        hom::HOMItemTable items("items.lua");
        if (items.Count() != (count + 1) / 2 + 1) {
            state.SkipWithError("table did not load");
            return;
        }
    }
    state.counters["per_row"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadItemTableRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
