// What a player met across the modes, in the real game on the demo data: a picture game played
// after a room mode was left mid-flight still reaches its summary; a jigsaw piece in hand when
// the pause opens goes back where it was taken; a customer pays by its own patience, not by the
// last one's in its slot.
#include <SDL.h>

#include <optional>

#include "game/modes/pictures/oxr_minigame_df_data.h"
#include "game/modes/pictures/oxr_minigame_df_state.h"
#include "game/modes/pictures/oxr_minigame_js_state.h"
#include "game/modes/rooms/oxr_minigame_nh_state.h"
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/modes/rooms/oxr_rm_rules.h"
#include "support/game/room_mode_fixture.h"

namespace {

using roommodes::RoomModeTest;
namespace save = oxr::save;
using math::Vec2;

class ModeFaults : public RoomModeTest {
protected:
    static int Px(float x) { return int(x * 1024.0f + 0.5f); }
    static int Py(float y) { return int(y * 768.0f + 0.5f); }
    static std::string Image(ui::UIWidget* w) {
        return w ? w->GetStateSprite(0).GetImageName() : "<none>";
    }
    static bool EndsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
};

// --- a picture game after a room mode left mid-flight ------------------------------------------

// A pixel of difference `index` of the level that its picture takes, in screen units.
Vec2 DifferencePoint(int index) {
    const ui::UISprite* s = oxr::GetMinigameDFData().GetLayer(index)->sprite.get();
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    const Vec2 c = s->GetPosition() + s->GetSize() * 0.5f;
    for (int r = 0; r < 40; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const Vec2 p(c.x + float(dx) / 1024.0f, c.y + float(dy) / 768.0f);
                if (s->HitTest(p, false)) return p;
            }
    ADD_FAILURE() << "no pixel of difference " << index << " takes a click";
    return c;
}

TEST_F(ModeFaults, APictureGameAfterARoomModeLeftMidFlightReachesItsSummary) {
    ASSERT_NO_FATAL_FAILURE(Enter("Market", 3, "minigame_nh"));
    oxr::OXRMinigameNHState* nh = oxr::GetStateMinigameNH();
    ASSERT_NE(nh, nullptr);
    ASSERT_FALSE(nh->GetTargets().empty());
    ClickThing(nh->GetRoom(), nh->GetTargets()[0]);
    // Out by the exit button while the find still flies to the list.
    ASSERT_TRUE(vfx::AnimationEngine::GetInstance()->HasRunningActions());
    ClickAt("minigame_exit", 0);
    ASSERT_TRUE(WaitForState("map"));

    ASSERT_NO_FATAL_FAILURE(Enter("Bakery", 0, "minigame_df"));
    oxr::OXRMinigameDFState* df = oxr::GetStateMinigameDF();
    ASSERT_NE(df, nullptr);
    // The flight is still listed (killed) in the engine no picture mode updates.
    EXPECT_TRUE(vfx::AnimationEngine::GetInstance()->HasActions());
    const int n = oxr::GetMinigameDFData().GetCount() - 1;
    ASSERT_GE(n, 1);
    for (int i = 0; i < n; ++i) {
        const Vec2 p = DifferencePoint(i);
        ClickAt(math::Vec2(p.x, p.y), 3);
    }
    ASSERT_TRUE(df->IsGameOver());
    EXPECT_TRUE(RunUntil([] { return PopupVisible("minigame_summary"); }, 600));
}

// --- the jigsaw's piece in hand and the pause ---------------------------------------------------

TEST_F(ModeFaults, APieceInHandWhenThePauseOpensGoesBackAndStaysThere) {
    // The bakery's jigsaw.
    ASSERT_NO_FATAL_FAILURE(Enter("Bakery", 4, "minigame_js"));
    oxr::OXRMinigameJSState* js = oxr::GetStateMinigameJS();
    ASSERT_NE(js, nullptr);
    ASSERT_TRUE(RunUntil([js] { return js->IsInputAllowed(); }));
    oxr::OXRJSBoard& board = js->GetBoard();
    ASSERT_GT(board.Count(), 0);
    const oxr::OXRJSPiece* piece = board.Pieces().back().get();
    const Vec2 taken = piece->sprite.GetPosition();
    int x = 0, y = 0;
    bool gripped = false;
    for (int gy = 3; gy < 8 && !gripped; ++gy)
        for (int gx = 3; gx < 8 && !gripped; ++gx) {
            const Vec2 p = taken + Vec2(piece->sprite.GetSize().x * float(gx) / 10.0f,
                                        piece->sprite.GetSize().y * float(gy) / 10.0f);
            x = Px(p.x), y = Py(p.y);
            gripped = board.PieceAt(modepoints::ViewPoint(x, y)) == piece;
        }
    ASSERT_TRUE(gripped);

    // Taken and carried some way toward the middle.
    Move(x, y);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_NO_FATAL_FAILURE(HoldButton(x, y, true, 3));
    ASSERT_EQ(board.Held(), piece);
    const int dx = x < 512 ? 60 : -60;
    ASSERT_NO_FATAL_FAILURE(MoveHeld(x + dx, y + 40, 2));
    ASSERT_GT(std::abs(piece->sprite.GetPosition().x - taken.x), 30.0f / 1024.0f);

    // The pause opens with the button still down: the piece is let go, back where it was.
    Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0);
    ASSERT_TRUE(RunFrames(2));
    ASSERT_TRUE(PopupVisible("pause"));
    EXPECT_EQ(board.Held(), nullptr);
    EXPECT_FLOAT_EQ(piece->sprite.GetPosition().x, taken.x);
    EXPECT_FLOAT_EQ(piece->sprite.GetPosition().y, taken.y);

