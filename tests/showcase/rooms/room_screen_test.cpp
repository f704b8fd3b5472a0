// Hidden-object rooms in the program: PlayRoom typed on the console opens the room screen,
// which takes a room from the room manager and loads the keeper's kitchen from infos/room.lua
// over the frame loop, on the OpenGL renderer (headless through SDL's offscreen driver) with
// the built demo data. Its layers draw back to front by LayerID; clicks (window events) pick
// up items through their images' alpha; the sound events reach the audio manager (a recording
// tap in front of it); leaving a room gives up its items' loops; and a room's images are
// unloaded once four other rooms have loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/res_man.h"
#include "gameflow/game_flow_manager.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/items/hom_item_sprite.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "hom/state/hom_profiles.h"
#include "minigames/room_screen.h"
#include "render/audio/audio_data.h"
#include "render/audio/audio_manager.h"
#include "render/image.h"
#include "render/image_decoder.h"
#include "shell/console.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "support/program_frames.h"

namespace {

using hom::RoomState;

using vt_test::Channel;

class RoomScreen : public roomtest::RoomProgram {
protected:
    RoomState* Play(const std::string& room) {
        RoomState* screen = OpenRoom(room);
        EXPECT_TRUE(RunFrames(2));
        return screen;
    }
    // Out to the menu and into another room: the screen leaves its room and loads the next.
    RoomState* PlayNext(const std::string& room) {
        GoTo("MainMenu");
        return Play(room);
    }
};

TEST_F(RoomScreen, TheKitchenDrawsBackToFrontAndClicksPickUpThroughTheAlpha) {
    StartProgram();
    RoomState* screen = Play("keeper_kitchen");
    ASSERT_NE(screen, nullptr);
    hom::HOMRoom* room = screen->GetRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(hom::HOMRoomManager::Get().GetTopRoom(), room);
    EXPECT_EQ(room->GetItems().Count(), 45);
    Move(1000, 20);  // the pointer off the items
    ASSERT_TRUE(RunFrames(3));
    const vt_test::Picture frame = Shot();
    const std::string kept = vt_test::KeptOutputPath("room_kitchen.png");
    if (!kept.empty()) vt_test::WritePng(kept, frame);

    // The matches (LayerID 10) lie on the table (LayerID 40), listed after them in the script.
    const uint32_t matches = frame.At(805, 486);
    EXPECT_GT(Channel(matches, 0), 170);
    EXPECT_LT(Channel(matches, 1), 120);
    // The shell comes from its layer's parameter, not from its Image.
    auto* shell = dynamic_cast<hom::HOMItemSprite*>(room->FindItem("shell"));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->GetImagePath(), "keeper/shell.png");
    EXPECT_TRUE(shell->GetSprite().HasImage());
    for (const std::string& line : env_.LogLines())
        EXPECT_EQ(line.find("not_this.png"), std::string::npos) << line;

    // The oil can's clear corner is not the can; its body is.
    ClickAt(645, 386, 2);
    EXPECT_EQ(tap_.Count("sound:sounds/sfx/pickup.wav"), 0);
    ClickAt(680, 455, 2);
    EXPECT_EQ(tap_.Count("sound:sounds/sfx/pickup.wav"), 1);
    // The audio manager played it as a sound event.
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    ASSERT_NE(audio.GetCatalogue(), nullptr);
    const audio::AudioManager::EventSlot* slot =
        audio.GetEvent(audio.GetCatalogue()->FindSoundEvent("sounds/sfx/pickup.wav"));
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(slot->channel, 0);
    ASSERT_TRUE(RunFrames(110));  // faded out and flown to the inventory
    EXPECT_FALSE(room->FindItem("oil_can")->IsVisible());
    Move(1000, 20);
    ASSERT_TRUE(RunFrames(2));
    const vt_test::Picture after = Shot();
    EXPECT_NE(after.At(680, 455), frame.At(680, 455));  // the can is gone from the frame
    // The kettle is used (its OnUse list runs), not picked up.
    ClickAt(530, 455, 2);
    EXPECT_TRUE(room->FindItem("kettle")->IsVisible());
    EXPECT_EQ(hom::GetInventory()->Find("kettle"), nullptr);

    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/room_kitchen.png", 48, 4000));
}

