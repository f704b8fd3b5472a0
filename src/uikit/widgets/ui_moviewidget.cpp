#include "uikit/widgets/ui_moviewidget.h"

#include "core/log.h"
#include "core/write_lua.h"
#include "render/graphics.h"
#include "render/media/avi.h"
#include "render/media/flash_movie.h"
#include "uikit/ui_manager.h"

namespace ui {

// --- movie ----------------------------------------------------------------------------------

UIMovieWidget::UIMovieWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_MOVIE;
}

UIMovieWidget::~UIMovieWidget() { DestroyClip(); }

void UIMovieWidget::DestroyClip() {
    if (clip_) {
        if (Graphics* g = Graphics::GetInstance()) g->DestroyAVI(clip_);
        clip_ = nullptr;
    }
    clip_path_.clear();
    pending_ = false;
}

bool UIMovieWidget::Load(const script::LuaObject& t) {
    UIWidget::Load(t);
    const std::string clip = script::GetString(t, "Clip", "");
    const bool looping = script::GetBool(t, "Looping", true);
    SetClip(clip);
    SetLoop(looping);
    return true;
}

void UIMovieWidget::SetClip(const std::string& path) {
    if ((clip_ || pending_) && clip_path_ == path) {
        VT_LOG(MSG_WARNING, "Trying to re-set the file. Reset instead?");
        Reset();
        return;
    }
    DestroyClip();
    if (path.empty() || !Graphics::GetInstance()) return;
    // Opened when the widget first draws; a new clip loops and plays.
    clip_path_ = path;
    pending_ = true;
    pending_loop_ = true;
    pending_paused_ = false;
}

void UIMovieWidget::OpenClip() {
    if (!pending_) return;
    pending_ = false;
    Graphics* g = Graphics::GetInstance();
    clip_ = g ? g->CreateAVI(clip_path_) : nullptr;
    // The path stays also when the clip could not be opened: it is compared and saved.
    if (!clip_) {
        clip_path_.clear();
        return;
    }
    clip_->looping = pending_loop_;
    clip_->paused = pending_paused_;
}

AVI* UIMovieWidget::GetClip() {
    OpenClip();
    return clip_;
}

void UIMovieWidget::Reset() {
    if (clip_) clip_->SetCurrentFrame(0);  // a clip still to open starts at frame 0 anyway
}

void UIMovieWidget::SetLoop(bool on) {
    if (clip_) clip_->looping = on;
    pending_loop_ = on;
}

bool UIMovieWidget::IsLooping() const { return clip_ ? clip_->looping : pending_ && pending_loop_; }

bool UIMovieWidget::IsPaused() const { return clip_ ? clip_->paused : pending_ && pending_paused_; }

void UIMovieWidget::PauseClip(bool on) {
    if (clip_) clip_->paused = on;
    pending_paused_ = on;
}

bool UIMovieWidget::Tick(float dt) {
    UIWidget::Tick(dt);
    // Also while hidden: the base tick stops only the widget's own animation.
    if (clip_) clip_->Update();
    return true;
}

bool UIMovieWidget::Render(bool force) {
    if (!force && (!visible_ || manager_->GetDragTarget() == this)) return false;
    OpenClip();
    Graphics* g = Graphics::GetInstance();
    // A clip that could not be opened has no picture: binding it would leave whatever texture
    // was bound before on the quad.
    if (clip_ && clip_->IsReady() && g) {
        ScreenVertex* v = GetTempVertexBuffer();
        BuildQuad(position_, size_, uv1_, uv2_, color_, v);
        clip_->Bind(0);
        g->DrawVertices(v, 6, PRIM_TRIANGLELIST);
    }
    manager_->CountDrawn();
    for (const Entry& e : *this) e.second->Render(false);
    return true;
}

UIWidget* UIMovieWidget::Clone() {
    UIMovieWidget* clone = new UIMovieWidget(parent_, NextCloneName());
    clone->CopyFrom(*this);
    return clone;
}

bool UIMovieWidget::SaveExtra(WriteLua& out) {
    if (!clip_ && !pending_) return true;
    out.WriteString("Clip", clip_path_);
    out.WriteInt("Looping", IsLooping() ? 1 : 0);
    return true;
}

// --- Flash ----------------------------------------------------------------------------------

UIFlashWidget::UIFlashWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
    type_ = WIDGET_FLASH;
}

UIFlashWidget::~UIFlashWidget() = default;

void UIFlashWidget::SetFlashClip(const std::string& path) {
    if (movie_ && movie_path_ == path) {
        Reset();
        return;
    }
    movie_.reset();
    movie_path_.clear();
    if (path.empty()) return;
    movie_ = std::make_unique<FlashMovie>();
    // The path it was made from, also when no movie could be loaded from it.
    movie_path_ = path;
    movie_->Create(path);
}

void UIFlashWidget::Reset() {
    if (movie_ && movie_->movie) movie_->movie->GotoFrame(0);
}

void UIFlashWidget::SetLoop(bool on) {
    if (movie_) movie_->looping = on;
}

bool UIFlashWidget::IsLooping() const { return movie_ && movie_->looping; }

bool UIFlashWidget::IsPaused() const { return movie_ && movie_->paused; }

void UIFlashWidget::PauseClip(bool on) {
    if (movie_) movie_->paused = on;
}

}  // namespace ui
