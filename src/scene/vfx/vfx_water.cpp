/*
 * Simulates ripples on a grid of integer heights and draws a captured picture of the screen
 * through it, bent and shaded by the slope between neighbouring cells. Create must succeed before
 * the rest does useful work; a cell count of zero makes stepping, disturbing and drawing return
 * early. Update writes the next heights over the older of two arrays and swaps them, so current_
 * holds the latest field. BeginCapture and Render both go through FillVertices, so with the same
 * view, zoom and heights they agree on which texels are sampled. CellWindow limits both stepping
 * and drawing to inner cells, which lets the neighbour reads go without bounds checks.
 */
#include "scene/vfx/vfx_water.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/log.h"
#include "render/debug_draw.h"
#include "render/image.h"
#include "render/image_cache.h"

namespace vfx {

namespace {

// Gives the log a plain number. A uint8_t pointer such as ground_.data() handed to a standard
// stream would be taken for a C string and read as text.
unsigned long long Address(const void* p) {
    return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p));
}

// A template because Window is a protected type of VFXWater that a free function cannot name,
// though it can deduce it. The ends are exclusive, so columns 2 to 6 and rows 1 to 4 give 4 * 3 =
// 12, and an inverted window gives 0 instead of a negative or falsely positive product.
template <class Window>
int VertexCount(const Window& d) {
    return std::max(0, d.x1 - d.x0) * std::max(0, d.y1 - d.y0);
}

}  // namespace

// Only stores the rectangle. The cell counts stay 0 until Create, and the other methods use that
// to tell that there is no grid.
VFXWater::VFXWater(const math::Vec2& origin, const math::Vec2& size)
    : origin_(origin), size_(size) {}

// The addresses are logged before the vertices and the cache are let go, while they can still be
// read. Clearing a vector keeps its memory, which is freed when the members are destroyed after
// this body.
VFXWater::~VFXWater() {
    current_.clear();
    VT_LOG(MSG_COMMENT, "   Erasing grid");
    previous_.clear();
    VT_LOG(MSG_COMMENT, "   Erasing last grid");
    ground_.clear();
    VT_LOG(MSG_COMMENT, "   Erasing Ground-definition");
    indices_.clear();
    VT_LOG(MSG_COMMENT, "   Erasing Index Array");
    VT_LOG(MSG_COMMENT, "   Erasing Vertex Array");
    VT_LOG(MSG_COMMENT, "   Vertex Array Pointer " << Address(vertices_.data()));
    vertices_.clear();
    VT_LOG(MSG_COMMENT, "   Erasing Texture Cache");
    VT_LOG(MSG_COMMENT, "   Texture Cache Pointer " << Address(cache_.get()));
    cache_.reset();
    background_.Unload();
}

// Needs at least 3 cells each way, since std::clamp requires its lower bound 1 not to exceed cells
// - 2; callers check for a grid first.
VFXWater::Window VFXWater::CellWindow(const math::Vec2& view) const {
    // The cells under the screen seen from `view`, with a margin of 0.05 before it and 0.1
    // after it: screen positions less the grid's origin, in cells.
    Window w;
    w.x0 = int((view.x - 0.05f - origin_.x) / cell_size_.x);
    w.x1 = int((view.x + 1.1f - origin_.x) / cell_size_.x);
    w.y0 = int((view.y - 0.05f - origin_.y) / cell_size_.y);
    w.y1 = int((view.y + 1.1f - origin_.y) / cell_size_.y);
    // Staying within 1 to cells - 2 keeps the cells at n - 1, n + 1 and a row above and below
    // inside the arrays. With 100 cells of 0.01 from origin 0 at view 0, the raw range of about -5
    // to 110 becomes 1 to 98.
    w.x0 = std::clamp(w.x0, 1, cells_x_ - 2);
    w.x1 = std::clamp(w.x1, 1, cells_x_ - 2);
    w.y0 = std::clamp(w.y0, 1, cells_y_ - 2);
    w.y1 = std::clamp(w.y1, 1, cells_y_ - 2);
    return w;
}

