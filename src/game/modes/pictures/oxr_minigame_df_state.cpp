/*
 * Runs a find-the-differences round on the level that Level() hands out, an object this state uses
 * but does not own. Enter reloads it, lowers the found flags and counts the differences; a mouse
 * release goes through FindAt to Found, which pays, counts down and ends the game at zero. Update
 * steps the blinks, and RenderBeforeUI draws the layers and repeats each blink in the left half.
 * Blinks keep raw pointers to the layers' sprites, so blinks_ has to be emptied before the level
 * is reloaded or cleared, as Enter and Exit do.
 */
#include "game/modes/pictures/oxr_minigame_df_state.h"

#include <cstdlib>

#include "game/data/oxr_constants.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/oxr_mode_pictures.h"
#include "game/modes/pictures/oxr_minigame_df_data.h"
#include "game/services/oxr_audio.h"
#include "game/services/oxr_sparkles.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio_manager.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "shell/window_handler.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

constexpr uint32_t kOpaque = 0xFFFFFFFFu;
constexpr uint32_t kClear = 0x00FFFFFFu;
// Half the screen width, in units where the screen is 1 wide: x = 0.75 in the right half and x =
// 0.25 in the left show the same spot.
const math::Vec2 kHalf(0.5f, 0.0f);

OXRMinigameDFData& Level() { return GetMinigameDFData(); }

bool PopupVisible() {
    const gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    return popups && popups->GetVisibleCount() > 0;
}

}  // namespace

OXRMinigameDFState::OXRMinigameDFState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameDFState::~OXRMinigameDFState() {
    // The level's pictures go with the renderer, before the program's statics.
    Level().Clear();
    // Pairs with the Get in Enter. Exit keeps the particles, so later rounds reuse them and the
    // cache gets them back only here.
    if (hint_particles_) part2d::Part2DCache::GetInstance()->Release(hint_particles_);
}

bool OXRMinigameDFState::Enter() {
    ui::UIManager* ui = GetUIMan();
    ui::UIWidget* panel = ui ? ui->GetPanel(kPanel) : nullptr;
    // Made once, on the first entry that finds the panel, and kept for later rounds. FindAt finds
    // nothing while it is null.
    if (panel && !mirror_cursor_) {
        mirror_cursor_ = std::make_unique<ui::UISprite>();
        mirror_cursor_->Load(kMirrorCursorImage, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f),
                             false);
        mirror_cursor_->BuildMask();
    }
    BindWidgets(panel, kHelpButton);
    m_bPlainClockDigits = false;
    // Blinks left from an earlier round point at sprites that the Reload below may replace.
    blinks_.clear();
    const bool entered = OXRMinigameState::Enter();
    if (!hint_particles_) {
        hint_particles_ = part2d::Part2DCache::GetInstance()->Get(kHintParticles);
        if (hint_particles_) hint_particles_->SetDrawsWhole(true);
    }

    OXRMinigameDFData& level = Level();
    const bool loaded = level.Reload();
    for (int i = 0; i < level.GetCount(); ++i) level.GetLayer(i)->found = false;
    // The last layer is the whole picture and is not counted: 6 layers give 5 differences. An
    // empty level gives -1, which the test for less than 1 below also catches.
    differences_left_ = level.GetCount() - 1;
    if (m_pCounter) m_pCounter->SetText(std::to_string(differences_left_));
    // Without a level, a difference or the counter the game could never end.
    if (!loaded)
        AbortToMap("The differences level " + level.GetPath() + " did not load; back to the map");
    else if (differences_left_ < 1)
        AbortToMap("The differences level " + level.GetPath() +
                   " has no difference to find; back to the map");
    else if (!m_pCounter)
        AbortToMap(std::string("The differences screen has no ") + kCounterWidget +
                   "; back to the map");
    // A zero step brings the screen up to date without moving the blink timers. It runs after an
    // abort too, and the result returned is the base's, not that of the level's loading.
    Update(0.0f);
    return entered;
}

std::vector<std::string> OXRMinigameDFState::PicturesAhead() const {
    const OXRMinigameRecord* record = GetRecord();
    if (!record) return {};
    return LevelPictures(std::string(OXRMinigameDFData::kLevelFolder) + record->Data + ".lua",
                         "Image", OXRMinigameDFData::kImageFolder, false);
}

bool OXRMinigameDFState::Exit() {
    blinks_.clear();
    m_pHintSprite.reset();
    Level().Clear();
    return OXRMinigameState::Exit();
}

bool OXRMinigameDFState::Update(float dt) {
    OXRMinigameState::Update(dt);
    UpdateFirstHelp(save::kFirstHelpDF);
    // The pause (and every popup) holds the picture still.
    const float step = PopupVisible() ? 0.0f : dt;
    // Runs backwards so that erasing entry i does not shift the entries still to be visited.
    for (size_t i = blinks_.size(); i-- > 0;) {
        FoundBlink& blink = *blinks_[i];
        blink.timer.Step(step);
        // Each blink toggles at most once per update, about every 0.25 s. A sprite that starts
        // opaque goes clear, opaque, clear, opaque, clear: after 5 toggles, some 1.25 s, it ends
        // clear. That final colour is what makes the difference vanish, as the drawing does not
        // look at the found flag.
        if (blink.timer.remaining < 0.0f) {
            if (blink.sprite)
                blink.sprite->SetColor(blink.sprite->GetColor() == kOpaque ? kClear : kOpaque);
            --blink.count;
            blink.timer.Set(0.25f);
        }
        if (blink.count < 1) blinks_.erase(blinks_.begin() + long(i));
    }
    OXRMinigameDFData& level = Level();
    for (int i = level.GetCount() - 1; i >= 0; --i)
        if (ui::UISprite* sprite = level.GetLayer(i)->sprite.get()) sprite->UpdateAnimation(step);
    if (hint_particles_) {
        hint_particles_->Update(step);
        hint_marker_.Update(step, m_fHintShowTime > 0.0f && !PopupVisible(), m_pHintSprite.get(),
                            hint_particles_);
    }
    return true;
}

