// The game's level files read from the bytes: the spawn layouts (layouts/*.lua, OXRLayout), the
// jigsaw levels and the find-the-differences levels (levels/js_*.lua, levels/df_*.lua). The first
// byte picks the file (VT_FUZZ_KIND=layouts|jigsaw|differences holds a run to one) and the form:
// with its high bit the rest is the file's text as it stands (the seeds are the demo's files),
// else rows of the file's keys made from the bytes (wrong types, NaN, huge and negative numbers,
// long strings, rows that are no tables, thousands of rows, repeated names). Each file is read
// twice by the game's reader and played as the modes do: a layout scatters the pieces of a demo
// jigsaw and is written back as the layout editor saves it (read back, it is the same file); a
// jigsaw level becomes its board (pieces picked, carried, dropped, drawn) scattered on a demo
// layout; a differences level gets its pictures and is drawn.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/data_limits.h"
#include "core/scripthelper.h"
#include "game/modes/oxr_layout.h"
#include "game/modes/pictures/oxr_js_board.h"
#include "game/modes/pictures/oxr_js_data.h"
#include "game/modes/pictures/oxr_minigame_df_data.h"
#include "structured_shaper.h"

namespace {

using fuzz::Shaper;

constexpr float kStep = 1.0f / 60.0f;

const std::vector<std::string> kPointKeys = {"x:n", "y:n", "Rot:n"};
const std::vector<std::string> kLayerKeys = {"Name:s",  "Image:s",  "X:n",      "Y:n",
                                             "Width:n", "Height:n", "LayerID:n"};

// A file's own text cannot reach the machine (on its first line, so the line numbers stay).
std::string Sandboxed(const std::string& text) {
    return "local io, os, require, package, debug, dofile, loadfile, load, loadstring = nil; " +
           text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool SamePoints(const oxr::OXRLayout& a, const oxr::OXRLayout& b) {
    if (a.GetCount() != b.GetCount()) return false;
    for (int i = 0; i < a.GetCount(); ++i) {
        const oxr::OXRLayout::Point* p = a.GetPoint(i);
        const oxr::OXRLayout::Point* q = b.GetPoint(i);
        for (const float* v : {&p->x, &p->y, &p->Rot})
            if (!std::isfinite(*v)) return false;
        if (p->x != q->x || p->y != q->y || p->Rot != q->Rot) return false;
    }
    return true;
}

// The pieces of the level as the jigsaw builds them, scattered on the layout's points, then a
// few moves of the player and frames.
void PlayBoard(const oxr::OXRMinigameJSData& level, const oxr::OXRLayout& layout) {
    oxr::OXRJSBoard board;
    for (int i = 0; i < level.Count(); ++i) {
        const oxr::OXR_MINIGAME_JS_DATA* record = level.GetAt(i);
        if (!record->IsPiece()) continue;
        auto piece = std::make_unique<oxr::OXRJSPiece>();
        piece->name = "js_item_" + std::to_string(i);
        piece->data_index = record->index;
        piece->sprite.Load(record->Name, math::Vec2(0, 0), math::Vec2(1, 1), false);
        piece->sprite.BuildMask();
        piece->place = record->Place();
        piece->sprite.SetPosition(piece->place);
        board.Add(std::move(piece));
    }
    std::vector<math::Vec2> centres;
    for (const auto& p : layout.GetPoints()) centres.push_back(math::Vec2(p->x, p->y));
    board.Scatter(centres);
    int moves = 0;  // a move at each of the first 64 points
    for (const auto& p : layout.GetPoints()) {
        if (++moves > 64) break;
        if (board.Pick(math::Vec2(p->x, p->y))) {
            board.Carry(math::Vec2(0.5f, 0.5f));
            board.Drop();
        }
    }
    if (board.Count() > 0) board.SnapTest(*board.Pieces().front(), true, true);
    board.Animate(kStep);
    board.Draw();
    board.LightAll();
    (void)board.AllPlaced();
}

void CheckLayout(const std::string& path) {
    static const std::string saved = fuzz::ScratchPath("layout_saved.lua");
    static const std::string again = fuzz::ScratchPath("layout_again.lua");
    oxr::OXRLayout layout;
    if (!layout.Load(path)) return;
    oxr::OXRLayout second;
    if (!second.Load(path) || second.GetCount() != layout.GetCount()) __builtin_trap();
    for (int i = 0; i < layout.GetCount(); ++i)
        if (!layout.GetPoint(i) || layout.GetPoint(i)->sprite) __builtin_trap();
    if (layout.GetPoint(-1) || layout.GetPoint(layout.GetCount())) __builtin_trap();
    // What the layout editor writes reads back the same, and is written the same again.
    if (layout.Save(saved)) {
        oxr::OXRLayout back;
        if (!back.Load(saved) || !back.Save(again)) __builtin_trap();
        if (!SamePoints(layout, back) || ReadText(saved) != ReadText(again)) __builtin_trap();
    }
    static oxr::OXRMinigameJSData demo;
    if (demo.Count() == 0) demo.Load("levels/js_bakery.lua");
    PlayBoard(demo, layout);
}

void CheckJigsaw(const std::string& path) {
    oxr::OXRMinigameJSData level;
    const bool read = level.Load(path);
    oxr::OXRMinigameJSData second;
    if (second.Load(path) != read || second.Count() != level.Count()) __builtin_trap();
    if (!read) {
        if (level.Count() != 0) __builtin_trap();
        return;
    }
    // A level holds at most its row limit: the rows past it are left out.
    if (level.Count() > limits::kLevelRows) __builtin_trap();
    int pieces = 0;
    for (int i = 0; i < level.Count(); ++i) {
        const oxr::OXR_MINIGAME_JS_DATA* record = level.GetAt(i);
        if (!record || record->index != i || level.Find(record->Name) != record) __builtin_trap();
        if (record->Width < 0 || record->Width > oxr::OXR_MINIGAME_JS_DATA::kMaxWidth ||
            record->Height < 0 || record->Height > oxr::OXR_MINIGAME_JS_DATA::kMaxHeight)
            __builtin_trap();
        pieces += record->IsPiece();
    }
    if (pieces != level.PieceCount() || level.GetAt(level.Count())) __builtin_trap();
    static oxr::OXRLayout demo;
    if (demo.GetCount() == 0) demo.Load("layouts/js_bakery.lua");
    const std::string problem =
        oxr::JSLevelProblem(path, pieces, "layouts/js_bakery.lua", demo.GetCount());
    if (problem.empty() != (pieces > 0 && demo.GetCount() >= pieces)) __builtin_trap();
    PlayBoard(level, demo);
}

void CheckDifferences(const std::string& path, bool with_sprites) {
    oxr::OXRMinigameDFData level;
    const bool read = level.LoadFile(path, with_sprites);
    oxr::OXRMinigameDFData second;
    if (second.LoadFile(path, false) != read || second.GetCount() != level.GetCount())
        __builtin_trap();
    if (level.GetPath() != path || level.GetCount() > limits::kLevelRows) __builtin_trap();
    if (!read && level.GetCount() != 0) __builtin_trap();
    for (int i = 0; i < level.GetCount(); ++i) {
        oxr::OXR_MINIGAME_DF_DATA* layer = level.GetLayer(i);
        if (!layer || !level.Find(layer->Name)) __builtin_trap();
        if (layer->sprite && !with_sprites) __builtin_trap();
        if (layer->sprite) {
            layer->sprite->UpdateAnimation(kStep);
            layer->sprite->Render();
        }
    }
    if (level.GetLayer(-1) || level.GetLayer(level.GetCount())) __builtin_trap();
}

}  // namespace

const char* const kKinds[] = {"layouts", "jigsaw", "differences"};
constexpr int kKindCount = 3;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::Renderer& renderer = fuzz::Renderer::Get();
    static const int held = [] {
        fuzz::UseDataCopy({});
        // A smaller budget than the game's, so that endless or huge inputs cost little; its
        // wall time stays a backstop far above any run, so that both reads of a file agree.
        script::SetDataFileBudget({1'000'000, 50.0, 64LL << 20});
        return fuzz::HeldKind(kKinds, kKindCount);
    }();
    static const std::string path = fuzz::ScratchPath("level.lua");

    Shaper s(data, size);
    const int picked = s.Byte();
    const int kind = held >= 0 ? held : picked % kKindCount;
    const bool as_is = (picked & 0x80) != 0;
    s.SetNames({"js_bakery_piece_01", "js_bakery_piece_02", "js_bakery/tile_01.png",
                "df_bakery/diff_10.png", "df_bakery/base.jpg", "piece", "diff_1", "picture", ""});
    std::string text;
    if (as_is) {
        text = Sandboxed(
            std::string(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0));
    } else if (kind == 0) {
        text = s.Rows("Layout", kPointKeys, 20) + "OXRLayout = { Layout = Layout }\n";
    } else {
        text = s.Rows("Layers", kLayerKeys, 20);
    }
    if (!fuzz::Put(path, text)) return 0;
    switch (kind) {
        case 0:
            CheckLayout(path);
            break;
        case 1:
            CheckJigsaw(path);
            break;
        default:
            CheckDifferences(path, (picked & 0x40) != 0);
            break;
    }
    renderer.Clear();
    return 0;
}
