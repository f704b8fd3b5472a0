// gameflow::Cutscene: the story player. A story is a list of scenes read from a Lua data file
// (global table "cutscene", one table per scene); each scene shows a background scene (the file
// cutscene/<BGScene>.lua, else an image of that name) panned and zoomed by the camera, a title
// and a text in the panel "story", plays an optional voice-over, and links to the next and the
// previous scene by name ("END" as Next ends the story). Fades run when a scene is left and
// entered. The owner (a story state) drives it from its own update and render and reads the
// finished flag.
//
// Scene table keys: Name, Title, BGScene, Text (a localisation key; "%PARAM%" becomes the
// player's name), FromX, FromY, ToX, ToY (camera, pixels), PanDuration, EnterEffect, ExitEffect
// ("none", "fadein", "fadeout"), SceneDuration, Next, Prev, Voiceover, ScaleDuration, ScaleFrom,
// ScaleTo, AutoAdvance.
//
// Widgets of the panel "story" (ui/story.ui is loaded when no such panel exists): story_title,
// story_text inside story_text_container, story_frame, story_controls with btn_left, btn_skip
// and btn_right. Missing ones are skipped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/math_types.h"
#include "core/name_index.h"
#include "core/state_holder.h"
#include "scene/background/bg_scene.h"
#include "uikit/ui_manager.h"

class ImageCache;

namespace ui {
class UIWidget;
}

namespace gameflow {

// An effect that runs while a scene is left or entered.
class CutsceneTransition {
public:
    static constexpr float kFadeSeconds = 0.4f;

    CutsceneTransition(float seconds, bool fade_in) : counter(seconds), fade_in(fade_in) {}
    virtual ~CutsceneTransition() = default;
    CutsceneTransition(const CutsceneTransition&) = delete;
    CutsceneTransition& operator=(const CutsceneTransition&) = delete;

    virtual void Render() {}
    virtual bool IsDone() const { return counter.remaining < 0.0f; }
    virtual void OnFinished() {}
    // Steps the counter; OnFinished once it is done. True when done.
    virtual bool Update(float dt);

    // "fadein" and "fadeout" (any case) make a fade; "none" and any other name make nothing.
    static std::unique_ptr<CutsceneTransition> Create(const std::string& name);

    math::Counter counter;
    bool fade_in;
};

// A full-screen black quad: fading in goes from opaque to clear, fading out the other way.
class CutsceneTransitionFade : public CutsceneTransition {
public:
    using CutsceneTransition::CutsceneTransition;
    void Render() override;
    // The quad's alpha now, 0..255.
    uint32_t GetAlpha() const;
};

class Cutscene : public script::StateHolder, public ui::PanelWatcher {
public:
    static constexpr const char* kPanelName = "story";
    static constexpr const char* kPanelFile = "ui/story.ui";
    static constexpr const char* kBackgroundFolder = "cutscene/";
    static constexpr const char* kEndLink = "END";

    struct Scene {
        std::string name;
        std::string title;
        std::string bg_scene;
        std::string text;
        math::Vec2 from;  // screen units
        math::Vec2 to;
        float pan_duration = 1.0f;
        std::string enter_effect = "none";
        std::string exit_effect = "none";
        float scene_duration = 0.0f;
        std::string next;
        std::string prev;
        std::string voiceover;
        float scale_duration = 0.5f;
        float scale_from = 1.2f;
        float scale_to = 1.2f;
        bool auto_advance = false;
        long long row = 0;  // in the file, from 1
    };

    // Finds the panel "story" (or loads ui/story.ui) and its widgets.
    Cutscene();
    // Hides the panel.
    ~Cutscene() override;

