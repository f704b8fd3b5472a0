// The shop's furniture: the category menu, the furniture menu of one category, buying and
// choosing an item, and the room showing the chosen items.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/game_rms.h"
#include "core/log.h"
#include "core/random.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/room/oxr_room.h"
#include "game/services/oxr_audio.h"
#include "game/services/oxr_screen_ui.h"
#include "game/services/oxr_tutorial.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/ui_popup.h"
#include "hom/items/hom_item.h"
#include "hom/state/hom_item_state.h"
#include "hom/state/hom_profiles.h"
#include "platform/win32/win32_text.h"
#include "render/audio/audio_manager.h"
#include "scene/particles/part2d.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

// Sells and places the shop's furniture on values kept in the save: a choice per category, an
// ownership value per item and a news value per category. BuildCategoryMenu fills the list from
// the story level, a click there queues a category, and ShowFurnitureTypeMenu fills its slots with
// scripts that call UpgradeItem. UpgradeItem charges, records and saves, and sets refresh_room_ so
// that RefreshRoom brings the room up to date. Records are found by names built from category and
// item number, and the room's objects bear the same names, which is how a choice reaches the room.
constexpr int kOffered = 2;
// A category's news value goes from 0 to kOffered when the menu first lists it, then to kAnnounced
// once its news is taken, so the later stage has the smaller number.
constexpr int kAnnounced = 1;
constexpr int kSparkleParticles = 40;
// A slot's label: dark plum on the pale slots, a deep red for a piece too dear for the purse.
constexpr float kLabelColor[] = {0.37f, 0.15f, 0.31f};
constexpr float kTooDearColor[] = {0.63f, 0.1f, 0.1f};
// The categories every shop has: item 1 stands in them until the player chooses another.
constexpr int kAutoCategories[] = {1, 4, 5, 7, 14, 23, 24};
// Fixed decoration, never sold: always shown.
constexpr int kFixedCategories[] = {6, 8, 9, 11, 12, 13, 15, 18};

// What of a menu the tutorial's box keeps clear: the numbered slots shown (stem + n) and the
// named widgets (its buttons, its frame and its ribbon).
OXRTutorial::Rects MenuButtons(ui::UIWidget* panel, const std::string& stem,
                               std::initializer_list<const char*> names) {
    OXRTutorial::Rects rects;
    auto add = [&rects](const ui::UIWidget* w) {
        // Missing and hidden widgets add nothing, so the menu must be filled, and its unused slots
        // hidden, before the rectangles are collected.
        if (w && w->GetIsVisible()) rects.emplace_back(w->GetPosition(), w->GetSize());
    };
    // The first missing number ends the walk, so the slots in the screen file must be numbered
    // from 1 without a gap.
    for (int n = 1;; ++n) {
        const ui::UIWidget* slot = panel->GetWidgetByName(stem + std::to_string(n));
        if (!slot) break;
        add(slot);
    }
    for (const char* name : names) add(panel->GetWidgetByName(name));
    return rects;
}

template <size_t N>
bool OneOf(const int (&list)[N], int value) {
    for (const int v : list)
        if (v == value) return true;
    return false;
}

// Item 2 of the type "plant" gives "rm000_plant_002". RefreshShows compares the last three
// characters with the chosen number, so the padding to three digits must stay the same in both.
std::string ItemName(int category, int item) {
    return "rm000_" + OXRShopData::GetTypeName(category) + "_" + util::FormatZeroPadded(item, 3);
}

// Null means that the category has no such item; callers use this to skip the numbers a shorter
// category lacks.
const OXR_MINIGAME_SHOP_DATA* ItemRecord(int category, int item) {
    return OXRShopData::GetInstance().Find(ItemName(category, item));
}

// ShowCategoryMenu finds the plant slot by comparing its label with this key, so labels and
// searches must both get their key here.
std::string CategoryKey(int category) {
    return util::MakeTextKey(OXRShopData::GetTypeName(category), true);
}

