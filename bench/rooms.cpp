// Hidden-object rooms on the recording fake device (the engine's own CPU work, no GPU): a room
// of 300 sprite objects updated and drawn per frame, a click's hit test over 300 objects with
// alpha masks, and a room loaded from an archive with its images (decoding dominates). Beside
// them, for scale, the peer engine's sprite case (300 32x32 sprites of one texture) drawn
// through UISprite on the same fake device.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_archive.h"
#include "core/archive.h"
#include "core/log.h"
#include "core/res_man.h"
#include "core/vfs.h"
#include "fake_device.h"
#include "hom/room/hom_room.h"
#include "support/image_files.h"
#include "support/test_files.h"
#include "uikit/ui_sprite.h"

namespace {

constexpr int kObjects = 300;
constexpr int kImages = 10;

// A room script of 300 layers over ten 64 x 64 images with a round opaque middle, every layer
// an item (so it is hit through its mask), and a 1024 x 768 backdrop, packed into an archive.
struct RoomFixture {
    benchdata::BenchArchive archive{"bench_rooms"};
    std::string archive_path;
    std::vector<math::Vec2> clicks;

    RoomFixture() {
        benchdata::QuietLog();
        auto add = [this](const std::string& name, const auto& bytes) { archive.Add(name, bytes); };
        for (int i = 0; i < kImages; ++i) {
            std::vector<uint32_t> px(64 * 64);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const int dx = x - 32, dy = y - 32;
                    px[size_t(y * 64 + x)] =
                        dx * dx + dy * dy < 28 * 28 ? 0xFF000000u | uint32_t(i * 20) : 0u;
                }
            add("bench/img" + std::to_string(i) + ".tga", rendertest::MakeTga(64, 64, px, true));
        }
        add("bench/backdrop.tga", rendertest::SolidTga(1024, 768, 0xFF336699u, false));
        std::mt19937 gen(1);
        std::string layers =
            "Layers = {\n{ Name = 'backdrop', Image = 'backdrop.tga', Width = "
            "1024, Height = 768, LayerID = 1000 },\n";
        std::string items = "Items = {\n";
        for (int i = 0; i < kObjects; ++i) {
            const int x = int(gen() % 960), y = int(gen() % 704);
            layers += "{ Name = 'obj" + std::to_string(i) + "', Image = 'img" +
                      std::to_string(i % kImages) + ".tga', X = " + std::to_string(x) +
                      ", Y = " + std::to_string(y) +
                      ", Width = 64, Height = 64, LayerID = " + std::to_string(int(gen() % 100)) +
                      " },\n";
            items +=
                "{ Name = 'obj" + std::to_string(i) + "', IsVisible = true, IsActive = true },\n";
            clicks.emplace_back(float(x + 32) / 1024.0f, float(y + 32) / 768.0f);
        }
        add("bench/room.lua", layers + "}\n");
        add("infos/items.lua", items + "}\n");
        add("infos/room.lua", "Room = { { Name = 'bench', File = 'bench/room.lua' } }\n");
        archive_path = archive.Mount("rooms.arc");
    }
};

RoomFixture& Fixture() {
    static RoomFixture fixture;
    return fixture;
}

// Forgets the surfaces nobody uses, so the next load decodes its images again.
void PurgeSurfaces() {
    res::ResMan& rm = res::ResMan::GetInstance();
    std::vector<res::ResourceFile*> unused;
    rm.GetResources().ForEachEntry([&](uint32_t, res::ResourceFile* r) {
        if (r && r->GetUsers() == 0) unused.push_back(r);
    });
    for (res::ResourceFile* r : unused) {
        rm.Forget(r);
        delete r;
    }
}

// range(0): 1 update and draw, 2 update only, 3 draw only.
void BM_RoomUpdateAndDraw(benchmark::State& state) {
    Fixture();
    benchutil::FakeDevice device;
    const bool update = state.range(0) != 3, draw = state.range(0) != 2;
    {
        hom::HOMRoom room;
        room.SetPointerSource([] { return math::Vec2(0.5f, 0.5f); });
        if (!room.Load("bench") || room.GetItems().Count() != kObjects + 1) {
            state.SkipWithError("the room did not load");
            return;
        }
        for (auto _ : state) {
            if (update) room.Update(1.0f / 60.0f);
            if (draw) room.Render(math::Vec2(0.0f, 0.0f), 1.0f);
            device.fake->ClearCalls();
        }
        state.counters["objects"] = double(room.GetItems().Count());
    }
    PurgeSurfaces();
}
BENCHMARK(BM_RoomUpdateAndDraw)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_RoomClickHitTest(benchmark::State& state) {
    RoomFixture& f = Fixture();
    benchutil::FakeDevice device;
    {
        hom::HOMRoom room;
        if (!room.Load("bench")) {
            state.SkipWithError("the room did not load");
            return;
        }
        size_t i = 0;
        int hits = 0;
        for (auto _ : state) {
            // Half the clicks on an object's middle, half on a clear corner of one.
            const math::Vec2 p =
                f.clicks[i % f.clicks.size()] +
                (i % 2 ? math::Vec2(28.0f / 1024.0f, 28.0f / 768.0f) : math::Vec2(0.0f, 0.0f));
            hom::HOMItem* hit = room.GetItems().PickItem(p, hom::PICK_ITEM, -1);
            hits += hit != nullptr;
            benchmark::DoNotOptimize(hit);
            ++i;
        }
        state.counters["hit_share"] = double(hits) / double(i ? i : 1);
    }
    PurgeSurfaces();
}
BENCHMARK(BM_RoomClickHitTest)->Unit(benchmark::kMicrosecond);

void BM_RoomLoadFromArchive(benchmark::State& state) {
    Fixture();
    benchutil::FakeDevice device;
    for (auto _ : state) {
        hom::HOMRoom room;
        if (!room.Load("bench")) {
            state.SkipWithError("the room did not load");
            return;
        }
        benchmark::DoNotOptimize(room.GetItems().Count());
        room.Unload();
        state.PauseTiming();
        PurgeSurfaces();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RoomLoadFromArchive)->Unit(benchmark::kMillisecond);

// The peer's sprite case at the room's size, for scale: 300 sprites of one 32 x 32 texture.
void BM_PeerSpritesOnFakeDevice(benchmark::State& state) {
    benchutil::FakeDevice device;
    const std::vector<uint8_t> tga = rendertest::SolidTga(32, 32, 0xFFFFFFFFu, true);
    std::unique_ptr<Image> image(device.g->CreateImage(tga.data(), unsigned(tga.size())));
    std::vector<ui::UISprite> sprites(kObjects);
    std::mt19937 gen(1);
    for (ui::UISprite& s : sprites) {
        s.SetImage(image.get());
        s.SetTransform(math::Vec2(float(gen() % 992) / 1024.0f, float(gen() % 736) / 768.0f),
                       math::Vec2(32.0f / 1024.0f, 32.0f / 768.0f), 0.0f, 1.0f, 0xFFFFFFFFu);
    }
    for (auto _ : state) {
        for (ui::UISprite& s : sprites) s.Render();
        device.fake->ClearCalls();
    }
    for (ui::UISprite& s : sprites) s.SetImage(nullptr);
}
BENCHMARK(BM_PeerSpritesOnFakeDevice)->Unit(benchmark::kMicrosecond);

}  // namespace
