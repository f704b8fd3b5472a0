// What the campaign walk's player sees when a solver gives up: one text for the failure message.
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "core/random.h"
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "game/modes/counterfeits/oxr_minigame_rc_state.h"
#include "game/modes/pictures/oxr_minigame_df_data.h"
#include "game/modes/pictures/oxr_minigame_js_state.h"
#include "game/modes/rooms/oxr_minigame_ho_state.h"
#include "game/modes/rooms/oxr_minigame_nh_state.h"
#include "game/modes/rooms/oxr_minigame_pc_data.h"
#include "game/modes/rooms/oxr_minigame_pc_state.h"
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/room/oxr_room.h"
#include "game/services/oxr_tutorial.h"
#include "gameflow/ui_popup.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "scene/anim_engine.h"
#include "support/game/campaign_walk.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace campaign {

namespace {

const char* YesNo(bool on) { return on ? "yes" : "no"; }

// The name of the thing the room picks at a pixel, "-" for none.
std::string PickAt(hom::HOMRoom* room, int x, int y) {
    // A negative x stands for "no pixel", and a null room is accepted too, so callers can pass
    // what they have without checking.
    if (!room || x < 0) return "-";
    const hom::HOMItem* item = room->GetItems().PickItem(ViewPoint(x, y), hom::PICK_ITEM, -1);
    return item ? item->GetName() : "-";
}

// A widget's text and whether it shows ("" when there is no such widget).
std::string Shown(ui::UIWidget* w) {
    // A missing widget reads (none), which keeps it apart from a widget with an empty text, shown
    // as ''. A widget under a hidden parent also counts as hidden, since the whole tree above it
    // is asked.
    if (!w) return "(none)";
    return "'" + w->GetText() + "'" + (w->IsVisibleInTree() ? "" : " hidden");
}

}  // namespace

// Seeds both the C library's generator and the engine's own, so that code drawing from either one
// repeats its sequence for the same seed.
void CampaignWalk::Seed(unsigned seed) {
    std::srand(seed);
    util::MersenneTwister::GetInstance().Seed(seed);
}

