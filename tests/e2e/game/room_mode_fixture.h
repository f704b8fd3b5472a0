// The room modes played in the real game on the demo data: a new timed player without the
// tutorials, a minigame slot entered as the map enters it, clicks on the room's things as a
// player makes them (never through the bar or the customers' column), the sounds the audio
// back end was asked for, and the save file read back by offset.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/room/oxr_room.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "gameflow/ui_popup.h"
#include "hom/items/hom_item.h"
#include "render/audio/bass_audio.h"
#include "scene/anim_engine.h"
#include "support/game_fixture.h"
#include "support/image_compare.h"
#include "support/mode_points.h"

namespace roommodes {

namespace save = oxr::save;

class RoomModeTest : public harness::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        GameRMS* rms = ::GetRMS();
        ASSERT_NE(rms, nullptr);
        ASSERT_TRUE(rms->AddProfile("Ann", "english", "here"));
        rms->SetProfile(rms->GetProfileC() - 1);
        oxr::SetInt(save::kPlayMode, 2);
        oxr::SetInt(save::kTutorials, 0);
        std::srand(4242u);
        audio::BassAudio::GetInstance().SetPlayObserver(
            [this](const std::string& name, int) { heard_.push_back(name); });
    }
    void TearDown() override {
        audio::BassAudio::GetInstance().SetPlayObserver(nullptr);
        GameFixture::TearDown();
    }

    // The record of a location's slot, to be entered next.
    static oxr::OXRMinigameRecord* Record(const std::string& location, int slot) {
        const int index = oxr::OXRMapData::GetInstance().IndexOf(location);
        oxr::SetInt(save::kCurrentLocation, index);
        oxr::SetInt(save::kCurrentSlot, slot);
        return const_cast<oxr::OXRMinigameRecord*>(oxr::GetCurrentMinigameData());
    }
    // Into the mode of the slot; its stories count as told, so play starts at once.
    void Enter(const std::string& location, int slot, const std::string& state) {
        const oxr::OXRMinigameRecord* record = Record(location, slot);
        ASSERT_NE(record, nullptr) << location << " " << slot;
        for (const std::string& story :
             {oxr::IntroStoryName(record->Data), oxr::OutroStoryName(record->Data)})
            if (const oxr::OXRStoryPage* page =
                    oxr::OXRIngameCutsceneData::GetInstance().Find(story))
                oxr::SetInt(save::StorySeen(page->index), 1);
        ASSERT_TRUE(RunLua("GoToState('" + state + "')"));
        ASSERT_TRUE(WaitForState(state));
        ASSERT_TRUE(RunFrames(3));
    }
    // A pixel that picks the thing, away from the bar at the top and, with `column`, the
    // customers' column at the left.
    static bool PointOn(hom::HOMRoom* room, hom::HOMItem* item, int& px, int& py,
                        bool column = false) {
        return modepoints::ThingPoint(room, item, px, py, column);
    }
    void ClickThing(hom::HOMRoom* room, hom::HOMItem* item, bool column = false) {
        ASSERT_NE(item, nullptr);
        int x = 0, y = 0;
        ASSERT_TRUE(PointOn(room, item, x, y, column)) << "no pixel picks " << item->GetName();
        Move(x, y);
        ASSERT_TRUE(RunFrames(1));
        Click(x, y);
        ASSERT_TRUE(RunFrames(2));
    }
    // Frames until every flight has landed.
    bool Landed() {
        return RunUntil([] { return !vfx::AnimationEngine::GetInstance()->HasActions(); });
    }
    static bool PopupShows(const std::string& name) {
        gameflow::UIPopup* popup = gameflow::UIPopupManager::GetInstance()->FindPopup(name, false);
        return popup && popup->IsVisible();
    }
    int Heard(const std::string& name) const {
        int n = 0;
        for (const std::string& s : heard_) n += s == name;
        return n;
    }
    static std::string Text(const std::string& key) {
        return util::WideToUtf8(lang::StrMan::GetInstance().GetString(key));
    }
    // Script integer `index` of profile 0 in the save file's bytes.
    static int SaveInt(const std::string& bytes, int index) {
        const size_t at = 285 + 24750 + 4 * size_t(index);
        if (bytes.size() < at + 4) return -1;
        int32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
    void KeepShot(const std::string& name) {
        if (const std::string kept = vt_test::KeptOutputPath(name); !kept.empty())
            vt_test::WritePng(kept, Shot());
    }

    std::vector<std::string> heard_;
};

}  // namespace roommodes
