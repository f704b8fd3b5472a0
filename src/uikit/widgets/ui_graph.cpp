#include "uikit/widgets/ui_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/write_lua.h"
#include "render/graphics.h"
#include "uikit/ui_manager.h"

namespace ui {

namespace {

uint32_t Pack(const math::Vec4& c) { return PackWidgetColor(c.x, c.y, c.z, c.w); }

math::Vec4 Unpack(uint32_t c) {
    return math::Vec4(float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
                      float(c & 0xFF) / 255.0f, float((c >> 24) & 0xFF) / 255.0f);
}

// Loads the quad's image when a name is given; the name is kept for saving whatever happens.
void LoadQuad(TrSprite& quad, std::string& keep, const std::string& name) {
    if (name.empty()) return;
    keep = name;
    quad.LoadImage(name);
}

}  // namespace

UIGraph::UIGraph(UIWidget* parent, const std::string& name)
    : UIWidget(parent, name),
      point_size_(4.0f / float(ScreenWidth), 4.0f / float(ScreenHeight)),
      column_width_(1.0f / float(ScreenWidth)),
      level_height_(1.0f / float(ScreenHeight)),
      mark_size_(8.0f / float(ScreenWidth), 8.0f / float(ScreenHeight)) {
    type_ = WIDGET_GRAPH;
    speed_ = height_speed_;
}

UIGraph::~UIGraph() = default;

bool UIGraph::Init(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
    UIWidget::Init(name, position, size);
    LayoutArea();
    ComputeHeights();
    return true;
}

bool UIGraph::Load(const script::LuaObject& t) {
    using namespace script;
    UIWidget::Load(t);
    const math::Vec4 white(1.0f, 1.0f, 1.0f, 1.0f);
    height_speed_ = GetFloat(t, "HeightSpeed", 1.0f);
    speed_ = height_speed_;
    acceleration_ = GetFloat(t, "HeightAxeleration", 1.0f);
    tl_offset_ = GetVec2(t, "TLOffset", math::Vec2());
    br_offset_ = GetVec2(t, "BROffset", math::Vec2());
    range_auto_ = GetBool(t, "RangeAuto", true);
    range_ = GetVec2(t, "Range", math::Vec2(0.0f, 100.0f));
    const LuaObject nodes = GetField(t, "Nodes");
    if (nodes.IsTable() && nodes.Length() >= 2) {
        std::vector<float> values;
        for (size_t i = 1; i <= nodes.Length(); ++i)
            values.push_back(float(nodes.GetIndex((long long)i).GetNumber(0.0)));
        nodes_ = std::move(values);
    }
    zero_height_ = GetFloat(t, "ZeroHeight", 0.0f);
    LoadQuad(fill_, fill_image_, GetString(t, "GraphFillImage", ""));
    fill_color_ = GetVec4(t, "GraphFillColor", white);
    fill_.SetColor(Pack(fill_color_));
    fill_.additive = GetBool(t, "GraphFillAdditive", false);
    LoadQuad(point_, point_image_, GetString(t, "GraphPointImage", ""));
    point_color_ = GetVec4(t, "GraphPointColor", white);
    point_.SetColor(Pack(point_color_));
    point_.additive = GetBool(t, "GraphPointAdditive", false);
    point_size_ = GetVec2(t, "GraphPointSize", point_size_);
    LoadQuad(column_, column_image_, GetString(t, "GraphColumnImage", ""));
    column_color_ = GetVec4(t, "GraphColumnColor", white);
    column_width_ = GetFloat(t, "GraphColumnWidth", column_width_);
    column_every_ = GetInt(t, "GraphColumnEvery", 1000);
    column_.additive = GetBool(t, "GraphColumnAdditive", false);
    LoadQuad(level_, level_image_, GetString(t, "GraphLevelImage", ""));
    level_height_ = GetFloat(t, "GraphLevelHeight", level_height_);
    level_shift_ = GetFloat(t, "GraphLevelYShift", 0.0f);
    LoadQuad(mark_, mark_image_, GetString(t, "GraphMarkImage", ""));
    mark_size_ = GetVec2(t, "GraphMarkSize", mark_size_);
    LayoutArea();
    ComputeHeights();
    return true;
}

// Every key the loader reads, so that a screen saved by an editor keeps its graph.
bool UIGraph::SaveExtra(WriteLua& out) {
    out.WriteFloat("HeightSpeed", height_speed_);
    out.WriteFloat("HeightAxeleration", acceleration_);
    out.WriteVec2("TLOffset", tl_offset_);
    out.WriteVec2("BROffset", br_offset_);
    out.WriteInt("RangeAuto", range_auto_ ? 1 : 0);
    out.WriteVec2("Range", range_);
    out.BeginTable("Nodes");
    for (float v : nodes_) out.PrintLine("%s,", WriteLua::FormatFloat(v).c_str());
    out.EndTable(true);
    out.WriteFloat("ZeroHeight", zero_height_);
    if (!fill_image_.empty()) out.WriteString("GraphFillImage", fill_image_);
    out.WriteVec4("GraphFillColor", fill_color_);
    out.WriteInt("GraphFillAdditive", fill_.additive ? 1 : 0);
    if (!point_image_.empty()) out.WriteString("GraphPointImage", point_image_);
    out.WriteVec4("GraphPointColor", point_color_);
    out.WriteInt("GraphPointAdditive", point_.additive ? 1 : 0);
    out.WriteVec2("GraphPointSize", point_size_);
    if (!column_image_.empty()) out.WriteString("GraphColumnImage", column_image_);
    out.WriteVec4("GraphColumnColor", column_color_);
    out.WriteFloat("GraphColumnWidth", column_width_);
    out.WriteInt("GraphColumnEvery", column_every_);
    out.WriteInt("GraphColumnAdditive", column_.additive ? 1 : 0);
    if (!level_image_.empty()) out.WriteString("GraphLevelImage", level_image_);
    out.WriteFloat("GraphLevelHeight", level_height_);
    out.WriteFloat("GraphLevelYShift", level_shift_);
    if (!mark_image_.empty()) out.WriteString("GraphMarkImage", mark_image_);
    out.WriteVec2("GraphMarkSize", mark_size_);
    return true;
}

void UIGraph::LayoutArea() {
    const math::Vec2 size = size_ - tl_offset_ - br_offset_;
    area_ = math::Vec2(size.x, size.y - zero_height_);
    valid_ = size.x > 0.0f && area_.y - zero_height_ > 0.0f;
}

float UIGraph::GetBaseLine() const { return GetOrigin().y + zero_height_ + area_.y; }

void UIGraph::ComputeHeights() {
    if (!valid_ || nodes_.size() < 2) return;
    heights_.resize(nodes_.size());
    if (range_auto_) {
        const auto [lo, hi] = std::minmax_element(nodes_.begin(), nodes_.end());
        range_ = math::Vec2(*lo, *hi);
    }
    float span = range_.y - range_.x;
    if (!(span > 0.0f)) span = 1.0f;
    const float top = GetOrigin().y;
    const float base = GetBaseLine();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const float target = top + (1.0f - (nodes_[i] - range_.x) / span) * area_.y;
        heights_[i] = (1.0f - progress_) * base + progress_ * target;
    }
}

