/*
 * Starts the demo chapter and ends it again. StartChapter reads the item states and the inventory
 * to decide between a new start and a continued one, prepares the room screen and fades to it. The
 * END_CHAPTER action clears those same stores before fading to the credits, and that is what makes
 * the next start a new one. RegisterChapterActions makes the action known to the registry by name.
 */
#include "showcase/demo_chapter.h"

#include "core/log.h"
#include "gameflow/game_flow_manager.h"
#include "hom/actions/hom_action.h"
#include "hom/data/hom_extra_data.h"
#include "hom/data/hom_room_data.h"
#include "hom/keywords/hom_keywords.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "minigames/room_screen.h"
#include "showcase/demo_screens.h"

namespace showcase {

namespace {

constexpr const char* kIntroActions = "CHAPTER_INTRO";

// The player's progress through the chapter: what was taken, what is carried, what was learnt.
void ForgetProgress() {
    // Each store is optional and cleared on its own, so a missing one does not keep the others
    // from being cleared.
    if (hom::HOMItemStateStore* store = hom::GetItemStateStore()) store->Clear();
    if (hom::HOMInventory* inventory = hom::GetInventory()) inventory->Clear();
    if (hom::HOMProfile* profile = hom::HOMProfiles::Get().GetCurrent()) profile->text2.clear();
    if (hom::HOMKeywordStore* keywords = hom::GetKeywordStore()) {
        // The keyword records stay in the table; only their values go back to 0, profile and
        // global ones alike.
        for (const auto* node : keywords->GetTable().GetRecords()) {
            const auto* record = static_cast<const hom::HOM_KEYWORD_DATA*>(node);
            keywords->SetValue(record->Name, !record->Global, 0, false);
        }
    }
}

class Action_EndChapter : public hom::HOMAction {
public:
    using HOMAction::HOMAction;
    void Execute() override {
        // Set before the check below, so the action also counts as finished when it is ignored.
        finished_ = true;
        gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
        // The test comes before ForgetProgress, so an ignored END_CHAPTER leaves the progress as
        // it was.
        if (flow->GetTransitions().IsRunning()) {
            VT_LOG(MSG_WARNING, "END_CHAPTER while a transition runs: ignored");
            return;
        }
        VT_LOG(MSG_COMMENT, "Chapter complete");
        ForgetProgress();
        flow->StartTransition("fade", kCreditsState, "", nullptr);
    }
    bool BlocksInput() const override { return false; }
};

hom::HOMAction* CreateEndChapter(hom::HOMItem* target, const hom::HOM_ACTION_DATA* record,
                                 hom::HOMRoom* room) {
    return new Action_EndChapter(target, record, room);
}

}  // namespace

bool StartChapter(const std::string& room) {
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    auto* screen = dynamic_cast<hom::RoomState*>(flow->GetState(hom::RoomState::kName));
    if (!screen) {
        VT_LOG(MSG_WARNING, "The chapter needs the room screen");
        return false;
    }
    // Nothing taken, nothing carried: a new start, told with the chapter's story.
    hom::HOMItemStateStore* states = hom::GetItemStateStore();
    hom::HOMInventory* inventory = hom::GetInventory();
    // Only item states and inventory decide; a missing store counts as empty, and keywords are not
    // looked at. A player who left a room without taking anything therefore begins again with the
    // intro.
    const bool fresh =
        (!states || states->Count() == 0) && (!inventory || inventory->GetEntries().empty());
    // The saved room is used only if the start is not fresh, the name is not empty and the room
    // table knows it. A fresh start given another room still opens keeper_kitchen.
    const std::string first =
        !fresh && !room.empty() && hom::GetRoomTable().Find(room) ? room : kChapterRoom;
    VT_LOG(MSG_COMMENT, "Chapter starts in " << first << (fresh ? "" : " (continued)"));
    // Room and entry actions are set before the transition, so they are in place when the screen
    // is entered.
    screen->SetRoom(first);
    // Set in both cases: the empty string replaces an intro left from an earlier start, which a
    // continued chapter would otherwise tell again.
    screen->SetEntryActions(fresh ? kIntroActions : "");
    flow->StartTransition("fade", hom::RoomState::kName, "", nullptr);
    return true;
}

void RegisterChapterActions() {
    hom::HOMActionRegistry::Get().Register("END_CHAPTER", &CreateEndChapter, false);
}

}  // namespace showcase
