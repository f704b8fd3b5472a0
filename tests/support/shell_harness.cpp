/*
 * Runs the whole program inside a test process, either on a real SDL window or on a fake window
 * system, and feeds it input as queued or injected events. ShellEnvironment comes first: it sets
 * up the folders, the log and a clock that moves only when told, and the runs keep a reference to
 * it, so it must outlive them. Each run builds an EngineProgram that owns the window handler,
 * keeping raw pointers for its own use. Input takes effect when a later tick handles it. The free
 * functions at the top cover save file bytes, the back buffer and SDL events.
 */
#include "shell_harness.h"

#include "graphics_driver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "application/boot_loader.h"
#include "core/frame_timer.h"
#include "core/input_manager.h"
#include "core/log.h"
#include "core/system_error.h"
#include "core/vfs.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/formats.h"
#include "platform/d3d8/ref.h"
#include "platform/win32/win32_message_box.h"
#include "render/dx8_graphics.h"
#include "shell/console.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace harness {

namespace {}  // namespace

// --- backends -------------------------------------------------------------------------------

GraphicsFactory FakeGraphics(Dx8Graphics::Direct3DFactory direct3d) {
    // An empty factory is replaced here, so callers that need no special device can pass nothing.
    if (!direct3d) direct3d = [] { return d3d8::FakeDirect3D::Create(); };
    return Dx8Graphics::Factory(std::move(direct3d));
}

std::unique_ptr<WindowHandlerWin32> MakeFakeWindowHandler(
    std::unique_ptr<win32::FakeWindowSystem> system) {
    if (!system) system = std::make_unique<win32::FakeWindowSystem>();
    return std::make_unique<WindowHandlerWin32>(std::move(system), FakeGraphics());
}

// --- files ----------------------------------------------------------------------------------

uint32_t ExpectedChecksum(const std::string& file) {
    // Multiplication binds tighter than the xor, so each step is (h * 65599) ^ byte, wrapping at
    // 32 bits. A one-byte file "A" (65) gives 17 * 65599 = 1115183, then xor 65 = 1115246.
    uint32_t h = 17;
    for (size_t i = 0; i < file.size(); ++i) {
        // The checksum's own field counts as zero, so the result is the same before and after the
        // sum is stored. The cast to uint8_t keeps bytes above 127 from being sign-extended.
        const uint8_t b = (i >= 12 && i < 16) ? 0 : uint8_t(file[i]);
        h = h * 65599u ^ b;
    }
    return h;
}

uint32_t ReadU32(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    // Little-endian: the highest byte is taken first and shifted up, so bytes 78 56 34 12 (hex)
    // give 0x12345678. The caller must make sure that four bytes exist at the offset.
    for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes[offset + size_t(i)]);
    return v;
}

float ReadF32(const std::string& bytes, size_t offset) {
    const uint32_t bits = ReadU32(bytes, offset);
    float f;
    // Copying the bits reinterprets them without breaking the aliasing rules, as a pointer cast
    // would.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void FixChecksum(std::string& file) {
    const uint32_t sum = ExpectedChecksum(file);
    // Lowest byte first, so ReadU32(file, 12) reads the same sum back. The file must already hold
    // at least 16 bytes; it is not grown here.
    for (int i = 0; i < 4; ++i) file[12 + size_t(i)] = char((sum >> (8 * i)) & 0xFF);
}

bool ReadBackBuffer(vt_test::Picture& out) {
    // Cleared before anything can fail, so a false result never leaves an earlier picture in the
    // caller's hands.
    out = vt_test::Picture();
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    if (!g || !g->GetD3DDevice()) return false;
    d3d8::Ref<d3d8::Surface> surface;
    if (d3d8::Failed(g->GetD3DDevice()->GetBackBuffer(0, d3d8::kBackBufferMono, surface.Put())) ||
        !surface)
        return false;
    d3d8::SurfaceDesc desc;
    surface->GetDesc(&desc);
    d3d8::LockedRect locked;
    bool ok = false;
    if (d3d8::Succeeded(surface->LockRect(&locked, nullptr, d3d8::lock::ReadOnly))) {
        out.width = int(desc.width);
        out.height = int(desc.height);
        out.argb.resize(size_t(desc.width) * desc.height);
        // The source rows are stepped by the surface's pitch, which can be larger than a row of
        // pixels, while the output is packed at exactly width * height values.
        d3d8::ToArgb(desc.format, static_cast<const uint8_t*>(locked.bits), uint32_t(locked.pitch),
                     desc.width, desc.height, out.argb.data());
        surface->UnlockRect();
        ok = true;
    }
    return ok;
}

