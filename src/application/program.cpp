#include "application/program.h"

#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "application/command_line.h"
#include "core/game_rms.h"
#include "core/log.h"
#include "platform/luaplus/run_guard.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_signals.h"
#include "render/image_decoder.h"

GraphicsFactory RealGraphics() {
    return Dx8Graphics::Factory([] { return d3d8::Direct3DCreate8(d3d8::kSdkVersion); });
}

std::unique_ptr<WindowHandlerWin32> CreateWindowHandler() {
    return CreateWindowHandlerOf<WindowHandlerWin32>();
}

EngineProgram::EngineProgram(ProgramInfo info, std::unique_ptr<WindowHandlerWin32> window,
                             ProgramOptions options)
    : info_(std::move(info)),
      window_(window              ? std::move(window)
              : info_.make_window ? info_.make_window()
                                  : CreateWindowHandler()),
      options_(options) {}

EngineProgram::~EngineProgram() {
    if (app_) Finish();
}

bool EngineProgram::Start() {
    WindowHandlerWin32* window = window_.get();
    window->SetSaveSubfolder(info_.save_subfolder);
    const std::string save_folder = window->GetSaveFolder();
    // Before the log is opened: a second copy must not truncate the first copy's log.
    if (!window->AcquireSingleInstance(info_.product)) {
        window_.reset();
        return Fail("another copy of the game is already running");
    }
    app_ = info_.make_app(std::move(window_), save_folder + "oxr.lua", save_folder + "oxr.log");
    app_->SetDisplayModeOverride(options_.fullscreen);
    app_->SetSplashEnabled(!options_.no_splash);
    app_->SetPresentLimit(options_.presents);
    app_->SetRandomSeed(options_.seed);
    if (!window->Create(info_.product, info_.product, 0, 0, info_.width, info_.height)) {
        const std::string why = window->GetWindowSystem()->LastError();
        app_.reset();
        return Fail(why.empty() ? "cannot create the game window" : why);
    }
    if (!app_->Init()) {
        const bool quitting = app_->IsQuitting();
        const std::string why = app_->GetStartError();
        app_->Shutdown();
        app_.reset();
        if (quitting) {
            exit_status_ = kExitNormal;
            return false;
        }
        return Fail(why.empty() ? "start-up failed" : why);
    }
    return true;
}

bool EngineProgram::Tick() {
    if (!app_) return false;
    const bool running = app_->Tick();
    if (running && options_.frames > 0 && app_->GetPresentedFrames() >= options_.frames &&
        !app_->IsQuitting())
        app_->Quit();
    return running;
}

int EngineProgram::Finish() {
    if (!app_) return exit_status_;
    VT_LOG(MSG_COMMENT, "Frames shown: " << app_->GetPresentedPictures());
    if (GameRMS* rms = app_->GetRMS()) rms->Save();
    app_->Shutdown();
    app_.reset();
    Log::GetInstance().Close();
    exit_status_ = kExitNormal;
    return exit_status_;
}

int EngineProgram::Run() {
    if (!Start()) return exit_status_;
    while (Tick()) {
    }
    return Finish();
}

bool EngineProgram::Fail(const std::string& why) {
    start_error_ = why;
    exit_status_ = kExitFailed;
    VT_LOG(MSG_FATAL, "Unable to start: " << why);
    return false;
}

namespace {

// Workers decoding pictures off the frame loop (the tests' harness runs without).
constexpr int kImageDecodeThreads = 2;

// The executable's folder, or its sub-folder `data_folder`, becomes the working folder.
void EnterDataFolder(const std::string& data_folder) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return;
    std::string path(buffer, size_t(n));
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return;
    path = path.substr(0, slash + 1) + data_folder;
    if (::chdir(path.c_str()) != 0)
        std::fprintf(stderr, "cannot enter the data folder %s\n", path.c_str());
}

// The log's debugger output is stderr here; a player's terminal gets it only when asked.
void KeepLogOffStderr() {
    Log& log = Log::GetInstance();
    for (int level = 0; level < Log::kLevelCount; ++level)
        log.SetOutputMask(level, log.GetOutputMask(level) & ~unsigned(Log::OUT_DEBUGGER));
}

}  // namespace

int RunProgramMain(int argc, char** argv, const ProgramInfo& info) {
#ifdef M_MMAP_THRESHOLD
    // Large buffers (decoded pictures, file bytes, texture copies) are mapped and given back
    // when freed, rather than left behind as holes in the heap by a threshold that grows.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const char* name = info.executable.c_str();
    const std::string folder =
        "Quellfar/" + (info.save_subfolder.empty() ? "" : info.save_subfolder + "/");
    veltrassa::CommandLine options;
    std::string error;
    if (!veltrassa::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options,
                                     error)) {
        std::fprintf(stderr, "%s: %s\n%s", name, error.c_str(),
                     veltrassa::Usage(name, info.description, folder).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(veltrassa::Usage(name, info.description, folder).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(veltrassa::VersionText(info.product).c_str(), stdout);
        return 0;
    }
    if (!options.verbose) KeepLogOffStderr();
    // Without a display a message box cannot be shown: its text goes to the log.
    win32::SetMessageBoxLogger([](const std::string& title, const std::string& text) {
        VT_LOG(MSG_ERROR, "Message box " << title << " : " << text);
    });
    win32::InstallQuitSignalHandlers();
    // A script running when the signal comes stops at once (and every data run after it).
    win32::SetQuitSignalListener(&luaplus::InterruptRuns);
    EnterDataFolder(info.data_folder);
    // Pictures a screen asks for ahead (the next room's under the fade) decode on these.
    ImageDecoder::Get().SetThreads(kImageDecodeThreads);

    ProgramOptions run;
    run.fullscreen = options.fullscreen;
    run.frames = options.frames;
    run.no_splash = options.no_splash;
    run.presents = options.presents;
    EngineProgram program(info, nullptr, run);
    const int status = program.Run();
    if (!program.StartError().empty())
        std::fprintf(stderr, "%s: %s\n", name, program.StartError().c_str());
    return status;
}
