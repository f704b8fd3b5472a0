// The waypoint layout of a pair game edited in the running program and played again: the lens
// game opened from the kitchen, F4 opens its layout's editor over the cloth (the editor put in
// as the game's set-up does), a click takes up a dealing place, the pointer carries it and its
// picture, the wheel turns it and Down lowers it, 1 adds a place, right clicks delete two, F9
// saves; then a pair game dealt from the saved file puts a picture on every place as saved.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "application/game_script.h"
#include "editor/framework/editor_main.h"
#include "editor/layout/hom_layout_editor.h"
#include "gameflow/ui_popup.h"
#include "hom/data/hom_room_data.h"
#include "hom/items/hom_item.h"
#include "hom/layout/hom_layout.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/puzzles/hom_minigame_pairs.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "support/puzzles/pairs_play.h"
#include "support/test_files.h"

namespace {

using hom::HOMLayout;
using hom::HOMLayoutEditor;
using hom::HOMWaypoint;
using hom::HOMWaypointBrush;

constexpr const char* kGame = "lens_polish";
constexpr const char* kSaved = "lens_polish_edit";

class LayoutEditPlay : public roomtest::RoomProgram {
protected:
    void SetUp() override {
        RoomProgram::SetUp();
        hom::HOMLayout::SetEditorFactory(
            [](HOMLayout* layout) -> std::unique_ptr<editor::HostedEditor> {
                if (!layout) return nullptr;
                return std::make_unique<HOMLayoutEditor>(layout);
            });
        editor::EditorMain::SetSnapshotFolder(files_ / "autosave");
    }
    void TearDown() override {
        if (GameScript* script = script::GetScript()) script->SetDialogHook(nullptr);
        RoomProgram::TearDown();
        hom::HOMLayout::SetEditorFactory(nullptr);
        editor::EditorMain::SetSnapshotFolder("");
    }
    // The lens game opened from the kitchen as its table's click opens it.
    hom::HOMPairMinigame* OpenGame(unsigned seed) {
        StartProgram();
        OpenRoom("keeper_kitchen");
        Move(1000, 20);
        EXPECT_TRUE(RunFrames(3));
        auto* screen = dynamic_cast<hom::RoomState*>(Flow()->GetState(hom::RoomState::kName));
        hom::HOMRoom* room = screen ? screen->GetRoom() : nullptr;
        if (!room) return nullptr;
        std::srand(seed);
        room->RunActions(std::string("START_MINIGAME[") + kGame + "]", false);
        EXPECT_TRUE(RunUntil([] { return puzzleplay::OpenPairs(kGame) != nullptr; }, 60));
        EXPECT_TRUE(RunFrames(3));
        return puzzleplay::OpenPairs(kGame);
    }
    static int Px(float x) { return int(std::lround(x * 1024.0f)); }
    static int Py(float y) { return int(std::lround(y * 768.0f)); }

