// The shop in the real game on the demo data: quitting from it leaves no tutorial behind for the
// next program made in the process (which shows its own arrow), and the developer's key 8 rings
// the audio catalogue's event 50.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/oxr_tutorial.h"
#include "support/game/shop_fixture.h"
#include "support/program_frames.h"

namespace {

using oxr::OXRTutorial;
using shoptest::ShopFixture;
namespace save = oxr::save;

class ShopQuit : public ShopFixture {};

// Two programs, one after the other in this process.
class ShopRestart : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    // The one player of both programs (made by the first), past the opening, into the shop;
    // with `tutorials` on and the play button's step still to come.
    void IntoShop(bool tutorials) {
        ASSERT_NO_FATAL_FAILURE(gamekit::ReturningPlayer("Ann", ::GetRMS()->GetProfileC() == 0));
        if (tutorials) {
            oxr::SetInt(save::kTutorials, 1);
            oxr::SetInt(save::ShopTutorialStep(1), 0);
        }
        GoTo("shop");
    }
};

TEST_F(ShopRestart, QuittingFromTheShopLeavesNoTutorialForTheNextProgram) {
    ASSERT_NO_FATAL_FAILURE(IntoShop(false));
    ASSERT_NE(OXRTutorial::FindInstance(), nullptr);
    StopProgram();
    EXPECT_EQ(OXRTutorial::FindInstance(), nullptr);

    // The next program's shop points its own arrow at its play button, from its own panel.
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(IntoShop(true));
    OXRTutorial* tutorial = OXRTutorial::FindInstance();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(RunUntil([tutorial] { return tutorial->IsArrowShown(); }, 120));
    ASSERT_NE(tutorial->GetBox(), nullptr);
    EXPECT_EQ(tutorial->GetBox()->GetRoot(), GetUIMan()->GetPanel(OXRTutorial::kPanel));
}

TEST_F(ShopQuit, DeveloperKeyEightRingsTheCataloguesEvent50) {
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("moonwheel", gamekit::PlayerSteps().OpeningSeen().ShopDone()));
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_NO_FATAL_FAILURE(CloseShownPopups());
    const int before = Heard("mobile_ring");
    Key(SDL_SCANCODE_8, SDLK_8, 0);
    EXPECT_TRUE(RunUntil([&] { return Heard("mobile_ring") > before; }, 30));
}

}  // namespace