    // Reads the scene list; the first scene is shown and becomes pending, so the first Update
    // starts it (with its voice-over) without an effect.
    virtual void Load(const std::string& path);
    virtual void Start();
    // Pan and zoom, the background, effects and the scene change. True.
    virtual bool Update(float dt);
    // The background's layers, then the running effect. True.
    virtual bool Render();
    // The blank background, the camera at (0, 0), no texts; the scene list stays.
    virtual void Reset();
    // False when no scene has that name (ignoring case); true (and nothing done) while an
    // effect runs.
    virtual bool GoToScene(const std::string& name);
    // To the current scene's Next; past "END" (or without a scene) the story finishes: false.
    virtual bool Next();
    // To the current scene's Prev; false when it has none.
    virtual bool Prev();
    // Controls off, the voice-over stopped, the finished flag set.
    virtual void Finish();
    virtual void ShowScene(bool reload);
    // Draws a render-to-texture image over the story frame (or the screen from `position`).
    virtual void DrawFrameImage(ImageCache* image, const math::Vec2& position, bool additive);
    // The story text (a localisation key) and the title (empty hides it); the text box grows
    // or shrinks to the text.
    virtual void SetText(const std::string& text_key, const std::string& title);
    virtual void SetCameraPos(float x, float y);
    virtual void OnEffectDone(CutsceneTransition* effect);
    virtual std::string GetBlankImage() const { return "ui_img/blank_cutscene.jpg"; }

    // ui::PanelWatcher: a reloaded story panel is followed, a deleted one dropped.
    void OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) override;

    const std::vector<std::unique_ptr<Scene>>& GetScenes() const { return scenes_; }
    const Scene* GetCurrentScene() const { return current_; }
    const Scene* GetPendingScene() const { return pending_; }
    const Scene* FindScene(const std::string& name) const;
    // The index every link is looked up in (its Probes() tell the work of the look-ups).
    const util::NameIndex& GetNameIndex() const { return by_name_; }
    CutsceneTransition* GetEnterEffect() const { return enter_effect_.get(); }
    CutsceneTransition* GetExitEffect() const { return exit_effect_.get(); }
    background::BGScene& GetBackground() { return background_; }
    float GetElapsed() const { return elapsed_; }
    float GetFrontZoom() const { return front_zoom_; }
    float GetBackZoom() const { return back_zoom_; }
    bool IsFinished() const { return finished_; }
    bool HasEffect() const { return enter_effect_ || exit_effect_; }
    int GetVoiceChannel() const { return voice_channel_; }
    void SetTiledFrameImage(bool on) { tiled_frame_image_ = on; }
    ui::UIWidget* GetPanel() const { return panel_; }
    ui::UIWidget* GetControls() const { return controls_; }

private:
    void FindWidgets();
    void SetControlsActive(bool on);
    bool ReadScenes(const std::string& path);
    // Next and Prev that name no page, and Next chains that loop, told and cut (Load).
    void CheckLinks(script::DataFileScope& checked);
    // The place in scenes_ of the first scene of that name (ignoring case); -1 for none.
    long long IndexOf(const std::string& name) const;
    // The name of the scene at a place of scenes_, for the index.
    auto NameAt() const {
        return [this](size_t at) -> const std::string& { return scenes_[at]->name; };
    }

    std::vector<std::unique_ptr<Scene>> scenes_;
    // The place of the first scene of each name: every link is looked up here, built once
    // with the list.
    util::NameIndex by_name_;
    ui::UIWidget* panel_ = nullptr;
    ui::UIWidget* title_ = nullptr;
    ui::UIWidget* text_ = nullptr;
    ui::UIWidget* text_container_ = nullptr;
    ui::UIWidget* controls_ = nullptr;
    ui::UIWidget* right_ = nullptr;
    ui::UIWidget* skip_ = nullptr;
    ui::UIWidget* left_ = nullptr;
    ui::UIWidget* frame_ = nullptr;
    std::unique_ptr<CutsceneTransition> enter_effect_;
    std::unique_ptr<CutsceneTransition> exit_effect_;
    const Scene* current_ = nullptr;
    const Scene* pending_ = nullptr;
    background::BGScene background_;
    float elapsed_ = 0.0f;
    float front_zoom_ = 1.2f;
    float back_zoom_ = 1.2f;
    bool finished_ = false;
    bool tiled_frame_image_ = false;
    int voice_channel_ = -1;
};

}  // namespace gameflow
