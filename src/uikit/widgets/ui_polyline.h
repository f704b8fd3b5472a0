// ui::UIPolyLine (.ui type "polyline"): a path of horizontal and vertical segments (connector
// lines, circuit-like paths) through a list of points relative to the widget, each segment drawn
// as one textured rectangle that reaches half the line width past both of its points, so that
// consecutive segments overlap at the corners. A diagonal step leaves a gap.
#pragma once

#include <string>
#include <vector>

#include "uikit/ui_trsprite.h"
#include "uikit/ui_widget.h"

namespace script {
template <class C>
class KeyTable;
}  // namespace script

namespace ui {

class UIPolyLine : public UIWidget {
public:
    UIPolyLine(UIWidget* parent, const std::string& name);
    ~UIPolyLine() override;

    bool Load(const script::LuaObject& table) override;
    bool Render(bool force) override;
    bool SaveExtra(WriteLua& out) override;

    const std::vector<math::Vec2>& GetPoints() const { return points_; }
    // The rectangles the last draw covered, for each pair of consecutive points that is drawn.
    int GetDrawnSegments() const { return drawn_; }

private:
    // The keys Load reads and SaveExtra writes, in file order.
    static const script::KeyTable<UIPolyLine>& Keys();
    std::vector<math::Vec2> points_;
    math::Vec2 line_width_;
    std::string image_;
    math::Vec4 color_vec_{1.0f, 1.0f, 1.0f, 1.0f};
    TrSprite quad_;
    int drawn_ = 0;
};

}  // namespace ui
