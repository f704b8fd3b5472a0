// The card level editor in the program: the harbour card game opened in a room, CardEditor() on
// the console for edit mode, then only window events: H, C and the red card under the pointer,
// clicks that place cards, Up/Down for the layer, right clicks that erase, Space, F9 and F10
// answered through the dialog hook. The board made this way is saved, opened again, and after
// CardEditor() a new game on it is played to its win.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "application/game_application.h"
#include "application/game_script.h"
#include "gameflow/ui_popup.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/cards/card_level_editor.h"
#include "minigames/cards/hom_minigame_cards.h"
#include "minigames/cards/tripeaks_table.h"
#include "minigames/room_screen.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "support/puzzles/puzzle_input.h"
#include "support/puzzles/tripeaks_play.h"

namespace fs = std::filesystem;

namespace {

using hom::CardLevelEditor;
using hom::TripeaksCard;
using hom::TripeaksTable;

class CardEditorRun : public roomtest::RoomProgram {
protected:
    void SetUp() override {
        RoomProgram::SetUp();
        StartProgram();
        hom::RoomState* screen = OpenRoom("keeper_kitchen");
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->GetRoom(), nullptr);
        screen->GetRoom()->RunActions("START_MINIGAME[harbour_cards]", false);
        ASSERT_TRUE(RunUntil([] { return Table() != nullptr; }, 120));
        ASSERT_TRUE(RunUntil([] { return !Table()->IsBusy(); }, 600));
        // The dialogs answer what the test asks.
        Script()->SetDialogHook([this](const GameScript::Request& request) {
            asked_.push_back(request);
            return answer_;
        });
    }
    void TearDown() override {
        if (Script()) Script()->SetDialogHook(nullptr);
        RoomProgram::TearDown();
    }
    static GameScript* Script() {
        GameApp* app = GameApp::GetInstance();
        return app ? app->GetGameScript() : nullptr;
    }
    static TripeaksTable* Table() {
        for (hom::HOMMinigame* m : hom::HOMMinigameStack::Get())
            if (auto* tripeaks = dynamic_cast<hom::HOMTripeaksMinigame*>(m))
                return tripeaks->GetTable();
        return nullptr;
    }
    static CardLevelEditor* Editor() {
        return dynamic_cast<CardLevelEditor*>(Table()->GetEditor());
    }
    // The pixel of a point of the table (screen units).
    static void ToPixel(const math::Vec2& p, int& x, int& y) {
        x = int(p.x * 1024.0f);
        y = int(p.y * 768.0f);
    }
    // The middle of a card anchored at (column, row).
    static math::Vec2 CardCentre(int column, int row) {
        TripeaksTable* t = Table();
        return t->AnchorToPos(column, row) + t->TileSpan(1, 1) * 0.5f;
    }
    // A point of the anchor cell itself: a card placed from there is anchored at (column, row).
    static math::Vec2 AnchorPoint(int column, int row) {
        TripeaksTable* t = Table();
        return t->AnchorToPos(column, row) + t->TileSpan(1, 1) * 0.125f;
    }
    void PointAt(int column, int row) {
        int x = 0, y = 0;
        ToPixel(AnchorPoint(column, row), x, y);
        Move(x, y);
        ASSERT_TRUE(RunFrames(2));
    }
    void ClickPoint(const math::Vec2& p, Uint8 button) {
        int x = 0, y = 0;
        ToPixel(p, x, y);
        ASSERT_TRUE(harness::PushPointer(sdl_, x, y, button));
        ASSERT_TRUE(RunFrames(2));
    }
    // Places the carried card at that anchor.
    void Place(int column, int row) { ClickPoint(AnchorPoint(column, row), SDL_BUTTON_LEFT); }
    // Erases what lies on the middle of a card anchored there.
    void Erase(int column, int row) { ClickPoint(CardCentre(column, row), SDL_BUTTON_RIGHT); }
    // Red dominates the middle of a card anchored at (column, row).
    bool LooksRed(const vt_test::Picture& frame, int column, int row) {
        int x = 0, y = 0;
        ToPixel(CardCentre(column, row), x, y);
        const uint32_t px = frame.At(x, y);
        const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        return r > 120 && g < r / 2 && b < r / 2;
    }
    static int Cards() { return Table()->CountTiles(); }
    void Keep(const std::string& name) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, Shot());
    }

    std::vector<GameScript::Request> asked_;
    std::string answer_;
};

