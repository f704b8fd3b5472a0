/*
 * Plays a story of linked scenes read from a script: each scene has a background that pans and
 * zooms, a caption, an optional voice-over and optional fades. Load reads the scenes, has
 * CheckLinks repair their links and leaves the first one pending. Next and Prev go through
 * GoToScene, which only chooses the pending scene; Update makes the change, going from exit effect
 * to scene swap to enter effect over successive frames. current_ and pending_ point into scenes_,
 * so they must be cleared before that list is. The story panel can be replaced at run time, after
 * which FindWidgets must run again.
 */
#include "gameflow/cutscene.h"

#include <algorithm>
#include <cstdint>

#include "core/game_rms.h"
#include "core/log.h"
#include "core/script_rows.h"
#include "core/string_util.h"
#include "core/vfs.h"
#include "platform/win32/win32_text.h"
#include "render/audio/audio.h"
#include "render/graphics.h"
#include "render/image_cache.h"
#include "render/text/font.h"
#include "uikit/ui_sound.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_text.h"

namespace gameflow {

namespace {

float Clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN gives 0

// A duration that is not above 0 counts as one second.
float Duration(float seconds) { return seconds > 0.0f ? seconds : 1.0f; }

}  // namespace

// --- effects --------------------------------------------------------------------------------

bool CutsceneTransition::Update(float dt) {
    counter.Step(dt);
    if (IsDone()) OnFinished();
    return IsDone();
}

std::unique_ptr<CutsceneTransition> CutsceneTransition::Create(const std::string& name) {
    if (win32::EqualsNoCase(name, "fadein"))
        return std::make_unique<CutsceneTransitionFade>(kFadeSeconds, true);
    if (win32::EqualsNoCase(name, "fadeout"))
        return std::make_unique<CutsceneTransitionFade>(kFadeSeconds, false);
    // Other names, among them the default "none", give null, which the callers treat as no effect.
    return nullptr;
}

uint32_t CutsceneTransitionFade::GetAlpha() const {
    // With 2 s in total and 0.5 s left, p is 0.75: a fade-in then has alpha 63 and a fade-out 191.
    // A total of 0 counts as finished, which also avoids the division, and gives 0 or 255.
    float p = counter.total != 0.0f ? 1.0f - counter.remaining / counter.total : 1.0f;
    p = Clamp01(p);
    const float alpha = 255.0f * (fade_in ? 1.0f - p : p);
    return uint32_t(std::clamp(int(alpha), 0, 255));
}

void CutsceneTransitionFade::Render() {
    Graphics* g = Graphics::GetInstance();
    if (!g) return;
    ScreenVertex* v = GetTempVertexBuffer();
    // The colour bits are 0 and only the top byte is set, so this is a black quad over the whole
    // screen, more or less opaque.
    BuildQuad(math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), math::Vec2(0.0f, 0.0f),
              math::Vec2(1.0f, 1.0f), GetAlpha() << 24, v);
    g->SetTexture(0, nullptr);
    g->DrawVertices(v, 6, PRIM_TRIANGLELIST);
}

// --- construction ---------------------------------------------------------------------------

Cutscene::Cutscene() {
    ui::UIManager* ui = GetUIMan();
    ui->AddPanelWatcher(this);
    // The destructor only hides the panel, so a later cutscene may find it still loaded and takes
    // it instead of adding a second one.
    panel_ = ui->GetPanel(kPanelName);
    if (!panel_) panel_ = ui->AddPanel(kPanelFile);
    FindWidgets();
}

Cutscene::~Cutscene() {
    GetUIMan()->RemovePanelWatcher(this);
    if (panel_) panel_->SetIsVisible(false);
}

void Cutscene::FindWidgets() {
    // All pointers are cleared first, so a missing panel or widget leaves null and not a pointer
    // into the panel before it.
    text_container_ = text_ = title_ = controls_ = frame_ = nullptr;
    left_ = skip_ = right_ = nullptr;
    if (!panel_) return;
    text_container_ = panel_->GetWidgetByName("story_text_container");
    text_ = panel_->GetWidgetByName("story_text");
    title_ = panel_->GetWidgetByName("story_title");
    controls_ = panel_->GetWidgetByName("story_controls");
    frame_ = panel_->GetWidgetByName("story_frame");
    if (controls_) {
        left_ = controls_->GetWidgetByName("btn_left");
        skip_ = controls_->GetWidgetByName("btn_skip");
        right_ = controls_->GetWidgetByName("btn_right");
    }
}

