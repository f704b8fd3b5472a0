/*
 * Reads character scripts into shared data and plays that data back as stacked sprites. The
 * manager owns the loaded characters, and actors keep raw pointers into them, so a reload while an
 * actor is playing would leave those pointers dangling. PlayAnimation builds one state per layer,
 * Update steps the states and moves on to the next or an idle animation, and Render and HitTest
 * work on the sprites inside the states. Layers and states are paired by index, so the two lists
 * must stay in the same order. Apart from that, a single focus object decides which named objects
 * may react.
 */
#include "scene/cutscene/cutscene_character.h"

#include <algorithm>

#include "core/file_list.h"
#include "core/log.h"
#include "core/named_rows.h"
#include "core/random.h"
#include "core/script_rows.h"
#include "core/vfs.h"
#include "platform/win32/win32_text.h"
#include "render/debug_draw.h"
#include "render/graphics.h"

namespace {

constexpr const char* kCharacterFolder = "character";

// Divides by the screen size, falling back to 1024 by 768 while a dimension is still zero, which
// also prevents a division by zero. On a 1024 by 768 screen the pixel (512, 192) becomes (0.5,
// 0.25).
math::Vec2 PixelsToScreen(const math::Vec2& p) {
    return math::Vec2(p.x / float(ScreenWidth ? ScreenWidth : 1024),
                      p.y / float(ScreenHeight ? ScreenHeight : 768));
}

// A plain string is shorthand for a frame with just an image; its duration stays -1 and its event
// and sound stay empty. A value that is neither string nor table yields an empty frame, which the
// caller still stores and counts.
CharacterFrame FrameFrom(const script::LuaObject& value) {
    CharacterFrame frame;
    if (value.IsString()) {
        frame.image = value.GetString();
    } else if (value.IsTable()) {
        frame.image = script::GetString(value, "Anim", "");
        frame.duration = script::GetFloat(value, "Duration", -1.0f);
        frame.event = script::GetString(value, "Event", "");
        frame.sound = script::GetString(value, "SFX", "");
    }
    return frame;
}

// The sprite's UV rectangle with its u values ascending, or descending for a mirrored image.
void OrderU(ui::UISprite& sprite, bool mirrored) {
    // Sorting the two u values first makes the result independent of the current orientation, so
    // calling this twice with the same flag changes nothing. The v values pass through as they
    // are.
    math::Vec2 uv0 = sprite.GetUV0(), uv1 = sprite.GetUV1();
    const float lo = std::min(uv0.x, uv1.x), hi = std::max(uv0.x, uv1.x);
    uv0.x = mirrored ? hi : lo;
    uv1.x = mirrored ? lo : hi;
    sprite.SetUV(uv0, uv1);
}

// The slot starts out null and owns the focus; Get and Set both go through this one reference.
std::unique_ptr<CharacterFocus>& FocusSlot() {
    static std::unique_ptr<CharacterFocus> focus;
    return focus;
}

}  // namespace

// --- data -----------------------------------------------------------------------------------

bool CharacterData::AddAnimation(std::unique_ptr<CharacterAnimation> animation) {
    // A null animation is refused here, so the loader can hand over a failed result unchecked. The
    // name set stores a raw pointer, taken before the move below; it stays valid when the vector
    // grows because the animation itself lives on the heap.
    if (!animation || animations_by_name_.Find(animation->name)) return false;
    animations_by_name_.Add(animation->name, animation.get());
    animations_.push_back(std::move(animation));
    return true;
}

CharacterManager& CharacterManager::GetInstance() {
    // The initializer runs once, and the pointer is handed out after LoadAll has finished. LoadAll
    // must not call GetInstance itself, since that would re-enter this initialization.
    static CharacterManager* manager = [] {
        static CharacterManager instance;
        instance.LoadAll();
        return &instance;
    }();
    return *manager;
}

