/*
 * Solves a jigsaw by carrying pieces to their home positions with injected clicks, pointer moves
 * and frames. DragPiece does one carry, and SolveJigsaw repeats it over the pieces, then runs
 * frames until the win shows. The puzzle can close during a frame, so SolveJigsaw looks it up
 * again through OpenJigsaw after each drag or frame instead of keeping the old pointer.
 */
#include "support/puzzles/jigsaw_play.h"

#include <cmath>

#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/puzzles/hom_minigame_jigsaw.h"
#include "support/puzzles/program_access.h"

namespace puzzleplay {

namespace {

hom::HOMMinigameHolder* OpenHolder(const std::string& record) {
    auto* popup =
        dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
    if (!popup || !popup->GetHolder()) return nullptr;
    hom::HOMMinigameHolder* holder = popup->GetHolder();
    const hom::HOM_MINIGAME_DATA* data = holder->GetRecord();
    return data && data->Name == record ? holder : nullptr;
}

// Item positions are fractions of the view, rounded here to the nearest pixel of 1024 by 768: x
// 0.25 becomes 256.
int Px(float x) { return int(std::lround(x * 1024.0f)); }
int Py(float y) { return int(std::lround(y * 768.0f)); }

}  // namespace

hom::HOMJigsawMinigame* OpenJigsaw(const std::string& record) {
    hom::HOMMinigameHolder* holder = OpenHolder(record);
    return holder ? dynamic_cast<hom::HOMJigsawMinigame*>(holder->GetMinigame()) : nullptr;
}

bool DragPiece(harness::ProgramFrames& program, const std::string& record, int index, int dx,
               int dy) {
    hom::HOMJigsawMinigame* jigsaw = OpenJigsaw(record);
    if (!jigsaw || index < 0 || index >= int(jigsaw->GetPieces().size())) return false;
    const hom::HOMJigsawPiece& piece = *jigsaw->GetPieces()[size_t(index)];
    if (!piece.item) return false;
    const math::Vec2 pos = piece.item->GetPosition();
    const math::Vec2 size = piece.item->GetSize();
    // Picked up at its middle; dropped with the same grip over home plus the offset.
    const int gx = Px(pos.x + size.x * 0.5f), gy = Py(pos.y + size.y * 0.5f);
    ProgramAccess::LeftClick(program, gx, gy);
    ProgramAccess::Step(program, 2);
    jigsaw = OpenJigsaw(record);
    if (!jigsaw || !jigsaw->GetDragged()) return false;
    // Another piece lying over this one came up instead: it is carried home all the same.
    hom::HOMJigsawPiece& carried = *jigsaw->GetDragged();
    const bool wanted = &carried == &piece;
    // Read after the pickup, because the piece in hand may not be the one asked for. With the
    // click at x 320 and the piece's left edge at 256, the grip is 64, so a home at 512 means a
    // drop at 576.
    const math::Vec2 at = carried.item->GetPosition();
    const int grip_x = gx - Px(at.x), grip_y = gy - Py(at.y);
    // Turned upright while carried (each right click turns one step back).
    for (int turns = 0; turns < 16 && carried.rotation != carried.correct_rotation; ++turns) {
        ProgramAccess::RightClick(program, gx, gy);
        ProgramAccess::Step(program, 1);
    }
    // The caller's offset applies only to the piece it asked for; a different piece that came up
    // goes exactly home and so leaves the pile.
    const int tx = Px(carried.home.x) + grip_x + (wanted ? dx : 0);
    const int ty = Py(carried.home.y) + grip_y + (wanted ? dy : 0);
    ProgramAccess::MovePointer(program, (gx + tx) / 2, (gy + ty) / 2);
    ProgramAccess::Step(program, 2);
    ProgramAccess::MovePointer(program, tx, ty);
    ProgramAccess::Step(program, 2);
    ProgramAccess::LeftClick(program, tx, ty);
    ProgramAccess::Step(program, 2);
    return wanted;
}

bool SolveJigsaw(harness::ProgramFrames& program, const std::string& record) {
    hom::HOMJigsawMinigame* jigsaw = OpenJigsaw(record);
    if (!jigsaw) return false;
    // A drag may carry home a covering piece instead of piece i, which then stays unplaced until a
    // later pass. That is why the result of DragPiece is not checked here.
    for (int round = 0; round < 3; ++round) {
        jigsaw = OpenJigsaw(record);
        if (!jigsaw) break;
        const int n = int(jigsaw->GetPieces().size());
        for (int i = 0; i < n; ++i) {
            jigsaw = OpenJigsaw(record);
            if (!jigsaw || jigsaw->IsFinishing()) break;
            if (jigsaw->GetPieces()[size_t(i)]->placed) continue;
            DragPiece(program, record, i, 0, 0);
        }
    }
    // The win delay, then the win; the popup closes after it.
    bool finishing = false;
    for (int frame = 0; frame < 600; ++frame) {
        jigsaw = OpenJigsaw(record);
        if (!jigsaw) return finishing;
        if (jigsaw->IsWon()) return true;
        // Overwritten each frame, so a puzzle that vanishes counts as solved only if it was
        // finishing, with no close request, in the last frame it was seen.
        finishing = jigsaw->IsFinishing() && !jigsaw->HasCloseRequest();
        ProgramAccess::Step(program, 1);
    }
    return false;
}

}  // namespace puzzleplay
