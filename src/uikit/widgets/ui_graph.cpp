/*
 * Turns a list of numbers into a line graph that can grow out of its base line and sink back. Init
 * and Load measure the drawing area, then ComputeHeights maps the nodes to screen heights scaled
 * by progress_, where 0 is flat and 1 is full height. RiseGraph and DropGraph only start a motion;
 * Tick carries it through and fires an event at the end. Render recomputes the heights from the
 * current position, then draws the fill, the columns and the line of points in that order, so
 * later layers lie on top.
 */
#include "uikit/widgets/ui_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/key_table.h"
#include "core/script_rows.h"
#include "core/write_lua.h"
#include "render/graphics.h"
#include "uikit/ui_manager.h"

namespace ui {

namespace {

uint32_t Pack(const math::Vec4& c) { return PackWidgetColor(c.x, c.y, c.z, c.w); }

// The top byte becomes w (alpha) and the next three become x, y and z: 0x80FF0000 gives (1, 0, 0)
// with w about 0.502.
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

// Sizes are fractions of the screen, so 4 / ScreenWidth is four pixels wide and 4 / ScreenHeight
// four pixels high.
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
    // The area comes first: ComputeHeights reads area_ and valid_ and does nothing while valid_ is
    // false.
    LayoutArea();
    ComputeHeights();
    return true;
}

const script::KeyTable<UIGraph>& UIGraph::Keys() {
    using T = script::KeyTable<UIGraph>;
    using script::LuaObject;
    const math::Vec4 white(1.0f, 1.0f, 1.0f, 1.0f);
    // A quad's image: loaded when named, written when there is one.
    auto image = [](const char* name, TrSprite UIGraph::*quad, std::string UIGraph::*keep) {
        // Pointers to members let one helper serve several quads; the table's functions apply them
        // to whichever graph is being loaded or saved.
        return T::Key{name,
                      [quad, keep](UIGraph& g, const LuaObject& t, const char* k) {
                          LoadQuad(g.*quad, g.*keep, script::GetString(t, k, ""));
                      },
                      [keep](const UIGraph& g, WriteLua& out, const char* k) {
                          // Writes the remembered name instead of asking the quad, so a picture
                          // that failed to load is not lost from the file.
                          if (!(g.*keep).empty()) out.WriteString(k, g.*keep);
                      }};
    };
    // A quad's colour, given to the quad as it is read.
    auto color = [white](const char* name, math::Vec4 UIGraph::*member, TrSprite UIGraph::*quad) {
        return T::Key{name,
                      [member, quad, white](UIGraph& g, const LuaObject& t, const char* k) {
                          // The full-precision colour is kept for saving, while the quad gets a
                          // packed copy with 8 bits per channel.
                          g.*member = script::GetVec4(t, k, white);
                          (g.*quad).SetColor(Pack(g.*member));
                      },
                      [member](const UIGraph& g, WriteLua& out, const char* k) {
                          out.WriteVec4(k, g.*member);
                      }};
    };
    auto additive = [](const char* name, TrSprite UIGraph::*quad) {
        return T::Key{name,
                      [quad](UIGraph& g, const LuaObject& t, const char* k) {
                          (g.*quad).additive = script::GetBool(t, k, false);
                      },
                      [quad](const UIGraph& g, WriteLua& out, const char* k) {
                          out.WriteInt(k, (g.*quad).additive ? 1 : 0);
                      }};
    };
    static const T keys{
        {"HeightSpeed",
         [](UIGraph& g, const LuaObject& t, const char* k) {
             g.height_speed_ = script::GetFloat(t, k, 1.0f);
             // speed_ is the running speed and grows during a motion, so it is reset along with
             // the configured one.
             g.speed_ = g.height_speed_;
         },
         [](const UIGraph& g, WriteLua& out, const char* k) {
             // The configured speed is saved, not speed_, which may have been accelerated.
             out.WriteFloat(k, g.height_speed_);
         }},
        T::Float("HeightAxeleration", &UIGraph::acceleration_, 1.0f),
        T::Vec2("TLOffset", &UIGraph::tl_offset_, math::Vec2()),
        T::Vec2("BROffset", &UIGraph::br_offset_, math::Vec2()),
        T::Bool("RangeAuto", &UIGraph::range_auto_, true),
        T::Vec2("Range", &UIGraph::range_, math::Vec2(0.0f, 100.0f)),
        // At least two values, else the nodes stay as they were.
        {"Nodes",
         [](UIGraph& g, const LuaObject& t, const char* k) {
             // By position: a position without a number is 0.
             std::vector<float> values;
             script::ForEachRow(
                 script::GetField(t, k), k,
                 [&values, k](const LuaObject& node, long long at) {
                     // Checked before the resize below, so one huge position cannot make the list
                     // allocate that many values.
                     if (at > limits::kWidgetPoints) {
                         script::DataFileScope::Report(
                             k, "has a value past " + std::to_string(limits::kWidgetPoints) +
                                    "; dropped");
                         return;
                     }
                     if (!node.IsNumber())
                         script::DataFileScope::Report(k, "holds a value that is not a number");
                     // Fills skipped positions with 0: values at positions 1 and 4 give four
                     // entries, the middle two 0. Positions must be 1 or more and arrive in rising
                     // order, as a lower one would cut off values already read.
                     values.resize(size_t(at) - 1, 0.0f);
                     values.push_back(float(node.GetNumber(0.0)));
                 },
                 limits::kWidgetPoints, script::RowNaming::kKeepRow);
             // Two nodes are the least that make a segment; Render divides the width by the node
             // count minus one.
             if (values.size() >= 2) g.nodes_ = std::move(values);
         },
         [](const UIGraph& g, WriteLua& out, const char* k) {
             out.BeginTable(k);
             for (float v : g.nodes_) out.PrintLine("%s,", WriteLua::FormatFloat(v).c_str());
             out.EndTable(true);
         }},
        T::Float("ZeroHeight", &UIGraph::zero_height_, 0.0f),
        image("GraphFillImage", &UIGraph::fill_, &UIGraph::fill_image_),
        color("GraphFillColor", &UIGraph::fill_color_, &UIGraph::fill_),
        additive("GraphFillAdditive", &UIGraph::fill_),
        image("GraphPointImage", &UIGraph::point_, &UIGraph::point_image_),
        color("GraphPointColor", &UIGraph::point_color_, &UIGraph::point_),
        additive("GraphPointAdditive", &UIGraph::point_),
        T::Vec2("GraphPointSize", &UIGraph::point_size_),
        image("GraphColumnImage", &UIGraph::column_, &UIGraph::column_image_),
        T::Vec4("GraphColumnColor", &UIGraph::column_color_, white),
        T::Float("GraphColumnWidth", &UIGraph::column_width_),
        T::Int("GraphColumnEvery", &UIGraph::column_every_, 1000),
        additive("GraphColumnAdditive", &UIGraph::column_),
        image("GraphLevelImage", &UIGraph::level_, &UIGraph::level_image_),
        T::Float("GraphLevelHeight", &UIGraph::level_height_),
        T::Float("GraphLevelYShift", &UIGraph::level_shift_, 0.0f),
        image("GraphMarkImage", &UIGraph::mark_, &UIGraph::mark_image_),
        T::Vec2("GraphMarkSize", &UIGraph::mark_size_),
    };
    return keys;
}

bool UIGraph::Load(const script::LuaObject& t) {
    UIWidget::Load(t);
    Keys().Load(*this, t);
    LayoutArea();
    ComputeHeights();
    return true;
}

// Every key the loader reads, so that a screen saved by an editor keeps its graph.
bool UIGraph::SaveExtra(WriteLua& out) {
    Keys().Save(*this, out);
    return true;
}

// Takes the two corner offsets off the widget, then reserves zero_height_ at the bottom. A 0.40 by
// 0.30 widget with offsets of 0.02 on every side and a zero height of 0.02 leaves an area 0.36 by
// 0.24.
void UIGraph::LayoutArea() {
    const math::Vec2 size = size_ - tl_offset_ - br_offset_;
    area_ = math::Vec2(size.x, size.y - zero_height_);
    valid_ = size.x > 0.0f && area_.y - zero_height_ > 0.0f;
}

// The bottom edge of the graph, zero_height_ below the end of area_. A node at the low end of the
// range therefore still stands that far above the base line when fully risen.
float UIGraph::GetBaseLine() const { return GetOrigin().y + zero_height_ + area_.y; }

void UIGraph::ComputeHeights() {
    // Leaves heights_ as it was; past this point there are at least two nodes, so minmax_element
    // has values to point at.
    if (!valid_ || nodes_.size() < 2) return;
    heights_.resize(nodes_.size());
    if (range_auto_) {
        const auto [lo, hi] = std::minmax_element(nodes_.begin(), nodes_.end());
        // The automatic range overwrites range_, so SaveExtra writes the computed limits.
        range_ = math::Vec2(*lo, *hi);
    }
    float span = range_.y - range_.x;
    // Equal nodes, or a range given upside down, would divide by zero or flip the graph. With
    // every node at 7 the span becomes 1 and the line runs level at the low end. The negated test
    // catches NaN too.
    if (!(span > 0.0f)) span = 1.0f;
    const float top = GetOrigin().y;
    const float base = GetBaseLine();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Screen y grows downward, hence the 1 minus. With range 0 to 100, top 0.20 and area
        // height 0.40, a value of 75 lands at 0.30. Values outside a fixed range are not clamped
        // and leave the area.
        const float target = top + (1.0f - (nodes_[i] - range_.x) / span) * area_.y;
        // Blends from the base line to the target: with a base of 0.65, a target of 0.30 and
        // progress 0.5 the node is at 0.475.
        heights_[i] = (1.0f - progress_) * base + progress_ * target;
    }
}

