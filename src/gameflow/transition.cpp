/*
 * Covers the screen with an animated pattern, switches the game state underneath and uncovers the
 * new state with the same pattern. StartTransition builds both halves at once; each Update
 * advances the out-half until it ends, requests the target state, and only in later calls advances
 * the in-half. Render draws whichever half is current, and progress 0 of an in-half covers
 * everything, so the handover shows no gap. UI input is switched off by Update and comes back when
 * the in-half ends or the transition is dropped. End scripts and callbacks may start or clear
 * transitions from inside Update, which is why replaced halves go through Retire.
 */
#include "gameflow/transition.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/log.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/widget_records.h"
#include "render/graphics.h"
#include "shell/console.h"
#include "uikit/ui_widget.h"

namespace gameflow {

// --- one half -------------------------------------------------------------------------------

GameTransition::GameTransition(const std::string& kind, float main_seconds)
    : main_(main_seconds), hold_(kHoldSeconds), kind_(kind) {}

GameTransition::~GameTransition() = default;

void GameTransition::SetColor(uint8_t r, uint8_t g, uint8_t b) {
    r_ = r;
    g_ = g;
    b_ = b;
}

// The clamp keeps an alpha outside 0..255 from wrapping in the cast. Black at alpha 127 packs to
// 0x7F000000.
uint32_t GameTransition::PackColor(int alpha) const {
    const uint32_t a = uint32_t(std::clamp(alpha, 0, 255));
    return (a << 24) | (uint32_t(r_) << 16) | (uint32_t(g_) << 8) | uint32_t(b_);
}

float GameTransition::GetProgress() const { return main_.GetProgress(); }

float GameTransition::GetDisplayProgress() const {
    const float p = GetProgress();
    return reverse_ ? 1.0f - p : p;
}

void GameTransition::Update(float dt) {
    if (ended_) return;
    // Once the hold is below zero the counters are left alone; later calls only ask whether the
    // waiting end script has had its turn.
    if (hold_.remaining >= 0.0f) {
        // Plain steps: the overshoot of one counter is not carried into the next.
        main_.Step(dt);
        if (main_.remaining >= 0.0f) return;
        hold_.Step(dt);
        if (hold_.remaining >= 0.0f) return;
    }
    // The end script comes before the callback and the state switch that follows: one that may
    // not run at once waits in the line of kept scripts, the half staying, covering, until it ran.
    if (!end_.Empty()) GetConsole().Kept().Run(std::exchange(end_, {}), &end_turn_);
    // The exchange above emptied end_, so a call made while the script waits does not hand it over
    // a second time.
    if (end_turn_ && end_turn_->waiting) return;
    // Set before the callback, so that IsFinished is already true inside it and a repeated Update
    // cannot call it again.
    ended_ = true;
    if (end_callback_) {
        // A local copy stays alive for the whole call even if the callback sets another end
        // callback on this half.
        const TransitionCallback callback = end_callback_;
        callback(this);
    }
}

// Both colour and alpha are taken straight from the vertex, so the packed pattern colour reaches
// the screen unmixed with any texture. The stage settings are not restored here.
void GameTransition::BeginPlainDraw() {
    Graphics* g = Graphics::GetInstance();
    if (!g) return;
    g->SetTexture(0, nullptr);
    g->SetTextureStageState(0, TSS_COLOROP, TSV_SELECTARG1);
    g->SetTextureStageState(0, TSS_COLORARG1, TSV_DIFFUSE);
    g->SetTextureStageState(0, TSS_ALPHAOP, TSV_SELECTARG1);
    g->SetTextureStageState(0, TSS_ALPHAARG1, TSV_DIFFUSE);
}

// --- kinds ----------------------------------------------------------------------------------

namespace {

// Quads are collected in the shared scratch array and drawn when it would overflow and at
// the end.
class QuadBatch {
public:
    // Every batch writes into the same scratch array, so only one may be filling it at a time.
    QuadBatch() : vertices_(GetTempVertexBuffer()) {}
    ~QuadBatch() { Flush(); }
    // Reserves the six vertices of one quad (two triangles). They count as used at once, so the
    // caller must fill them before the next call, which may draw the array and start again at its
    // front.
    ScreenVertex* Next() {
        if (count_ + 6 > kTempVertexCount) Flush();
        ScreenVertex* at = vertices_ + count_;
        count_ += 6;
        return at;
    }
    void Flush() {
        Graphics* g = Graphics::GetInstance();
        if (g && count_ > 0) g->DrawVertices(vertices_, count_, PRIM_TRIANGLELIST);
        total_ += count_;
        count_ = 0;
    }
    int Total() const { return total_ + count_; }

private:
    ScreenVertex* vertices_;
    int count_ = 0;
    int total_ = 0;
};

const math::Vec2 kUV0(0.0f, 0.0f);
const math::Vec2 kUV1(1.0f, 1.0f);

}  // namespace

// The largest column + row is 59 + 39 = 98, so at progress 1 (m = 100) the out-half covers every
// cell and the in-half none. At 0.5 the out-half covers sums up to 50, the in-half those from 50.
bool GameTransitionGrid::IsCellCovered(int column, int row) const {
    const int m = int(GetProgress() * 100.0f);
    return reverse_ ? column + row >= m : column + row <= m;
}

bool GameTransitionXWipe::IsCellCovered(int column, int row) const {
    // Even bands count from the right edge, odd ones from the left. At progress 0.5 the edge is
    // 30: the out-half covers columns 30 to 59 in rows 0-3 and columns 0 to 30 in rows 4-7.
    const int k = (row / 4) % 2 == 0 ? kColumns - column : column;
    const float edge = float(kColumns) * GetProgress();
    return reverse_ ? float(k) >= edge : float(k) <= edge;
}

bool GameTransitionCircle::IsCellCovered(int column, int row) const {
    const float dx = float(kColumns / 2 - column), dy = float(kRows / 2 - row);
    const float d = std::sqrt(dx * dx + dy * dy);
    // 1300 = 30² + 20², the squared distance in cells from the centre cell (30, 20) to the
    // farthest one, (0, 0). Render of this class uses the same radius; change both together.
    const float radius = GetProgress() * std::sqrt(1300.0f);
    return reverse_ ? d >= radius : d <= radius;
}

// The virtual IsCellCovered gives the shape, so a derived kind need only override that. A full
// screen takes 60 x 40 x 6 = 14400 vertices, drawn in several parts if the scratch array is
// smaller.
void GameTransitionGrid::Render() {
    BeginPlainDraw();
    const uint32_t color = PackColor(255);
    // One pixel of overlap, so that no gap shows between cells.
    const math::Vec2 cell(1.0f / float(kColumns) + ScreenInvWidth,
                          1.0f / float(kRows) + ScreenInvHeight);
    QuadBatch batch;
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j)
            if (IsCellCovered(i, j))
                BuildQuad(math::Vec2(float(i) / float(kColumns), float(j) / float(kRows)), cell,
                          kUV0, kUV1, color, batch.Next());
    batch.Flush();
    drawn_ = batch.Total();
}

