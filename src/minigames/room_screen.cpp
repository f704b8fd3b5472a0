#include "minigames/room_screen.h"

#include <cstdint>

#include "core/frame_timer.h"
#include "core/input_manager.h"
#include "core/log.h"
#include "core/res_man.h"
#include "core/scripthelper.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "hom/actions/hom_action.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/data/hom_room_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_scene_popups.h"
#include "hom/room/hom_room_manager.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/base/hom_minigame_ui.h"
#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_time.h"
#include "render/dx8_graphics.h"
#include "render/graphics.h"
#include "render/image_decoder.h"
#include "render/text/font_manager.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace hom {

namespace {

constexpr const char* kInventoryUI = "ui/room.ui";
constexpr const char* kInventoryPanel = "RoomInventory";
constexpr const char* kGameUIPanel = "GameUI";
constexpr const char* kPausePanel = "Pause";
constexpr const char* kGainPanel = "GainItem";
constexpr const char* kGainBox = "GainItemBox";

}  // namespace

// The gain-item prompt shows: it is modal, the room below takes no pointer.
static bool GainPromptShows() {
    ui::UIWidget* gain = GetUIMan() ? GetUIMan()->GetPanel(kGainPanel) : nullptr;
    return gain && gain->GetIsVisible() && gain->GetWidgetByName(kGainBox);
}

// The pause popup or the gain-item prompt (wherever the click is), or the in-game panel under
// the pointer, takes the click; the room below gets none.
static bool UIHasPointer(const math::Vec2& point) {
    ui::UIWidget* pause = GetUIMan() ? GetUIMan()->GetPanel(kPausePanel) : nullptr;
    if (pause && pause->GetIsVisible()) return true;
    if (GainPromptShows()) {
        // Over the room it is modal; over a popup state (a close-up opened with the reward) the
        // popup keeps the clicks beside the prompt's box.
        if (!HOMPopupManager::Get().HasActiveState()) return true;
        ui::UIWidget* box = GetUIMan()->GetPanel(kGainPanel)->GetWidgetByName(kGainBox);
        if (box->HitTest(point)) return true;
    }
    ui::UIWidget* game_ui = GetUIMan() ? GetUIMan()->GetPanel(kGameUIPanel) : nullptr;
    return game_ui && game_ui->GetIsVisible() && game_ui->HitTest(point);
}

// The gain-item prompt shows over a popup state and the point is beside its box.
static bool BesideGainBox(const math::Vec2& point) {
    if (!GainPromptShows() || !HOMPopupManager::Get().HasActiveState()) return false;
    return !GetUIMan()->GetPanel(kGainPanel)->GetWidgetByName(kGainBox)->HitTest(point);
}

// A click on a button of the open minigame's panel (give up, hint) is the button's alone.
static bool OnMinigameButton(const math::Vec2& point) {
    auto* popup = dynamic_cast<HOMMinigamePopup*>(HOMPopupManager::Get().GetActiveState());
    HOMMinigameHolder* holder = popup ? popup->GetHolder() : nullptr;
    auto* ui = holder ? dynamic_cast<HOMGenericUI*>(holder->GetUI()) : nullptr;
    return ui && ui->ButtonAt(point);
}

// The text a message key shows: its translation, else the key itself, cut (with a line) to what
// one printed line can hold.
static std::string ShownText(const std::string& key) {
    const std::wstring translated = lang::StrMan::GetInstance().GetString(key);
    std::string shown = translated.empty() ? key : util::WideToUtf8(translated);
    const size_t limit = size_t(FontManager::kPrintBufferSize) - 1;
    if (shown.size() <= limit) return shown;
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0u) == 0x80u) --cut;
    VT_LOG(MSG_WARNING, "Room message " << key.substr(0, 40) << "... of " << shown.size()
                                        << " characters cut to " << cut);
    shown.resize(cut);
    return shown;
}

void ScreenRoom::ShowMessage(const std::string& text, float seconds, int flag) {
    // Tooltips (flag -1) come every frame the pointer rests on an item; messages once. A
    // message keeps the line for its time: the next frame's hover name must not replace it. The
    // shown text is made when the message changes, not every frame.
    const bool hover = flag < 0;
    if (hover && !message_is_hover_ && message_time_ > 0.0f) return;
    const bool same = text == message_;
    if (!hover && (!same || message_time_ <= 0.0f))
        VT_LOG(MSG_COMMENT,
               "Room message: " << (text.size() > 200 ? text.substr(0, 200) + "..." : text));
    // A message for no time is the log's line alone; the line shown stays.
    if (!hover && seconds <= 0.0f && !text.empty()) return;
    if (!same) {
        message_ = text;
        shown_ = ShownText(text);
    }
    message_time_ = seconds;
    message_is_hover_ = hover;
}