// Builds everything for one grid size and may be called again. The first two refusals leave an
// existing grid untouched, while the third leaves the effect without one.
bool VFXWater::Create(int cw, int ch, const std::string& image) {
    // The window is clamped to the inner cells, so a grid needs at least one of them.
    if (cw < 3 || ch < 3 || !(size_.x > 0.0f) || !(size_.y > 0.0f)) {
        VT_LOG(MSG_ERROR, "Water grid " << cw << "x" << ch << " is too small");
        return false;
    }
    // Multiplied as doubles because the product of two large ints could overflow before the
    // comparison.
    if (double(cw) * double(ch) > double(kMaxCells)) {
        VT_LOG(MSG_ERROR, "Water grid " << cw << "x" << ch << " is too large");
        return false;
    }
    const math::Vec2 cell(size_.x / float(cw), size_.y / float(ch));
    // The drawn window's triangles go to the renderer in one indexed draw, which takes at
    // most 65535 16-bit indices.
    cells_x_ = cw;
    cells_y_ = ch;
    cell_size_ = cell;
    const Window window = CellWindow(math::Vec2(0.0f, 0.0f));
    // Each quad takes 6 indices. In the 100 x 100 example the window spans 97 quads each way, 97 *
    // 97 * 6 = 56454, which fits; 108 x 108 cells over the same area give 105 * 105 * 6 = 66150
    // and are refused.
    if (double(window.x1 - window.x0) * double(window.y1 - window.y0) * 6.0 > 65535.0) {
        VT_LOG(MSG_ERROR, "Water grid " << cw << "x" << ch << " is too fine to draw");
        // CellWindow needed the new counts for the check above, so they are already stored here.
        // Zeroing them makes Update and Render treat the effect as having no grid.
        cells_x_ = cells_y_ = 0;
        return false;
    }
    const size_t n = size_t(cw) * size_t(ch);
    current_.assign(n, 0);
    previous_.assign(n, 0);
    VT_LOG(MSG_COMMENT, "    Arrays created (" << cw << "x" << ch
                                               << ") : " << Address(current_.data()) << " & "
                                               << Address(previous_.data()));
    ground_.assign(n, 0);
    VT_LOG(MSG_COMMENT,
           "    Ground created (" << cw << "x" << ch << ") : " << Address(ground_.data()));
    std::fill(current_.begin(), current_.end(), 0);
    std::fill(previous_.begin(), previous_.end(), 0);
    VT_LOG(MSG_COMMENT, "    Grid reset");
    ClearGround();
    VT_LOG(MSG_COMMENT, "    Ground Cleared");
    SetTexture(image);
    VT_LOG(MSG_COMMENT, "    Background texture " << image);
    cache_w_ = cache_h_ = kCacheSize;
    cache_.reset();
    // Without a graphics instance the cache stays null and Create still succeeds: the field can be
    // stepped and the vertices filled, but BeginCapture returns false and Render draws nothing.
    if (Graphics* g = Graphics::GetInstance())
        cache_.reset(g->CreateImageCache(kCacheSize, kCacheSize, 16));
    VT_LOG(MSG_COMMENT, "    Cache created : 1024x1024x16 : " << Address(cache_.get()));
    if (cache_) cache_->Clear(0x00FF00FFu);
    VT_LOG(MSG_COMMENT, "    cache Cleared");
    const Window w = CellWindow(math::Vec2(0.0f, 0.0f));
    // One more than the quads across, for the vertex that closes the last quad. DrawnVertices
    // never returns a window wider or taller than this, so the vertex and index arrays sized here
    // hold any view.
    window_w_ = w.x1 - w.x0 + 1;
    window_h_ = w.y1 - w.y0 + 1;
    VT_LOG(MSG_COMMENT, "    Extents calculated : " << window_w_ << "x" << window_h_);
    vertices_.assign(size_t(window_w_) * size_t(window_h_), ScreenVertex{});
    VT_LOG(MSG_COMMENT, "    Vertex Buffer created : " << Address(vertices_.data()));
    indices_.assign(size_t(window_w_ - 1) * size_t(window_h_ - 1) * 6, 0);
    VT_LOG(MSG_COMMENT, "    Index buffer created : " << Address(indices_.data()));
    BuildIndices(DrawnVertices(math::Vec2(0.0f, 0.0f), 1.0f));
    VT_LOG(MSG_COMMENT, "    Index buffer setup");
    return true;
}

