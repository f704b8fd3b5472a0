// The room audio catalogue, made as a test would switch it on: banks and maps read into sound
// events, loops, music and stings; sound sets; the next theme of a set; unknown names playing
// nothing; and the event manager's sound kind "set" once a catalogue is attached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hom/audio/hom_audio.h"
#include "hom/audio/hom_event_manager.h"
#include "support/log_capture.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMAudio;
using vt_test::LogCapture;

// Keeps each player call as one string, in the order made, so a test can compare the whole
// sequence at once, stings and themes together.
class RecordingPlayer : public hom::HOMAudioPlayer {
public:
    void SetSting(const std::string& name) override { calls.push_back("sting:" + name); }
    // The "!" is added only when start is true. An expected "theme:d1" therefore also checks that
    // the catalogue passed false.
    void SetTheme(const std::string& name, bool start) override {
        calls.push_back("theme:" + name + (start ? "!" : ""));
    }
    std::vector<std::string> calls;
};

class Catalogue : public roomtest::RoomTest {
protected:
    // The number 7 and the row with an empty name sit between good rows on purpose: neither may
    // become a sound or shift the indices of the sounds after it. The usable names are door, wind,
    // bell and rain, in that order.
    void SetUp() override {
        RoomTest::SetUp();
        PutText("sounds/soundbank.lua", R"(SoundBank = {
   { Name = "door" }, { Name = "wind" }, 7, { Name = "" }, { Name = "bell" }, { Name = "rain" },
})");
    }
    // Wraps the given rows in a SoundMap table and reads them together with whatever bank is on
    // disk at that moment, so a test that wants another bank must write it before calling this.
    // The player is attached after the reading, and the fixture's player_ outlives the catalogue,
    // which is local to each test.
    std::unique_ptr<HOMAudio> Make(const std::string& map) {
        PutText("sounds/map.lua", "SoundMap = {\n" + map + "\n}\n");
        auto audio = hom::CreateHOMAudio("sounds/map.lua");
        audio->SetPlayer(&player_);
        return audio;
    }
    // Turns a missing set into a text no catalogue row uses, so a failed lookup shows up as a
    // readable mismatch instead of a null dereference.
    static std::vector<std::string> Music(const hom::HOMSoundSet* set) {
        return set ? set->music : std::vector<std::string>{"(no set)"};
    }

    RecordingPlayer player_;
    LogCapture log_{LogCapture::Form::MessageOnly};
};