// One item unlocked at or below the story level is enough: with unlock levels 3 and 6, the
// category is on offer from level 3. Price plays no part, and a category without records is not on
// offer.
bool OnOffer(int category, int story_level) {
    for (int item = 1; item <= save::kShopItemsPerCategory; ++item) {
        const OXR_MINIGAME_SHOP_DATA* record = ItemRecord(category, item);
        if (record && record->UnlockLevel <= story_level) return true;
    }
    return false;
}

using gameflow::Popups;

// Gives null both without a popup manager and for an unknown popup, so callers test just the
// panel.
ui::UIWidget* PopupPanel(const char* name) {
    gameflow::UIPopup* popup = Popups() ? Popups()->FindPopup(name, false) : nullptr;
    return popup ? popup->GetPanel() : nullptr;
}

// A true result also proves that Popups() is not null, which UpgradeItem relies on when it shows a
// prompt. A prompt still animating counts as busy.
bool PromptFree() {
    gameflow::UIPopup* prompt = Popups() ? Popups()->FindPopup("Prompt", false) : nullptr;
    return prompt && !prompt->IsVisible() && !prompt->IsAnimating();
}

// The purchasable category nearest below (step -1) or above (+1) among those the category menu
// lists (on offer at the story level); -1 when none.
int NeighbourCategory(int category, int step, int story_level) {
    // Steps through type numbers, not menu slots, and does not wrap: from category 2 going down it
    // tries 1 and 0, then gives up with -1.
    for (int t = category + step; t >= 0 && t < OXRShopData::kTypeCount; t += step)
        for (int n = 1; n <= OXRShopData::kPurchasableCount; ++n)
            if (OXRShopData::GetPurchasableType(n) == t && OnOffer(t, story_level)) return t;
    return -1;
}

void SaveNow() {
    if (GameRMS* rms = ::GetRMS()) rms->Save();
}

}  // namespace

// Works in two passes: first every slot is blanked, then the categories on offer are packed into
// the first slots. On the way it sets all_offered_, which the tutorial steps receive, so it has to
// run before them.
void OXRShopState::BuildCategoryMenu() {
    ui::UIWidget* panel = PopupPanel(kCategoryMenu);
    if (!panel) return;
    if (ui::UIWidget* help = panel->GetWidgetByName("metagame_main_button_help"))
        help->SetEventScript(ui::EVENT_LMB_RELEASE, "GetStateShop():PopHelp()");
    std::vector<ui::UIWidget*> slots;
    for (int n = 1;; ++n) {
        ui::UIWidget* slot = panel->GetWidgetByName("metagame_main_slot_" + std::to_string(n));
        if (!slot) break;
        if (ui::UIWidget* label = slot->GetWidgetByName("metagame_main_text_" + std::to_string(n)))
            label->SetText("");
        SetButtonImages(slot, "ui_radialtxt_003", "ui_radialtxt_004");
        // Blanking the script as well as the label keeps a slot from opening the category it held
        // at an earlier fill.
        slot->SetEventScript(ui::EVENT_LMB_RELEASE, "");
        slots.push_back(slot);
    }
    all_offered_ = true;
    const int level = GetInt(save::kStoryLevel);
    size_t next = 0;
    for (size_t i = 1; i <= slots.size(); ++i) {
        const int t = OXRShopData::GetPurchasableType(int(i));
        // A slot number with no purchasable type behind it is passed over without clearing
        // all_offered_; only a real category still locked does that.
        if (t < 0) continue;
        if (!OnOffer(t, level)) {
            all_offered_ = false;
            continue;
        }
        // The list index i and the slot index next drift apart at each locked category: if the
        // first and third categories are on offer and the second is not, the third lands in slot
        // 2. As next never passes i - 1, it stays inside slots.
        ui::UIWidget* slot = slots[next];
        const std::string n = std::to_string(next + 1);
        ++next;
        if (ui::UIWidget* label = slot->GetWidgetByName("metagame_main_text_" + n))
            label->SetText(CategoryKey(t));
        SetButtonImages(slot, "ui_radialtxt_001", "ui_radialtxt_002");
        // The script closes this menu and only queues the furniture menu, which then opens on the
        // next update instead of during the click.
        slot->SetEventScript(ui::EVENT_LMB_RELEASE,
                             "GetStateShop():HideCategoryMenu(); "
                             "GetStateShop():QueueShowFurnitureTypeMenu(" +
                                 std::to_string(t) + ")");
        // Only a value of 0 is raised, so a category already announced does not become news again
        // each time the menu is built.
        if (GetInt(save::ShopCategory(t)) == 0) SetInt(save::ShopCategory(t), kOffered);
    }
    // Only the categories on offer show: the menu grows with the story.
    for (size_t i = 0; i < slots.size(); ++i) slots[i]->SetIsVisible(i < next);
    FitCategoryMenu(panel, slots, next);
}