TEST_F(RoomScreen, AnUnknownRoomIsLoggedAndHoveringAnItemTwiceGivesOneEvent) {
    StartProgram();
    RoomState* screen = Play("nowhere");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(env_.LogHas("Unable to load room nowhere"));
    EXPECT_EQ(screen->GetRoom(), nullptr);
    ASSERT_TRUE(RunFrames(3));  // an empty screen goes on

    screen = PlayNext("keeper_kitchen");
    ASSERT_NE(screen->GetRoom(), nullptr);
    hom::HOMItem* can = screen->GetRoom()->FindItem("oil_can");
    ASSERT_NE(can, nullptr);
    Move(680, 455);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(screen->GetRoom()->GetHoveredItem(), can);
    EXPECT_EQ(hom::HOMEventManager::Get().GetLastHovered(), can);
    Move(681, 456);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(hom::HOMEventManager::Get().GetLastHovered(), can);
}

TEST_F(RoomScreen, TheLampsLoopStartsOnceAndStopsWhenTheRoomIsLeft) {
    StartProgram();
    RoomState* screen = Play("lamp_room");
    ASSERT_NE(screen->GetRoom(), nullptr);
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    const int wind = audio.GetCatalogue()->FindLoop("sounds/sfx/wind.ogg");
    EXPECT_EQ(tap_.Count("loop:sounds/sfx/wind.ogg"), 1);
    EXPECT_EQ(audio.GetLoop(wind)->refs, 1);
    EXPECT_TRUE(audio.IsLoopActive("sounds/sfx/wind.ogg"));
    ASSERT_TRUE(RunFrames(30));
    EXPECT_EQ(tap_.Count("loop:sounds/sfx/wind.ogg"), 1);

    PlayNext("keeper_kitchen");
    EXPECT_EQ(tap_.Count("stop:sounds/sfx/wind.ogg"), 1);
    EXPECT_EQ(audio.GetLoop(wind)->refs, 0);
    EXPECT_EQ(hom::HOMEventManager::Get().GetLoopCount(), 0);
}

