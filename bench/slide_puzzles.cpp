// The fifteen-puzzle on the recording fake device: one frame while a piece is dragged (the
// pointer moving it to and fro beside the hole) is the minigame's update with the drag's move,
// the room's update and the room's drawing of its backdrop and fifteen tiles. Goal: under
// 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_archive.h"
#include "core/archive.h"
#include "core/input_manager.h"
#include "core/log.h"
#include "core/vfs.h"
#include "fake_device.h"
#include "hom/data/hom_list_data.h"
#include "hom/data/hom_room_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "minigames/puzzles/hom_minigame_slider.h"
#include "support/image_files.h"
#include "support/test_files.h"

namespace {

constexpr int kTile = 110;
constexpr int kLeft = 292;
constexpr int kTop = 164;

// A room of fifteen 110 px tiles in a 4 x 4 grid (the bottom right cell empty) over a backdrop,
// its item list and its pictureslide record, packed into an archive.
struct SlideFixture {
    benchdata::BenchArchive archive{"bench_slide"};

    SlideFixture() {
        benchdata::QuietLog();
        auto add = [this](const std::string& name, const auto& bytes) { archive.Add(name, bytes); };
        add("slide/tile.tga", rendertest::SolidTga(kTile, kTile, 0xFFF5A623u, true));
        add("slide/backdrop.tga", rendertest::SolidTga(1024, 768, 0xFF5E2750u, false));
        std::string layers =
            "Layers = {\n{ Name = 'backdrop', Image = 'backdrop.tga', Width = 1024, Height = 768, "
            "LayerID = 100 },\n";
        std::string list = "ItemList = {\n";
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                if (r == 3 && c == 3) continue;
                const std::string name = "tile_" + std::to_string(c) + "_" + std::to_string(r);
                layers += "{ Name = '" + name +
                          "', Image = 'tile.tga', X = " + std::to_string(kLeft + kTile * c) +
                          ", Y = " + std::to_string(kTop + kTile * r) +
                          ", Width = 110, Height = 110, LayerID = 10 },\n";
                list += "{ Name = 'slide', Item = '" + name + "' },\n";
            }
        add("slide/room.lua", layers + "}\n");
        add("infos/room.lua", "Room = { { Name = 'slide', File = 'slide/room.lua' } }\n");
        add("infos/itemlist.lua", list + "}\n");
        add("infos/minigames.lua",
            "Minigames = { { Name = 'slide', Type = 'pictureslide', ItemList = 'slide' } }\n");
        archive.Mount("slide.arc");
        hom::GetItemListTable().Reload();
        hom::GetMinigameTable().Reload();
    }
};

math::Vec2 Px(float x, float y) { return math::Vec2(x / 1024.0f, y / 768.0f); }

void BM_FifteenPuzzleDragFrame(benchmark::State& state) {
    static SlideFixture fixture;
    benchutil::FakeDevice device;
    hom::HOMRoom room;
    const hom::HOM_MINIGAME_DATA* record = hom::GetMinigameTable().Find("slide");
    if (!record || !room.Load("slide")) {
        state.SkipWithError("the puzzle room did not load");
        return;
    }
    std::srand(1);
    std::unique_ptr<hom::HOMMinigame> game(
        hom::HOMMinigameFactory::Get().Create(record->Type, record, &room));
    auto* slide = dynamic_cast<hom::HOMPictureSlideMinigame*>(game.get());
    if (!slide || slide->HasSetupFailed() || slide->GetPieces().size() != 15u) {
        state.SkipWithError("the puzzle did not set up");
        return;
    }
    game->Setup();
    // Every tile home; the one left of the hole is picked up.
    for (const auto& p : slide->GetPieces()) {
        p->item->SetPosition(p->item->GetStartPosition());
        slide->PosToCell(p->item->GetPosition(), p->column, p->row);
    }
    input::MouseManager& mouse = input::MouseManager::GetInstance();
    mouse.ResetState();
    const float x = float(kLeft + kTile * 2 + kTile / 2), y = float(kTop + kTile * 3 + kTile / 2);
    mouse.HandleMove(Px(x, y));
    game->Update(1.0f / 60.0f);
    mouse.HandleButtonDown(0);
    game->Update(1.0f / 60.0f);
    if (!slide->GetDragged()) {
        state.SkipWithError("no piece was picked up");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        mouse.HandleMove(Px(x + float(step % 60), y));  // to the hole and back
        ++step;
        if (step % 60 == 0) mouse.HandleMove(Px(x, y));
        game->Update(1.0f / 60.0f);
        room.Update(1.0f / 60.0f);
        room.Render(math::Vec2(0.0f, 0.0f), 1.0f);
        device.fake->ClearCalls();
    }
    state.counters["tiles"] = double(slide->GetPieces().size());
    mouse.HandleButtonUp(0);
    game->Close();
    game.reset();
    mouse.ResetState();
}
BENCHMARK(BM_FifteenPuzzleDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
