// The big jigsaws (30 pieces) played as a player plays them, with the mouse, each of the five
// drawn (the four of the campaign and the cove's, played on the lighthouse's slot): at the start
// every piece lies wholly in view around the tray, clear of the top band, off the picture's
// cells and apart from every other piece, so the picture shows whole in the tray; each piece,
// taken where it shows and moved by what separates it from its place, follows the pointer
// without a jump and snaps; half-way the cells still empty show the tray's picture untouched;
// then the finished picture, the continue button and the summary. The start, half-way and
// finished frames are kept for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/modes/pictures/oxr_minigame_js_state.h"
#include "render/image.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace big_jigsaw {

using math::Vec2;

// A rectangle of screen pixels, [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

int Px(float x) { return int(std::lround(x * 1024.0f)); }
int Py(float y) { return int(std::lround(y * 768.0f)); }

// What shows of a piece where it lies: the box of its mask's seen pixels.
Box Shows(const oxr::OXRJSPiece& piece, const Vec2& at) {
    const AlphaMask* mask = piece.sprite.GetMask();
    Box b{mask->width, mask->height, 0, 0};
    for (int y = 0; y < mask->height; ++y)
        for (int x = 0; x < mask->width; ++x)
            if (mask->alpha[size_t(y) * size_t(mask->width) + size_t(x)] >= 128) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
            }
    const int ox = int(std::floor(at.x * 1024.0f)), oy = int(std::floor(at.y * 768.0f));
    return {ox + b.x0, oy + b.y0, ox + b.x1 + 1, oy + b.y1 + 1};
}

struct Level {
    const char* data;      // the jigsaw's files
    const char* location;  // the slot it is played on
    int slot;
    int story_level;  // the story reached when it opens
};

std::string Name(const testing::TestParamInfo<Level>& info) { return info.param.data; }
void PrintTo(const Level& level, std::ostream* out) { *out << level.data; }

class BigJigsaw : public gamekit::GameKit, public testing::WithParamInterface<Level> {
protected:
    static oxr::OXRMinigameJSState* JS() { return oxr::GetStateMinigameJS(); }
    // A pixel of the piece that shows: the piece is the one a press there takes.
    static bool Grip(const oxr::OXRJSPiece& piece, int& x, int& y) {
        const Vec2 at = piece.sprite.GetPosition(), size = piece.sprite.GetSize();
        for (int gy = 3; gy < 8; ++gy)
            for (int gx = 3; gx < 8; ++gx) {
                x = Px(at.x + size.x * float(gx) / 10.0f);
                y = Py(at.y + size.y * float(gy) / 10.0f);
                if (JS()->GetBoard().PieceAt(Vec2(float(x) / 1024.0f, float(y) / 768.0f)) == &piece)
                    return true;
            }
        return false;
    }
    // The screen pixels where a piece's picture is solid when it lies in its place.
    static std::vector<std::pair<int, int>> Cell(const oxr::OXRJSPiece& piece) {
        std::vector<std::pair<int, int>> cell;
        const AlphaMask* mask = piece.sprite.GetMask();
        for (int y = 0; y < mask->height; ++y)
            for (int x = 0; x < mask->width; ++x)
                if (mask->alpha[size_t(y) * size_t(mask->width) + size_t(x)] == 255)
                    cell.push_back({Px(piece.place.x) + x, Py(piece.place.y) + y});
        return cell;
    }
};

