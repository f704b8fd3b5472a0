/*
 * Draws a path by moving one textured quad from segment to segment. The key table returned by Keys
 * fills the points, width, image, colour and blending on Load, and writes them back in SaveExtra.
 * Render reads the points relative to the widget's position, so moving the widget moves the path
 * without touching them.
 */
#include "uikit/widgets/ui_polyline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/key_table.h"
#include "core/script_rows.h"
#include "core/write_lua.h"
#include "render/graphics.h"

namespace ui {

// The default width is one pixel on each axis, as a fraction of the screen.
UIPolyLine::UIPolyLine(UIWidget* parent, const std::string& name)
    : UIWidget(parent, name), line_width_(1.0f / float(ScreenWidth), 1.0f / float(ScreenHeight)) {
    type_ = WIDGET_POLYLINE;
}

UIPolyLine::~UIPolyLine() = default;

const script::KeyTable<UIPolyLine>& UIPolyLine::Keys() {
    using T = script::KeyTable<UIPolyLine>;
    using script::LuaObject;
    static const T keys{
        T::Vec2("LineWidth", &UIPolyLine::line_width_),
        // At least two points, added to those the line has.
        {"Points",
         [](UIPolyLine& w, const LuaObject& t, const char* k) {
             const std::vector<script::Row> rows =
                 script::TakeRows(script::GetField(t, k), k, limits::kWidgetPoints);
             // By position: a position without a point is (0, 0).
             std::vector<math::Vec2> points;
             // Needs the rows in ascending index from 1: the resize below pads up to the row's
             // place, and the break gives up all later rows. Rows 1 and 3 alone give three points,
             // the second being (0, 0).
             for (const script::Row& row : rows) {
                 if (row.index > limits::kWidgetPoints) {
                     script::DataFileScope::Report(
                         k,
                         "has a point past " + std::to_string(limits::kWidgetPoints) + "; dropped");
                     break;
                 }
                 points.resize(size_t(row.index) - 1);
                 // The NaN default tells a value that is no vector from a real (0, 0). A bad point
                 // is reported but still takes its place as (0, 0), so the points after it keep
                 // their positions.
                 const math::Vec2 p = script::ToVec2(row.value, math::Vec2(NAN, NAN));
                 if (!std::isfinite(p.x) || !std::isfinite(p.y))
                     script::DataFileScope::Report(k, "holds a point that is not 2 numbers");
                 points.push_back(std::isfinite(p.x) && std::isfinite(p.y) ? p : math::Vec2());
             }
             // A single point makes no segment and is dropped. Since the list is appended to,
             // loading a second table extends the path instead of replacing it.
             if (points.size() >= 2)
                 w.points_.insert(w.points_.end(), points.begin(), points.end());
         },
         [](const UIPolyLine& w, WriteLua& out, const char* k) {
             out.BeginTable(k);
             for (const math::Vec2& p : w.points_)
                 out.PrintLine("{ %s, %s },", WriteLua::FormatFloat(p.x).c_str(),
                               WriteLua::FormatFloat(p.y).c_str());
             out.EndTable(true);
         }},
        // Loaded when named, written when there is one.
        {"SegmentImage",
         [](UIPolyLine& w, const LuaObject& t, const char* k) {
             const std::string image = script::GetString(t, k, "");
             if (image.empty()) return;
             w.image_ = image;
             w.quad_.LoadImage(image);
         },
         [](const UIPolyLine& w, WriteLua& out, const char* k) {
             if (!w.image_.empty()) out.WriteString(k, w.image_);
         }},
        T::Vec4("SegmentColor", &UIPolyLine::color_vec_, math::Vec4(1.0f, 1.0f, 1.0f, 1.0f)),
        {"SegmentAdditive",
         [](UIPolyLine& w, const LuaObject& t, const char* k) {
             w.quad_.additive = script::GetBool(t, k, false);
         },
         [](const UIPolyLine& w, WriteLua& out, const char* k) {
             out.WriteInt(k, w.quad_.additive ? 1 : 0);
         }},
    };
    return keys;
}

bool UIPolyLine::Load(const script::LuaObject& t) {
    UIWidget::Load(t);
    Keys().Load(*this, t);
    // Set after the keys, so that each segment shows the whole image whatever loading it left in
    // the quad.
    quad_.uvMin = math::Vec2(0.0f, 0.0f);
    quad_.uvMax = math::Vec2(1.0f, 1.0f);
    return true;
}

// Every key the loader reads, so that a screen saved by an editor keeps its path.
bool UIPolyLine::SaveExtra(WriteLua& out) {
    Keys().Save(*this, out);
    return true;
}

bool UIPolyLine::Render(bool force) {
    // Cleared before the base may refuse the draw, so a hidden line reports 0 segments.
    drawn_ = 0;
    if (!UIWidget::Render(force)) return false;
    quad_.visible = true;
    quad_.SetColor(PackWidgetColor(color_vec_.x, color_vec_.y, color_vec_.z, color_vec_.w));
    const math::Vec2 half = line_width_ * 0.5f;
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const math::Vec2 a = points_[i] + position_, b = points_[i + 1] + position_;
        // The comparison is exact: a step whose ends differ even slightly on both axes counts as
        // diagonal.
        const bool vertical = a.x == b.x, horizontal = a.y == b.y;
        if (vertical == horizontal) continue;  // a diagonal step, or the same point twice
        // The points may run either way, so min and max order the corners. From (0.5, 0.2) to
        // (0.1, 0.2) with width (0.01, 0.02) the quad spans (0.095, 0.19) to (0.505, 0.21).
        quad_.SetCorners(math::Vec2(std::min(a.x, b.x), std::min(a.y, b.y)) - half,
                         math::Vec2(std::max(a.x, b.x), std::max(a.y, b.y)) + half);
        quad_.Render();
        ++drawn_;
    }
    return true;
}

}  // namespace ui
