// Popups: .ui panels shown above the current screen with a shared dimming panel behind them.
// UIPopupManager owns every popup, shows and hides them by panel name or by file (any letter
// case) with the enter and leave animations of infos/popup_anim.lua, keeps the dim panel
// directly below the lowest visible popup and fades it in and out in 0.5 s, and fills the two
// standard boxes: a yes/no question ("YesNo") and a message prompt ("Prompt").
//
// A popup whose panel is still animating does not react: clicks on its buttons are ignored, so
// an action behind a button runs once and never on a box still moving; a hide asked for meanwhile
// happens when the animation ends.
//
// infos/popup_anim.lua defines StartAnimations and EndAnimations (arrays of names) and one
// array of step tables per name; a step reads Duration (1.0), Audio, Pos, From, To, Anim and
// XFade ({from alpha, to alpha}).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/state_holder.h"
#include "gameflow/transition.h"
#include "uikit/ui_manager.h"
#include "uikit/widget_types.h"

namespace ui {
class UIWidget;
class UIMover;
}  // namespace ui

namespace gameflow {

class UIPopup {
public:
    // Loads the panel from the file, hidden; a widget named `close_button` closes the popup.
    UIPopup(const std::string& name_or_file, const std::string& close_button);
    virtual ~UIPopup();
    UIPopup(const UIPopup&) = delete;
    UIPopup& operator=(const UIPopup&) = delete;

    // Visible, blocking everything below, in front; at its place at once or with a start
    // animation.
    virtual void Show(bool instant);
    // Plays an end animation that hides the panel (at once when there is none).
    virtual void Hide();
    virtual void HideNow();
    virtual void OnNavigate(int dx, int dy, int action);

    ui::UIWidget* GetWidget(const std::string& name) const;
    void SetWidgetCallback(const std::string& widget, int event, ui::EventCallback callback);
    // The widget's click under the popups' rule: ignored while this popup is hidden or still
    // animating. False when the panel has no such widget.
    bool SetButtonCallback(const std::string& widget, ui::EventCallback callback);
    // Shown and standing still: its buttons answer.
    bool TakesClicks() const { return IsVisible() && !IsAnimating(); }
    void RegisterPopupButton(const std::string& widget, const std::string& popup,
                             ClickCallback click);
    // The widget closes this popup, then starts a transition to `target`.
    void RegisterTransitionButton(const std::string& widget, const std::string& target,
                                  const std::string& extra, TransitionCallback end_callback);
    // The close button's action: hidden through the manager (which keeps the dim panel right).
    void Close();

    bool IsVisible() const;
    bool IsAnimating() const;
    const std::string& GetName() const { return name_; }
    const std::string& GetFile() const { return file_; }
    const std::string& GetCloseButton() const { return close_button_; }
    ui::UIWidget* GetPanel() const { return panel_; }
    // The UI manager deleted or reloaded the panel; a reloaded one gets its close button again.
    void ReplacePanel(ui::UIWidget* panel);
    bool GetBlockAll() const { return block_all_; }
    void SetBlockAll(bool on) { block_all_ = on; }

private:
    void AttachCloseButton();

    std::string name_;
    std::string file_;
    std::string close_button_;
    ui::UIWidget* panel_ = nullptr;
    bool block_all_ = true;
};

class UIPopupAnimations : public script::StateHolder {
public:
    static constexpr const char* kFile = "infos/popup_anim.lua";

    // The one set of animations; loads infos/popup_anim.lua when first used.
    static UIPopupAnimations* GetInstance();
    UIPopupAnimations();

    // Reads `file` (kept open) and its two name lists; false (logged) when it does not run.
    bool LoadFile(const std::string& file);
    // Attaches the steps of the named animation to the panel (its movers cleared first).
    void Play(ui::UIWidget* panel, const std::string& animation, float delay, bool hide_at_end,
              ui::MoverCallback end_callback);
    // A random name of the list; empty when the list is empty.
    std::string PickStartAnimation() const;
    std::string PickEndAnimation() const;
    const std::vector<std::string>& GetStartAnimations() const { return start_; }
    const std::vector<std::string>& GetEndAnimations() const { return end_; }
    // Closes the file; the next GetInstance reads it again (after a shut-down).
    void Forget();

private:
    friend class UIPopupManager;
    // The instance without loading the file.
    static UIPopupAnimations& Instance();

