/*
 * Draws and moves pictures that drift over a background, in coordinates where the screen runs from
 * 0 to 1 each way. The backdrop owns its elements in one list sorted by layer, and that order
 * decides both which is drawn on top and which is hit first. Elements come from AddElement or from
 * a Lua script through Read, advance in Update and are written back by Write. A host holds a
 * backdrop only if it was asked for one, so its calls must allow for null.
 */
#include "minigames/cards/transient_backdrop.h"

#include <algorithm>

#include "core/log.h"
#include "core/script_rows.h"
#include "core/write_lua.h"
#include "render/graphics.h"

namespace hom {

// --- TransientElement ---------------------------------------------------------------------

void TransientElement::Setup(const std::string& image, const math::Vec2& position,
                             const math::Vec2& direction) {
    image_ = image;
    sprite_.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    // The start is stored apart from the moving position, so that saving writes where the element
    // begins and not where it has drifted to.
    start_ = position;
    position_ = position;
    direction_ = direction;
}

// Advances the animation and the drift, and returns whether the animation is still running. The
// wrap below runs even when `moving` is false, so an element placed wholly off screen still jumps
// to the opposite side.
bool TransientElement::Update(float dt, bool moving) {
    const bool running = sprite_.UpdateAnimation(dt);
    if (moving && direction_.x * direction_.x + direction_.y * direction_.y > 0.0f)
        position_ = position_ + direction_ * dt;
    const math::Vec2& size = sprite_.GetSize();
    // An element that has left one side enters from the other, just out of sight. With width 0.2,
    // a position of 1.05 becomes -0.2, where its right edge is at 0; a position of -0.25 becomes
    // 1. Neither new value meets the other condition, so an element does not flip back and forth.
    if (position_.x > 1.0f)
        position_.x = -size.x;
    else if (position_.x + size.x < 0.0f)
        position_.x = 1.0f;
    if (position_.y > 1.0f)
        position_.y = -size.y;
    else if (position_.y + size.y < 0.0f)
        position_.y = 1.0f;
    return running;
}

void TransientElement::Render() {
    if (!enabled_ || !sprite_.HasImage()) return;
    sprite_.SetTransform(position_, sprite_.GetSize(), 0.0f, 1.0f, 0xFFFFFFFFu);
    sprite_.Render();
}

bool TransientElement::HitTest(const math::Vec2& point) const {
    return sprite_.HitTestBounds(point, false);
}

// --- TransientBackdrop --------------------------------------------------------------------

TransientBackdrop::~TransientBackdrop() { Clear(); }

void TransientBackdrop::Clear() {
    elements_.clear();
    background_.Unload();
    background_name_.clear();
}

void TransientBackdrop::SetBackgroundImage(const std::string& name) {
    background_.Load(name, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    // After a failed load the name is cleared, so Write leaves the background out.
    if (!background_.HasImage()) {
        background_name_.clear();
        return;
    }
    background_name_ = name;
    if (!background_.GetEntry()) {
        if (const Image* image = background_.GetImage()) {
            const float tw = float(image->GetWidth()), th = float(image->GetHeight());
            // A picture larger than the screen is cropped to its top-left part and not shrunk:
            // 1024 pixels on a screen 800 wide give u = 0.78125. A smaller one keeps 1 and is
            // stretched to fill the screen.
            const float u = tw > float(ScreenWidth) ? float(ScreenWidth) / tw : 1.0f;
            const float v = th > float(ScreenHeight) ? float(ScreenHeight) / th : 1.0f;
            background_.SetUV(math::Vec2(0.0f, 0.0f), math::Vec2(u, v));
        }
    }
    background_.SetTransform(math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), 0.0f, 1.0f,
                             0xFFFFFFFFu);
}

TransientElement* TransientBackdrop::AddElement(const std::string& image,
                                                const math::Vec2& position,
                                                const math::Vec2& direction, int layer) {
    auto element = std::make_unique<TransientElement>(this);
    element->Setup(image, position, direction);
    element->SetLayer(layer);
    TransientElement* added = element.get();
    // Inserting before the first higher layer puts the element after those of its own layer: in
    // layers 0, 2, 2, 5 a new 2 goes before the 5. The returned pointer is only borrowed and ends
    // with the element's removal or Clear.
    auto at = std::find_if(elements_.begin(), elements_.end(),
                           [layer](const auto& e) { return e->GetLayer() > layer; });
    elements_.insert(at, std::move(element));
    return added;
}

void TransientBackdrop::Update(float dt, bool moving) {
    if (background_.HasImage()) background_.UpdateAnimation(dt);
    for (auto& e : elements_) e->Update(dt, moving);
}

void TransientBackdrop::RenderBackground() {
    if (background_.HasImage()) background_.Render();
}

void TransientBackdrop::RenderElements() {
    const bool snap = PixelSnap;
    // Drifting positions fall between whole pixels, so snapping is off for the elements. It is a
    // shared setting, so the earlier value is put back for everything drawn afterwards.
    PixelSnap = false;
    for (auto& e : elements_) e->Render();
    PixelSnap = snap;
}

TransientElement* TransientBackdrop::ElementAt(const math::Vec2& point) const {
    // Searches from the end because the last drawn element lies on top. Disabled ones are skipped,
    // as they are not drawn either.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if ((*it)->IsEnabled() && (*it)->HitTest(point)) return it->get();
    return nullptr;
}

bool TransientBackdrop::RemoveElement(TransientElement* element, bool destroy) {
    auto it = std::find_if(elements_.begin(), elements_.end(),
                           [element](const auto& e) { return e.get() == element; });
    if (it == elements_.end()) return false;
    // Without `destroy` the caller becomes the owner, and erase then removes an empty slot;
    // otherwise erase deletes the element.
    if (!destroy) it->release();
    elements_.erase(it);
    return true;
}

// Adds to the elements already present; the stable sort keeps those ahead of new ones in the same
// layer. The result only tells whether a `Transient` table exists, so a script with just a
// background gives false although the background is set.
bool TransientBackdrop::Read(script::LuaState* state) {
    const script::LuaObject list = script::GetGlobal(state, "Transient");
    const bool listed = list.IsTable();
    // Appended in file order and sorted once: the order AddElement gives one at a time.
    script::ForEachRow(
        list, "Transient",
        [this](const script::LuaObject& entry, long long) {
            if (!entry.IsTable()) return;
            const std::string image = script::GetString(entry, "Image", "");
            if (image.empty()) return;
            auto element = std::make_unique<TransientElement>(this);
            element->Setup(image, script::GetVec2(entry, "Pos", math::Vec2(0.0f, 0.0f)),
                           script::GetVec2(entry, "Dir", math::Vec2(0.0f, 0.0f)));
            element->SetLayer(script::GetInt(entry, "Layer", 0));
            elements_.push_back(std::move(element));
        },
        limits::kDriftingElements);
    std::stable_sort(elements_.begin(), elements_.end(),
                     [](const auto& a, const auto& b) { return a->GetLayer() < b->GetLayer(); });
    const script::LuaObject background = script::GetGlobal(state, "Transient_Background");
    if (background.IsTable()) {
        const std::string image = script::GetString(background, "Image", "");
        // An empty or missing name leaves the current background as it is.
        if (!image.empty()) SetBackgroundImage(image);
    }
    return listed;
}

void TransientBackdrop::Write(WriteLua& out) const {
    // Empty parts are left out altogether, so a backdrop without elements reads back with the
    // result false.
    if (!elements_.empty()) {
        out.BeginTable("Transient");
        for (const auto& e : elements_) {
            out.BeginTable("");
            out.WriteString("Image", e->GetImage());
            out.WriteVec2("Pos", e->GetStart());
            out.WriteVec2("Dir", e->GetDirection());
            out.WriteInt("Layer", e->GetLayer());
            out.EndTable(true);
        }
        out.EndTable(false);
    }
    if (background_.HasImage() && !background_name_.empty()) {
        out.BeginTable("Transient_Background");
        out.WriteString("Image", background_name_);
        out.EndTable(false);
    }
}

bool TransientBackdrop::Load(const std::string& path, bool clear_first) {
    // The old content goes before the script is run, so a failed load leaves the backdrop empty.
    // Without `clear_first` the new elements join the old ones.
    if (clear_first) Clear();
    path_ = path;
    const script::DataFileScope checked(path);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load transient backdrop from file " << path << "!");
        return false;
    }
    return Read(state.get());
}

bool TransientBackdrop::Save(const std::string& path) {
    WriteLua out;
    if (!out.Open(path)) return false;
    // The path is remembered once the file is open, even if writing or closing it then fails.
    path_ = path;
    Write(out);
    return out.Close();
}

// --- BackdropHost -------------------------------------------------------------------------

BackdropHost::BackdropHost(int flag) {
    // Flag 0 leaves the pointer null, which is how a host without a backdrop is recognised.
    if (flag != 0) backdrop_ = std::make_unique<TransientBackdrop>();
}

BackdropHost::~BackdropHost() = default;

TransientElement* BackdropHost::BackdropElementAt(const math::Vec2& point) const {
    return backdrop_ ? backdrop_->ElementAt(point) : nullptr;
}

void BackdropHost::RemoveBackdropElement(TransientElement* element) {
    if (backdrop_) backdrop_->RemoveElement(element, true);
}

}  // namespace hom