void GameTransitionCircle::Render() {
    BeginPlainDraw();
    const uint32_t color = PackColor(255);
    const float p = GetProgress();
    QuadBatch batch;
    // At progress 1 the ellipse passes exactly through the screen corners, but its chords run
    // inside the curve and could leave slivers open. One full quad closes them, and stays through
    // the hold, when the state is about to switch.
    if (!reverse_ && p >= 1.0f) {
        BuildQuad(math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), kUV0, kUV1, color, batch.Next());
        // The batch's destructor draws the quad, here and at the normal end of the function.
        return;
    }
    // The cells' disc in screen units: a cell is 1/60 wide and 1/40 high.
    const float radius = p * std::sqrt(1300.0f);
    // Dividing by the cell counts turns the circle in cells into an ellipse on the screen: at
    // progress 0.5 the radius is about 18 cells, giving 0.30 across and 0.45 down.
    const math::Vec2 disc(radius / float(kColumns), radius / float(kRows));
    // Growing, the disc is covered; opening, everything outside it (out past the corners).
    const math::Vec2 inner = reverse_ ? disc : math::Vec2(0.0f, 0.0f);
    const math::Vec2 outer = reverse_ ? math::Vec2(2.0f, 2.0f) : disc;
    const float step = 6.2831853f / float(kSegments);
    auto point = [](float angle, const math::Vec2& r) {
        return math::Vec2(0.5f + std::cos(angle) * r.x, 0.5f + std::sin(angle) * r.y);
    };
    const uint32_t colors[4] = {color, color, color, color};
    // Each step adds one piece of a ring between inner and outer. For the growing disc inner is
    // zero, so the pieces shrink to triangles meeting at the centre.
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = float(i) * step, a1 = float(i + 1) * step;
        const math::Vec2 corners[4] = {point(a1, outer), point(a0, outer), point(a1, inner),
                                       point(a0, inner)};
        BuildCornerQuad(corners, nullptr, colors, batch.Next());
    }
}