void ScreenRoom::Update(float seconds) {
    HOMRoom::Update(seconds);
    if (message_time_ > 0.0f) message_time_ -= seconds;
}

void ScreenRoom::Unload() {
    HOMRoom::Unload();
    message_.clear();
    shown_.clear();
    message_time_ = 0.0f;
    message_is_hover_ = false;
}

void ScreenRoom::RenderOverlay(const math::Vec2&, float) {
    if (message_time_ <= 0.0f || shown_.empty()) return;
    FontManager& fonts = FontManager::GetInstance();
    Font* font = fonts.Find("MessageFont");
    fonts.PrintCenteredWithFont(font ? font : fonts.GetDefaultFont(), math::Vec2(0.5f, 0.84f), "%s",
                                shown_.c_str());
}

// The in-game panel (its menu button opens the pause popup) shows over the room.
RoomState::RoomState(camera::FbCamera* camera, const std::string& icon_sprites)
    : UIState(camera, "", "ShowGameUI(true)", "ShowGameUI(false)"), icon_sprites_(icon_sprites) {}

RoomState::~RoomState() {
    if (room_) HOMRoomManager::Get().ReleaseRoom(room_);
}

ui::UIWidget* RoomState::GetInventoryPanel() const {
    ui::UIManager* ui = GetUIMan();
    return ui ? ui->GetPanel(kInventoryPanel) : nullptr;
}

namespace {

// The minigame an action list opens (START_MINIGAME, inline or in a row of its group), or "".
std::string MinigameOpenedBy(const std::string& list) {
    if (list.empty()) return "";
    const std::unique_ptr<HOM_ACTION_DATA> inline_action =
        HOMActionRegistry::ParseInlineAction(list);
    if (inline_action && win32::EqualsNoCase(inline_action->Action, "START_MINIGAME"))
        return inline_action->Var1;
    if (const HOM_ACTION_GROUP* group = GetActionTable().Find(list))
        for (const auto& row : group->Actions)
            if (row && win32::EqualsNoCase(row->Action, "START_MINIGAME")) return row->Var1;
    return "";
}

// The pictures of the rooms the puzzles of a room's items play in (their own rooms only).
std::vector<std::string> PuzzleImages(const HOMRoom& room) {
    std::vector<std::string> images;
    std::vector<std::string> rooms;
    for (const HOMItem* item : room.GetItems().Items()) {
        const HOM_ITEM_DATA* record = item ? item->GetRecord() : nullptr;
        const std::string name = record ? MinigameOpenedBy(record->OnUse) : "";
        const HOM_MINIGAME_DATA* puzzle = name.empty() ? nullptr : GetMinigameTable().Find(name);
        if (!puzzle || puzzle->Room.empty() || win32::EqualsNoCase(puzzle->Room, room.GetName()))
            continue;
        bool known = false;
        for (const std::string& seen : rooms)
            known = known || win32::EqualsNoCase(seen, puzzle->Room);
        if (known) continue;
        rooms.push_back(puzzle->Room);
        for (std::string& image : RoomImageFiles(puzzle->Room)) images.push_back(std::move(image));
    }
    return images;
}

// What a frame of the fade may spend loading images: at most this many, rows of at most this
// many bytes written into their textures (a large picture goes up over several frames), and
// nothing more once this time has passed. The decoder works this many files ahead of the loads
// (its pixels wait in memory until they are written).
constexpr size_t kPreloadPerFrame = 2;
size_t g_preload_bytes = size_t(1) << 20;
bool g_puzzle_preload = true;
constexpr double kPreloadSeconds = 0.004;
constexpr size_t kDecodeAhead = 4;

}  // namespace

void RoomState::SetPreloadBytesPerFrame(size_t bytes) { g_preload_bytes = bytes; }
void RoomState::SetPuzzlePreload(bool on) { g_puzzle_preload = on; }

