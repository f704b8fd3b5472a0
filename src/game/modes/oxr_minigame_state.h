// The state "minigame": the base of the eight minigame modes (each a state "minigame_" + the
// record's Type), and the state of a minigame whose mode is not known. It plays the minigame
// of the location and slot the save names (integers 302 and 303).
//
// What every mode shares lives here: the play clock and the time bonus, the one hint that
// regrows, its bar and the hint dog, the game's money with its count-up and the quick bonus,
// the stories before and after a game, the end of the game (money, stars, story level, written
// to the store at once), the summary and the way back to the shop, the banner popups, the
// pause, the first-play help, the developer keys and the F1 spawn layout editor host.
//
// A mode binds its widgets (the m_p* pointers) in its Enter before calling the base Enter,
// draws its picture or room in RenderBeforeUI, calls AddRoundMoney, CheckQuickBonus, the
// banners and EndGame while it plays, and overrides ShowHint (calling the base body).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/editor_host.h"
#include "gameflow/game_state.h"
#include "render/picture_preload.h"
#include "uikit/ui_sprite.h"

struct lua_State;

namespace ui {
class UIWidget;
class UIProgress;
}  // namespace ui

namespace oxr {

struct OXRMinigameRecord;
class OXRLayout;
class OXRModeStory;

class OXRMinigameState : public gameflow::UIState {
public:
    static constexpr const char* kName = "minigame";
    static constexpr const char* kUIFile = "ui/oxr_game.ui";
    // The widget that names the minigame played.
    static constexpr const char* kTitleWidget = "minigame_title";

    // Widgets bound by name inside a mode's panel.
    static constexpr const char* kCounterWidget = "minigame_counter";
    static constexpr const char* kHintWidget = "minigame_hint";
    static constexpr const char* kHintButtonWidget = "minigame_hintbtn";
    static constexpr const char* kDogWidget = "puppy_biped";
    static constexpr const char* kMoneyWidget = "money_counter";
    static constexpr const char* kHelpButtonWidget = "minigame_helpbtn";
    static constexpr const char* kProgressWidget = "minigame_progress";
    static constexpr const char* kClockWidget = "minigame_clock";
    static constexpr const char* kHintTextWidget = "hint_text";

    // Popups the base shows and hides.
    static constexpr const char* kPausePopup = "pause";
    static constexpr const char* kSettingsPopup = "settings";
    static constexpr const char* kSummaryPopup = "minigame_summary";

    // The script of a mode's button that leaves a game early: stars kept, back to the map.
    static constexpr const char* kLeaveEarlyScript = "SetStarToCurrent(0); GoToState('map');";
    static constexpr const char* kQuickFindImage = "ui_quickfind_001";
    // The developer's key that opens and closes the spawn layout editor (F1).
    static constexpr int kLayoutEditorKey = 0x70;

    OXRMinigameState(camera::FbCamera* camera, const std::string& ui_file,
                     const std::string& enter_script, const std::string& exit_script);
    ~OXRMinigameState() override;

    // The record of the minigame played, or null.
    const OXRMinigameRecord* GetRecord() const;
    // Its Data (the level or room), empty without a record.
    std::string GetDataName() const;

    // --- game state -------------------------------------------------------------------------
    bool Enter() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool UpdateInTransition(float dt) override;
    void OnFocusLost() override;
    // Draws the open layout editor, then the quick-find sprite.
    bool RenderAfterUI() override;
    // The title widget of the state's panel shows the minigame's Data.
    bool OnEnter() override;
    // Under the fade that leads to the mode (from the map): the first frame lists the pictures
    // the mode will load for its record (PicturesAhead), then its panels' pictures not made
    // yet; the second reads what the mode reads once (DataAhead); the next ones decode the
    // pictures and write their rows into textures a share a frame. Enter then takes them as it
    // loads.
    void LoadAhead() override;
    // The picture files the mode loads when entered for the current record (its background,
    // its room's or level's pictures); none by default.
    virtual std::vector<std::string> PicturesAhead() const { return {}; }
    // What the mode reads or makes once and would otherwise read in the frame it is entered
    // (its tables, sprites, particle effects); nothing by default.
    virtual void DataAhead() {}
    const PicturePreload& GetPicturesAhead() const { return m_Ahead; }
    // Whether the modes load their pictures ahead (on by default; off, each loads them in the
    // frame it is entered).
    static void SetLoadAhead(bool on);

