// The widget toolkit with a screen of 200 widgets of every kind this library builds (images
// with text, skinned buttons, sliders, progress bars, check boxes, edit boxes): loading the
// .ui file, and one frame of UI update and drawing on the fake device (goal: under 1 ms).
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

namespace {

void WriteTga(const std::string& path, int w, int h, uint32_t argb) {
    std::vector<uint8_t> b = {0,          0,
                              2,          0,
                              0,          0,
                              0,          0,
                              0,          0,
                              0,          0,
                              uint8_t(w), uint8_t(w >> 8),
                              uint8_t(h), uint8_t(h >> 8),
                              32,         0x28};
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
        const float x = float(i % 10) * 0.1f, y = float(i / 10) * 0.05f;
        s += "{ Name = 'W" + std::to_string(i) + "', Pos = { " + std::to_string(x) + ", " +
             std::to_string(y) + " }, Size = { 0.09, 0.04 }, ";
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
                s += "MouseOff = 'Sheet', Text = 'x' ";
        }
        s += "},\n";
    }
    return s + "} }\n";
}

struct Fixture {
    benchutil::FakeDevice device;
    d3d8::FakeDirect3D* fake = device.fake;
    vt_test::TempFolder temp{"bench_widgets"};
    vt_test::WorkingFolder in{temp.Path()};

    Fixture() {
        for (int l = 0; l < Log::kLevelCount; ++l) Log::GetInstance().SetOutputMask(l, 0);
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
        ui::SpriteSet::GetInstance()->Load("img/sprites.lua", true);
        ui::UISkinSet::GetInstance()->Load("ui/skins.skin");
        FontManager& fonts = FontManager::GetInstance();
        fonts.SetDefaultFont(
            fonts.CreateSystemFont("SmallFont", "DejaVu Sans", 0, 16, false, 500, 0));
    }
    ~Fixture() {
        GetUIMan()->Clear();
        FontManager::GetInstance().Shutdown();
        ui::UISkinSet::GetInstance()->DeleteAll();
        ui::SpriteSet::GetInstance()->DeleteAll();
    }
};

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
        ui->RemovePanel(panel, true);
        f.fake->ClearCalls();
    }
}
BENCHMARK(BM_LoadScreen200Widgets)->Unit(benchmark::kMillisecond);

void BM_FrameOf200Widgets(benchmark::State& state) {
    Fixture f;
    ui::UIManager* ui = GetUIMan();
    ui::UIWidget* panel = ui->AddPanel("ui/bench.ui");
    if (!panel || CountWidgets(panel) != 201) {
        state.SkipWithError("screen did not load");
        return;
    }
    // Some movers running, as on a live screen.
    for (int i = 0; i < 200; i += 20)
        panel->GetWidgetByName("W" + std::to_string(i))
            ->AddMove(0.0f, 1e6f, math::Vec2(0, 0), math::Vec2(0.01f, 0.01f));
    for (auto _ : state) {
        ui->Update(1.0f / 60.0f);
        ui->Render();
        f.fake->ClearCalls();
    }
    state.counters["drawn"] = ui->GetDrawnCount();
}
BENCHMARK(BM_FrameOf200Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