void CharacterManager::LoadAll() {
    // The name set points into characters_, so it is emptied before the objects are destroyed.
    by_name_.Clear();
    characters_.clear();
    // Loose files in name order, then the archives' files of the folder.
    script::FileList disk;
    disk.Build(std::string(kCharacterFolder) + "/*.lua");
    std::vector<std::string> paths;
    for (int i = 0; i < disk.GetFileC(); ++i)
        if (!disk.IsDirectory(i)) paths.push_back(disk.GetFileName(i));
    std::vector<std::string> packed;
    vfs::FileSystem::GetInstance().FindFiles(packed, kCharacterFolder, "lua");
    // Sorting without regard to case makes the load order, and so the winner among equal titles,
    // independent of the order in which the archives list their files.
    std::sort(packed.begin(), packed.end(), [](const std::string& a, const std::string& b) {
        return win32::CompareNoCase(a, b) < 0;
    });
    // Loose files go first because LoadFile keeps the first data of a title: a file on disk
    // therefore replaces the archived one of the same name.
    paths.insert(paths.end(), packed.begin(), packed.end());
    for (const std::string& path : paths) LoadFile(path);
}

void CharacterManager::LoadFile(const std::string& path) {
    if (win32::EqualsNoCase(vfs::GetFileName(path), "sprites.lua")) return;
    const std::string name = vfs::GetFileTitle(path);
    // Both kinds of clash end in the return below, so the earlier character stays; they differ
    // just in whether a warning is written.
    if (const CharacterData* held = by_name_.Find(name)) {
        // A name in other letter case is the same character; another name of its key is told.
        if (!win32::EqualsNoCase(held->name, name))
            VT_LOG(MSG_WARNING, "Character " << script::NamedRows::SharedKeyText(
                                    Log::Quote(path), Log::Quote(held->name)));
        return;
    }
    const script::DataFileScope checked(path);
    // The Lua state lives as long as this call. Whatever the character needs later is copied into
    // the data's own strings and numbers before it closes.
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load character data " << path << "!");
        return;
    }
    // A script without a Character table is skipped without a message, unlike one that fails to
    // load.
    const script::LuaObject character = script::GetGlobal(state.get(), "Character");
    if (!character.IsTable()) return;

    auto data = std::make_unique<CharacterData>();
    data->name = name;
    data->show = script::GetString(character, "ShouldShow", "");
    data->hide = script::GetString(character, "ShouldHide", "");
    data->timeout = script::GetString(character, "Timeout", "");
    // An absent time reads as -1, which keeps it distinct from a time of 0 given in the file.
    data->fade_in = script::GetFloat(character, "FadeIn", -1.0f);
    data->fade_out = script::GetFloat(character, "FadeOut", -1.0f);
    data->cross_fade = script::GetFloat(character, "XFade", -1.0f);
    data->position = PixelsToScreen(script::GetVec2(character, "Pos", math::Vec2(0.0f, 0.0f)));
    const script::LuaObject idle = character.GetField("Idle");
    // Idle names are stored without checking that such an animation exists. Playing an unknown one
    // leaves current_ null, so the next update simply picks again.
    for (const auto& row : script::TakeRows(idle, "Idle", limits::kCharacterAnimations)) {
        const script::LuaObject& entry = row.value;
        if (entry.IsString()) data->idle.push_back(entry.GetString());
    }
    const script::LuaObject animations = character.GetField("Animations");
    // One budget for the whole file, passed by reference through the LoadAnimation calls, so many
    // small animations are bounded just like one large one.
    long long frames_left = limits::kCharacterFrames;
    bool cut = false;
    for (const auto& row :
         script::TakeRows(animations, "Animations", limits::kCharacterAnimations)) {
        const script::LuaObject& entry = row.value;
        if (!entry.IsString()) continue;
        // A name read before keeps its animation: the second is not read at all.
        const std::string animation = entry.GetString();
        // Checking before loading also means that a repeated name uses up none of the frame
        // budget.
        if (const CharacterAnimation* held = data->FindAnimation(animation)) {
            if (!win32::EqualsNoCase(held->name, animation))
                script::DataFileScope::Report(
                    "Animations", script::NamedRows::SharedKeyText(animation, held->name));
            continue;
        }
        // Null comes back when the global is missing or has no Layers table; AddAnimation then
        // refuses it. With 5 frames left, layers of 3 and 4 frames give an animation whose second
        // layer keeps 2 frames, and cut is set.
        std::unique_ptr<CharacterAnimation> loaded =
            LoadAnimation(state.get(), animation, frames_left, cut);
        // An animation cut before its first layer is none.
        if (!cut || (loaded && !loaded->layers.empty())) data->AddAnimation(std::move(loaded));
        if (cut) {
            VT_LOG(MSG_ERROR, Log::Quote(path)
                                  << ": its animations hold more than " << limits::kCharacterFrames
                                  << " frames in all; the frames from animation "
                                  << Log::Quote(animation) << " on are left out");
            break;
        }
    }
    if (name.empty()) return;
    // The raw pointer has to be registered before the move on the next line empties data.
    by_name_.Add(name, data.get());
    characters_.push_back(std::move(data));
}