    std::vector<std::string> start_;
    std::vector<std::string> end_;
    std::string file_ = kFile;  // the file read, named by the steps' faults
    bool tried_ = false;
};

class UIPopupManager : public ui::PanelWatcher {
public:
    static constexpr float kDimFade = 0.5f;

    static UIPopupManager* GetInstance();
    UIPopupManager();
    ~UIPopupManager() override;
    UIPopupManager(const UIPopupManager&) = delete;
    UIPopupManager& operator=(const UIPopupManager&) = delete;

    // A popup already known under that name or file is returned (with a warning).
    UIPopup* AddPopup(const std::string& name_or_file, const std::string& close_button);
    // By panel name or file, any case; with `bring_to_front`, swapped to the list's front.
    UIPopup* FindPopup(const std::string& name_or_file, bool bring_to_front);
    UIPopup* ShowPopup(const std::string& name_or_file, bool instant);
    // Asked for while the popup is animating, the hide happens when the animation ends (unless
    // the popup is shown again or hidden otherwise first).
    void HidePopup(const std::string& name_or_file);
    // A hide of the popup waits for its animation to end.
    bool HideWaits(const UIPopup* popup) const;
    void HideAllPopups(bool animated);
    int GetVisibleCount() const;
    int GetAnimatingCount() const;
    // Loads the dim panel, once.
    void SetDimPanel(const std::string& ui_file);
    ui::UIWidget* GetDimPanel() const { return dim_; }
    // The widget opens the popup when clicked.
    void RegisterPopupButton(ui::UIWidget* widget, const std::string& popup, ClickCallback click);
    // The "YesNo" popup with the message and the two labels; a click calls the matching
    // callback, then hides the popup. False (logged) when the popup or its widgets are missing.
    bool ShowYesNo(const std::string& message, ui::EventCallback yes, ui::EventCallback no,
                   bool instant, const std::string& yes_label, const std::string& no_label);
    // The "Prompt" popup with a title, a message and the button's label; "btn_ok" calls the
    // callback, then hides the popup.
    bool ShowPrompt(const std::string& name, const std::string& message, const std::string& button,
                    ui::EventCallback callback);
    // The dim panel's upkeep, every frame with a current state. With two or more popups shown,
    // the dim panel is also drawn right under the top one, so the popups below look inactive.
    void Update();
    virtual void OnNavigate(int dx, int dy, int action);
    // Deletes every popup and button entry and forgets the dim panel.
    void Clear();
    // Shut-down: Clear, and the animations file is read again by the next run.
    void Shutdown();

    const std::vector<std::unique_ptr<UIPopup>>& GetPopups() const { return popups_; }

    // ui::PanelWatcher: popups, the dim panel and the popup buttons follow a reload and forget
    // a deletion.
    void OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) override;

private:
    struct PopupButton {
        std::string popup;
        ui::UIWidget* widget = nullptr;
        ClickCallback click;
    };

    void HidePopup(UIPopup* popup);
    // Starts the dim panel's 0.5 s fade to transparent, after which it hides.
    void FadeOutDim();
    // Draws the dim panel under the top popup while two or more popups are shown.
    void UpdateShade();
    void OnPopupButton(ui::UIWidget* widget);
    void OnYesNo(int event, ui::UIWidget* widget);
    void OnPromptOk(int event, ui::UIWidget* widget);

    std::vector<std::unique_ptr<PopupButton>> buttons_;
    std::vector<std::unique_ptr<UIPopup>> popups_;
    ui::UIWidget* yes_ = nullptr;
    ui::UIWidget* no_ = nullptr;
    ui::EventCallback yes_callback_;
    ui::EventCallback no_callback_;
    ui::EventCallback prompt_callback_;
    ui::UIWidget* dim_ = nullptr;
    bool dim_fading_out_ = false;
    // Popups hidden while others stay: they animate out on top but no longer count as the top.
    std::vector<const UIPopup*> closing_;
    // Popups whose hide was asked for while they animated: hidden when they stand still.
    std::vector<UIPopup*> hide_waiting_;
};

inline UIPopupManager* Popups() { return UIPopupManager::GetInstance(); }
// A popup is visible or still sliding (the game's screens hold their input and timers then).
bool PopupShows();

}  // namespace gameflow