void GameTransitionRoll::Render() {
    BeginPlainDraw();
    const float p = GetProgress();
    const uint32_t color = PackColor(255);
    QuadBatch batch;
    // The opening panel keeps its full width and only moves: at progress 0.25 it spans 0.25 to
    // 1.25, the part past 1 lying off the screen.
    if (reverse_)
        BuildQuad(math::Vec2(p, 0.0f), math::Vec2(1.0f, 1.0f), kUV0, kUV1, color, batch.Next());
    else
        BuildQuad(math::Vec2(0.0f, 0.0f), math::Vec2(p, 1.0f), kUV0, kUV1, color, batch.Next());
}

void GameTransitionIris::Render() {
    BeginPlainDraw();
    // 31 steps end at 6.28, just short of a full turn; the 32nd segment closes that gap and
    // overlaps the first, which does not show in an opaque colour.
    const float step = 6.28f / 31.0f;
    // The hole shrinks from 1.7 to 0 as the cover grows. Radii are halved in point, so the outer
    // edge lies 0.85 from the centre, beyond the corners at about 0.71.
    const float inner = (1.0f - GetDisplayProgress()) * kOuterRadius;
    const uint32_t color = PackColor(255);
    auto point = [](float angle, float radius) {
        return math::Vec2(std::cos(angle) * radius * 0.5f + 0.5f,
                          std::sin(angle) * radius * 0.5f + 0.5f);
    };
    QuadBatch batch;
    for (int i = 1; i <= kSegments; ++i) {
        const float a1 = float(i) * step, a0 = float(i - 1) * step;
        const math::Vec2 corners[4] = {point(a1, kOuterRadius), point(a0, kOuterRadius),
                                       point(a1, inner), point(a0, inner)};
        const uint32_t colors[4] = {color, color, color, color};
        BuildCornerQuad(corners, nullptr, colors, batch.Next());
    }
}

void GameTransitionFade::Render() {
    BeginPlainDraw();
    // The in-half's display progress runs from 1 to 0, so one formula serves both directions; half
    // covered gives alpha 127.
    const uint32_t color = PackColor(int(GetDisplayProgress() * 255.0f));
    QuadBatch batch;
    BuildQuad(math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), kUV0, kUV1, color, batch.Next());
}

// --- manager --------------------------------------------------------------------------------

namespace {

template <class Kind>
TransitionManager::Creator MakeCreator() {
    // The creator returns a bare pointer; StartTransition takes ownership of it.
    return [](const std::string& kind) -> GameTransition* { return new Kind(kind); };
}

}  // namespace

TransitionManager::TransitionManager() {
    RegisterKind("xwipe", MakeCreator<GameTransitionXWipe>());
    RegisterKind("circle", MakeCreator<GameTransitionCircle>());
    RegisterKind("grid", MakeCreator<GameTransitionGrid>());
    RegisterKind("roll", MakeCreator<GameTransitionRoll>());
    RegisterKind("iris", MakeCreator<GameTransitionIris>());
    RegisterKind("fade", MakeCreator<GameTransitionFade>());
    RegisterKind("fadewhite", MakeCreator<GameTransitionFadeWhite>());
}

TransitionManager::~TransitionManager() {
    // The UI manager is touched only if a button was ever registered; in that case it must still
    // exist here.
    if (watching_) GetUIMan()->RemovePanelWatcher(this);
}

void TransitionManager::RegisterKind(const std::string& name, Creator create) {
    if (kinds_.Has(name)) {
        VT_LOG(MSG_WARNING, "already created a transition " << name);
        return;
    }
    kinds_.Add(name,
               std::make_unique<TransitionCreator>(TransitionCreator{std::move(create), name}));
    // Kept in step with kinds_, so that a random pick from the names finds its creator.
    kind_names_.push_back(name);
}

// An empty target runs both halves without a state switch. Input is not blocked here but by the
// next Update.
void TransitionManager::StartTransition(const std::string& kind, const std::string& target,
                                        const std::string& end_script,
                                        TransitionCallback end_callback) {
    // Read before Retire empties the slots, after which IsRunning would be false.
    const bool was_running = IsRunning();
    Retire(std::move(out_));
    Retire(std::move(in_));
    const TransitionCreator* creator = nullptr;
    if (kind.empty()) {
        if (!kind_names_.empty())
            creator = kinds_.Find(kind_names_[size_t(std::rand()) % kind_names_.size()]);
    } else {
        creator = kinds_.Find(kind);
    }
    target_ = target;
    if (!creator) {
        VT_LOG(MSG_WARNING, "Couldn't find transition " << kind);
        // The halves just deleted had switched the UI's input off; nothing would switch it
        // on again.
        if (was_running) GetUIMan()->EnableInput(true);
        return;
    }
    // A creator must not return null, as both halves are used at once below.
    out_.reset(creator->create(creator->kind));
    in_.reset(creator->create(creator->kind));
    in_->SetReverse(true);
    for (GameTransition* half : {out_.get(), in_.get()}) {
        half->SetOwner(this);
        half->SetColor(r_, g_, b_);
    }
    // Only the out-half gets the script and callback, so they run while the screen is covered.
    out_->SetEndScript(end_script, "the transition to " + Log::Quote(target));
    out_->SetEndCallback(std::move(end_callback));
}