// Indices count from the window's own first vertex, row by row, as FillVertices packs them. The
// window and ground revision are recorded even when no quad results, so that Render does not
// rebuild the same empty list on each frame.
void VFXWater::BuildIndices(const Window& d) {
    index_count_ = 0;
    indexed_ = d;
    indexed_ground_ = ground_revision_;
    const int w = d.x1 - d.x0, h = d.y1 - d.y0;
    if (w < 2 || h < 2) return;
    const size_t cw = size_t(cells_x_);
    auto ground = [&](int i, int j) {
        return ground_[size_t(d.y0 + j) * cw + size_t(d.x0 + i)] != 0;
    };
    for (int i = 0; i < w - 1; ++i)
        for (int j = 0; j < h - 1; ++j) {
            // The zero count skips four lookups per quad when there is no ground. One wet corner
            // is enough to keep a quad, which then fades out towards its ground corners.
            if (ground_cells_ > 0 && ground(i, j) && ground(i + 1, j) && ground(i + 1, j + 1) &&
                ground(i, j + 1))
                continue;
            // Corners run a, b along the upper row and e, c along the lower. With w = 4, i = 1 and
            // j = 2 they are a = 9, b = 10, c = 14 and e = 13, giving triangles 9, 10, 14 and 9,
            // 14, 13.
            const uint16_t a = uint16_t(j * w + i), b = uint16_t(j * w + i + 1);
            const uint16_t c = uint16_t((j + 1) * w + i + 1), e = uint16_t((j + 1) * w + i);
            const uint16_t tri[6] = {a, b, c, a, c, e};
            for (uint16_t index : tri) indices_[size_t(index_count_++)] = index;
        }
}

void VFXWater::SetTexture(const std::string& image) {
    background_.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
}

void VFXWater::ClearGround() {
    std::fill(ground_.begin(), ground_.end(), uint8_t(0));
    ground_cells_ = 0;
    // The revision tells Render that its index list was built for different ground. Whatever
    // changes ground_ must raise it and keep ground_cells_ exact.
    ++ground_revision_;
}

int VFXWater::GetHeight(int column, int row) const {
    if (column < 0 || row < 0 || column >= cells_x_ || row >= cells_y_) return 0;
    return current_[size_t(row) * size_t(cells_x_) + size_t(column)];
}

// Stores the value as given, without the limit of kMaxHeight or the ground test that Disturb
// applies.
void VFXWater::SetHeight(int column, int row, int value) {
    if (column < 0 || row < 0 || column >= cells_x_ || row >= cells_y_) return;
    current_[size_t(row) * size_t(cells_x_) + size_t(column)] = value;
}

void VFXWater::SetGround(int column, int row, bool ground) {
    if (column < 0 || row < 0 || column >= cells_x_ || row >= cells_y_) return;
    uint8_t& cell = ground_[size_t(row) * size_t(cells_x_) + size_t(column)];
    // Setting a cell to what it already is must not count it twice, and returning here also spares
    // Render an index rebuild.
    if ((cell != 0) == ground) return;
    cell = ground ? 1 : 0;
    ground_cells_ += ground ? 1 : -1;
    ++ground_revision_;
}

// The position is measured from the grid's origin with no view taken off, so a point on a scrolled
// screen needs the view added first. The new height replaces the old one instead of adding to it.
void VFXWater::Disturb(const math::Vec2& position, float strength) {
    if (cells_x_ == 0) return;
    const int k = int((position.x - origin_.x) / cell_size_.x);
    const int r = int((position.y - origin_.y) / cell_size_.y);
    if (k < 0 || k >= cells_x_ || r < 0 || r >= cells_y_) return;
    const size_t n = size_t(r) * size_t(cells_x_) + size_t(k);
    if (ground_[n]) return;
    const float s = std::trunc(strength);
    // Range and NaN are settled before the conversion to int, which is undefined for values that
    // do not fit. A strength of 12.7 gives 12, 80 gives 75, and negative or NaN strengths give 0.
    current_[n] = s >= float(kMaxHeight) ? kMaxHeight : s <= 0.0f || !(s == s) ? 0 : int(s);
}

void VFXWater::OnUpdate(const math::Vec2&, float) {}

