// The picture modes' rules apart from their screens: the jigsaw's level reader and its pieces
// (pick, carry, snap at the radius, brightness), the counterfeit rounds' table, the pictures a
// round lays out, the genuine picture, the hints' removals, and the rounds refused as unplayable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/modes/counterfeits/oxr_cf_data.h"
#include "game/modes/counterfeits/oxr_cf_rounds.h"
#include "game/modes/pictures/oxr_js_board.h"
#include "game/modes/pictures/oxr_js_data.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "support/uikit_fixture.h"

namespace {

using math::Vec2;
using oxr::OXR_MINIGAME_CF_DATA;
using Names = std::vector<std::string>;

// --- the jigsaw's level --------------------------------------------------------------------------

class TempData : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        vt_test::WriteFile(path, text);
        return path;
    }
    vt_test::TempFolder dir_{"oxr_picture_modes"};
};

using JSLevel = TempData;

TEST_F(JSLevel, RecordsKeepFileOrderPlacesAndThePieceRule) {
    oxr::OXRMinigameJSData level;
    ASSERT_TRUE(level.Load(Write("js.lua", R"(Layers = {
        { Name = "js_x_piece_01", Image = "js_x/tile_01.png", X = 512, Y = 384, Width = 64,
          Height = 48, LayerID = 3 },
        { Name = "frame", Image = "js_x/frame.png" },
        "not a record",
        { Name = "JS_X_PIECE_01", Image = "second.png", X = 1 },
        { Name = "js_x_piece_02", Image = "js_x/tile_02.png", X = 0, Y = 0 },
    })")));
    ASSERT_EQ(level.Count(), 3);
    EXPECT_EQ(level.PieceCount(), 2);
    const oxr::OXR_MINIGAME_JS_DATA* first = level.GetAt(0);
    EXPECT_EQ(first->Image, "js_x/tile_01.png");  // the first of a name counts
    EXPECT_FLOAT_EQ(first->Place().x, 0.5f);
    EXPECT_FLOAT_EQ(first->Place().y, 0.5f);
    EXPECT_EQ(first->LayerID, 3);
    EXPECT_FALSE(level.GetAt(1)->IsPiece());
    EXPECT_EQ(level.GetAt(2)->index, 2);
    EXPECT_EQ(level.Find("Js_X_Piece_02"), level.GetAt(2));
}

TEST_F(JSLevel, AFileThatDoesNotRunLeavesTheLevelEmptyWithItsLine) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    oxr::OXRMinigameJSData level;
    ASSERT_TRUE(level.Load(Write("ok.lua", "Layers = { { Name = 'a_piece' } }")));
    const std::string missing = dir_ / "levels/x.lua";
    EXPECT_FALSE(level.Load(missing));
    EXPECT_EQ(level.Count(), 0);
    EXPECT_TRUE(log.Has("Unable to load JS files from file " + missing + "!")) << log.All();
    EXPECT_FALSE(level.Load(Write("broken.lua", "Layers = { {")));
    EXPECT_EQ(level.Count(), 0);
}

