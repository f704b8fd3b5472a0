/*
 * Installs the room framework, the minigames and the room screen, then starts play by looking that
 * screen up in the game flow, giving it the first room and fading over to it.
 */
#include "game/veltrassa_app.h"

#include <memory>

#include "core/log.h"
#include "gameflow/game_flow_manager.h"
#include "hom/hom_setup.h"
#include "minigames/minigames_setup.h"
#include "minigames/room_screen.h"
#include "shell/console.h"

namespace veltrassa {

namespace {

// The first room of the campaign (infos/Room.lua of data/).
constexpr const char* kFirstRoom = "harbour_kitchen";

}  // namespace

void VeltrassaApp::AddScreens() {
    hom::SetUpFramework([] { return std::make_unique<hom::ScreenRoom>(); });
    script::LuaState* console = GetConsole().GetState();
    hom::SetUpMinigames(console ? console->GetCState() : nullptr);
    hom::AddRoomScreen();
}

void VeltrassaApp::StartPlay() {
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    auto* screen = dynamic_cast<hom::RoomState*>(flow->GetState(hom::RoomState::kName));
    if (!screen) return;
    VT_LOG(MSG_COMMENT, "Play starts in " << kFirstRoom);
    // The room is chosen before the transition starts, so the screen already knows it when it is
    // entered.
    screen->SetRoom(kFirstRoom);
    flow->StartTransition("fade", hom::RoomState::kName, "", nullptr);
}

}  // namespace veltrassa