// A half that is not being updated is deleted on return. One replaced from its own end script
// lives on in retired_, finishes its Update and still calls its callback.
void TransitionManager::Retire(std::unique_ptr<GameTransition> half) {
    if (half && half.get() == updating_) retired_.push_back(std::move(half));
}

bool TransitionManager::UpdateHalf(std::unique_ptr<GameTransition>& slot, float dt) {
    GameTransition* half = slot.get();
    updating_ = half;
    half->Update(dt);
    updating_ = nullptr;
    // Deleting only now also makes the pointer comparison below sound: a replacement was allocated
    // while the old half still existed, so it cannot have the same address.
    retired_.clear();
    // The end script or callback may have started another transition in its place.
    return slot.get() == half && half->IsFinished();
}

void TransitionManager::Update(float dt) {
    if (out_) {
        GetUIMan()->EnableInput(false);
        if (UpdateHalf(out_, dt)) {
            out_.reset();
            if (!target_.empty()) GameFlowManager::GetInstance()->GoState(target_, 0.0f);
        }
        // The in-half waits for the next call even when the out-half has just ended, so it starts
        // at progress 0, fully covering.
        return;
    }
    if (in_) {
        GetUIMan()->EnableInput(false);
        if (UpdateHalf(in_, dt)) {
            in_.reset();
            GetUIMan()->EnableInput(true);
        }
    }
}

void TransitionManager::Render() {
    GameTransition* half = out_ ? out_.get() : in_.get();
    if (!half) return;
    if (Graphics* g = Graphics::GetInstance()) g->ResetRenderStates();
    half->Render();
    drawn_this_frame_ = true;
}

// The widgets keep their click handlers, but OnButtonClicked finds no record for them and does
// nothing.
void TransitionManager::Clear() {
    const bool was_running = IsRunning();
    Retire(std::move(out_));
    Retire(std::move(in_));
    target_.clear();
    buttons_.clear();
    // The halves had switched the UI's input off until their end, which now never comes.
    if (was_running) GetUIMan()->EnableInput(true);
}

// --- buttons --------------------------------------------------------------------------------

void TransitionManager::WatchPanels() {
    if (watching_) return;
    GetUIMan()->AddPanelWatcher(this);
    watching_ = true;
}

void TransitionManager::RegisterTransitionButton(ui::UIWidget* widget, const std::string& target,
                                                 const std::string& extra, ClickCallback click,
                                                 TransitionCallback end_callback) {
    if (!widget) return;
    if (FindRecord(buttons_, widget)) {
        VT_LOG(MSG_ERROR,
               "There's already a transition state registered for " << widget->GetName());
        return;
    }
    auto button = std::make_unique<Button>();
    button->target = target;
    button->extra = extra;
    button->widget = widget;
    button->click = std::move(click);
    button->end_callback = std::move(end_callback);
    buttons_.push_back(std::move(button));
    WatchPanels();
    // The handler holds this manager's address, so the manager must outlive any click on the
    // widget.
    widget->SetEventCallback(ui::EVENT_LMB_RELEASE,
                             [this](int, ui::UIWidget* w) { OnButtonClicked(w); });
}

void TransitionManager::OnButtonClicked(ui::UIWidget* widget) {
    const Button* b = FindRecord(buttons_, widget);
    if (!b) return;
    // Copies: the click callback may register or clear buttons.
    const ClickCallback click = b->click;
    const std::string target = b->target;
    const TransitionCallback end = b->end_callback;
    if (click) click(0);
    // The empty kind picks one at random. A transition that the click callback started itself is
    // replaced by this one.
    StartTransition(std::string(), target, std::string(), end);
}

void TransitionManager::OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) {
    // The click handler was set on the old panel's widget, so each widget handed to this lambda
    // needs it set anew.
    MoveRecordsIn(buttons_, old_panel, replacement, [this](ui::UIWidget* w) {
        w->SetEventCallback(ui::EVENT_LMB_RELEASE,
                            [this](int, ui::UIWidget* b) { OnButtonClicked(b); });
    });
}

}  // namespace gameflow
