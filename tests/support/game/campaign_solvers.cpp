// The campaign walk's solvers, one action of a mode at a time.
#include <cmath>
#include <cstdlib>

#include "game/modes/counterfeits/oxr_cf_rounds.h"
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "game/modes/counterfeits/oxr_minigame_rc_state.h"
#include "game/modes/pictures/oxr_minigame_df_data.h"
#include "game/modes/pictures/oxr_minigame_df_state.h"
#include "game/modes/pictures/oxr_minigame_js_state.h"
#include "game/modes/rooms/oxr_minigame_ho_state.h"
#include "game/modes/rooms/oxr_minigame_nh_state.h"
#include "game/modes/rooms/oxr_minigame_pc_data.h"
#include "game/modes/rooms/oxr_minigame_pc_state.h"
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/room/oxr_room.h"
#include "scene/anim_engine.h"
#include "support/game/campaign_walk.h"
#include "support/mode_points.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"

namespace campaign {

namespace {

using math::Vec2;
using modepoints::PicturePoint;

// Rounds to the nearest pixel instead of cutting off, so a pixel turned into a fraction and back
// gives the same pixel. It also takes signed moves: -0.25 gives -256.
int Px(float x) { return int(std::lround(x * 1024.0f)); }
int Py(float y) { return int(std::lround(y * 768.0f)); }

bool Alive(const hom::HOMItem* item) { return item && !item->IsKilled() && item->IsVisible(); }

// Keeps the order of GetItems(), because StepCF and StepRC use the positions found in this list as
// indices into the items.
std::vector<std::string> Names(const oxr::OXRMinigameCFState* mode) {
    std::vector<std::string> names;
    for (const auto& item : mode->GetItems()) names.push_back(item->name);
    return names;
}

}  // namespace

bool CampaignWalk::PointOn(hom::HOMRoom* room, hom::HOMItem* item, int& px, int& py, bool column) {
    return modepoints::ThingPoint(room, item, px, py, column);
}

// True means only that a click was made, not that the game took the thing. The aim is stored after
// a pixel is found, so a failed try leaves the earlier aim, which matches the earlier click.
bool CampaignWalk::ClickThing(hom::HOMRoom* room, hom::HOMItem* item, bool column) {
    int x = 0, y = 0;
    if (!PointOn(room, item, x, y, column)) return false;
    last_aim_ = item->GetName();
    ClickAt(x, y, kClickFrames);
    return true;
}

// --- pictures ----------------------------------------------------------------------------------

bool CampaignWalk::StepDF() {
    oxr::OXRMinigameDFData& level = oxr::GetMinigameDFData();
    // Every layer but the last (the picture) is a difference in the right half.
    for (int i = 0; i + 1 < level.GetCount(); ++i) {
        const oxr::OXR_MINIGAME_DF_DATA* layer = level.GetLayer(i);
        if (!layer || layer->found) continue;
        // Whole-number centre in right-half pixels: X 600 and Width 41 give 620.
        int x = layer->X + layer->Width / 2, y = layer->Y + layer->Height / 2;
        // The centre when it is on the layer's picture, else its nearest point that is.
        if (const ui::UISprite* s = layer->sprite.get()) {
            bool hit = false;
            // Growing squares around the centre: r = 0 tests the centre alone, r = 1 the 3 by 3
            // block, and so on up to 39 pixels away. The first hit moves x and y and ends all
            // three loops. Without a hit the centre stays.
            for (int r = 0; r < 40 && !hit; ++r)
                for (int dy = -r; dy <= r && !hit; ++dy)
                    for (int dx = -r; dx <= r && !hit; ++dx)
                        if (s->HitTest(Vec2(float(x + dx) / 1024.0f, float(y + dy) / 768.0f),
                                       false))
                            x += dx, y += dy, hit = true;
        }
        // Alternate halves as a player looks from one to the other.
        if (i % 2 == 1) x -= 512;
        ClickAt(x, y, kClickFrames);
        // Extra frames after the click's own, before the next call reads the found flags again.
        RunFrames(3);
        return true;
    }
    // Every difference is found already. Solve runs a frame on this answer and looks again for the
    // end of the game.
    return false;
}

bool CampaignWalk::StepJS() {
    oxr::OXRMinigameJSState* js = oxr::GetStateMinigameJS();
    oxr::OXRJSBoard& board = js->GetBoard();
    // With the last piece down, the only action left is the continue button. Until it shows and
    // stands still the answer is false, which lets Solve run frames while it arrives.
    if (board.AllPlaced()) {
        if (!js->IsCompleteShown()) return false;
        ui::UIWidget* button = js->GetContinue();
        if (!button || !button->GetIsVisible() || button->HasMovers()) return false;
        ClickAt(button, kClickFrames);
        return true;
    }
    // The topmost loose piece under some grip point, dragged so its corner lands on its place.
    for (int i = board.Count() - 1; i >= 0; --i) {
        const oxr::OXRJSPiece& piece = *board.Pieces()[size_t(i)];
        if (piece.placed) continue;
        const Vec2 at = piece.sprite.GetPosition(), size = piece.sprite.GetSize();
        // Tries 49 grip points, from two to eight tenths of the width and height, so the piece's
        // edges are left out. A piece 0.1 wide is gripped between 0.02 and 0.08 from its left
        // side.
        for (int gy = 2; gy < 9; ++gy)
            for (int gx = 2; gx < 9; ++gx) {
                const Vec2 p = at + Vec2(size.x * float(gx) / 10.0f, size.y * float(gy) / 10.0f);
                const int x = Px(p.x), y = Py(p.y);
                // The test uses the rounded pixel, the very one the drag will press. If another
                // piece lies on top there, the next grip point is tried.
                if (board.PieceAt(Vec2(float(x) / 1024.0f, float(y) / 768.0f)) != &piece) continue;
                // The corner's way to its place, added to the grip pixel, so the grip keeps its
                // distance from the corner. A grip at x 300 with a move of 0.25 is released at
                // 556.
                const Vec2 move = piece.place - at;
                Drag(x, y, x + Px(move.x), y + Py(move.y));
                return true;
            }
    }
    return false;
}

// The asserts leave only this function. StepJS still answers true after a failed drag, and Solve
// stops on the recorded failure.
void CampaignWalk::Drag(int x0, int y0, int x1, int y1) {
    Move(x0, y0);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_NO_FATAL_FAILURE(HoldButton(x0, y0, true, 3));
    // Six equal steps with the button down. Multiplying before dividing makes the last step land
    // exactly on the end: 100 to 400 goes 150, 200, up to 400.
    for (int k = 1; k <= 6; ++k)
        ASSERT_NO_FATAL_FAILURE(MoveHeld(x0 + (x1 - x0) * k / 6, y0 + (y1 - y0) * k / 6, 1));
    ASSERT_NO_FATAL_FAILURE(HoldButton(x1, y1, false, 2));
}

bool CampaignWalk::StepCF() {
    oxr::OXRMinigameCFState* cf = oxr::GetStateMinigameCF();
    if (!gamekit::PicturesStill(cf)) return false;
    const auto [a, b] = oxr::cf::FindTwins(Names(cf));
    if (a < 0) return false;
    // Both pictures of the pair are clicked in one step, with no wait for stillness between them.
    for (int index : {a, b}) {
        int x = 0, y = 0;
        if (!PicturePoint(cf, *cf->GetItems()[size_t(index)], x, y)) return false;
        ClickAt(x, y, kClickFrames);
    }
    return true;
}

bool CampaignWalk::StepRC() {
    oxr::OXRMinigameRCState* rc = oxr::GetStateMinigameRC();
    if (!gamekit::PicturesStill(rc)) return false;
    const int fake = oxr::cf::FindUnique(Names(rc));
    int x = 0, y = 0;
    // The index is checked first, since a negative one means that no name stands alone and must
    // not reach the item list.
    if (fake < 0 || !PicturePoint(rc, *rc->GetItems()[size_t(fake)], x, y)) return false;
    ClickAt(x, y, kClickFrames);
    return true;
}

// --- rooms -------------------------------------------------------------------------------------

bool CampaignWalk::StepNH() {
    oxr::OXRMinigameNHState* nh = oxr::GetStateMinigameNH();
    if (vfx::AnimationEngine::GetInstance()->HasActions()) return false;  // a find still flies
    bool clicked = false;
    // Each name the list shows: the thing of that name.
    for (ui::UIWidget* entry : nh->GetListWidgets()) {
        const std::string wanted = entry->GetText();
        // An empty entry would otherwise match a thing whose description is empty.
        if (wanted.empty()) continue;
        for (hom::HOMItem* item : nh->GetTargets())
            if (Alive(item) && item->GetRecord() &&
                gamekit::LangText(item->GetRecord()->Description) == wanted) {
                // A non-fatal check, because a fatal one cannot return from a function with a
                // result. Solve sees the failure and ends the game's run.
                EXPECT_TRUE(ClickThing(nh->GetRoom(), item))
                    << "no pixel picks " << item->GetName() << Describe("nh");
                clicked = true;
                break;
            }
    }
    return clicked;
}

bool CampaignWalk::StepHO() {
    oxr::OXRMinigameHOState* ho = oxr::GetStateMinigameHO();
    hom::HOMRoom* room = ho->GetRoom();
    for (hom::HOMItem* item : room->GetItems().Items()) {
        if (!Alive(item) || !item->GetRecord() || !ho->InSet(*item)) continue;
        // A thing with no free pixel is passed over for the next one. Only when none of the set
        // can be clicked does the step record a failure.
        if (ClickThing(room, item)) return true;
    }
    ADD_FAILURE() << "no thing of the set can be clicked" << Describe("ho");
    return false;
}

bool CampaignWalk::StepPC() {
    oxr::OXRMinigamePCState* pc = oxr::GetStateMinigamePC();
    ui::UIWidget* slot = GetUIMan()->GetWidget("hint_slot_01");
    // A missing slot widget counts as an empty clue, so the step waits instead of failing.
    const std::string clue = slot ? slot->GetText() : "";
    if (clue.empty()) return false;
    // The thing whose first clue the line shows.
    for (hom::HOMItem* item : pc->GetTargets()) {
        if (!Alive(item)) continue;
        const oxr::OXR_MINIGAME_PC_DATA* data = oxr::GetMinigamePCData().Find(item->GetName());
        // Both sides are compared as the shown text, so the match holds in whatever language the
        // game runs.
        if (!data || gamekit::LangText(data->Clue_1) != clue) continue;
        EXPECT_TRUE(ClickThing(pc->GetRoom(), item))
            << "no pixel picks " << item->GetName() << Describe("pc");
        RunFrames(2);
        return true;
    }
    ADD_FAILURE() << "no thing has the clue " << clue << Describe("pc");
    return false;
}

bool CampaignWalk::StepRM() {
    oxr::OXRMinigameRMState* rm = oxr::GetStateMinigameRM();
    hom::HOMRoom* room = rm->GetRoom();
    bool acted = false;
    for (const auto& c : rm->GetCustomers()) {
        // A bag left on the counter: collected.
        if (c->money && c->money->GetIsVisible() && !c->money->HasMovers()) {
            ClickAt(c->money, kClickFrames);
            acted = true;
            continue;
        }
        if (!c->request || !c->panel->GetIsVisible() || c->panel->HasMovers()) continue;
        // Skips this customer but not the loop, so money left by later customers is still
        // collected while something flies.
        if (vfx::AnimationEngine::GetInstance()->HasActions()) continue;
        // The thing the customer names.
        const std::string wanted = c->text->GetText();
        // Two things of one name: the one that was not taken is tried no more.
        for (hom::HOMItem* item : room->GetItems().Items())
            if (Alive(item) && item->GetRecord() && item->GetName().find("item") == 0 &&
                !refused_.count(item) &&
                gamekit::LangText(item->GetRecord()->Description) == wanted &&
                ClickThing(room, item, true)) {
                acted = true;
                // The flight has to end first, since only then does the killed flag on the next
                // line tell whether the customer took the thing.
                RunUntil([] { return !vfx::AnimationEngine::GetInstance()->HasActions(); });
                // Still there after the flight means it was refused. The next call then tries
                // another thing of the same name instead of clicking this one again.
                if (!item->IsKilled()) refused_.insert(item);
                break;
            }
    }
    return acted;
}

bool CampaignWalk::Step(const std::string& type) {
    if (type == "df") return StepDF();
    if (type == "js") return StepJS();
    if (type == "cf") return StepCF();
    if (type == "rc") return StepRC();
    if (type == "nh") return StepNH();
    if (type == "ho") return StepHO();
    if (type == "pc") return StepPC();
    if (type == "rm") return StepRM();
    ADD_FAILURE() << "no solver for " << type;
    return false;
}

void CampaignWalk::Solve(const std::string& type) {
    // The set holds plain pointers to the things of the previous game's room, so it must be
    // emptied before a new room is searched.
    refused_.clear();
    last_click_x_ = last_click_y_ = -1;
    last_aim_.clear();
    // A failure from before this game would keep HasFailure() true and end the loop after one
    // step. Only a failure that is new here stops the solver.
    const bool failed_before = HasFailure();
    // Counts turns, not frames: a turn that clicks or drags runs several frames, an idle one runs
    // a single frame.
    for (int guard = 0; guard < 12000; ++guard) {
        oxr::OXRMinigameState* mode = Mode();
        ASSERT_NE(mode, nullptr) << "left the mode: " << State();
        if (mode->IsGameOver()) return;
        // Whatever waits for the player goes first, and the turn starts over, since closing it may
        // have ended the game or changed the mode.
        if (DismissOne()) continue;
        // A step that acted has run its own frames through its clicks. Only an idle turn needs one
        // here, or the game would stand still.
        if (!mode->IsInputAllowed() || !Step(type)) {
            ASSERT_TRUE(RunFrames(1));
        }
        // A solver that found nothing to click does not try for ever.
        if (!failed_before && HasFailure()) return;
    }
    FAIL() << "the " << type << " game did not end" << Describe(type);
}

}  // namespace campaign
