// A room screen: a hidden-object room of infos/room.lua hosted on the frame loop (the showcase's
// rooms, and the game's until its own room states exist). The room comes from the room manager when
// the screen is entered and goes back to it when the screen is left. Clicks in the room go to
// the room (pick-ups fly to the inventory bar of ui/room.ui, uses run their actions, a held
// item combines with what it is used on); clicks on the bar take an item on the pointer or put
// it back. The room's messages show above the bar.
//
// The screen serves the popup states of hom::HOMPopupManager (dialogs, stories, minigames) over
// its room: they are updated after the room, drawn after it (the room only while they let it
// show), take the pointer and the keys while one is open, and are deleted when the screen is
// left.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "gameflow/game_state.h"
#include "hom/room/hom_room.h"
#include "render/image.h"

namespace hom {

// The screen's room: its messages are logged ("Room message: <key>") and shown for their time; a
// hover name (flag -1) waits while a message is still shown.
class ScreenRoom : public HOMRoom {
public:
    void ShowMessage(const std::string& text, float seconds, int flag) override;
    void Update(float seconds) override;
    // A room handed out again starts without the last room's message.
    void Unload() override;
    void RenderOverlay(const math::Vec2& offset, float scale) override;
    const std::string& GetMessage() const { return message_; }
    // The text drawn for it: translated, cut to one printed line.
    const std::string& GetShownText() const { return shown_; }

private:
    std::string message_;
    std::string shown_;  // the message's text as drawn
    float message_time_ = 0.0f;
    bool message_is_hover_ = false;
};

class RoomState : public gameflow::UIState {
public:
    static constexpr const char* kName = "room";
    static constexpr int kSlots = 6;

    // `icon_sprites`: the sprite file of the inventory's icons, loaded with the bar ("": none).
    RoomState(camera::FbCamera* camera, const std::string& icon_sprites);
    ~RoomState() override;

    // The room loaded at the next Enter.
    void SetRoom(const std::string& name) { room_name_ = name; }
    const std::string& GetRoomName() const { return room_name_; }
    // An action list run once on the room loaded at the next Enter (empty: none).
    void SetEntryActions(const std::string& list) { entry_actions_ = list; }

    // While the fade from one room to the next covers the screen, the next room's images load,
    // a few each frame, and are held until the room has loaded them itself.
    bool UpdateInTransition(float dt) override;
    // The same while the screen of another state fades out toward the room.
    void LoadAhead() override;
    // Bytes of picture rows a frame of the fade may write (0: each picture whole in its frame).
    static void SetPreloadBytesPerFrame(size_t bytes);
    // Whether the pictures of a room's puzzles go up ahead (on by default).
    static void SetPuzzlePreload(bool on);
    void PrepareWhileCovered();
    // While the room shows alone: the pictures of the puzzles its items open (in rooms of their
    // own) are decoded and written into textures a share a frame, for the puzzle to take.
    void PreparePuzzles();
    int GetPuzzlePicturesReady() const { return int(puzzle_next_); }
    int GetPuzzlePictureCount() const { return int(puzzle_images_.size()); }
    int GetPreloadedCount() const { return int(preloaded_.size()); }
    bool OnEnter() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool RenderBeforeUI() override;
    bool RenderAfterUI() override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseHeld(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;
    void OnMouseWheel(int direction, math::Vec2* position) override;
    void OnKeyDown(input::KeyState* key) override;
    void OnKeyHeld(input::KeyState* key) override;

    // The room shown, or null (not entered, or the room did not load).
    HOMRoom* GetRoom() const { return loaded_ ? room_ : nullptr; }
    // A click at the point (button 0 the left one), as the mouse gives it.
    void Click(const math::Vec2& point, int button);
    // The inventory bar, or null.
    ui::UIWidget* GetInventoryPanel() const;
    // Esc: the pause open closes; else a puzzle open gives up as its close button does; else
    // (no popup over the room) the pause opens. False when Esc is left to what is open.
    bool OnEscape();

private:
    HOMRoom* room_ = nullptr;
    std::string room_name_;
    std::string entry_actions_;
    std::string icon_sprites_;
    bool loaded_ = false;
    std::string preload_room_;  // the room whose images preload_ lists
    std::vector<std::string> preload_;
    size_t preload_next_ = 0;    // the next to load
    size_t preload_asked_ = 0;   // the next to ask the decoder for
    int preload_frame_ = -1;     // the frame whose share preload_spent_ counts
    size_t preload_spent_ = 0;   // images loaded in that frame
    size_t preload_budget_ = 0;  // bytes of rows that frame may still write
    bool puzzles_listed_ = false;
    std::vector<std::string> puzzle_images_;
    size_t puzzle_next_ = 0;   // the next to write
    size_t puzzle_asked_ = 0;  // the next to ask the decoder for

    // Starts the share of a new frame (images and bytes of rows) for the preloads.
    void NewPreloadFrame();
    std::vector<std::unique_ptr<Image>> preloaded_;
};

// Adds the room screen to the game flow; `icon_sprites` as RoomState takes it. The program
// sets up hom (SetUpFramework, with ScreenRoom as the room class) and the minigames first.
void AddRoomScreen(const std::string& icon_sprites = "");

}  // namespace hom
