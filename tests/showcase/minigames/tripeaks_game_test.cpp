// The harbour card game in the program: opened from the keeper's shore by
// START_MINIGAME[harbour_cards], it deals 28 cards over the drifting harbour, is played to its
// win by clicks (selecting a pile, then a card that fits it; the deck when nothing fits), and
// runs its OnComplete and OnClose lists. Giving up pays nothing; the skip button counts as
// solved. The deal is seeded, so the game is the same on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/random.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/cards/hom_minigame_cards.h"
#include "minigames/cards/tripeaks_table.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "support/puzzles/tripeaks_play.h"
#include "support/test_files.h"

namespace {

using hom::RoomState;

constexpr unsigned kSeed = 7;

class HarbourCards : public roomtest::RoomProgram {
protected:
    // The shore with the card game opened over it, dealt and settled.
    hom::HOMTripeaksMinigame* OpenGame() {
        StartProgram();
        // Seeded before the room loads too: its first ambient sound's time is drawn then, and a
        // sound falling inside the deal would take a draw from it.
        util::MersenneTwister::GetInstance().Seed(kSeed);
        std::srand(kSeed);
        OpenRoom("keeper_shore");
        EXPECT_TRUE(RunFrames(3));
        auto* screen = dynamic_cast<RoomState*>(Flow()->GetState(RoomState::kName));
        if (!screen || !screen->GetRoom()) return nullptr;
        // Both generators: the room's ambient sounds draw from rand at times the other picks.
        util::MersenneTwister::GetInstance().Seed(kSeed);
        std::srand(kSeed);
        screen->GetRoom()->RunActions("START_MINIGAME[harbour_cards]", false);
        if (!RunUntil([] { return ActiveName() == "harbour_cards" && Active()->IsRunning(); }, 100))
            return nullptr;
        auto* game = dynamic_cast<hom::HOMTripeaksMinigame*>(hom::HOMMinigameStack::Top());
        if (!game || !game->GetTable()) return nullptr;
        RunUntil(
            [game] { return !game->GetTable()->IsBusy() && !game->GetTable()->IsRecountPending(); },
            400);
        EXPECT_TRUE(RunFrames(2));
        return game;
    }
    static hom::HOMMinigamePopup* Active() {
        return dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
    }
    static std::string ActiveName() {
        hom::HOMMinigamePopup* popup = Active();
        return popup ? popup->GetName() : std::string();
    }
    void Keep(const std::string& name, const vt_test::Picture& frame) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, frame);
    }
    // A pixel of a card's upper right, clear of its rank and suits.
    static uint32_t SpotOf(const vt_test::Picture& frame, const hom::TripeaksTable* table,
                           const hom::TripeaksCard* card) {
        const math::Vec2 p =
            table->AnchorToPos(card->GetColumn(), card->GetRow()) +
            math::Vec2(table->TileSpan(1, 1).x * 0.8f, table->TileSpan(1, 1).y * 0.12f);
        return frame.At(int(p.x * 1024.0f), int(p.y * 768.0f));
    }
    static bool Light(uint32_t argb) {
        return ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) > 180;
    }
};