// Its help and close buttons stand as far below the last row shown as the screen file has them
// below its last row, and the frame ends as far below them: early in the story a short menu
// leaves room beside it (for the tutorial's box).
void OXRShopState::FitCategoryMenu(ui::UIWidget* panel, const std::vector<ui::UIWidget*>& slots,
                                   size_t shown) {
    ui::UIWidget* frame = panel->GetWidgetByName("metagame_mainBox");
    ui::UIWidget* help = panel->GetWidgetByName("metagame_main_button_help");
    ui::UIWidget* close = panel->GetWidgetByName("metagame_main_close");
    // Without one of these widgets or any slot there is nothing to measure from, and the layout
    // stays as it is.
    if (!frame || !help || !close || slots.empty()) return;
    auto bottom = [](const ui::UIWidget* w) { return w->GetLocalPosition().y + w->GetSize().y; };
    // Measured once per panel, before anything is moved: a second reading would take the shifted
    // buttons for the screen file's layout. A different panel pointer causes a new measurement.
    if (category_fit_.panel != panel)
        category_fit_ = {panel, help->GetLocalPosition().y - bottom(slots.back()),
                         frame->GetSize().y - bottom(help)};
    // With no category shown the first row still counts, which keeps the index from going below
    // zero. For example, if the last row ends at 0.40 and the buttons start at 0.45, the gap is
    // 0.05, and a last shown row ending at 0.20 puts them at 0.25.
    const float y = bottom(slots[std::max<size_t>(shown, 1) - 1]) + category_fit_.gap;
    for (ui::UIWidget* button : {help, close})
        button->SetPosition(math::Vec2(button->GetLocalPosition().x, y));
    // Reads the help button's new position, so it must follow the loop that moves the buttons.
    frame->SetSize(math::Vec2(frame->GetSize().x, bottom(help) + category_fit_.margin));
}

// The menu is filled before the tutorial check, because that check searches the slots' labels and
// measures the visible slots.
void OXRShopState::ShowCategoryMenu() {
    ui::UIWidget* panel = PopupPanel(kCategoryMenu);
    if (ui::UIWidget* money = panel ? panel->GetWidgetByName("money_field") : nullptr)
        money->SetText(FormatMoney(GetInt(save::kMoney)));
    audio::AudioManager::GetInstance().PlayEvent(kEventButtonPress, true, 1.0f);
    BuildCategoryMenu();
    // The arrow appears only while tutorials are on, shop step 2 is at 1 and step 3 is still below
    // 1.
    if (panel && GetInt(save::ShopTutorialStep(2)) == 1 && GetInt(save::ShopTutorialStep(3)) < 1 &&
        GetInt(save::kTutorials) == 1) {
        const std::string plant = CategoryKey(OXRShopData::GetTypeIndex("plant"));
        for (int n = 1;; ++n) {
            ui::UIWidget* slot = panel->GetWidgetByName("metagame_main_slot_" + std::to_string(n));
            if (!slot) break;
            ui::UIWidget* label = slot->GetWidgetByName("metagame_main_text_" + std::to_string(n));
            // The plant's slot number depends on which categories are on offer, so it is found by
            // its label. If plants are not listed, no slot matches and the step is not run.
            if (!label || label->GetRawText() != plant) continue;
            // The arrow goes to the slot's horizontal middle, a little above its top edge, as y
            // grows downwards: a slot at x 0.2 with width 0.4 puts it at x 0.4.
            OXRTutorial::GetInstance().SetArrow(slot->GetPosition().x + slot->GetSize().x * 0.5f,
                                                slot->GetPosition().y - 0.05f, OXRTutorial::kUp);
            OXRTutorial::GetInstance().SpeakOver(
                kCategoryMenu, MenuButtons(panel, "metagame_main_slot_",
                                           {"metagame_main_button_help", "metagame_main_close",
                                            "metagame_mainBox", "metagame_mainHeading"}));
            OXRTutorial::GetInstance().RunShopStep(save::ShopTutorialStep(3),
                                                   {nullptr, all_offered_});
            break;
        }
    }
    OXRTutorial::GetInstance().BringToFront();
    if (Popups()) Popups()->ShowPopup(kCategoryMenu, false);
}