// Under the fade to the next room its images load a few a frame (never more than two), so the
// switch finds them loaded; the screen lets go of them once the room holds them. The same when
// the room is entered from another screen (the menu's fade).
class RoomScreenFade : public RoomScreen {
protected:
    void ExpectTheLampRoomLoadedUnderTheFade(RoomState* screen) {
        const std::string wall = "keeper/lamp_room_wall.png";
        auto loaded = [](const std::string& image) {
            res::ResourceFile* r = res::ResMan::GetInstance().Find(image);
            return r && r->GetState() == res::ResourceFile::STATE_CREATED;
        };
        ASSERT_FALSE(loaded(wall));
        GetConsole().Command("PlayRoom('lamp_room')");
        int most = 0, step = 0, previous = 0;
        bool before_switch = false;
        ASSERT_TRUE(RunUntil([&] {
            const int now = screen->GetPreloadedCount();
            step = std::max(step, now - previous);
            previous = now;
            most = std::max(most, now);
            hom::HOMRoom* room = screen->GetRoom();
            const bool switched = room && room->GetName() == "lamp_room";
            if (!switched) before_switch = before_switch || loaded(wall);
            return switched;
        }));
        EXPECT_TRUE(before_switch);
        EXPECT_EQ(most, 9);  // the lamp room's picture files (the lit lamp shares the dark one's)
        EXPECT_GE(step, 1);
        EXPECT_LE(step, 2);
        EXPECT_EQ(screen->GetPreloadedCount(), 0);
        EXPECT_TRUE(loaded(wall));
        auto* item = dynamic_cast<hom::HOMItemSprite*>(screen->GetRoom()->FindItem("lamp_wall"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetImagePath(), wall);
    }
};

TEST_F(RoomScreenFade, TheNextRoomsImagesLoadUnderTheFade) {
    StartProgram();
    RoomState* screen = Play("keeper_kitchen");
    ASSERT_NE(screen->GetRoom(), nullptr);
    ExpectTheLampRoomLoadedUnderTheFade(screen);
}

TEST_F(RoomScreenFade, TheFirstRoomsImagesLoadUnderTheMenusFade) {
    StartProgram();
    auto* screen = dynamic_cast<RoomState*>(
        gameflow::GameFlowManager::GetInstance()->GetState(RoomState::kName));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(gameflow::GameFlowManager::GetInstance()->GetCurrentStateName(), RoomState::kName);
    ExpectTheLampRoomLoadedUnderTheFade(screen);
}

// With workers decoding, as the game runs: whatever they finished under the fade, the room
// switches with every picture of its file made and nothing left waiting in the decoder.
TEST_F(RoomScreen, WithDecodeWorkersTheNextRoomSwitchesWhole) {
    StartProgram();
    ImageDecoder::Get().SetThreads(2);
    RoomState* screen = Play("keeper_kitchen");
    ASSERT_NE(screen->GetRoom(), nullptr);
    GetConsole().Command("PlayRoom('lamp_room')");
    ASSERT_TRUE(RunUntil([&] {
        hom::HOMRoom* room = screen->GetRoom();
        return room && room->GetName() == "lamp_room";
    }));
    EXPECT_EQ(ImageDecoder::Get().GetPending(), 0u);
    ImageDecoder::Get().SetThreads(0);
    EXPECT_FALSE(env_.LogHas("Unable to read image"));
    for (const char* image :
         {"keeper/lamp_room_wall.png", "keeper/shore_sea.jpg", "keeper/great_lamp.png"}) {
        res::ResourceFile* r = res::ResMan::GetInstance().Find(image);
        ASSERT_NE(r, nullptr) << image;
        EXPECT_EQ(r->GetState(), res::ResourceFile::STATE_CREATED) << image;
    }
}

// While the study shows alone, the pictures of the puzzles its items open go into textures
// ahead; the puzzle's room then takes them whole when it opens, and nothing waits any more.
TEST_F(RoomScreen, APuzzlesPicturesGoUpWhileItsRoomShows) {
    StartProgram();
    RoomState* screen = Play("keeper_study");
    ASSERT_NE(screen->GetRoom(), nullptr);
    const std::string desk = "keeper/puzzles/torn_map/desk_bg.jpg";
    ASSERT_TRUE(RunUntil([&] {
        return screen->GetPuzzlePictureCount() > 0 &&
               screen->GetPuzzlePicturesReady() == screen->GetPuzzlePictureCount();
    }));
    EXPECT_TRUE(ImageDecoder::Get().IsRequested(desk));  // its texture waits in the decoder
    EXPECT_EQ(res::ResMan::GetInstance().Find(desk), nullptr);
    screen->GetRoom()->RunActions("START_MINIGAME[torn_map]", false);
    ASSERT_TRUE(RunUntil([] { return hom::HOMPopupManager::Get().HasActiveState(); }));
    res::ResourceFile* made = res::ResMan::GetInstance().Find(desk);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetState(), res::ResourceFile::STATE_CREATED);
    EXPECT_FALSE(ImageDecoder::Get().IsRequested(desk));
    EXPECT_FALSE(env_.LogHas("Unable to read image"));
}

TEST_F(RoomScreen, AKitchensImagesAreUnloadedAfterFourOtherRoomsLoaded) {
    StartProgram();
    RoomState* screen = Play("keeper_kitchen");
    ASSERT_NE(screen->GetRoom(), nullptr);
    const hom::HOMRoomAssetCache::Entry* entry =
        hom::HOMRoomAssetCache::Get().Find("keeper_kitchen");
    ASSERT_NE(entry, nullptr);
    const std::vector<std::string> images = entry->images;
    EXPECT_EQ(images.size(), 45u);
    auto loaded = [&] {
        int n = 0;
        for (const std::string& image : images) {
            res::ResourceFile* r = res::ResMan::GetInstance().Find(image);
            n += r && r->GetState() != res::ResourceFile::STATE_UNLOADED;
        }
        return n;
    };
    EXPECT_EQ(loaded(), 45);
    const char* others[] = {"keeper_study", "keeper_cellar", "keeper_study", "keeper_cellar"};
    for (int i = 0; i < 4; ++i) {
        env_.ClearLog();
        ASSERT_NE(PlayNext(others[i])->GetRoom(), nullptr) << others[i];
        EXPECT_EQ(env_.LogHas("Room keeper_kitchen images unloaded"), i == 3) << i;
    }
    EXPECT_EQ(hom::HOMRoomAssetCache::Get().Find("keeper_kitchen"), nullptr);
    EXPECT_EQ(loaded(), 1);  // matches.png, which the study and the cellar show too
    // The room manager recycled one room for every visit.
    EXPECT_EQ(hom::HOMRoomManager::Get().GetFreeCount() +
                  int(hom::HOMRoomManager::Get().GetActiveRooms().size()),
              1);
}

}  // namespace
