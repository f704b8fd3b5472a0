/*
 * Runs a jigsaw round. Enter loads the level and its layout, builds the pieces at their places and
 * scatters them; the mouse handlers then pick, carry and drop them through m_Board. Once all are
 * placed, Update waits a short delay and calls Complete, which shows the finished picture and the
 * continue button. The button's script calls QueueEndGame, and the next Update ends the game.
 * m_bAllPlaced blocks picking during the delay, and m_bCompleteShown keeps Complete from running
 * twice.
 */
#include "game/modes/pictures/oxr_minigame_js_state.h"
#include "game/data/oxr_constants.h"

#include <cstdlib>

#include "core/log.h"
#include "game/data/oxr_tables.h"
#include "game/modes/oxr_layout.h"
#include "game/modes/oxr_mode_pictures.h"
#include "game/modes/pictures/oxr_js_data.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio_manager.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace oxr {

namespace {

// PicturesAhead and the loading code both build their paths with these three helpers, so the names
// announced ahead match the ones loaded later.
std::string BackgroundPicture(const std::string& data) { return "jigsaw/" + data + "_bg.png"; }
std::string CompletePicture(const std::string& data) { return "jigsaw/" + data + "_complete.jpg"; }
std::string LevelFile(const std::string& data) { return "levels/" + data + ".lua"; }

}  // namespace

OXRMinigameJSState::OXRMinigameJSState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script),
      m_CompleteDelay(kCompleteDelay) {}

OXRMinigameJSState::~OXRMinigameJSState() {
    m_Board.Clear();
    if (m_pCorrectParticles) part2d::Part2DCache::GetInstance()->Release(m_pCorrectParticles);
}

// The order matters: BuildPuzzle reads the placed brightness and Scatter reads the layout that
// LoadLevel has filled. When LoadLevel fails the board stays empty, and Update does not take an
// empty board for a finished puzzle.
bool OXRMinigameJSState::Enter() {
    ui::UIWidget* panel = GetUIMan() ? GetUIMan()->GetPanel(kPanel) : nullptr;
    BindWidgets(panel);
    m_pContinue = panel ? panel->GetWidgetByName(kContinueWidget) : nullptr;
    m_fPlacedBrightness = OXRJSBoard::kPlacedBrightness;
    m_bPlainClockDigits = false;
    m_CompleteDelay.Set(kCompleteDelay);
    const bool result = OXRMinigameState::Enter();
    if (!m_pCorrectParticles)
        m_pCorrectParticles = part2d::Part2DCache::GetInstance()->Get(kParticles);
    if (m_pContinue) m_pContinue->SetIsVisible(false);
    // A request left over from an earlier round would end this one in the Update(0.0f) below.
    m_bQueueEndGame = false;
    m_iCounterValue = 1;
    if (m_pCounter) m_pCounter->SetText(std::to_string(m_iCounterValue));
    if (LoadLevel()) {
        BuildPuzzle();
        Scatter();
    }
    Update(0.0f);
    return result;
}

std::vector<std::string> OXRMinigameJSState::PicturesAhead() const {
    const OXRMinigameRecord* record = GetRecord();
    if (!record || record->Type != "js") return {};
    const std::string data = GetDataName();
    std::vector<std::string> pictures = {BackgroundPicture(data), CompletePicture(data)};
    for (std::string& piece : LevelPictures(LevelFile(data), "Name", "", true))
        pictures.push_back(std::move(piece));
    return pictures;
}

// Fails in two ways. A slot that is no jigsaw only logs a warning and leaves the table empty; a
// level that does not load or does not fit its layout sends the player back to the map. The board
// is cleared first, so no failure leaves old pieces behind.
bool OXRMinigameJSState::LoadLevel() {
    m_Board.Clear();
    const OXRMinigameRecord* record = GetRecord();
    if (!record || record->Type != "js") {
        // entered by hand, not from a jigsaw's location slot: nothing to lay out, nothing broken
        VT_LOG(MSG_WARNING,
               "jigsaw: the current location slot is no jigsaw; the table stays empty");
        return false;
    }
    const std::string data = GetDataName();
    const std::string level = LevelFile(data);
    const std::string layout = "layouts/" + data + ".lua";
    OXRMinigameJSData& pieces = GetMinigameJSData();
    // the loader logs "Unable to load JS files from file ...!" itself
    if (!pieces.Load(level)) {
        AbortToMap("the jigsaw " + data + " has no level " + level);
        return false;
    }
    NewLayout()->Load(layout);
    // Judges the level by its number of pieces against the number of layout points. An empty text
    // means it can be played; any other text is the reason handed to AbortToMap.
    const std::string problem =
        JSLevelProblem(level, pieces.PieceCount(), layout, m_pLayout->GetCount());
    if (!problem.empty()) {
        AbortToMap(problem);
        return false;
    }
    return true;
}

