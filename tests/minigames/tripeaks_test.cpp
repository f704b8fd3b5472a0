// The tri-peaks rules on a small board, through the minigame holder: ranks one apart (king and
// ace wrapping) fit, a pile top is selected by a click, a free card picks a fitting pile, the
// deck feeds every pile, a cleared table wins and pays, a stuck one is lost and pays nothing.
// No flight table exists here, so every card lands at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "hom/transitions/hom_transition.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/cards/hom_minigame_cards.h"
#include "minigames/cards/tripeaks_data.h"
#include "minigames/cards/tripeaks_table.h"
#include "minigames/minigame_fixture.h"
#include "support/log_capture.h"

namespace {

using hom::HOMPopupManager;
using hom::TripeaksCard;
using hom::TripeaksTable;
using vt_test::LogCapture;

// Suit 0..3 and rank 1..13 as a card value.
int Card(int suit, int rank) { return suit * 13 + rank; }

class Tripeaks : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        rewards_ = std::make_unique<minigametest::RewardRecorder>();
        hom::RegisterMinigameActions();
        PutSolid("cards/back.tga", 72, 100);
        PutRoom("yard", Box("cup", 100, 100));
        PutTables(R"({ Name = "yard", File = "yard/yard.lua" },)", "");
        // Two peaks of one card over two free cards each; anchors 36 x 50 pixels apart.
        PutText("cards/board.lua", R"(TableTop = { Width = 27, Height = 14, Layers = {
   { Tiles = { { X = 3, Y = 1, Name = "card" }, { X = 9, Y = 1, Name = "card" } } },
   { Tiles = { { X = 2, Y = 2, Name = "card" }, { X = 4, Y = 2, Name = "card" },
               { X = 8, Y = 2, Name = "card" }, { X = 10, Y = 2, Name = "card" } } },
} })");
        PutText("cards/empty.lua", "TableTop = { Width = 27, Height = 14 }");
        PutText("infos/tripeaks.lua", R"(Tripeaks = {
   { Name = "two", File = "cards/board.lua", CardBack = "cards/back.tga", PileC = 2,
     DeckOffsetX = 2, DeckOffsetY = 1, PileOffsetX = 2, PileOffsetY = 1, PileSpacing = 2 },
   { Name = "clear", File = "cards/empty.lua", CardBack = "cards/back.tga", PileC = 1 },
   { Name = "noback", File = "cards/board.lua", CardBack = "cards/none.tga" },
   { Name = "nofile", File = "cards/none.lua", CardBack = "cards/back.tga" },
   { Name = "huge", File = "cards/huge.lua", CardBack = "cards/back.tga" },
   { Name = "dot", File = "cards/board.lua", CardBack = "cards/dot.tga" },
})");
        PutText("infos/minigames.lua", R"(Minigames = {
   { Name = "cards", Type = "tripeaks", CustomData = "two", RewardItem = "compass", WinDelay = 0.2, OnComplete = "DONE", OnClose = "CLOSED" },
   { Name = "cleared", Type = "tripeaks", CustomData = "clear", RewardItem = "compass", WinDelay = 0.2, OnComplete = "DONE", OnClose = "CLOSED" },
   { Name = "noback", Type = "tripeaks", CustomData = "noback" },
   { Name = "nofile", Type = "tripeaks", CustomData = "nofile" },
   { Name = "huge", Type = "tripeaks", CustomData = "huge" },
   { Name = "dot", Type = "tripeaks", CustomData = "dot" },
})");
        hom::GetMinigameTable().Reload();
        hom::GetTripeaksData().Reload();
        hom::GetTripeaksAnimData().Reload();
        RecordLists();
        room_ = LoadRoom("yard");
    }
    void TearDown() override {
        HOMPopupManager::Get().Clear();
        hom::HOMTransitionList::Get().Clear();
        rewards_.reset();
        MinigameTest::TearDown();
    }
    void RecordLists() {
        hom::HOMActionRegistry::Get().SetMaker(
            [this](const std::string& name, hom::HOMRoom*, hom::HOMItem*, hom::HOMActionList& out) {
                if (name.rfind("START_MINIGAME", 0) == 0) {
                    auto record = hom::HOMActionRegistry::ParseInlineAction(name);
                    hom::HOMAction* a = hom::HOMActionRegistry::Get().Find("START_MINIGAME")(
                        nullptr, record.get(), room_);
                    a->SetOwnsRecord(true);
                    record.release();
                    out.emplace_back(a);
                    return;
                }
                lists_.push_back(name);
            });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            hom::HOMPopupState* open = HOMPopupManager::Get().GetActiveState();
            if (!open || !open->PausesRoom()) room_->Update(0.05f);
            HOMPopupManager::Get().Update(0.05f);
        }
    }
    // Opens the game and lets the deal settle; null when it did not open.
    hom::HOMTripeaksMinigame* Open(const std::string& name) {
        std::srand(11);
        room_->RunActions("START_MINIGAME[" + name + "]", false);
        Frames(4);
        auto* popup = dynamic_cast<hom::HOMMinigamePopup*>(HOMPopupManager::Get().GetActiveState());
        if (!popup || !popup->GetHolder()) return nullptr;
        return dynamic_cast<hom::HOMTripeaksMinigame*>(popup->GetHolder()->GetMinigame());
    }
    // The board's cards, bottom layer first, rows top down, columns left to right.
    static std::vector<TripeaksCard*> BoardCards(TripeaksTable* table) {
        std::vector<TripeaksCard*> cards;
        table->ForEachTile(
            [](hom::TableTile** cell, hom::TableBase* board, void* user) {
                auto* card = dynamic_cast<TripeaksCard*>(*cell);
                auto* t = static_cast<TripeaksTable*>(board);
                if (card && !card->IsDeck() && !t->IsPileTop(card))
                    static_cast<std::vector<TripeaksCard*>*>(user)->push_back(card);
            },
            &cards, 0);
        return cards;
    }
    // A click on a card, then frames until the table settles.
    void Play(TripeaksTable* table, TripeaksCard* card) {
        table->Play(card);
        Frames(3);
    }

    hom::HOMRoom* room_ = nullptr;
    std::unique_ptr<minigametest::RewardRecorder> rewards_;
    std::vector<std::string> lists_;
    LogCapture log_{LogCapture::Form::MessageOnly};
};

