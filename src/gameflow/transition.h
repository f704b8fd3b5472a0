// Screen transitions: a full-screen pattern covers the old screen (the out-half), the state
// switch happens under it, and the same pattern uncovers the new screen (the in-half). The
// TransitionManager runs at most one transition, keeps the seven kinds by name, blocks UI input
// while one runs and lets buttons start transitions when clicked.
//
// A half's moving part lasts 0.8 s (0.3 s for "fadewhite"), followed by a hold of 0.1 s; at the
// end of the hold its end script runs on the console's Lua state (as a kept script of the data:
// while it waits in the line of kept scripts the half holds) and then its end callback is called.
// Patterns are drawn in plain colour (the manager's, black) over the whole screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/named_set.h"
#include "shell/kept_line.h"
#include "uikit/ui_manager.h"

namespace ui {
class UIWidget;
}

namespace gameflow {

class GameTransition;
class TransitionManager;

// Called once when a half has finished.
using TransitionCallback = std::function<void(GameTransition* half)>;
// Called with 0 when a transition or popup button is clicked, before the button's action.
using ClickCallback = std::function<void(int value)>;

class GameTransition {
public:
    static constexpr float kMainSeconds = 0.8f;
    static constexpr float kHoldSeconds = 0.1f;

    GameTransition(const std::string& kind, float main_seconds = kMainSeconds);
    virtual ~GameTransition();
    GameTransition(const GameTransition&) = delete;
    GameTransition& operator=(const GameTransition&) = delete;

    virtual void Render() {}
    virtual void Update(float dt);

    // clamp(1 - remaining / total, 0, 1) of the moving part.
    float GetProgress() const;
    // The progress for the out-half, 1 - progress for the in-half: how much is covered.
    float GetDisplayProgress() const;
    // Its time is over and its end script and callback have run.
    bool IsFinished() const { return ended_; }

    const std::string& GetKind() const { return kind_; }
    bool IsReverse() const { return reverse_; }
    void SetReverse(bool on) { reverse_ = on; }
    void SetOwner(TransitionManager* owner) { owner_ = owner; }
    void SetColor(uint8_t r, uint8_t g, uint8_t b);
    // The pattern colour with the given alpha (0..255), packed ARGB.
    uint32_t PackColor(int alpha) const;
    // `origin` names the script in the log; it is kept on the account of the run that set it
    // (script::Keep) and runs as the console runs kept scripts (console::KeptLine).
    void SetEndScript(const std::string& script, const std::string& origin = std::string()) {
        end_ = script.empty() ? script::KeptScript() : script::Keep(script, origin);
    }
    void SetEndCallback(TransitionCallback callback) { end_callback_ = std::move(callback); }
    math::Counter& GetMainCounter() { return main_; }

protected:
    // Plain-colour drawing: resets texture stage 0 and blends by alpha.
    static void BeginPlainDraw();

    uint8_t r_ = 255, g_ = 255, b_ = 255;
    math::Counter main_;
    math::Counter hold_;
    TransitionCallback end_callback_;
    script::KeptScript end_;
    // Its end script's place in the line of kept scripts while it waits there.
    std::shared_ptr<console::KeptTurn> end_turn_;
    std::string kind_;
    bool ended_ = false;
    bool reverse_ = false;
    TransitionManager* owner_ = nullptr;
};

// A grid of 60 x 40 cells, each drawn while IsCellCovered says so ("grid": a diagonal wipe
// from the top-left corner).
class GameTransitionGrid : public GameTransition {
public:
    static constexpr int kColumns = 60;
    static constexpr int kRows = 40;

    explicit GameTransitionGrid(const std::string& kind) : GameTransition(kind) {}
    void Render() override;
    virtual bool IsCellCovered(int column, int row) const;
    // Vertices the last Render drew.
    int GetDrawnVertices() const { return drawn_; }

private:
    int drawn_ = 0;
};

// Bands of four rows wiping in from alternate sides.
class GameTransitionXWipe : public GameTransitionGrid {
public:
    explicit GameTransitionXWipe(const std::string& kind) : GameTransitionGrid(kind) {}
    bool IsCellCovered(int column, int row) const override;
};

// A disc growing from the centre. The cells say what is covered; the disc is drawn with a
// smooth edge of kSegments chords, since the cells' steps show on a large screen.
class GameTransitionCircle : public GameTransitionGrid {
public:
    static constexpr int kSegments = 96;

