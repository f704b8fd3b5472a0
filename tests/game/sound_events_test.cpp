// The event numbers the game's code plays name the catalogue's sounds they mean.
#include <gtest/gtest.h>

#include "game/services/oxr_audio.h"

namespace {

TEST(SoundEvents, EachNumberNamesItsSoundInTheCatalogue) {
    struct Case {
        oxr::OXRSoundEvent event;
        const char* name;
    };
    oxr::OXRAudio catalogue;
    for (const Case& c :
         {Case{oxr::kEventButtonPress, "button_press"}, Case{oxr::kEventDoorOpen, "door_open"},
          Case{oxr::kEventFurnitureChange, "furniture_change"},
          Case{oxr::kEventMoneySpent, "event_money_earned"},
          Case{oxr::kEventNotifyUp, "event_notify_up"},
          Case{oxr::kEventStoryOpen, "blueprint_start"},
          Case{oxr::kEventFireworks, "fireworks_detonate"}, Case{oxr::kEventRing, "mobile_ring"},
          Case{oxr::kEventParrot, "parrot_01"},
          Case{oxr::kEventCashRegister, "cash_register_01"}}) {
        EXPECT_EQ(catalogue.GetSoundEventName(c.event), c.name) << int(c.event);
        EXPECT_EQ(catalogue.FindSoundEvent(c.name), int(c.event)) << c.name;
    }
    // The shop draws among three parrots and four cash registers after the first.
    EXPECT_EQ(catalogue.GetSoundEventName(oxr::kEventParrot + 2), "parrot_03");
    EXPECT_EQ(catalogue.GetSoundEventName(oxr::kEventCashRegister + 3), "cash_register_04");
}

}  // namespace