TEST_F(Tripeaks, RanksOneApartFitAndKingAndAceWrap) {
    struct Case {
        int a, b;
        bool fits;
    } cases[] = {
        {Card(0, 13), Card(3, 1), true},   // a king on an ace
        {Card(1, 1), Card(1, 13), true},   // an ace on a king
        {Card(2, 12), Card(0, 13), true},  // a queen on a king
        {Card(3, 5), Card(3, 7), false},   // five on seven
        {Card(0, 6), Card(0, 6), false},   // the same rank
        {Card(1, 2), Card(2, 3), true},    // suits do not matter
    };
    for (const Case& c : cases) {
        TripeaksCard a(nullptr, "card", c.a), b(nullptr, "card", c.b);
        EXPECT_EQ(a.IsAdjacent(&b), c.fits) << c.a << " " << c.b;
    }
    hom::TripeaksDeck* deck = nullptr;
    TripeaksCard king(nullptr, "card", Card(0, 13));
    EXPECT_FALSE(king.IsAdjacent(deck));
    char name[32];
    hom::TRIPEAKS_DATA record;
    record.CardFace = "face_";
    record.CardBack = "back";
    std::snprintf(name, sizeof name, "%s", king.FaceImageName(&record).c_str());
    EXPECT_STREQ(name, "face_001_013");
    EXPECT_EQ(TripeaksCard(nullptr, "card", Card(3, 1)).FaceImageName(&record), "face_004_001");
    EXPECT_EQ(TripeaksCard(nullptr, "card", 0).FaceImageName(&record), "back");
}

