// The selection puzzles: the player picks a hidden correct set out of the room items of the
// ItemList, over the record's Rounds. "selection" toggles items on and off until the selection
// is the set; "simonsays" first shows the set as a sequence of glows (DEMO_GLOW) and the player
// repeats it in order, a wrong click failing the round. Messages between rounds go to a UI that
// takes them ("ui_simonsays"). The family counts its own rounds: NextRound refuses.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/counter.h"
#include "minigames/base/hom_minigame_base.h"

namespace hom {

constexpr int KIND_SELECTION = 8;

struct HOMSelectionEntry {
    HOMItem* item = nullptr;
    const HOMItemListEntry* entry = nullptr;
    std::string suffix;  // CustomSprite: the selected image is the item name + suffix
    int order = -1;      // place in the sequence, -1 when none
};

class HOMSelectionMinigame : public HOMMinigame {
public:
    explicit HOMSelectionMinigame(HOMRoom* room);
    ~HOMSelectionMinigame() override;

    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Setup() override;
    void Close() override;
    void Update(float seconds) override;
    bool IsSolved() override;
    void RefreshList() override;
    void Skip() override;
    bool NextRound(int) override { return false; }
    int OnItemClick(HOMItemEvent& event) override;
    void OnClickOutside() override { RequestClose(); }

    virtual std::wstring StartMessage() const { return std::wstring(); }
    virtual std::wstring RoundMessage() const { return std::wstring(); }
    virtual std::wstring WrongMessage() const { return std::wstring(); }
    virtual std::wstring WinMessage() const { return std::wstring(); }
    virtual void CreateEntries();
    virtual void BuildCorrectSet();
    virtual void SelectEntry(HOMSelectionEntry* entry);
    virtual void DeselectEntry(HOMSelectionEntry* entry);
    virtual void ShowSelected(HOMSelectionEntry* entry, bool on);
    virtual bool FailsOnWrong() const { return false; }
    virtual bool AllowsFreeToggle() const { return false; }
    virtual bool IsCorrectPick(const HOMSelectionEntry* entry) const = 0;
    virtual bool IsRoundComplete() const = 0;
    virtual bool CanFinish() const { return true; }

    void DeselectAll();
    bool IsSelected(const HOMSelectionEntry* entry) const;
    bool InCorrectSet(const HOMSelectionEntry* entry) const;
    const std::vector<std::unique_ptr<HOMSelectionEntry>>& GetEntries() const { return entries_; }
    const std::vector<HOMSelectionEntry*>& GetCorrectSet() const { return correct_; }
    const std::vector<HOMSelectionEntry*>& GetSelected() const { return selected_; }
    int GetRoundCount() const { return round_count_; }
    bool IsResetPending() const { return reset_pending_; }
    bool IsFinishing() const { return finishing_; }
    const std::wstring& GetCurrentMessage() const { return message_; }

protected:
    // The base update followed by the message hand-over or the pending reset.
    void UpdateRounds(float seconds);
    void QueueMessage(const std::wstring& text);

    std::vector<std::unique_ptr<HOMSelectionEntry>> entries_;
    std::vector<HOMSelectionEntry*> correct_;
    std::vector<HOMSelectionEntry*> selected_;
    int round_scaling_ = 0;
    int max_scaling_ = 0;
    int round_count_ = 0;
    bool reset_all_rounds_ = false;
    bool custom_sprite_ = false;
    bool disable_message_ = false;
    bool reset_pending_ = false;
    bool finishing_ = false;
    std::wstring message_;
    math::Counter message_delay_{0.5f};
};

class HOMSelectMinigame : public HOMSelectionMinigame {
public:
    using HOMSelectionMinigame::HOMSelectionMinigame;
    std::wstring StartMessage() const override { return L"SELECTION_START_MSG"; }
    std::wstring RoundMessage() const override { return L"SELECTION_CORRECT_MSG"; }
    std::wstring WinMessage() const override { return L"SELECTION_WIN_MSG"; }
    bool AllowsFreeToggle() const override { return true; }
    bool IsCorrectPick(const HOMSelectionEntry* entry) const override;
    bool IsRoundComplete() const override;
};

class HOMSimonSaysMinigame : public HOMSelectionMinigame {
public:
    static constexpr float kGlowSeconds = 0.75f;

    using HOMSelectionMinigame::HOMSelectionMinigame;
    ~HOMSimonSaysMinigame() override;

    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Close() override;
    void Update(float seconds) override;
    int OnItemClick(HOMItemEvent& event) override;
    std::wstring StartMessage() const override { return L"SIMONSAYS_START_MSG"; }
    std::wstring RoundMessage() const override { return L"SIMONSAYS_CORRECT_MSG"; }
    std::wstring WrongMessage() const override { return L"SIMONSAYS_WRONG_MSG"; }
    std::wstring WinMessage() const override { return L"SIMONSAYS_WIN_MSG"; }
    void BuildCorrectSet() override;
    void SelectEntry(HOMSelectionEntry* entry) override;
    void ShowSelected(HOMSelectionEntry* entry, bool on) override;
    bool FailsOnWrong() const override { return true; }
    bool IsCorrectPick(const HOMSelectionEntry* entry) const override;
    bool IsRoundComplete() const override;

    // The demonstration is running (index 0 or more).
    bool IsDemoRunning() const { return demo_index_ >= 0; }
    bool IsDemoRestartPending() const { return demo_restart_; }
    size_t GetGlowCount() const { return glows_.size(); }

private:
    // Starts a pending demonstration and steps a running one.
    void RunDemo(float seconds);
    bool CorrectSetBusy() const;

    math::Counter demo_step_{0.5f};
    int demo_index_ = -1;
    bool demo_restart_ = false;
    bool disable_demo_ = false;
    std::vector<std::pair<HOMSelectionEntry*, float>> glows_;
};

}  // namespace hom