TEST_F(CardEditorRun, ABoardMadeInTheEditorIsSavedOpenedAgainAndPlayed) {
    TripeaksTable* table = Table();
    GetConsole().Command("CardEditor()");
    ASSERT_TRUE(RunFrames(2));
    ASSERT_TRUE(table->IsEditing());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(table->GetDeck(), nullptr);
    EXPECT_TRUE(table->GetPiles().empty());
    EXPECT_TRUE(Editor()->IsHelpShown());
    EXPECT_TRUE(env_.LogHas("edit mode on"));
    Keep("card_editor_help.png");
    Key(SDL_SCANCODE_H, SDLK_h);
    EXPECT_FALSE(Editor()->IsHelpShown());

    // C: the card brush at the pointer, a red card that is not on the board between frames.
    PointAt(2, 2);
    const int laid_out = Cards();
    Key(SDL_SCANCODE_C, SDLK_c);
    ASSERT_NE(Editor()->GetBrush(), nullptr);
    PointAt(2, 2);
    EXPECT_EQ(Cards(), laid_out);

    // Right clicks erase the harbour layout card by card.
    for (int guard = 0; Cards() > 0 && guard < 200; ++guard) {
        hom::TableTile* top = nullptr;
        for (int l = table->GetLayerCount() - 1; l >= 0 && !top; --l)
            for (int r = 0; r < table->GetHeight() && !top; ++r)
                for (int c = 0; c < table->GetWidth() && !top; ++c)
                    top = table->GetLayer(l)->GetTile(c, r);
        ASSERT_NE(top, nullptr);
        Erase(top->GetColumn(), top->GetRow());
    }
    ASSERT_EQ(Cards(), 0);

    // A row of four on layer 0 and two on layer 1 over their gaps.
    PointAt(2, 2);
    EXPECT_TRUE(LooksRed(Shot(), 2, 2));
    const int row0[] = {2, 4, 6, 8};
    for (int c : row0) Place(c, 4);
    EXPECT_EQ(Cards(), 4);
    Place(2, 4);  // taken: refused, the brush keeps its card
    EXPECT_EQ(Cards(), 4);
    ASSERT_NE(Editor()->GetBrush(), nullptr);
    Key(SDL_SCANCODE_UP, SDLK_UP);
    EXPECT_EQ(Editor()->GetBrush()->GetLayer(), 1);
    Place(3, 3);
    Place(7, 3);
    EXPECT_EQ(Cards(), 6);
    EXPECT_EQ(table->GetLayer(1)->CountTiles(), 2);
    Key(SDL_SCANCODE_DOWN, SDLK_DOWN);
    EXPECT_EQ(Editor()->GetBrush()->GetLayer(), 0);
    // An extra card, erased again.
    Place(8, 8);
    EXPECT_EQ(Cards(), 7);
    Erase(8, 8);
    EXPECT_EQ(Cards(), 6);

    // Space drops the brush: no red card any more.
    PointAt(5, 8);
    EXPECT_TRUE(LooksRed(Shot(), 5, 8));
    Keep("card_editor_board.png");
    Key(SDL_SCANCODE_SPACE, SDLK_SPACE);
    EXPECT_EQ(Editor()->GetBrush(), nullptr);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(LooksRed(Shot(), 5, 8));

    // F9: a cancelled dialog saves nothing; a chosen file gets the board.
    Key(SDL_SCANCODE_C, SDLK_c);
    Key(SDL_SCANCODE_F9, SDLK_F9);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_TRUE(asked_[0].save);
    EXPECT_EQ(asked_[0].folder, "levels");
    EXPECT_EQ(asked_[0].extension, "lua");
    EXPECT_NE(Editor()->GetBrush(), nullptr);
    const std::string path = env_.DataFolder() + "/levels/harbour \"edit\".lua";
    fs::create_directories(env_.DataFolder() + "/levels");
    answer_ = path;
    Key(SDL_SCANCODE_F9, SDLK_F9);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(Editor()->GetBrush(), nullptr);  // the save dropped it
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("TableTop"), std::string::npos);

    // F10 opens it again in edit mode, with a new editor.
    const CardLevelEditor* before = Editor();
    Key(SDL_SCANCODE_F10, SDLK_F10);
    ASSERT_EQ(asked_.size(), 3u);
    EXPECT_FALSE(asked_[2].save);
    ASSERT_TRUE(table->IsEditing());
    EXPECT_NE(Editor(), before);
    EXPECT_EQ(Editor()->GetBrush(), nullptr);
    EXPECT_EQ(Cards(), 6);
    EXPECT_EQ(table->GetLayer(1)->CountTiles(), 2);
    for (int c : row0) EXPECT_NE(table->GetLayer(0)->GetTile(c, 4), nullptr) << c;
    EXPECT_NE(table->GetLayer(1)->GetTile(3, 3), nullptr);
    EXPECT_NE(table->GetLayer(1)->GetTile(7, 3), nullptr);

    // The dialogs left full screen on a desktop too small for the window: the modal prompt says
    // so and keeps the table's clicks until it is answered.
    gameflow::UIPopup* prompt = gameflow::UIPopupManager::GetInstance()->FindPopup("Prompt", false);
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsVisible());
    ASSERT_TRUE(puzzleplay::DismissPrompt(*this));

    // Out of edit mode: a new game on the six cards, played to its win.
    GetConsole().Command("CardEditor()");
    ASSERT_FALSE(table->IsEditing());
    ASSERT_TRUE(RunUntil([&] { return !table->IsBusy() && table->GetDeck(); }, 600));
    env_.ClearLog();
    EXPECT_TRUE(puzzleplay::SolveTripeaks(*this, "harbour_cards"));
    EXPECT_GT(table->GetMoves(), 0);
    EXPECT_TRUE(table->GetMinigame()->IsWon());
}

TEST_F(CardEditorRun, AFileOpenedInTheEditorIsReadAsDataOnly) {
    Table();
    GetConsole().Command("CardEditor()");
    ASSERT_TRUE(RunFrames(2));
    ASSERT_TRUE(Table()->IsEditing());
    const std::string marker = env_.DataFolder() + "/ran.txt";
    const std::string path = env_.DataFolder() + "/levels/hostile.lua";
    fs::create_directories(env_.DataFolder() + "/levels");
    std::ofstream(path) << "if io then local f = io.open('" << marker
                        << "', 'w') if f then f:write('x') f:close() end end\n"
                        << "if os then os.execute('touch " << marker << "') end\n"
                        << "TableTop = { Width = 10, Height = 10, Layers = { { Tiles = {\n"
                        << "  { X = 4, Y = 4, Name = 'card', Value = 1 } } } } }\n";
    answer_ = path;
    Key(SDL_SCANCODE_F10, SDLK_F10);
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(Table()->IsEditing());
    EXPECT_EQ(Cards(), 1);
}

}  // namespace
