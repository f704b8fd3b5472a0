// What each room mode keeps its own on the shared base: HO's flights trail the coins' glints
// ("effects/ui_money_in.p2d", the others the find's stars) and its portrait takes its image's
// size; the room hears presses and helds everywhere but over PC's hint button, helds but over
// RM's panel, and the wheel and the keys in every mode but PC.
#include "game/modes/rooms/oxr_minigame_ho_state.h"
#include "game/modes/rooms/oxr_minigame_nh_state.h"
#include "game/modes/rooms/oxr_minigame_pc_state.h"
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/modes/rooms/oxr_room_mode_common.h"
#include "game/room/oxr_item_fly.h"
#include "gameflow/game_flow_manager.h"
#include "scene/particles/part2d_cache.h"
#include "support/game/room_mode_fixture.h"

#include <tuple>

namespace {

using roommodes::RoomModeTest;
using Input = oxr::OXRRoomModeState::RoomInput;

// Looks the state up by name and casts it to the shared room-mode base. The cast gives null for a
// state of another kind, so a test should assert the result before it reads the room.
oxr::OXRRoomModeState* Mode(const std::string& state) {
    return dynamic_cast<oxr::OXRRoomModeState*>(
        gameflow::GameFlowManager::GetInstance()->GetState(state));
}

// The first group's slot count of a trail file's prototype (the two trails differ in it).
int TrailSlots(const char* file) {
    // Loads the file only if the cache does not hold it yet, then looks it up again to get the
    // entry. The result is -1 when the entry or its first group is missing.
    part2d::Part2DCache* cache = part2d::Part2DCache::GetInstance();
    if (!cache->Find(file)) cache->CacheFile(file, 0);
    const part2d::Part2DCache::PART_CACHE* entry = cache->Find(file);
    return entry && entry->prototype.GetGroup(0) ? entry->prototype.GetGroup(0)->GetMaxC() : -1;
}

// The flight started last, or null.
const oxr::OXRAnimationItemFly* LastFlight() {
    // Walks the engine's actions from the back and skips those of other kinds, so the first flight
    // met is the newest. The pointer is the engine's own: read it at once, before more frames run.
    const auto& actions = vfx::AnimationEngine::GetInstance()->GetActions();
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        if (auto* fly = dynamic_cast<const oxr::OXRAnimationItemFly*>(*it)) return fly;
    return nullptr;
}

// One level to enter and the trail file that a find there must fly with.
struct TrailCase {
    const char* state;
    const char* location;
    int slot;
    const char* trail;
};

void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.state; }

class RoomModeTrails : public RoomModeTest, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(RoomModeTrails, AFindFliesWithTheModesTrail) {
    const TrailCase& c = GetParam();
    // The slot count is all that tells the trails apart here: with equal counts the last check
    // would pass for either. Two files that failed to load would both give -1 and stop the test
    // here too.
    ASSERT_NE(TrailSlots(oxr::kFlyTrail), TrailSlots(oxr::OXRMinigameHOState::kFlyTrail));
    ASSERT_NO_FATAL_FAILURE(Enter(c.location, c.slot, c.state));
    oxr::OXRRoomModeState* mode = Mode(c.state);
    ASSERT_NE(mode, nullptr);
    hom::HOMItem* wanted = nullptr;
    // The list mode offers its targets directly, so the first one serves; at() throws on an empty
    // list, which fails the test.
    if (auto* nh = dynamic_cast<oxr::OXRMinigameNHState*>(mode)) wanted = nh->GetTargets().at(0);
    // The set mode has to be searched: the first item that has a record, is still in the room and
    // belongs to the set is kept.
    if (auto* ho = dynamic_cast<oxr::OXRMinigameHOState*>(mode))
        for (hom::HOMItem* item : ho->GetRoom()->GetItems().Items())
            if (!wanted && item->GetRecord() && !item->IsKilled() && ho->InSet(*item))
                wanted = item;
    ASSERT_NE(wanted, nullptr);
    ClickThing(mode->GetRoom(), wanted);
    // The click must have counted as a find; otherwise the newest flight, if any, would not be
    // this thing's.
    ASSERT_TRUE(wanted->IsKilled());
    const oxr::OXRAnimationItemFly* fly = LastFlight();
    ASSERT_NE(fly, nullptr);
    ASSERT_NE(fly->GetTrail(), nullptr);
    ASSERT_NE(fly->GetTrail()->GetGroup(0), nullptr);
    // The flight's own trail is compared with the prototype of the expected file by the slot count
    // of group 0.
    EXPECT_EQ(fly->GetTrail()->GetGroup(0)->GetMaxC(), TrailSlots(c.trail));
}

INSTANTIATE_TEST_SUITE_P(ListAndSet, RoomModeTrails,
                         ::testing::Values(TrailCase{"minigame_nh", "Market", 3, oxr::kFlyTrail},
                                           TrailCase{"minigame_ho", "Cove", 0,
                                                     "effects/ui_money_in.p2d"}),
                         [](const ::testing::TestParamInfo<TrailCase>& info) {
                             // Drops the nine characters of "minigame_", so "minigame_nh" gives
                             // the test name "nh".
                             return std::string(info.param.state).substr(9);
                         });

