// The start-up splash: the pages of distro/distro.lua (pictures and video clips, each faded in
// from black, shown, and faded out) played before fonts, console and UI exist. The caller loops
// Update and Render until the loader is finished, and leaves the loop early when the window is
// asked to quit. The loader runs its own small frame: the frame timer, the sound back end, the
// window's idle sleep and one window message per Update, which nothing else sees; a key or
// button release skips a page that allows it.
//
// distro/distro.lua: Pages = { { Image =, Video =, StayTime = 3, FadeIn = 1, FadeOut = 1,
// AllowSkip = true, Sound = }, ... }. A Video page ignores Image and lasts as long as its clip;
// Sound (video pages only) starts when the fade-in has ended. Entries that are not tables, and
// tables with neither Image nor Video, are skipped; a picture that cannot be loaded or a clip
// file that does not exist drops its page. A clip opens when its page comes (the video backend
// loads then, not before the first page shows); a clip that cannot play is passed over then.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/input_manager.h"
#include "uikit/ui_sprite.h"

class AVI;

class BootLoader : public input::KeyboardListener, public input::MouseListener {
public:
    static constexpr const char* kDefaultFile = "distro/distro.lua";

    struct Page {
        float stay = 3.0f;
        float fade_in = 1.0f;
        float fade_out = 1.0f;
        ui::UISprite image;    // picture pages
        std::string clip;      // video pages: the clip's file until the page opens it
        AVI* video = nullptr;  // video pages once started; made and destroyed by the renderer
        std::string sound;     // video pages: played once the fade-in has ended
        int channel = 0;       // the playing sound, 0 when none
        bool allow_skip = true;
    };

    explicit BootLoader(bool skippable);
    ~BootLoader() override;
    BootLoader(const BootLoader&) = delete;
    BootLoader& operator=(const BootLoader&) = delete;

    // Reads the pages of the file; a file that does not run is logged and leaves no pages.
    void Load(const std::string& file);
    // One step of the splash: timers, the current page's phases, one window message.
    void Update();
    // Draws the current page at its brightness and presents the frame.
    void Render();
    // Ends the current page at once, without its fade-out, unless the page forbids skipping.
    void Skip();

    bool IsFinished() const { return finished_; }
    int GetPageCount() const { return int(pages_.size()); }
    int GetCurrentPage() const { return current_; }
    const Page* GetPage(int index) const {
        return index >= 0 && index < int(pages_.size()) ? pages_[size_t(index)].get() : nullptr;
    }
    bool IsSkipRequested() const { return skip_requested_; }
    // A page ended by itself and the next one started in the last Update.
    bool HasAdvanced() const { return advanced_; }
    // The brightness the current page is drawn at (0 black .. 1 full); 0 when nothing shows.
    float GetBrightness() const;
    const math::Counter& GetFadeIn() const { return fade_in_; }
    const math::Counter& GetStay() const { return stay_; }

    // input listeners: a release skips the page.
    void OnKeyUp(input::KeyState* key) override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;

private:
    // False (nothing added) when the page has neither a picture nor a clip.
    bool AddPage(const std::string& path, float stay, float fade_in, float fade_out, bool video,
                 const std::string& sound, bool allow_skip);
    // Starts the page at index, or the first after it that can show; finished past the end.
    void StartPage(int index);
    void OpenClip(Page& page);
    void DrawVideo(const Page& page, uint32_t color);
    Page* Current() {
        return current_ >= 0 && current_ < int(pages_.size()) ? pages_[size_t(current_)].get()
                                                              : nullptr;
    }

    bool pump_messages_ = true;
    std::vector<std::unique_ptr<Page>> pages_;
    int current_ = -1;
    math::Counter fade_in_;
    math::Counter stay_;
    math::Counter fade_out_;
    bool finished_ = false;
    bool skippable_;
    bool skip_at_once_ = true;
    bool skip_requested_ = false;
    bool advanced_ = false;
    double last_time_ = -1.0;
    double elapsed_ = 0.0;  // seconds the splash has run
    std::string file_;      // the pages' file, named when the splash is cut
};
