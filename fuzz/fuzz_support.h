// Shared set-up of the fuzz targets: a silent log, and Lua states that cannot touch the machine.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <lua.hpp>

#include "core/log.h"
#include "platform/win32/win32_message_box.h"

namespace fuzz {

// A file name of this process for targets that read from files: in memory (/dev/shm) where
// there is one, as saves sync to disk and disk syncs would dominate each run.
inline std::string ScratchPath(const std::string& name) {
    const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/vt_fuzz_" + std::to_string(long(::getpid())) + "_" + name;
}

// The demo data as the programs see it through their archives, as loose files: data/ and the
// showcase's examples/showcase/data/ merged into one tree of folders and links to the files (made
// once, removed at exit).
inline const std::string& DemoDataFolder() {
    static const std::string root = [] {
        namespace fs = std::filesystem;
        const fs::path to = ScratchPath("demo_data");
        std::error_code ec;
        fs::remove_all(to, ec);
        for (const char* from : {VT_SOURCE_DIR "/data", VT_SOURCE_DIR "/examples/showcase/data"}) {
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
                const fs::path at = to / fs::relative(e.path(), from);
                if (e.is_directory())
                    fs::create_directories(at);
                else if (!fs::exists(at))
                    fs::create_symlink(e.path(), at);
            }
        }
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(ScratchPath("demo_data"), ignored);
        });
        return to.string();
    }();
    return root;
}

// Turns every log output and message box off (once).
inline void Quiet() {
    static const bool done = [] {
        for (int level = 0; level < Log::kLevelCount; ++level)
            Log::GetInstance().SetOutputMask(level, 0);
        win32::SetMessageBoxLogger([](const std::string&, const std::string&) {});
        return true;
    }();
    (void)done;
}

// Lua code of the fuzzer must not write or delete files, start programs, end the process or
// remove the budget under test: those functions go from the state. A state's memory is capped
// too, so that a huge string is a Lua memory error here rather than a fuzzer out-of-memory.
constexpr size_t kLuaMemoryCap = size_t(256) << 20;

struct CappedAlloc {
    lua_Alloc inner;
    void* innerData;
    long long used;  // since the cap was applied: blocks from before may take it below zero
};

inline void* CappedAllocate(void* user, void* block, size_t oldSize, size_t newSize) {
    auto* cap = static_cast<CappedAlloc*>(user);
    const long long change = (long long)newSize - (long long)(block ? oldSize : 0);
    if (change > 0 && cap->used + change > (long long)kLuaMemoryCap) return nullptr;
    void* result = cap->inner(cap->innerData, block, oldSize, newSize);
    if (result || newSize == 0) cap->used += change;
    return result;
}

// Applies both to a fresh state; `cap` must live as long as the state.
inline void Sandbox(lua_State* L, CappedAlloc* cap) {
    cap->inner = lua_getallocf(L, &cap->innerData);
    cap->used = 0;
    lua_setallocf(L, &CappedAllocate, cap);
    // A data state (script::StateUse::kData) has none of them to begin with.
    const char* const code =
        "io = nil os.execute = nil os.exit = nil os.remove = nil os.rename = nil "
        "os.tmpname = nil os.getenv = nil require = nil "
        "if package then package.loadlib = nil package.cpath = '' package.path = '' "
        "package.searchers = {} end "
        "if debug then debug.sethook = nil debug.setlocal = nil debug.setupvalue = nil "
        "debug.upvaluejoin = nil end";
    if (luaL_dostring(L, code) != 0) std::abort();
}

}  // namespace fuzz

#include "platform/d3d8/fake.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "render/text/font_manager.h"

namespace fuzz {

// The renderer on the recording fake device, made once, with the demo data folder as the
// working folder (so the targets load the game's own images and tables).
class Renderer {
public:
    static Renderer& Get() {
        static Renderer renderer;
        return renderer;
    }
    // Forgets the recorded calls (they would pile up over millions of runs).
    void Clear() { fake_->ClearCalls(); }

private:
    Renderer() {
        if (::chdir(DemoDataFolder().c_str()) != 0) std::abort();
        fake_ = d3d8::FakeDirect3D::Create(d3d8::FakeConfig());
        Dx8Graphics::CreateInstance();
        Dx8Graphics* g = Dx8Graphics::GetInstance();
        g->SetWindow(&window_);
        g->UseDirect3D(fake_);
        g->SetSleepFunction([](unsigned) {});
        if (!g->Init() || !g->CreateDevice(1024, 768, false, false) || !g->BeginFrame())
            std::abort();
        g->ResetRenderStates();
    }
    HeadlessGraphicsWindow window_;
    d3d8::FakeDirect3D* fake_ = nullptr;
};

// The demo's small bitmap font as the default of every text.
inline void UseSmallFont() {
    FontManager& fonts = FontManager::GetInstance();
    fonts.SetDefaultFont(fonts.LoadBitmapFont("SmallFont", "fonts/small.lua"));
}

}  // namespace fuzz