    explicit GameTransitionCircle(const std::string& kind) : GameTransitionGrid(kind) {}
    void Render() override;
    bool IsCellCovered(int column, int row) const override;
};

// A panel sliding in from the left, and out to the right.
class GameTransitionRoll : public GameTransition {
public:
    explicit GameTransitionRoll(const std::string& kind) : GameTransition(kind) {}
    void Render() override;
};

// A ring of 32 segments closing to the centre of the screen.
class GameTransitionIris : public GameTransition {
public:
    static constexpr int kSegments = 32;
    static constexpr float kOuterRadius = 1.7f;

    explicit GameTransitionIris(const std::string& kind) : GameTransition(kind) {}
    void Render() override;
};

// The whole screen fading to the pattern colour.
class GameTransitionFade : public GameTransition {
public:
    explicit GameTransitionFade(const std::string& kind, float main_seconds = kMainSeconds)
        : GameTransition(kind, main_seconds) {}
    void Render() override;
};

// The same fade, shorter (and, like every kind, in the manager's colour).
class GameTransitionFadeWhite : public GameTransitionFade {
public:
    static constexpr float kMainSeconds = 0.3f;
    explicit GameTransitionFadeWhite(const std::string& kind)
        : GameTransitionFade(kind, kMainSeconds) {}
};

class TransitionManager : public ui::PanelWatcher {
public:
    using Creator = std::function<GameTransition*(const std::string& kind)>;
    struct TransitionCreator {
        Creator create;
        std::string kind;
    };

    // Registers the seven kinds: xwipe, circle, grid, roll, iris, fade, fadewhite.
    TransitionManager();
    ~TransitionManager() override;
    TransitionManager(const TransitionManager&) = delete;
    TransitionManager& operator=(const TransitionManager&) = delete;

    // Deletes the running halves and starts the out-half of `kind` (a random kind when empty;
    // names ignore case). When its out-half ends, the end script and callback run and the
    // target state becomes pending. An unknown kind starts nothing.
    void StartTransition(const std::string& kind, const std::string& target,
                         const std::string& end_script, TransitionCallback end_callback);
    void Update(float dt);
    // Draws the running half over the frame being drawn.
    void Render();
    // The frame loop starts each frame with BeginFrame; DrewThisFrame then says whether the
    // state already drew the running half inside its frame, so that it is not drawn again
    // after Present.
    void BeginFrame() { drawn_this_frame_ = false; }
    bool DrewThisFrame() const { return drawn_this_frame_; }
    bool IsRunning() const { return out_ != nullptr || in_ != nullptr; }
    // An existing name is refused with a warning; the first creator stays.
    void RegisterKind(const std::string& name, Creator create);
    // Makes the widget start a transition (a random kind) to `target` when clicked.
    void RegisterTransitionButton(ui::UIWidget* widget, const std::string& target,
                                  const std::string& extra, ClickCallback click,
                                  TransitionCallback end_callback);
    // Deletes the running halves and forgets the buttons (shut-down).
    void Clear();

    GameTransition* GetOutHalf() const { return out_.get(); }
    GameTransition* GetInHalf() const { return in_.get(); }
    const std::string& GetTargetState() const { return target_; }
    size_t GetKindCount() const { return kind_names_.size(); }
    size_t GetButtonCount() const { return buttons_.size(); }

    // ui::PanelWatcher: buttons follow a reloaded panel; those of a deleted one are forgotten.
    void OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) override;

private:
    struct Button {
        std::string target;
        std::string extra;  // kept; nothing reads it
        ui::UIWidget* widget = nullptr;
        ClickCallback click;
        TransitionCallback end_callback;
    };

    void OnButtonClicked(ui::UIWidget* widget);
    void WatchPanels();
    // Deletes a half, or keeps it until its Update has returned when that is running (its end
    // script or callback may start another transition).
    void Retire(std::unique_ptr<GameTransition> half);
    // Updates a half; true when it is still the running one and has finished.
    bool UpdateHalf(std::unique_ptr<GameTransition>& slot, float dt);

    uint8_t r_ = 0, g_ = 0, b_ = 0;
    num::OwningNamedSet<TransitionCreator> kinds_{true};
    std::vector<std::string> kind_names_;  // registration order
    std::unique_ptr<GameTransition> out_;
    std::unique_ptr<GameTransition> in_;
    std::string target_;
    std::vector<std::unique_ptr<Button>> buttons_;
    bool watching_ = false;
    bool drawn_this_frame_ = false;
    GameTransition* updating_ = nullptr;
    std::vector<std::unique_ptr<GameTransition>> retired_;
};

}  // namespace gameflow
