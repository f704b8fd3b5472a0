// The jigsaw mode's frame while the player carries a piece over a jigsaw of 100 pieces, on the
// recording fake device: the pointer moves the piece, every piece animates and eases its
// brightness, and the board and the 100 pieces are drawn in the mode's order. Goal: under 0.2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench_archive.h"
#include "fake_device.h"
#include "game/modes/pictures/oxr_js_board.h"
#include "support/image_files.h"
#include "uikit/ui_sprite.h"

namespace {

constexpr int kCols = 10, kRows = 10;
constexpr int kPieceW = 48, kPieceH = 36;

struct JigsawFiles {
    benchdata::BenchArchive archive{"bench_js_mode"};
    JigsawFiles() {
        benchdata::QuietLog();
        archive.Add("js/tile.tga", rendertest::SolidTga(kPieceW, kPieceH, 0xFFCC8844u, true));
        archive.Add("js/board.tga", rendertest::SolidTga(1024, 768, 0xFF336699u, false));
        archive.Mount("js_mode.arc");
    }
};

void BM_JSModeDragFrame(benchmark::State& state) {
    static JigsawFiles files;
    benchutil::FakeDevice device;
    ui::UISprite board_picture;
    board_picture.Load("js/board.tga", math::Vec2(0, 0), math::Vec2(1, 1), false);
    oxr::OXRJSBoard board;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            auto piece = std::make_unique<oxr::OXRJSPiece>();
            piece->name = "js_item_" + std::to_string(r * kCols + c);
            piece->sprite.Load("js/tile.tga", math::Vec2(0, 0), math::Vec2(1, 1), false);
            piece->sprite.BuildMask();
            piece->place =
                math::Vec2(float(272 + c * kPieceW) / 1024.0f, float(204 + r * kPieceH) / 768.0f);
            board.Add(std::move(piece));
        }
    std::vector<math::Vec2> centres;
    std::srand(1u);
    for (int i = 0; i < kCols * kRows; ++i)
        centres.push_back(math::Vec2(0.05f + 0.9f * float(std::rand() % 1000) / 1000.0f,
                                     0.15f + 0.8f * float(std::rand() % 1000) / 1000.0f));
    board.Scatter(centres);
    // a third of the pieces lie in place already
    for (int i = 0; i < board.Count(); i += 3)
        board.SnapTest(*board.Pieces()[size_t(i)], true, true);
    math::Vec2 pointer = board.Pieces()[1]->Centre();
    if (!board.Pieces()[1]->sprite.GetMask() || !board.Pick(pointer)) {
        state.SkipWithError("the piece was not picked up");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // the pointer wanders across the table
        const math::Vec2 next(0.3f + 0.4f * float(frame % 120) / 120.0f,
                              0.3f + 0.3f * float((frame / 7) % 60) / 60.0f);
        ++frame;
        board.Carry(next);
        board.Animate(1.0f / 60.0f);
        board_picture.Render();
        board.Draw();
        device.fake->ClearCalls();
    }
    state.counters["pieces"] = double(board.Count());
}
BENCHMARK(BM_JSModeDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
