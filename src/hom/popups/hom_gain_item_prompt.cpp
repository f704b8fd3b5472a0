#include "hom/popups/hom_gain_item_prompt.h"

#include "core/str_man.h"
#include "gameflow/ui_popup.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/data/hom_item_data.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "scene/scene_register.h"
#include "uikit/ui_context.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace hom {

namespace {

// Registers the pop-up, loading its panel the first time. The loading screen stays out of it:
// its steps draw a frame and pump the window's messages, which must not happen inside the
// caller (a click's handler, a frame's update).
gameflow::UIPopup* RegisterQuietly() {
    ui::UIContext& context = ui::GetUIContext();
    ui::LoadingHost* const host = context.loadingHost;
    context.loadingHost = nullptr;
    gameflow::UIPopup* popup = HOMPopupManager::Get().RegisterPopup(
        HOMGainItemPrompt::kPopup, nullptr, nullptr, nullptr, nullptr);
    context.loadingHost = host;
    return popup;
}
}  // namespace

HOMGainItemPrompt& HOMGainItemPrompt::Get() {
    static HOMGainItemPrompt prompt;
    // The widgets belong to one program run: a later run in this process makes its own.
    static const bool hooked =
        (scene::AddShutdownHook([] { HOMGainItemPrompt::Get().Release(); }), true);
    (void)hooked;
    return prompt;
}

void HOMGainItemPrompt::Release() {
    popup_ = nullptr;
    panel_ = text_ = icon_ = ok_ = nullptr;
    room_ = nullptr;
    record_ = nullptr;
}

HOMGainItemPrompt::HOMGainItemPrompt() { Bind(); }

void HOMGainItemPrompt::Reset() {
    panel_ = text_ = icon_ = ok_ = nullptr;
    room_ = nullptr;
    record_ = nullptr;
    Bind();
}

void HOMGainItemPrompt::Bind() {
    gameflow::UIPopup* popup = RegisterQuietly();
    popup_ = popup;
    panel_ = text_ = icon_ = ok_ = nullptr;
    if (!popup || !popup->GetPanel()) return;
    panel_ = popup->GetPanel();
    text_ = panel_->GetWidgetByName("PromptText");
    icon_ = panel_->GetWidgetByName("PromptIcon");
    ok_ = panel_->GetWidgetByName("PromptOK");
    if (ok_)
        ok_->SetEventCallback(ui::EVENT_LMB_RELEASE,
                              [](int, ui::UIWidget*) { HOMPopupManager::Get().HidePopup(kPopup); });
}

void HOMGainItemPrompt::Show(const std::string& item, HOMRoom* room) {
    room_ = room;
    record_ = GetItemTable().Find(item);
    if (!room_ || !record_) return;
    // A new run cleared gameflow's pop-ups: the prompt finds its pop-up again.
    if (RegisterQuietly() != popup_) Bind();
    if (HOMInventory* inventory = GetInventory()) {
        HOMEventManager::Get().OnItemRecordEvent(record_, EVENT_ON_INVENTORY);
        inventory->Add(item, true);
    }
    if (!panel_ || !HOMPopupManager::Get().ShowPopup(kPopup)) return;
    if (text_) {
        const std::string& key =
            record_->Description.empty() ? record_->Name : record_->Description;
        const std::wstring text = lang::StrMan::GetInstance().GetString(key);
        if (text.empty())
            text_->SetText(key);
        else
            text_->SetTextW(text);
    }
    if (icon_) icon_->SetImage(0, "ICON_" + item + "_lg");
}

}  // namespace hom
