/*
 * Carries out the script commands that open or close popups and write to the journal. The registry
 * maps a command name to a small factory, which makes an action; its Execute marks it finished and
 * passes the record to Run. The start commands build a popup, fill it and queue it with the popup
 * manager, while the closing commands look for a popup state by name and kind. The journal
 * commands add an entry and may then open the journal's window. Missing values end a command
 * early, so nothing half-filled is queued.
 */
#include "hom/actions/hom_action_popups.h"

#include <string>

#include "core/log.h"
#include "hom/actions/hom_action.h"
#include "hom/popups/hom_journal.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_scene_popups.h"

namespace hom {

namespace {

// An action whose work is done in Execute.
class InstantAction : public HOMAction {
public:
    using HOMAction::HOMAction;
    // finished_ is set before Run, so the early returns in Run need not care about it and the
    // action still ends. A missing record also ends it, with nothing done.
    void Execute() override {
        finished_ = true;
        if (record_) Run(*record_);
    }
    bool BlocksInput() const override { return false; }

protected:
    // Called only with a record that exists, so implementations read its values without a null
    // check. item_ and room_ carry no such promise.
    virtual void Run(const HOM_ACTION_DATA& record) = 0;
};

class Action_StartDialog : public InstantAction {
public:
    using InstantAction::InstantAction;
    void Run(const HOM_ACTION_DATA& r) override {
        if (r.Var1.empty()) {
            VT_LOG(MSG_WARNING, "Start dialog need at least Var1 to be set!");
            return;
        }
        // Made only after Var1 has been checked, so a refused command leaves no popup behind.
        auto* popup = new HOMDialogPopup(room_, r.Var2);
        // The dialog is set before queueing, so the manager receives a popup that is already
        // filled.
        popup->SetDialog(r.Var1);
        HOMPopupManager::Get().QueuePopup(popup, true, "", "");
    }
};

class Action_EndDialog : public InstantAction {
public:
    using InstantAction::InstantAction;
    void Run(const HOM_ACTION_DATA& r) override {
        HOMPopupManager& popups = HOMPopupManager::Get();
        // The search is limited to scene popups, so a minigame of the same name is not closed by
        // END_DIALOG. When no state matches, the command does nothing and logs nothing.
        if (HOMPopupState* state =
                popups.FindPopupState(r.Var1, HOMPopupState::kKindScene, nullptr))
            state->Close("");
    }
};

// CLOSE_MINIGAME[name]: the open minigame of that name finishes (the service closes it).
class Action_CloseMinigame : public InstantAction {
public:
    using InstantAction::InstantAction;
    void Run(const HOM_ACTION_DATA& r) override {
        // Limited to minigames in the same way. Only the flag is set here, whereas END_DIALOG
        // calls Close on its state.
        if (HOMPopupState* state = HOMPopupManager::Get().FindPopupState(
                r.Var1, HOMPopupState::kKindMinigame, nullptr))
            state->finished = true;
    }
};

class Action_StartStory : public InstantAction {
public:
    using InstantAction::InstantAction;
    void Run(const HOM_ACTION_DATA& r) override {
        if (r.Var1.empty()) {
            VT_LOG(MSG_WARNING, "Start story needs at least Var1 to be set!");
            return;
        }
        auto* popup = new HOMStoryPopup(room_);
        popup->SetStory(r.Var1, r.Var2);
        HOMPopupManager::Get().QueuePopup(popup, true, "", "");
    }
};

// Serves both journal commands: each adds the entry, and show_ decides whether the window opens
// afterwards.
class Action_Journal : public InstantAction {
public:
    Action_Journal(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, bool show)
        : InstantAction(item, record, room), show_(show) {}
    void Run(const HOM_ACTION_DATA& r) override {
        if (r.Var1.empty()) {
            VT_LOG(MSG_WARNING, "Add Journal needs at least Var1 to be set!");
            return;
        }
        if (!AreJournalsEnabled()) {
            VT_LOG(MSG_WARNING,
                   "Journal not enabled! If you want journals for this game, please "
                   "inform programmer to enable it.");
            return;
        }
        HOMJournal* journal = GetJournal();
        // Journals can be enabled while no journal exists; the command then ends quietly.
        if (!journal) return;
        HOMJournalEntry* entry = journal->AddEntry(r.Var1, r.Var2, true);
        // The window opens only if AddEntry returned an entry, and only if there is a journal
        // window at all.
        if (entry && show_)
            if (HOMJournalUI* ui = GetJournalUI()) ui->Show("", -1);
    }

private:
    bool show_;
};

// These factories share one signature so that the registry can hold them as plain function
// pointers. The new action belongs to the caller; nothing here keeps or deletes it.
HOMAction* CreateStartDialog(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_StartDialog(target, record, room);
}
HOMAction* CreateEndDialog(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_EndDialog(target, record, room);
}
HOMAction* CreateCloseMinigame(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_CloseMinigame(target, record, room);
}
HOMAction* CreateStartStory(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_StartStory(target, record, room);
}
HOMAction* CreateAddJournal(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Journal(target, record, room, false);
}
HOMAction* CreateShowJournal(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Journal(target, record, room, true);
}

}  // namespace

void RegisterPopupActions(HOMActionRegistry& registry) {
    registry.Register("START_DIALOG", &CreateStartDialog, false);
    registry.Register("END_DIALOG", &CreateEndDialog, false);
    registry.Register("CLOSE_MINIGAME", &CreateCloseMinigame, false);
    registry.Register("START_STORY", &CreateStartStory, false);
    registry.Register("ADD_JOURNAL", &CreateAddJournal, false);
    registry.Register("SHOW_JOURNAL", &CreateShowJournal, false);
}

}  // namespace hom
