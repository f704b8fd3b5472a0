// TransientBackdrop: a full-screen background picture with small pictures (TransientElement)
// drifting over it at constant velocities, wrapping at the screen edges, drawn in layer order.
// It reads and writes the globals `Transient` (the elements) and `Transient_Background` of a Lua
// file, its own or a card-table board file. BackdropHost is the base of whatever owns one.
// Positions and sizes are in screen units.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/scripthelper.h"
#include "uikit/ui_sprite.h"

class WriteLua;

namespace hom {

class TransientBackdrop;

class TransientElement {
public:
    explicit TransientElement(TransientBackdrop* backdrop) : backdrop_(backdrop) {}
    virtual ~TransientElement() = default;
    TransientElement(const TransientElement&) = delete;
    TransientElement& operator=(const TransientElement&) = delete;

    // Advances the animation and, when moving, the position (wrapping at the screen edges);
    // false when a non-looping animation ended.
    virtual bool Update(float dt, bool moving);
    virtual void Render();

    // Loads the picture (its size from the image); start and position := position.
    void Setup(const std::string& image, const math::Vec2& position, const math::Vec2& direction);
    // Inside the rectangle as last drawn, edges included.
    bool HitTest(const math::Vec2& point) const;

    const ui::UISprite& GetSprite() const { return sprite_; }
    const math::Vec2& GetPosition() const { return position_; }
    const math::Vec2& GetStart() const { return start_; }
    const math::Vec2& GetDirection() const { return direction_; }
    int GetLayer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& GetImage() const { return image_; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

private:
    ui::UISprite sprite_;
    math::Vec2 position_;
    math::Vec2 start_;
    math::Vec2 direction_;
    int layer_ = 0;
    TransientBackdrop* backdrop_;
    std::string image_;
    bool enabled_ = true;
};

class TransientBackdrop {
public:
    TransientBackdrop() = default;
    virtual ~TransientBackdrop();
    TransientBackdrop(const TransientBackdrop&) = delete;
    TransientBackdrop& operator=(const TransientBackdrop&) = delete;

    // Deletes the elements and releases the background picture.
    virtual void Clear();
    virtual void Update(float dt, bool moving);
    virtual void RenderBackground();
    // Every element in list order, pixel snapping off.
    virtual void RenderElements();
    // Runs the file; false (logged) when it cannot be run, else what Read answers.
    virtual bool Load(const std::string& path, bool clear_first);
    // False when the file cannot be opened (the writer logs it).
    virtual bool Save(const std::string& path);
    virtual math::Vec2 GetOffset() const { return math::Vec2(0.0f, 0.0f); }
    virtual bool IsScrolling() const { return false; }
    virtual bool IsEmpty() const { return elements_.empty(); }

    void Render() {
        RenderBackground();
        RenderElements();
    }
    // The picture cropped to one texel per pixel when it is larger than the screen.
    void SetBackgroundImage(const std::string& name);
    // Inserted after the elements of its layer and below.
    TransientElement* AddElement(const std::string& image, const math::Vec2& position,
                                 const math::Vec2& direction, int layer);
    // The enabled element under the point, highest layer first; null when none.
    TransientElement* ElementAt(const math::Vec2& point) const;
    // Takes the element off the list; deletes it with `destroy`. False when not listed.
    bool RemoveElement(TransientElement* element, bool destroy);
    // Adds the file's elements; the background only when the file names one. True when
    // `Transient` is a table.
    bool Read(script::LuaState* state);
    // `Transient` (when there are elements, start positions) then `Transient_Background`
    // (when there is a picture).
    void Write(WriteLua& out) const;

    const ui::UISprite& GetBackground() const { return background_; }
    const std::string& GetPath() const { return path_; }
    const std::vector<std::unique_ptr<TransientElement>>& GetElements() const { return elements_; }

private:
    ui::UISprite background_;
    std::string background_name_;
    std::string path_;
    std::vector<std::unique_ptr<TransientElement>> elements_;
};

// The owner of at most one backdrop: made with a non-zero flag, none with 0.
class BackdropHost {
public:
    explicit BackdropHost(int flag);
    virtual ~BackdropHost();
    BackdropHost(const BackdropHost&) = delete;
    BackdropHost& operator=(const BackdropHost&) = delete;

    TransientBackdrop* GetBackdrop() const { return backdrop_.get(); }
    // Null without a backdrop.
    TransientElement* BackdropElementAt(const math::Vec2& point) const;
    // Removes and deletes; nothing without a backdrop.
    void RemoveBackdropElement(TransientElement* element);

protected:
    std::unique_ptr<TransientBackdrop> backdrop_;
};

}  // namespace hom
