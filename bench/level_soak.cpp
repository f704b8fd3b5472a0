// Every level of the campaign in one session, as a player goes through them: the game's real
// window and renderer (SDL's offscreen driver, OpenGL on Mesa llvmpipe) on its built data, a new
// timed player without the tutorials, each level entered from the map (its slot stored as the map
// stores it, its stories told) in the order of its unlock level, shown a while, then the map
// again. Frames run on the harness's fixed step (memory does not depend on the clock), the
// pictures decoded by two workers as in the game. Reports the resident memory after each place
// (rss_place<N>, MiB), after the first level (rss_first_level), the largest change of a level
// after the first place from the first level's (growth_pct; the goal: within 10 %), the peak,
// and the pictures that hold a texture at the end (textures, texture_mib).
// VT_SOAK_LEVELS bounds the levels (default all); VT_SOAK_ROUNDS plays them that many times (the
// same levels again show what a round leaves behind); VT_SOAK_FRAMES sets the frames shown per
// level (default 60); VT_SOAK_DETAIL=1 prints each level's figures (the heap's blocks in use,
// free and mapped on their own, what is resident of the heap, of other anonymous mappings and of
// files, the resources filed and the archives' cache of small entries) and the pictures that
// came and went. One run: bench_level_soak --benchmark_filter=LevelSoak
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/archive.h"
#include "core/res_man.h"
#include "core/vfs.h"
#include "game/data/oxr_modes.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "gameflow/game_flow_manager.h"
#include "platform/d3d8/gl_internal.h"
#include "program_run.h"
#include "render/dx8_graphics.h"
#include "render/image.h"
#include "render/image_decoder.h"
#include "shell/console.h"

namespace {

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// The pictures whose textures are made, by name, with their bytes.
std::map<std::string, int> LiveTextures() {
    std::map<std::string, int> live;
    res::ResMan::GetInstance().GetResources().ForEachEntry([&](uint32_t, res::ResourceFile* r) {
        auto* s = dynamic_cast<Surface*>(r);
        if (!s || s->GetState() != res::ResourceFile::STATE_CREATED) return;
        int total = 0, compressed = 0, uncompressed = 0, other = 0;
        s->GetMemoryUse(total, compressed, uncompressed, other);
        live[s->GetName()] = total;
    });
    return live;
}

// The OpenGL device's kept storage of released textures and render targets (MiB).
double PooledMib() {
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    auto* gl = g ? dynamic_cast<d3d8::gl::GlDevice*>(g->GetD3DDevice()) : nullptr;
    return gl ? double(gl->PooledTextureBytes() + gl->PooledTargetBytes()) / (1024.0 * 1024.0)
              : 0.0;
}

// Bytes the mounted archives keep of the small entries read so far (MiB).
double ArchiveCacheMib() {
    size_t bytes = 0;
    vfs::FileSystem& fs = vfs::FileSystem::GetInstance();
    for (int a = 0; a < fs.GetArchiveCount(); ++a)
        for (int e = 0; e < fs.GetArchiveAt(a)->GetEntryCount(); ++e)
            bytes += fs.GetArchiveAt(a)->GetEntryAt(e)->cache.capacity();
    return double(bytes) / (1024.0 * 1024.0);
}

double Mib(const std::map<std::string, int>& live) {
    double bytes = 0;
    for (const auto& entry : live) bytes += entry.second;
    return bytes / (1024.0 * 1024.0);
}

// The levels in the order a player meets them (by unlock level, then place and slot).
std::vector<const oxr::OXRMinigameRecord*> Levels() {
    std::vector<const oxr::OXRMinigameRecord*> levels;
    const oxr::OXRMapMinigameData& table = oxr::OXRMapMinigameData::GetInstance();
    for (int i = 0; i < table.Count(); ++i)
        if (const oxr::OXRMinigameRecord* r = table.GetRecord(i))
            if (oxr::OXRMapData::GetInstance().IndexOf(r->Location) >= 0) levels.push_back(r);
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto* a, const auto* b) { return a->UnlockLevel < b->UnlockLevel; });
    return levels;
}

void SelectLevel(const oxr::OXRMinigameRecord& level) {
    oxr::SetInt(oxr::save::kCurrentLocation,
                oxr::OXRMapData::GetInstance().IndexOf(level.Location));
    oxr::SetInt(oxr::save::kCurrentSlot, level.Slot);
    for (const std::string& story :
         {oxr::IntroStoryName(level.Data), oxr::OutroStoryName(level.Data)})
        if (const oxr::OXRStoryPage* page = oxr::OXRIngameCutsceneData::GetInstance().Find(story))
            oxr::SetInt(oxr::save::StorySeen(page->index), 1);
}

// Resident memory (MiB) of the heap, of other anonymous mappings (blocks mapped on their own,
// the rasterizer's compiled code) and of mapped files, from /proc/self/smaps.
struct Mappings {
    double heap = 0, anonymous = 0, files = 0;
};
Mappings ResidentMappings() {
    Mappings m;
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f) return m;
    char line[512];
    double* current = nullptr;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long kb = 0;
        if (std::sscanf(line, "Rss: %lu kB", &kb) == 1) {
            if (current) *current += kb / 1024.0;
            continue;
        }
        // A mapping's first line: "start-end perms offset dev inode [path]".
        if (!std::isxdigit(static_cast<unsigned char>(line[0]))) continue;
        char path[400] = "";
        unsigned long inode = 0;
        if (std::sscanf(line, "%*x-%*x %*s %*s %*s %lu %399s", &inode, path) < 1) continue;
        current = std::strcmp(path, "[heap]") == 0 ? &m.heap : inode != 0 ? &m.files : &m.anonymous;
    }
    std::fclose(f);
    return m;
}

