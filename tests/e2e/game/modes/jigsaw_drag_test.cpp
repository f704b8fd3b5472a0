// A jigsaw piece in the player's hand, on the library's jigsaw (level 35) with the mouse: a press
// followed at once by a long quick move (the press and the first move in one frame, then a
// move every frame, at 60 and at 15 frames a second) carries the piece under the pointer the
// whole way and it snaps where it is let go; a press on any pixel of a piece's picture, up to
// its very edges, takes that piece, and a press just beside it takes none. On the orchard's
// jigsaw (level 44), whose top row and left column lie at the table's edges: a piece carried
// past the edge, where it waits, and back is under the pointer again and snaps over its place.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/modes/pictures/oxr_minigame_js_state.h"
#include "render/image.h"
#include "support/game/game_kit.h"
#include "uikit/ui_sprite.h"

namespace jigsaw_drag {

using math::Vec2;

int Px(float x) { return int(std::lround(x * 1024.0f)); }
int Py(float y) { return int(std::lround(y * 768.0f)); }

// A player at story level `level` plays the jigsaw of `place`'s slot `slot`, its pieces ready.
class JigsawLevel : public gamekit::GameKit {
protected:
    void Enter(int level, const char* place, int slot) {
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
            "Ann",
            gamekit::PlayerSteps().Timed().Tutorials(false).OpeningSeen().ShopDone().StoryLevel(
                level)));
        ASSERT_NO_FATAL_FAILURE(EnterMode(place, slot, "minigame_js"));
        js_ = oxr::GetStateMinigameJS();
        ASSERT_NE(js_, nullptr);
        ASSERT_TRUE(RunUntil([this] { return js_->IsInputAllowed(); }, 900));
        ASSERT_TRUE(RunFrames(2));
    }
    oxr::OXRMinigameJSState* js_ = nullptr;
};

class JigsawDrag : public JigsawLevel {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(Enter(34, "Library", 4));
    }
    // A pixel of the piece that shows: the piece is the one a press there takes.
    bool Grip(const oxr::OXRJSPiece& piece, int& x, int& y) const {
        const Vec2 at = piece.sprite.GetPosition(), size = piece.sprite.GetSize();
        for (int gy = 3; gy < 8; ++gy)
            for (int gx = 3; gx < 8; ++gx) {
                x = Px(at.x + size.x * float(gx) / 10.0f);
                y = Py(at.y + size.y * float(gy) / 10.0f);
                if (js_->GetBoard().PieceAt(Vec2(float(x) / 1024.0f, float(y) / 768.0f)) == &piece)
                    return true;
            }
        return false;
    }
    void Press(int x, int y, bool down) {
        ASSERT_TRUE(harness::PushButton(sdl_, x, y, SDL_BUTTON_LEFT, down));
    }
};

TEST_F(JigsawDrag, APressAndAnImmediateLongMoveCarryThePieceUnderThePointerAndItSnaps) {
    oxr::OXRJSBoard& board = js_->GetBoard();
    // 335 pixels in 0.2 s: 28 pixels a frame at 60 frames a second, 112 at 15
    const struct {
        double step;
        float pixels;
    } rates[] = {{1.0 / 60.0, 28.0f}, {1.0 / 15.0, 112.0f}};
    for (const auto& rate : rates) {
        SCOPED_TRACE(std::to_string(int(std::lround(1.0 / rate.step))) + " frames a second");
        // a loose piece far from its place, pressed where it shows
        const oxr::OXRJSPiece* piece = nullptr;
        int x = 0, y = 0, dx = 0, dy = 0;
        for (auto it = board.Pieces().rbegin(); it != board.Pieces().rend() && !piece; ++it) {
            const oxr::OXRJSPiece& p = **it;
            dx = Px(p.place.x) - Px(p.sprite.GetPosition().x);
            dy = Py(p.place.y) - Py(p.sprite.GetPosition().y);
            if (!p.placed && std::hypot(float(dx), float(dy)) > 2.0f * rate.pixels && Grip(p, x, y))
                piece = &p;
        }
        ASSERT_NE(piece, nullptr);
        const Vec2 from = piece->sprite.GetPosition();
        const int steps = int(std::ceil(std::hypot(float(dx), float(dy)) / rate.pixels));
        Move(x, y);
        ASSERT_TRUE(RunFrames(1, rate.step));
        // the press and the first move reach the game in one frame, then a move a frame
        ASSERT_NO_FATAL_FAILURE(Press(x, y, true));
        for (int k = 1; k <= steps; ++k) {
            ASSERT_TRUE(harness::PushMotion(sdl_, x + dx * k / steps, y + dy * k / steps,
                                            SDL_BUTTON_LMASK));
            ASSERT_TRUE(RunFrames(1, rate.step));
            ASSERT_EQ(board.Held(), piece) << "move " << k;
            // under the pointer where it was taken
            EXPECT_NEAR(piece->sprite.GetPosition().x * 1024.0f,
                        from.x * 1024.0f + float(dx * k / steps), 0.01f)
                << "move " << k;
            EXPECT_NEAR(piece->sprite.GetPosition().y * 768.0f,
                        from.y * 768.0f + float(dy * k / steps), 0.01f)
                << "move " << k;
        }
        ASSERT_NO_FATAL_FAILURE(Press(x + dx, y + dy, false));
        ASSERT_TRUE(RunFrames(2, rate.step));
        EXPECT_EQ(board.Held(), nullptr);
        EXPECT_TRUE(piece->placed) << "let go over its place, it did not snap";
    }
    EXPECT_EQ(board.PlacedCount(), 2);
}