void UIGraph::SetGraphFillImage(const std::string& image) {
    // Unlike LoadQuad this accepts an empty name, after which SaveExtra leaves the key out.
    fill_image_ = image;
    fill_.LoadImage(image);
}

void UIGraph::SetGraphFillColor(uint32_t argb) {
    // Kept unpacked as well, because saving reads fill_color_ and not the quad.
    fill_color_ = Unpack(argb);
    fill_.SetColor(argb);
}

// progress_ is not reset, so a graph caught halfway down rises from there, though at the starting
// speed. On a graph already at full height the next Tick just finishes and fires the event.
void UIGraph::RiseGraph() {
    motion_ = GRAPH_RISING;
    speed_ = height_speed_;
    // Remembered now because the event fires in a later Tick; a second call before then replaces
    // it.
    started_by_ = script::StartedBy::Current();
}

void UIGraph::DropGraph() {
    motion_ = GRAPH_DROPPING;
    speed_ = height_speed_;
    started_by_ = script::StartedBy::Current();
}

bool UIGraph::Tick(float dt) {
    UIWidget::Tick(dt);
    if (motion_ == GRAPH_RISING) {
        if (progress_ < 1.0f) {
            // Speed grows before it is applied. With speed 1, acceleration 1 and steps of 0.1,
            // progress goes to 0.11 and then 0.23.
            speed_ += dt * acceleration_;
            progress_ += speed_ * dt;
        }
        const bool done = progress_ >= 1.0f;
        if (done) {
            progress_ = 1.0f;
            // Changed before the event fires, so a handler may call DropGraph without having its
            // new motion overwritten, and the event fires once per rise.
            motion_ = GRAPH_RISEN;
        }
        ComputeHeights();
        // The exchange empties started_by_ before the handler runs, so a value set by a new
        // RiseGraph or DropGraph inside it survives.
        if (done) FireEvent(EVENT_GRAPH_RISEN, std::exchange(started_by_, script::StartedBy()));
    } else if (motion_ == GRAPH_DROPPING) {
        if (progress_ > 0.0f) {
            speed_ += dt * acceleration_;
            progress_ -= speed_ * dt;
        }
        // The mirror of the rise: progress is clamped to exactly 0 and the state settled before
        // the heights and the event.
        const bool done = progress_ <= 0.0f;
        if (done) {
            progress_ = 0.0f;
            motion_ = GRAPH_DROPPED;
        }
        ComputeHeights();
        if (done) FireEvent(EVENT_GRAPH_DROPPED, std::exchange(started_by_, script::StartedBy()));
    }
    return true;
}

