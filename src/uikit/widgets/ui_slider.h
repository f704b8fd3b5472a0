// Sliders (.ui types "slider" and "verslider"): a value from 0 to 1 set by the pointer, with a
// thumb image (state sprite 5) drawn over the base image at the value. The horizontal slider
// takes the value while the button is held over it; the vertical one also follows a drag.
#pragma once

#include "uikit/ui_widget.h"

namespace script {
template <class C>
class KeyTable;
}  // namespace script

namespace ui {

// What both sliders share.
class SliderBase : public UIWidget {
public:
    static constexpr int kThumbSprite = 5;

    bool Load(const script::LuaObject& table) override;
    bool Tick(float dt) override;
    bool Render(bool force) override;
    bool OnMouseDragEnd(const math::Vec2& start, const math::Vec2& position,
                        UIWidget* dragged) override;
    bool SaveExtra(WriteLua& out) override;

    void SetSlider(float value);
    float GetSlider() const { return value_; }
    void SetSliderSize(const math::Vec2& size) { thumb_size_ = size; }
    const math::Vec2& GetSliderSize() const { return thumb_size_; }

protected:
    // The keys Load reads and SaveExtra writes, in file order.
    static const script::KeyTable<SliderBase>& Keys();
    SliderBase(UIWidget* parent, const std::string& name, bool vertical);
    // Sets the value from a pointer position and fires slider_change.
    void TakeValue(const math::Vec2& point);
    bool OfferDrag(const math::Vec2& start, const math::Vec2& position);
    bool OfferHeld(const math::Vec2& position, int button);
    void CopySlider(const SliderBase& source);

    bool vertical_;
    float value_ = 0.0f;
    math::Vec2 thumb_size_;
};

class UISlider : public SliderBase {
public:
    UISlider(UIWidget* parent, const std::string& name);
    bool OnMouseDrag(const math::Vec2& start, const math::Vec2& position) override;
    bool OnMouseDown(const math::Vec2& position, int button) override;
    bool OnMouseUp(const math::Vec2& position, int button) override;
    bool OnMouseHeld(const math::Vec2& position, int button) override;
    UIWidget* Clone() override;
};

class UIVerSlider : public SliderBase {
public:
    UIVerSlider(UIWidget* parent, const std::string& name);
    bool OnMouseDrag(const math::Vec2& start, const math::Vec2& position) override;
    bool OnMouseHeld(const math::Vec2& position, int button) override;
    UIWidget* Clone() override;
};

}  // namespace ui