TEST_F(JigsawDrag, APressOnAnyPixelOfAPiecesPictureTakesItAndOneBesideItTakesNone) {
    oxr::OXRJSBoard& board = js_->GetBoard();
    const oxr::OXRJSPiece& piece = *board.Pieces().back();
    const AlphaMask* mask = piece.sprite.GetMask();
    ASSERT_NE(mask, nullptr);
    const Vec2 at = piece.sprite.GetPosition();
    const auto drawn = [mask](int mx, int my) {
        return mx >= 0 && my >= 0 && mx < mask->width && my < mask->height &&
               mask->alpha[size_t(my) * size_t(mask->width) + size_t(mx)] > ui::kAlphaHitThreshold;
    };
    // The first and last drawn pixels of every third row and column, where a pointer a
    // pixel or two off would take the piece wrongly or miss it, and the pixel beyond each.
    std::vector<std::pair<int, int>> edges, beside;
    for (int my = 0; my < mask->height; my += 3) {
        int first = -1, last = -1;
        for (int mx = 0; mx < mask->width; ++mx)
            if (drawn(mx, my)) {
                if (first < 0) first = mx;
                last = mx;
            }
        if (first < 0) continue;
        edges.push_back({first, my}), edges.push_back({last, my});
        beside.push_back({first - 1, my}), beside.push_back({last + 1, my});
    }
    for (int mx = 0; mx < mask->width; mx += 3) {
        int first = -1, last = -1;
        for (int my = 0; my < mask->height; ++my)
            if (drawn(mx, my)) {
                if (first < 0) first = my;
                last = my;
            }
        if (first < 0) continue;
        edges.push_back({mx, first}), edges.push_back({mx, last});
        beside.push_back({mx, first - 1}), beside.push_back({mx, last + 1});
    }
    ASSERT_GT(edges.size(), 40u);
    // The screen pixel whose pointer lies on that pixel of the picture.
    const auto screen = [&](const std::pair<int, int>& m) {
        return std::pair<int, int>{int(std::ceil(at.x * 1024.0f + float(m.first) - 0.01f)),
                                   int(std::ceil(at.y * 768.0f + float(m.second) - 0.01f))};
    };
    std::vector<std::string> missed, taken;
    for (const auto* list : {&edges, &beside})
        for (const auto& m : *list) {
            if (list == &beside && drawn(m.first, m.second)) continue;
            const auto [sx, sy] = screen(m);
            ASSERT_TRUE(harness::PushMotion(sdl_, sx, sy));
            ASSERT_NO_FATAL_FAILURE(Press(sx, sy, true));
            ASSERT_TRUE(RunFrames(1));
            const bool took = board.Held() == &piece;
            ASSERT_TRUE(board.Held() == nullptr || took)
                << "another piece under " << sx << "," << sy;
            ASSERT_NO_FATAL_FAILURE(Press(sx, sy, false));
            ASSERT_TRUE(RunFrames(1));
            const std::string where = std::to_string(m.first) + "," + std::to_string(m.second);
            if (list == &edges && !took) missed.push_back(where);
            if (list == &beside && took) taken.push_back(where);
        }
    EXPECT_TRUE(missed.empty()) << missed.size() << " presses on the picture took nothing, "
                                << "the first at its pixel " << missed.front();
    EXPECT_TRUE(taken.empty()) << taken.size() << " presses beside the picture took it, "
                               << "the first at its pixel " << taken.front();
    // pressed and let go where it lay, it lies there still, loose
    EXPECT_FALSE(piece.placed);
    EXPECT_FLOAT_EQ(piece.sprite.GetPosition().x, at.x);
    EXPECT_FLOAT_EQ(piece.sprite.GetPosition().y, at.y);
}

