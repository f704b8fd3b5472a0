/*
 * Runs the program for a test with a recorder placed between the rooms' sound events and the
 * program's own output. SetUp starts the program, wraps its output and sets the start-up log
 * aside; TearDown undoes this in an order that never leaves the event manager holding a destroyed
 * recorder. Two free functions help a test play: one finds a clickable pixel, the other the next
 * thing to search for.
 */
#include "support/game_fixture.h"

#include <cmath>

#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/hidden_object/hom_minigame_ho.h"
#include "minigames/room_screen.h"
#include "support/test_files.h"

namespace harness {

bool PassingSounds::IsKnown(Catalogue catalogue, const std::string& name) {
    return next_.IsKnown(catalogue, name);
}
// Each event is recorded before it is forwarded, so the record holds it whatever the real output
// does with the name.
void PassingSounds::PlaySound(const std::string& name) {
    RecordingSounds::PlaySound(name);
    next_.PlaySound(name);
}
void PassingSounds::PlayLoop(const std::string& name) {
    RecordingSounds::PlayLoop(name);
    next_.PlayLoop(name);
}
void PassingSounds::StopLoop(const std::string& name) {
    RecordingSounds::StopLoop(name);
    next_.StopLoop(name);
}
void PassingSounds::SetSting(const std::string& name) {
    RecordingSounds::SetSting(name);
    next_.SetSting(name);
}
void PassingSounds::SetTheme(const std::string& name) {
    RecordingSounds::SetTheme(name);
    next_.SetTheme(name);
}
void PassingSounds::PlaySample(const std::string& name) {
    RecordingSounds::PlaySample(name);
    next_.PlaySample(name);
}

bool PointOnItem(hom::HOMRoom* room, hom::HOMItem* item, int& px, int& py) {
    if (!item || !room) return false;
    const math::Vec2 p = item->GetPosition(), s = item->GetSize();
    bool found = false;
    float best = 1e9f;
    for (int j = 1; j < 12; ++j)
        for (int i = 1; i < 12; ++i) {
            const math::Vec2 at(p.x + s.x * float(i) / 12.0f, p.y + s.y * float(j) / 12.0f);
            const int x = int(at.x * 1024.0f), y = int(at.y * 768.0f);
            if (y >= 676 && x >= 148 && x < 876) continue;  // under the inventory bar
            // The hit test uses the centre of the whole pixel that will be clicked, not the grid
            // point: x = 512 is tested at 512.5 / 1024. Another item lying on top makes the pick
            // differ, and the pixel is passed over.
            const math::Vec2 snapped((float(x) + 0.5f) / 1024.0f, (float(y) + 0.5f) / 768.0f);
            if (room->GetItems().PickItem(snapped, hom::PICK_ITEM, -1) != item) continue;
            // Distance is counted in grid steps from the middle: point (6, 6) scores 0 and corner
            // (1, 1) scores 10. On a tie the point scanned first stays, which is the upper one,
            // then the left.
            const float d = std::abs(float(i) - 6.0f) + std::abs(float(j) - 6.0f);
            if (d < best) {
                best = d;
                px = x;
                py = y;
                found = true;
            }
        }
    return found;
}

std::string NextToFind() {
    // A failed cast or a missing holder gives null, which carries through each step to the ""
    // below.
    auto* popup =
        dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
    hom::HOMMinigameHolder* holder = popup ? popup->GetHolder() : nullptr;
    auto* search =
        dynamic_cast<hom::HOMHiddenObjectMinigame*>(holder ? holder->GetMinigame() : nullptr);
    if (!search) return "";
    for (const hom::HOMListEntry& e : search->GetListEntries())
        if (!e.found) return e.name;
    return "";
}

void GameFixture::SetUp() {
    ProgramFrames::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    hom::HOMEventManager& events = hom::HOMEventManager::Get();
    // Wrapped only after the start, because the output to forward to is the one the program has
    // installed by then.
    sounds_ = std::make_unique<PassingSounds>(events.GetOutput());
    events.SetOutput(sounds_.get());
    start_up_log_ = env_.LogLines();
    env_.ClearLog();
}

void GameFixture::TearDown() {
    StopProgram();
    // The event manager holds a plain pointer to the recorder, so it is detached before the reset
    // destroys it. A failed start leaves no recorder to detach.
    if (sounds_) hom::HOMEventManager::Get().SetOutput(nullptr);
    sounds_.reset();
    ProgramFrames::TearDown();
}

bool GameFixture::RunLua(const std::string& lua) { return GetConsole().Command(lua) > 0; }

hom::HOMRoom* GameFixture::Room() {
    auto* screen = dynamic_cast<hom::RoomState*>(Flow()->GetState(hom::RoomState::kName));
    return screen && Flow()->GetCurrentState() == screen ? screen->GetRoom() : nullptr;
}

std::string GameFixture::SaveBytes(const std::string& save_name) const {
    return vt_test::ReadFile(env_.SavePath(save_name));
}

int GameFixture::Quit() {
    // After one Quit the program is gone, so a second call returns kExitFailed.
    if (!program_) return EngineProgram::kExitFailed;
    const int status = program_->Finish();
    program_.reset();
    return status;
}

}  // namespace harness