    // --- hooks of the modes -----------------------------------------------------------------
    // Uses up the hint: false (and "hint_not_ready_1") when none is ready. A mode calls this
    // body, and only when it returns true shows its hint and adds the record's
    // HintTimePenalty to the clock.
    virtual bool ShowHint();
    // Called once per counted second of play.
    virtual void OnSecondTick() {}

    // --- input ------------------------------------------------------------------------------
    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;
    // The open layout editor gets the release; a running story gets the click; a stale
    // "cutscene_ui" popup with no story is logged and hidden.
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseHeld(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseWheel(int direction, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;
    void OnKeyDown(input::KeyState* key) override;
    void OnKeyHeld(input::KeyState* key) override;
    // Esc: the settings popup closes, else the pause opens or closes. Developer keys for the
    // developer profile (A restart, Ctrl+D highlight, Ctrl+H hint, K/L money, Ctrl+N EndGame,
    // Q quick find, Ctrl+T/Ctrl+Y clock, F1 the spawn layout editor).
    void OnKeyUp(input::KeyState* key) override;

    // --- Lua --------------------------------------------------------------------------------
    void ShowPauseMenu();
    void HidePauseMenu();
    void ShowMinigameSummary();
    void HideMinigameSummary();
    // Ends the game once: time bonus, money, stars, story level, the outro story; the store is
    // written at once. Later calls change nothing.
    void EndGame();
    // The help prompt of the current mode; nothing without a record.
    void PopHelp();
    // OK of the untimed money box: the summary's leave script (the final story once).
    void LeaveAfterGame();

    // --- for the modes ----------------------------------------------------------------------
    // False while a story runs or any popup is visible.
    bool IsInputAllowed() const;
    bool IsStoryRunning() const;
    // n > 0 is counted up one unit a frame; n <= 0 counts all pending money at once.
    void AddRoundMoney(int n);
    // Timed play only: true (bonus added, quick-find effect) when the previous find was at
    // most `quick_time` seconds ago; the first find of a game never is.
    bool CheckQuickBonus(int quick_time, int bonus);
    // Hints available += n (at most 1), regrowth restarted, the dog and bar follow.
    void AddHints(int n);
    // The dog barks, then plays `name`.
    void SetDogAnimation(ui::UIWidget* dog, const std::string& name);
    void UpdateMoneyText();
    void RefreshClock();
    void ShowFailedBanner();
    void ShowRoundBanner(int number);
    void ShowCompletedBanner();
    // The quick-find sprite rises from the pointer.
    void StartQuickFind();
    // The level's data is missing or broken: the log's error, the game's input closed, and
    // back to the map with the slot's stars unchanged (none earned).
    void AbortToMap(const std::string& message);
    // True in timed play (save integer 505 is 2).
    static bool IsTimedPlay();
    // The time bonus of `elapsed` seconds in timed play; 0 untimed.
    static int TimeBonus(int elapsed);
    // The five digit characters of the clock for `seconds` (hours clamped to 9:59:59).
    static std::string ClockDigits(int seconds);

    // --- state, for the modes and tests -----------------------------------------------------
    bool IsGameOver() const { return m_bGameOver; }
    bool IsSummaryPending() const { return m_bSummaryPending; }
    int GetStars() const { return m_iStars; }
    int GetHints() const { return m_iHints; }
    int GetElapsed() const { return m_iElapsed; }
    void SetElapsed(int seconds) { m_iElapsed = seconds; }
    int GetRoundMoney() const { return m_iRoundMoney; }
    int GetPendingMoney() const { return m_iPendingMoney; }
    int GetRoundTotal() const { return m_iRoundTotal; }
    int GetQuickBonus() const { return m_iQuickBonus; }
    float GetHintRegrowth() const { return m_fHintRegrowth; }
    float GetHintShowTime() const { return m_fHintShowTime; }
    // What the hint shown last marks (null before the first).
    ui::UISprite* GetHintSprite() const { return m_pHintSprite.get(); }
    bool GetTimePaused() const { return m_bTimePaused; }
    ui::UIWidget* GetPanel() const { return m_pPanel; }
    OXRLayout* GetLayout() const { return m_pLayout.get(); }
    // The F1 editor host of the spawn layout (the editors install its factory).
    editor::EditorSlot<OXRLayout>& GetLayoutEditor() { return m_LayoutEditor; }

protected:
    // Binds the base's widgets by name inside `panel` (each null when absent): counter, hint,
    // hint button, money counter, help button (`help_button` is the name to look for first;
    // "minigame_helpbtn" after it), bar and clock. The panel becomes m_pPanel.
    void BindWidgets(ui::UIWidget* panel, const std::string& help_button = kHelpButtonWidget);
    // The mode's first-play help: once per profile, when tutorials are on and its save
    // integer is 0, once no story runs.
    void UpdateFirstHelp(int save_index);
    // The sound bank's (or the catalogue's) sound of that name; `flush` plays it at once.
    static void Play(const char* sound, bool flush = false);

    // A new, empty spawn layout in place of the one held (the open editor is closed first, so
    // it never edits a deleted layout); the new layout.
    OXRLayout* NewLayout();

    bool m_bDebugHighlight = false;
    bool m_bGameOver = false;
    int m_iStars = 0;
    int m_iHints = 0;
    int m_iHintIndex = -1;
    ui::UIWidget* m_pPanel = nullptr;
    ui::UIWidget* m_pCounter = nullptr;
    ui::UIWidget* m_pHintWidget = nullptr;
    ui::UIWidget* m_pHintButton = nullptr;
    ui::UIWidget* m_pMoneyCounter = nullptr;
    ui::UIWidget* m_pHelpButton = nullptr;
    ui::UIWidget* m_pClock = nullptr;
    ui::UIWidget* m_pClockDigits[5] = {};
    bool m_bPlainClockDigits = true;
    ui::UIProgress* m_pHintProgress = nullptr;
    std::unique_ptr<OXRLayout> m_pLayout;
    editor::EditorSlot<OXRLayout> m_LayoutEditor;
    int m_iPendingMoney = 0;
    int m_iRoundMoney = 0;
    int m_iRoundTotal = 0;
    std::unique_ptr<OXRModeStory> m_pStory;
    float m_fBannerTime = 0.0f;
    bool m_bSummaryPending = false;
    float m_fSecondTimer = 1.0f;
    int m_iElapsed = 0;
    bool m_bTimePaused = false;
    float m_fHintRegrowth = 0.0f;
    float m_fHintShowTime = 0.0f;
    float m_fSinceLastFind = 999.0f;
    int m_iQuickBonus = 0;
    ui::UISprite m_QuickFindSprite;
    float m_fQuickFindTime = 0.0f;
    std::unique_ptr<ui::UISprite> m_pHintSprite;
    math::Counter m_DogBarkTimer;
    std::string m_DogNextAnim;
    bool m_bDogBarking = false;
    bool m_bHintRegrowth = true;
    bool m_bShowRoundBanner = false;
    bool m_bShowFailedBanner = false;

private:
    void UpdateTimers(float dt);
    void UpdateBanners(float dt);
    // The summary's OK takes clicks once its figures and stars are drawn (oxr_minigame_summary).
    void UpdateSummaryButton();
    void UpdateQuickFind(float dt);
    void PutDogAnimation(ui::UIWidget* dog, const std::string& name);
    void ShowHintBar(bool on);
    void OnDeveloperKey(int key, bool ctrl);
    void ToggleLayoutEditor();
    // The pause popup's buttons: resume, the settings, and leaving early for the map.
    void WirePauseMenu();
    // The summary's leave script; the final story's the first time the story is over.
    std::string LeaveScript(bool mark_final_shown);

    PicturePreload m_Ahead;
    bool m_bDataAhead = false;  // DataAhead ran under this fade
    bool m_bEndPaid = false;
    bool m_bAborting = false;
    bool m_bSummaryOkHeld = false;  // the summary's OK waits for its figures and stars
};

OXRMinigameState* GetStateMinigame();
// The mode state the game flow shows now, or null when it is no minigame.
OXRMinigameState* GetCurrentMinigameState();
// Lua: the class "OXRMinigameState" and the getter "GetStateMinigame".
void RegisterOXRMinigameStateLua(lua_State* L);

}  // namespace oxr