bool PushWindowEvent(SDL_Window* window, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = Uint8(id);
    e.window.windowID = SDL_GetWindowID(window);
    // SDL_PushEvent returns 1 when queued, 0 when an event filter dropped it and a negative value
    // on error, so a filtered event counts as refused too.
    return SDL_PushEvent(&e) == 1;
}

bool PushKey(SDL_Window* window, SDL_Scancode scancode, SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    return SDL_PushEvent(&e) == 1;
}

bool PushText(SDL_Window* window, const std::string& utf8) {
    // SDL's text field holds 32 bytes; 31 are filled and the zeroed event supplies the terminator.
    // A text of 70 bytes becomes events of 31, 31 and 8; an empty one queues nothing and still
    // succeeds.
    for (size_t at = 0; at < utf8.size(); at += 31) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(window);
        const std::string part = utf8.substr(at, 31);
        std::copy(part.begin(), part.end(), e.text.text);
        if (SDL_PushEvent(&e) != 1) return false;
    }
    return true;
}

bool PressKey(SDL_Window* window, SDL_Scancode scancode, SDL_Keycode sym) {
    // If the press is refused, the release is not queued either.
    return PushKey(window, scancode, sym, true) && PushKey(window, scancode, sym, false);
}

bool PushPointer(SDL_Window* window, int x, int y, Uint8 button) {
    // The motion is queued ahead of the button, so the pointer is already in place when the press
    // is handled. Button 0 means motion only.
    if (!PushMotion(window, x, y)) return false;
    return !button ||
           (PushButton(window, x, y, button, true) && PushButton(window, x, y, button, false));
}

bool PushMotion(SDL_Window* window, int x, int y, Uint32 held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.state = held;
    e.motion.x = x;
    e.motion.y = y;
    return SDL_PushEvent(&e) == 1;
}

bool PushButton(SDL_Window* window, int x, int y, Uint8 button, bool down) {
    SDL_Event b{};
    b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    b.button.windowID = SDL_GetWindowID(window);
    b.button.button = button;
    b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = x;
    b.button.y = y;
    return SDL_PushEvent(&b) == 1;
}

bool PushWheel(SDL_Window* window, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(window);
    e.wheel.y = dy;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return SDL_PushEvent(&e) == 1;
}

Dx8Graphics* StartOffscreenRenderer(GraphicsWindow* window) {
    // Without this hint SDL installs its own SIGINT and SIGTERM handlers, which turn those signals
    // into quit events instead of ending the test process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Dx8Graphics::CreateInstance();
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    g->SetWindow(window);
    // Waits asked of the renderer return at once, so tests do not spend real time on them.
    g->SetSleepFunction([](unsigned) {});
    if (!g->Init() || !g->CreateDevice(1024, 768, false, false)) {
        ADD_FAILURE() << "the OpenGL renderer did not start";
        // StopRenderer takes the pointer by reference and nulls it, which is how the return below
        // yields null after a failed start.
        StopRenderer(g);
    }
    KeepGraphicsDriversLoaded();
    return g;
}

void StopRenderer(Dx8Graphics*& graphics) {
    // A null pointer is accepted, and the pointer is nulled at the end, so calling this twice on
    // the same variable does nothing the second time. The device is shut down before the instance
    // is destroyed.
    if (!graphics) return;
    graphics->Shutdown();
    Graphics::DestroyInstance();
    graphics = nullptr;
}

// --- environment ----------------------------------------------------------------------------

ShellEnvironment::ShellEnvironment(ProgramInfo program) : program_(std::move(program)) {
    // The members are built before this body runs, so the working folder has already been changed.
    // Going on after a failure would make the program read and write relative paths wherever the
    // test was started.
    if (!cwd_.Entered()) std::abort();
    Log::GetInstance().Close();
    log_.Clear();

    // The clock reads now_ through this object, so time stands still between calls to Advance. The
    // destructor must replace the source before the object is gone.
    FrameTimer::GetInstance().SetTimeSource([this] { return now_; });
    input::MouseManager::GetInstance().ResetState();
    input::KeyboardManager::GetInstance().ResetState();
    SystemError::GetInstance().ClearPending();
    vfs::FileSystem::GetInstance().RemoveAllArchives();
    vfs::FileSystem::GetInstance().SetLooseFilesFirst(false);
    win32::SetMessageBoxLogger([](const std::string&, const std::string&) {});
}

