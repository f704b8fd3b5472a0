/*
 * Joins the game's screens to the widget kit: it turns a sprite name into an image file, collects
 * pictures still to be made into the caller's list, and holds input back during a fade. It keeps
 * no state of its own.
 */
#include "game/services/oxr_screen_ui.h"

#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "render/picture_preload.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

std::string SpritePicture(const std::string& name) {
    if (name.empty()) return "";
    if (const ui::SpriteInstance* sprite = ui::SpriteSet::GetInstance()->Find(name))
        return sprite->GetImageFile();
    // A dot fourth from the end marks a path with a three-letter extension: "coin.png" is 8 long
    // and has its dot at index 4, so it is returned, while "coin" gives "".
    return name.size() > 4 && name[name.size() - 4] == '.' ? name : "";
}

void SetButtonImages(ui::UIWidget* button, const std::string& normal, const std::string& over) {
    button->SetImage(ui::UIWidget::kStateOff, normal);
    button->SetImage(ui::UIWidget::kStateOver, over);
    button->SetImage(ui::UIWidget::kStateClick, over);
}

void ListPicturesNotMade(const gameflow::UIState& state, ui::UIWidget* own, bool popups,
                         std::vector<std::string>& pictures) {
    for (ui::UIWidget* panel : state.GetPanels()) panel->GetPicturesNotMade(pictures);
    if (own) own->GetPicturesNotMade(pictures);
    if (!popups) return;
    if (const gameflow::UIPopupManager* manager = gameflow::UIPopupManager::GetInstance())
        for (const auto& popup : manager->GetPopups())
            if (ui::UIWidget* panel = popup->GetPanel(); panel && popup->IsVisible())
                panel->GetPicturesNotMade(pictures);
}

bool FadeOver(PicturePreload& ahead) {
    ui::UIManager* ui = GetUIMan();
    if (gameflow::GameFlowManager::GetInstance()->GetTransitions().IsRunning()) {
        if (ui) ui->EnableInput(false);
        return false;
    }
    // The list ahead is dropped once the transition has ended, so pictures loaded for the first
    // frames stay available while the fade still runs.
    if (ahead.IsRunning()) ahead.Drop();
    if (ui) ui->EnableInput(true);
    return true;
}

}  // namespace oxr
