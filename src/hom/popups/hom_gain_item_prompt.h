// hom::HOMGainItemPrompt: gives the player an item and says so in the pop-up ui/gain_item.ui
// (PromptText: the item's Description, else its Name; PromptIcon: ICON_<name>_lg; PromptOK
// hides it).
#pragma once

#include <string>

namespace gameflow {
class UIPopup;
}
namespace ui {
class UIWidget;
}

namespace hom {

struct HOM_ITEM_DATA;
class HOMRoom;

class HOMGainItemPrompt {
public:
    static constexpr const char* kPopup = "ui/gain_item.ui";

    // Made on first use: registers the pop-up and finds its widgets.
    static HOMGainItemPrompt& Get();

    // The item goes into the inventory (with its OnInventory event) and the pop-up shows it.
    // Nothing at all for an item missing from the item table or without a room.
    void Show(const std::string& item, HOMRoom* room);

    // The room the last item was given in.
    HOMRoom* GetRoom() const { return room_; }
    ui::UIWidget* GetPanel() const { return panel_; }
    ui::UIWidget* GetText() const { return text_; }
    ui::UIWidget* GetIcon() const { return icon_; }
    // Forgets the widgets and registers the pop-up again (after the UI was cleared).
    void Reset();
    // Forgets the pop-up and its widgets without touching them (they may be gone); the next
    // Show finds them again. Runs at program shut-down, once the UI was cleared.
    void Release();

private:
    HOMGainItemPrompt();
    void Bind();

    gameflow::UIPopup* popup_ = nullptr;
    HOMRoom* room_ = nullptr;
    const HOM_ITEM_DATA* record_ = nullptr;
    ui::UIWidget* panel_ = nullptr;
    ui::UIWidget* text_ = nullptr;
    ui::UIWidget* icon_ = nullptr;
    ui::UIWidget* ok_ = nullptr;
};

}  // namespace hom