bool RoomState::UpdateInTransition(float dt) {
    const bool ok = UIState::UpdateInTransition(dt);
    const gameflow::TransitionManager& fade =
        gameflow::GameFlowManager::GetInstance()->GetTransitions();
    if (fade.GetOutHalf() && fade.GetTargetState() == kName) PrepareWhileCovered();
    return ok;
}

void RoomState::LoadAhead() { PrepareWhileCovered(); }

void RoomState::PrepareWhileCovered() {
    if (room_name_.empty()) return;
    ImageDecoder& decoder = ImageDecoder::Get();
    if (preload_room_ != room_name_) {
        preload_room_ = room_name_;
        preloaded_.clear();
        decoder.Clear();
        preload_ = RoomImageFiles(room_name_);
        preload_next_ = preload_asked_ = 0;
        return;  // reading the file is this frame's share
    }
    Graphics* g = Graphics::GetInstance();
    if (!g) return;
    NewPreloadFrame();
    Dx8Graphics* dx = Dx8Graphics::GetInstance();
    d3d8::Device* device = dx ? dx->GetD3DDevice() : nullptr;
    const double start = win32::GetTimeSeconds();
    while (preload_spent_ < kPreloadPerFrame && preload_next_ < preload_.size()) {
        // Files are decoded off this thread a few ahead of their rows here.
        while (preload_asked_ < preload_.size() && preload_asked_ < preload_next_ + kDecodeAhead)
            decoder.Request(ImageFileFor(preload_[preload_asked_++]));
        const std::string file = ImageFileFor(preload_[preload_next_]);
        // Its rows go into its texture as far as the frame's share reaches; a later frame
        // writes the rest (or waits for its decoding).
        if (preload_budget_ == 0 || !decoder.Upload(file, device, &preload_budget_)) break;
        std::unique_ptr<Image> image(g->LoadImage(preload_[preload_next_++]));
        ++preload_spent_;
        // A picture filed but unloaded (an earlier visit's) is made again now, not when drawn.
        Surface* surface = image ? image->GetSurface() : nullptr;
        if (surface && surface->GetState() == res::ResourceFile::STATE_UNLOADED)
            surface->CreateFromData();
        if (image) preloaded_.push_back(std::move(image));
        if (win32::GetTimeSeconds() - start > kPreloadSeconds) break;
    }
}

void RoomState::NewPreloadFrame() {
    // A frame may update its state several times: the share is the frame's, not the call's.
    const int frame = FrameTimer::GetInstance().GetTotalFrames();
    if (frame == preload_frame_) return;
    preload_frame_ = frame;
    preload_spent_ = 0;
    preload_budget_ = g_preload_bytes > 0 ? g_preload_bytes : SIZE_MAX;
}

void RoomState::PreparePuzzles() {
    if (!g_puzzle_preload) return;
    if (!puzzles_listed_) {
        puzzles_listed_ = true;
        puzzle_images_ = PuzzleImages(*room_);
        puzzle_next_ = puzzle_asked_ = 0;
        return;  // listing them is this frame's share
    }
    if (puzzle_next_ >= puzzle_images_.size()) return;
    NewPreloadFrame();
    ImageDecoder& decoder = ImageDecoder::Get();
    Dx8Graphics* dx = Dx8Graphics::GetInstance();
    d3d8::Device* device = dx ? dx->GetD3DDevice() : nullptr;
    const double start = win32::GetTimeSeconds();
    // The textures wait in the decoder until the puzzle's room loads its pictures.
    while (puzzle_next_ < puzzle_images_.size() && preload_budget_ > 0) {
        // Files are decoded off this thread a few ahead of their rows here.
        while (puzzle_asked_ < puzzle_images_.size() && puzzle_asked_ < puzzle_next_ + kDecodeAhead)
            decoder.Request(ImageFileFor(puzzle_images_[puzzle_asked_++]));
        if (!decoder.Upload(ImageFileFor(puzzle_images_[puzzle_next_]), device, &preload_budget_))
            break;
        ++puzzle_next_;
        if (win32::GetTimeSeconds() - start > kPreloadSeconds) break;
    }
}

