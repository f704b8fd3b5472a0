// Movers: small animators attached to a widget. A widget keeps a list of movers and runs only
// the first; each starts when the ones before it are finished, so a list is a chain. A mover
// waits its delay, steps over its duration, then finishes: it runs its end script (on the
// console's Lua state, as a kept script of the data: a mover whose script waits in the line of
// kept scripts stays first until it ran there) and then its native callback, and the widget
// deletes it on its next tick.
//
// A mover the data made that holds a thing of its own (an effect's particles: EndsWhenCancelled)
// has a time of its own, from when it is added (behind such movers of the data's on its widget)
// over its delay, its duration and its longest wait (MostWait): once that is over the manager
// ends it wherever it is, on a widget that does not tick (a hidden panel's) or waiting behind a
// mover that does not end, and it frees what it holds (UIManager::Update).
//
// Positions are relative to the widget's parent, colours are r, g, b, a in 0..1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/data_run.h"
#include "core/math_types.h"
#include "platform/luaplus/data_made.h"
#include "shell/kept_line.h"
#include "uikit/widget_types.h"

namespace ui {

class UIWidget;
class UIProgress;

class UIMover {
public:
    UIMover(UIWidget* widget, float delay, float duration, const std::string& end_script,
            bool done_on_finish);
    virtual ~UIMover();
    UIMover(const UIMover&) = delete;
    UIMover& operator=(const UIMover&) = delete;

    virtual void Update(float dt);
    virtual void PreRender() {}
    // Called after the widget is drawn.
    virtual void Render() {}
    virtual void OnFinish();
    virtual void Step(float dt) = 0;

    // Progress of the duration: clamp(1 - remaining / total, 0, 1).
    float Progress() const;
    // Ends the mover: remaining duration -1, no end script or callback any more.
    void Cancel();

    UIWidget* GetWidget() const { return widget_; }
    bool IsDone() const { return done_; }
    void SetDone(bool done) { done_ = done; }
    bool IsRunningScript() const { return running_script_; }
    bool IsCancelled() const { return cancelled_; }
    // Finished, its end script waiting in the line of kept scripts (OnFinish).
    bool EndWaits() const { return end_turn_ && end_turn_->waiting; }
    bool DrawsContent() const { return draw_content_; }
    bool DrawsImage() const { return draw_image_; }
    void SetCallback(MoverCallback callback) { callback_ = std::move(callback); }
    // Made by data through a binding that bounds what is alive at once: held while it lives.
    void Hold(luaplus::DataMade made) { made_ = std::move(made); }
    bool IsMadeByData() const { return made_.Held(); }
    // Whether, once cancelled, it does nothing more however long its turn waits (the particle
    // kinds): such a mover of the data's may go at once (UIWidget::ClearMovers).
    virtual bool EndsWhenCancelled() const { return false; }
    // The engine's memory it holds beyond itself (an effect's particles).
    virtual long long HeldBytes() const { return 0; }
    // How long, once its duration is over, it may still run (waiting for its particles).
    virtual float MostWait() const { return 0.0f; }

    // Its own time (above): the time of its manager's clock at which it is over; none until it
    // was added to a widget. Past it, movers of the data's are ended.
    static constexpr double kNoEnd = 1e300;
    double OwnEnd() const { return own_end_; }
    // Starts its own time at `start` (UIWidget::AddMover): from then on it is counted among the
    // movers the manager ends at their time.
    void StartOwnTime(double start);
    // A frame's slack past its own time, so that one ticked on time ends itself first.
    static constexpr double kOwnTimeSlack = 1.0;
    // The movers of the data's counted by their own time, now.
    static std::vector<UIMover*> Timed();

protected:
    UIWidget* widget_;
    // Its end script, kept on the account of the run that made the mover, until it is handed to
    // the line of kept scripts; its place there while it waits.
    script::KeptScript end_;
    std::shared_ptr<console::KeptTurn> end_turn_;
    // What data made holds its count of the things alive (the allow-list's bound).
    luaplus::DataMade made_;
    math::Counter duration_;
    math::Counter delay_;
    bool done_on_finish_;
    bool cancelled_ = false;
    bool instant_;
    bool done_ = false;
    bool running_script_ = false;
    MoverCallback callback_;
    bool draw_content_ = true;
    bool draw_image_ = true;
    double own_end_ = kNoEnd;
};

// Linear move from one position to another.
class UIMove : public UIMover {
public:
    UIMove(UIWidget* widget, float delay, float duration, const math::Vec2& from,
           const math::Vec2& to, const std::string& end_script);
    void Step(float dt) override;
    void OnFinish() override;

protected:
    math::Vec2 from_;
    math::Vec2 to_;
};

// A move from where the widget is now.
class UIPan : public UIMove {
public:
    UIPan(UIWidget* widget, float delay, float duration, const math::Vec2& to,
          const std::string& end_script);
};

// Fades the widget's alpha; red, green and blue stay.
class UIXFade : public UIMover {
public:
    UIXFade(UIWidget* widget, float delay, float duration, float alpha_from, float alpha_to,
            const std::string& end_script);
    void Step(float dt) override;
    void OnFinish() override;

private:
    math::Vec4 from_;
    math::Vec4 to_;
};

// Sways the widget around where it was, for as long as it is the first mover (until the
// movers are cleared or deleted); the movers behind it wait.
class UISine : public UIMover {
public:
    // Each axis: amplitude, period (seconds) and phase (seconds).
    UISine(UIWidget* widget, const math::Vec3& x, const math::Vec3& y);
    void Update(float dt) override;
    void Step(float dt) override;
    void OnFinish() override;

private:
    math::Vec2 base_;
    math::Vec2 amplitude_;
    math::Vec2 period_;
    math::Vec2 phase_;
    float elapsed_ = 0.0f;
};

class UIMoveProgress : public UIMover {
public:
    UIMoveProgress(UIProgress* widget, float duration, float from, float to,
                   const std::string& end_script);
    void Step(float dt) override;
    void OnFinish() override;

private:
    UIProgress* progress_;
    float from_;
    float to_;
};

// Swaps the normal image after the delay.
class UISetImage : public UIMover {
public:
    UISetImage(UIWidget* widget, float delay, const std::string& image,
               const std::string& end_script);
    void Step(float) override {}
    void OnFinish() override;

private:
    std::string image_;
};

// Runs its script on the tick after it became first.
class UIScript : public UIMover {
public:
    UIScript(UIWidget* widget, const std::string& script);
    void Step(float) override {}
};

// Runs its script once its time is over.
class UIDelayScript : public UIMover {
public:
    UIDelayScript(UIWidget* widget, float time, const std::string& script);
    void Step(float) override {}
};

// Hides the widget (no script, no callback).
class UIHide : public UIMover {
public:
    explicit UIHide(UIWidget* widget);
    void Step(float) override {}
    void OnFinish() override;
};

// Counts the widget's text from one number to another, thousands grouped with commas.
class UINumCounter : public UIMover {
public:
    UINumCounter(UIWidget* widget, float delay, float duration, int from, int to,
                 const std::string& end_script);
    void Step(float dt) override;
    void OnFinish() override;

private:
    int from_;
    int to_;
};

}  // namespace ui