void UIGraph::SetNodes(const std::vector<float>& nodes) {
    if (nodes.size() < 2) return;
    nodes_ = nodes;
    ComputeHeights();
}

void UIGraph::SetGraphFillImage(const std::string& image) {
    fill_image_ = image;
    fill_.LoadImage(image);
}

void UIGraph::SetGraphFillColor(uint32_t argb) {
    fill_color_ = Unpack(argb);
    fill_.SetColor(argb);
}

void UIGraph::RiseGraph() {
    motion_ = GRAPH_RISING;
    speed_ = height_speed_;
}

void UIGraph::DropGraph() {
    motion_ = GRAPH_DROPPING;
    speed_ = height_speed_;
}

bool UIGraph::Tick(float dt) {
    UIWidget::Tick(dt);
    if (motion_ == GRAPH_RISING) {
        if (progress_ < 1.0f) {
            speed_ += dt * acceleration_;
            progress_ += speed_ * dt;
        }
        const bool done = progress_ >= 1.0f;
        if (done) {
            progress_ = 1.0f;
            motion_ = GRAPH_RISEN;
        }
        ComputeHeights();
        if (done) FireEvent(EVENT_GRAPH_RISEN);
    } else if (motion_ == GRAPH_DROPPING) {
        if (progress_ > 0.0f) {
            speed_ += dt * acceleration_;
            progress_ -= speed_ * dt;
        }
        const bool done = progress_ <= 0.0f;
        if (done) {
            progress_ = 0.0f;
            motion_ = GRAPH_DROPPED;
        }
        ComputeHeights();
        if (done) FireEvent(EVENT_GRAPH_DROPPED);
    }
    return true;
}