bool RoomState::OnEnter() {
    HOMRoomManager& rooms = HOMRoomManager::Get();
    if (room_) rooms.ReleaseRoom(room_);
    room_ = rooms.AcquireRoom();
    // The bar and the icons are loaded the first time a room is shown, not at start-up.
    ui::UIWidget* bar = GetInventoryPanel();
    if (!bar && GetUIMan()) {
        if (!icon_sprites_.empty()) ui::SpriteSet::GetInstance()->Load(icon_sprites_, true);
        bar = GetUIMan()->AddPanel(kInventoryUI);
    }
    if (bar) bar->SetIsVisible(true);
    loaded_ = room_ && room_->Load(room_name_);
    // The room holds its images now; pictures asked for that it did not load are dropped.
    preloaded_.clear();
    ImageDecoder::Get().Clear();
    preload_.clear();
    preload_room_.clear();
    preload_next_ = preload_asked_ = 0;
    puzzles_listed_ = false;
    puzzle_images_.clear();
    // While a popup state or the gain-item prompt is open the room's hover sees no pointer.
    if (room_)
        room_->SetPointerSource([] {
            if (HOMPopupManager::Get().HasActiveState() || GainPromptShows())
                return math::Vec2(-1.0f, -1.0f);
            return input::MouseManager::GetInstance().GetPosition();
        });
    if (HOMInventory* inventory = GetInventory()) inventory->SetWidgets(bar, kSlots);
    if (loaded_) VT_LOG(MSG_COMMENT, "Room screen shows " << room_name_);
    if (loaded_ && !entry_actions_.empty()) room_->RunActions(entry_actions_, true);
    entry_actions_.clear();
    return true;
}

bool RoomState::Exit() {
    UIState::Exit();
    HOMHeldItem::Get().Clear(true);
    if (HOMInventory* inventory = GetInventory()) inventory->SetWidgets(nullptr, 0);
    if (ui::UIWidget* bar = GetInventoryPanel()) bar->SetIsVisible(false);
    HOMPopupManager::Get().Clear();
    HOMStoryPopup::ReleasePlayer();
    if (room_) {
        room_->SetPointerSource(nullptr);
        room_->Leave();
        HOMRoomManager::Get().ReleaseRoom(room_);
    }
    room_ = nullptr;
    loaded_ = false;
    return true;
}

bool RoomState::Update(float dt) {
    UIState::Update(dt);
    if (!loaded_) return true;
    HOMPopupManager& popups = HOMPopupManager::Get();
    // The pause popup holds the room still.
    ui::UIWidget* pause = GetUIMan() ? GetUIMan()->GetPanel(kPausePanel) : nullptr;
    if (pause && pause->GetIsVisible()) return true;
    HOMPopupState* open = popups.GetActiveState();
    if (!open || !open->PausesRoom()) room_->Update(dt);
    popups.Update(dt);
    open = popups.GetActiveState();
    // While the room is shown alone, the pictures of the puzzles it can open go up ahead.
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    if (!open && !flow->GetTransitions().IsRunning()) PreparePuzzles();
    // A dialog or a story covers the room: its bar goes.
    const bool panels = !open || !open->HidesRoomPanels();
    if (ui::UIWidget* bar = GetInventoryPanel()) bar->SetIsVisible(panels);
    // The in-game panel shows over the room alone: a puzzle has the whole screen.
    if (ui::UIWidget* game_ui = GetUIMan() ? GetUIMan()->GetPanel(kGameUIPanel) : nullptr)
        game_ui->SetIsVisible(!open);
    // GO_ROOM asked for another room: once no fade runs, the screen shows it after one.
    if (!room_->GetNextRoom().empty() && !flow->GetTransitions().IsRunning()) {
        const std::string next = room_->GetNextRoom();
        room_->SetNextRoom("");
        VT_LOG(MSG_COMMENT, "Room " << room_name_ << " goes to " << next);
        SetRoom(next);
        flow->StartTransition("fade", kName, "", nullptr);
    }
    return true;
}

bool RoomState::RenderBeforeUI() {
    if (!loaded_) return true;
    HOMPopupManager& popups = HOMPopupManager::Get();
    if (popups.NeedsSceneBelow()) room_->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    popups.Render(math::Vec2(0.0f, 0.0f), 1.0f);
    return true;
}

bool RoomState::RenderAfterUI() {
    if (!loaded_ || HOMPopupManager::Get().HasActiveState()) return true;
    room_->RenderOverlay(math::Vec2(0.0f, 0.0f), 1.0f);
    HOMHeldItem::Get().Render(input::MouseManager::GetInstance().GetPosition());
    return true;
}