TEST_F(Tripeaks, TheDealFillsTheBoardThePilesAndTheDeck) {
    hom::HOMTripeaksMinigame* game = Open("cards");
    ASSERT_NE(game, nullptr);
    TripeaksTable* table = game->GetTable();
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(table->GetTileSize().x, 72.0f / 1024.0f);
    EXPECT_EQ(table->GetWidth(), 27);  // the anchors that fit on the screen
    EXPECT_EQ(table->GetHeight(), 14);
    EXPECT_EQ(table->GetCardsLeft(), 6);
    ASSERT_EQ(table->GetPiles().size(), 2u);
    EXPECT_EQ(table->GetPiles()[1]->GetColumn(), 6);
    EXPECT_EQ(table->GetPiles()[1]->GetRow(), 12);
    ASSERT_NE(table->GetDeck(), nullptr);
    EXPECT_EQ(table->GetDeck()->GetColumn(), 24);
    EXPECT_EQ(table->GetBag()->Remaining(), 52 - 6 - 2);
    EXPECT_TRUE(table->GetFlying().empty());
    for (TripeaksCard* c : BoardCards(table)) EXPECT_GE(c->GetValue(), 1);
    // The peaks are covered, the four cards under them are free.
    int free = 0;
    for (TripeaksCard* c : BoardCards(table)) free += table->IsPlayable(c);
    EXPECT_EQ(free, 4);
}

TEST_F(Tripeaks, ClicksSelectPilesAndPlayFittingCardsAtOnce) {
    hom::HOMTripeaksMinigame* game = Open("cards");
    ASSERT_NE(game, nullptr);
    TripeaksTable* table = game->GetTable();
    std::vector<TripeaksCard*> cards = BoardCards(table);
    ASSERT_EQ(cards.size(), 6u);
    TripeaksCard* left = table->GetPiles()[0];
    TripeaksCard* right = table->GetPiles()[1];
    left->SetValue(Card(0, 7));
    right->SetValue(Card(1, 13));
    TripeaksCard* five = cards[2];  // free cards of layer 1
    TripeaksCard* queen = cards[3];
    TripeaksCard* ace = cards[4];
    five->SetValue(Card(2, 5));
    queen->SetValue(Card(3, 12));
    ace->SetValue(Card(0, 1));
    cards[5]->SetValue(Card(1, 3));

    Play(table, five);  // fits no pile
    EXPECT_EQ(table->GetWrongClicks(), 1);
    EXPECT_EQ(five->GetLayerIndex(), 1);

    Play(table, left);  // a pile top is only selected
    EXPECT_EQ(table->GetSelected(), left);
    EXPECT_TRUE(left->IsSelected());
    Play(table, left);  // again: ignored
    EXPECT_EQ(table->GetSelected(), left);

    // The queen does not fit the selected seven: the king's pile is chosen, and with no
    // flight table the card lands there at once.
    Play(table, queen);
    EXPECT_EQ(table->GetMoves(), 1);
    EXPECT_EQ(table->GetPiles()[1], queen);
    EXPECT_EQ(table->GetSelected(), queen);
    EXPECT_TRUE(queen->IsSelected());
    EXPECT_EQ(queen->GetLayerIndex(), 0);
    EXPECT_EQ(queen->GetColumn(), 6);
    EXPECT_TRUE(table->GetFlying().empty());
    EXPECT_EQ(table->GetCardsLeft(), 5);

    // A covered peak cannot be played.
    TripeaksCard* peak = cards[0];
    peak->SetValue(Card(0, 6));
    Play(table, left);
    Play(table, peak);
    EXPECT_EQ(table->GetPiles()[0], left);
    EXPECT_EQ(table->GetMoves(), 1);
    EXPECT_EQ(table->GetPlayableCards(), 0);  // five, ace and three fit neither seven nor queen
    EXPECT_TRUE(table->IsPlayable(ace));
}