void OXRShopState::HideCategoryMenu() {
    if (Popups() && Popups()->FindPopup(kCategoryMenu, false)) Popups()->HidePopup(kCategoryMenu);
}

void OXRShopState::QueueShowFurnitureTypeMenu(int category) {
    // -1 stands for no request. While one is waiting, a further one is dropped, so the first click
    // wins.
    if (queued_category_ < 0) queued_category_ = category;
}

// Serves both to open the menu and, through the arrows' scripts, to refill it with another
// category while it is open. Each slot is therefore set afresh, whatever it showed before.
void OXRShopState::ShowFurnitureTypeMenu(const std::string& category) {
    ui::UIWidget* panel = PopupPanel(kFurnitureMenu);
    if (category.empty() || !panel) return;
    if (ui::UIWidget* help = panel->GetWidgetByName("metagame_button_help"))
        help->SetEventScript(ui::EVENT_LMB_RELEASE, "GetStateShop():PopHelp()");
    const int t = OXRShopData::GetTypeIndex(category);
    if (furniture_header_) furniture_header_->SetText(CategoryKey(t));
    if (furniture_frame_)
        furniture_frame_->SetEventScript(ui::EVENT_LMB_RELEASE,
                                         "GetStateShop():HideFurnitureTypeMenu();");
    const struct {
        const char* button;
        int step;
    } arrows[] = {{"metagame_button_up", -1}, {"metagame_button_down", +1}};
    const int level = GetInt(save::kStoryLevel);
    for (const auto& arrow : arrows)
        if (ui::UIWidget* button = panel->GetWidgetByName(arrow.button)) {
            // Each arrow's script names the neighbour as it is now, so it has to be rewritten at
            // every fill; the neighbour's own fill then sets the arrows onward from there.
            const int next = NeighbourCategory(t, arrow.step, level);
            button->SetEventScript(
                ui::EVENT_LMB_RELEASE,
                "GetStateShop():ShowFurnitureTypeMenu('" + OXRShopData::GetTypeName(next) + "')");
            // An arrow that leads nowhere is not shown.
            button->SetIsVisible(next >= 0);
        }
    const int money = GetInt(save::kMoney);
    for (int n = 1; n <= save::kShopItemsPerCategory; ++n) {
        const std::string k = std::to_string(n);
        ui::UIWidget* label = panel->GetWidgetByName("metagame_text_" + k);
        // The colour is reset first because a price too high at the last fill left this label red.
        if (label) label->SetTextColor(kLabelColor[0], kLabelColor[1], kLabelColor[2], 1.0f);
        ui::UIWidget* slot = panel->GetWidgetByName("metagame_slot_" + k);
        if (!slot) continue;
        slot->SetEventScript(ui::EVENT_LMB_RELEASE,
                             "GetStateShop():UpgradeItem(" + std::to_string(t) + "," + k + ")");
        const OXR_MINIGAME_SHOP_DATA* record = ItemRecord(t, n);
        // A category of fewer than four items leaves no stale piece of the last one shown.
        slot->SetIsVisible(record != nullptr);
        if (!record) continue;
        ui::UIWidget* icon = panel->GetWidgetByName("metagame_icon_" + k);
        // A locked piece gets one picture for both button states and loses the click script set
        // above, so UpgradeItem is not reached from it. show_all_unlocked_ lifts this only for the
        // display.
        if (level < record->UnlockLevel && !show_all_unlocked_) {
            SetButtonImages(slot, "ui_metasquare_003", "ui_metasquare_003");
            slot->SetEventScript(ui::EVENT_LMB_RELEASE, "");
            if (icon) icon->SetIsVisible(false);
            if (label) label->SetText("LOCKED_TXT");
            continue;
        }
        slot->SetImage(ui::UIWidget::kStateOver, "ui_metasquare_002");
        slot->SetImage(ui::UIWidget::kStateClick, "ui_metasquare_002");
        const std::string price = FormatMoney(record->Price);
        // The order of these tests matters: chosen, owned, too dear, affordable. An owned piece
        // must be recognised before its price is compared, or it would turn red when money is
        // short. With 100 in the purse, a price of 100 is still affordable and 101 is too dear.
        if (GetInt(save::ShopChoice(t)) == n) {
            slot->SetImage(ui::UIWidget::kStateOff, "ui_metasquare_002");
            if (label) label->SetText("SELECTED_TXT");
        } else if (GetInt(save::ShopItem(t, n)) > 0) {
            slot->SetImage(ui::UIWidget::kStateOff, "ui_metasquare_001");
            if (label) label->SetText("OWNED_TXT");
        } else if (record->Price > money) {
            // A piece too dear keeps its click script, so that clicking it brings up UpgradeItem's
            // prompt about insufficient funds.
            slot->SetImage(ui::UIWidget::kStateOff, "ui_metasquare_003");
            if (label) {
                label->SetText(price);
                label->SetTextColor(kTooDearColor[0], kTooDearColor[1], kTooDearColor[2], 1.0f);
            }
        } else {
            slot->SetImage(ui::UIWidget::kStateOff, "ui_metasquare_001");
            if (label) label->SetText(price);
        }
        if (icon) {
            icon->SetIsVisible(true);
            icon->SetImage(ui::UIWidget::kStateOff, record->Icon);
            // The icon takes its size from its picture, so this has to follow SetImage; otherwise
            // the size would be that of the previous piece's picture.
            icon->SizeToImage();
            icon->Tick(0.0f);
        }
    }
    gameflow::UIPopup* popup = Popups() ? Popups()->FindPopup(kFurnitureMenu, false) : nullptr;
    // When the menu is already open, as after a click on an arrow, the new contents are enough: it
    // is not shown again and the tutorial step is not run.
    if (popup && popup->IsVisible()) return;
    // Runs only for the plant category, with step 2 at 1 and step 4 still below 1, and points at
    // the first slot.
    if (GetInt(save::ShopTutorialStep(2)) == 1 && GetInt(save::ShopTutorialStep(4)) < 1 &&
        GetInt(save::kTutorials) == 1 && t == OXRShopData::GetTypeIndex("plant")) {
        if (ui::UIWidget* first = panel->GetWidgetByName("metagame_slot_1")) {
            OXRTutorial::GetInstance().SetArrow(first->GetPosition().x + first->GetSize().x * 0.5f,
                                                first->GetPosition().y, OXRTutorial::kUp);
            OXRTutorial::GetInstance().SpeakOver(
                kFurnitureMenu,
                MenuButtons(panel, "metagame_slot_",
                            {"metagame_button_up", "metagame_button_down", "metagame_button_help",
                             "metagame_close", "metagameframe", "metagame_header"}));
            OXRTutorial::GetInstance().RunShopStep(save::ShopTutorialStep(4),
                                                   {nullptr, all_offered_});
        }
    }
    if (Popups()) Popups()->ShowPopup(kFurnitureMenu, false);
    OXRTutorial::GetInstance().BringToFront();
}