    vt_test::TempFolder files_{"layout_edit_play"};
};

TEST_F(LayoutEditPlay, APairGameDealsOntoTheLayoutTheEditorSaved) {
    hom::HOMPairMinigame* game = OpenGame(5u);
    ASSERT_NE(game, nullptr);
    HOMLayout* layout = game->GetLayout();
    ASSERT_NE(layout, nullptr);
    std::vector<HOMWaypoint*> places;
    ASSERT_EQ(layout->GetWaypoints(places, 0), 8);
    ASSERT_EQ(layout->GetPlacementCount(), 7);

    Key(SDL_SCANCODE_F4, SDLK_F4);
    auto* editor = dynamic_cast<HOMLayoutEditor*>(layout->GetEditor());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(game->GetRoom()->GetEditedLayout(), layout);
    ASSERT_NE(script::GetScript(), nullptr);

    // A click on a dealing place that holds a picture takes it up; the pointer carries both.
    HOMWaypoint* moved = nullptr;
    for (HOMWaypoint* w : places)
        if (layout->GetItemOnWaypoint(w)) {
            moved = w;
            break;
        }
    ASSERT_NE(moved, nullptr);
    hom::HOMItem* picture = layout->GetItemOnWaypoint(moved);
    ASSERT_NO_FATAL_FAILURE(ClickAt(Px(moved->Pos.x), Py(moved->Pos.y), 2));
    auto* brush = dynamic_cast<HOMWaypointBrush*>(editor->GetBrush());
    ASSERT_NE(brush, nullptr);
    ASSERT_EQ(brush->GetWaypoint(), moved);
    Move(560, 210);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_NEAR(moved->Pos.x, 560 / 1024.0f, 1e-4f);
    EXPECT_NEAR(moved->Pos.y, 210 / 768.0f, 1e-4f);
    const math::Vec2 on = moved->GetItemPosition(picture->GetSize());
    EXPECT_NEAR(picture->GetPosition().x, on.x, 1e-4f);
    EXPECT_NEAR(picture->GetPosition().y, on.y, 1e-4f);
    // Three notches of the wheel turn it 15 degrees, picture and all.
    for (int notch = 0; notch < 3; ++notch) ASSERT_NO_FATAL_FAILURE(Wheel(1, 2));
    EXPECT_FLOAT_EQ(moved->Rot, 15.0f);
    EXPECT_FLOAT_EQ(picture->GetRotation(), 15.0f);
    // Down held lowers it a layer a frame.
    const int layer = moved->Layer;
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_DOWN, SDLK_DOWN, true, 4));
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_DOWN, SDLK_DOWN, false, 2));
    EXPECT_GT(moved->Layer, layer);
    EXPECT_EQ(picture->GetLayerID(), moved->Layer);
    const HOMWaypoint edited = *moved;
    ASSERT_NO_FATAL_FAILURE(ClickAt(560, 210, 2));
    EXPECT_EQ(editor->GetBrush(), nullptr);

    // 1 adds a dealing place where the pointer clicks; Space drops the one that follows.
    Key(SDL_SCANCODE_1, SDLK_1);
    ASSERT_NO_FATAL_FAILURE(ClickAt(560, 560, 2));
    Key(SDL_SCANCODE_SPACE, SDLK_SPACE);
    // Two right clicks delete two other dealing places with their pictures.
    std::vector<math::Vec2> deleted;
    for (HOMWaypoint* w : places) {
        if (w == moved || deleted.size() == 2) continue;
        deleted.push_back(w->Pos);
        ASSERT_NO_FATAL_FAILURE(RightClickAt(Px(w->Pos.x), Py(w->Pos.y), 2));
    }
    places.clear();
    ASSERT_EQ(layout->GetWaypoints(places, 0), 7);
    for (const math::Vec2& gone : deleted) EXPECT_EQ(layout->FindWaypoint(gone, 0), nullptr);
    vt_test::Picture edited_shot = Shot();
    if (const std::string kept = vt_test::KeptOutputPath("hom_layout_editor_pairs.png");
        !kept.empty())
        vt_test::WritePng(kept, edited_shot);

    // F9 into the data folder, where the game finds its layouts.
    std::filesystem::create_directories(env_.DataFolder() + "/layouts");
    const std::string path = std::string("layouts/") + kSaved + ".lua";
    script::GetScript()->SetDialogHook([path](const GameScript::Request&) { return path; });
    Key(SDL_SCANCODE_F9, SDLK_F9);
    ASSERT_TRUE(std::filesystem::exists(env_.DataFolder() + "/" + path));
    // The full-screen window cannot leave full screen for the dialog and says so: closed.
    gameflow::UIPopupManager::GetInstance()->HideAllPopups(false);
    ASSERT_TRUE(RunFrames(10));
    Key(SDL_SCANCODE_F4, SDLK_F4);
    EXPECT_EQ(layout->GetEditor(), nullptr);

    // The game given up; the same game dealt again from the saved layout on a fresh cloth.
    Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([] { return !hom::HOMPopupManager::Get().HasActiveState(); }, 200));
    const hom::HOM_MINIGAME_DATA* record = hom::GetMinigameTable().Find(kGame);
    ASSERT_NE(record, nullptr);
    hom::HOM_MINIGAME_DATA again = *record;
    again.Layout = kSaved;
    hom::HOMRoom* cloth = hom::HOMRoomManager::Get().AcquireRoom();
    ASSERT_NE(cloth, nullptr);
    ASSERT_TRUE(cloth->Load(record->Room));
    std::unique_ptr<hom::HOMMinigame> replay(
        hom::HOMMinigameFactory::Get().Create(again.Type, &again, cloth));
    auto* pairs = dynamic_cast<hom::HOMPairMinigame*>(replay.get());
    ASSERT_NE(pairs, nullptr);
    ASSERT_NE(pairs->GetLayout(), nullptr);
    pairs->Setup();
    // Seven places, three pairs and the odd picture: a picture on every place, standing as the
    // place was saved.
    ASSERT_EQ(pairs->GetFreePlaces().size(), 7u);
    ASSERT_EQ(pairs->GetEntries().size(), 7u);
    bool on_edited = false, on_added = false;
    for (const auto& entry : pairs->GetEntries()) {
        const HOMWaypoint* w = entry->waypoint;
        ASSERT_NE(w, nullptr);
        ASSERT_NE(entry->item, nullptr);
        const math::Vec2 at = w->GetItemPosition(entry->item->GetSize());
        EXPECT_NEAR(entry->item->GetPosition().x, at.x, 1e-4f);
        EXPECT_NEAR(entry->item->GetPosition().y, at.y, 1e-4f);
        EXPECT_FLOAT_EQ(entry->item->GetRotation(), w->Rot);
        EXPECT_EQ(entry->item->GetLayerID(), w->Layer);
        for (const math::Vec2& gone : deleted) EXPECT_FALSE(w->HitTest(gone));
        if (std::fabs(w->Pos.x - edited.Pos.x) < 1e-4f &&
            std::fabs(w->Pos.y - edited.Pos.y) < 1e-4f) {
            on_edited = true;
            EXPECT_FLOAT_EQ(w->Rot, 15.0f);
            EXPECT_EQ(w->Layer, edited.Layer);
        }
        on_added = on_added || w->HitTest(math::Vec2(560 / 1024.0f, 560 / 768.0f));
    }
    EXPECT_TRUE(on_edited);
    EXPECT_TRUE(on_added);
    replay.reset();
    hom::HOMRoomManager::Get().ReleaseRoom(cloth);
}

}  // namespace
