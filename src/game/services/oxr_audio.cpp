/*
 * Turns the game's numeric sound indices into catalogue names, and picks the theme to play next.
 * The three tables are indexed directly, so an entry's position is its meaning. The getters answer
 * an index outside the table with a fixed default name, so they give no sign of a bad index.
 * FindSoundEvent goes the other way, from name to index.
 */
#include "game/services/oxr_audio.h"

#include <cstdlib>

#include "platform/win32/win32_text.h"

namespace oxr {

namespace {

// Entry 0 is the one NextTheme never leaves; entries 1 to 9 are the ones it moves between.
const char* const kThemes[OXRAudio::kThemeCount] = {
    "theme_main",   "theme_level1", "theme_level2", "theme_level3", "theme_level4",
    "theme_level5", "theme_level6", "theme_level7", "theme_level8", "theme_level9"};

const char* const kStings[OXRAudio::kStingCount] = {
    "sting_trophy",       "sting_levelcomplete", "sting_story",        "sting_theme_level1",
    "sting_theme_level2", "sting_theme_level3",  "sting_theme_level4", "sting_theme_level5"};

// The numbers beside the names are the indices callers pass, so inserting or reordering entries
// changes which sound an existing index plays. A count larger than the list would leave null
// entries, which cannot become a std::string.
const char* const kEvents[OXRAudio::kEventCount] = {
    "scene_change",              // 0
    "popup_open",                // 1
    "popup_close",               // 2
    "goal_advisor_open",         // 3
    "goal_advisor_close",        // 4
    "goal_checked",              // 5
    "goal_unchecked",            // 6
    "select_building",           // 7
    "action_construction",       // 8
    "action_eco_built",          // 9
    "action_road_placed",        // 10
    "action_building_placed",    // 11
    "action_buidling_upg",       // 12
    "action_item_demolish",      // 13
    "event_scaffolding",         // 14
    "event_building_mouseover",  // 15
    "button_press",              // 16
    "door_open",                 // 17
    "hint_ready_1",              // 18
    "hint_use_1",                // 19
    "hint_not_ready_1",          // 20
    "action_litter_tossed",      // 21
    "action_litter_cleared",     // 22
    "action_consl_hired",        // 23
    "action_consl_dismiss",      // 24
    "event_repair",              // 25
    "event_injury",              // 26
    "event_theft",               // 27
    "event_fire",                // 28
    "event_vip",                 // 29
    "event_repair_done",         // 30
    "event_injury_done",         // 31
    "event_theft_done",          // 32
    "event_fire_done",           // 33
    "event_vip_done",            // 34
    "furniture_change",          // 35
    "event_unlock",              // 36
    "event_money_earned",        // 37
    "event_tourist_come",        // 38
    "event_tourist_go",          // 39
    "event_invalid",             // 40
    "event_notify_up",           // 41
    "blueprint_start",           // 42
    "blueprint_done",            // 43
    "event_score_star",          // 44
    "fireworks_launch",          // 45
    "fireworks_detonate",        // 46
    "effect_sparkly",            // 47
    "setting_sound",             // 48
    "phone_ring",                // 49
    "mobile_ring",               // 50
    "parrot_01",                 // 51
    "parrot_02",                 // 52
    "parrot_03",                 // 53
    "parrot_04",                 // 54
    "cash_register_01",          // 55
    "cash_register_02",          // 56
    "cash_register_03",          // 57
    "cash_register_04",          // 58
    "cash_register_05",          // 59
    "hint_full",                 // 60
    "happy_open",                // 61
};

}  // namespace

std::string OXRAudio::GetThemeName(int index) {
    return index >= 0 && index < kThemeCount ? kThemes[index] : kThemes[0];
}

std::string OXRAudio::GetStingName(int index) {
    return index >= 0 && index < kStingCount ? kStings[index] : "sting_story";
}

// The default is the name of entry 7. The -1 of a failed FindSoundEvent also ends up there, so
// check for it before passing the result on.
std::string OXRAudio::GetSoundEventName(int index) {
    return index >= 0 && index < kEventCount ? kEvents[index] : "select_building";
}

// Index 1 alone selects the construction loop; 0, negative and larger values share the other.
std::string OXRAudio::GetLoopName(int index) {
    return index == 1 ? "event_construction_loop" : "event_score_up";
}

// The result differs from a positive `theme`, so the same level theme is not picked twice running.
int OXRAudio::NextTheme(int theme, int draw) {
    if (theme <= 0) return theme;
    // The double remainder keeps a negative draw in range: -1 becomes 7 and gives theme 8. The
    // first choice is therefore 1 to 8.
    int next = (draw % 8 + 8) % 8 + 1;
    // With theme 3, a draw of 10 gives 3 again and moves on to 4. Theme 9 is reached from here,
    // when 8 is both current and drawn.
    while (next == theme) {
        ++next;
        if (next > 9) next = 1;
    }
    return next;
}

void OXRAudio::PickNextTheme(int& theme) { theme = NextTheme(theme, std::rand()); }

// Compares without regard to case, in table order, and gives -1 when no entry matches.
int OXRAudio::FindSoundEvent(const std::string& name) {
    for (int i = 0; i < kEventCount; ++i)
        if (win32::EqualsNoCase(kEvents[i], name)) return i;
    return -1;
}

}  // namespace oxr