void OXRShopState::HideFurnitureTypeMenu() {
    if (Popups() && Popups()->FindPopup(kFurnitureMenu, false)) Popups()->HidePopup(kFurnitureMenu);
}

// Checks the item first, then whether it is locked, then the money, and changes nothing until
// these have passed. Buying a piece and switching to one already owned share the rest of the path;
// only the charge differs.
void OXRShopState::UpgradeItem(int category, int item) {
    const OXR_MINIGAME_SHOP_DATA* record =
        item >= 1 && item <= save::kShopItemsPerCategory ? ItemRecord(category, item) : nullptr;
    if (!record) {
        VT_LOG(MSG_ERROR, "invalid upgrade");
        return;
    }
    // Below 0 the item is locked, 0 means not yet bought and 1 or more means owned. The value is
    // read before it is overwritten further down, since the charge depends on the old one.
    const int state = GetInt(save::ShopItem(category, item));
    if (state < 0) {
        // While another prompt is showing or animating, the click is refused without a message.
        if (PromptFree())
            Popups()->ShowPrompt("NEED_TO_UNLOCK_ITEM", "NEED_TO_UNLOCK_ITEM_TXT", "OK_TXT",
                                 nullptr);
        return;
    }
    // Only a piece not yet bought is tested against the purse, and the exact price is enough: 100
    // less 100 leaves 0, which passes.
    if (state == 0 && GetInt(save::kMoney) - record->Price < 0) {
        if (PromptFree())
            Popups()->ShowPrompt("INSUFFICIENT_FUNDS", "INSUFFICIENT_FUNDS_TXT", "OK_TXT", nullptr);
        return;
    }
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    SetInt(save::ShopChoice(category), item);
    // The room is only marked here; RefreshRoom is not called from this method.
    refresh_room_ = true;
    HideFurnitureTypeMenu();
    // Choosing an owned piece again costs nothing and makes no money sound.
    if (state < 1) {
        AddMoney(-record->Price);
        audio.PlayEvent(kEventMoneySpent, false, 1.0f);
    }
    // Set before SaveNow, so that the choice, the payment and the ownership are saved together.
    SetInt(save::ShopItem(category, item), 1);
    // A purchase or a new choice is kept even if the game stops before the next save.
    SaveNow();
    UpdateMoney();
    audio.PlayEvent(kEventFurnitureChange, false, 1.0f);
    OXRTutorial::GetInstance().RunShopStep(save::ShopTutorialStep(5), {nullptr, all_offered_});
}