void Cutscene::OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) {
    if (old_panel != panel_) return;
    panel_ = replacement;
    FindWidgets();
    if (current_) SetText(current_->text, current_->title);
}

void Cutscene::SetControlsActive(bool on) {
    if (controls_) controls_->SetIsActive(on);
}

// --- loading --------------------------------------------------------------------------------

// The scene list, inside the file's scope: wrong values are told naming the file, the row and
// the field. False when the file has no list (told).
bool Cutscene::ReadScenes(const std::string& path) {
    script::DataFileScope checked(path);
    StateHolder::Load(path);
    const script::LuaObject list = GetObject("cutscene");
    if (!list.IsTable()) {
        VT_LOG(MSG_ERROR, "unable to load cutscene objects from " << path);
        return false;
    }
    // Both point at scenes about to be freed. A file without a list has returned above and leaves
    // the earlier scenes in place.
    current_ = pending_ = nullptr;
    scenes_.clear();
    const std::vector<script::Row> rows = script::TakeRows(list, "cutscene", limits::kRecords);
    by_name_.Reset(rows.size());
    for (const auto& row : rows) {
        const script::LuaObject& t = row.value;
        checked.SetRow(row.index);
        if (!t.IsTable()) {
            script::DataFileScope::Report("", "is not a table; skipped");
            continue;
        }
        auto scene = std::make_unique<Scene>();
        scene->name = script::GetString(t, "Name", "");
        scene->title = script::GetString(t, "Title", "");
        scene->bg_scene = script::GetString(t, "BGScene", "");
        scene->text = script::GetString(t, "Text", "");
        const float w = float(ScreenWidth), h = float(ScreenHeight);
        // The file gives positions in pixels, while the camera works in fractions of the screen:
        // on a screen 1024 wide, FromX 512 becomes 0.5.
        scene->from = math::Vec2(script::GetFloat(t, "FromX", 0.0f) / w,
                                 script::GetFloat(t, "FromY", 0.0f) / h);
        scene->to =
            math::Vec2(script::GetFloat(t, "ToX", 0.0f) / w, script::GetFloat(t, "ToY", 0.0f) / h);
        scene->pan_duration = script::GetFloat(t, "PanDuration", 1.0f);
        scene->enter_effect = script::GetString(t, "EnterEffect", "none");
        scene->exit_effect = script::GetString(t, "ExitEffect", "none");
        scene->scene_duration = script::GetFloat(t, "SceneDuration", 0.0f);
        scene->next = script::GetString(t, "Next", "");
        scene->prev = script::GetString(t, "Prev", "");
        scene->voiceover = script::GetString(t, "Voiceover", "");
        scene->scale_duration = script::GetFloat(t, "ScaleDuration", 0.5f);
        scene->scale_from = script::GetFloat(t, "ScaleFrom", 1.2f);
        scene->scale_to = script::GetFloat(t, "ScaleTo", 1.2f);
        scene->auto_advance = script::GetBool(t, "AutoAdvance", false);
        scene->row = row.index;
        scenes_.push_back(std::move(scene));
        // The index holds places in scenes_, not row numbers: if row 2 of three is skipped, row 3
        // is stored under place 1 while its scene's row stays 3.
        by_name_.Add(scenes_.back()->name, scenes_.size() - 1, NameAt());
    }
    // Links may name pages further down the file, so they can be checked only when the whole list
    // is in.
    CheckLinks(checked);
    checked.SetRow(0);
    return true;
}