// Tries the point as it is and half a screen to either side, because a sprite has just one
// position. A click at x = 0.3 misses a piece at 0.8, but 0.3 + 0.5 hits it. The search starts at
// GetCount() - 2 to leave out the picture, which would otherwise take clicks meant for no
// difference.
int OXRMinigameDFState::FindAt(const math::Vec2& p) const {
    if (!mirror_cursor_) return -1;
    OXRMinigameDFData& level = Level();
    for (int i = level.GetCount() - 2; i >= 0; --i) {
        const OXR_MINIGAME_DF_DATA* layer = level.GetLayer(i);
        if (!layer->sprite || layer->found) continue;
        if (layer->sprite->HitTest(p, false) || layer->sprite->HitTest(p + kHalf, false) ||
            layer->sprite->HitTest(p - kHalf, false))
            return i;
    }
    return -1;
}

void OXRMinigameDFState::Found(int index) {
    OXR_MINIGAME_DF_DATA* layer = Level().GetLayer(index);
    if (!layer) return;
    // Set at once, while the sprite still blinks, so a second click or a hint cannot choose this
    // difference again.
    layer->found = true;
    auto blink = std::make_unique<FoundBlink>();
    blink->sprite = layer->sprite.get();
    blinks_.push_back(std::move(blink));
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    audio.PlayEvent(kEventNotifyUp, false, 1.0f);
    // Keeps the count from going below zero, so the step to 0 and the EndGame it triggers happen
    // once a round.
    if (!m_pCounter || differences_left_ <= 0) return;
    --differences_left_;
    m_pCounter->SetText(std::to_string(differences_left_));
    AddRoundMoney(ConstantInt(constant::kDfReward));
    CheckQuickBonus(ConstantInt(constant::kPieceQuickTime),
                    ConstantInt(constant::kPieceQuickBonus));
    if (differences_left_ == 0) {
        audio.PlayEvent(kEventFireworks, true, 1.0f);
        EndGame();
    }
}

void OXRMinigameDFState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    OXRMinigameState::OnMouseUp(button, position);
    if (!button || !position || !IsInputAllowed() || IsGameOver()) return;
    const int index = FindAt(*position);
    if (index >= 0) Found(index);
}

void OXRMinigameDFState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    // The second cursor sits on the same spot of the other half: 0.7 goes to 0.2, and 0.2 to 0.7.
    if (mirror_cursor_ && to) mirror_cursor_->SetPosition(to->x > 0.5f ? *to - kHalf : *to + kHalf);
    OXRMinigameState::OnMouseMove(from, to);
}

bool OXRMinigameDFState::ShowHint() {
    OXRMinigameDFData& level = Level();
    std::vector<int> left;
    for (int i = 0; i < level.GetCount() - 1; ++i)
        if (!level.GetLayer(i)->found) left.push_back(i);
    // Nothing to point at: the hint stays for later.
    if (left.empty() || IsGameOver()) return false;
    if (!OXRMinigameState::ShowHint()) return false;
    // The list is not empty here, so the modulo never divides by zero.
    const OXR_MINIGAME_DF_DATA* layer = level.GetLayer(left[size_t(std::rand()) % left.size()]);
    if (layer->sprite && layer->sprite->GetColor() == kOpaque) {
        // The marker gets its own copy of the picture at the same position, so the layer's sprite
        // stays untouched.
        m_pHintSprite = std::make_unique<ui::UISprite>();
        m_pHintSprite->Load(layer->sprite->GetImageName(), math::Vec2(0.0f, 0.0f),
                            math::Vec2(1.0f, 1.0f), false);
        m_pHintSprite->SetPosition(layer->sprite->GetPosition());
        m_pHintSprite->BuildMask();
        hint_marker_.Start(m_pHintSprite.get(), hint_particles_);
    }
    const OXRMinigameRecord* record = GetRecord();
    m_iElapsed += record ? record->HintTimePenalty : 10;
    return true;
}

bool OXRMinigameDFState::RenderBeforeUI() {
    OXRMinigameDFData& level = Level();
    // Back to front: the last layer, the picture, goes first and layer 0 ends on top of it.
    for (int i = level.GetCount() - 1; i >= 0; --i)
        if (ui::UISprite* sprite = level.GetLayer(i)->sprite.get()) sprite->Render();
    WindowHandler* window = WindowHandler::GetInstance();
    if (mirror_cursor_ && !PopupVisible() && (!window || window->HasFocus()))
        mirror_cursor_->Render();
    for (size_t i = blinks_.size(); i-- > 0;) {
        FoundBlink& blink = *blinks_[i];
        // The loop over the layers has already drawn the right half. Here the sprite is moved left
        // by half a screen, drawn and put back; FindAt and the next frame rely on the restored
        // position. Clear phases are skipped.
        if (blink.count <= 0 || !blink.sprite || blink.sprite->GetColor() != kOpaque) continue;
        const math::Vec2 at = blink.sprite->GetPosition();
        blink.sprite->SetPosition(at - kHalf);
        blink.sprite->Render();
        blink.sprite->SetPosition(at);
    }
    return true;
}

bool OXRMinigameDFState::RenderAfterUI() {
    if (hint_particles_) hint_particles_->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    return OXRMinigameState::RenderAfterUI();
}

OXRMinigameDFState* GetStateMinigameDF() {
    return gameflow::FindState<OXRMinigameDFState>(OXRMinigameDFState::kName);
}

}  // namespace oxr
