/*
 * Holds the room objects that wrap a larger visual: a background scene, a biped, a character and a
 * water surface. They follow one pattern: Init loads or finds the visual, Update advances it
 * beside the base update, and Render flushes the room's batch first so that earlier objects stay
 * underneath. Ownership differs. Bipeds and characters belong to their object, scenes are borrowed
 * from a cache and handed back, and the water surface belongs to a post-effect of the room, so it
 * is looked up again before use.
 */
#include "hom/items/hom_item_scene.h"

#include <algorithm>

#include "core/input_manager.h"
#include "hom/effects/hom_post_effect.h"
#include "hom/room/hom_room.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_instance.h"
#include "scene/cutscene/cutscene_character.h"
#include "scene/scene_register.h"
#include "scene/vfx/vfx_water.h"

namespace hom {

// --- scene cache -----------------------------------------------------------------------------

BGSceneCache& BGSceneCache::Get() {
    // The cache is built on the first call, and the static flag beside it makes the hook register
    // just once.
    static BGSceneCache cache;
    // Pooled scenes hold images of the renderer: they go before it does.
    static const bool hooked = (scene::AddShutdownHook([] { cache.Clear(); }), true);
    (void)hooked;
    return cache;
}

// Keys are lower case, so "backgrounds/Hall.lua" and "backgrounds/hall.lua" share one entry and
// one pool.
std::string BGSceneCache::Key(const std::string& file) {
    std::string key = file;
    for (char& c : key) c = win32::AsciiToLower(c);
    return key;
}

// The caller gets a scene that it must give back through Release. Pooled scenes are reused oldest
// first. A file that failed to load is remembered, so later calls return null without trying again
// until Clear forgets it.
background::BGScene* BGSceneCache::Acquire(const std::string& file) {
    if (file.empty()) return nullptr;
    Entry& entry = entries_[Key(file)];
    if (!entry.loadable) return nullptr;
    if (!entry.pool.empty()) {
        background::BGScene* scene = entry.pool.front().release();
        entry.pool.erase(entry.pool.begin());
        return scene;
    }
    auto scene = std::make_unique<background::BGScene>();
    // Counts attempts to load, failed ones included; a scene taken from the pool adds nothing.
    ++loads_;
    entry.loadable = scene->Load(file);
    return entry.loadable ? scene.release() : nullptr;
}

void BGSceneCache::Release(background::BGScene* scene) {
    if (!scene) return;
    // Ownership is taken first, so the early return below deletes the scene. That happens to a
    // scene still in use when Clear ran and whose file has not been acquired since.
    std::unique_ptr<background::BGScene> owned(scene);
    auto it = entries_.find(Key(scene->GetFilePath()));
    if (it == entries_.end() || !it->second.loadable) return;
    // The scene is reset on its way in, so Acquire can hand it out again as it is.
    owned->Reset();
    it->second.pool.push_back(std::move(owned));
}

int BGSceneCache::PooledCount(const std::string& file) const {
    auto it = entries_.find(Key(file));
    return it == entries_.end() ? 0 : int(it->second.pool.size());
}

void BGSceneCache::Clear() {
    // Destroys the pooled scenes; those in use are not in the pool and stay with their objects.
    entries_.clear();
    loads_ = 0;
}

// --- background scene ------------------------------------------------------------------------

namespace {
// The backdrop under a scene whose editor is open, shared by every scene object.
ui::UISprite& Backdrop() {
    // Allocated once and not deleted, so no destructor runs for it at program exit.
    static ui::UISprite* sprite = new ui::UISprite();
    return *sprite;
}
}  // namespace

HOMItemBGScene::HOMItemBGScene(HOMRoom* room) : HOMItem(room) { pick_class_ = PICK_BGSCENE; }

HOMItemBGScene::~HOMItemBGScene() {
    if (!scene_) return;
    if (room_) {
        auto& scenes = room_->GetBGScenes();
        // The room's list holds plain pointers, so the scene must leave it before Release pools or
        // deletes it.
        scenes.erase(std::remove(scenes.begin(), scenes.end(), scene_), scenes.end());
    }
    BGSceneCache::Get().Release(scene_);
}

void HOMItemBGScene::Init(const std::string& name, const std::string& image, int x, int y,
                          int width, int height, int layer_id, const std::string& parameter) {
    file_ = "backgrounds/" + (parameter.empty() ? name : parameter) + ".lua";
    // A failed load leaves this null; the object still exists in the room but updates and draws no
    // scene.
    scene_ = BGSceneCache::Get().Acquire(file_);
    if (scene_ && room_) room_->GetBGScenes().push_back(scene_);
    HOMItem::Init(name, image, x, y, width, height, layer_id, parameter);
    // The base sets the pick class of an item record; a scene stays a scene (its hit test is
    // false whatever the class).
    if (!record_) pick_class_ = PICK_BGSCENE;
}

void HOMItemBGScene::Update(float seconds) {
    if (!paused_ && scene_) scene_->Update(seconds);
    HOMItem::Update(seconds);
}

void HOMItemBGScene::Render(const math::Vec2&, const math::Vec2& offset, float scale) {
    if (!scene_) return;
    if (room_) room_->FlushBatch();
    if (scene_->GetEditor()) {
        // Drawn before the scene so that it lies beneath. The unit square is the whole screen.
        ui::UISprite& backdrop = Backdrop();
        backdrop.Load(kBackdrop, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
        backdrop.SetPosition(math::Vec2(0.0f, 0.0f));
        backdrop.SetSize(math::Vec2(1.0f, 1.0f));
        backdrop.SetColor(0x96141414u);
        backdrop.Render();
    }
    // The object's own position is not used: the view offset becomes the scene's camera.
    scene_->SetCameraPos(offset);
    scene_->RenderBackground(scale);
    scene_->RenderForeground(scale);
}

// --- biped -----------------------------------------------------------------------------------

HOMItemBiped::HOMItemBiped(HOMRoom* room)
    : HOMItem(room), biped_(std::make_unique<bones::BipedInstance>()) {}

HOMItemBiped::~HOMItemBiped() = default;

void HOMItemBiped::Init(const std::string& name, const std::string& image, int x, int y, int width,
                        int height, int layer_id, const std::string& parameter) {
    if (!parameter.empty()) SetImage(parameter);
    HOMItem::Init(name, image, x, y, width, height, layer_id, parameter);
}

void HOMItemBiped::SetImage(const std::string& name) {
    image_ = name;
    // The images are loaded after the animation is set, as they are wanted for the new one.
    biped_->SetAnimation(name, true);
    biped_->LoadBoneImages();
}

void HOMItemBiped::Update(float seconds) {
    if (!paused_) biped_->Update(seconds);
    HOMItem::Update(seconds);
}

void HOMItemBiped::DrawBiped(const math::Vec2& position, const math::Vec2& offset, float scale,
                             bool tint) {
    if (room_) room_->FlushBatch();
    // The biped is anchored at the middle of the rectangle's bottom edge. With position (0.2,
    // 0.3), size (0.1, 0.4), no offset and scale 1 it stands at (0.25, 0.7).
    biped_->position = (position + math::Vec2(size_.x * 0.5f, size_.y) - offset) * scale;
    biped_->scale = scale;
    biped_->tint = tint;
    biped_->tint_color = tint ? GetGlowColour() : 0xFFFFFFFFu;
    biped_->Render(math::Vec2(0.0f, 0.0f));
    biped_->tint = false;
}

void HOMItemBiped::Render(const math::Vec2& position, const math::Vec2& offset, float scale) {
    DrawBiped(position, offset, scale, false);
}

void HOMItemBiped::UpdateHoverGlow(const math::Vec2& position, const math::Vec2& offset,
                                   float scale) {
    HOMItem::UpdateHoverGlow(position, offset, scale);
    // A second, tinted draw in the glow colour goes over the biped.
    DrawBiped(position, offset, scale, true);
}

bool HOMItemBiped::HitTest(const math::Vec2& point) const {
    // The rectangle is tested first, so the pixel test runs just for points inside it.
    if (!HOMItem::HitTest(point)) return false;
    biped_->SetPixelHitTest(true, false);
    return biped_->HitTest(point);
}

// --- character -------------------------------------------------------------------------------

HOMItemCharacter::HOMItemCharacter(HOMRoom* room)
    : HOMItem(room), character_(std::make_unique<CutsceneCharacter>(this)) {}

HOMItemCharacter::~HOMItemCharacter() = default;

void HOMItemCharacter::Init(const std::string& name, const std::string& image, int x, int y,
                            int width, int height, int layer_id, const std::string& parameter) {
    if (!parameter.empty()) character_->SetSource(image);
    HOMItem::Init(name, image, x, y, width, height, layer_id, parameter);
}

void HOMItemCharacter::SetImage(const std::string& name) {
    image_ = name;
    character_->PlayAnimation(name);
}

void HOMItemCharacter::Update(float seconds) {
    if (!paused_) {
        character_->Update(seconds);
        // The size follows the character as it animates, replacing the layer's width and height
        // from the first update that is not paused.
        size_ = character_->GetExtent();
    }
    HOMItem::Update(seconds);
}

void HOMItemCharacter::Render(const math::Vec2& position, const math::Vec2& offset, float scale) {
    if (room_) room_->FlushBatch();
    // The position is handed over at draw time, so a move of the object reaches the character with
    // its next draw.
    character_->SetPosition(position);
    character_->Render(offset, scale);
}

void HOMItemCharacter::UpdateHoverGlow(const math::Vec2& position, const math::Vec2& offset,
                                       float scale) {
    HOMItem::UpdateHoverGlow(position, offset, scale);
    Render(position, offset, scale);
}

bool HOMItemCharacter::HitTest(const math::Vec2& point) const {
    return HOMItem::HitTest(point) && character_->HitTest(point);
}

// --- water -----------------------------------------------------------------------------------

void HOMItemWater::Init(const std::string& name, const std::string& image, int x, int y, int width,
                        int height, int layer_id, const std::string& parameter) {
    HOMItem::Init(name, image, x, y, width, height, layer_id, parameter);
    // The layer id makes the effect's name, for example "water[5]", so layers with different ids
    // ask for different effects. The cast relies on effects of that name carrying an
    // HOMWaterSurface. Without a room or an effect the surface stays null and the object does
    // nothing.
    if (room_)
        if (HOMRoomPostEffect* effect =
                room_->AddPostEffect("water[" + std::to_string(layer_id) + "]"))
            surface_ = static_cast<HOMWaterSurface*>(effect->GetEffectObject());
    if (!parameter.empty() && surface_ && surface_->GetWater())
        surface_->GetWater()->SetTexture(parameter);
    // The layer's rectangle is where the water can be seen (the layers in front cover the
    // rest): the water draws only the cells that reach into it.
    if (surface_ && surface_->GetWater())
        surface_->GetWater()->SetShownArea(
            math::Vec2(float(x) * ScreenInvWidth, float(y) * ScreenInvHeight),
            math::Vec2(float(width) * ScreenInvWidth, float(height) * ScreenInvHeight));
    // The object itself then covers the whole screen. This comes after the base Init, which would
    // otherwise leave the layer's rectangle in place.
    position_ = start_position_ = math::Vec2(0.0f, 0.0f);
    size_ = math::Vec2(1.0f, 1.0f);
}

void HOMItemWater::Update(float seconds) {
    // A surface whose post-effect was stopped is gone with it.
    if (surface_ && !(room_ && room_->FindPostEffect("water", surface_))) surface_ = nullptr;
    if (!surface_ || !surface_->GetWater()) return;
    if (!ripple_.IsDone()) ripple_.Step(seconds);
    // Tested again after the step, so the ripple falls in the same update in which the period runs
    // out. The timer then restarts in full, so even a long frame makes one ripple.
    if (!ripple_.IsDone()) return;
    const bool pressed = input::MouseManager::GetInstance().GetButton(0).down;
    surface_->GetWater()->Disturb(room_->GetPointer(), pressed ? kPressedStrength : kStrength);
    ripple_.Set(kRipplePeriod);
}

void HOMItemWater::Render(const math::Vec2& position, const math::Vec2& offset, float scale) {
    if (!surface_ || (room_ && room_->IsEditing())) return;
    // The post-effect can be stopped between the last update and this draw, so the surface is
    // looked up again before it is used.
    if (room_ && !room_->FindPostEffect("water", surface_)) return;
    if (room_) room_->FlushBatch();
    surface_->Render(position, offset, scale);
}

}  // namespace hom