TEST_F(Tripeaks, TheDeckFeedsEveryPileUntilTheBagIsEmpty) {
    hom::HOMTripeaksMinigame* game = Open("cards");
    ASSERT_NE(game, nullptr);
    TripeaksTable* table = game->GetTable();
    hom::TileBag* bag = table->GetBag();
    while (bag->Remaining() > 3) bag->Draw();
    TripeaksCard* left = table->GetPiles()[0];
    TripeaksCard* right = table->GetPiles()[1];
    Play(table, table->GetDeck());
    EXPECT_NE(table->GetPiles()[0], left);
    EXPECT_NE(table->GetPiles()[1], right);
    EXPECT_EQ(bag->Remaining(), 1);
    left = table->GetPiles()[0];
    right = table->GetPiles()[1];
    Play(table, table->GetDeck());  // one card left: only the first pile gets one
    EXPECT_NE(table->GetPiles()[0], left);
    EXPECT_EQ(table->GetPiles()[1], right);
    EXPECT_EQ(bag->Remaining(), 0);
    EXPECT_EQ(table->GetCardsLeft(), 6);
    Play(table, table->GetDeck());  // empty: nothing happens
    EXPECT_EQ(table->GetPiles()[1], right);
}

TEST_F(Tripeaks, AStuckGameIsLostSaysSoAndPaysNothing) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    hom::HOMTripeaksMinigame* game = Open("cards");
    ASSERT_NE(game, nullptr);
    TripeaksTable* table = game->GetTable();
    hom::TileBag* bag = table->GetBag();
    while (bag->Remaining() > 0) bag->Draw();
    table->GetPiles()[0]->SetValue(Card(0, 7));
    table->GetPiles()[1]->SetValue(Card(1, 7));
    for (TripeaksCard* c : BoardCards(table)) c->SetValue(Card(2, 10));
    table->CheckGameState();
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_FALSE(game->IsWon());
    Frames(20);  // the end delay, then the holder closes it
    EXPECT_EQ(HOMPopupManager::Get().GetActiveState(), nullptr);
    EXPECT_TRUE(rewards_->paid().empty());
    EXPECT_EQ(lists_, (std::vector<std::string>{"CLOSED"}));
    EXPECT_TRUE(log.Has("Card game cards lost: no more moves"));
}

TEST_F(Tripeaks, AClearedTableWinsAfterTheDelayAndPays) {
    hom::HOMTripeaksMinigame* game = Open("cleared");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetTable()->GetCardsLeft(), 0);
    EXPECT_TRUE(game->IsWon());
    EXPECT_NE(HOMPopupManager::Get().GetActiveState(), nullptr);  // the 0.2 s end delay
    Frames(20);
    EXPECT_EQ(HOMPopupManager::Get().GetActiveState(), nullptr);
    EXPECT_EQ(rewards_->paid(), (std::vector<std::string>{"compass"}));
    EXPECT_EQ(lists_, (std::vector<std::string>{"DONE", "CLOSED"}));
}

TEST_F(Tripeaks, ACardBackWithoutAPictureIsRefusedAndAMissingBoardLogged) {
    hom::HOMTripeaksMinigame* game = Open("noback");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(log_.Count("Card back \"cards/none.tga\" of noback gives no card size: the board "
                         "is not laid out!"),
              1);
    TripeaksTable* table = game->GetTable();
    EXPECT_EQ(table->GetLayerCount(), 0);
    EXPECT_EQ(table->PickTile(math::Vec2(0.5f, 0.5f)), nullptr);
    Frames(5);
    EXPECT_FALSE(game->IsCompleted());
    HOMPopupManager::Get().Clear();

    hom::HOMTripeaksMinigame* other = Open("nofile");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(log_.Count("Unable to load board from cards/none.lua!"), 1);
    // An empty table with its deck and one pile.
    EXPECT_EQ(other->GetTable()->GetPiles().size(), 1u);
    EXPECT_NE(other->GetTable()->GetDeck(), nullptr);
}

