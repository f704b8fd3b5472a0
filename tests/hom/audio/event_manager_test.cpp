// Sound events of room items, rooms and named events: what the sounds table makes them play,
// hover de-duplication, loops held per owner and released when owners hide or are forgotten,
// and unknown sound names.
#include <gtest/gtest.h>

#include "hom/items/hom_item.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMEventManager;
using hom::HOMItem;
using roomtest::RoomTest;

// A room object that draws nothing.
class Thing : public HOMItem {
public:
    explicit Thing(hom::HOMRoom* room, const std::string& name) : HOMItem(room) {
        Init(name, "", 0, 0, 10, 10, 0, "");
    }
    void Render(const math::Vec2&, const math::Vec2&, float) override {}
};

class Events : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        PutTables(
            "", "",
            R"({ Name = "bell", OnHover = "ding", OnPickup = "pick", OnHide = "hum", OnHide_Type = "set", ActiveLoop = "hum" },
   { Name = "fan", OnHover = "whirr", ActiveLoop = "hum" },
   { Name = "quiet", OnHover = "", ActiveLoop = "hum" },
   { Name = "odd", OnPickup = "no_such_sound", OnUse = "sting_a", OnUse_Type = "STING", OnShow = "theme_a", OnShow_Type = "music" },
   { Name = "alarm", Type = "Event", OnActivate = "siren" },)");
        sounds_.unknown.insert("no_such_sound");
    }
    HOMEventManager& Ev() { return HOMEventManager::Get(); }
};

TEST_F(Events, HoveringOneItemTwiceGivesOneSound) {
    Thing bell(nullptr, "bell"), fan(nullptr, "fan");
    sounds_.calls.clear();
    EXPECT_EQ(Ev().OnItemEvent(&bell, hom::EVENT_ON_HOVER), HOMEventManager::RESULT_DONE);
    EXPECT_EQ(Ev().OnItemEvent(&bell, hom::EVENT_ON_HOVER), HOMEventManager::RESULT_NOTHING);
    Ev().OnItemEvent(&fan, hom::EVENT_ON_HOVER);
    Ev().OnItemEvent(&bell, hom::EVENT_ON_HOVER);
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sound:ding", "sound:whirr", "sound:ding"}));
}

TEST_F(Events, ActiveLoopStartsOncePerItemAndHidingOneHolderStopsItOnce) {
    // Init fires ActiveLoop for an active item.
    Thing bell(nullptr, "bell"), fan(nullptr, "fan");
    EXPECT_EQ(sounds_.Count("loop:hum"), 2);
    Ev().OnItemEvent(&bell, hom::EVENT_ACTIVE_LOOP);
    EXPECT_EQ(sounds_.Count("loop:hum"), 2);
    EXPECT_EQ(Ev().GetLoopOwners("HUM").size(), 2u);

    sounds_.calls.clear();
    EXPECT_EQ(Ev().OnItemEvent(&bell, hom::EVENT_ON_HIDE), HOMEventManager::RESULT_DONE);
    // The OnHide sound names the loop the owner gives up (its kind "set" plays nothing here).
    EXPECT_EQ(sounds_.calls, std::vector<std::string>{"stop:hum"});
    EXPECT_EQ(Ev().GetLoopOwners("hum"), std::vector<const void*>{&fan});
    Ev().OnItemEvent(&bell, hom::EVENT_ON_HIDE);  // holds nothing now
    EXPECT_EQ(sounds_.Count("stop:hum"), 1);
}

TEST_F(Events, ForgottenOwnersGiveUpTheirLoops) {
    Thing bell(nullptr, "bell"), quiet(nullptr, "quiet");
    sounds_.calls.clear();
    // Hiding an item without an OnHide sound forgets it: its hold on the loop is released.
    EXPECT_EQ(Ev().OnItemEvent(&quiet, hom::EVENT_ON_HIDE), HOMEventManager::RESULT_NO_SOUND);
    EXPECT_EQ(sounds_.calls, std::vector<std::string>{"stop:hum"});
    Ev().ForgetOwner(&bell);
    EXPECT_EQ(sounds_.Count("stop:hum"), 2);
    EXPECT_EQ(Ev().GetLoopCount(), 0);
    Ev().ForgetOwner(&bell);
    EXPECT_EQ(sounds_.Count("stop:hum"), 2);
}

TEST_F(Events, ForgettingARoomVisitsEachItemOnceAndLeavesOtherOwners) {
    PutText(
        "r/r.lua",
        "Layers = { { Name = 'bell', Image = 'none.tga' }, { Name = 'fan', Image = 'none.tga' } "
        "}");
    PutTables(R"({ Name = "hall", File = "r/r.lua" },)",
              R"({ Name = "bell", IsActive = true, IsVisible = true },
   { Name = "fan", IsActive = true, IsVisible = true },)",
              R"({ Name = "bell", ActiveLoop = "hum" }, { Name = "fan", ActiveLoop = "hum" },)");
    hom::HOMRoom* room = LoadRoom("hall");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(sounds_.Count("loop:hum"), 2);
    // A third holder outside the room: an item record.
    const hom::HOM_ITEM_DATA* record = hom::GetItemTable().Find("bell");
    ASSERT_NE(record, nullptr);
    Ev().OnItemRecordEvent(record, hom::EVENT_ACTIVE_LOOP);
    EXPECT_EQ(sounds_.Count("loop:hum"), 3);
    room->Leave();
    EXPECT_EQ(sounds_.Count("stop:hum"), 2);
    EXPECT_EQ(Ev().GetLoopOwners("hum"), std::vector<const void*>{record});
}

TEST_F(Events, SoundKindsAndUnknownNames) {
    Thing odd(nullptr, "odd");
    sounds_.calls.clear();
    EXPECT_EQ(Ev().OnItemEvent(&odd, hom::EVENT_ON_USE), HOMEventManager::RESULT_DONE);
    EXPECT_EQ(Ev().OnItemEvent(&odd, hom::EVENT_ON_SHOW), HOMEventManager::RESULT_DONE);
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sting:sting_a", "theme:theme_a"}));

    // A name the audio catalogue does not know plays nothing (not its first sound), logged once.
    sounds_.calls.clear();
    Ev().OnItemEvent(&odd, hom::EVENT_ON_PICKUP);
    Ev().OnItemEvent(&odd, hom::EVENT_ON_PICKUP);
    EXPECT_TRUE(sounds_.calls.empty());
    EXPECT_EQ(log_.Count("Sound no_such_sound is not in the audio catalogue"), 1);

    EXPECT_EQ(Ev().OnNamedEvent("alarm", hom::EVENT_ON_ACTIVATE), HOMEventManager::RESULT_DONE);
    EXPECT_EQ(sounds_.calls, std::vector<std::string>{"sound:siren"});
    // Without a row, and with the generic fallbacks off, nothing is done.
    Thing stranger(nullptr, "stranger");
    EXPECT_EQ(Ev().OnItemEvent(&stranger, hom::EVENT_ON_PICKUP), HOMEventManager::RESULT_NOTHING);
    EXPECT_EQ(Ev().OnItemEvent(&odd, hom::EVENT_ON_HINT), HOMEventManager::RESULT_NO_SOUND);
    EXPECT_EQ(Ev().OnItemEvent(nullptr, hom::EVENT_ON_PICKUP), HOMEventManager::RESULT_NOTHING);
    Ev().SetMuted(true);
    EXPECT_EQ(Ev().OnNamedEvent("alarm", hom::EVENT_ON_ACTIVATE), HOMEventManager::RESULT_NOTHING);
    Ev().SetMuted(false);
}

}  // namespace