TEST_F(HarbourCards, TheDealIsPlayedToItsWinByClicks) {
    hom::HOMTripeaksMinigame* game = OpenGame();
    ASSERT_NE(game, nullptr);
    hom::TripeaksTable* table = game->GetTable();
    EXPECT_EQ(table->GetCardsLeft(), 28);
    EXPECT_EQ(table->GetPiles().size(), 3u);
    ASSERT_NE(table->GetDeck(), nullptr);
    EXPECT_EQ(table->GetBag()->Remaining(), 52 - 28 - 3);
    EXPECT_EQ(table->GetLayerCount(), 4);
    EXPECT_FALSE(table->GetBackdrop()->IsEmpty());

    // The frame shows the harbour with the cards on it: a pile card's cream face, the deck's
    // teal back.
    const vt_test::Picture dealt = Shot();
    Keep("tripeaks_dealt.png", dealt);
    const hom::TripeaksCard* front = table->GetPiles().front();
    EXPECT_TRUE(Light(SpotOf(dealt, table, front))) << std::hex << SpotOf(dealt, table, front);
    const uint32_t deck = SpotOf(dealt, table, table->GetDeck());
    EXPECT_FALSE(Light(deck)) << std::hex << deck;

    // The clouds drift while the game runs.
    const hom::TransientElement* cloud = table->GetBackdrop()->GetElements().front().get();
    const float x0 = cloud->GetPosition().x;
    ASSERT_TRUE(RunFrames(30));
    EXPECT_GT(cloud->GetPosition().x, x0);
    EXPECT_FLOAT_EQ(cloud->GetStart().x, 0.05f);

    ASSERT_TRUE(puzzleplay::SolveTripeaks(*this, "harbour_cards"))
        << table->GetCardsLeft() << " cards left, " << table->GetBag()->Remaining()
        << " in the deck, " << table->GetPlayableCards() << " playable, moves " << table->GetMoves()
        << ", wrong clicks " << table->GetWrongClicks();
    EXPECT_EQ(table->GetCardsLeft(), 0);
    EXPECT_GT(table->GetMoves(), 27);
    ASSERT_TRUE(RunFrames(2));
    Keep("tripeaks_cleared.png", Shot());
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 300));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_CARDS_DONE"));
    EXPECT_TRUE(env_.LogHas("Room message: HARBOUR_CARDS_CLOSED"));
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

TEST_F(HarbourCards, GivingUpPaysNothing) {
    hom::HOMTripeaksMinigame* game = OpenGame();
    ASSERT_NE(game, nullptr);
    ClickAt("minigame_close", 0);
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 200));
    EXPECT_TRUE(env_.LogHas("Room message: HARBOUR_CARDS_CLOSED"));
    EXPECT_FALSE(env_.LogHas("MSG_CARDS_DONE"));
}

TEST_F(HarbourCards, TheSkipButtonEndsTheGameAsSolvedAfterTheDelay) {
    hom::HOMTripeaksMinigame* game = OpenGame();
    ASSERT_NE(game, nullptr);
    ClickAt("minigame_skip", 5);
    EXPECT_TRUE(game->IsEndPending());
    EXPECT_EQ(ActiveName(), "harbour_cards");  // the 1.5 s delay
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 300));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_CARDS_DONE"));
}

TEST_F(HarbourCards, TheBoardSavesItsCardsAndTheBackdropsStartPositions) {
    hom::HOMTripeaksMinigame* game = OpenGame();
    ASSERT_NE(game, nullptr);
    hom::TripeaksTable* table = game->GetTable();
    ASSERT_TRUE(RunFrames(60));  // the clouds and gulls have drifted
    const hom::TransientElement* cloud = table->GetBackdrop()->GetElements().front().get();
    ASSERT_GT(cloud->GetPosition().x, 0.05f);
    vt_test::TempFolder dir("harbour_board");
    const std::string first = dir / "first.lua";
    ASSERT_TRUE(table->Save(first));
    const std::string text = vt_test::ReadFile(first);
    EXPECT_NE(text.find("TableTop = \n{ \n   Width = 27,\n   Height = 14,\n"), std::string::npos);
    EXPECT_NE(text.find("Image = \"scene/cloud_a.png\",\n      Pos = { 0.050000, 0.030000 },\n"
                        "      Dir = { 0.012000, 0.000000 },\n      Layer = 0,\n"),
              std::string::npos);
    EXPECT_NE(text.find("Transient_Background = \n{ \n   Image = \"scene/harbour.jpg\",\n}\n"),
              std::string::npos);
    EXPECT_NE(text.find("Name = \"deck\""), std::string::npos);

    // A table of its own reads it back (no game: the dealt values stay) and writes it again
    // byte for byte.
    hom::TripeaksTable copy(nullptr);
    ASSERT_TRUE(copy.Load(first, hom::TABLE_ALL));
    EXPECT_EQ(copy.CountTiles(), 28 + 1 + 3);
    EXPECT_EQ(copy.GetBackdrop()->GetElements().size(), 7u);
    EXPECT_EQ(copy.GetDecos().size(), 2u);
    const std::string second = dir / "second.lua";
    ASSERT_TRUE(copy.Save(second));
    EXPECT_EQ(vt_test::ReadFile(second), text);
}

}  // namespace
