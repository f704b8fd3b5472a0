// What the engine's work on data's behalf costs, to price it in units (platform/luaplus/
// run_prices.h): a unit of each kind should cost no more than a unit of Lua work (the costliest
// counted work runs about 12 ns a unit here, docs/fuzzing.md). Each case on the real OpenGL
// device (SDL's offscreen driver, Mesa llvmpipe), in the main thread's CPU time:
//
//  BM_PicturePixels/<format>/<side>  a picture file decoded and made into a texture (the
//      surfaces' path: the file's bytes to a managed texture, then into the device); noise over
//      gradients, so no decoder finds it easy. ns_per_pixel, and ns_per_unit at the price.
//  BM_FontMade/<height>              a system font made: its faces opened, its cells and scratch
//      bitmap, the first row of its texture. ns_per_unit at the price of a font and its cells.
//  BM_GlyphsRasterised/<height>/<border>  glyphs drawn into a font's texture the first time
//      (rasterised, copied into their cells, the outline worked out): ns per cell pixel.
//  BM_WidgetsMade/<widgets>/<kind>   a .ui file's panel made by the UI manager, each widget with
//      a text and a picture already loaded (kind 0), a text (1), an empty text (2), nothing (3):
//      ns per widget, and the bytes a widget holds.
//
// And the whole program (in-process through the tests' harness, its fixed frame step; the
// default data-file budget) on archives changed to make the engine work and hold:
//  BM_HostileArchive/<archive>  far more pictures than the screens may hold, named by the menu's
//      widgets and a panel its script adds; the largest outlined faces added to the font table,
//      a menu widget in each; a click adding a panel 64 times under names its file makes, sixty
//      clicks. Reported: the start to the menu (s, CPU s), the longest picture gap as the program
//      measures it (CPU ms of its thread between two pictures presented) and the most work
//      counted between two (units), while starting and after; what each kind holds (MB), the
//      pieces left out, the process's peak resident memory.
//  BM_SigtermWhilePicturesLoad  the program a child process, started as a user starts it, on the
//      pictures' archive, SIGTERM once its third picture loaded: the time to its end, its status,
//      the save written, the pictures decoded in all.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "application/game_application.h"
#include "bench_renderers.h"
#include "gameflow/game_flow_manager.h"
#include "headless.h"
#include "platform/d3d8/d3dx8.h"
#include "platform/d3d8/fake.h"
#include "platform/d3d8/image_file.h"
#include "platform/d3d8/ref.h"
#include "platform/luaplus/data_made.h"
#include "platform/luaplus/run_account.h"
#include "platform/luaplus/run_prices.h"
#include "process_status.h"
#include "render/text/dx8_font.h"
#include "render/text/font_manager.h"
#include "shell/console.h"
#include "support/archive_files.h"
#include "support/child_process.h"
#include "support/hostile_engine_files.h"
#include "support/image_files.h"
#include "support/shell_harness.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

double ThreadNs() { return bench::Clock(CLOCK_THREAD_CPUTIME_ID) * 1e9; }

// The heap's bytes in use, its large blocks included.
double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

// What a picture shows: one colour, gradients, or noise (no decoder finds it easy).
enum Content { kFlat = 0, kGradient, kNoise };

// RGBA, rows from the top; `shift` varies the bytes so each file is another.
std::vector<uint8_t> Pixels(int side, Content content) {
    std::vector<uint8_t> px(size_t(side) * size_t(side) * 4);
    uint32_t seed = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            seed = seed * 1664525u + 1013904223u;
            uint8_t* p = &px[(size_t(y) * size_t(side) + size_t(x)) * 4];
            const uint8_t r = uint8_t(seed >> 24), g = uint8_t(seed >> 16), b = uint8_t(seed >> 8);
            switch (content) {
                case kFlat:
                    p[0] = 40, p[1] = 90, p[2] = 200, p[3] = 255;
                    break;
                case kGradient:
                    p[0] = uint8_t(x * 255 / side), p[1] = uint8_t(y * 255 / side);
                    p[2] = uint8_t((x + y) * 127 / side), p[3] = uint8_t(255 - x * 127 / side);
                    break;
                case kNoise:
                    p[0] = r, p[1] = g, p[2] = b, p[3] = uint8_t(seed);
                    break;
            }
        }
    return px;
}

void PutBe32(std::vector<uint8_t>& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
}

