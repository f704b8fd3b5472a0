// Cutscene characters: figures drawn from stacked image layers, each layer stepping through its
// own list of frame images, with named animations that chain into each other (NextAnim) and
// idle animations chosen at random when nothing else plays. The files character/<name>.lua
// (table `Character` plus one global table per animation) are read once by CharacterManager;
// CutsceneCharacter is the actor kind "character" of cutscenes and dialogs.
//
// Positions are screen units; the files give pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/named_set.h"
#include "core/scripthelper.h"
#include "scene/cutscene/cutscene.h"
#include "uikit/ui_sprite.h"

struct CharacterFrame {
    std::string image;
    float duration = -1.0f;
    std::string event;
    std::string sound;
};

struct CharacterLayer {
    std::vector<CharacterFrame> frames;
    math::Vec2 offset{0.0f, 0.0f};
    float sort = 0.0f;
    bool wrap = true;
    int GetFrameCount() const { return int(frames.size()); }
};

struct CharacterAnimation {
    std::string name;
    std::vector<CharacterLayer> layers;
    std::string next_anim;
    std::string on_click;
    std::string trigger_event;
};

struct CharacterData {
    std::string name;
    std::string show;
    std::string hide;
    std::string timeout;
    float fade_in = -1.0f;
    float fade_out = -1.0f;
    float cross_fade = -1.0f;
    math::Vec2 position{0.0f, 0.0f};
    std::vector<std::string> idle;

    // The first animation of a name wins; false when the name was taken.
    bool AddAnimation(std::unique_ptr<CharacterAnimation> animation);
    const CharacterAnimation* FindAnimation(const std::string& name) const {
        return animations_by_name_.Find(name);
    }
    int GetAnimationCount() const { return int(animations_.size()); }

private:
    std::vector<std::unique_ptr<CharacterAnimation>> animations_;
    num::NamedSet<CharacterAnimation> animations_by_name_{false, true};
};

class CharacterManager {
public:
    // Built, with every character file loaded, on first use.
    static CharacterManager& GetInstance();

    // Case-insensitive; null for an unknown name.
    const CharacterData* Find(const std::string& name) const { return by_name_.Find(name); }
    int Count() const { return int(characters_.size()); }

    // Empties the manager and loads every file of the folder character/ (on disk and in the
    // mounted archives; "sprites.lua" is not a character). Players must not hold character
    // data across a reload.
    void LoadAll();
    // One character file; a title already held keeps the first data.
    void LoadFile(const std::string& path);

private:
    CharacterManager() = default;
    // The animation of that global, taking its frames from `frames_left` (the file's frames
    // in all): past them, the layer keeps the frames within and the animations after it are
    // not read (`cut` set).
    std::unique_ptr<CharacterAnimation> LoadAnimation(script::LuaState* state,
                                                      const std::string& name,
                                                      long long& frames_left, bool& cut);

    std::vector<std::unique_ptr<CharacterData>> characters_;
    num::NamedSet<CharacterData> by_name_{false, true};
};

// The actor kind "character". Each character actor plays its own copy of the animation state
// (frame and end of each layer), so two actors of one character do not disturb each other.
class CutsceneCharacter : public CutsceneActor {
public:
    explicit CutsceneCharacter(void* owner);
    ~CutsceneCharacter() override;

    // Advances every layer; when all have ended, NextAnim or an idle animation follows.
    void Update(float dt) override;
    // The layers in order, mirrored within their width when flipped.
    void Render(const math::Vec2& offset, float zoom) override;
    // The character of that name (none when unknown); the animation is left as it is.
    void SetSource(const std::string& name) override;
    // A layer's image is hit where its alpha shows (a red box marks the layer hit).
    bool HitTest(const math::Vec2& point) override;
    // Restarts every layer of the named animation; an unknown name leaves none playing.
    void PlayAnimation(const std::string& name) override;
    void OnAnimationEnd() override;

    const CharacterAnimation* GetAnimation() const { return current_; }
    // The frame a layer of the current animation shows; -1 out of range.
    int GetLayerFrame(int layer) const;
    bool IsLayerEnded(int layer) const;
    ui::UISprite* GetLayerSprite(int layer);

private:
    struct LayerState {
        int frame = 0;
        bool ended = false;
        ui::UISprite sprite;
    };
    // Shows the layer's current frame.
    static void LoadFrame(const CharacterLayer& layer, LayerState& state);

    const CharacterData* data_ = nullptr;
    const CharacterAnimation* current_ = nullptr;
    std::vector<std::unique_ptr<LayerState>> layers_;
};

// A character in focus restricts which room objects react to the pointer and may block the
// minigames' input. Nothing establishes a focus yet: the callers ask only when one exists.
class CharacterFocus {
public:
    // The focus, or null.
    static CharacterFocus* Get();
    static void Set(std::unique_ptr<CharacterFocus> focus);

    // With names to show, only those; else anything not in the names to hide.
    bool AllowsItem(const std::string& object_name) const;
    bool BlocksInput() const;

    bool suspended = false;
    const CharacterData* character = nullptr;
    std::vector<std::string> show;
    std::vector<std::string> hide;
    bool block_input = false;
};