// Builds the text in two parts: the state of the screen, the same for every mode, then a section
// chosen by `type`. An unknown `type` gets the first part alone. The mode sections read the state
// object that belongs to `type`, not the one Mode() returns, so `type` should name the mode being
// played. Each section starts with a newline, so the result can be appended straight to a message.
std::string CampaignWalk::Describe(const std::string& type) {
    std::ostringstream out;
    // A thing of the room: its flags, where a pixel of it is picked and what the room picks at
    // its centre.
    auto thing = [&out](hom::HOMRoom* room, hom::HOMItem* item, bool column) {
        // Callers pass targets and requests unchecked; a null one prints (none) and the report
        // goes on.
        if (!item) {
            out << "(none)";
            return;
        }
        int x = -1, y = -1;
        // PointOn fills x and y with the pixel it found; they are printed only when it succeeded.
        // `column` is handed on to it unchanged.
        const bool clickable = PointOn(room, item, x, y, column);
        // Positions and sizes are fractions of the screen, scaled to 1024 x 768 below: a centre of
        // 0.5, 0.25 is pixel 512, 192. When the name picked there is not the item's own, something
        // else takes the click at its centre.
        const math::Vec2 c = item->GetPosition() + item->GetSize() * 0.5f;
        out << item->GetName() << " killed " << YesNo(item->IsKilled()) << " visible "
            << YesNo(item->IsVisible()) << " active " << YesNo(item->IsActive()) << " disabled "
            << YesNo(item->IsDisabled()) << " busy " << YesNo(item->IsBusy()) << " clickable "
            << YesNo(clickable);
        if (clickable) out << " at " << x << "," << y;
        out << " centre picks " << PickAt(room, int(c.x * 1024.0f), int(c.y * 768.0f));
        // A thing picked up goes to the inventory, which may refuse it (full).
        if (item->GetRecord() && item->GetRecord()->IsInventory)
            out << " inventory takes it "
                << YesNo(hom::GetInventory() && hom::GetInventory()->CanAdd(item->GetName()));
    };
    // --- the screen ---
    out << "\n state " << State() << (Settled() ? "" : " (in transition)");
    // Null when no mode is running, in which case this part is left out.
    oxr::OXRMinigameState* mode = Mode();
    if (mode)
        out << "; input allowed " << YesNo(mode->IsInputAllowed()) << ", story "
            << YesNo(mode->IsStoryRunning()) << ", game over " << YesNo(mode->IsGameOver())
            << ", summary pending " << YesNo(mode->IsSummaryPending()) << ", elapsed "
            << mode->GetElapsed() << " s, hints " << mode->GetHints();
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    out << "\n popups shown " << popups->GetVisibleCount() << ", moving "
        << popups->GetAnimatingCount() << ":";
    // A popup still moving is listed even when it does not count as visible, since it may be on
    // its way in or out.
    for (const auto& p : popups->GetPopups())
        if (p->IsVisible() || p->IsAnimating())
            out << " " << p->GetName() << (p->IsAnimating() ? " (moving)" : "");
    out << "\n tutorial box " << oxr::OXRTutorial::GetInstance().GetBoxState() << ", flights "
        << YesNo(vfx::AnimationEngine::GetInstance()->HasActions()) << ", click block "
        << hom::HOMCursor::Get().GetCounter(hom::HOMCursor::COUNTER_BLOCK_CLICKS)
        << ", pick-up block "
        << hom::HOMCursor::Get().GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP) << ", held "
        << (hom::HOMHeldItem::Get().GetItem() ? "a thing" : "nothing");
    // Stays null for the types without a room; the room line is then skipped and PickAt answers
    // "-".
    hom::HOMRoom* room = nullptr;
    if (type == "pc") room = oxr::GetStateMinigamePC()->GetRoom();
    if (type == "nh") room = oxr::GetStateMinigameNH()->GetRoom();
    if (type == "ho") room = oxr::GetStateMinigameHO()->GetRoom();
    if (type == "rm") room = oxr::GetStateMinigameRM()->GetRoom();
    if (room)
        out << "\n room busy " << YesNo(room->IsBusy(0)) << ", blocks input "
            << YesNo(room->IsBusy(1)) << ", child room " << YesNo(room->GetChildRoom())
            << ", things " << room->GetItems().Count();
    // The pick is made now, not at the time of the click, so a name other than the one aimed at
    // may mean that the room has changed since.
    out << "\n last click " << last_click_x_ << "," << last_click_y_ << " aimed at "
        << (last_aim_.empty() ? "-" : last_aim_) << ", the room picks there now "
        << PickAt(room, last_click_x_, last_click_y_) << ", panels that take a click there:";
    // The panels that make a click there the interface's (the mode then ignores it).
    if (last_click_x_ >= 0)
        for (ui::UIWidget* panel : GetUIMan()->GetPanels()) {
            // All four conditions must hold: a panel that is hidden, inactive, not blocking or not
            // under the pixel leaves the click to the mode. Without a recorded click the loop does
            // not run.
            if (panel->GetIsVisible() && panel->GetIsActive() && panel->GetBlockAll() &&
                panel->HitTest(ViewPoint(last_click_x_, last_click_y_)))
                out << " " << panel->GetName();
        }

    // --- the mode ---
    if (type == "pc") {
        oxr::OXRMinigamePCState* pc = oxr::GetStateMinigamePC();
        // The clue is read from the widget, as a player would see it. If the widget is missing the
        // clue is empty, and no thing is matched against it below.
        ui::UIWidget* line = GetUIMan()->GetWidget("hint_slot_01");
        const std::string clue = line ? line->GetText() : "";
        const auto& targets = pc->GetTargets();
        // The count found is the position of the current target in the list: if it is the third,
        // two come before it and the text says 2. If the current target is not in the list, the
        // position is the list's length.
        out << "\n clue line " << Shown(line) << ", found "
            << std::find(targets.begin(), targets.end(), pc->GetCurrentTarget()) - targets.begin()
            << " of " << pc->GetLimit() << "; the game's target: ";
        thing(room, pc->GetCurrentTarget(), false);
        for (hom::HOMItem* item : pc->GetTargets()) {
            const oxr::OXR_MINIGAME_PC_DATA* data = oxr::GetMinigamePCData().Find(item->GetName());
            // Things are matched by the translated clue, so two with the same wording are both
            // printed. Comparing them with the game's target above shows whether the clue on
            // screen fits it. The test for an empty clue keeps things with an empty clue text from
            // matching a blank line.
            if (data && !clue.empty() && gamekit::LangText(data->Clue_1) == clue) {
                out << "\n the clue names ";
                thing(room, item, false);
            }
        }
    } else if (type == "rm") {
        oxr::OXRMinigameRMState* rm = oxr::GetStateMinigameRM();
        out << "\n customers left " << rm->GetCustomersLeft() << ", served " << rm->GetServed();
        for (const auto& c : rm->GetCustomers()) {
            out << "\n customer " << c->index << " says " << Shown(c->text) << " panel "
                << YesNo(c->panel->GetIsVisible()) << " moving " << YesNo(c->panel->HasMovers())
                << " bag " << YesNo(c->money->GetIsVisible()) << " free " << YesNo(c->free)
                << " refused " << YesNo(refused_.count(c->request) > 0) << "; wants ";
            thing(room, c->request, true);
            // Lists the other things in the room whose translated description equals the words the
            // customer shows. Going by the words alone, a solver cannot tell these from the wanted
            // one; the request itself is left out because it is already printed above.
            if (c->request && c->request->GetRecord())
                for (hom::HOMItem* item : room->GetItems().Items())
                    if (item != c->request && item->GetRecord() &&
                        gamekit::LangText(item->GetRecord()->Description) == c->text->GetText()) {
                        out << "\n   of that name too: ";
                        thing(room, item, true);
                    }
        }
    } else if (type == "nh") {
        oxr::OXRMinigameNHState* nh = oxr::GetStateMinigameNH();
        for (ui::UIWidget* entry : nh->GetListWidgets()) {
            // A blank entry is skipped, as it would otherwise match every target with an empty
            // description.
            if (entry->GetText().empty()) continue;
            out << "\n list " << Shown(entry) << ":";
            // Every target with the entry's description is printed, since several may share one
            // name. An entry with nothing under it matches no target's text.
            for (hom::HOMItem* item : nh->GetTargets())
                if (item->GetRecord() &&
                    gamekit::LangText(item->GetRecord()->Description) == entry->GetText()) {
                    out << "\n   ";
                    thing(room, item, false);
                }
        }
    } else if (type == "ho") {
        oxr::OXRMinigameHOState* ho = oxr::GetStateMinigameHO();
        out << "\n left to find " << ho->GetRemaining() << "; the set:";
        for (hom::HOMItem* item : room->GetItems().Items())
            if (ho->InSet(*item)) {
                out << "\n   ";
                thing(room, item, false);
            }
    } else if (type == "df") {
        oxr::OXRMinigameDFData& level = oxr::GetMinigameDFData();
        out << "\n differences left:";
        // The last layer is left out: with a count of 6 the indexes 0 to 4 are looked at, and with
        // 0 or 1 none are. A null layer or one already found is passed over.
        for (int i = 0; i + 1 < level.GetCount(); ++i)
            if (const oxr::OXR_MINIGAME_DF_DATA* layer = level.GetLayer(i); layer && !layer->found)
                out << " " << i << " at " << layer->X << "," << layer->Y << " " << layer->Width
                    << "x" << layer->Height;
    } else if (type == "js") {
        oxr::OXRMinigameJSState* js = oxr::GetStateMinigameJS();
        out << "\n pieces placed " << js->GetBoard().PlacedCount() << " of "
            << js->GetBoard().Count() << ", complete shown " << YesNo(js->IsCompleteShown());
    } else if (type == "cf" || type == "rc") {
        // Both types are read through one base pointer, so a single block serves the two; the cast
        // is valid because the second state derives from the first.
        const oxr::OXRMinigameCFState* cf =
            type == "cf" ? oxr::GetStateMinigameCF()
                         : static_cast<const oxr::OXRMinigameCFState*>(oxr::GetStateMinigameRC());
        out << "\n rounds done " << cf->GetRoundsDone() << ", solved " << YesNo(cf->IsRoundSolved())
            << ", pair moving " << YesNo(cf->IsPairAnimating()) << "; pictures:";
        // Pictures still appearing or fading are marked, which shows whether the solver gave up
        // while the set was changing.
        for (const auto& item : cf->GetItems())
            out << " " << item->name << (item->appearing ? " (appearing)" : "")
                << (item->fading ? " (fading)" : "");
    }
    return out.str();
}

}  // namespace campaign