void Cutscene::Load(const std::string& path) {
    CloseState();
    if (!ReadScenes(path)) return;
    if (scenes_.empty()) {
        VT_LOG(MSG_ERROR, "cutscene object file empty (" << path);
        return;
    }
    current_ = scenes_.front().get();
    Reset();
    // current_ is already the first scene, so the first Update finds the same background and does
    // not load it a second time.
    GoToScene(current_->name);
    ShowScene(true);
    // The first scene starts without an effect; it stays pending, so the first Update starts
    // it and its voice-over.
    enter_effect_.reset();
    // GoToScene saw the first scene as the one being left and may have made its exit fade, which
    // would otherwise play before the story starts.
    exit_effect_.reset();
}

void Cutscene::Start() {
    Reset();
    ShowScene(true);
    SetControlsActive(true);
}

void Cutscene::Reset() {
    background_.ClearContents();
    background_.ReleaseResources();
    background_.SetBackground(GetBlankImage());
    background_.SetCameraPos(math::Vec2(0.0f, 0.0f));
    SetText(std::string(), std::string());
}

// --- links ----------------------------------------------------------------------------------

// A Next that names no page ends the story at its page; so does the Next that closes a chain
// of pages coming back to one of its own (cut at the chain's first page in the file), which
// would page on for ever. A Prev that names no page is dropped. Each page is walked once.
void Cutscene::CheckLinks(script::DataFileScope& checked) {
    enum class Walk : uint8_t { kNot, kOnPath, kDone };
    std::vector<Walk> seen(scenes_.size(), Walk::kNot);
    for (auto& scene : scenes_) {
        if (scene->prev.empty() || IndexOf(scene->prev) >= 0) continue;
        checked.SetRow(scene->row);
        script::DataFileScope::Report("Prev", "names no page; dropped");
        scene->prev.clear();
    }
    std::vector<size_t> path;
    for (size_t start = 0; start < scenes_.size(); ++start) {
        path.clear();
        size_t at = start;
        // The walk stops at a page already done by an earlier start, since what follows it has
        // been checked.
        while (seen[at] == Walk::kNot) {
            seen[at] = Walk::kOnPath;
            path.push_back(at);
            Scene& scene = *scenes_[at];
            if (win32::EqualsNoCase(scene.next, kEndLink)) break;
            const long long next = IndexOf(scene.next);
            if (next < 0) {
                checked.SetRow(scene.row);
                script::DataFileScope::Report("Next", "names no page; the story ends here");
                scene.next = kEndLink;
                break;
            }
            if (seen[size_t(next)] == Walk::kOnPath) {
                // The pages from `next` to the end of the path form the cycle.
                const auto first = std::find(path.begin(), path.end(), size_t(next));
                // The cut goes to the lowest index in the cycle, not to the page where it was
                // entered: with links 0 to 3, 3 to 1 and 1 to 3, the path is 0, 3, 1, the cycle is
                // 3 and 1, and page 1 becomes the last.
                Scene& cut = *scenes_[*std::min_element(first, path.end())];
                checked.SetRow(cut.row);
                script::DataFileScope::Report("Next",
                                              "closes a story cycle; the story ends at this page");
                cut.next = kEndLink;
                break;
            }
            at = size_t(next);
        }
        for (size_t p : path) seen[p] = Walk::kDone;
    }
}

long long Cutscene::IndexOf(const std::string& name) const { return by_name_.Find(name, NameAt()); }

const Cutscene::Scene* Cutscene::FindScene(const std::string& name) const {
    const long long at = IndexOf(name);
    return at < 0 ? nullptr : scenes_[size_t(at)].get();
}

bool Cutscene::GoToScene(const std::string& name) {
    // A request made while an effect runs is dropped but still answered with true, so true does
    // not prove that `name` exists or will be shown.
    if (HasEffect()) return true;
    const Scene* target = FindScene(name);
    if (!target) return false;
    pending_ = target;
    enter_effect_.reset();
    exit_effect_.reset();
    if (current_) exit_effect_ = CutsceneTransition::Create(current_->exit_effect);
    enter_effect_ = CutsceneTransition::Create(target->enter_effect);
    if (controls_) controls_->SetIsActive(!target->auto_advance);
    if (left_) left_->SetIsVisible(!target->prev.empty());
    return true;
}