// OnUpdate runs on every call, whether or not a step follows, so disturbances from a derived
// effect arrive per frame and not per step.
void VFXWater::Update(float dt, const math::Vec2& view) {
    background_.UpdateAnimation(dt);
    OnUpdate(view, 1.0f);
    step_timer_ += dt;
    // The timer must exceed the step time. With a dt of 0.02 it reaches 0.04 on the second call,
    // so every second call steps.
    if (!(step_timer_ > kStepTime) || cells_x_ == 0) return;
    const Window w = CellWindow(view);
    const int cw = cells_x_;
    for (int r = w.y0; r < w.y1; ++r)
        for (int k = w.x0; k < w.x1; ++k) {
            const size_t n = size_t(r) * size_t(cw) + size_t(k);
            if (ground_[n]) continue;
            // Half the sum of the four neighbours less the cell's height one step earlier. Only
            // current_ is read for neighbours and only previous_[n] is overwritten, so the order
            // of the cells does not matter. A lone 75 in still water gives each neighbour 75 >> 1
            // = 37 on the first step and itself 0.
            int32_t v = ((current_[n - 1] + current_[n + 1] + current_[n - size_t(cw)] +
                          current_[n + size_t(cw)]) >>
                         1) -
                        previous_[n];
            // Damping by about a 64th: 100 becomes 99. Heights from 0 to 63 lose nothing, while
            // the arithmetic shift turns small negatives into -1, so -10 becomes -9.
            v -= v >> 6;
            previous_[n] = v;
        }
    // Reset to zero instead of reduced by one step, so a long frame of 0.1 makes a single step and
    // the surplus time is dropped.
    step_timer_ = 0.0f;
    std::swap(current_, previous_);
}

// Starts from no limit, so a rejected area also removes an earlier one. The comparisons are
// written to fail for NaN as well.
void VFXWater::SetShownArea(const math::Vec2& position, const math::Vec2& size) {
    shown_ = false;
    shown_lo_ = math::Vec2(0.0f, 0.0f);
    shown_hi_ = math::Vec2(1.0f, 1.0f);
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !(position.x == position.x) ||
        !(position.y == position.y))
        return;
    const math::Vec2 lo(std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f));
    // The lower bound lo keeps the area from inverting. Position (0.5, 0) with size (1, 0.5)
    // becomes (0.5, 0) to (1, 0.5), and an area wholly off the right edge shrinks to zero width at
    // 1.
    const math::Vec2 hi(std::clamp(position.x + size.x, lo.x, 1.0f),
                        std::clamp(position.y + size.y, lo.y, 1.0f));
    if (lo.x <= 0.0f && lo.y <= 0.0f && hi.x >= 1.0f && hi.y >= 1.0f) return;
    shown_ = true;
    shown_lo_ = lo;
    shown_hi_ = hi;
}