TEST_F(Catalogue, TheBankAndTheMapMakeEventsLoopsMusicAndStings) {
    auto audio = Make(R"(
   { Name = "wind", Type = "loop" },
   { Name = "RAIN", Type = "LOOP", Set = "day" },
   { Name = "m1", Type = "music", Set = "day, night" },
   { Name = "s1", Type = "sting", Set = "night" },
   { Name = "m2", Type = "Music", Set = " night ;; / dusk|" },
   { Name = "m1", Type = "music" },
   { Name = "fog", Type = "loop" },
   { Name = "x", Type = "voice", Set = "day" },
   { Name = "", Type = "music", Set = "empty" },
   "not a row",)");
    // The map takes wind and rain out of the bank as loops. The two names left, door and bell, are
    // renumbered from 0, which is why bell is 1 here although it is the third usable name of the
    // bank.
    EXPECT_EQ(audio->GetSoundEventCount(), 2);
    EXPECT_EQ(audio->GetSoundEventName(0), "door");
    EXPECT_EQ(audio->GetSoundEventName(1), "bell");
    EXPECT_EQ(audio->FindSoundEvent("BELL"), 1);
    ASSERT_EQ(audio->GetLoopCount(), 2);
    EXPECT_EQ(audio->GetLoopName(0), "wind");
    // The map writes RAIN and the bank rain; the row is still matched, and its type LOOP is read
    // like loop.
    EXPECT_EQ(audio->FindLoop("rain"), 1);
    EXPECT_EQ(audio->GetThemeCount(), 3);  // m1 twice: both listed, the first found
    EXPECT_EQ(audio->FindTheme("m1"), 0);
    EXPECT_EQ(audio->FindTheme("m2"), 1);
    // Themes and stings are numbered apart: s1 stands between m1 and m2 in the map, yet m2 is
    // theme 1.
    EXPECT_EQ(audio->GetStingCount(), 1);
    // An index past the end or below zero gives an empty name.
    EXPECT_EQ(audio->GetThemeName(7), "");
    EXPECT_EQ(audio->GetLoopName(-1), "");

    EXPECT_EQ(Music(audio->FindSoundSet("DAY")), (std::vector<std::string>{"m1"}));
    // Members keep the order of the map rows. The list " night ;; / dusk|" gives just night and
    // dusk: blanks, semicolons, the slash and the bar all separate, and the empty pieces between
    // them make no set.
    EXPECT_EQ(Music(audio->FindSoundSet("night")), (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(audio->FindSoundSet("night")->stings, (std::vector<std::string>{"s1"}));
    EXPECT_EQ(Music(audio->FindSoundSet("dusk")), (std::vector<std::string>{"m2"}));
    EXPECT_TRUE(audio->FindSoundSet("day")->stings.empty());  // the loops joined no set
    // The only row naming the set "empty" has no sound name, so the row is dropped before its set
    // is made.
    EXPECT_EQ(audio->FindSoundSet("empty"), nullptr);
    EXPECT_EQ(audio->FindSoundSet(""), nullptr);

    // Both bad rows are logged with the name as the map wrote it, and the rows around them still
    // count.
    EXPECT_TRUE(log_.Has("Loop sound fog does not exist in SoundBank!!!"));
    EXPECT_TRUE(log_.Has("Unknown type voice for sound x !!!"));
    EXPECT_EQ(audio->GetSoundFolder(), "sounds/");
    EXPECT_EQ(audio->GetMusicFolder(), "music/");
    EXPECT_EQ(audio->GetMusicExtension(), ".ogg");
    EXPECT_FALSE(audio->UseSampleCache());
}

TEST_F(Catalogue, UnknownNamesPlayNothingAndAreLoggedOnce) {
    auto audio = Make(R"({ Name = "m1", Type = "music" }, { Name = "s1", Type = "sting" },)");
    // The same unknown name is asked for twice so that the count below can show the second miss
    // staying silent.
    EXPECT_EQ(audio->FindTheme("m9"), -1);
    EXPECT_EQ(audio->FindTheme("m9"), -1);
    EXPECT_EQ(audio->FindSting("s9"), -1);
    EXPECT_EQ(audio->FindSoundEvent("creak"), -1);
    EXPECT_EQ(audio->FindLoop("door"), -1);  // a sound event, not a loop
    EXPECT_EQ(log_.Count("The room audio catalogue has no theme m9; nothing is played"), 1);
    EXPECT_TRUE(log_.Has("The room audio catalogue has no sound event creak"));
    EXPECT_TRUE(log_.Has("The room audio catalogue has no loop door"));
}

// A bank of 16,010 sounds, 8,000 names twice each, and a map that makes every one of them a
// loop (a name taken twice from the bank, a third time missing) and puts a theme into 300,000
// sets (a list of them just under the largest text a data file makes): each loop and each set is
// found by its name, never by a walk of the others.
TEST_F(Catalogue, AMapOfManyLoopsAndSetsIsReadWhole) {
    // The bank's names run n1 to n8000 and then start again, so n1 is in rows 1 and 8001. Ten more
    // names, extra1 to extra10, follow and are never made loops.
    constexpr int kNames = 8000, kSets = 300000;
    PutText("sounds/soundbank.lua",
            "SoundBank = {}\n"
            "for i = 1, 2 * " +
                std::to_string(kNames) + " do SoundBank[i] = { Name = 'n' .. (i - 1) % " +
                std::to_string(kNames) +
                " + 1 } end\n"
                "for i = 1, 10 do SoundBank[#SoundBank + 1] = "
                "{ Name = 'extra' .. i } end\n");
    // Row 1 is the theme and rows 2 to 16,001 are the loops. They are written with a capital N
    // against the bank's small n, so each match must also ignore letter case. The last row asks
    // for n1 once more, when both its copies are gone.
    PutText("sounds/map.lua", "local sets = {} for i = 1, " + std::to_string(kSets) +
                                  " do sets[i] = 'set' .. i end\n"
                                  "SoundMap = { { Name = 'm', Type = 'music', "
                                  "Set = table.concat(sets, ',') } }\n"
                                  "for i = 1, 2 * " +
                                  std::to_string(kNames) +
                                  " do SoundMap[i + 1] = { Name = 'N' .. (i - 1) % " +
                                  std::to_string(kNames) +
                                  " + 1, Type = 'loop' } end\n"
                                  "SoundMap[#SoundMap + 1] = { Name = 'n1', Type = 'loop' }\n");
    auto audio = hom::CreateHOMAudio("sounds/map.lua");
    EXPECT_EQ(audio->GetLoopCount(), 2 * kNames);
    // n8000 is the loop at 7,999 and again at 15,999; the lookup gives the first.
    EXPECT_EQ(audio->FindLoop("n8000"), kNames - 1);
    // 16,010 bank rows less the 16,000 taken as loops leave the ten extras, numbered from 0.
    ASSERT_EQ(audio->GetSoundEventCount(), 10);
    EXPECT_EQ(audio->GetSoundEventName(0), "extra1");
    EXPECT_EQ(audio->FindSoundEvent("EXTRA10"), 9);
    EXPECT_EQ(log_.Count("Loop sound n1 does not exist in SoundBank!!!"), 1);
    EXPECT_EQ(Music(audio->FindSoundSet("SET1")), (std::vector<std::string>{"m"}));
    EXPECT_EQ(Music(audio->FindSoundSet("set300000")), (std::vector<std::string>{"m"}));
    EXPECT_EQ(audio->FindSoundSet("set300001"), nullptr);
}

TEST_F(Catalogue, ScriptsThatCannotRunLeaveTheirPartEmpty) {
    // The table is never closed, so the script fails to load. The map is read all the same, and
    // its theme does not depend on the bank.
    PutText("sounds/soundbank.lua", "SoundBank = { { Name = 'door' ");
    auto audio = Make(R"({ Name = "m1", Type = "music" },)");
    EXPECT_TRUE(log_.Has("Unable to load script sounds/soundbank.lua!"));
    EXPECT_EQ(audio->GetSoundEventCount(), 0);
    EXPECT_EQ(audio->GetThemeCount(), 1);

    // The bank must be whole again before the next catalogue is made, so that only the map is at
    // fault this time.
    PutText("sounds/soundbank.lua", "SoundBank = { { Name = 'door' }, { Name = 'wind' } }");
    auto no_map = hom::CreateHOMAudio("sounds/missing_map.lua");
    EXPECT_TRUE(log_.Has("Unable to load script sounds/missing_map.lua!"));
    // With no map nothing is taken from the bank, so wind stays a sound event.
    EXPECT_EQ(no_map->GetSoundEventCount(), 2);
    EXPECT_EQ(no_map->GetLoopCount(), 0);
}

TEST_F(Catalogue, ASetPlaysARandomStingThenItsMusicInOrderFromARandomStart) {
    auto audio = Make(R"(
   { Name = "m1", Type = "music", Set = "night" },
   { Name = "m2", Type = "music", Set = "night" },
   { Name = "m3", Type = "music", Set = "night" },
   { Name = "s1", Type = "sting", Set = "night" },
   { Name = "s2", Type = "sting", Set = "night" },
   { Name = "d1", Type = "music", Set = "day" },)");
    // The test draws from the same seed first, in the order the catalogue must draw: one number
    // for the sting, then one for the first theme. Seeding again lets SelectSoundSet meet the same
    // two numbers; an extra draw or another order would change what is expected.
    std::srand(77);
    const int sting = std::rand() % 2;
    const int first = std::rand() % 3;
    std::srand(77);
    audio->SelectSoundSet("night", false);
    const char* stings[] = {"s1", "s2"};
    const char* music[] = {"m1", "m2", "m3"};
    EXPECT_EQ(player_.calls, (std::vector<std::string>{std::string("sting:") + stings[sting],
                                                       std::string("theme:") + music[first]}));
    ASSERT_EQ(audio->GetCurrentSet(), audio->FindSoundSet("night"));
    EXPECT_EQ(audio->GetCurrentMusic(), first);

    // The next themes follow the list, cyclically, as the catalogue's theme indices.
    for (int k = 1; k <= 4; ++k) {
        // No lookup gives -5, so a call that left the variable alone would fail. Four steps over
        // three themes force a wrap: from first = 2 they are m1, m2, m3, m1.
        int theme = -5;
        audio->PickNextTheme(theme);
        EXPECT_EQ(theme, audio->FindTheme(music[(first + k) % 3])) << k;
    }

    // The set already current is kept unless forced; another set, or none, replaces it.
    player_.calls.clear();
    audio->SelectSoundSet("NIGHT", false);
    EXPECT_TRUE(player_.calls.empty());
    // Forcing starts the set afresh, with one sting and one theme, hence two calls.
    audio->SelectSoundSet("night", true);
    EXPECT_EQ(player_.calls.size(), 2u);
    audio->SelectSoundSet("day", false);
    EXPECT_EQ(player_.calls.back(), "theme:d1");
    EXPECT_EQ(player_.calls.size(), 3u);  // day has no sting
    // An unknown name is not ignored: it clears the current set.
    audio->SelectSoundSet("nowhere", false);
    EXPECT_EQ(audio->GetCurrentSet(), nullptr);
    int theme = 2;
    audio->PickNextTheme(theme);
    EXPECT_EQ(theme, 2);  // no set: the theme stays
}

TEST_F(Catalogue, TheEventManagersSetKindReachesAnAttachedCatalogueOnly) {
    auto audio = Make(R"({ Name = "d1", Type = "music", Set = "day" },)");
    PutTables("", "",
              R"({ Name = "tide", Type = "event", OnActivate = "day", OnActivate_Type = "set" },)");
    hom::HOMEventManager& events = hom::HOMEventManager::Get();
    ASSERT_EQ(events.GetCatalogue(), nullptr);  // nothing attaches one in the game
    events.OnNamedEvent("tide", hom::EVENT_ON_ACTIVATE);
    EXPECT_TRUE(player_.calls.empty());
    // The manager is shared and keeps a pointer to a catalogue that ends with this test, so it is
    // detached again right after the event.
    events.SetCatalogue(audio.get());
    events.OnNamedEvent("tide", hom::EVENT_ON_ACTIVATE);
    events.SetCatalogue(nullptr);
    // A single entry shows that the event sent before attaching was not kept and played later.
    EXPECT_EQ(player_.calls, (std::vector<std::string>{"theme:d1"}));
    EXPECT_EQ(audio->GetCurrentSet(), audio->FindSoundSet("day"));
}

}  // namespace