// Resets the round's flags and makes one piece for each level record that is a piece. Names follow
// the record's index, not the place on the board: if records 0 and 2 are pieces and 1 is not, they
// become js_item_0 and js_item_2.
void OXRMinigameJSState::BuildPuzzle() {
    m_bAllPlaced = false;
    m_bCompleteShown = false;
    const std::string data = GetDataName();
    m_pBackground.reset();
    m_pComplete.reset();
    if (m_pPanel) {
        m_pBackground = std::make_unique<ui::UISprite>();
        m_pBackground->Load(BackgroundPicture(data), math::Vec2(0, 0), math::Vec2(1, 1), false);
        m_pComplete = std::make_unique<ui::UISprite>();
        m_pComplete->Load(CompletePicture(data), math::Vec2(0, 0), math::Vec2(1, 1), false);
    }
    OXRMinigameJSData& level = GetMinigameJSData();
    for (int i = 0; i < level.Count(); ++i) {
        OXR_MINIGAME_JS_DATA* record = level.GetAt(i);
        record->used = false;
        if (!record->IsPiece()) continue;
        record->used = true;
        auto piece = std::make_unique<OXRJSPiece>();
        piece->name = "js_item_" + std::to_string(i);
        piece->data_index = record->index;
        piece->sprite.Load(record->Name, math::Vec2(0, 0), math::Vec2(1, 1), false);
        if (!piece->sprite.BuildMask())
            VT_LOG(MSG_WARNING, "jigsaw " << data << ": the piece picture " << record->Name
                                          << " did not load; it cannot be taken");
        piece->sprite.SetAnimTime(0.0f);
        // Every piece starts on its own place, and Scatter moves it away afterwards. Brightness
        // and its target are set equal, so nothing fades at the start.
        piece->place = record->Place();
        piece->sprite.SetPosition(piece->place);
        piece->brightness_target = piece->brightness = m_fPlacedBrightness;
        // The board owns the piece from here on; the local pointer is empty after the move.
        m_Board.Add(std::move(piece));
    }
}

void OXRMinigameJSState::Scatter() {
    if (!m_pLayout) return;
    // A shuffled copy of the points: the layout keeps its order (the editor shows and saves it).
    std::vector<math::Vec2> centres;
    for (const auto& p : m_pLayout->GetPoints()) centres.push_back(math::Vec2(p->x, p->y));
    const int n = int(centres.size());
    // Swapping keeps each point exactly once, so no two pieces share an entry. With points A, B, C
    // and random indices 2, 0, 1 the order goes C B A, then B C A, then B A C, and piece 0 lies on
    // B. Without points the loop does not run, so there is no modulo by zero.
    for (int i = 0; i < n; ++i) std::swap(centres[size_t(i)], centres[size_t(std::rand() % n)]);
    m_Board.Scatter(centres);
}

// Throws half of the first group's GetMaxC() at the piece's centre, and does nothing when the
// effect or that group is absent.
void OXRMinigameJSState::Burst(const OXRJSPiece& piece) {
    if (!m_pCorrectParticles || !m_pCorrectParticles->GetGroup(0)) return;
    m_pCorrectParticles->Burst(m_pCorrectParticles->GetGroup(0)->GetMaxC() / 2, piece.Centre());
}

bool OXRMinigameJSState::Update(float dt) {
    const bool result = OXRMinigameState::Update(dt);
    // A popup (the pause, a story) took the pointer: a piece in hand goes back, or it would
    // follow the pointer with no button down after the popup closed.
    if (m_Board.Held() && !IsInputAllowed()) m_Board.PutBack();
    UpdateFirstHelp(kHelpSave);
    if (m_pCorrectParticles) m_pCorrectParticles->Update(dt);
    // the open editor freezes the puzzle
    if (m_LayoutEditor.IsOpen()) return result;
    m_Board.Animate(dt);
    if (m_pBackground) m_pBackground->UpdateAnimation(dt);
    // Takes up the request made by the continue button, or by Complete when there is no button.
    // The flag is lowered so that EndGame is called once for each request.
    if (m_bQueueEndGame) {
        if (m_pContinue) m_pContinue->SetIsVisible(false);
        EndGame();
        m_bQueueEndGame = false;
    }
    const bool continue_shows = m_pContinue && m_pContinue->GetIsVisible();
    // The delay runs only while all pieces are placed and no popup shows, so a pause in the middle
    // of it does not use it up. The count test keeps an empty table from being completed.
    if (!m_bGameOver && !m_bCompleteShown && !gameflow::PopupShows() && !continue_shows &&
        m_Board.Count() > 0 && m_Board.AllPlaced()) {
        m_CompleteDelay.Tick(dt);
        if (m_CompleteDelay.IsDone()) Complete();
    }
    return result;
}

