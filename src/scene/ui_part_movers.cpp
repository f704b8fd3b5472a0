/*
 * Fades, zooms or flies a widget while a cached particle system bursts around it. Step derives the
 * look from Progress() and OnFinish sets the end state. Burst runs once, guarded by spawned_: at
 * the first step of an outgoing mover, at the finish of an incoming one. FinishWhenQuiet then
 * holds done_ false until the first group has died down or the wait is over, and only after that
 * runs the base finish. The scale-and-move kind draws a snapshot of the widget, whose render
 * target passes from mover to mover through one kept slot.
 */
#include "scene/ui_part_movers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/random.h"
#include "render/graphics.h"
#include "render/image.h"
#include "render/image_cache.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "uikit/ui_widget.h"

namespace ui {

// --- shared part --------------------------------------------------------------------------

UIPartMover::UIPartMover(UIWidget* widget, float delay, float duration, const std::string& file,
                         const std::string& end_script)
    : UIMover(widget, delay, duration, end_script, false) {
    // Without a file system_ stays null, and the mover runs its course without particles.
    if (!file.empty()) system_ = part2d::Part2DCache::GetInstance()->Get(file);
    // A round births along four edges, hence the quarter: a MaxC of 100 gives 25 rounds, and one
    // below 4 gives none.
    if (system_ && system_->GetGroupCount() > 0) spawn_rounds_ = system_->GetGroup(0)->MaxC / 4;
}

UIPartMover::~UIPartMover() { part2d::Part2DCache::GetInstance()->Release(system_); }

long long UIPartMover::HeldBytes() const {
    // What counts is the room of the groups, not the living particles: groups with room for 100
    // and 50 count as 150 particles.
    if (!system_) return 0;
    long long particles = 0;
    for (int g = 0; g < system_->GetGroupCount(); ++g)
        if (const part2d::PartGroup* group = system_->GetGroup(unsigned(g)))
            particles += group->GetMaxC();
    return particles * (long long)sizeof(part2d::Particle);
}

bool UIPartMover::BurstOverImage() {
    // A picture with see-through parts bursts in its own shape (a heart as a heart): the same
    // number of sparks at random points where the picture is drawn.
    UISprite& image = widget_->GetStateSprite(0);
    // A mask is built only when the picture has none yet. If that fails, Burst falls back to the
    // edges.
    if (!image.HasImage() || (!image.GetMask() && !image.BuildMask())) return false;
    // An opaque rectangle keeps the burst along its edges.
    const AlphaMask* mask = image.GetMask();
    const uint8_t* a = mask->alpha;
    if (std::none_of(a, a + size_t(mask->width) * size_t(mask->height),
                     [](uint8_t v) { return v <= kAlphaHitThreshold; }))
        return false;
    const math::Vec2 p = widget_->GetPosition(), s = widget_->GetSize();
    // The hit test below takes points on the screen, so the sprite is first laid on the widget's
    // present rectangle, with its colour kept.
    image.SetTransform(p, s, 0.0f, 1.0f, image.GetColor());
    util::MersenneTwister& random = util::MersenneTwister::GetInstance();
    const int wanted = spawn_rounds_ * 4;
    int spawned = 0, misses = 0;
    // Points are drawn until enough of them hit. The limit on misses ends the loop for a nearly
    // empty picture: with 100 wanted it gives up after 800 misses and keeps the sparks it has.
    while (spawned < wanted && misses < wanted * 8) {
        const math::Vec2 at(p.x + s.x * random.RandomFloat(0.0f, 1.0f),
                            p.y + s.y * random.RandomFloat(0.0f, 1.0f));
        if (!image.HitTest(at, false)) {
            ++misses;
            continue;
        }
        system_->SpawnBetween(at, at);
        ++spawned;
    }
    // When no point hit, false makes Burst use the edges instead.
    return spawned > 0;
}

void UIPartMover::Burst() {
    // Set even without a system: the callers test spawned_, and an incoming mover would otherwise
    // ask for its first burst at every finish and not end.
    spawned_ = true;
    if (!system_ || BurstOverImage()) return;
    const math::Vec2 p = widget_->GetPosition(), s = widget_->GetSize();
    const math::Vec2 tl = p, tr(p.x + s.x, p.y), br = p + s, bl(p.x, p.y + s.y);
    for (int i = 0; i < spawn_rounds_; ++i) {
        system_->SpawnBetween(tl, tr);
        system_->SpawnBetween(tr, br);
        system_->SpawnBetween(br, bl);
        system_->SpawnBetween(bl, tl);
    }
}

void UIPartMover::UpdateParticles(float dt) {
    // Counts only from the finish on, so the time of the movement itself does not shorten the
    // wait.
    if (quieting_) quiet_waited_ += dt;
    if (system_) system_->Update(dt);
}

float UIPartMover::QuietWait() const {
    const part2d::PartGroup* first = system_ ? system_->GetGroup(0) : nullptr;
    // A lifespan between 1.5 and 3 gives a wait of 4 seconds, one of 12 is cut to 10, and no
    // system gives 1.
    float life = first ? std::max(first->Lifespan.x, first->Lifespan.y) : 0.0f;
    if (!(life > 0.0f)) life = 0.0f;  // NaN too
    return std::min(life + 1.0f, kMostQuietSeconds);
}

void UIPartMover::RenderParticles() {
    if (system_)
        system_->Render(math::Vec2(0.0f, 0.0f), 1.0f, math::Vec2(0.0f, 0.0f),
                        math::Vec2(1.0f, 1.0f));
}

void UIPartMover::FinishWhenQuiet(bool burst_now) {
    // Clearing done_ keeps the mover running after this burst. At the next finish spawned_ is set,
    // so the call goes on to the wait below.
    if (burst_now) {
        Burst();
        done_ = false;
        return;
    }
    quieting_ = true;
    const part2d::PartGroup* first = system_ ? system_->GetGroup(0) : nullptr;
    // Either condition ends the wait: no living particle in group 0, or the time used up. Without
    // a system the base finish runs at once.
    if (first && first->alive_count > 0 && quiet_waited_ < QuietWait()) {
        done_ = false;
        return;
    }
    UIMover::OnFinish();
}

// --- fade ---------------------------------------------------------------------------------

UIPartFade::UIPartFade(UIWidget* widget, float delay, float duration, float alpha_from,
                       float alpha_to, const std::string& file, const std::string& end_script)
    : UIPartMover(widget, delay, duration, file, end_script), fading_in_(alpha_from < alpha_to) {
    // Red, green and blue stay as the widget has them; only alpha runs from one end to the other.
    const math::Vec4 c = widget->GetColorVec();
    from_ = math::Vec4(c.x, c.y, c.z, alpha_from);
    to_ = math::Vec4(c.x, c.y, c.z, alpha_to);
    widget->SetIsActive(false);
    draw_content_ = false;
    // The start colour is set here already, so the widget does not keep its old alpha until the
    // first Step.
    widget->SetColor(from_.x, from_.y, from_.z, from_.w);
}

// OnFinish does not reactivate the widget after a fade-out or a cancelled fade, so it is done here
// for every case. The widget must still exist when its mover goes.
UIPartFade::~UIPartFade() { widget_->SetIsActive(true); }

void UIPartFade::Step(float dt) {
    if (cancelled_) return;
    // Fading from 1 to 0, a progress of 0.25 gives an alpha of 0.75.
    const math::Vec4 c = from_ + (to_ - from_) * Progress();
    widget_->SetColor(c.x, c.y, c.z, c.w);
    // An outgoing widget bursts as it starts to vanish; an incoming one waits for OnFinish, when
    // it is fully there.
    if (!fading_in_ && !spawned_) Burst();
    UpdateParticles(dt);
}

void UIPartFade::OnFinish() {
    if (cancelled_) return;
    // Sets the exact end value, whatever progress the last Step saw. Repeated finishes during the
    // particle wait set the same value again.
    widget_->SetColor(to_.x, to_.y, to_.z, to_.w);
    if (fading_in_) {
        widget_->SetIsActive(true);
        draw_content_ = true;
    }
    FinishWhenQuiet(fading_in_ && !spawned_);
}

void UIPartFade::Render() { RenderParticles(); }

// --- zoom ---------------------------------------------------------------------------------

UIPartZoom::UIPartZoom(UIWidget* widget, float delay, float duration, bool zoom_in,
                       const std::string& file, bool hide_after, const std::string& end_script)
    : UIPartMover(widget, delay, duration, file, end_script),
      color_(widget->GetColorVec()),
      position_(widget->GetPosition()),
      size_(widget->GetSize()),
      zoom_in_(zoom_in),
      hide_after_(hide_after) {
    // The widget's own drawing is switched off and sprite_, loaded from the same picture, is drawn
    // in its place. A widget without a picture shows only the particles.
    draw_image_ = draw_content_ = false;
    const UISprite& image = widget->GetStateSprite(0);
    if (image.HasImage())
        sprite_.Load(image.GetImageName(), math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    // The copy has its full size until the first Step; zooming in, alpha 0 keeps it from showing
    // before that.
    sprite_.SetTransform(position_, size_, 0.0f, 1.0f,
                         PackWidgetColor(color_.x, color_.y, color_.z, zoom_in ? 0.0f : color_.w));
    widget->SetIsActive(false);
}

// Leaves the widget in its end state even if the mover was cancelled: hidden after a zoom-out with
// hide_after_, otherwise active again.
UIPartZoom::~UIPartZoom() {
    if (zoom_in_ || !hide_after_)
        widget_->SetIsActive(true);
    else
        widget_->SetIsVisible(false);
}

float UIPartZoom::Scale() const { return zoom_in_ ? Progress() : 1.0f - Progress(); }

void UIPartZoom::Step(float dt) {
    if (cancelled_) return;
    const float s = Scale();
    sprite_.SetSize(size_ * s);
    // Keeps the centre in place. With position 0.2, size 0.4 and s 0.5 the corner moves to 0.3 and
    // the size to 0.2, so the centre stays at 0.4.
    sprite_.SetPosition(position_ + size_ * 0.5f - size_ * s * 0.5f);
    // Alpha shrinks with the size: 0.8 at half scale is drawn as 0.4.
    sprite_.SetColor(PackWidgetColor(color_.x, color_.y, color_.z, s * color_.w));
    if (!zoom_in_ && !spawned_) Burst();
    UpdateParticles(dt);
}

void UIPartZoom::OnFinish() {
    if (cancelled_) return;
    if (zoom_in_) {
        widget_->SetIsActive(true);
        draw_image_ = draw_content_ = true;
    } else {
        widget_->SetIsActive(false);
    }
    FinishWhenQuiet(zoom_in_ && !spawned_);
}

void UIPartZoom::Render() {
    // The copy stops with the duration, while the particles are drawn on through the wait.
    if (!duration_.IsDone() && sprite_.HasImage()) sprite_.Render();
    RenderParticles();
}

// --- scale and move -----------------------------------------------------------------------

namespace {

constexpr int kSnapshotBits = 32;

// The slot owns a target only between movers; while one is in use, its mover owns it.
std::unique_ptr<ImageCache>& KeptTarget() {
    static std::unique_ptr<ImageCache> kept;
    return kept;
}

// The size the kept target was asked for, in pixels (a device may make it larger).
int& KeptWidth() {
    static int w = 0;
    return w;
}
int& KeptHeight() {
    static int h = 0;
    return h;
}

// The part of the screen a widget's tree may draw on (every widget under it, shown or hidden,
// so that the size stays the same whichever of them a screen shows), in view units; the
// widget's own rectangle when it has no children.
void TreeBounds(const UIWidget* widget, math::Vec2& low, math::Vec2& high) {
    const math::Vec2 p = widget->GetPosition(), s = widget->GetSize();
    // The corners are only ever widened, so the caller has to start them at a point that belongs
    // to the tree.
    low = math::Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
    high = math::Vec2(std::max(high.x, p.x + s.x), std::max(high.y, p.y + s.y));
    std::vector<UIWidget*> children;
    widget->GetChildren(children);
    for (const UIWidget* child : children) TreeBounds(child, low, high);
}

// A tree's bounds on the screen as whole pixels: corner and size.
void SnapshotRect(UIWidget* widget, int& x, int& y, int& w, int& h) {
    const math::Vec2 at = widget->GetPosition();
    math::Vec2 low = at, high = at;
    // A leaf or a full-screen panel: what it draws is what its children span.
    std::vector<UIWidget*> children;
    widget->GetChildren(children);
    // Without a picture of its own, a parent's rectangle is left out and the bounds start at its
    // first child. A full-screen panel with small children then needs only a small target.
    if (children.empty() || widget->HasImage())
        high = at + widget->GetSize();
    else
        low = high = children.front()->GetPosition();
    for (const UIWidget* child : children) TreeBounds(child, low, high);
    const float sw = ScreenW(), sh = ScreenH();
    // Rounded outwards so that no partly covered pixel is lost: on a screen 800 wide, 0.1012 to
    // 0.3015 becomes 80 to 242, a width of 162. The clamps cut off what lies outside the screen.
    const int x0 = std::clamp(int(std::floor(low.x * sw)), 0, int(sw));
    const int y0 = std::clamp(int(std::floor(low.y * sh)), 0, int(sh));
    const int x1 = std::clamp(int(std::ceil(high.x * sw)), x0, int(sw));
    const int y1 = std::clamp(int(std::ceil(high.y * sh)), y0, int(sh));
    x = x0;
    y = y0;
    // A tree wholly off the screen would give 0; a target needs at least one pixel each way.
    w = std::max(1, x1 - x0);
    h = std::max(1, y1 - y0);
}

// The kept target when it has the size asked for, else a new one (the kept one of another size
// goes: one target is kept at most).
std::unique_ptr<ImageCache> TakeSnapshotTarget(int w, int h) {
    // Empties the slot whether the target fits or not, so a second mover running at the same time
    // makes its own instead of sharing this one.
    std::unique_ptr<ImageCache> kept = std::move(KeptTarget());
    if (kept && KeptWidth() == w && KeptHeight() == h) return kept;
    // Freed before the new one is made, so the two do not take up memory together.
    kept.reset();
    Graphics* g = Graphics::GetInstance();
    // Null without a renderer; the callers test for it.
    return std::unique_ptr<ImageCache>(g ? g->CreateImageCache(w, h, kSnapshotBits) : nullptr);
}

// Kept only while the renderer that made it is there.
void GiveBackSnapshotTarget(std::unique_ptr<ImageCache> target, int w, int h) {
    // If the slot is already filled, or the renderer is gone, the target is freed on return.
    if (!target || KeptTarget() || !Graphics::GetInstance()) return;
    KeptTarget() = std::move(target);
    KeptWidth() = w;
    KeptHeight() = h;
}

}  // namespace

void MakeSnapshotTargetAhead(UIWidget* widget) {
    if (!widget) return;
    int x = 0, y = 0, w = 0, h = 0;
    SnapshotRect(widget, x, y, w, h);
    // A kept target of the right size goes out and straight back in. It helps the later mover only
    // if the tree still spans the same pixels then.
    GiveBackSnapshotTarget(TakeSnapshotTarget(w, h), w, h);
}

bool HasSnapshotTargetKept() { return KeptTarget() != nullptr; }

bool KeptSnapshotSize(int& w, int& h) {
    const bool kept = KeptTarget() != nullptr;
    w = kept ? KeptWidth() : 0;
    h = kept ? KeptHeight() : 0;
    return kept;
}

// Must run before the renderer goes; otherwise the target would live on in the static until the
// program ends.
void DropSnapshotTargets() { KeptTarget().reset(); }

UIPartScaleMove::UIPartScaleMove(UIWidget* widget, float delay, float duration,
                                 const math::Vec2& point, bool zoom_in, const std::string& file,
                                 const std::string& end_script)
    : UIPartZoom(widget, delay, duration, zoom_in, file, true, end_script) {
    const math::Vec2 at = widget->GetPosition();
    // Zooming in flies from the point to the widget's place, zooming out the other way.
    from_ = zoom_in ? point : at;
    to_ = zoom_in ? at : point;
    current_ = from_;
    // The snapshot holds only the part of the screen the widget's tree draws on.
    int x = 0, y = 0, w = 0, h = 0;
    SnapshotRect(widget, x, y, w, h);
    // A snapshot starting at pixel 80 of 800 lies at 0.1; for a widget at 0.15 the offset is
    // -0.05.
    snapshot_offset_ = math::Vec2(float(x) / ScreenW(), float(y) / ScreenH()) - at;
    snapshot_size_ = math::Vec2(float(w) / ScreenW(), float(h) / ScreenH());
    snapshot_pixels_[0] = w;
    snapshot_pixels_[1] = h;
    cache_ = TakeSnapshotTarget(w, h);
    // If no target can be had or drawn into, snapshot_taken_ stays false: the mover and its
    // particles run, but RenderCache draws nothing.
    if (cache_ && cache_->BeginRender()) {
        // A reused target still holds the previous mover's picture.
        cache_->Clear(0x00FFFFFFu);
        const math::Vec2 local = widget->GetLocalPosition();
        // Shifts the tree so that its top-left corner falls on the target's. In the case of a
        // parentless widget at 0.15 with offset -0.05, it moves to 0.05 and the tree's corner to
        // 0.
        widget->SetPosition(local - (at + snapshot_offset_));
        widget->Render(false);
        widget->SetPosition(local);
        cache_->EndRender();
        snapshot_taken_ = true;
    }
}

UIPartScaleMove::~UIPartScaleMove() {
    // Filed under the size asked for, not the size the device made, because the next request is
    // compared with the former.
    GiveBackSnapshotTarget(std::move(cache_), snapshot_pixels_[0], snapshot_pixels_[1]);
}

// Replaces the zoom's Step without calling it: sprite_ is not updated, and RenderCache works from
// current_ and Scale() instead.
void UIPartScaleMove::Step(float dt) {
    if (!cancelled_) {
        if (!zoom_in_ && !spawned_) Burst();
        UpdateParticles(dt);
    }
    current_ = from_ + (to_ - from_) * Progress();
}

void UIPartScaleMove::RenderCache(int a, int r, int g, int b, bool additive) {
    Graphics* graphics = Graphics::GetInstance();
    if (!snapshot_taken_ || !cache_ || !graphics) return;
    // The offset scales too. With current_ 0.2, size 0.4 and s 0.5 the widget's corner is at 0.3;
    // an offset of -0.05 shrinks to -0.025 and puts the snapshot at 0.275.
    const float s = Scale();
    // Where the widget's corner is drawn; the snapshot's own corner lies off it as on screen.
    const math::Vec2 p = current_ + size_ * 0.5f - size_ * s * 0.5f + snapshot_offset_ * s;
    const uint32_t color = uint32_t(a & 0xFF) << 24 | uint32_t(r & 0xFF) << 16 |
                           uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF);
    ScreenVertex* v = GetTempVertexBuffer();
    if (!v) return;
    // A device may have made the target larger than asked: the snapshot is its top-left part.
    const float tw = float(cache_->GetWidth()), th = float(cache_->GetHeight());
    // 500 pixels asked for in a target 512 wide end at 0.9765625; going on to 1 would draw the
    // unused strip as well.
    const math::Vec2 uv(tw > 0.0f ? float(snapshot_pixels_[0]) / tw : 1.0f,
                        th > 0.0f ? float(snapshot_pixels_[1]) / th : 1.0f);
    BuildQuad(p, snapshot_size_ * s, math::Vec2(0.0f, 0.0f), uv, color, v);
    cache_->BindTexture(0);
    if (additive) {
        graphics->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        graphics->SetRenderState(RS_DESTBLEND, BLEND_ONE);
    }
    graphics->DrawVertices(v, 6, PRIM_TRIANGLELIST);
    // Back to ordinary alpha blending, so that the additive mode does not reach what is drawn
    // next.
    if (additive) {
        graphics->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        graphics->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    }
}

void UIPartScaleMove::Render() {
    // After the duration the snapshot is gone; zooming in, OnFinish has by then switched the
    // widget's own drawing back on.
    if (!duration_.IsDone()) RenderCache(255, 255, 255, 255, false);
    RenderParticles();
}

}  // namespace ui