bool UIGraph::Render(bool force) {
    if (!UIWidget::Render(force)) return false;
    // The graph stands where the widget is now.
    ComputeHeights();
    if (!valid_ || heights_.size() < 2) return true;
    const size_t n = heights_.size();
    const math::Vec2 origin = GetOrigin();
    const float dx = area_.x / float(n - 1);
    const float base = GetBaseLine();
    const auto x = [&](size_t i) { return origin.x + float(i) * dx; };

    if (fill_.GetImage()) {
        for (size_t i = 0; i + 1 < n; ++i) {
            fill_.corners[0] = math::Vec2(x(i), heights_[i]);
            fill_.corners[1] = math::Vec2(x(i + 1), heights_[i + 1]);
            fill_.corners[2] = math::Vec2(x(i + 1), base);
            fill_.corners[3] = math::Vec2(x(i), base);
            fill_.RenderPerspective(area_.y);
        }
    }
    if (column_.GetImage() && progress_ > 0.0f) {
        math::Vec4 c = column_color_;
        c.w *= progress_;
        column_.SetColor(Pack(c));
        for (size_t i = 0; i < n; ++i) {
            // A step of 0 or less names no node between the first and the last.
            const bool marked =
                i == 0 || i == n - 1 || (column_every_ > 0 && i % size_t(column_every_) == 0);
            if (!marked) continue;
            column_.SetRect(math::Vec2(x(i) - column_width_ * 0.5f, heights_[i]),
                            math::Vec2(column_width_, base - heights_[i]));
            column_.Render();
        }
    }
    if (point_.GetImage()) {
        // The stamps share one image and state: they go out in batches of the scratch buffer.
        const float W = float(ScreenWidth), H = float(ScreenHeight);
        ScreenVertex* batch = GetTempVertexBuffer();
        int queued = 0;
        for (size_t i = 0; batch && i + 1 < n; ++i) {
            const int along = int(dx * W) + 2;
            const int across = int(std::fabs(heights_[i + 1] - heights_[i]) * H) + 2;
            const int count = std::max(along, across);
            for (int j = 0; j < count; ++j) {
                const float t = float(j) / float(count);
                const math::Vec2 centre((1.0f - t) * x(i) + t * x(i + 1) - 0.5f / W,
                                        (1.0f - t) * heights_[i] + t * heights_[i + 1] - 0.5f / H);
                point_.SetCentered(centre, point_size_);
                point_.BuildVertices(batch + queued);
                queued += 6;
                if (queued + 6 > kTempVertexCount) {
                    point_.DrawVertices(batch, queued);
                    queued = 0;
                }
            }
        }
        if (queued > 0) point_.DrawVertices(batch, queued);
    }
    return true;
}

}  // namespace ui