// Called once a round, from Update, when the delay is over. It does not end the game itself: it
// leaves that to the button's script or, without a button, to the queued flag.
void OXRMinigameJSState::Complete() {
    m_bAllPlaced = false;
    m_Board.Release();
    m_Board.LightAll();
    for (const auto& piece : m_Board.Pieces()) Burst(*piece);
    audio::AudioManager::GetInstance().PlaySound("fireworks_detonate", true);
    // the clock stands still from the effects on
    m_bTimePaused = true;
    if (m_pContinue) {
        m_pContinue->SetIsVisible(true);
        // Drops movers still on the button, so that the new fade from 0 to 1 is the only one
        // acting on it.
        m_pContinue->ClearMovers();
        m_pContinue->AddPartFade(1.0f, 0.2f, 0.0f, 1.0f, kParticles);
        m_pContinue->SetEventScript(ui::EVENT_LMB_RELEASE, kContinueScript);
    } else {
        // without the button nothing could end the game
        VT_LOG(MSG_WARNING, "jigsaw " << GetDataName() << ": no " << kContinueWidget
                                      << " widget; the game ends at once");
        m_bQueueEndGame = true;
    }
    m_bCompleteShown = true;
    if (m_pComplete) m_pComplete->SetColor(0xFFFFFFFFu);
}

// Drawn from back to front: the table, the pieces, then the finished picture over them.
bool OXRMinigameJSState::RenderBeforeUI() {
    if (m_pBackground) m_pBackground->Render();
    m_Board.Draw();
    if (m_bCompleteShown && m_pComplete) m_pComplete->Render();
    return true;
}

bool OXRMinigameJSState::RenderAfterUI() {
    if (m_pCorrectParticles) m_pCorrectParticles->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    return OXRMinigameState::RenderAfterUI();
}

// Both tests come before the base call, which spends the hint. They also guard the code below: a
// board with pieces has a front one, and one that is not finished has at least one loose piece, so
// the modulo is never by zero.
bool OXRMinigameJSState::ShowHint() {
    // a hint is never spent on a finished puzzle
    if (m_Board.Count() == 0 || m_Board.AllPlaced()) return false;
    if (!OXRMinigameState::ShowHint()) return false;
    std::vector<OXRJSPiece*> loose;
    for (const auto& piece : m_Board.Pieces())
        if (!piece->placed) loose.push_back(piece.get());
    // piece 0 first, then one at random among the loose ones
    OXRJSPiece* target = m_Board.Pieces().front()->placed
                             ? loose[size_t(std::rand() % int(loose.size()))]
                             : m_Board.Pieces().front().get();
    // a hinted piece in the player's hand is let go, so its drop pays nothing
    if (m_Board.Held() == target) m_Board.Release();
    m_Board.SnapTest(*target, true, true);
    // Same step as after a drop: no piece can be taken between the last placement and Complete.
    if (m_Board.AllPlaced()) m_bAllPlaced = true;
    const OXRMinigameRecord* record = GetRecord();
    // The hint is paid for in time: the record's penalty, or 10 without a record.
    m_iElapsed += record ? record->HintTimePenalty : 10;
    return true;
}

bool OXRMinigameJSState::CanTake() const {
    return IsInputAllowed() && !m_LayoutEditor.IsOpen() && !m_bAllPlaced && !m_Board.Held();
}

void OXRMinigameJSState::OnMouseDown(input::MouseButton* button, math::Vec2* position) {
    OXRMinigameState::OnMouseDown(button, position);
    if (button && position && CanTake()) m_Board.Pick(*position);
}

// With the button down, a pointer that slides onto a loose piece takes it as well. CanTake refuses
// once a piece is in hand, so the held one is not swapped for another.
void OXRMinigameJSState::OnMouseHeld(input::MouseButton* button, math::Vec2* position) {
    OXRMinigameState::OnMouseHeld(button, position);
    if (position && CanTake()) m_Board.Pick(*position);
}

void OXRMinigameJSState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    if (to) m_Board.Carry(*to);
    OXRMinigameState::OnMouseMove(from, to);
}

void OXRMinigameJSState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    OXRMinigameState::OnMouseUp(button, position);
    if (!m_Board.Held()) return;
    // A release the game does not take still lets go of the piece.
    if (!IsInputAllowed() || m_LayoutEditor.IsOpen()) {
        m_Board.PutBack();
        return;
    }
    // Null when the drop placed nothing, and then nothing is paid. This is the only place that
    // pays for a piece, which is why hinted pieces earn no money.
    OXRJSPiece* placed = m_Board.Drop();
    if (!placed) return;
    if (m_Board.AllPlaced()) m_bAllPlaced = true;
    AddRoundMoney(ConstantInt(constant::kJsReward));
    CheckQuickBonus(ConstantInt(constant::kPieceQuickTime),
                    ConstantInt(constant::kPieceQuickBonus));
    Burst(*placed);
}

OXRMinigameJSState* GetStateMinigameJS() {
    return gameflow::FindState<OXRMinigameJSState>(OXRMinigameJSState::kName);
}

}  // namespace oxr
