// A jigsaw of 100 pieces on the recording fake device: one frame while a piece is carried (the
// pointer moves, the jigsaw moves the piece, the room updates and draws its 101 objects).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench_archive.h"
#include "fake_device.h"
#include "hom/data/hom_list_data.h"
#include "hom/data/hom_room_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/puzzles/hom_minigame_jigsaw.h"
#include "support/image_files.h"
#include "support/test_files.h"

namespace {

constexpr int kCols = 10, kRows = 10;
// The grid is 480 by 360 pixels, so the offsets 272 and 204 used for the layers centre it on the
// 1024 by 768 backdrop: (1024 - 480) / 2 = 272 and (768 - 360) / 2 = 204.
constexpr int kPieceW = 48, kPieceH = 36;

// Room, pieces, a layout of 100 places beside the picture and the minigame record, packed into
// an archive.
struct JigsawFixture {
    benchdata::BenchArchive archive{"bench_jigsaw"};

    JigsawFixture() {
        benchdata::QuietLog();
        auto add = [this](const std::string& name, const auto& bytes) { archive.Add(name, bytes); };
        add("jig/piece.tga", rendertest::SolidTga(kPieceW, kPieceH, 0xFFCC8844u, true));
        add("jig/backdrop.tga", rendertest::SolidTga(1024, 768, 0xFF336699u, false));
        std::string layers =
            "Layers = {\n{ Name = 'backdrop', Image = 'backdrop.tga', Width = 1024, Height = 768, "
            "LayerID = 1000 },\n";
        std::string list = "ItemList = {\n";
        std::string places = "Waypoints = {\n";
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                // Numbered row by row, so row 3, column 7 is piece37. The layer and the item list
                // row must carry the same name, as it is what ties them together.
                const std::string name = "piece" + std::to_string(r * kCols + c);
                layers += "{ Name = '" + name +
                          "', Image = 'piece.tga', X = " + std::to_string(272 + c * kPieceW) +
                          ", Y = " + std::to_string(204 + r * kPieceH) +
                          ", Width = " + std::to_string(kPieceW) +
                          ", Height = " + std::to_string(kPieceH) + ", LayerID = 10 },\n";
                list += "{ Name = 'bench', Item = '" + name + "' },\n";
                const int i = r * kCols + c;
                // Odd places run from x = 0.102 to 0.298 and even ones from 0.9 down to 0.704,
                // which keeps the middle of the table free. Place 37 gets x = 0.174 and y = 0.396.
                const float x = i % 2 ? 0.1f + 0.002f * float(i) : 0.9f - 0.002f * float(i);
                places += "{ Pos = { " + std::to_string(x) + ", " +
                          std::to_string(0.1f + 0.008f * float(i)) + " } },\n";
            }
        add("jig/room.lua", layers + "}\n");
        add("infos/itemlist.lua", list + "}\n");
        add("layouts/bench_jigsaw.lua", places + "}\n");
        add("infos/room.lua", "Room = { { Name = 'jig', File = 'jig/room.lua' } }\n");
        add("infos/minigames.lua",
            "Minigames = { { Name = 'bench', Type = 'jigsaw', ItemList = 'bench', Layout = "
            "'bench_jigsaw' } }\n");
        archive.Mount("jigsaw.arc");
        // The tables' files are in the archive, so the reloads have to follow the mount.
        hom::GetRoomTable().Reload();
        hom::GetItemListTable().Reload();
        hom::GetMinigameTable().Reload();
    }
};

void BM_JigsawDragFrame(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the archive is then packed and mounted once.
    static JigsawFixture fixture;
    benchutil::FakeDevice device;
    hom::HOMRoom room;
    math::Vec2 pointer(0.5f, 0.5f);
    // Captured by reference, so each later change of pointer reaches the room without setting the
    // source again.
    room.SetPointerSource([&pointer] { return pointer; });
    // The one item beyond the pieces is the backdrop.
    if (!room.Load("jig") || room.GetItems().Count() != kCols * kRows + 1) {
        state.SkipWithError("the room did not load");
        return;
    }
    const hom::HOM_MINIGAME_DATA* record = hom::GetMinigameTable().Find("bench");
    // A fixed seed before the game is created makes anything drawn from std::rand repeat from run
    // to run.
    std::srand(1u);
    // Declared after the room it points to, so it is destroyed first.
    std::unique_ptr<hom::HOMMinigame> game(
        hom::HOMMinigameFactory::Get().Create("jigsaw", record, &room));
    auto* jigsaw = dynamic_cast<hom::HOMJigsawMinigame*>(game.get());
    if (!jigsaw || jigsaw->GetPieces().size() != size_t(kCols * kRows)) {
        state.SkipWithError("the jigsaw has not got its pieces");
        return;
    }
    jigsaw->Start();
    hom::HOMItem* carried = jigsaw->GetPieces()[0]->item;
    pointer = carried->GetPosition() + carried->GetSize() * 0.5f;
    hom::HOMItemEvent pick(carried);
    jigsaw->OnItemClick(pick);
    // Without a carried piece the loop would time a cheaper, idle frame.
    if (!jigsaw->GetDragged()) {
        state.SkipWithError("the piece was not picked up");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // The pointer wanders across the table.
        pointer.x = 0.3f + 0.4f * float(frame % 120) / 120.0f;
        // The integer division moves y one step every 7 frames while x moves every frame. Frame
        // 130 gives x = 0.333 and y = 0.39; the path repeats after 840 frames.
        pointer.y = 0.3f + 0.3f * float((frame / 7) % 60) / 60.0f;
        ++frame;
        // The jigsaw goes first so that the room updates and draws the piece where this frame's
        // pointer put it.
        jigsaw->Update(1.0f / 60.0f);
        room.Update(1.0f / 60.0f);
        room.Render(math::Vec2(0.0f, 0.0f), 1.0f);
        jigsaw->RenderOver(math::Vec2(0.0f, 0.0f), 0);
        // Emptied every frame, or the recorded calls would pile up over the run.
        device.fake->ClearCalls();
    }
    state.counters["pieces"] = double(jigsaw->GetPieces().size());
    jigsaw->Close();
}
BENCHMARK(BM_JigsawDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