// Returns false when there is no cache or it cannot begin rendering; no viewport is set and
// nothing is drawn then.
bool VFXWater::BeginCapture(const math::Vec2& view, float zoom, float) {
    if (!cache_ || !cache_->BeginRender()) return false;
    Graphics* g = Graphics::GetInstance();
    if (capture_drawn_part_ && g && cells_x_ > 0 && !vertices_.empty()) {
        // The texels the next draw samples: its vertices' texture coordinates, a texel more
        // each way for filtering and one for rounding, within the screen the capture covers.
        const Window d = FillVertices(view, zoom);
        const int count = VertexCount(d);
        // The bounds start inverted so that the first vertex sets both ends.
        float u0 = 1.0f, v0 = 1.0f, u1 = 0.0f, v1 = 0.0f;
        for (int i = 0; i < count; ++i) {
            const ScreenVertex& v = vertices_[size_t(i)];
            u0 = std::min(u0, v.u), u1 = std::max(u1, v.u);
            v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
        }
        GraphicsViewport vp;
        if (count > 0) {
            const float fw = float(cache_w_), fh = float(cache_h_);
            // With u from 0.25 to 0.5 on the 1024 texture, x0 = 256 - 2 = 254 and x1 = 512 + 2 =
            // 514, if the screen is that wide. The maxima with 0 keep the unsigned casts below
            // from wrapping.
            const int x0 = std::max(0, int(std::floor(u0 * fw)) - 2);
            const int y0 = std::max(0, int(std::floor(v0 * fh)) - 2);
            const int x1 = std::min(int(ScreenWidth), int(std::ceil(u1 * fw)) + 2);
            const int y1 = std::min(int(ScreenHeight), int(std::ceil(v1 * fh)) + 2);
            vp.x = uint32_t(x0);
            vp.y = uint32_t(y0);
            vp.width = uint32_t(std::max(0, x1 - x0));
            vp.height = uint32_t(std::max(0, y1 - y0));
        }
        g->SetViewport(vp);
    }
    Image* image = background_.GetImage();
    ScreenVertex* v = GetTempVertexBuffer();
    const bool draws = image && g && v && image->GetWidth() > 0 && image->GetHeight() > 0;
    if (draws) background_.BindTexture();
    // An opaque background drawn without blending covers every texel the clear would.
    Surface* surface = draws ? image->GetSurface() : nullptr;
    if (!surface || !surface->IsOpaque()) cache_->Clear(0);
    if (draws) {
        const float W = float(ScreenWidth), H = float(ScreenHeight);
        const float iw = float(image->GetWidth()), ih = float(image->GetHeight());
        // The scroll measured in image widths and heights, so the background moves with the view:
        // view.x 0.5 on a screen 800 wide with an image of 256 gives 400 / 256 = 1.5625.
        const math::Vec2 uv0(view.x * W / iw, view.y * H / ih);
        const math::Vec2 uv1 = (uv0 + math::Vec2(W / iw, H / ih)) * -1.0f;
        const int n =
            BuildQuad(math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), uv0, uv1, 0xFFFFFFFFu, v);
        g->SetRenderState(RS_ALPHABLEND, 0);
        g->DrawVertices(v, n, PRIM_TRIANGLELIST);
        // Blending is left on for whatever the owner draws into the capture next.
        g->SetRenderState(RS_ALPHABLEND, 1);
    }
    return true;
}

void VFXWater::EndCapture() {
    if (cache_) cache_->EndRender();
}

VFXWater::Window VFXWater::DrawnVertices(const math::Vec2& view, float zoom) const {
    const Window w = CellWindow(view);
    // Extends to window_w_ vertices, which includes the closing one, and stops at cells - 1 so
    // that the right and lower neighbours exist. For 100 cells and a scrolled x0 of 90 that leaves
    // columns 90 to 98.
    Window d{w.x0, std::min(w.x0 + window_w_, cells_x_ - 1), w.y0,
             std::min(w.y0 + window_h_, cells_y_ - 1)};
    if (!shown_ || view.x != 0.0f || view.y != 0.0f || zoom != 1.0f) return d;
    // Vertex k lies at k * cell + origin: from the last vertex at or before the shown area's
    // start to the first at or after its end, every quad that reaches into it.
    auto first = [](float at, float cell, int lo, int hi) {
        // Clamped as a float before the cast, so a huge quotient from tiny cells cannot overflow
        // the int.
        return int(std::clamp(std::floor(at / cell), float(lo), float(hi)));
    };
    auto end = [](float at, float cell, int lo, int hi) {
        return int(std::clamp(std::ceil(at / cell) + 1.0f, float(lo), float(hi)));
    };
    // With cells of 0.125 from origin 0 and an area from 0.3 to 0.6, the start is floor(2.4) = 2
    // and the end ceil(4.8) + 1 = 6, so vertices 2 to 5 cover 0.25 to 0.625. Each start is
    // narrowed before its end, which uses it as lower bound and so cannot fall before it.
    d.x0 = first(shown_lo_.x - origin_.x, cell_size_.x, d.x0, d.x1);
    d.x1 = end(shown_hi_.x - origin_.x, cell_size_.x, d.x0, d.x1);
    d.y0 = first(shown_lo_.y - origin_.y, cell_size_.y, d.y0, d.y1);
    d.y1 = end(shown_hi_.y - origin_.y, cell_size_.y, d.y0, d.y1);
    return d;
}

