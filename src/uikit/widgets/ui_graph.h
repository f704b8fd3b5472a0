// ui::UIGraph (.ui type "graph"): a line graph of a list of values inside the widget's
// rectangle - a filled area under the line, a line stamped from point images, and vertical
// columns at chosen nodes - drawn with textured quads. RiseGraph grows the values out of the
// base line with an accelerating speed and fires "graph_risen" when they stand at their
// heights; DropGraph sinks them back and fires "graph_dropped".
//
// The graph area is the widget's rectangle less the two offsets, sized when the widget is
// loaded; it is placed at the widget's screen position at each draw, so it follows the widget.
#pragma once

#include <string>
#include <vector>

#include "core/data_run.h"
#include "uikit/ui_trsprite.h"
#include "uikit/ui_widget.h"

namespace script {
template <class C>
class KeyTable;
}  // namespace script

namespace ui {

class UIGraph : public UIWidget {
public:
    enum Motion { GRAPH_RISING = 0, GRAPH_DROPPING = 1, GRAPH_RISEN = 2, GRAPH_DROPPED = 3 };

    UIGraph(UIWidget* parent, const std::string& name);
    ~UIGraph() override;

    bool Init(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
    bool Load(const script::LuaObject& table) override;
    bool Tick(float dt) override;
    bool Render(bool force) override;
    bool SaveExtra(WriteLua& out) override;

    void SetGraphFillImage(const std::string& image);
    void SetGraphFillColor(uint32_t argb);
    void RiseGraph();
    void DropGraph();

    const std::vector<float>& GetNodes() const { return nodes_; }
    // Screen y of each node at the current progress (after the last draw or update).
    const std::vector<float>& GetHeights() const { return heights_; }
    float GetProgress() const { return progress_; }
    int GetMotion() const { return motion_; }
    bool IsValid() const { return valid_; }
    const math::Vec2& GetRange() const { return range_; }
    // Top-left corner of the graph area on screen, its width and its drawing height.
    math::Vec2 GetOrigin() const { return position_ + tl_offset_; }
    // The bottom of the graph area on screen.
    float GetBaseLine() const;

private:
    // The keys Load reads and SaveExtra writes, in file order.
    static const script::KeyTable<UIGraph>& Keys();
    void LayoutArea();
    void ComputeHeights();

    float height_speed_ = 1.0f;
    float acceleration_ = 1.0f;
    math::Vec2 tl_offset_;
    math::Vec2 br_offset_;
    bool range_auto_ = true;
    math::Vec2 range_{0.0f, 100.0f};
    std::vector<float> nodes_{0.0f, 0.0f};
    float zero_height_ = 0.0f;
    std::string fill_image_;
    math::Vec4 fill_color_{1.0f, 1.0f, 1.0f, 1.0f};
    std::string point_image_;
    math::Vec4 point_color_{1.0f, 1.0f, 1.0f, 1.0f};
    math::Vec2 point_size_;
    std::string column_image_;
    math::Vec4 column_color_{1.0f, 1.0f, 1.0f, 1.0f};
    float column_width_;
    int column_every_ = 1000;
    std::string level_image_;
    float level_height_;
    float level_shift_ = 0.0f;
    std::string mark_image_;
    math::Vec2 mark_size_;

    // Width and drawing height of the graph area (the height less ZeroHeight).
    math::Vec2 area_;
    bool valid_ = false;
    std::vector<float> heights_;
    float progress_ = 0.0f;
    float speed_ = 1.0f;
    int motion_ = GRAPH_DROPPED;
    // The run of data that started the animation: its end's event runs on that run's account.
    script::StartedBy started_by_;
    TrSprite fill_;
    TrSprite point_;
    TrSprite column_;
    TrSprite level_;
    TrSprite mark_;
};

}  // namespace ui