ShellEnvironment::~ShellEnvironment() {
    Log::GetInstance().Close();
    // Drops the function that refers to this object's now_; left in place, the next timer update
    // would read a destroyed object.
    FrameTimer::GetInstance().SetTimeSource(FrameTimer::TimeSource());
    input::MouseManager::GetInstance().ResetState();
    input::KeyboardManager::GetInstance().ResetState();
    win32::SetMessageBoxLogger(win32::MessageBoxLogger());
    vfs::FileSystem::GetInstance().RemoveAllArchives();
    vfs::FileSystem::GetInstance().SetLooseFilesFirst(false);
}

std::string ShellEnvironment::BuiltDataFolder() const {
    // Trailing slashes are stripped below because callers append "/name" themselves: a data_folder
    // of "data/" ends as VT_BINARY_DIR/data.
    std::string folder = std::string(VT_BINARY_DIR) + "/" + program_.data_folder;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

void ShellEnvironment::CopyBuiltData() const {
    const std::string built = BuiltDataFolder();
    // The archive the program mounts: the one file of the build's data folder that ends in .arc.
    for (const auto& entry : std::filesystem::directory_iterator(built))
        if (entry.path().extension() == ".arc")
            std::filesystem::copy(entry.path(),
                                  DataFolder() + "/" + entry.path().filename().string());
    // A plain copy of a folder takes the files directly inside it, not those in nested folders. It
    // throws when the source is missing or a target file already exists, so call this once per
    // environment.
    std::filesystem::copy(built + "/localization", DataFolder() + "/localization");
    std::filesystem::copy(built + "/config.ini", DataFolder() + "/config.ini");
    // Clips are read from disk only, and so are the cursor files.
    std::filesystem::copy(built + "/video", DataFolder() + "/video");
    // The cursor folder is the only optional part; a program built without one still gets its
    // other data.
    if (std::filesystem::is_directory(built + "/cursors"))
        std::filesystem::copy(built + "/cursors", DataFolder() + "/cursors");
}

std::string ShellEnvironment::SaveFolder() const {
    const std::string sub = program_.save_subfolder;
    // With an empty sub-folder name no second slash is added: <home>/Quellfar/, against
    // <home>/Quellfar/demo/ for "demo".
    return home_.Path() + "/Quellfar/" + (sub.empty() ? "" : sub + "/");
}

std::string ShellEnvironment::SavePath(const std::string& save_name) const {
    return SaveFolder() + "oxr_" + save_name + ".rms";
}

const std::vector<std::string>& ShellEnvironment::LogLines() const { return log_.Lines(); }

bool ShellEnvironment::LogHas(const std::string& text) const { return log_.Has(text); }

void ShellEnvironment::ClearLog() { log_.Clear(); }

// --- one run on the real window -----------------------------------------------------------

WindowRun::WindowRun(ShellEnvironment& env) : env_(env) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto handler = veltrassa::CreateWindowHandler();
    // Taken before the handler is moved into the program, which owns it from then on. The pointer
    // is valid only as long as the program keeps the handler.
    handler_ = handler.get();
    handler_->SetSleepFunction([this](unsigned) {
        // During the start: a key released on every splash page as soon as it shows.
        GameApp* app = program_ ? program_->GetApp() : nullptr;
        // The application can still be null here, because the handler may sleep before the program
        // has one. The page and skip checks below keep further key events out of the queue once a
        // skip is requested.
        const BootLoader* splash = app ? app->GetBootLoader() : nullptr;
        if (splash && splash->GetCurrentPage() >= 0 && !splash->IsFinished() &&
            !splash->IsSkipRequested())
            PushKey(Sdl(), SDL_SCANCODE_SPACE, SDLK_SPACE, false);
    });
    program_ = std::make_unique<EngineProgram>(env_.Program(), std::move(handler), Seeded());
}

WindowRun::~WindowRun() {
    // A failed Start and an explicit Finish both set the flag, so the program is finished at most
    // once by this class.
    if (!finished_) Finish();
}