// Packs the window from element 0 of vertices_, overwriting the last fill. Zoom only affects which
// window is chosen; it does not scale positions.
VFXWater::Window VFXWater::FillVertices(const math::Vec2& view, float zoom) {
    const Window d = DrawnVertices(view, zoom);
    const int cw = cells_x_;
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    const float lx = float(LetterboxX), ly = float(LetterboxY);
    // Texture coordinates stay one texel inside the border, however steep the slope.
    const float u_lo = 1.0f / float(cache_w_), u_hi = float(cache_w_ - 1) / float(cache_w_);
    const float v_lo = 1.0f / float(cache_h_), v_hi = float(cache_h_ - 1) / float(cache_h_);
    int count = 0;
    for (int r = d.y0; r < d.y1; ++r)
        for (int k = d.x0; k < d.x1; ++k) {
            const size_t n = size_t(r) * size_t(cw) + size_t(k);
            const int gx = current_[n - 1] - current_[n + 1];
            const int gy = current_[n - size_t(cw)] - current_[n + size_t(cw)];
            const float sx = float(k) * cell_size_.x + origin_.x - view.x;
            const float sy = float(r) * cell_size_.y + origin_.y - view.y;
            ScreenVertex& v = vertices_[size_t(count++)];
            // The slope shifts the sampling point while the vertex stays in place: a gx of 75 on
            // 100 columns adds 0.075, about 77 texels of 1024.
            v.u = std::clamp(float(gx) * 0.1f / float(cells_x_) + sx * W / float(cache_w_), u_lo,
                             u_hi);
            v.v = std::clamp(float(gy) * 0.1f / float(cells_y_) + sy * H / float(cache_h_), v_lo,
                             v_hi);
            // Only the horizontal slope shades. At the default base a gx of 30 gives 158, or 0x9E,
            // and the multiplication copies it into all three colour bytes: 0xFF9E9E9E.
            const int grey = std::clamp(int(float(gx) + shading_base), 0, 255);
            v.color = ground_[n] ? 0u : 0xFF000000u + uint32_t(grey) * 0x010101u;
            v.x = sx * W + lx;
            v.y = sy * H + ly;
            v.z = 0.0f;
            v.rhw = 1.0f;
        }
    return d;
}

void VFXWater::Render(const math::Vec2& view, float zoom, float) {
    // Cleared first so that the reported count is 0 when nothing is filled.
    drawn_vertices_ = 0;
    if (cells_x_ == 0 || vertices_.empty()) return;
    const Window d = FillVertices(view, zoom);
    const int count = VertexCount(d);
    drawn_vertices_ = count;
    if (count <= 0) return;
    // Against the right or bottom edge of the grid a scrolled window is narrower than the one
    // the indices were first built for, and a shown area draws a part of it: the indices follow
    // the window actually filled (and where it lies, when ground is left out).
    const bool same_size =
        d.x1 - d.x0 == indexed_.x1 - indexed_.x0 && d.y1 - d.y0 == indexed_.y1 - indexed_.y0;
    // Position matters only with ground, because the indices are relative to the window and the
    // same list serves any window of equal size.
    const bool same_place = d.x0 == indexed_.x0 && d.y0 == indexed_.y0;
    if (!same_size || indexed_ground_ != ground_revision_ || (ground_cells_ > 0 && !same_place))
        BuildIndices(d);
    Graphics* g = Graphics::GetInstance();
    // The index count is 0 when every quad is ground or the window is under two vertices wide or
    // high.
    if (!g || !cache_ || index_count_ == 0) return;
    cache_->BindTexture(0);
    g->DrawIndexedVertices(vertices_.data(), count, indices_.data(), index_count_,
                           PRIM_TRIANGLELIST);
}

void VFXWater::DrawDebug(const math::Vec2& view, float, float) {
    dd::DebugDraw& debug = dd::DebugDraw::GetInstance();
    // The boxes begin at cell (0, 0) at any view; scrolling moves them without choosing other
    // cells.
    for (int i = 0; i < window_w_ - 1; ++i)
        for (int j = 0; j < window_h_ - 1; ++j) {
            const math::Vec2 a(float(i) * cell_size_.x + origin_.x - view.x,
                               float(j) * cell_size_.y + origin_.y - view.y);
            const size_t n = size_t(j) * size_t(cells_x_) + size_t(i);
            const bool ground = n < ground_.size() && ground_[n] != 0;
            debug.AddBox2D(a, a + cell_size_, ground ? 0xFF0000FFu : 0xFFFFFFFFu, false);
        }
}

}  // namespace vfx
