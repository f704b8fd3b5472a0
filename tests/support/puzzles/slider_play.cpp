/*
 * Solves two kinds of slider puzzle by planning on the game's cell data and carrying out the plan
 * with mouse drags. Play waits for the popup, then hands the game to PlayPictures, which plans the
 * full move list with SlideSearch before dragging, or to PlayRows, which plans again for each
 * picture column. Both drag through Player, which is tied to one popup and stops when that popup
 * is no longer active. After the moves, AwaitWin can run frames until the win is paid.
 */
#include "support/puzzles/slider_play.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/puzzles/hom_minigame_slider.h"
#include "support/puzzles/program_access.h"
#include "support/shell_harness.h"

namespace puzzleplay {

namespace {

using hom::HOMPictureSlideMinigame;
using hom::HOMSliderMinigame;
using hom::HOMVertMatchSlideMinigame;
using hom::SliderPiece;

constexpr float kScreenW = 1024.0f;
constexpr float kScreenH = 768.0f;

hom::HOMMinigamePopup* Active() {
    return dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
}

class Player {
public:
    Player(harness::ProgramFrames& program, hom::HOMMinigamePopup* popup)
        : program_(program), popup_(popup), window_(ProgramAccess::Window(program)) {}

    // The active popup is compared first, so the stored pointer is not read once another state has
    // taken its place.
    bool Open() const { return Active() == popup_ && popup_->IsRunning(); }
    void Frames(int n) { ProgramAccess::Step(program_, n); }

    // Drags the piece by whole cells.
    bool Drag(const SliderPiece* piece, int columns, int rows, const HOMSliderMinigame& game) {
        if (!piece || !piece->item || !Open()) return false;
        const math::Vec2 p = piece->item->GetPosition() + piece->item->GetSize() * 0.5f;
        const int x = int(std::lround(p.x * kScreenW)), y = int(std::lround(p.y * kScreenH));
        // Cell counts become pixels through the game's cell size: 2 columns of width 0.125 are 256
        // pixels.
        const int dx = int(std::lround(float(columns) * game.GetCellSize().x * kScreenW));
        const int dy = int(std::lround(float(rows) * game.GetCellSize().y * kScreenH));
        if (!harness::PushPointer(window_, x, y)) return false;
        Frames(2);
        if (!harness::PushButton(window_, x, y, SDL_BUTTON_LEFT, true)) return false;
        Frames(1);
        if (!harness::PushPointer(window_, x + dx, y + dy)) return false;
        Frames(1);
        if (!harness::PushButton(window_, x + dx, y + dy, SDL_BUTTON_LEFT, false)) return false;
        Frames(2);
        // True means the input was sent, not that the piece moved; callers compare the piece's
        // cell afterwards where it matters.
        return true;
    }

    // Frames until the win has been paid (the end ran out and the popup is done); false when
    // the puzzle is not finishing.
    bool AwaitWin(HOMSliderMinigame* game) {
        bool ending = false;
        for (int i = 0; i < 600; ++i) {
            if (Active() != popup_ || popup_->finished) return ending || game == nullptr;
            // Remembered across frames, so that a popup closing after the end phase began still
            // counts as a win.
            ending = ending || game->IsEndPending() || game->IsWon();
            if (game->IsWon()) return true;
            Frames(1);
        }
        return false;
    }

private:
    harness::ProgramFrames& program_;
    hom::HOMMinigamePopup* popup_;
    SDL_Window* window_;
};

// --- the fifteen-puzzle: iterative deepening over the cells ---------------------------------

struct SlideSearch {
    // Iterative deepening search: Search explores depth-first under a limit on total moves, and
    // Solve raises the limit until a solution fits. Pieces are numbered by their index in `home`,
    // and `at` and `path` use the same numbers.
    int columns = 0, rows = 0;
    std::vector<int> at;                    // cell -> piece, -1 empty
    std::vector<int> home;                  // piece -> home cell
    std::vector<std::pair<int, int>> path;  // (piece, to cell)