TEST_P(BigJigsaw, StartsApartAroundThePictureAndIsSolvedByDraggingEachPieceHome) {
    const Level level = GetParam();
    const std::string data = level.data;
    ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
        "Ann", gamekit::PlayerSteps().Timed().Tutorials(false).OpeningSeen().ShopDone().StoryLevel(
                   level.story_level)));
    gamekit::RecordSwap record(gamekit::ChooseSlot(level.location, level.slot));
    ASSERT_TRUE(record);
    ASSERT_EQ(record->Type, "js");
    record->Data = data;
    ASSERT_NO_FATAL_FAILURE(EnterMode(level.location, level.slot, "minigame_js"));
    oxr::OXRMinigameJSState* js = JS();
    ASSERT_NE(js, nullptr);
    ASSERT_TRUE(RunUntil([js] { return js->IsInputAllowed(); }, 900));
    ASSERT_TRUE(RunFrames(2));
    oxr::OXRJSBoard& board = js->GetBoard();
    ASSERT_EQ(board.Count(), 30);

    // The picture's cells: what shows of the pieces in their places.
    Box picture{1024, 768, 0, 0};
    for (const auto& piece : board.Pieces()) {
        const Box home = Shows(*piece, piece->place);
        picture = {std::min(picture.x0, home.x0), std::min(picture.y0, home.y0),
                   std::max(picture.x1, home.x1), std::max(picture.y1, home.y1)};
    }
    // framed like the room: its shape is the screen's
    EXPECT_NEAR(float(picture.x1 - picture.x0 - 1) / float(picture.y1 - picture.y0 - 1),
                1024.0f / 768.0f, 0.02f);
    // The screen's widgets over the table (the continue button is hidden until the end).
    std::vector<Box> widgets;
    for (const auto& entry : *GetUIMan()->GetPanel("minigame_js"))
        if (const ui::UIWidget* widget = entry.second; widget->GetIsVisible()) {
            const Vec2 p = widget->GetPosition(), s = widget->GetSize();
            widgets.push_back({Px(p.x), Py(p.y), Px(p.x + s.x), Py(p.y + s.y)});
        }
    ASSERT_FALSE(widgets.empty());
    std::vector<Box> starts;
    for (const auto& piece : board.Pieces()) {
        SCOPED_TRACE(piece->name);
        const Vec2 at = piece->sprite.GetPosition(), size = piece->sprite.GetSize();
        // its whole picture where a carried piece may go: taking it moves nothing
        EXPECT_GE(at.x, 0.0f);
        EXPECT_GE(at.y, oxr::OXRJSBoard::kTopPanel);
        EXPECT_LE(at.x + size.x, 1.0f);
        EXPECT_LE(at.y + size.y, 1.0f);
        const Box shows = Shows(*piece, at);
        EXPECT_FALSE(shows.Meets(picture)) << "on the picture's cells";
        for (const Box& w : widgets) EXPECT_FALSE(shows.Meets(w)) << "under a widget";
        for (const Box& other : starts) EXPECT_FALSE(shows.Meets(other)) << "over another piece";
        starts.push_back(shows);
    }
    // The frame: the tray shows the board's picture whole.
    vt_test::Picture bg;
    ASSERT_TRUE(
        vt_test::ReadPicture(std::string(VT_SOURCE_DIR) + "/data/jigsaw/" + data + "_bg.png", bg));
    vt_test::Picture start = Shot();
    KeepShot("big_" + data + "_start.png");
    EXPECT_EQ(vt_test::ChangedPixels(start, bg, picture.x0, picture.y0, picture.x1, picture.y1, 8),
              0);

    // Each piece as the player takes it, from the top of the heap: pressed where it shows,
    // carried by what separates it from its place, let go.
    int drags = 0;
    while (!board.AllPlaced() && drags < 60) {
        const oxr::OXRJSPiece* piece = nullptr;
        int x = 0, y = 0;
        for (auto it = board.Pieces().rbegin(); it != board.Pieces().rend() && !piece; ++it)
            if (!(*it)->placed && Grip(**it, x, y)) piece = it->get();
        ASSERT_NE(piece, nullptr) << "no loose piece shows a pixel to take it by";
        SCOPED_TRACE(piece->name);
        ++drags;
        const Vec2 from = piece->sprite.GetPosition();
        const int dx = Px(piece->place.x) - Px(from.x), dy = Py(piece->place.y) - Py(from.y);
        Move(x, y);
        ASSERT_TRUE(RunFrames(1));
        ASSERT_NO_FATAL_FAILURE(HoldButton(x, y, true, 2));
        ASSERT_EQ(board.Held(), piece);
        for (int k = 1; k <= 6; ++k) {
            ASSERT_NO_FATAL_FAILURE(MoveHeld(x + dx * k / 6, y + dy * k / 6));
            // it keeps to the pointer: no jump
            EXPECT_NEAR(piece->sprite.GetPosition().x * 1024.0f,
                        from.x * 1024.0f + float(dx * k / 6), 0.01f);
            EXPECT_NEAR(piece->sprite.GetPosition().y * 768.0f, from.y * 768.0f + float(dy * k / 6),
                        0.01f);
        }
        ASSERT_NO_FATAL_FAILURE(HoldButton(x + dx, y + dy, false, 2));
        EXPECT_TRUE(piece->placed) << "a drop where it shows its place did not snap";
        if (board.PlacedCount() == 15) {
            // Half-way, the pieces' sparkles gone: every cell still empty shows the tray's
            // picture as it is drawn, nothing lying over it.
            ASSERT_TRUE(RunFrames(90));
            const vt_test::Picture half = Shot();
            KeepShot("big_" + data + "_half.png");
            int hidden = 0, cells = 0;
            for (const auto& loose : board.Pieces()) {
                if (loose->placed) continue;
                ++cells;
                for (const auto& [cx, cy] : Cell(*loose))
                    hidden += vt_test::ChangedPixels(half, bg, cx, cy, cx + 1, cy + 1, 8);
            }
            EXPECT_EQ(cells, 15);
            EXPECT_EQ(hidden, 0) << "pixels of the empty cells hidden or changed";
        }
    }
    EXPECT_EQ(drags, 30);
    ASSERT_TRUE(board.AllPlaced());
    ASSERT_TRUE(RunUntil([js] { return js->IsCompleteShown(); }, 60));
    ASSERT_TRUE(RunFrames(90));  // the continue button faded in
    KeepShot("big_" + data + "_done.png");
    ClickAt("minigame_continue", 0);
    ASSERT_TRUE(RunUntil([js] { return js->IsGameOver(); }, 300));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupVisible("minigame_summary"); }, 900));
    EXPECT_GE(js->GetStars(), 1);
}

INSTANTIATE_TEST_SUITE_P(FiveLayouts, BigJigsaw,
                         testing::Values(Level{"js_lighthouse", "Lighthouse", 1, 61},
                                         Level{"js_festival", "Festival", 4, 70},
                                         Level{"js_musichall", "Music hall", 1, 79},
                                         Level{"js_observatory", "Observatory", 4, 88},
                                         // drawn with the others, on no slot of the campaign
                                         Level{"js_cove", "Lighthouse", 1, 61}),
                         Name);

}  // namespace big_jigsaw