bool Cutscene::Next() {
    // CheckLinks has turned each bad Next into the end link, so a link followed here names a page.
    if (current_ && !win32::EqualsNoCase(current_->next, kEndLink))
        return GoToScene(current_->next);
    Finish();
    return false;
}

bool Cutscene::Prev() {
    if (current_ && !current_->prev.empty()) return GoToScene(current_->prev);
    return false;
}

void Cutscene::Finish() {
    SetControlsActive(false);
    if (voice_channel_ != -1) ui::GetSoundBackEnd()->StopSound(voice_channel_);
    // finished_ keeps Update from calling Next again on an auto-advance scene whose pan and zoom
    // are complete.
    finished_ = true;
}

// --- frame ----------------------------------------------------------------------------------

bool Cutscene::Update(float dt) {
    elapsed_ += dt;
    if (current_) {
        // At 1 s of a 4 s pan t is 0.25, so a pan from x 0 to 0.4 stands at 0.1. Pan and zoom have
        // their own durations, and after its end each holds its last value.
        const float t = Clamp01(elapsed_ / Duration(current_->pan_duration));
        background_.SetCameraPos(current_->from + (current_->to - current_->from) * t);
        const float s = Clamp01(elapsed_ / Duration(current_->scale_duration));
        front_zoom_ = back_zoom_ =
            current_->scale_from + s * (current_->scale_to - current_->scale_from);
        // Only while no scene change is under way: once an exit fade has ended, asking again
        // would start the fade anew before the change it waits for.
        if (current_->auto_advance && t >= 1.0f && s >= 1.0f && !pending_ && !finished_) Next();
    }
    background_.Update(dt);

    // One branch runs per frame. The scene changes only in a frame after the exit effect has gone,
    // and the enter effect is not stepped until pending_ is null.
    if (exit_effect_) {
        SetControlsActive(false);
        if (text_container_) text_container_->SetIsVisible(false);
        if (exit_effect_->Update(dt)) {
            OnEffectDone(exit_effect_.get());
            exit_effect_.reset();
        }
    } else if (pending_) {
        elapsed_ = 0.0f;
        // Compared before current_ is overwritten. Scenes sharing a background keep it loaded, and
        // only text, camera and voice change.
        const bool reload = !current_ || pending_->bg_scene != current_->bg_scene;
        current_ = pending_;
        ShowScene(reload);
        audio::Audio* sound = ui::GetSoundBackEnd();
        if (voice_channel_ != -1) sound->StopSound(voice_channel_);
        voice_channel_ = -1;
        if (!current_->voiceover.empty())
            voice_channel_ = sound->PlaySound(current_->voiceover, 1.0f);
        pending_ = nullptr;
    } else if (enter_effect_) {
        if (enter_effect_->Update(dt)) {
            SetControlsActive(true);
            OnEffectDone(enter_effect_.get());
            enter_effect_.reset();
        }
    } else {
        SetControlsActive(true);
    }

    if (panel_) {
        const bool editing = background_.GetEditor() != nullptr;
        panel_->SetIsVisible(!editing);
        panel_->SetIsActive(!editing);
    }
    return true;
}

bool Cutscene::Render() {
    if (background_.GetEditor()) {
        background_.RenderBackground(1.0f);
        background_.RenderForeground(1.0f);
        return true;
    }
    background_.RenderBackground(back_zoom_);
    background_.RenderForeground(front_zoom_);
    // While both effects exist the exit effect alone is drawn. Once it is gone the enter effect is
    // drawn over the picture, even in the frame before the scene changes.
    if (exit_effect_)
        exit_effect_->Render();
    else if (enter_effect_)
        enter_effect_->Render();
    return true;
}

void Cutscene::ShowScene(bool reload) {
    if (!current_) return;
    SetText(current_->text, current_->title);
    if (reload) {
        background_.ReleaseResources();
        background_.ClearContents();
        const std::string file = kBackgroundFolder + current_->bg_scene + ".lua";
        // A scene without its own file is a picture: shown as it is, with no missing-file error.
        std::unique_ptr<script::LuaState> state =
            vfs::FileSystem::GetInstance().FileExists(file) ? script::CreateLuaState() : nullptr;
        // The picture is also the fallback when the file exists but its script does not run.
        if (state && script::LoadScript(state.get(), file))
            background_.LoadFromState(state.get(), true, file);
        else
            background_.SetBackground(current_->bg_scene);
    }
    // Also without a reload: the frame drawn before the next pan step starts at From.
    background_.SetCameraPos(current_->from);
    background_.Update(0.0f);
}