void RoomState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    // Decided before the widgets act: the prompt's OK hides the prompt, and its click is not
    // the popup's or the room's below. A click the UI took at its press (a popup's button that
    // closes its popup on the release) is the UI's whichever hears the release first.
    // The gain prompt over a popup state blocks only its box: the popup keeps the clicks beside.
    const bool ui_had = position && (UIHasPointer(*position) ||
                                     (GetUIMan()->ClickIsUIs() && !BesideGainBox(*position)));
    UIState::OnMouseUp(button, position);
    if (button && position && !ui_had) Click(*position, button->id);
}

// Input an open popup state does not take goes to the room.
void RoomState::OnMouseDown(input::MouseButton* button, math::Vec2* position) {
    UIState::OnMouseDown(button, position);
    if (!loaded_ || !button || !position || UIHasPointer(*position) || OnMinigameButton(*position))
        return;
    if (!HOMPopupManager::Get().OnMouseDown(*position, button->id))
        room_->OnMouseDown(button->id, *position);
}

void RoomState::OnMouseHeld(input::MouseButton* button, math::Vec2* position) {
    UIState::OnMouseHeld(button, position);
    if (loaded_ && button && position && !HOMPopupManager::Get().HasActiveState())
        room_->OnMouseHeld(button->id, *position);
}

void RoomState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    UIState::OnMouseMove(from, to);
    if (!loaded_ || !to) return;
    if (!HOMPopupManager::Get().OnMouseMove(*to, 0))
        room_->OnMouseMove(*to, from ? *to - *from : math::Vec2(0.0f, 0.0f));
}

void RoomState::OnMouseWheel(int direction, math::Vec2* position) {
    UIState::OnMouseWheel(direction, position);
    if (loaded_ && position && !HOMPopupManager::Get().OnMouseWheel(direction, *position))
        room_->OnMouseWheel(direction, *position);
}

void RoomState::OnKeyDown(input::KeyState* key) {
    UIState::OnKeyDown(key);
    if (!loaded_ || !key) return;
    if (key->code == win32::vk::Escape && OnEscape()) return;
    if (!HOMPopupManager::Get().OnKeyDown(key->code)) room_->OnKeyDown(key->code);
}

bool RoomState::OnEscape() {
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    if (!popups) return false;
    // The pause open: Esc resumes.
    if (gameflow::UIPopup* pause = popups->FindPopup(kPausePanel, false);
        pause && pause->IsVisible()) {
        popups->HidePopup(kPausePanel);
        return true;
    }
    // Another popup (a prompt, the settings) keeps its own keys.
    if (popups->GetVisibleCount() > 0 || GainPromptShows()) return false;
    // A puzzle open: its close, as its give-up button does.
    HOMPopupState* open = HOMPopupManager::Get().GetActiveState();
    if (auto* puzzle = dynamic_cast<HOMMinigamePopup*>(open)) {
        HOMMinigameHolder* holder = puzzle->GetHolder();
        auto* ui = holder ? dynamic_cast<HOMGenericUI*>(holder->GetUI()) : nullptr;
        if (!ui || !ui->GetCloseButton()) return false;
        ui->OnClosePressed();
        return true;
    }
    // A story or a dialog pages with its own keys; the room itself pauses.
    if (open) return false;
    popups->ShowPopup(kPausePanel, false);
    return true;
}

void RoomState::OnKeyHeld(input::KeyState* key) {
    UIState::OnKeyHeld(key);
    if (loaded_ && key && !HOMPopupManager::Get().OnKeyHeld(key->code)) room_->OnKeyHeld(key->code);
}

void RoomState::Click(const math::Vec2& point, int button) {
    if (!loaded_ || UIHasPointer(point) || (GetUIMan()->ClickIsUIs() && !BesideGainBox(point)) ||
        OnMinigameButton(point))
        return;
    // An open popup state takes the click; the room and its bar get none.
    if (HOMPopupManager::Get().OnMouseUp(point, button)) return;
    ui::UIWidget* bar = GetInventoryPanel();
    if (bar && bar->HitTest(point)) {
        room_->OnInventoryMouseUp(button, point);
        return;
    }
    if (room_->IsBusy(1)) return;
    room_->OnMouseUp(button, point);
}

void AddRoomScreen(const std::string& icon_sprites) {
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    flow->AddState(RoomState::kName, new RoomState(flow->GetCamera(), icon_sprites));
}

}  // namespace hom
