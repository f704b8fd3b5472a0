// What a player sees of the things a room level asks for, in the real game on the demo data:
// nearly all of each shows and takes the click itself, neither another thing in front of it
// (the market's croissant before the mushroom) nor a widget of the mode's screen over it (the
// character's portrait and bubble over the bakery's shelf, the customers' cards); and the
// modes' panels lie over a plain part of the room: no thing and no scenery under them.
#include <set>
#include <string>
#include <vector>

#include "game/modes/rooms/oxr_minigame_ho_state.h"
#include "game/modes/rooms/oxr_minigame_nh_state.h"
#include "game/modes/rooms/oxr_minigame_pc_state.h"
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/modes/rooms/oxr_room_mode_state.h"
#include "support/game/room_mode_fixture.h"
#include "uikit/ui_widget.h"

namespace roomview {

using roommodes::RoomModeTest;

class RoomView : public RoomModeTest {
protected:
    // The things the current level may ask for.
    static std::vector<hom::HOMItem*> Asked(const std::string& state) {
        std::vector<hom::HOMItem*> out;
        if (state == "minigame_nh") return oxr::GetStateMinigameNH()->GetTargets();
        if (state == "minigame_pc") return oxr::GetStateMinigamePC()->GetTargets();
        const oxr::OXRRoom* room = state == "minigame_ho" ? oxr::GetStateMinigameHO()->GetRoom()
                                                          : oxr::GetStateMinigameRM()->GetRoom();
        for (hom::HOMItem* item : room->GetItems().Items()) {
            const std::string& name = item->GetName();
            if (!item->GetRecord() || item->IsKilled() || name.find("money") != std::string::npos ||
                name.find("hintbutton") != std::string::npos)
                continue;
            if (state == "minigame_rm" || oxr::GetStateMinigameHO()->InSet(*item))
                out.push_back(item);
        }
        return out;
    }
    // The share of the thing's own pixels (its hit area less a 4-pixel rim, where a neighbour
    // may stand) at which a click takes it and no widget of the screen lies.
    static float ShownShare(hom::HOMRoom* room, hom::HOMItem* item, ui::UIWidget* panel) {
        std::vector<ui::UIWidget*> widgets;
        panel->GetChildren(widgets);
        const math::Vec2 p = item->GetPosition(), s = item->GetSize();
        const int x0 = int(p.x * 1024.0f), y0 = int(p.y * 768.0f);
        const int x1 = int((p.x + s.x) * 1024.0f), y1 = int((p.y + s.y) * 768.0f);
        auto own = [item](int x, int y) { return item->HitTest(modepoints::ViewPoint(x, y)); };
        int inside = 0, shown = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                if (!own(x, y) || !own(x - 4, y) || !own(x + 4, y) || !own(x, y - 4) ||
                    !own(x, y + 4))
                    continue;
                ++inside;
                const math::Vec2 at = modepoints::ViewPoint(x, y);
                bool covered = room->GetItems().PickItem(at, hom::PICK_ITEM, -1) != item;
                for (ui::UIWidget* w : widgets) covered = covered || w->FindWidgetAt(at);
                shown += !covered;
            }
        return inside ? float(shown) / float(inside) : 0.0f;
    }
    // Enters the level and, in the customers' mode, waits until every card is in and still.
    void EnterSettled(const char* location, int slot, const char* state) {
        ASSERT_NO_FATAL_FAILURE(Enter(location, slot, state));
        if (std::string(state) != "minigame_rm") return;
        oxr::OXRMinigameRMState* rm = oxr::GetStateMinigameRM();
        ASSERT_TRUE(RunUntil([rm] {
            for (const auto& c : rm->GetCustomers())
                if (c->request && (!c->panel->GetIsVisible() || c->panel->HasMovers()))
                    return false;
            return true;
        }));
    }
};