void Chunk(std::vector<uint8_t>& png, const char* name, const std::vector<uint8_t>& data) {
    PutBe32(png, uint32_t(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), name, name + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBe32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

// A PNG of 8 or 16 bits a channel, RGB or RGBA, every row filtered with Paeth (the costliest
// filter to undo), deflated at zlib's default level.
std::vector<uint8_t> Png(const std::vector<uint8_t>& px, int side, int depth, bool alpha) {
    const int channels = alpha ? 4 : 3, bytes = channels * depth / 8;
    const size_t row = size_t(side) * size_t(bytes);
    std::vector<uint8_t> raw, filtered;
    raw.reserve(row * size_t(side));
    for (size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < depth / 8; ++k) raw.push_back(uint8_t(px[i + size_t(c)] + k));
    filtered.reserve(raw.size() + size_t(side));
    for (int y = 0; y < side; ++y) {
        filtered.push_back(4);
        for (size_t x = 0; x < row; ++x) {
            const int a = x >= size_t(bytes) ? raw[size_t(y) * row + x - size_t(bytes)] : 0;
            const int b = y > 0 ? raw[size_t(y - 1) * row + x] : 0;
            const int c =
                x >= size_t(bytes) && y > 0 ? raw[size_t(y - 1) * row + x - size_t(bytes)] : 0;
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b),
                      pc = std::abs(p - c);
            const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            filtered.push_back(uint8_t(raw[size_t(y) * row + x] - predicted));
        }
    }
    std::vector<uint8_t> packed(compressBound(uLong(filtered.size())));
    uLongf packed_size = uLongf(packed.size());
    compress2(packed.data(), &packed_size, filtered.data(), uLong(filtered.size()), 6);
    packed.resize(packed_size);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutBe32(ihdr, uint32_t(side));
    PutBe32(ihdr, uint32_t(side));
    ihdr.insert(ihdr.end(), {uint8_t(depth), uint8_t(alpha ? 6 : 2), 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

enum Format { kPng8 = 0, kPng16, kPngOpaque, kJpeg, kTgaRle, kBmp24, kBmp32, kDxt5 };
const char* const kFormatNames[] = {"png_rgba8", "png_rgba16", "png_rgb8", "jpeg",
                                    "tga_rle",   "bmp24",      "bmp32",    "dds_dxt5"};
const char* const kContentNames[] = {"flat", "gradient", "noise"};

std::vector<uint8_t> File(Format format, Content content, int side) {
    const std::vector<uint8_t> px = Pixels(side, content);
    std::vector<uint8_t> out;
    switch (format) {
        case kPng8:
            return Png(px, side, 8, true);
        case kPng16:
            return Png(px, side, 16, true);
        case kPngOpaque:
            return Png(px, side, 8, false);
        case kJpeg:
            stbi_write_jpg_to_func(&Append, &out, side, side, 4, px.data(), 95);
            break;
        case kTgaRle:
            stbi_write_tga_to_func(&Append, &out, side, side, 4, px.data());
            break;
        case kBmp24: {
            std::vector<uint8_t> rgb;
            rgb.reserve(px.size() / 4 * 3);
            for (size_t i = 0; i < px.size(); i += 4) rgb.insert(rgb.end(), &px[i], &px[i] + 3);
            stbi_write_bmp_to_func(&Append, &out, side, side, 3, rgb.data());
            break;
        }
        case kBmp32:
            stbi_write_bmp_to_func(&Append, &out, side, side, 4, px.data());
            break;
        case kDxt5:
            return rendertest::MakeDds(side, side, "DXT5");
    }
    return out;
}

void BM_PicturePixels(benchmark::State& state) {
    bench::Renderer renderer(bench::Renderer::Kind::OffscreenGl);
    Dx8Graphics* g = renderer.Get();
    if (!g) {
        state.SkipWithError(renderer.Error());
        return;
    }
    const auto format = Format(state.range(0));
    const auto content = Content(state.range(1));
    const int side = int(state.range(2));
    const std::vector<uint8_t> file = File(format, content, side);
    d3d8::ImageInfo header;
    if (d3d8::Failed(d3d8::ReadImageInfo(file.data(), file.size(), &header))) {
        state.SkipWithError("no picture");
        return;
    }
    d3d8::Device* device = g->GetD3DDevice();
    double ns = 0;
    long long n = 0;
    for (auto _ : state) {
        const double t0 = ThreadNs();
        d3d8::Ref<d3d8::Texture> tex;
        d3d8::ImageInfo info;
        const d3d8::Result r = d3d8::CreateTextureFromFileInMemoryEx(
            device, file.data(), file.size(), d3d8::kDefault, d3d8::kDefault, 1, 0,
            d3d8::Format::Unknown, d3d8::Pool::Managed, d3d8::filter::Point, d3d8::filter::None, 0,
            &info, nullptr, tex.Put());
        if (d3d8::Failed(r) || !tex) {
            state.SkipWithError("the picture was not made");
            return;
        }
        tex->PreLoad();
        tex.Reset();
        ns += ThreadNs() - t0;
        ++n;
    }
    const double pixels = double(side) * double(side);
    state.SetLabel(std::string(kFormatNames[format]) + " " + kContentNames[content]);
    state.counters["file_kb"] = double(file.size()) / 1024.0;
    state.counters["ns_per_pixel"] = ns / double(n) / pixels;
    state.counters["ns_per_unit"] =
        ns / double(n) / double(luaplus::PictureUnits(header.width, header.height, file.size()));
}
BENCHMARK(BM_PicturePixels)
    ->ArgNames({"format", "content", "side"})
    ->ArgsProduct({{kPng8, kPng16, kPngOpaque, kJpeg, kTgaRle, kBmp24, kBmp32, kDxt5},
                   {kFlat, kGradient, kNoise},
                   {256, 1024}})
    ->Unit(benchmark::kMillisecond);

// A system font of the height, made and let go.
void BM_FontMade(benchmark::State& state) {
    bench::Renderer renderer(bench::Renderer::Kind::OffscreenGl);
    Dx8Graphics* g = renderer.Get();
    if (!g) {
        state.SkipWithError(renderer.Error());
        return;
    }
    const int height = int(state.range(0));
    double ns = 0, bytes = 0;
    long long n = 0, units = 0, held = 0;
    for (auto _ : state) {
        const double t0 = ThreadNs();
        {
            const double before = HeapBytes();
            DX8Font font("Bench");
            if (!font.Create("DejaVu Sans", 0, height, 500, 1, false)) {
                state.SkipWithError("no font");
                return;
            }
            const int cell = font.GetCellSize();
            units = luaplus::FontUnits(cell, std::min(1024, std::max(256, 4 * cell)));
            held = luaplus::DataMade::HeldInAll(luaplus::DataMade::Kind::kFonts);
            bytes += HeapBytes() - before;
        }
        ns += ThreadNs() - t0;
        ++n;
    }
    state.counters["ns_per_font"] = ns / double(n);
    state.counters["ns_per_unit"] = ns / double(n) / double(units);
    // What the font holds on the heap (its texture on the device besides), and what it is held at.
    state.counters["heap_kb"] = bytes / double(n) / 1024.0;
    state.counters["held_kb"] = double(held) / 1024.0;
}
BENCHMARK(BM_FontMade)->Arg(1)->Arg(20)->Arg(100)->Arg(568)->Unit(benchmark::kMillisecond);

// Glyphs drawn the first time: every printable ASCII character and a run of Latin-1, a text at a
// time, into a font made anew each iteration (so every glyph is new).
void BM_GlyphsRasterised(benchmark::State& state) {
    bench::Renderer renderer(bench::Renderer::Kind::OffscreenGl);
    Dx8Graphics* g = renderer.Get();
    if (!g) {
        state.SkipWithError(renderer.Error());
        return;
    }
    const int height = int(state.range(0));
    const bool border = state.range(1) != 0;
    std::wstring text;
    for (wchar_t c = 33; c < 127; ++c) text += c;
    for (wchar_t c = 0xC0; c < 0x100; ++c) text += c;
    double ns = 0;
    long long glyphs = 0, units = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DX8Font font("Bench");
        font.Create("DejaVu Sans", 0, height, 700, 1, false);
        font.SetBorder(border);
        const int cell = font.GetCellSize();
        // As many glyphs as the texture holds cells for.
        const size_t cells = size_t(DX8Font::kTextureSize / cell) * (DX8Font::kTextureSize / cell);
        const std::wstring drawn = text.substr(0, std::min(text.size(), cells));
        state.ResumeTiming();
        const double t0 = ThreadNs();
        g->BeginFrame();
        for (wchar_t c : drawn)
            font.DrawText(std::wstring(1, c), math::Vec2(0.1f, 0.1f), math::Vec2(0.9f, 0.9f), 0,
                          0xFFFFFFFFu);
        g->EndFrame();
        ns += ThreadNs() - t0;
        glyphs += (long long)drawn.size();
        units += (long long)drawn.size() * luaplus::GlyphUnits(cell, border);
    }
    state.counters["ns_per_glyph"] = ns / double(glyphs);
    state.counters["ns_per_unit"] = ns / double(units);
}
BENCHMARK(BM_GlyphsRasterised)
    ->ArgNames({"height", "border"})
    ->ArgsProduct({{8, 20, 100, 568}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A panel of `widgets` widgets, each a text in a system font over a picture, made by AddPanel
// and deleted.
void BM_WidgetsMade(benchmark::State& state) {
    bench::Renderer renderer(bench::Renderer::Kind::OffscreenGl);
    Dx8Graphics* g = renderer.Get();
    if (!g) {
        state.SkipWithError(renderer.Error());
        return;
    }
    g->RegisterImageFormats();
    const int widgets = int(state.range(0));
    const int kind = int(state.range(1));  // 0: text and picture, 1: text, 2: empty text, 3: plain
    vt_test::TempFolder folder("bench_widgets");
    const std::vector<uint8_t> picture = File(kTgaRle, kGradient, 64);
    vt_test::WriteFile(folder.Path() + "/w.tga", std::string(picture.begin(), picture.end()));
    FontManager::GetInstance().CreateSystemFont("BenchFont", "DejaVu Sans", 0, 20, false, 500, 1);
    std::string ui = "Panel = { Name = 'Bench', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n";
    for (int i = 0; i < widgets; ++i)
        ui += "  { Name = 'W" + std::to_string(i) + "', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.05 }" +
              (kind <= 2 ? std::string(", Font = 'BenchFont', Text = '") +
                               (kind == 2 ? "" : "A widget") + "'"
                         : std::string()) +
              (kind == 0 ? ", MouseOff = '" + folder.Path() + "/w.tga'" : std::string()) +
              ", lmb_release = 'x = 1' },\n";
    ui += "} }\n";
    const std::string file = folder.Path() + "/bench.ui";
    vt_test::WriteFile(file, ui);
    ui::UIManager* manager = GetUIMan();
    double ns = 0, bytes = 0;
    long long n = 0;
    for (auto _ : state) {
        const double before = HeapBytes();
        const double t0 = ThreadNs();
        ui::UIWidget* panel = manager->AddPanel(file);
        ns += ThreadNs() - t0;
        bytes += HeapBytes() - before;
        if (!panel) {
            state.SkipWithError("no panel");
            return;
        }
        manager->RemovePanel(panel, true);
        ++n;
    }
    state.counters["ns_per_widget"] = ns / double(n) / widgets;
    state.counters["bytes_per_widget"] = bytes / double(n) / widgets;
    state.counters["ns_per_unit"] = ns / double(n) / double(luaplus::WidgetUnits(widgets));
    FontManager::GetInstance().DeleteFont("BenchFont");
}
BENCHMARK(BM_WidgetsMade)
    ->ArgNames({"widgets", "kind"})
    ->ArgsProduct({{100, 2000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// ---- the whole program on archives that make the engine work and hold --------------------------

using Clock = std::chrono::steady_clock;
using bench::Headless;
using bench::Since;

struct Archive {
    const char* name;
    std::function<vt_test::ArchiveFiles()> files;
    std::function<bool(harness::GameRun&)> act;  // what the player does, with its frames
};

bool RunFrames(harness::GameRun& run, int n) {
    for (int i = 0; i < n; ++i)
        if (!run.Frame()) return false;
    return true;
}

void BM_HostileArchive(benchmark::State& bench, const Archive& archive) {
    Headless();
    using luaplus::DataMade;
    for (auto _ : bench) {
        harness::ShellEnvironment env;
        env.CopyBuiltData();
        if (!vt_test::ReplaceInArchive(env, archive.files()).empty()) {
            bench.SkipWithError("the archive was not changed");
            return;
        }
        harness::GameRun run(env);
        run.SetFocusDuringStart(true);
        const double cpu = luaplus::ThreadCpuSeconds();
        const Clock::time_point start = Clock::now();
        const std::string menu = env.Program().first_state;
        if (!run.Start() || !run.FramesUntil([&menu] {
                return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == menu;
            })) {
            bench.SkipWithError("the program did not reach its menu");
            return;
        }
        bench.counters["start_s"] = Since(start);
        bench.counters["start_cpu_s"] = luaplus::ThreadCpuSeconds() - cpu;
        bench.counters["start_gap_ms"] = run.App()->GetLongestPictureGap() * 1e3;
        bench.counters["start_most_work"] = double(run.App()->GetMostWorkBetweenPictures());
        // The fake device's record of its calls is the harness's memory, not the program's.
        if (auto* fake =
                dynamic_cast<d3d8::FakeDirect3D*>(Dx8Graphics::GetInstance()->GetDirect3D())) {
            fake->SetRecording(false);
            fake->ClearCalls();
        }
        run.App()->ResetLongestPictureGap();
        const double act_cpu = luaplus::ThreadCpuSeconds();
        if (!archive.act(run)) {
            bench.SkipWithError("the player's part did not run");
            return;
        }
        bench.counters["act_cpu_s"] = luaplus::ThreadCpuSeconds() - act_cpu;
        bench.counters["gap_ms"] = run.App()->GetLongestPictureGap() * 1e3;
        bench.counters["most_work"] = double(run.App()->GetMostWorkBetweenPictures());
        bench.counters["pictures_MB"] =
            double(DataMade::HeldInAll(DataMade::Kind::kPictures)) / (1 << 20);
        bench.counters["fonts_MB"] =
            double(DataMade::HeldInAll(DataMade::Kind::kFonts)) / (1 << 20);
        bench.counters["panels_MB"] =
            double(DataMade::HeldInAll(DataMade::Kind::kPanels)) / (1 << 20);
        bench.counters["pictures_left_out"] = double(DataMade::LeftOut(DataMade::Kind::kPictures));
        bench.counters["fonts_left_out"] = double(DataMade::LeftOut(DataMade::Kind::kFonts));
        bench.counters["rss_peak_MB"] = bench::StatusMiB("VmHWM");
        run.Close();
        run.RunUntilQuit();
        bench.counters["quit_status"] = run.Finish();
    }
}

const bool g_archives = [] {
    static const std::vector<Archive> archives = {
        {"pictures", vt_test::ManyPictures,
         [](harness::GameRun& run) { return RunFrames(run, 150); }},
        {"fonts", vt_test::HugeFaces, [](harness::GameRun& run) { return RunFrames(run, 120); }},
        {"panels", vt_test::NamedPanel,
         [](harness::GameRun& run) {
             for (int i = 0; i < 60; ++i) {
                 GetConsole().RunData(vt_test::kAddNamedPanels,
                                      "ui/oxr_menu.ui, widget PLAY, event lmb_release");
                 if (!run.Frame()) return false;
             }
             return true;
         }},
        {"demo_data", [] { return vt_test::ArchiveFiles(); },
         [](harness::GameRun& run) { return RunFrames(run, 150); }},
    };
    for (const Archive& a : archives)
        benchmark::RegisterBenchmark(("BM_HostileArchive/" + std::string(a.name)).c_str(),
                                     BM_HostileArchive, a)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

// Waits until the file holds `part`; false after `seconds`.
bool WaitForLine(const std::string& path, const std::string& part, double seconds) {
    const Clock::time_point start = Clock::now();
    while (Since(start) < seconds) {
        if (vt_test::ReadFile(path).find(part) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void BM_SigtermWhilePicturesLoad(benchmark::State& bench) {
    for (auto _ : bench) {
        harness::ShellEnvironment env;
        env.CopyBuiltData();
        if (!vt_test::ReplaceInArchive(env, vt_test::ManyPictures()).empty()) {
            bench.SkipWithError("the archive was not changed");
            return;
        }
        const std::unique_ptr<harness::ChildProcess> child = vt_test::StartGameChild(env);
        if (!child->Started() ||
            !WaitForLine(env.LogPath(), "Loaded texture " + vt_test::HostilePictureName(2),
                         120.0)) {
            bench.SkipWithError("the pictures did not load");
            return;
        }
        const double cpu = child->CpuSecondsSoFar();
        const Clock::time_point signalled = Clock::now();
        child->Signal(SIGTERM);
        const bool ended = child->Wait(120.0);
        bench.counters["to_exit_s"] = Since(signalled);
        bench.counters["to_exit_cpu_s"] = child->CpuSecondsSoFar() - cpu;
        bench.counters["exit_status"] = ended && child->Exited() ? child->ExitCode() : -1;
        bench.counters["save_written"] = vt_test::FileExists(env.SavePath());
        bench.counters["pictures_decoded"] = vt_test::LinesWith(
            vt_test::SplitLines(vt_test::ReadFile(env.LogPath())), "Loaded texture pics/");
    }
}
BENCHMARK(BM_SigtermWhilePicturesLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
