#include "application/boot_loader.h"

#include <sstream>

#include "application/game_application.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/script_rows.h"
#include "core/vfs.h"
#include "render/audio/audio.h"
#include "render/debug_draw.h"
#include "render/graphics.h"
#include "render/media/avi.h"
#include "shell/window_handler.h"

namespace {

constexpr uint32_t kClearAll = 1 | 2 | 4;  // colour, depth, stencil

audio::Audio* SoundBackEnd() {
    GameApp* app = GameApp::GetInstance();
    return app ? app->GetSoundBackEnd() : nullptr;
}

bool IsReleaseMessage(std::uint32_t id) {
    namespace msg = win32::msg;
    return id == msg::KeyUp || id == msg::LButtonUp || id == msg::RButtonUp || id == msg::MButtonUp;
}

// A phase of zero length or less is over before it starts.
void SetPhase(math::Counter& counter, float seconds) {
    counter.Set(seconds);
    if (!(seconds > 0.0f)) counter.remaining = -1.0f;
}

void EndPhase(math::Counter& counter) { counter.remaining = -1.0f; }

// The start-up splash is short: a few pages (core/data_limits.h), each phase of a page at most
// half a minute.
constexpr float kMaxPhaseSeconds = 30.0f;
// The whole splash: past this it ends, whatever its pages and clips ask.
constexpr double kMaxSplashSeconds = 60.0;

double Positive(float seconds) { return seconds > 0.0f ? double(seconds) : 0.0; }

// A phase's seconds from a page of the file: a number of at most kMaxPhaseSeconds (0 or less:
// no such phase), else the default (told).
float PhaseSeconds(const script::LuaObject& entry, const char* key, float def) {
    const float seconds = script::GetFloat(entry, key, def);
    if (seconds <= kMaxPhaseSeconds) return seconds;
    script::DataFileScope::Report(key, "is more than 30 seconds; the default is used");
    return def;
}

}  // namespace

BootLoader::BootLoader(bool skippable) : skippable_(skippable) {}

BootLoader::~BootLoader() {
    Graphics* g = Graphics::GetInstance();
    audio::Audio* sound = SoundBackEnd();
    for (auto& page : pages_) {
        if (page->video && g) g->DestroyAVI(page->video);
        if (page->channel != 0 && sound) sound->StopSound(page->channel);
        page->image.Unload();
    }
}

void BootLoader::Load(const std::string& file) {
    script::DataFileScope checked(file);
    file_ = file;
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), file)) {
        VT_LOG(MSG_ERROR, "Unable to load bootloader files from file " << Log::Quote(file) << "!");
        return;
    }
    script::ForEachTableRow(
        script::GetGlobal(state.get(), "Pages"), "Pages",
        [this](const script::LuaObject& entry, long long) {
            const std::string image = script::GetString(entry, "Image", "");
            const std::string video = script::GetString(entry, "Video", "");
            if (image.empty() && video.empty()) return;
            const float stay = PhaseSeconds(entry, "StayTime", 3.0f);
            const float fade_in = PhaseSeconds(entry, "FadeIn", 1.0f);
            const float fade_out = PhaseSeconds(entry, "FadeOut", 1.0f);
            const bool allow_skip = script::GetBool(entry, "AllowSkip", true);
            const bool is_video = !video.empty();
            const std::string sound = is_video ? script::GetString(entry, "Sound", "") : "";
            AddPage(is_video ? video : image, stay, fade_in, fade_out, is_video, sound, allow_skip);
        },
        limits::kBootPages);
    double whole = 0.0;
    for (const auto& page : pages_)
        whole += Positive(page->fade_in) + Positive(page->stay) + Positive(page->fade_out);
    if (whole > kMaxSplashSeconds) {
        checked.SetRow(0);
        std::ostringstream text;
        text << "Pages last " << whole << " s in all; the splash ends after " << kMaxSplashSeconds
             << " s";
        script::DataFileScope::Report("", text.str());
    }
}