std::unique_ptr<CharacterAnimation> CharacterManager::LoadAnimation(script::LuaState* state,
                                                                    const std::string& name,
                                                                    long long& frames_left,
                                                                    bool& cut) {
    // Null means there is no usable table. A table whose Layers list is empty still gives an
    // animation, one that ends on its first update because no layer holds it back.
    const script::LuaObject table = script::GetGlobal(state, name);
    if (!table.IsTable()) return nullptr;
    const script::LuaObject layers = table.GetField("Layers");
    if (!layers.IsTable()) return nullptr;
    auto animation = std::make_unique<CharacterAnimation>();
    animation->name = name;
    animation->next_anim = script::GetString(table, "NextAnim", "");
    animation->on_click = script::GetString(table, "OnClick", "");
    animation->trigger_event = script::GetString(table, "TriggerEvent", "");
    for (const auto& row : script::TakeRows(layers, "Layers", limits::kCharacterLayers)) {
        const script::LuaObject& entry = row.value;
        if (!entry.IsTable()) continue;
        // Using up the budget exactly is not a cut in itself; cut is set when a further layer or
        // frame asks for more.
        if (frames_left <= 0) {
            cut = true;
            break;
        }
        CharacterLayer layer;
        layer.sort = script::GetFloat(entry, "Sort", 0.0f);
        layer.offset = PixelsToScreen(script::GetVec2(entry, "Offset", math::Vec2(0.0f, 0.0f)));
        layer.wrap = script::GetBool(entry, "WrapAnim", true);
        const script::LuaObject frames = entry.GetField("Frames");
        // A single image may be written as a plain string. It needs no budget check of its own
        // because at least one frame is known to be left here.
        if (frames.IsString()) {
            layer.frames.push_back(FrameFrom(frames));
            --frames_left;
        } else if (const auto frame_rows = script::TakeRows(frames, "Frames", limits::kLayerFrames);
                   !frame_rows.empty()) {
            for (const auto& frame : frame_rows) {
                if (frames_left <= 0) {
                    cut = true;
                    break;
                }
                layer.frames.push_back(FrameFrom(frame.value));
                --frames_left;
            }
        } else {
            // The layer is still added, with a frame count of 0. PlayAnimation and LoadFrame both
            // test the count before they index its frames.
            VT_LOG(MSG_ERROR, "No valid animation frames in animation " << name);
        }
        animation->layers.push_back(std::move(layer));
    }
    return animation;
}

// --- actor ----------------------------------------------------------------------------------

CutsceneCharacter::CutsceneCharacter(void* owner) : CutsceneActor(owner) {}

CutsceneCharacter::~CutsceneCharacter() = default;

// The manager keeps ownership of the data. With an unknown name, Update, Render and PlayAnimation
// return at once.
void CutsceneCharacter::SetSource(const std::string& name) {
    data_ = CharacterManager::GetInstance().Find(name);
}