// Pieces with a shop record are decided by type and choice. Objects without one follow the clock's
// choice, show as trophies, or keep the visibility they have.
bool OXRShopState::RefreshShows(const hom::HOMItem& item) {
    const std::string& name = item.GetName();
    if (const OXR_MINIGAME_SHOP_DATA* record = OXRShopData::GetInstance().Find(name)) {
        const int t = record->Type;
        // Tested before the choice, because a fixed piece shows whatever number its name ends in.
        if (OneOf(kFixedCategories, t)) return true;
        if (t < 0) return item.IsVisible();
        // A category a shop always has starts with its first item.
        int chosen = GetInt(save::ShopChoice(t));
        // Gives the same default that RefreshRoom writes to the save, but without writing it, so a
        // caller asking beforehand gets the answer the refresh will give.
        if (chosen == 0 && OneOf(kAutoCategories, t)) chosen = 1;
        // With item 2 chosen, only a name ending in "002" matches. A choice of 0 looks for "000",
        // which no item numbered from 1 has, so the category stays empty.
        return name.size() >= 3 &&
               name.compare(name.size() - 3, 3, util::FormatZeroPadded(chosen, 3)) == 0;
    }
    // The clock's effects have no shop record of their own; effect k shows only while clock k is
    // the chosen one.
    for (int k = 1; k <= save::kShopItemsPerCategory; ++k)
        if (win32::EqualsNoCase(name, "rm000_clock_fx_" + util::FormatZeroPadded(k, 3)))
            return GetInt(save::ShopChoice(OXRShopData::kClock)) == k;
    return name.find("trophy") != std::string::npos || item.IsVisible();
}