void PrintChange(const std::map<std::string, int>& before,
                 const std::map<std::string, int>& after) {
    for (const auto& entry : after)
        if (!before.count(entry.first))
            std::fprintf(stderr, "    + %s (%d KiB)\n", entry.first.c_str(), entry.second / 1024);
    for (const auto& entry : before)
        if (!after.count(entry.first))
            std::fprintf(stderr, "    - %s (%d KiB)\n", entry.first.c_str(), entry.second / 1024);
}

void BM_LevelSoak(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const int rounds = std::max(1, EnvInt("VT_SOAK_ROUNDS", 1));
    const int frames_per_level = std::max(1, EnvInt("VT_SOAK_FRAMES", 60));
    const bool detail = EnvInt("VT_SOAK_DETAIL", 0) != 0;
    for (auto _ : state) {
        harness::ShellEnvironment env;
        env.CopyBuiltData();
        harness::WindowRun run(env);
        if (!run.Start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        ImageDecoder::Get().SetThreads(2);
        bench::QuietLog();
        gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
        if (!bench::NewGamePlayer()) {
            state.SkipWithError("no player");
            return;
        }
        std::vector<const oxr::OXRMinigameRecord*> levels = Levels();
        const int limit = EnvInt("VT_SOAK_LEVELS", 0);
        if (limit > 0 && size_t(limit) < levels.size()) levels.resize(size_t(limit));
        if (levels.empty()) {
            state.SkipWithError("no levels");
            return;
        }
        // Frames until `target` shows and its transition is over (at most 1,200).
        auto go = [&](const std::string& target) {
            if (GetConsole().Command("GoToState('" + target + "')") <= 0) return false;
            for (int i = 0; i < 1200; ++i) {
                if (flow->GetCurrentStateName() == target && !flow->GetTransitions().IsRunning())
                    return true;
                if (!run.Frame()) return false;
            }
            return false;
        };
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i)
                if (!run.Frame()) return false;
            return true;
        };
        bool ok = go("map") && frames(30);
        double first = 0.0, growth = 0.0, peak = 0.0;
        int place = 0, played = 0;
        std::string last_place;
        std::map<std::string, int> live_before = LiveTextures();
        for (int round = 0; ok && round < rounds; ++round) {
            for (const oxr::OXRMinigameRecord* level : levels) {
                SelectLevel(*level);
                const oxr::OXRModeInfo* info = oxr::FindMode(level->Type);
                const std::string mode = info ? info->state : level->Type;
                ok = go(mode) && frames(frames_per_level) && go("map") && frames(10);
                if (!ok) {
                    std::fprintf(stderr, "level %s (%s) did not run\n", level->Data.c_str(),
                                 mode.c_str());
                    break;
                }
                ++played;
                const double rss = bench::StatusMiB("VmRSS");
                peak = std::max(peak, rss);
                if (played == 1) first = rss;
                if (round == 0 && level->Location != last_place) {
                    if (!last_place.empty()) ++place;
                    last_place = level->Location;
                }
                if (round == 0 && level == levels.back()) ++place;
                if (place >= 1 || round > 0)
                    growth = std::max(growth, std::abs(rss - first) / first * 100.0);
                const std::map<std::string, int> live = LiveTextures();
                if (detail) {
                    // The heap: blocks in use, free and kept, mapped on their own.
                    const struct mallinfo2 heap = mallinfo2();
                    const Mappings maps = ResidentMappings();
                    std::fprintf(stderr,
                                 "%3d %-8s %-24s rss %.1f MiB, %zu textures, %.1f MiB, kept "
                                 "storage %.1f MiB, heap in use %.1f / free %.1f / mapped %.1f "
                                 "MiB, resident heap %.1f / other anonymous %.1f / files %.1f "
                                 "MiB\n",
                                 played, level->Location.c_str(), level->Data.c_str(), rss,
                                 live.size(), Mib(live), PooledMib(), heap.uordblks / 1048576.0,
                                 heap.fordblks / 1048576.0, heap.hblkhd / 1048576.0, maps.heap,
                                 maps.anonymous, maps.files);
                    // What is filed and cached for later loads: resources (released or
                    // not) and the archives' small entries.
                    int resources = 0;
                    res::ResMan::GetInstance().GetResources().ForEachEntry(
                        [&](uint32_t, res::ResourceFile*) { ++resources; });
                    std::fprintf(stderr, "    %d resources filed, archive cache %.2f MiB\n",
                                 resources, ArchiveCacheMib());
                    PrintChange(live_before, live);
                }
                live_before = live;
                if (round == 0) {
                    char name[32];
                    std::snprintf(name, sizeof name, "rss_place%02d", place + 1);
                    state.counters[name] = rss;
                }
            }
        }
        if (!ok) {
            state.SkipWithError("a level did not run");
            return;
        }
        const std::map<std::string, int> live = LiveTextures();
        state.counters["levels"] = played;
        state.counters["rss_first_level"] = first;
        state.counters["growth_pct"] = growth;
        state.counters["peak_mib"] = peak;
        state.counters["textures"] = double(live.size());
        state.counters["texture_mib"] = Mib(live);
        run.Finish();
    }
}

BENCHMARK(BM_LevelSoak)->Name("LevelSoak")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
