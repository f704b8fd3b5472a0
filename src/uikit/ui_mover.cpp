#include "uikit/ui_mover.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/string_util.h"
#include "shell/console.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_progress.h"

namespace ui {

namespace {
constexpr float kTwoPi = 6.28318f;

// The movers counted by their own time (few: each holds a thing the data made).
std::vector<UIMover*>& TimedMovers() {
    static std::vector<UIMover*> movers;
    return movers;
}
}  // namespace

UIMover::UIMover(UIWidget* widget, float delay, float duration, const std::string& end_script,
                 bool done_on_finish)
    : widget_(widget),
      end_(end_script.empty()
               ? script::KeptScript()
               : script::Keep(end_script, GetUIMan()->ScriptOrigin(widget, "mover end"))),
      duration_(duration),
      delay_(delay),
      done_on_finish_(done_on_finish),
      instant_(duration <= 0.0f) {}

UIMover::~UIMover() {
    if (own_end_ == kNoEnd) return;
    std::vector<UIMover*>& timed = TimedMovers();
    timed.erase(std::remove(timed.begin(), timed.end(), this), timed.end());
}

void UIMover::StartOwnTime(double start) {
    if (own_end_ != kNoEnd) return;
    // A delay or duration that is no number, or below 0, counts as none.
    auto seconds = [](float s) { return s > 0.0f ? double(s) : 0.0; };
    own_end_ = start + seconds(delay_.total) + seconds(duration_.total) + seconds(MostWait()) +
               kOwnTimeSlack;
    if (!(own_end_ < kNoEnd)) own_end_ = kNoEnd;  // an infinite one, or NaN: it has none
    if (own_end_ != kNoEnd) TimedMovers().push_back(this);
}

std::vector<UIMover*> UIMover::Timed() { return TimedMovers(); }

float UIMover::Progress() const { return duration_.GetProgress(); }

void UIMover::Cancel() {
    duration_.remaining = -1.0f;
    cancelled_ = true;
    end_turn_.reset();  // a waiting end script goes with it
}

void UIMover::Update(float dt) {
    if (!delay_.IsDone()) {
        delay_.Tick(dt);
        return;
    }
    if (instant_) {
        OnFinish();
        if (!EndWaits()) done_ = true;
        return;
    }
    done_ = duration_.IsDone() && delay_.IsDone();
    Step(dt);
    if (duration_.total > 0.0f) {
        duration_.Tick(dt);
        if (duration_.IsDone() && !cancelled_) OnFinish();
    }
}

void UIMover::OnFinish() {
    if (cancelled_) return;
    // While the end script or the callback runs, this mover is on the stack: DeleteMovers
    // from either only cancels it, and the widget's next tick removes it.
    running_script_ = true;
    // The end script comes before the callback and before the next mover of the chain starts:
    // one that may not run at once waits in the line of kept scripts, the mover staying first,
    // finished, until it ran there.
    if (!end_.Empty()) GetConsole().Kept().Run(std::exchange(end_, {}), &end_turn_);
    if (EndWaits()) {
        running_script_ = false;
        done_ = false;
        return;
    }
    if (done_on_finish_) done_ = true;
    // DeleteMovers from the end script cancelled this mover: its callback is gone with it.
    if (callback_ && !cancelled_) {
        const MoverCallback callback = callback_;
        callback(this);
    }
    running_script_ = false;
}

// --- move and pan -------------------------------------------------------------------------

UIMove::UIMove(UIWidget* widget, float delay, float duration, const math::Vec2& from,
               const math::Vec2& to, const std::string& end_script)
    : UIMover(widget, delay, duration, end_script, true), from_(from), to_(to) {}

void UIMove::Step(float) { widget_->SetPosition(from_ + (to_ - from_) * Progress()); }

void UIMove::OnFinish() {
    if (!cancelled_) widget_->SetPosition(to_);
    UIMover::OnFinish();
}

UIPan::UIPan(UIWidget* widget, float delay, float duration, const math::Vec2& to,
             const std::string& end_script)
    : UIMove(widget, delay, duration, widget->GetLocalPosition(), to, end_script) {}

// --- fade ---------------------------------------------------------------------------------

UIXFade::UIXFade(UIWidget* widget, float delay, float duration, float alpha_from, float alpha_to,
                 const std::string& end_script)
    : UIMover(widget, delay, duration, end_script, true) {
    const math::Vec4 c = widget->GetColorVec();
    from_ = math::Vec4(c.x, c.y, c.z, alpha_from);
    to_ = math::Vec4(c.x, c.y, c.z, alpha_to);
}

void UIXFade::Step(float) {
    const math::Vec4 c = from_ + (to_ - from_) * Progress();
    widget_->SetColor(c.x, c.y, c.z, c.w);
}

void UIXFade::OnFinish() {
    if (!cancelled_) widget_->SetColor(to_.x, to_.y, to_.z, to_.w);
    UIMover::OnFinish();
}

// --- sine ---------------------------------------------------------------------------------

UISine::UISine(UIWidget* widget, const math::Vec3& x, const math::Vec3& y)
    : UIMover(widget, 0.0f, -1.0f, std::string(), true),
      base_(widget->GetLocalPosition()),
      amplitude_(x.x, y.x),
      period_(x.y, y.y) {
    phase_.x = period_.x != 0.0f ? x.z / period_.x * kTwoPi : 0.0f;
    phase_.y = period_.y != 0.0f ? y.z / period_.y * kTwoPi : 0.0f;
    // It runs until the movers are cleared; it never finishes by itself.
    instant_ = false;
}

void UISine::Update(float dt) {
    if (!delay_.IsDone()) {
        delay_.Tick(dt);
        return;
    }
    Step(dt);
    if (cancelled_) done_ = true;
}

void UISine::Step(float dt) {
    if (cancelled_) {
        widget_->SetPosition(base_);
        return;
    }
    elapsed_ += dt;
    const float ox = period_.x != 0.0f
                         ? std::sin(elapsed_ / period_.x * kTwoPi + phase_.x) * amplitude_.x
                         : 0.0f;
    const float oy = period_.y != 0.0f
                         ? std::sin(elapsed_ / period_.y * kTwoPi + phase_.y) * amplitude_.y
                         : 0.0f;
    widget_->SetPosition(base_ + math::Vec2(ox, oy));
}

void UISine::OnFinish() {
    if (!cancelled_) widget_->SetPosition(base_);
    UIMover::OnFinish();
}

// --- progress -----------------------------------------------------------------------------

UIMoveProgress::UIMoveProgress(UIProgress* widget, float duration, float from, float to,
                               const std::string& end_script)
    : UIMover(widget, 0.0f, duration, end_script, true), progress_(widget), from_(from), to_(to) {}

void UIMoveProgress::Step(float) { progress_->SetProgress(from_ + (to_ - from_) * Progress()); }

void UIMoveProgress::OnFinish() {
    if (!cancelled_) progress_->SetProgress(to_);
    UIMover::OnFinish();
}

// --- image, scripts, hide -----------------------------------------------------------------

UISetImage::UISetImage(UIWidget* widget, float delay, const std::string& image,
                       const std::string& end_script)
    : UIMover(widget, delay, -1.0f, end_script, true), image_(image) {}

void UISetImage::OnFinish() {
    if (!cancelled_) widget_->SetImage(0, image_);
    UIMover::OnFinish();
}

UIScript::UIScript(UIWidget* widget, const std::string& script)
    : UIMover(widget, 0.0f, 0.0f, script, true) {}

UIDelayScript::UIDelayScript(UIWidget* widget, float time, const std::string& script)
    : UIMover(widget, 0.0f, time, script, true) {}

UIHide::UIHide(UIWidget* widget) : UIMover(widget, 0.0f, 0.0f, std::string(), true) {}

void UIHide::OnFinish() {
    if (done_ || cancelled_) return;
    done_ = true;
    cancelled_ = true;
    widget_->SetIsVisible(false);
}

// --- number counter -----------------------------------------------------------------------

UINumCounter::UINumCounter(UIWidget* widget, float delay, float duration, int from, int to,
                           const std::string& end_script)
    : UIMover(widget, delay, duration, end_script, true), from_(from), to_(to) {
    widget_->SetText(util::FormatGroupedInt(from_, ',', 3));
}

void UINumCounter::Step(float) {
    const int v = int(std::floor(Progress() * float(to_ - from_) + float(from_) + 0.5f));
    // Laid out again only when it changed: a counter of an hour shows each number for many frames.
    const std::string text = util::FormatGroupedInt(v, ',', 3);
    if (text != widget_->GetRawText()) widget_->SetText(text);
    if (v == to_) duration_.remaining = -1.0f;
}

void UINumCounter::OnFinish() {
    if (!cancelled_) widget_->SetText(util::FormatGroupedInt(to_, ',', 3));
    UIMover::OnFinish();
}

}  // namespace ui