TEST_F(RoomView, EveryThingALevelAsksForShowsAndTakesItsClicks) {
    struct Level {
        const char* location;
        int slot;
        const char* state;
    };
    const Level levels[] = {
        {"Market", 0, "minigame_rm"},   {"Garden", 3, "minigame_rm"},
        {"Bakery", 3, "minigame_ho"},   {"Cove", 0, "minigame_ho"},
        {"Library", 5, "minigame_ho"},  {"Market", 5, "minigame_ho"},
        {"Bakery", 5, "minigame_pc"},   {"Boatyard", 0, "minigame_pc"},
        {"Teahouse", 0, "minigame_nh"}, {"Music hall", 0, "minigame_nh"},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(std::string(level.location) + " " + std::to_string(level.slot));
        ASSERT_NO_FATAL_FAILURE(EnterSettled(level.location, level.slot, level.state));
        auto* mode = dynamic_cast<oxr::OXRRoomModeState*>(Flow()->GetCurrentState());
        ASSERT_NE(mode, nullptr);
        ASSERT_TRUE(RunFrames(5));
        const std::vector<hom::HOMItem*> asked = Asked(level.state);
        EXPECT_GE(asked.size(), 3u);
        // (the data check holds each thing to 90% of its seen pixels; the game's hit tests read
        // here see its hit area, whose rim is only nearly those pixels)
        for (hom::HOMItem* item : asked)
            EXPECT_GE(ShownShare(mode->GetRoom(), item, mode->GetPanel()), 0.85f)
                << item->GetName();
        ASSERT_TRUE(GetConsole().Command("GoToState('map')") > 0);
        ASSERT_TRUE(RunFrames(30));
    }
}

// The garden's, the cove's, the inn's and the library's levels with the customers' cards or the
// character's portrait and bubble, in English and German: what the room draws (its things, its
// scenery, the coins) lies clear of the panels, the bar at the top aside. The frames are kept
// for a person to look at (VT_TEST_OUTPUT_DIR).
TEST_F(RoomView, NothingOfTheRoomLiesUnderTheModesPanels) {
    struct Level {
        const char* location;
        int slot;
        const char* state;
        const char* name;
    };
    const Level levels[] = {
        {"Garden", 3, "minigame_rm", "L16"},  {"Cove", 0, "minigame_ho", "L19"},
        {"Inn", 0, "minigame_rm", "L25"},     {"Inn", 3, "minigame_ho", "L28"},
        {"Library", 3, "minigame_rm", "L34"}, {"Library", 5, "minigame_ho", "L36"},
    };
    for (const char* language : {"english", "german"}) {
        ASSERT_TRUE(RunLua(std::string("ChooseLanguage('") + language + "')"));
        ASSERT_TRUE(RunFrames(3));
        for (const Level& level : levels) {
            SCOPED_TRACE(std::string(level.name) + " " + language);
            ASSERT_NO_FATAL_FAILURE(EnterSettled(level.location, level.slot, level.state));
            auto* mode = dynamic_cast<oxr::OXRRoomModeState*>(Flow()->GetCurrentState());
            ASSERT_NE(mode, nullptr);
            ASSERT_TRUE(RunFrames(5));
            std::vector<ui::UIWidget*> panels, shown;
            mode->GetPanel()->GetChildren(panels);
            for (ui::UIWidget* w : panels)
                if (w->GetName() != "hud_bar" && w->GetIsVisible()) shown.push_back(w);
            EXPECT_FALSE(shown.empty());
            int things = 0;
            for (hom::HOMItem* item : mode->GetRoom()->GetItems().Items()) {
                if (item->IsKilled() || !item->IsVisible() || item->GetName() == "background")
                    continue;
                ++things;
                const math::Vec2 p = item->GetPosition(), s = item->GetSize();
                int seen = 0, under = 0;
                for (int y = int(p.y * 768.0f); y < int((p.y + s.y) * 768.0f); y += 2)
                    for (int x = int(p.x * 1024.0f); x < int((p.x + s.x) * 1024.0f); x += 2) {
                        const math::Vec2 at = modepoints::ViewPoint(x, y);
                        if (!item->HitTest(at)) continue;
                        ++seen;
                        for (ui::UIWidget* w : shown)
                            if (w->FindWidgetAt(at)) {
                                ++under;
                                break;
                            }
                    }
                EXPECT_LE(under, seen / 10) << item->GetName() << " lies under a panel";
            }
            EXPECT_GE(things, 60);
            KeepShot(std::string(level.name) + "_" + language + ".png");
            ASSERT_TRUE(GetConsole().Command("GoToState('map')") > 0);
            ASSERT_TRUE(RunFrames(30));
        }
    }
}

}  // namespace roomview
