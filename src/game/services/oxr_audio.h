// The game's audio catalogue: where its music lives and the names of its 10 themes, 8 stings,
// 62 sound events and 2 loops by index (game code plays events by number, so the order is
// fixed), and which level theme follows another. A sound name that is not among the events is
// not event 0: the manager plays the sound bank's entry of that name, or nothing.
#pragma once

#include <string>

#include "render/audio/audio_data.h"

namespace oxr {

// The catalogue's events that the game's code plays by number (the order of the catalogue).
enum OXRSoundEvent : int {
    kEventButtonPress = 16,      // "button_press"
    kEventDoorOpen = 17,         // "door_open"
    kEventFurnitureChange = 35,  // "furniture_change"
    kEventMoneySpent = 37,       // "event_money_earned"
    kEventNotifyUp = 41,         // "event_notify_up"
    kEventStoryOpen = 42,        // "blueprint_start"
    kEventFireworks = 46,        // "fireworks_detonate"
    kEventRing = 50,             // "mobile_ring"
    kEventParrot = 51,           // "parrot_01" .. "parrot_03"
    kEventCashRegister = 55,     // "cash_register_01" .. "cash_register_04"
};

class OXRAudio : public audio::AudioData {
public:
    static constexpr int kThemeCount = 10;
    static constexpr int kStingCount = 8;
    static constexpr int kEventCount = 62;
    static constexpr int kLoopCount = 2;

    std::string GetMusicFolder() override { return "music/"; }
    bool UseSampleCache() override { return false; }
    int GetThemeCount() override { return kThemeCount; }
    int GetStingCount() override { return kStingCount; }
    int GetSoundEventCount() override { return kEventCount; }
    int GetLoopCount() override { return kLoopCount; }
    // Out of range: "theme_main", "sting_story", "select_building" and "event_score_up".
    std::string GetThemeName(int index) override;
    std::string GetStingName(int index) override;
    std::string GetSoundEventName(int index) override;
    std::string GetLoopName(int index) override;
    // The main theme (0) repeats; a level theme is followed by another level theme at random,
    // never the one just played.
    void PickNextTheme(int& theme) override;
    // -1 for a name that is no event of the catalogue.
    int FindSoundEvent(const std::string& name) override;

    // PickNextTheme with the random draw given (rand() in play).
    static int NextTheme(int theme, int draw);
};

}  // namespace oxr