void Cutscene::SetCameraPos(float x, float y) { background_.SetCameraPos(math::Vec2(x, y)); }

void Cutscene::OnEffectDone(CutsceneTransition*) {}

// --- story panel ----------------------------------------------------------------------------

void Cutscene::SetText(const std::string& text_key, const std::string& title) {
    if (!text_) return;
    std::string player;
    if (GameRMS* rms = GetRMS(); rms && rms->ProfileValid()) player = rms->GetName();
    const std::wstring text = lang::GetTextWithParams(text_key, 1, player.c_str());
    text_->SetTextW(text);

    if (title_) {
        if (!title.empty()) title_->SetText(title);
        title_->SetIsVisible(!title.empty());
    }

    if (!text_container_) return;
    // The test is on the final text in the widget, not on the key, so a key that yields nothing
    // hides the box too.
    if (text_->GetTextField().GetText().empty()) {
        text_container_->SetIsVisible(false);
        return;
    }
    text_container_->SetIsVisible(true);
    Font* font = text_->GetTextField().GetFont();
    if (!font) return;
    const math::Vec2 border = text_->GetTextField().GetBorder();
    const math::Vec2 old_size = text_->GetSize();
    math::Vec2 offset, measured;
    font->MeasureText(text_->GetTextField().GetText(),
                      math::Vec2(old_size.x - 2.0f * border.x, 0.0f), offset, measured,
                      ui::WidgetText::kMeasureFlags);
    const float height = measured.y + 2.0f * border.y;
    const math::Vec2 box = text_container_->GetSize();
    // The box changes by as much as the text does, which keeps its margins: box 200, text 120 and
    // a new height of 150 give 230. A next text of 90 gives 170, the same as from the starting
    // sizes, so repeated calls do not drift.
    text_container_->SetSize(math::Vec2(box.x, box.y - old_size.y + height));
    text_->SetSize(math::Vec2(old_size.x, height));
    text_->SetTextW(text);
}

void Cutscene::DrawFrameImage(ImageCache* image, const math::Vec2& position, bool additive) {
    Graphics* g = Graphics::GetInstance();
    if (!image || !g) return;
    math::Vec2 pos = position, size(1.0f, 1.0f);
    if (frame_) {
        pos = frame_->GetPosition();
        size = frame_->GetSize();
    }
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    ScreenVertex* v = GetTempVertexBuffer();
    if (tiled_frame_image_) {
        const int iw = image->GetWidth(), ih = image->GetHeight();
        if (iw <= 0 || ih <= 0) return;  // nothing made yet: no texel size to repeat at
        // Texture repeats needed to show the image at its pixel size: on a screen 1024 wide, a
        // frame of width 0.5 and an image of 128 pixels give 4.
        const math::Vec2 uv(size.x / (float(iw) / W), size.y / (float(ih) / H));
        BuildQuad(pos, size, math::Vec2(0.0f, 0.0f), uv, 0xFFFFFFFFu, v);
        image->BindTexture(0);
        g->DrawVertices(v, 6, PRIM_TRIANGLELIST);
        return;
    }
    // Untiled, the image is drawn at full screen size and only H / W of its height is used, 0.75
    // at 1024 by 768, so a square image is not stretched.
    BuildQuad(pos, math::Vec2(1.0f, 1.0f), math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, H / W),
              0xFFFFFFFFu, v);
    image->BindTexture(0);
    if (additive) {
        g->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        g->SetRenderState(RS_DESTBLEND, BLEND_ONE);
    }
    g->DrawVertices(v, 6, PRIM_TRIANGLELIST);
    if (additive) {
        // Set back to plain alpha blending, not to whatever was set before; without it later draws
        // would add too.
        g->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        g->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    }
}

}  // namespace gameflow