    // The button comes up over the pause, then the game resumes and the pointer moves on with
    // no button down: the piece stays and earns nothing. (With the button still down over a
    // piece after the resume, the held button takes it again, as a fresh hold would.)
    const int money = js->GetRoundMoney() + js->GetPendingMoney();
    ASSERT_TRUE(
        RunUntil([] { return gameflow::UIPopupManager::GetInstance()->GetAnimatingCount() == 0; }));
    ASSERT_NO_FATAL_FAILURE(HoldButton(x + dx, y + 40, false, 2));
    EXPECT_EQ(board.Held(), nullptr);
    Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0);
    ASSERT_TRUE(RunUntil([js] { return js->IsInputAllowed(); }))
        << gameflow::UIPopupManager::GetInstance()->GetVisibleCount();
    Move(x + 2 * dx, y + 80);
    ASSERT_TRUE(RunFrames(2));
    Move(x - dx, y - 40);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(board.Held(), nullptr);
    EXPECT_FLOAT_EQ(piece->sprite.GetPosition().x, taken.x);
    EXPECT_FLOAT_EQ(piece->sprite.GetPosition().y, taken.y);
    EXPECT_FALSE(piece->placed);
    EXPECT_EQ(js->GetRoundMoney() + js->GetPendingMoney(), money);
}

// --- a customer's payment -----------------------------------------------------------------------

class Customers : public ModeFaults {
protected:
    static int Reward(int tier) {
        return int(oxr::OXRConstants::GetInstance().GetValue(
            "rm_reward_heart_0" + std::to_string(tier), 0.0f));
    }
    void TearDown() override {
        record_.reset();
        ModeFaults::TearDown();
    }
    std::optional<gamekit::RecordSwap> record_;
};

// Five customers for four slots: the fifth comes to the first slot freed, once its bag has been
// collected. Its payment, circle and coins are its own three hearts', whatever the customer
// before it in that slot paid, even when it is served before a second is counted.
TEST_F(Customers, ANewCustomerPaysByItsOwnPatience) {
    record_.emplace(Record("Market", 0));
    ASSERT_TRUE(*record_);
    (*record_)->Var1 = 5;
    ASSERT_NO_FATAL_FAILURE(Enter("Market", 0, "minigame_rm"));
    oxr::OXRMinigameRMState* rm = oxr::GetStateMinigameRM();
    ASSERT_NE(rm, nullptr);
    ASSERT_EQ(rm->GetCustomers().size(), 4u);
    ASSERT_EQ(rm->GetRequests().size(), 5u);
    const auto& c = *rm->GetCustomers()[0];
    ASSERT_TRUE(RunUntil([&c] { return c.request && !c.panel->HasMovers(); }));
    ASSERT_NE(Reward(1), Reward(3));

    // The first customer waits until one heart is left, then is served.
    while (c.patience >= 60) rm->OnSecondTick();
    ASSERT_EQ(c.payment, Reward(1));
    ui::UIWidget* circle = GetUIMan()->GetWidget("customer_0_circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(EndsWith(Image(c.amount), "ui_fsmoney_003")) << Image(c.amount);
    hom::HOMItem* first = c.request;
    ClickThing(rm->GetRoom(), first, true);
    ASSERT_TRUE(Landed());
    ASSERT_TRUE(c.money->GetIsVisible());
    // Nobody comes to the slot while its bag lies there.
    ASSERT_TRUE(RunFrames(60));
    EXPECT_EQ(c.request, nullptr);

    // The bag pays the one heart; then the next customer comes.
    int money = rm->GetRoundMoney() + rm->GetPendingMoney();
    ClickAt("customer_0_money", 2);
    EXPECT_EQ(rm->GetRoundMoney() + rm->GetPendingMoney() - money, Reward(1));
    ASSERT_TRUE(RunUntil([&c] { return c.request != nullptr; }));
    EXPECT_EQ(c.patience, oxr::kRMPatience);
    EXPECT_EQ(c.payment, Reward(3));
    EXPECT_TRUE(EndsWith(Image(c.amount), "ui_fsmoney_001")) << Image(c.amount);
    EXPECT_TRUE(EndsWith(Image(circle), "ui_customercircle_001")) << Image(circle);

    // Served at once, it pays three hearts.
    money = rm->GetRoundMoney() + rm->GetPendingMoney();
    ClickThing(rm->GetRoom(), c.request, true);
    ASSERT_TRUE(Landed());
    ASSERT_TRUE(RunUntil([&c] { return c.money->GetIsVisible() && !c.money->HasMovers(); }));
    ClickAt("customer_0_money", 2);
    EXPECT_EQ(rm->GetRoundMoney() + rm->GetPendingMoney() - money, Reward(3));
}

}  // namespace
