// hom::HOMMinigameUI: the panel of a minigame: the generic kind ("default", "ui_generic") with
// the close and skip buttons, the text list "ui_ho" (list widget "ho_list", leave button
// "ho_leave"), the icon list "ui_hosprite" (sprites "ICON_<name>_sm") and the message kind
// "ui_simonsays" (the UI prompt). The holder makes it by the record's UIType and links it with
// the minigame, which shows, hides and fills it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "minigames/base/hom_minigame_base.h"

namespace ui {
class UIWidget;
class UIListWidget;
}  // namespace ui

namespace hom {

class HOMRoom;
class HOMMinigame;
class HOMMinigameHolder;

class HOMMinigameUI {
public:
    HOMMinigameUI(HOMRoom* room, ui::UIWidget* panel) : room_(room), panel_(panel) {}
    virtual ~HOMMinigameUI() = default;
    HOMMinigameUI(const HOMMinigameUI&) = delete;
    HOMMinigameUI& operator=(const HOMMinigameUI&) = delete;

    virtual void Bind() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Update(float /*seconds*/) {}
    virtual void Render() {}
    virtual bool ShowsItemList() const { return false; }
    virtual bool TakesMessages() const { return false; }
    virtual void ClearList() {}
    virtual void OnComplete() {}
    virtual void OnSkipButton() {}
    virtual void OnCloseButton() {}
    virtual void SetList(const std::vector<HOMListEntry>& /*entries*/, int /*count*/,
                         bool /*resort*/) {}
    virtual void ShowMessage(const std::wstring& /*text*/, const std::wstring& /*title*/) {}
    virtual bool IsBusy() const { return false; }

    void SetMinigame(HOMMinigame* minigame) { minigame_ = minigame; }
    void SetHolder(HOMMinigameHolder* holder) { holder_ = holder; }

protected:
    HOMRoom* room_;
    HOMMinigame* minigame_ = nullptr;
    HOMMinigameHolder* holder_ = nullptr;
    ui::UIWidget* panel_;
};

// Close, skip and hint buttons ("minigame_close", "minigame_skip", "minigame_hint").
class HOMGenericUI : public HOMMinigameUI {
public:
    HOMGenericUI(HOMRoom* room, ui::UIWidget* panel)
        : HOMMinigameUI(room, panel), self_(std::make_shared<HOMGenericUI*>(this)) {}
    // The panel's buttons may outlive this UI (a room left with its puzzle open): their
    // handlers then do nothing.
    ~HOMGenericUI() override { *self_ = nullptr; }
    void Bind() override;
    void Show() override;
    void Hide() override;
    // Follows the player's "Show hints" setting with the hint button.
    void Update(float seconds) override;

    // The buttons' press handlers.
    void OnClosePressed();
    void OnSkipPressed();
    // A hint of the minigame (for a search: a thing still to find sparkles); nothing while the
    // player has hints switched off.
    void OnHintPressed();
    // The player's hints setting (on when there is no save store).
    static bool HintsWanted();
    ui::UIWidget* GetCloseButton() const { return close_; }
    // True when one of the buttons is shown at the point (the click is the button's).
    bool ButtonAt(const math::Vec2& point) const;

protected:
    ui::UIWidget* close_ = nullptr;
    ui::UIWidget* skip_ = nullptr;
    ui::UIWidget* hint_ = nullptr;
    bool hint_in_data_ = false;  // the hint button is shown by the panel's data
    bool show_panel_ = true;
    // This UI while it lives, for the buttons' handlers.
    std::shared_ptr<HOMGenericUI*> self_;
};

// The text list of things to find ("ho_list") and the leave button ("ho_leave").
class HOMListUI : public HOMGenericUI {
public:
    using HOMGenericUI::HOMGenericUI;
    void Bind() override;
    void Show() override;
    void Hide() override;
    void Update(float seconds) override;
    bool ShowsItemList() const override { return true; }
    void ClearList() override;
    void SetList(const std::vector<HOMListEntry>& entries, int count, bool resort) override;

    void OnLeavePressed();

protected:
    // The list's columns as the minigame's ColumnC asks.
    void ApplyColumns();
    // The entry's colour, or grey for a found and white for any other entry.
    static uint32_t EntryColour(const HOMListEntry& entry);

    ui::UIListWidget* list_ = nullptr;
    ui::UIWidget* leave_ = nullptr;
    bool relayout_ = true;
    bool show_found_ = false;
};

// The icon row: "ICON_<name>_sm" per entry in the first row of "ho_list".
class HOMIconListUI : public HOMListUI {
public:
    using HOMListUI::HOMListUI;
    void SetList(const std::vector<HOMListEntry>& entries, int count, bool resort) override;
};

// Shows messages in the UI prompt, under a title: the one given, else the puzzle's own
// ("MG_TITLE_<RECORD>" when the strings have it), else "MG_MESSAGE_TITLE". Busy while the
// prompt shows: the puzzle waits behind it.
class HOMMessageUI : public HOMGenericUI {
public:
    using HOMGenericUI::HOMGenericUI;
    bool TakesMessages() const override { return true; }
    void ShowMessage(const std::wstring& text, const std::wstring& title) override;
    bool IsBusy() const override;
};

class HOMMinigameUIFactory {
public:
    using Creator = std::function<HOMMinigameUI*(HOMRoom* room, ui::UIWidget* panel)>;
    static HOMMinigameUIFactory& Get();
    void Register(const std::string& kind, Creator creator, bool replace);
    // The UI of that kind (case ignored), bound; null for an unknown kind.
    HOMMinigameUI* Create(const std::string& kind, HOMRoom* room, ui::UIWidget* panel) const;

private:
    HOMMinigameUIFactory();
    std::unordered_map<uint32_t, Creator> creators_;
};

// ARGB of RGBA floats.
uint32_t PackColour(float r, float g, float b, float a);

}  // namespace hom