class RoomModeRules : public RoomModeTest {
protected:
    // The middle of a widget: at x 0.4 with width 0.2 it is 0.5.
    static math::Vec2 Centre(const ui::UIWidget* widget) {
        return widget->GetPosition() + widget->GetSize() * 0.5f;
    }
    // The button has the same name in each mode's panel, so the panel's name decides which one is
    // found.
    static ui::UIWidget* HintButton(const char* panel) {
        return GetUIMan()->GetPanel(panel)->GetWidgetByName("minigame_hintbtn");
    }
};

TEST_F(RoomModeRules, TheFriendsPortraitTakesItsImagesSize) {
    ASSERT_NO_FATAL_FAILURE(Enter("Cove", 0, "minigame_ho"));
    ui::UIWidget* portrait = GetUIMan()->GetPanel("minigame_ho")->GetWidgetByName("minigame_char");
    ASSERT_NE(portrait, nullptr);
    ASSERT_TRUE(portrait->GetStateSprite(0).HasImage());
    math::Vec2 image;
    portrait->GetStateSprite(0).GetImageSize(image, 1.0f);
    EXPECT_FLOAT_EQ(portrait->GetSize().x, image.x);
    EXPECT_FLOAT_EQ(portrait->GetSize().y, image.y);
}

// Which input the room of each mode hears at the hint button and on a thing of the room.
struct TakesCase {
    Input input;
    bool on_hint_button;  // else on a thing of the room
    // The answer expected of RoomTakes.
    bool taken;
};

struct ModeRules {
    const char* state;
    const char* location;
    int slot;
    const char* panel;
    std::vector<TakesCase> cases;
};

TEST_F(RoomModeRules, EachRoomHearsWhatItsModeLetsThrough) {
    // PC is asked for presses and helds at both places, which shows that the place decides and not
    // the input. RM's held and press share the button's point but differ in their answers.
    const std::vector<ModeRules> modes = {
        {"minigame_nh",
         "Market",
         3,
         "minigame_nh",
         {{Input::kPress, true, true},
          {Input::kHeld, true, true},
          {Input::kWheel, false, true},
          {Input::kKey, false, true}}},
        {"minigame_pc",
         "Cove",
         3,
         "minigame_pc",
         {{Input::kPress, true, false},
          {Input::kHeld, true, false},
          {Input::kPress, false, true},
          {Input::kHeld, false, true},
          {Input::kWheel, false, false},
          {Input::kKey, false, false}}},
        {"minigame_rm",
         "Market",
         0,
         "minigame_rm",
         {{Input::kHeld, true, false},
          {Input::kPress, true, true},
          {Input::kHeld, false, true},
          {Input::kWheel, false, true},
          {Input::kKey, false, true}}},
    };
    for (const ModeRules& m : modes) {
        SCOPED_TRACE(m.state);
        ASSERT_NO_FATAL_FAILURE(Enter(m.location, m.slot, m.state));
        oxr::OXRRoomModeState* mode = Mode(m.state);
        ASSERT_NE(mode, nullptr);
        ui::UIWidget* button = HintButton(m.panel);
        ASSERT_NE(button, nullptr);
        hom::HOMItem* thing = nullptr;
        // Keeps the first live thing whose centre lies right of x 0.4. RM's held must be heard
        // there, so the point has to be clear of that mode's panel. The prefix test leaves out
        // pick-ups such as coins.
        for (hom::HOMItem* item : mode->GetRoom()->GetItems().Items())
            if (!thing && item->GetRecord() && !item->IsKilled() &&
                item->GetName().rfind("item_", 0) == 0 && oxr::ItemCentre(*item).x > 0.4f)
                thing = item;
        ASSERT_NE(thing, nullptr);
        for (const TakesCase& c : m.cases) {
            // Wheel and key cases need a point as well, and take the thing's.
            const math::Vec2 at = c.on_hint_button ? Centre(button) : oxr::ItemCentre(*thing);
            EXPECT_EQ(mode->RoomTakes(c.input, at), c.taken)
                << int(c.input) << (c.on_hint_button ? " on the hint button" : " on a thing");
        }
    }
}

// PgUp, a developer's key of the room, selects its next background scene: in NH, not in PC.
TEST_F(RoomModeRules, TheKeysReachTheRoomButInTheClueSearch) {
    // The player must be a developer before the rooms are entered, or the key would prove nothing
    // about the modes.
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("", gamekit::PlayerSteps().Developer().Timed().Tutorials(false)));
    // Only the first entry spells out its tuple type; the list's type is deduced from it and the
    // second entry converts. The last field says whether the index must change.
    for (const auto& [state, location, slot, moves] :
         {std::tuple<const char*, const char*, int, bool>{"minigame_nh", "Market", 3, true},
          {"minigame_pc", "Cove", 3, false}}) {
        SCOPED_TRACE(state);
        ASSERT_NO_FATAL_FAILURE(Enter(location, slot, state));
        oxr::OXRRoom* room = Mode(state)->GetRoom();
        ASSERT_NE(room, nullptr);
        const uint32_t before = room->GetSelectedBGIndex();
        Key(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0);
        // Lets the game handle the key before the index is read.
        ASSERT_TRUE(RunFrames(2));
        // One check serves both modes: NH must show another index than before, PC the same one.
        EXPECT_EQ(room->GetSelectedBGIndex() != before, moves);
    }
}

}  // namespace