bool BootLoader::AddPage(const std::string& path, float stay, float fade_in, float fade_out,
                         bool video, const std::string& sound, bool allow_skip) {
    auto page = std::make_unique<Page>();
    page->stay = stay;
    if (video) {
        // The clip opens when its page comes: the video backend and its libraries are loaded
        // only then, not before the first page shows.
        if (vfs::FindOnDisk(path).empty()) {
            VT_LOG(MSG_WARNING, "Unable to find AVI " << Log::Quote(path));
            return false;
        }
        page->clip = path;
    } else {
        page->image.Load(path, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
        if (!page->image.GetImage()) return false;
        // A picture fills the screen whatever its size.
        page->image.SetSize(math::Vec2(1.0f, 1.0f));
    }
    page->sound = sound;
    page->fade_in = fade_in;
    page->fade_out = fade_out;
    page->allow_skip = allow_skip;
    pages_.push_back(std::move(page));
    return true;
}

void BootLoader::OpenClip(Page& page) {
    const std::string path = std::move(page.clip);
    page.clip.clear();  // one attempt: a clip that cannot play is not tried again
    Graphics* g = Graphics::GetInstance();
    if (!g) return;
    page.video = g->CreateAVI(path);
    // A clip that cannot play (logged by the clip) shows nothing: its page is passed over.
    if (page.video && !page.video->IsReady()) {
        g->DestroyAVI(page.video);
        page.video = nullptr;
    }
    if (!page.video) return;
    page.video->looping = false;  // the last frame stays through the fade-out
    page.stay = float(page.video->GetFrameCount()) * float(page.video->GetMsPerFrame()) * 0.001f;
    // NaN fails the comparison as well: a clip holds its page no longer than any phase may.
    if (!(page.stay <= kMaxPhaseSeconds)) {
        VT_LOG(MSG_WARNING, "Video " << Log::Quote(path) << " lasts " << page.stay
                                     << " s; its page is cut to " << kMaxPhaseSeconds << " s");
        page.stay = kMaxPhaseSeconds;
    }
}

void BootLoader::StartPage(int index) {
    while (index < int(pages_.size())) {
        Page& next = *pages_[size_t(index)];
        if (!next.clip.empty()) OpenClip(next);
        if (next.video || next.image.GetImage()) break;
        ++index;  // a clip that cannot play
    }
    if (index >= int(pages_.size())) {
        finished_ = true;
        return;
    }
    current_ = index;
    const Page& page = *pages_[size_t(index)];
    SetPhase(fade_in_, page.fade_in);
    SetPhase(stay_, page.stay);
    SetPhase(fade_out_, page.fade_out);
    advanced_ = false;
    skip_requested_ = false;
}

void BootLoader::Update() {
    FrameTimer& timer = FrameTimer::GetInstance();
    timer.Update();
    const double now = timer.Now();
    if (last_time_ < 0.0) last_time_ = now;
    const float dt = timer.GetFrameTime();
    last_time_ = now;
    audio::Audio* sound = SoundBackEnd();
    if (sound) sound->Update(dt);

    if (current_ < 0) StartPage(0);
    if (finished_) return;
    elapsed_ += double(dt > 0.0f ? dt : 0.0f);
    if (elapsed_ >= kMaxSplashSeconds) {
        VT_LOG(MSG_WARNING, Log::Quote(file_) << ": the splash ran for " << int(kMaxSplashSeconds)
                                              << " s; it ends here");
        finished_ = true;
        return;
    }

    Page* page = Current();
    if (!fade_in_.IsDone()) {
        fade_in_.Tick(dt);
        if (fade_in_.IsDone() && page && !page->sound.empty() && sound)
            page->channel = sound->PlaySound(page->sound, 1.0f);
    } else if (stay_.IsDone()) {
        if (fade_out_.IsDone()) {
            const bool by_itself = !skip_requested_;
            StartPage(current_ + 1);
            advanced_ = by_itself && !finished_;
            page = Current();
        } else {
            fade_out_.Tick(dt);
        }
    } else {
        stay_.Tick(dt);
    }

    if (page && !finished_) {
        if (page->video) {
            if (fade_in_.IsDone() && !stay_.IsDone()) page->video->Step(dt);
        } else {
            page->image.UpdateAnimation(dt);
        }
        skippable_ = page->allow_skip;
    }

    WindowHandler* window = WindowHandler::GetInstance();
    if (!window) return;
    window->Idle();
    if (window->IsQuitRequested()) {
        finished_ = true;
        return;
    }
    win32::Message message;
    if (pump_messages_ && window->TakeMessage(message)) {
        if (skippable_ && IsReleaseMessage(message.id)) Skip();
        window->DefaultMessage(message);
    }
}

void BootLoader::Skip() {
    if (skip_requested_) return;
    if (const Page* page = Current(); page && !page->allow_skip) return;
    if (skip_at_once_) EndPhase(fade_out_);
    EndPhase(fade_in_);
    EndPhase(stay_);
    skip_requested_ = true;
}

void BootLoader::OnKeyUp(input::KeyState*) {
    if (skippable_) Skip();
}

void BootLoader::OnMouseUp(input::MouseButton*, math::Vec2*) {
    if (skippable_) Skip();
}

float BootLoader::GetBrightness() const {
    if (finished_ || current_ < 0 || current_ >= int(pages_.size())) return 0.0f;
    if (!fade_in_.IsDone()) return fade_in_.GetProgress();
    if (!stay_.IsDone()) return 1.0f;
    if (!fade_out_.IsDone()) return 1.0f - fade_out_.GetProgress();
    return 0.0f;
}

void BootLoader::Render() {
    if (finished_) return;
    Page* page = Current();
    if (!page) return;
    if (stay_.IsDone() && fade_out_.IsDone()) return;
    const float a = GetBrightness();
    Graphics* g = Graphics::GetInstance();
    if (!g) return;
    const bool filtering = g->GetFiltering();
    g->SetFiltering(true);
    g->ResetRenderStates();
    g->Clear(0, 1.0f, 0, kClearAll);
    if (g->BeginFrame()) {
        const uint32_t color = PackColorARGB(a, a, a, 1.0f);
        if (page->video) {
            DrawVideo(*page, color);
        } else {
            page->image.SetPosition(math::Vec2(0.0f, 0.0f));
            page->image.SetColor(color);
            page->image.Render();
        }
        dd::DebugDraw::GetInstance().Render();
        g->EndFrame();
        g->Present();
    }
    g->SetFiltering(filtering);
}

void BootLoader::DrawVideo(const Page& page, uint32_t color) {
    Graphics* g = Graphics::GetInstance();
    ScreenVertex* v = GetTempVertexBuffer();
    AVI* video = page.video;
    if (!g || !v || video->GetHeight() <= 0) return;
    // The whole screen height at the clip's own shape, centred across. The clip's rows reach
    // its texture bottom-up (as the decoded bitmap holds them): v runs from the bottom.
    const float width =
        float(video->GetWidth()) / float(video->GetHeight()) * ScreenHeightOverWidth;
    const int n = BuildQuad(math::Vec2((1.0f - width) * 0.5f, 0.0f), math::Vec2(width, 1.0f),
                            math::Vec2(0.0f, 1.0f), math::Vec2(1.0f, 0.0f), color, v);
    // The clip binds its own texture (it has no surface for the renderer's SetTexture).
    video->Bind(0);
    g->DrawVertices(v, n, PRIM_TRIANGLELIST);
}
