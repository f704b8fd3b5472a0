// The harbour card game in the program: opened from the keeper's shore by
// START_MINIGAME[harbour_cards], it deals 28 cards over the drifting harbour, is played to its
// win by clicks (selecting a pile, then a card that fits it; the deck when nothing fits), and
// runs its OnComplete and OnClose lists. Giving up pays nothing; the skip button counts as
// solved. The deal is seeded, so the game is the same on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/rooms/room_program.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/cards/hom_minigame_cards.h"
#include "minigames/cards/tripeaks_table.h"
#include "support/image_compare.h"
#include "support/puzzles/tripeaks_play.h"

namespace {

using veltrassa::RoomState;

constexpr unsigned kSeed = 7;

class HarbourCards : public roomtest::RoomProgram {
protected:
    // The shore with the card game opened over it, dealt and settled.
    hom::HOMTripeaksMinigame* OpenGame() {
        StartProgram();
        OpenRoom("keeper_shore");
        Frames(3);
        auto* screen = dynamic_cast<RoomState*>(Flow()->GetState(RoomState::kName));
        if (!screen || !screen->GetRoom()) return nullptr;
        std::srand(kSeed);
        screen->GetRoom()->RunActions("START_MINIGAME[harbour_cards]", false);
        if (!FramesUntil([] { return ActiveName() == "harbour_cards" && Active()->IsRunning(); },
                         100))
            return nullptr;
        auto* game = dynamic_cast<hom::HOMTripeaksMinigame*>(hom::HOMMinigameStack::Top());
        if (!game || !game->GetTable()) return nullptr;
        FramesUntil(
            [game] { return !game->GetTable()->IsBusy() && !game->GetTable()->IsRecountPending(); },
            400);
        Frames(2);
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
    EXPECT_EQ(table->GetPiles().size(), 2u);
    ASSERT_NE(table->GetDeck(), nullptr);
    EXPECT_EQ(table->GetBag()->Remaining(), 52 - 28 - 2);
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
    Frames(30);
    EXPECT_GT(cloud->GetPosition().x, x0);
    EXPECT_FLOAT_EQ(cloud->GetStart().x, 0.05f);

    ASSERT_TRUE(puzzleplay::SolveTripeaks(*this, "harbour_cards"));
    EXPECT_EQ(table->GetCardsLeft(), 0);
    EXPECT_GT(table->GetMoves(), 27);
    Frames(2);
    Keep("tripeaks_cleared.png", Shot());
    ASSERT_TRUE(FramesUntil([] { return Active() == nullptr; }, 300));
    EXPECT_TRUE(env_.LogHas("Could not find minigame data HARBOUR_CARDS_DONE !!!"));
    EXPECT_TRUE(env_.LogHas("Could not find minigame data HARBOUR_CARDS_CLOSED !!!"));
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

TEST_F(HarbourCards, GivingUpPaysNothing) {
    hom::HOMTripeaksMinigame* game = OpenGame();
    ASSERT_NE(game, nullptr);
    ClickWidget("minigame_close");
    ASSERT_TRUE(FramesUntil([] { return Active() == nullptr; }, 200));
    EXPECT_TRUE(env_.LogHas("Could not find minigame data HARBOUR_CARDS_CLOSED !!!"));
    EXPECT_FALSE(env_.LogHas("HARBOUR_CARDS_DONE"));
}

TEST_F(HarbourCards, TheSkipButtonEndsTheGameAsSolvedAfterTheDelay) {
    hom::HOMTripeaksMinigame* game = OpenGame();
    ASSERT_NE(game, nullptr);
    ClickWidget("minigame_skip");
    Frames(5);
    EXPECT_TRUE(game->IsEndPending());
    EXPECT_EQ(ActiveName(), "harbour_cards");  // the 1.5 s delay
    ASSERT_TRUE(FramesUntil([] { return Active() == nullptr; }, 300));
    EXPECT_TRUE(env_.LogHas("Could not find minigame data HARBOUR_CARDS_DONE !!!"));
}

}  // namespace