TEST(JSLevelCheck, ALevelWithoutPiecesOrStartPointsForEachIsRefusedWithItsReason) {
    const struct {
        int pieces, points;
        std::string problem;
    } cases[] = {
        {12, 12, ""},
        {12, 20, ""},
        {12, 11, "layouts/js_x.lua has 11 start points for the 12 pieces of levels/js_x.lua"},
        {12, 0, "layouts/js_x.lua has 0 start points for the 12 pieces of levels/js_x.lua"},
        {0, 9, "levels/js_x.lua holds no piece (a layer whose Name contains \"piece\")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oxr::JSLevelProblem("levels/js_x.lua", c.pieces, "layouts/js_x.lua", c.points),
                  c.problem)
            << c.pieces << " pieces, " << c.points << " points";
}

// --- the jigsaw's pieces -------------------------------------------------------------------------

class JSBoardTest : public uikittest::UikitTest {
protected:
    // A 64 x 64 piece whose left half is solid (or another picture), with its place at `place`.
    oxr::OXRJSPiece& Piece(const Vec2& place, const Vec2& at,
                           const std::string& picture = "img/half.tga") {
        auto piece = std::make_unique<oxr::OXRJSPiece>();
        piece->name = "js_item_" + std::to_string(board_.Count());
        piece->sprite.Load(picture, Vec2(0, 0), Vec2(1, 1), false);
        piece->sprite.BuildMask();
        piece->sprite.SetPosition(at);
        piece->place = place;
        return board_.Add(std::move(piece));
    }
    void SetUp() override {
        UikitTest::SetUp();
        std::vector<uint32_t> px(64 * 64, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 32; ++x) px[size_t(y) * 64 + size_t(x)] = 0xFFFFFFFFu;
        PutImage("img/half.tga", 64, 64, px);
    }
    oxr::OXRJSBoard board_;
};

TEST_F(JSBoardTest, ADropWithinTheRadiusSnapsAndJustBeyondStays) {
    const Vec2 place(0.4f, 0.5f);
    const struct {
        Vec2 offset;
        bool snaps;
    } cases[] = {
        {Vec2(0.02f, 0.0f), true},     {Vec2(0.0f, -0.02f), true},
        {Vec2(0.012f, 0.016f), true},  // 0.02 along a slant
        {Vec2(0.021f, 0.0f), false},   {Vec2(0.0f, 0.021f), false},
        {Vec2(0.015f, 0.015f), false},  // 0.0212
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y));
        board_.Clear();
        oxr::OXRJSPiece& piece = Piece(place, place + c.offset);
        ASSERT_EQ(board_.Pick(piece.sprite.GetPosition() + Vec2(0.01f, 0.01f)), &piece);
        EXPECT_EQ(board_.Drop() == &piece, c.snaps);
        EXPECT_EQ(piece.placed, c.snaps);
        EXPECT_EQ(board_.Held(), nullptr);
        const Vec2 expect = c.snaps ? place : place + c.offset;
        EXPECT_FLOAT_EQ(piece.sprite.GetPosition().x, expect.x);
        EXPECT_FLOAT_EQ(piece.sprite.GetPosition().y, expect.y);
    }
}

TEST_F(JSBoardTest, ForcedSnapPlacesAFarPieceButSaysItWasFar) {
    oxr::OXRJSPiece& piece = Piece(Vec2(0.1f, 0.2f), Vec2(0.8f, 0.8f));
    piece.brightness_target = 1.0f;
    EXPECT_FALSE(board_.SnapTest(piece, true, false));
    EXPECT_FALSE(piece.placed);
    EXPECT_FALSE(board_.SnapTest(piece, true, true));
    EXPECT_TRUE(piece.placed);
    EXPECT_FLOAT_EQ(piece.sprite.GetPosition().x, 0.1f);
    EXPECT_FLOAT_EQ(piece.brightness_target, 0.5f);
    EXPECT_TRUE(board_.AllPlaced());
}

TEST_F(JSBoardTest, ThePlayerTakesTheTopLoosePieceByItsPictureAndItEndsOnTop) {
    const Vec2 at(0.5f, 0.5f);
    oxr::OXRJSPiece& below = Piece(Vec2(0.1f, 0.1f), at);
    oxr::OXRJSPiece& above = Piece(Vec2(0.2f, 0.2f), at);
    oxr::OXRJSPiece& placed = Piece(at, at);
    placed.placed = true;
    // the right half of each picture is clear: nothing there
    EXPECT_EQ(board_.PieceAt(at + Vec2(48.0f / 1024.0f, 0.01f)), nullptr);
    // the placed piece on top is passed over
    EXPECT_EQ(board_.Pick(at + Vec2(0.01f, 0.01f)), &above);
    // while one is held another press takes nothing else
    EXPECT_EQ(board_.Pick(at + Vec2(0.01f, 0.01f)), &above);
    EXPECT_EQ(board_.Drop(), nullptr);
    EXPECT_EQ(board_.Pieces().back().get(), &above);
    EXPECT_EQ(board_.Pieces().front().get(), &below);
}

