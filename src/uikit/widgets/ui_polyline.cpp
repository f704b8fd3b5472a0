#include "uikit/widgets/ui_polyline.h"

#include <algorithm>

#include "core/write_lua.h"
#include "render/graphics.h"

namespace ui {

UIPolyLine::UIPolyLine(UIWidget* parent, const std::string& name)
    : UIWidget(parent, name), line_width_(1.0f / float(ScreenWidth), 1.0f / float(ScreenHeight)) {
    type_ = WIDGET_POLYLINE;
}

UIPolyLine::~UIPolyLine() = default;

bool UIPolyLine::Load(const script::LuaObject& t) {
    using namespace script;
    UIWidget::Load(t);
    line_width_ = GetVec2(t, "LineWidth", line_width_);
    const LuaObject points = GetField(t, "Points");
    if (points.IsTable() && points.Length() >= 2)
        for (size_t i = 1; i <= points.Length(); ++i)
            points_.push_back(ToVec2(points.GetIndex((long long)i), math::Vec2()));
    const std::string image = GetString(t, "SegmentImage", "");
    if (!image.empty()) {
        image_ = image;
        quad_.LoadImage(image);
    }
    color_vec_ = GetVec4(t, "SegmentColor", math::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    quad_.additive = GetBool(t, "SegmentAdditive", false);
    quad_.uvMin = math::Vec2(0.0f, 0.0f);
    quad_.uvMax = math::Vec2(1.0f, 1.0f);
    return true;
}

// Every key the loader reads, so that a screen saved by an editor keeps its path.
bool UIPolyLine::SaveExtra(WriteLua& out) {
    out.WriteVec2("LineWidth", line_width_);
    out.BeginTable("Points");
    for (const math::Vec2& p : points_)
        out.PrintLine("{ %s, %s },", WriteLua::FormatFloat(p.x).c_str(),
                      WriteLua::FormatFloat(p.y).c_str());
    out.EndTable(true);
    if (!image_.empty()) out.WriteString("SegmentImage", image_);
    out.WriteVec4("SegmentColor", color_vec_);
    out.WriteInt("SegmentAdditive", quad_.additive ? 1 : 0);
    return true;
}

bool UIPolyLine::Render(bool force) {
    drawn_ = 0;
    if (!UIWidget::Render(force)) return false;
    quad_.visible = true;
    quad_.SetColor(PackWidgetColor(color_vec_.x, color_vec_.y, color_vec_.z, color_vec_.w));
    const math::Vec2 half = line_width_ * 0.5f;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const math::Vec2 a = points_[i] + position_, b = points_[i + 1] + position_;
        const bool vertical = a.x == b.x, horizontal = a.y == b.y;
        if (vertical == horizontal) continue;  // a diagonal step, or the same point twice
        quad_.SetCorners(math::Vec2(std::min(a.x, b.x), std::min(a.y, b.y)) - half,
                         math::Vec2(std::max(a.x, b.x), std::max(a.y, b.y)) + half);
        quad_.Render();
        ++drawn_;
    }
    return true;
}

}  // namespace ui