bool WindowRun::Start() {
    if (!program_->Start()) {
        finished_ = true;
        // After a failed start the handler is no longer used: Sdl() then returns null, and
        // Handler() must not be called.
        handler_ = nullptr;
        return false;
    }
    // The first frame with a step enters the first game state.
    const bool entered = PushWindowEvent(Sdl(), SDL_WINDOWEVENT_FOCUS_GAINED) && Frame();
    KeepGraphicsDriversLoaded();
    return entered;
}

bool WindowRun::Tick() { return program_->Tick(); }

bool WindowRun::Frame() {
    // The clock moves before the tick, so the program sees a step of kStep seconds; Tick alone
    // runs a frame in which no time has passed.
    env_.Advance();
    return program_->Tick();
}

bool WindowRun::TypeOnConsole(const std::string& line) {
    SDL_Window* sdl = Sdl();
    // One tick has to pass before the text is queued, so that the console is open to receive it.
    // Tick is used rather than Frame, so opening the console moves no game time.
    if (!PressKey(sdl, SDL_SCANCODE_F11, SDLK_F11) || !Tick() || !GetConsole().IsOpen())
        return false;
    return PushText(sdl, line) && PressKey(sdl, SDL_SCANCODE_RETURN, SDLK_RETURN) &&
           PressKey(sdl, SDL_SCANCODE_F11, SDLK_F11);
}

int WindowRun::Finish() {
    finished_ = true;
    KeepGraphicsDriversLoaded();  // before the window goes with it
    return program_->Finish();
}

SDL_Window* WindowRun::Sdl() const {
    return handler_ ? handler_->GetWindowSystem()->GetSdlWindow() : nullptr;
}

// --- one run --------------------------------------------------------------------------------

GameRun::GameRun(ShellEnvironment& env) : env_(env) {
    auto fake = std::make_unique<win32::FakeWindowSystem>();
    // The handler will own the fake and the program will own the handler; both raw pointers are
    // taken before the moves.
    fake_ = fake.get();
    auto handler = MakeFakeWindowHandler(std::move(fake));
    handler_ = handler.get();
    handler_->SetSleepFunction([this](unsigned ms) {
        // Every sleep is recorded, during the start and after it, so a test can check what the
        // frame loop asked for. No real waiting takes place.
        sleeps_.push_back(ms);
        if (!starting_) return;
        // An impatient player: a key released on every splash page as soon as it shows.
        const BootLoader* splash = App() ? App()->GetBootLoader() : nullptr;
        if (skip_splash_ && splash && splash->GetCurrentPage() >= 0 && !splash->IsFinished() &&
            !splash->IsSkipRequested())
            fake_->InjectKey(SDL_SCANCODE_SPACE, false);
        if (start_hook_) start_hook_();
    });
    program_ = std::make_unique<EngineProgram>(env_.Program(), std::move(handler), Seeded());
}

GameRun::~GameRun() {
    // Finish comes before the log is closed, so messages written while shutting down still reach
    // the file.
    if (!finished_) Finish();
    // The log file belongs to the run (a run refused at start never opened it).
    if (started_) Log::GetInstance().Close();
}

bool GameRun::Start(bool focus) {
    // The focus message waits in the queue until the window exists.
    if (focus_during_start_) Focus(true);
    // Raised only around the program's start, so the sleep function skips splash pages and calls
    // the start hook in that phase alone.
    starting_ = true;
    const bool started = program_->Start();
    starting_ = false;
    if (!started) {
        finished_ = true;
        // Both pointers are dropped after a failed start, so events can no longer be injected and
        // Window() and Handler() must not be called.
        fake_ = nullptr;
        handler_ = nullptr;
        return false;
    }
    started_ = true;
    // With focus_during_start_ the message was queued before the start, whatever the argument
    // says, so it is not sent a second time.
    if (focus && !focus_during_start_) Focus(true);
    return true;
}

bool GameRun::Frame() {
    env_.Advance();
    return program_->Tick();
}

int GameRun::RunUntilQuit(int max) {
    int frames = 0;
    while (frames < max) {
        // The frame that ends the program is counted: if the third one returns false the result is
        // 3. A result equal to max does not tell whether the last frame quit.
        ++frames;
        if (!Frame()) break;
    }
    return frames;
}

