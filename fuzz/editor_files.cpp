// The files the editors save and the game reads back: particle systems (.p2d, the particle
// editor), background scenes (the background editor) and hidden-object waypoint layouts (the
// layout editor). The first byte picks the kind (VT_FUZZ_KIND=particles|scene|waypoints holds a
// run to one); the rest is the file's text (the seeds are the demo's files). A file the game's
// reader takes is written back as its editor saves it; that file must read back with as many
// parts, and be written again byte for byte the same: what an editor saves, the game and the
// editor read as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/scripthelper.h"
#include "hom/layout/hom_layout.h"
#include "scene/background/bg_scene.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "scene/scene_register.h"
#include "structured_shaper.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The document read from `path`, saved, read back into a second one and saved again: the
// counts (as text) agree and the two saved files are the same. `Doc` has Load(path) and
// Save(path).
template <typename Doc, typename Make, typename Count>
void RoundTrip(const std::string& path, Make make, Count count) {
    static const std::string saved = fuzz::ScratchPath("editor_saved");
    static const std::string again = fuzz::ScratchPath("editor_again");
    std::unique_ptr<Doc> first = make();
    if (!first->Load(path)) return;
    if (!first->Save(saved)) return;  // a system without groups writes nothing
    std::unique_ptr<Doc> back = make();
    if (!back->Load(saved)) __builtin_trap();
    if (count(*back) != count(*first)) {
        std::fprintf(stderr, "read back with other parts: %s, then %s\n", count(*first).c_str(),
                     count(*back).c_str());
        __builtin_trap();
    }
    if (!back->Save(again) || ReadText(saved) != ReadText(again)) __builtin_trap();
}

void Particles(const std::string& path) {
    RoundTrip<part2d::Part2D>(
        path, [] { return std::make_unique<part2d::Part2D>(); },
        [](const part2d::Part2D& p) { return std::to_string(p.GetGroupCount()); });
    part2d::Part2D p;
    if (!p.Load(path)) return;
    p.Emit(kStep, math::Vec2(0.5f, 0.5f), math::Vec2(0.1f, 0.1f));
    p.Update(kStep);
    p.Render(math::Vec2(0.0f, 0.0f), 1.0f);
}

void Scene(const std::string& path) {
    RoundTrip<background::BGScene>(
        path, [] { return std::make_unique<background::BGScene>(); },
        [](const background::BGScene& s) {
            return std::to_string(s.GetBackLayer().size()) + "/" +
                   std::to_string(s.GetFrontLayer().size()) + "/" +
                   std::to_string(s.GetPaths().size()) + "/" +
                   std::to_string(s.GetWaypoints().size()) + "/" +
                   // A scene without tiles keeps a grid size of no meaning.
                   (s.GetTile(0, 0)
                        ? std::to_string(s.GetGridWidth()) + "x" + std::to_string(s.GetGridHeight())
                        : std::string("no tiles"));
        });
}

void Waypoints(const std::string& path) {
    RoundTrip<hom::HOMLayout>(
        path, [] { return std::make_unique<hom::HOMLayout>(nullptr, false); },
        [](const hom::HOMLayout& l) { return std::to_string(l.GetWaypointCount()); });
}

}  // namespace

const char* const kKinds[] = {"particles", "scene", "waypoints"};
constexpr int kKindCount = 3;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::Renderer& renderer = fuzz::Renderer::Get();
    static const int held = [] {
        fuzz::UseDataCopy({});
        scene::RegisterSceneKinds();
        script::SetDataFileBudget({1'000'000, 50.0, 64LL << 20});
        return fuzz::HeldKind(kKinds, kKindCount);
    }();
    static const std::string path = fuzz::ScratchPath("editor_file.lua");
    const int picked = size ? data[0] : 0;
    const int kind = held >= 0 ? held : picked % kKindCount;
    // A file's own text cannot reach the machine (on its first line, so the lines stay).
    const std::string text =
        "local io, os, require, package, debug, dofile, loadfile, load, loadstring = nil; " +
        std::string(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
    if (!fuzz::Put(path, text)) return 0;
    switch (kind) {
        case 0:
            Particles(path);
            break;
        case 1:
            Scene(path);
            break;
        default:
            Waypoints(path);
            break;
    }
    part2d::Part2DCache::GetInstance()->Clear();
    renderer.Clear();
    return 0;
}
