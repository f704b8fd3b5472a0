// Widgets that play moving pictures.
//
// ui::UIMovieWidget (.ui type "movie"): an AVI clip stretched over the widget (its UV1..UV2 part,
// tinted by the widget's colour), advanced every tick by the frame timer, also while the
// widget is hidden. Keys: Clip (the clip's file; empty: none) and Looping (default true). The
// clip opens when the widget first draws (or when GetClip asks for it), so screens built at
// start-up load no clip (nor the decoder) until they show; until then looping and pausing are
// kept for it. The widget draws neither its state images nor its text. The clip belongs to the
// renderer's clip list, so a device reset releases and restores its texture without the
// widget's help.
//
// ui::UIFlashWidget: the script face of an SWF movie. Nothing builds one (the factory has no
// "flash" entry: such a .ui entry is a plain widget); its methods exist for code that does.
#pragma once

#include <memory>
#include <string>

#include "uikit/ui_widget.h"

class AVI;
class FlashMovie;

namespace ui {

class UIMovieWidget : public UIWidget {
public:
    UIMovieWidget(UIWidget* parent, const std::string& name);
    ~UIMovieWidget() override;

    bool Load(const script::LuaObject& table) override;
    bool Tick(float dt) override;
    bool Render(bool force) override;
    UIWidget* Clone() override;
    bool SaveExtra(WriteLua& out) override;

    // The same path again only rewinds (with a warning); another path replaces the clip; an
    // empty one removes it. A clip that cannot be opened stays and never draws.
    void SetClip(const std::string& path);
    // Back to frame 0; it shows when the next frame falls due.
    void Reset();
    void SetLoop(bool on);
    bool IsLooping() const;
    bool IsPaused() const;
    void PauseClip(bool on);

    // The clip, opened now if it was still waiting to show.
    AVI* GetClip();
    bool IsClipOpen() const { return clip_ != nullptr; }
    const std::string& GetClipPath() const { return clip_path_; }

private:
    void DestroyClip();
    void OpenClip();

    AVI* clip_ = nullptr;
    std::string clip_path_;
    // A clip asked for but not opened yet, with what was set for it meanwhile.
    bool pending_ = false;
    bool pending_loop_ = true;
    bool pending_paused_ = false;
};

class UIFlashWidget : public UIWidget {
public:
    UIFlashWidget(UIWidget* parent, const std::string& name);
    ~UIFlashWidget() override;

    // The same path again rewinds; another path replaces the movie; an empty one removes it.
    void SetFlashClip(const std::string& path);
    void Reset();
    void SetLoop(bool on);
    bool IsLooping() const;
    bool IsPaused() const;
    void PauseClip(bool on);

    FlashMovie* GetMovie() const { return movie_.get(); }

private:
    std::unique_ptr<FlashMovie> movie_;
    std::string movie_path_;
};

}  // namespace ui