int GameRun::Finish() {
    finished_ = true;
    return program_->Finish();
}

void GameRun::Focus(bool gained) {
    fake_->InjectWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

void GameRun::Close() { fake_->InjectWindowEvent(SDL_WINDOWEVENT_CLOSE); }

void GameRun::ToWindow(float x, float y, int& wx, int& wy) {
    WindowHandlerWin32& h = *handler_;
    const float lx = float(h.GetLetterboxX()), ly = float(h.GetLetterboxY());
    const float W = float(h.GetWindowWidth()), H = float(h.GetWindowHeight());
    float sx = 1.0f, sy = 1.0f;
    if (h.IsFullscreen()) {
        sx = float(fake_->desktop.width) / W;
        sy = float(fake_->desktop.height) / H;
    }
    // The view is what remains between the bars. With a 1024 x 768 window and bars of 96 above and
    // below, point (0.5, 0.25) gives x = 512 and y = 96 + 0.25 * 576 = 240. Full screen on a 2048
    // x 1536 desktop doubles both to (1024, 480). Fractions are cut off.
    wx = int((lx + x * (W - 2 * lx)) * sx);
    wy = int((ly + y * (H - 2 * ly)) * sy);
}

bool GameRun::TypeOnConsole(const std::string& line) {
    Key(SDL_SCANCODE_F11, true);
    Key(SDL_SCANCODE_F11, false);
    if (!Frame() || !GetConsole().IsOpen()) return false;
    // Sent in order in pieces of at most 20 bytes: a line of 45 bytes goes as 20, 20 and 5. The
    // console must be open already, hence the frame before it.
    for (size_t at = 0; at < line.size(); at += 20) Type(line.substr(at, 20));
    Key(SDL_SCANCODE_RETURN, true);
    Key(SDL_SCANCODE_RETURN, false);
    Key(SDL_SCANCODE_F11, true);
    Key(SDL_SCANCODE_F11, false);
    // Two frames run in all, so a successful call moves the clock by two steps.
    return Frame() && !GetConsole().IsOpen();
}

void GameRun::MoveMouse(int x, int y) { fake_->InjectMouseMove(x, y); }

void GameRun::Click(Uint8 button, int x, int y) {
    // Both events are only injected; a following frame is needed before the program reacts to
    // them.
    fake_->InjectButton(button, true, x, y);
    fake_->InjectButton(button, false, x, y);
}

void GameRun::ClickAt(const math::Vec2& point) {
    int x = 0, y = 0;
    ToWindow(point.x, point.y, x, y);
    MoveMouse(x, y);
    Click(SDL_BUTTON_LEFT, x, y);
}

void GameRun::Key(SDL_Scancode key, bool down) { fake_->InjectKey(key, down); }

void GameRun::Type(const std::string& utf8) { fake_->InjectText(utf8); }

void GameRun::ViewToClient(float x, float y, int& cx, int& cy) {
    const float lx = float(handler_->GetLetterboxX()), ly = float(handler_->GetLetterboxY());
    const float w = float(handler_->GetWindowWidth()), h = float(handler_->GetWindowHeight());
    // Dividing by the back buffer size and multiplying by the client size allows the two to
    // differ. With a 1024 x 768 buffer, bars of 96 and a 512 x 384 client area, (0.5, 0.25) gives
    // x = 256 and y = 240 / 768 * 384 = 120.
    cx = int((lx + x * (w - 2.0f * lx)) / w * float(fake_->client_width));
    cy = int((ly + y * (h - 2.0f * ly)) / h * float(fake_->client_height));
}

bool GameRun::ClickWidget(const ui::UIWidget* widget) {
    if (!widget) return false;
    // Position plus half the size is the middle: a widget at (0.2, 0.4) of size (0.2, 0.1) is
    // clicked at (0.3, 0.45).
    const math::Vec2 c = widget->GetPosition() + widget->GetSize() * 0.5f;
    int x = 0, y = 0;
    ViewToClient(c.x, c.y, x, y);
    MoveMouse(x, y);
    Click(SDL_BUTTON_LEFT, x, y);
    return Frame();
}

ui::UIWidget* GameRun::FindWidget(const std::string& panel, const std::string& widget) {
    ui::UIWidget* p = GetUIMan()->GetPanel(panel);
    return p ? p->GetWidgetByName(widget) : nullptr;
}

}  // namespace harness