TEST_F(Tripeaks, BoardsLargerThanTheGameHoldsAreRefusedWithALine) {
    // Ten thousand cards on forty layers; a board of 100,000 columns; 65 layers; a card of one
    // pixel (two thousand columns to lay out).
    std::string cards;
    for (int layer = 0; layer < 40; ++layer) {
        cards += "{ Tiles = {";
        for (int i = 0; i < 250; ++i)
            cards += "{ X = " + std::to_string(i % 27) + ", Y = " + std::to_string(i / 27) +
                     ", Name = 'card' },";
        cards += "} },\n";
    }
    std::string layers;
    for (int layer = 0; layer < 65; ++layer) layers += "{},";
    PutSolid("cards/dot.tga", 1, 1);
    struct Case {
        const char* game;
        std::string file;
        const char* line;
    };
    const Case cases[] = {
        {"huge", "TableTop = { Width = 27, Height = 14, Layers = {" + cards + "} }",
         "Board cards/huge.lua: 10000 Tiles, more than 1024; the board is refused"},
        {"huge", "TableTop = { Width = 100000, Height = 14 }",
         "Board cards/huge.lua: Width 100000 is more than 256; the board is refused"},
        {"huge", "TableTop = { Width = 27, Height = 14, Layers = {" + layers + "} }",
         "Board cards/huge.lua: 65 Layers, more than 64; the board is refused"},
        {"dot", "", "Card back \"cards/dot.tga\" of dot is too small: the board is not laid out!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (!c.file.empty()) PutText("cards/huge.lua", c.file);
        log_.Clear();
        hom::HOMTripeaksMinigame* game = Open(c.game);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(log_.Count(c.line), 1) << log_.All().substr(0, 2000);
        EXPECT_TRUE(BoardCards(game->GetTable()).empty());
        EXPECT_LE(game->GetTable()->GetWidth(), hom::TableBase::kMaxSide);
        Frames(3);
        HOMPopupManager::Get().Clear();
    }
    // The limits leave the real board alone.
    log_.Clear();
    hom::HOMTripeaksMinigame* game = Open("cards");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(BoardCards(game->GetTable()).size(), 6u);
    EXPECT_FALSE(log_.Has("refused"));
}

// Lists whose rows stand at 1, 2, 4 ... 2^29 (set from the top down, so Lua reports a length
// of 2^29) cost their 30 rows: decorations are read by their rows, layers past the board's
// 64 positions refuse it in one line, and a layer's 30 cards are read.
TEST_F(Tripeaks, ListsOverTwoToTheTwentyNinthPositionsAreReadByTheirRows) {
    auto sparse = [](const std::string& row) {
        return "(function() local t = {} for k = 29, 0, -1 do t[2^k] = " + row +
               " end return t end)()";
    };
    PutSolid("cards/dot.tga", 1, 1);
    PutText("cards/huge.lua",
            "TableTop = { Width = 27, Height = 14, Decos = " +
                sparse("{ Image = 'cards/dot.tga', Layer = 1 }") +
                ", Layers = { { Tiles = " + sparse("{ X = 1, Y = 1, Name = 'card' }") + " } } }");
    log_.Clear();
    hom::HOMTripeaksMinigame* game = Open("huge");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetTable()->GetDecos().size(), 30u);
    EXPECT_EQ(game->GetTable()->GetLayerCount(), 1);
    EXPECT_FALSE(log_.Has("refused")) << log_.All().substr(0, 2000);
    HOMPopupManager::Get().Clear();

    PutText("cards/huge.lua",
            "TableTop = { Width = 27, Height = 14, Layers = " + sparse("{}") + " }");
    log_.Clear();
    game = Open("huge");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(log_.Count("Board cards/huge.lua: 536870912 Layers, more than 64; the board is "
                         "refused"),
              1)
        << log_.All().substr(0, 2000);
    EXPECT_TRUE(BoardCards(game->GetTable()).empty());
    HOMPopupManager::Get().Clear();
}

}  // namespace