    // Columns plus rows between the cell and the piece's home: with 4 columns, home 5 and cell 15
    // are 2 + 2 = 4 apart.
    int Distance(int piece, int cell) const {
        const int h = home[size_t(piece)];
        return std::abs(h % columns - cell % columns) + std::abs(h / columns - cell / columns);
    }
    // A move shifts one piece by one cell, so this sum is never more than the moves still needed.
    // That lets Search cut a branch without losing a solution within the bound.
    int Estimate() const {
        int sum = 0;
        for (int c = 0; c < int(at.size()); ++c)
            if (at[size_t(c)] >= 0) sum += Distance(at[size_t(c)], c);
        return sum;
    }
    // Depth-first within the bound; INT_MAX when solved, else the least bound that overshot.
    int Search(int g, int bound, int estimate, int last_piece) {
        const int f = g + estimate;
        // With 8 moves made and an estimate of 4, a bound of 10 is exceeded and 12 is returned as
        // a candidate for the next bound.
        if (f > bound) return f;
        if (estimate == 0) return INT_MAX;
        // INT_MAX itself means solved, so one less stands for "no branch was cut by the bound".
        int least = INT_MAX - 1;
        for (int e = 0; e < int(at.size()); ++e) {
            if (at[size_t(e)] >= 0) continue;
            const int ec = e % columns, er = e / columns;
            const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& d : around) {
                const int nc = ec + d[0], nr = er + d[1];
                if (nc < 0 || nr < 0 || nc >= columns || nr >= rows) continue;
                const int from = nr * columns + nc;
                const int piece = at[size_t(from)];
                // Skipping the piece moved last keeps the search from undoing its previous move.
                if (piece < 0 || piece == last_piece) continue;
                // Only this piece's distance changes, so the estimate is adjusted rather than
                // summed again.
                const int next = estimate - Distance(piece, from) + Distance(piece, e);
                at[size_t(e)] = piece;
                at[size_t(from)] = -1;
                path.push_back({piece, e});
                const int t = Search(g + 1, bound, next, piece);
                // On success the board and path are left as they are, so `path` holds the full
                // solution; the undo below is for failed branches only.
                if (t == INT_MAX) return t;
                least = std::min(least, t);
                path.pop_back();
                at[size_t(from)] = piece;
                at[size_t(e)] = -1;
            }
        }
        return least;
    }
    bool Solve(int max_moves) {
        int bound = Estimate();
        while (bound <= max_moves) {
            path.clear();
            // A failed pass has put every piece back, so each pass starts from the same board. If
            // the cut branches reached 12 and 14, the next bound is 12.
            const int t = Search(0, bound, Estimate(), -1);
            if (t == INT_MAX) return true;
            // Nothing was cut off, so a higher bound would find nothing new.
            if (t >= INT_MAX - 1) return false;
            bound = t;
        }
        return false;
    }
};

bool PlayPictures(Player& player, HOMPictureSlideMinigame* game) {
    const int columns = game->GetColumns(), rows = game->GetRows();
    if (columns <= 0 || rows <= 0) return false;
    SlideSearch search;
    search.columns = columns;
    search.rows = rows;
    search.at.assign(size_t(columns * rows), -1);
    std::vector<const SliderPiece*> pieces;
    for (const auto& p : game->GetPieces()) {
        // A piece without an item is left out and its cell stays empty. Skipping it before both
        // push_back calls keeps `home` and `pieces` in step.
        if (!p->item) continue;
        int hc = 0, hr = 0;
        game->HomeCell(*p, hc, hr);
        if (p->column < 0 || p->row < 0 || p->column >= columns || p->row >= rows) return false;
        search.at[size_t(p->row * columns + p->column)] = int(pieces.size());
        search.home.push_back(hr * columns + hc);
        pieces.push_back(p.get());
    }
    // Layouts that need more than 80 moves are given up before any piece is dragged.
    if (!search.Solve(80)) return false;
    for (const auto& move : search.path) {
        const SliderPiece* p = pieces[size_t(move.first)];
        // Target cell minus present cell: with 4 columns, cell 6 is column 2, row 1, so a piece at
        // column 2, row 2 moves by 0 and -1.
        const int dc = move.second % columns - p->column, dr = move.second / columns - p->row;
        if (!player.Drag(p, dc, dr, *game)) return false;
        // The later moves assume this one took effect, so a drag the game did not accept ends the
        // attempt.
        if (p->column != move.second % columns || p->row != move.second / columns) return false;
    }
    player.Frames(1);
    return game->IsEndPending() || game->IsWon();
}

// --- the row match: line one picture column up at a time -----------------------------------

bool PlayRows(Player& player, HOMVertMatchSlideMinigame* game) {
    const float cell = game->GetCellSize().x;
    if (cell <= 0.0f) return false;
    // The columns a row may reach: its pieces stay on the screen.
    const int least = -int(std::floor(game->GetOrigin().x / cell));
    const int most = int(std::floor((1.0f - game->GetOrigin().x) / cell)) - 1;
    for (int round = 0; round < 64 && player.Open() && !game->IsEndPending(); ++round) {
        const auto& rows = game->GetSliderRows();
        if (rows.empty() || rows.front().pieces.empty()) return false;
        // Pick a picture column and a target column every row can reach with the least sliding.
        int best_home = 0, best_target = 0, best_cost = INT_MAX;
        // A picture column can only line up if each row still has a piece of it, so the first
        // row's pieces supply all the candidates.
        for (const SliderPiece* first : rows.front().pieces) {
            int home = 0, r = 0;
            game->HomeCell(*first, home, r);
            for (int target = least; target <= most; ++target) {
                int cost = 0;
                for (const auto& row : rows) {
                    const SliderPiece* p = nullptr;
                    for (const SliderPiece* q : row.pieces) {
                        int h = 0, hr = 0;
                        game->HomeCell(*q, h, hr);
                        if (h == home) p = q;
                    }
                    if (!p || row.pieces.empty()) {
                        cost = INT_MAX;
                        break;
                    }
                    // The whole row slides with its piece, so both row ends must stay in range. A
                    // row over columns 0 to 4 shifted by 2 ends at 6 and is refused when the last
                    // column is 5.
                    const int shift = target - p->column;
                    if (row.pieces.front()->column + shift < least ||
                        row.pieces.back()->column + shift > most) {
                        cost = INT_MAX;
                        break;
                    }
                    cost += std::abs(shift);
                }
                // Strictly less, so the first of equally cheap choices is kept and an unreachable
                // one, at INT_MAX, is never taken.
                if (cost < best_cost) {
                    best_cost = cost;
                    best_home = home;
                    best_target = target;
                }
            }
        }
        if (best_cost == INT_MAX) return false;
        // Slide each row that is off, one at a time (a slide may line another column up and
        // take pieces away); the last slide finds the match.
        for (size_t n = 0; n < rows.size(); ++n) {
            // Searched again before each slide, because the previous one may have changed the rows
            // and their pieces.
            const SliderPiece* off = nullptr;
            for (const auto& row : game->GetSliderRows())
                for (const SliderPiece* q : row.pieces) {
                    int h = 0, hr = 0;
                    game->HomeCell(*q, h, hr);
                    if (!off && h == best_home && q->column != best_target) off = q;
                }
            if (!off) break;
            if (!player.Drag(off, best_target - off->column, 0, *game)) return false;
            if (game->IsEndPending()) break;
        }
        player.Frames(3);  // the lined-up column goes
    }
    // The loop also ends when rounds run out or the popup closes, so the end state is checked
    // here.
    return player.Open() && (game->IsEndPending() || game->IsWon());
}

// Plays the moves; with `await`, frames on until the win is paid.
bool Play(harness::ProgramFrames& program, const std::string& record, bool await) {
    hom::HOMMinigamePopup* popup = nullptr;
    for (int i = 0; i < 300; ++i) {
        popup = Active();
        if (popup && popup->GetName() == record && popup->IsRunning()) break;
        // Cleared so that a popup of another record, or one not yet running, is not used after the
        // wait runs out.
        popup = nullptr;
        ProgramAccess::Step(program, 1);
    }
    if (!popup || !popup->GetHolder()) return false;
    Player player(program, popup);
    auto* game = dynamic_cast<HOMSliderMinigame*>(popup->GetHolder()->GetMinigame());
    bool solved = false;
    // If there is no slider game, or it is of neither kind, both casts give null and `solved`
    // stays false. A game already in its end phase needs no moves.
    if (auto* pictures = dynamic_cast<HOMPictureSlideMinigame*>(game))
        solved = game->IsEndPending() || PlayPictures(player, pictures);
    else if (auto* rows = dynamic_cast<HOMVertMatchSlideMinigame*>(game))
        solved = game->IsEndPending() || PlayRows(player, rows);
    if (!solved) return false;
    return !await || player.AwaitWin(game);
}

}  // namespace

// Returns once the moves have finished the puzzle, leaving the frames up to the win to the caller.
bool PlaySlide(harness::ProgramFrames& program, const std::string& record) {
    return Play(program, record, false);
}

bool SolveSlide(harness::ProgramFrames& program, const std::string& record) {
    return Play(program, record, true);
}

}  // namespace puzzleplay
