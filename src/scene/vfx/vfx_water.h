// vfx::VFXWater: a rectangle of the screen drawn as rippling water. The owner draws what lies
// under the water into the effect's own 1024 x 1024 render texture (between BeginCapture and
// EndCapture); the effect then draws that texture through a grid of vertices whose texture
// coordinates are displaced, and whose grey is shaded, by the slope of an integer height field.
// The field follows the two-buffer wave equation, stepped at most once per update and at most
// 30 times a second; Disturb sets a cell's height and the wave spreads and dies away.
//
// Per frame: Update, BeginCapture, draw the scene, EndCapture, Render. The view is the owner's
// scroll offset in screen units.
//
// An owner whose water shows only through a part of the screen (something opaque is drawn over
// the rest) names that part with SetShownArea: drawn at view (0, 0) and zoom 1, the water then
// draws only the cells that reach into it. The capture stays whole: drawn at another view or
// zoom (a snapshot of the owner), every cell shows and samples the whole screen.
//
// An owner that draws the water once right after each capture, at the capture's view and zoom
// and before the field changes, says so with SetCaptureDrawnPartOnly: the capture then fills
// only the part of the texture that this draw samples (the texels its vertices reach, with a
// margin for filtering). Quads whose four corners are ground are transparent and not drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "render/graphics.h"
#include "render/image_cache.h"
#include "uikit/ui_sprite.h"

namespace vfx {

class VFXWater {
public:
    static constexpr int kCacheSize = 1024;
    static constexpr float kStepTime = 0.033333335f;
    static constexpr int kMaxHeight = 75;
    // Cells a grid may have (two height arrays of 4 bytes each).
    static constexpr int kMaxCells = 1 << 22;

    VFXWater(const math::Vec2& origin, const math::Vec2& size);
    ~VFXWater();
    VFXWater(const VFXWater&) = delete;
    VFXWater& operator=(const VFXWater&) = delete;

    // Builds the field, the render texture and the vertex grid. False (logged) for a grid
    // smaller than 3 x 3, larger than kMaxCells, or one whose drawn window needs more indices
    // than one draw takes.
    bool Create(int cells_x, int cells_y, const std::string& image);
    void SetTexture(const std::string& image);
    void ClearGround();
    // Sets the height of the cell under the point to trunc(strength) within [0, 75]; points
    // outside the grid and ground cells are ignored.
    void Disturb(const math::Vec2& position, float strength);
    bool BeginCapture(const math::Vec2& view, float zoom, float unused);
    void EndCapture();
    // The part of the screen where the water can be seen, in screen units; an empty size or one
    // that covers the screen sets no limit (the default).
    void SetShownArea(const math::Vec2& position, const math::Vec2& size);
    bool HasShownArea() const { return shown_; }
    void SetCaptureDrawnPartOnly(bool on) { capture_drawn_part_ = on; }
    bool GetCaptureDrawnPartOnly() const { return capture_drawn_part_; }

    virtual void Update(float dt, const math::Vec2& view);
    virtual void Render(const math::Vec2& view, float zoom, float unused);
    virtual void DrawDebug(const math::Vec2& view, float zoom, float unused);
    // Called by Update before stepping: a derived effect adds its own disturbances here.
    virtual void OnUpdate(const math::Vec2& view, float strength);

    const math::Vec2& GetCellSize() const { return cell_size_; }
    // Height of a cell (0 outside the grid).
    int GetHeight(int column, int row) const;
    void SetHeight(int column, int row, int value);
    // A non-zero byte makes a cell ground: still, undisturbed and drawn transparent.
    void SetGround(int column, int row, bool ground);
    int GetWindowWidth() const { return window_w_; }
    int GetWindowHeight() const { return window_h_; }
    float GetStepTimer() const { return step_timer_; }
    ImageCache* GetCache() const { return cache_.get(); }
    const std::vector<ScreenVertex>& GetVertices() const { return vertices_; }
    int GetDrawnVertexCount() const { return drawn_vertices_; }
    int GetDrawnIndexCount() const { return index_count_; }

    float shading_base = 128.0f;

protected:
    struct Window {
        int x0, x1, y0, y1;
    };
    Window CellWindow(const math::Vec2& view) const;
    // The triangle list over a drawn window of vertices (columns [x0, x1), rows [y0, y1)),
    // without the quads whose four corners are ground.
    void BuildIndices(const Window& d);
    // The vertices Render fills: columns [x0, x1) and rows [y0, y1) of the grid.
    Window DrawnVertices(const math::Vec2& view, float zoom) const;
    // Fills the vertices Render draws at this view and zoom; their window.
    Window FillVertices(const math::Vec2& view, float zoom);

    int cache_w_ = 0;
    int cache_h_ = 0;
    int cells_x_ = 0;
    int cells_y_ = 0;
    std::vector<int32_t> current_;
    std::vector<int32_t> previous_;
    float step_timer_ = 0.0f;
    ui::UISprite background_;
    std::vector<uint8_t> ground_;
    math::Vec2 origin_;
    math::Vec2 size_;
    math::Vec2 cell_size_{1.0f, 1.0f};
    std::vector<uint16_t> indices_;
    int index_count_ = 0;
    Window indexed_{0, 0, 0, 0};  // the window the indices were built for
    int indexed_ground_ = -1;     // and the ground's revision then
    int ground_revision_ = 0;
    int ground_cells_ = 0;
    bool capture_drawn_part_ = false;
    std::vector<ScreenVertex> vertices_;
    int drawn_vertices_ = 0;
    int window_w_ = 0;
    int window_h_ = 0;
    bool shown_ = false;
    math::Vec2 shown_lo_{0.0f, 0.0f};
    math::Vec2 shown_hi_{1.0f, 1.0f};
    std::unique_ptr<ImageCache> cache_;
};

}  // namespace vfx