TEST_F(JSBoardTest, APressOnAnyDrawnPixelTakesThePieceAndOneBesideItDoesNot) {
    // drawn only in its middle, [16, 48) both ways, and lying on whole pixels
    std::vector<uint32_t> px(64 * 64, 0);
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x) px[size_t(y) * 64 + size_t(x)] = 0xFFFFFFFFu;
    PutImage("img/middle.tga", 64, 64, px);
    const Vec2 at(400.0f / 1024.0f, 300.0f / 768.0f);
    oxr::OXRJSPiece& piece = Piece(Vec2(0.1f, 0.1f), at, "img/middle.tga");
    // every pixel of the picture and a ring around it, pressed at its middle and at its
    // top-left corner (where the pointer's pixel starts)
    std::vector<std::string> wrong;
    for (int y = -4; y < 68; ++y)
        for (int x = -4; x < 68; ++x)
            for (float inside : {0.5f, 0.0f}) {
                const Vec2 point((400.0f + float(x) + inside) / 1024.0f,
                                 (300.0f + float(y) + inside) / 768.0f);
                const bool drawn = x >= 16 && x < 48 && y >= 16 && y < 48;
                if ((board_.PieceAt(point) == &piece) != drawn)
                    wrong.push_back(std::to_string(x) + "," + std::to_string(y));
            }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " pixels taken wrongly, the first "
                               << wrong.front();
}