void CutsceneCharacter::LoadFrame(const CharacterLayer& layer, LayerState& state) {
    // The range test also covers a layer without frames, where frame 0 is already out of range.
    if (state.frame < 0 || state.frame >= layer.GetFrameCount()) return;
    const std::string& image = layer.frames[size_t(state.frame)].image;
    // A still picture shown again needs no reload; an animated entry restarts.
    if (state.sprite.HasImage() && !state.sprite.GetEntry() && state.sprite.GetImageName() == image)
        return;
    state.sprite.Load(image, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
}

void CutsceneCharacter::PlayAnimation(const std::string& name) {
    if (!data_) return;
    // The name may be a reference into the animation now playing, as when OnAnimationEnd passes
    // next_anim. That is sound because the string belongs to the manager's data and not to the
    // layer states cleared below.
    current_ = data_->FindAnimation(name);
    layers_.clear();
    if (!current_) return;
    for (const CharacterLayer& layer : current_->layers) {
        // A new state starts at frame 0 and not ended, so playing the current animation again
        // restarts it.
        auto state = std::make_unique<LayerState>();
        if (layer.GetFrameCount() > 0)
            state->sprite.Load(layer.frames[0].image, math::Vec2(0.0f, 0.0f),
                               math::Vec2(1.0f, 1.0f), false);
        layers_.push_back(std::move(state));
    }
}

void CutsceneCharacter::Update(float dt) {
    if (!data_) return;
    if (current_) {
        // The extent is the furthest right and bottom reach of the layers, measured from the
        // actor's position. It is rebuilt from zero so that a smaller animation can shrink it.
        extent_ = math::Vec2(0.0f, 0.0f);
        bool all_ended = true;
        for (size_t i = 0; i < current_->layers.size() && i < layers_.size(); ++i) {
            const CharacterLayer& layer = current_->layers[i];
            LayerState& state = *layers_[i];
            const math::Vec2 reach = layer.offset + state.sprite.GetSize();
            extent_ = math::Vec2(std::max(extent_.x, reach.x), std::max(extent_.y, reach.y));
            // A still frame lasts one update; an animated one until its animation ends.
            if (!state.sprite.UpdateAnimation(dt * speed_)) {
                // With three still frames a layer goes 0, 1, 2 and ends on the third update; it
                // then returns to 0 when wrapping or stays on 2 otherwise. The lower bound of 0
                // keeps the index from becoming -1 for a layer without frames.
                ++state.frame;
                if (state.frame >= layer.GetFrameCount()) {
                    state.ended = true;
                    state.frame = layer.wrap ? 0 : std::max(layer.GetFrameCount() - 1, 0);
                }
                LoadFrame(layer, state);
            }
            // The ended flag stays set while a wrapping layer runs on, so the animation lasts as
            // long as its slowest layer. With layers of 2 and 5 still frames it ends on the fifth
            // update.
            if (!state.ended) all_ended = false;
        }
        if (all_ended) {
            anim_value_ = 0;
            AnimationEnded();
        } else {
            anim_value_ = 1;
        }
        // Tested again because the end of the animation may have started the next one or cleared
        // current_. When it was cleared, an idle animation begins within this same update.
        if (current_) return;
    }
    if (!data_->idle.empty()) {
        // The check for an empty list also guards the modulo against zero. With three idle names,
        // a random value of 7 picks index 1.
        const uint32_t pick = util::MersenneTwister::GetInstance().Next() % data_->idle.size();
        PlayAnimation(data_->idle[pick]);
    }
}

void CutsceneCharacter::OnAnimationEnd() {
    // An animation that names itself here loops. An unknown next name leaves current_ null, which
    // leads to an idle animation just as an empty one does.
    if (current_ && !current_->next_anim.empty())
        PlayAnimation(current_->next_anim);
    else
        current_ = nullptr;
}

void CutsceneCharacter::Render(const math::Vec2& offset, float zoom) {
    if (!data_) return;
    extent_ = math::Vec2(0.0f, 0.0f);
    if (!current_) return;
    for (size_t i = 0; i < current_->layers.size() && i < layers_.size(); ++i) {
        const CharacterLayer& layer = current_->layers[i];
        ui::UISprite& sprite = layers_[i]->sprite;
        if (!sprite.HasImage()) continue;
        // Must come before GetImageSize, because the last Render may have left the u values
        // descending.
        OrderU(sprite, false);  // the image's size is measured on its plain rectangle
        math::Vec2 size(0.0f, 0.0f);
        sprite.GetImageSize(size, 1.0f);
        size = size * zoom * scale_;
        sprite.SetSize(size);
        math::Vec2 position = (position_ + layer.offset - offset) * zoom;
        const math::Vec2 reach = layer.offset + size;
        extent_ = math::Vec2(std::max(extent_.x, reach.x), std::max(extent_.y, reach.y));
        if (flipped_) {
            // Mirrored within the width of the layers drawn so far.
            OrderU(sprite, true);
            // The gap on the left becomes the same gap on the right. At zoom 1 with no view
            // offset, an actor at x 0.3 and an extent of 0.4, a layer at offset 0.05 with width
            // 0.1 moves from 0.35 to 0.55, leaving 0.05 to the figure's right edge at 0.7. A wide
            // layer should therefore precede the narrow ones placed within it.
            position.x = (extent_.x + position_.x - (layer.offset.x + offset.x + size.x)) * zoom;
        }
        sprite.SetPosition(position);
        sprite.Render();
    }
}

bool CutsceneCharacter::HitTest(const math::Vec2& point) {
    if (!current_) return false;
    for (auto& state : layers_) {
        ui::UISprite& sprite = state->sprite;
        // The cheap bounds test comes first, so a mask is built just for sprites the point
        // actually falls on.
        if (!sprite.HitTestBounds(point, false)) continue;
        if (!sprite.GetMask()) sprite.BuildMask();
        // Mirroring reflects the point about the sprite's centre: with x 0.2 and width 0.4, a
        // point at 0.25 is sampled at 0.55.
        math::Vec2 probe = point;
        // A mirrored layer is sampled at the mirrored place of its plain image.
        if (flipped_) probe.x = 2.0f * sprite.GetPosition().x + sprite.GetSize().x - point.x;
        OrderU(sprite, false);
        const bool hit = sprite.HitTest(probe, false);
        // The drawn orientation is put back before the result is looked at, so both outcomes leave
        // the sprite as Render set it.
        OrderU(sprite, flipped_);
        if (hit) {
            dd::DebugDraw::GetInstance().AddBox2D(
                sprite.GetPosition(), sprite.GetPosition() + sprite.GetSize(), 0xFFFF0000u, false);
            return true;
        }
    }
    return false;
}

int CutsceneCharacter::GetLayerFrame(int layer) const {
    return layer >= 0 && layer < int(layers_.size()) ? layers_[size_t(layer)]->frame : -1;
}

bool CutsceneCharacter::IsLayerEnded(int layer) const {
    return layer >= 0 && layer < int(layers_.size()) && layers_[size_t(layer)]->ended;
}

// The pointer lasts until the next PlayAnimation, which rebuilds the states; Update can trigger
// that by itself.
ui::UISprite* CutsceneCharacter::GetLayerSprite(int layer) {
    return layer >= 0 && layer < int(layers_.size()) ? &layers_[size_t(layer)]->sprite : nullptr;
}

// --- focus ----------------------------------------------------------------------------------

CharacterFocus* CharacterFocus::Get() { return FocusSlot().get(); }

// Destroys the previous focus, so pointers obtained from Get before this call become invalid.
// Passing null removes the focus.
void CharacterFocus::Set(std::unique_ptr<CharacterFocus> focus) { FocusSlot() = std::move(focus); }

// Both lists apply, the show list first. With door and key to show and key to hide, door is
// allowed, key is refused by the second list and lamp by the first. An empty show list restricts
// nothing.
bool CharacterFocus::AllowsItem(const std::string& object_name) const {
    if (suspended || !character) return true;
    auto named = [&object_name](const std::vector<std::string>& list) {
        return std::any_of(list.begin(), list.end(), [&object_name](const std::string& n) {
            return win32::EqualsNoCase(n, object_name);
        });
    };
    if (!show.empty() && !named(show)) return false;
    if (named(hide)) return false;
    return true;
}

// Uses the same gate as AllowsItem, so suspending the focus lifts both restrictions together.
bool CharacterFocus::BlocksInput() const {
    if (suspended || !character) return false;
    return block_input;
}