void OXRShopState::RefreshRoom() {
    if (!room_) return;
    hom::HOMItemStateStore* store = hom::GetItemStateStore();
    util::MersenneTwister& random = util::MersenneTwister::GetInstance();
    for (hom::HOMItem* item : room_->GetItems().Items()) {
        if (!item) continue;
        // A killed item counts as not shown both here and in shown_now, so changing its visible
        // flag alone sets off no sparkles.
        const bool shown_before = item->IsVisible() && !item->IsKilled();
        if (const OXR_MINIGAME_SHOP_DATA* record =
                OXRShopData::GetInstance().Find(item->GetName())) {
            const int t = record->Type;
            // Only a choice of 0 is filled in, so the player's own choice is not overwritten. The
            // first item is marked as owned too, and choosing it again later is free.
            if (t >= 0 && OneOf(kAutoCategories, t) && GetInt(save::ShopChoice(t)) == 0) {
                SetInt(save::ShopChoice(t), 1);
                SetInt(save::ShopItem(t, 1), 1);
            }
        }
        const bool visible = RefreshShows(*item);
        item->SetVisible(visible);
        if (store) store->SetFlags(*item, -1, visible ? 1 : 0, -1, -1, -1, -1);
        const bool shown_now = visible && !item->IsKilled();
        // The first refresh of a new room only sets it up: no shower over the whole shop.
        if (shown_now != shown_before && sparkles_ && room_refreshed_) {
            const math::Vec2 at = item->GetPosition();
            const math::Vec2 size = item->GetSize();
            // The particles are scattered over the item's whole rectangle: at x 0.3 with width 0.2
            // they start between 0.3 and 0.5.
            for (int p = 0; p < kSparkleParticles; ++p)
                sparkles_->SpawnParticle(math::Vec2(at.x + random.RandomFloat(0.0f, size.x),
                                                    at.y + random.RandomFloat(0.0f, size.y)));
        }
    }
    // Set after the loop, so that the whole first pass stays without sparkles.
    room_refreshed_ = true;
    audio::AudioManager::GetInstance().PlaySound("furniture_change", false);
}

void OXRShopState::CountFurnished(int& bought, int& selling) {
    bought = selling = 0;
    for (int t = 0; t < OXRShopData::kTypeCount; ++t) {
        bool sells = false, owned = false;
        for (int n = 1; n <= save::kShopItemsPerCategory; ++n) {
            const OXR_MINIGAME_SHOP_DATA* record = ItemRecord(t, n);
            // Missing and free pieces count for neither total, so a free starting piece does not
            // make its category look furnished.
            if (!record || record->Price <= 0) continue;
            sells = true;
            owned = owned || GetInt(save::ShopItem(t, n)) > 0;
        }
        // Each category adds at most one to each total, however many pieces are owned. With prices
        // 0, 50 and 80 and both dear pieces bought, both totals rise by 1; bought cannot exceed
        // selling.
        selling += sells;
        bought += owned;
    }
}

// Reading the news also uses it up: each category named is marked as announced, so a second call
// gives "" until another one is newly offered.
std::string OXRShopState::TakeFurnitureNews() {
    const lang::StrMan& texts = lang::StrMan::GetInstance();
    std::string categories;
    for (int t = 0; t < OXRShopData::kTypeCount; ++t) {
        const std::string name = OXRShopData::GetTypeName(t);
        // Plants and wall cabinets are left out of the text and keep the value kOffered.
        if (GetInt(save::ShopCategory(t)) != kOffered || name == "plant" || name == "wallcabinet")
            continue;
        std::string category = util::WideToUtf8(texts.GetString(CategoryKey(t)));
        // A text missing from the language table shows as its key, so the category is still named
        // and not marked without a word.
        if (category.empty()) category = CategoryKey(t);
        categories += (categories.empty() ? "" : ", ") + category;
        SetInt(save::ShopCategory(t), kAnnounced);
    }
    if (categories.empty()) return "";
    std::string title = util::WideToUtf8(texts.GetString("SHOP_CATEGORY_UNLOCKED"));
    if (title.empty()) title = "SHOP_CATEGORY_UNLOCKED";
    return title + ": " + categories;
}

}  // namespace oxr