TEST_F(JSBoardTest, ACarriedPieceStaysOnTheScreenBelowTheTopPanel) {
    oxr::OXRJSPiece& piece = Piece(Vec2(0.0f, 0.5f), Vec2(0.5f, 0.5f));
    const Vec2 size = piece.sprite.GetSize();
    ASSERT_TRUE(board_.Pick(Vec2(0.51f, 0.51f)));
    board_.Carry(Vec2(0.61f, 0.46f));
    EXPECT_NEAR(piece.sprite.GetPosition().x, 0.6f, 1e-6f);
    EXPECT_NEAR(piece.sprite.GetPosition().y, 0.45f, 1e-6f);
    board_.Carry(Vec2(5.0f, 5.0f));
    EXPECT_FLOAT_EQ(piece.sprite.GetPosition().x, 1.0f - size.x);
    EXPECT_FLOAT_EQ(piece.sprite.GetPosition().y, 1.0f - size.y);
    board_.Carry(Vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(piece.sprite.GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(piece.sprite.GetPosition().y, oxr::OXRJSBoard::kTopPanel);
}

// A piece carried past an edge waits there and is under the pointer again, where it was
// gripped, once the pointer comes back: beyond each edge in turn, then let go over its place,
// it snaps.
TEST_F(JSBoardTest, APieceCarriedPastAnEdgeIsUnderThePointerAgainWhenItComesBack) {
    const Vec2 place(10.0f / 1024.0f, 70.0f / 768.0f);
    oxr::OXRJSPiece& piece = Piece(place, Vec2(0.5f, 0.5f));
    const Vec2 grip(0.02f, 0.04f);
    ASSERT_EQ(board_.Pick(Vec2(0.5f, 0.5f) + grip), &piece);
    const Vec2 over_place = place + grip;
    const Vec2 beyond[] = {Vec2(over_place.x, over_place.y - 45.0f / 768.0f),   // into the panel
                           Vec2(over_place.x - 45.0f / 1024.0f, over_place.y),  // off the left
                           Vec2(over_place.x, 1.2f), Vec2(1.2f, over_place.y)};
    for (const Vec2& b : beyond) {
        board_.Carry(b);
        board_.Carry(over_place);
        EXPECT_NEAR(piece.sprite.GetPosition().x * 1024.0f, place.x * 1024.0f, 1e-3f);
        EXPECT_NEAR(piece.sprite.GetPosition().y * 768.0f, place.y * 768.0f, 1e-3f);
    }
    EXPECT_EQ(board_.Drop(), &piece);
    EXPECT_TRUE(piece.placed);
}

TEST_F(JSBoardTest, BrightnessWalksToItsTargetAndColoursThePiece) {
    oxr::OXRJSPiece& piece = Piece(Vec2(0.3f, 0.3f), Vec2(0.3f, 0.3f));
    board_.Scatter({Vec2(0.5f, 0.5f)});
    EXPECT_FLOAT_EQ(piece.brightness, 1.0f);
    EXPECT_EQ(piece.sprite.GetColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(piece.sprite.GetPosition().x, 0.5f - piece.sprite.GetSize().x * 0.5f);
    piece.brightness_target = 0.5f;
    board_.UpdateBrightness(0.2f);
    EXPECT_FLOAT_EQ(piece.brightness, 0.8f);
    board_.UpdateBrightness(1.0f);  // never past the target
    EXPECT_FLOAT_EQ(piece.brightness, 0.5f);
    EXPECT_EQ(piece.sprite.GetColor(), 0xFF808080u);
    board_.LightAll();
    board_.UpdateBrightness(0.25f);
    EXPECT_FLOAT_EQ(piece.brightness, 0.75f);
}

// --- the counterfeit rounds ----------------------------------------------------------------------

using CFTable = TempData;

TEST_F(CFTable, RoundsAreFoundByNameWithTheirEntriesInPointOrder) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    oxr::OXRMinigameCFData data(Write("cf.lua", R"(Counterfeit_data = {
        { Name = "cf_x_1", Round = 1, cf_item_1 = "a.png", cf_item_2 = "b.png", cf_item_4 = "d.png" },
        { Round = 2, cf_item_1 = "lost.png" },
        { Name = "CF_X_1", cf_item_1 = "second.png" },
        { Name = "cf003_2", Round = 2, cf_item_99 = "last.png" },
    })"));
    ASSERT_EQ(data.Count(), 2);
    const OXR_MINIGAME_CF_DATA* r = data.Find("Cf_X_1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->items[0], "a.png");
    EXPECT_EQ(r->items[2], "");
    EXPECT_EQ(r->UsedEntries(), 4);
    EXPECT_EQ(data.Find("cf003_2")->Round, 2);
    EXPECT_EQ(data.Find("cf003_2")->UsedEntries(), 99);
    EXPECT_TRUE(log.Has("row 2: Name is missing; the round is dropped")) << log.All();
}

OXR_MINIGAME_CF_DATA Record(const Names& entries) {
    OXR_MINIGAME_CF_DATA r;
    r.Name = "cf_test_1";
    for (size_t i = 0; i < entries.size(); ++i) r.items[i] = entries[i];
    return r;
}

// A generator that returns the given numbers in turn.
oxr::cf::Random Sequence(std::vector<int> values) {
    auto at = std::make_shared<size_t>(0);
    return [values, at] { return values[(*at)++ % values.size()]; };
}

TEST(CFRounds, ThePairsRoundRepeatsALaidPictureOnItsLastPoint) {
    const OXR_MINIGAME_CF_DATA r = Record({"a", "b", "", "c"});
    // ten points: the entries, then the twin on the tenth (drawn among the three laid)
    EXPECT_EQ(oxr::cf::PairRoundItems(r, 10, Sequence({4})), (Names{"a", "b", "c", "b"}));
    // the empty entry is never the twin
    EXPECT_EQ(oxr::cf::PairRoundItems(r, 10, Sequence({2})), (Names{"a", "b", "c", "c"}));
    // three points: the third is the twin, c never lies
    EXPECT_EQ(oxr::cf::PairRoundItems(r, 3, Sequence({0})), (Names{"a", "b", "a"}));
    // a single point holds one picture and no twin
    EXPECT_EQ(oxr::cf::PairRoundItems(r, 1, Sequence({0})), (Names{"a"}));
    EXPECT_TRUE(oxr::cf::PairRoundItems(r, 0, Sequence({0})).empty());
}

TEST(CFRounds, ALayoutOfMoreThanNinetyNinePointsUsesNinetyEight) {
    const struct {
        int layout, used;
    } cases[] = {{0, 0}, {9, 9}, {99, 99}, {100, 98}, {250, 98}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(oxr::cf::PointsUsed(c.layout), c.used) << c.layout;
}

TEST(CFRounds, TheGenuinePictureIsTheFirstOfAAndBToRecur) {
    const struct {
        Names names;
        std::string genuine;
        int counterfeit;
    } cases[] = {
        {{"a", "b", "a", "a"}, "a", 1},       // B is the counterfeit
        {{"a", "b", "b", "b"}, "b", 0},       // A is
        {{"a", "b", "c", "b", "a"}, "b", 2},  // B recurs first
        {{"a", "b"}, "", 1},                  // nothing recurs: no genuine picture
        {{"a", "a", "a"}, "a", -1},           // no counterfeit at all
        {{}, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.names));
        EXPECT_EQ(oxr::cf::Reference(c.names), c.genuine);
        EXPECT_EQ(oxr::cf::FindUnique(c.names), c.counterfeit);
    }
    EXPECT_EQ(oxr::cf::FindTwins({"a", "b", "c", "b"}), (std::pair<int, int>{3, 1}));
    EXPECT_EQ(oxr::cf::FindTwins({"a", "b"}), (std::pair<int, int>{-1, -1}));
}

std::vector<oxr::cf::BoardItem> Board(const Names& names) {
    std::vector<oxr::cf::BoardItem> items;
    for (const std::string& n : names) items.push_back({n});
    return items;
}

TEST(CFRounds, ThePairsHintTakesAwayHalfTheDecoysFromTheFirst) {
    // six pictures: three decoys go, the twins and one decoy stay
    EXPECT_EQ(oxr::cf::PairHintDecoys(Board({"a", "t", "b", "c", "t", "d"})),
              (std::vector<int>{0, 2, 3}));
    // three pictures: n = 1, leaving the twins
    EXPECT_EQ(oxr::cf::PairHintDecoys(Board({"t", "a", "t"})), (std::vector<int>{1}));
    // pictures still growing in or fading are no decoys
    auto board = Board({"a", "b", "t", "t"});
    board[0].appearing = true;
    EXPECT_EQ(oxr::cf::PairHintDecoys(board), (std::vector<int>{1}));
    board[1].fading = true;
    EXPECT_TRUE(oxr::cf::PairHintDecoys(board).empty());
}

TEST(CFRounds, TheOddOneHintLeavesTheCounterfeitAndRemovesDistinctCopies) {
    // four pictures: three copies go, only the counterfeit stays
    EXPECT_EQ(oxr::cf::OddHintRemovals(Board({"g", "f", "g", "g"}), 1, Sequence({0, 0, 0})),
              (std::vector<int>{0, 2, 3}));
    // six: three, never one twice and never the counterfeit
    const auto removed =
        oxr::cf::OddHintRemovals(Board({"g", "g", "f", "g", "g", "g"}), 2, Sequence({1, 1, 1, 1}));
    EXPECT_EQ(removed, (std::vector<int>{1, 3, 4}));
    // a lone counterfeit: nothing to remove
    EXPECT_TRUE(oxr::cf::OddHintRemovals(Board({"f"}), 0, Sequence({0})).empty());
}

TEST(CFRounds, UnplayableRoundsAreNamedWithTheirReason) {
    const OXR_MINIGAME_CF_DATA pairs = Record({"a", "b", "c"});
    const OXR_MINIGAME_CF_DATA odd = Record({"g", "f", "g"});
    const OXR_MINIGAME_CF_DATA same = Record({"g", "g", "g"});
    const OXR_MINIGAME_CF_DATA none = Record({});
    const struct {
        const OXR_MINIGAME_CF_DATA* record;
        int points;
        bool pairs;
        std::string problem;
    } cases[] = {
        {&pairs, 4, true, ""},
        {&pairs, 3, true, "layouts/l.lua has 3 usable points for the 4 pictures of cf_x_1"},
        {&odd, 3, false, ""},
        {&odd, 2, false, "layouts/l.lua has 2 usable points for the 3 pictures of cf_x_1"},
        {&same, 9, false, "the round cf_x_1 has no counterfeit"},
        {&none, 9, true, "the round cf_x_1 names no picture"},
        {nullptr, 9, true, "no round cf_x_1 in infos/counterfeit_data.lua"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oxr::cf::RoundProblem(c.record, "cf_x_1", "layouts/l.lua", c.points, c.pairs),
                  c.problem);
}

}  // namespace