class OrchardDrag : public JigsawLevel {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(Enter(43, "Orchard", 1));
    }
};

TEST_F(OrchardDrag, APieceCarriedPastTheEdgeAndBackSnapsWhereItIsLetGo) {
    oxr::OXRJSBoard& board = js_->GetBoard();
    ASSERT_EQ(board.Count(), 20);
    const struct {
        const char* piece;  // its place at the edge of the table
        int dx, dy;         // the pointer's way past the edge, beyond the place
    } cases[] = {{"js_item_2", 0, -45}, {"js_item_10", -45, 0}, {"js_item_0", -30, -30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        const oxr::OXRJSPiece* piece = nullptr;
        for (const auto& p : board.Pieces())
            if (p->name == c.piece) piece = p.get();
        ASSERT_NE(piece, nullptr);
        ASSERT_FALSE(piece->placed);
        // gripped at its middle
        const Vec2 at = piece->sprite.GetPosition(), size = piece->sprite.GetSize();
        const int gx = Px(at.x + size.x * 0.5f), gy = Py(at.y + size.y * 0.5f);
        ASSERT_EQ(board.PieceAt(Vec2(float(gx) / 1024.0f, float(gy) / 768.0f)), piece);
        const int tx = gx + Px(piece->place.x) - Px(at.x), ty = gy + Py(piece->place.y) - Py(at.y);
        Move(gx, gy);
        ASSERT_TRUE(RunFrames(1));
        ASSERT_TRUE(harness::PushButton(sdl_, gx, gy, SDL_BUTTON_LEFT, true));
        ASSERT_TRUE(RunFrames(1));
        ASSERT_EQ(board.Held(), piece);
        // over its place, on past the edge in three steps, back in three and let go
        const std::vector<std::pair<int, int>> path = {{tx, ty},
                                                       {tx + c.dx / 3, ty + c.dy / 3},
                                                       {tx + 2 * c.dx / 3, ty + 2 * c.dy / 3},
                                                       {tx + c.dx, ty + c.dy},
                                                       {tx + 2 * c.dx / 3, ty + 2 * c.dy / 3},
                                                       {tx + c.dx / 3, ty + c.dy / 3},
                                                       {tx, ty}};
        for (const auto& [x, y] : path) {
            ASSERT_TRUE(harness::PushMotion(sdl_, x, y, SDL_BUTTON_LMASK));
            ASSERT_TRUE(RunFrames(1));
        }
        EXPECT_NEAR(piece->sprite.GetPosition().x * 1024.0f, piece->place.x * 1024.0f, 1.0f);
        EXPECT_NEAR(piece->sprite.GetPosition().y * 768.0f, piece->place.y * 768.0f, 1.0f);
        ASSERT_TRUE(harness::PushButton(sdl_, tx, ty, SDL_BUTTON_LEFT, false));
        ASSERT_TRUE(RunFrames(2));
        EXPECT_EQ(board.Held(), nullptr);
        EXPECT_TRUE(piece->placed)
            << "let go over its place, it lay "
            << Px(piece->sprite.GetPosition().x) - Px(piece->place.x) << ","
            << Py(piece->sprite.GetPosition().y) - Py(piece->place.y) << " px from it";
    }
    KeepShot("jigsaw_orchard_edges.png");
}

}  // namespace jigsaw_drag