bool UIGraph::Render(bool force) {
    if (!UIWidget::Render(force)) return false;
    // The graph stands where the widget is now.
    ComputeHeights();
    // At least two heights are needed, since the spacing below divides by n - 1. The widget itself
    // has already been drawn by now.
    if (!valid_ || heights_.size() < 2) return true;
    const size_t n = heights_.size();
    const math::Vec2 origin = GetOrigin();
    const float dx = area_.x / float(n - 1);
    const float base = GetBaseLine();
    const auto x = [&](size_t i) { return origin.x + float(i) * dx; };

    if (fill_.GetImage()) {
        // Each pair of neighbouring nodes gets its own four-cornered piece, from the line down to
        // the base. Writing the test as i + 1 < n avoids an unsigned n - 1.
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
        // Columns fade in with the rise. The fade is applied to a copy, so column_color_ keeps the
        // alpha that gets saved.
        c.w *= progress_;
        column_.SetColor(Pack(c));
        for (size_t i = 0; i < n; ++i) {
            // A step of 0 or less names no node between the first and the last.
            const bool marked =
                i == 0 || i == n - 1 || (column_every_ > 0 && i % size_t(column_every_) == 0);
            if (!marked) continue;
            // Centred on the node by half its width and reaching down to the base line.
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
        // Without a scratch buffer the loop never starts, queued stays 0 and no points are drawn.
        for (size_t i = 0; batch && i + 1 < n; ++i) {
            const int along = int(dx * W) + 2;
            const int across = int(std::fabs(heights_[i + 1] - heights_[i]) * H) + 2;
            // The longer direction in pixels decides, so steep segments have no gaps: 50 pixels
            // across and 20 down gives max(52, 22) = 52 stamps. The + 2 keeps the count above zero
            // for the division below.
            const int count = std::max(along, across);
            for (int j = 0; j < count; ++j) {
                // t stops short of 1, so a node shared by two segments is stamped only by the one
                // that starts there.
                const float t = float(j) / float(count);
                const math::Vec2 centre((1.0f - t) * x(i) + t * x(i + 1) - 0.5f / W,
                                        (1.0f - t) * heights_[i] + t * heights_[i + 1] - 0.5f / H);
                point_.SetCentered(centre, point_size_);
                point_.BuildVertices(batch + queued);
                queued += 6;
                // Each stamp takes six vertices, so the batch goes out as soon as six more would
                // not fit. A buffer of 1000 would be drawn at 996.
                if (queued + 6 > kTempVertexCount) {
                    point_.DrawVertices(batch, queued);
                    queued = 0;
                }
            }
        }
        // Sends the last, partly filled batch, which the test inside the loop never reaches.
        if (queued > 0) point_.DrawVertices(batch, queued);
    }
    return true;
}

}  // namespace ui
