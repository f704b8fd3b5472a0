/*
 * Carries a trophy from being won to standing on the shelf. The state lives in the save:
 * AwardForLevel marks a trophy won, AnnounceNext shows its popup and marks it announced, and
 * Render then draws its layer. A trophy and its shelf layer are tied by name alone, the record's
 * image being equal to the layer's name. While the shop is still fading in, LayersShownOnEntry
 * foretells what will be drawn, so that those sprites can be made beforehand.
 */
#include "game/services/oxr_trophies.h"

#include <algorithm>
#include <cstdlib>

#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/services/oxr_sparkles.h"
#include "gameflow/ui_popup.h"
#include "scene/particles/part2d.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_text.h"
#include "uikit/widget_types.h"

namespace oxr {

namespace {

// The larger number is the earlier state, so states are compared for equality and not by order.
constexpr int kWon = 2;
constexpr int kAnnounced = 1;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The case layers carry the item number they belong to in their last three characters.
bool EndsWithItem(const std::string& name, int item) {
    // The item is padded to three digits: item 7 matches a name that ends in "007".
    return name.size() >= 3 &&
           name.compare(name.size() - 3, 3, util::FormatZeroPadded(item, 3)) == 0;
}

// Of the case layers only those of the item chosen in the shop are shown; a layer that is neither
// kind of case passes.
bool ShelfShows(const OXR_MINIGAME_TROPHY_LAYOUT_DATA& layer) {
    if (Contains(layer.Name, "sidecase"))
        return EndsWithItem(layer.Name, GetInt(save::ShopChoice(OXRShopData::kSideCases)));
    if (Contains(layer.Name, "centercase"))
        return EndsWithItem(layer.Name, GetInt(save::ShopChoice(OXRShopData::kCenterCase)));
    return true;
}

}  // namespace

int OXRTrophyShelf::AwardDue(int story_level) {
    // Whole division: levels 3, 4 and 5 give trophy 0, level 6 gives trophy 1, and levels 0 to 2
    // give -1, which the range check turns away.
    const int trophy = story_level / 3 - 1;
    if (trophy < 0 || trophy >= kMaxTrophies || GetInt(save::Trophy(trophy)) != 0) return -1;
    return trophy;
}

int OXRTrophyShelf::AwardForLevel(int story_level) {
    const int trophy = AwardDue(story_level);
    if (trophy >= 0) SetInt(save::Trophy(trophy), kWon);
    return trophy;
}

// The state is part of the match, so when several records share a picture the first one in the
// wanted state is found.
int OXRTrophyShelf::TrophyOfLayer(const std::string& layer, int state) {
    const OXRTrophyData& trophies = OXRTrophyData::GetInstance();
    for (int i = 0; i < trophies.Count() && i < kMaxTrophies; ++i)
        if (trophies.GetTrophy(i)->Image == layer && GetTrophyState(i) == state) return i;
    return -1;
}

bool OXRTrophyShelf::ShowNotification(int trophy, const std::string& more) {
    const OXR_MINIGAME_TROPHY_DATA* record = OXRTrophyData::GetInstance().GetTrophy(trophy);
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    if (!record || !popups) return false;
    gameflow::UIPopup* popup = popups->FindPopup(kPopup, false);
    if (!popup) return false;
    if (ui::UIWidget* panel = popup->GetPanel()) {
        if (ui::UIWidget* text = panel->GetWidgetByName("messagebox")) {
            std::string message =
                lang::GetTextWithParam(record->Description, std::to_string(LevelOf(trophy)));
            if (!more.empty()) message += "\n" + more;
            text->SetText(message);
            // FitCard measures the field, so the text must be set first.
            FitCard(panel, text);
        }
        if (ui::UIWidget* icon = panel->GetWidgetByName("trophies_img")) {
            icon->SetImage(ui::UIWidget::kStateOff, "ui_img/" + record->Icon + ".png");
            icon->SizeToImage();
        }
        if (ui::UIWidget* ok = panel->GetWidgetByName("btn_ok"))
            ok->SetEventScript(ui::EVENT_LMB_RELEASE, "GetStateShop():HideTrophyNotification()");
    }
    popups->ShowPopup(kPopup, false);
    return true;
}

// A long text (the news of many levels) needs more lines than the card holds: the text's box
// and the card's frame grow by what it needs beyond the card's own height, the OK button below
// the text moves down as much, and the card and its heading stay centred where they stood. A
// shorter text later finds the card as its screen file made it.
void OXRTrophyShelf::FitCard(ui::UIWidget* panel, ui::UIWidget* text) {
    // Another panel has not been grown yet, so the growth remembered for the old one must not be
    // subtracted from it.
    if (panel != card_panel_) {
        card_panel_ = panel;
        card_growth_ = 0.0f;
    }
    const ui::WidgetText& field = text->GetTextField();
    // The box's height without the growth of earlier calls. If it was 0.20 and the text needs
    // 0.26, the growth is 0.06; a next text needing 0.23 finds 0.26 - 0.06 = 0.20 again, wants
    // 0.03, and delta is -0.03.
    const float own = text->GetSize().y - card_growth_;
    const float needed = field.GetTextSize().y + field.GetBorder().y * 2.0f;
    const float growth = std::max(0.0f, needed - own);
    const math::Vec2 delta(0.0f, growth - card_growth_);
    if (delta.y == 0.0f) return;
    card_growth_ = growth;
    text->SetSize(text->GetSize() + delta);
    if (ui::UIWidget* ok = panel->GetWidgetByName("btn_ok"))
        ok->SetPosition(ok->GetLocalPosition() + delta);
    if (ui::UIWidget* box = panel->GetWidgetByName("trophyBox")) {
        box->SetSize(box->GetSize() + delta);
        // Moving up by half of what the height gained keeps the centre where it was.
        box->SetPosition(box->GetLocalPosition() - delta * 0.5f);
    }
    if (ui::UIWidget* heading = panel->GetWidgetByName("trophyHeading"))
        heading->SetPosition(heading->GetLocalPosition() - delta * 0.5f);
}

void OXRTrophyShelf::HideNotification() {
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->HidePopup(kPopup);
}

// Handles one trophy a call, the lowest numbered first; others that are won keep their state and
// wait for a later call.
int OXRTrophyShelf::AnnounceNext(const std::string& more) {
    const OXRTrophyData& trophies = OXRTrophyData::GetInstance();
    for (int i = 0; i < trophies.Count() && i < kMaxTrophies; ++i) {
        if (GetInt(save::Trophy(i)) != kWon) continue;
        ShowNotification(i, more);
        SetInt(save::Trophy(i), kAnnounced);
        const OXRTrophyLayoutData& layers = OXRTrophyLayoutData::GetInstance();
        for (int k = 0; k < layers.Count(); ++k)
            if (layers.GetAt(k)->Name == trophies.GetTrophy(i)->Image)
                sparkling_.push_back(&layers.GetAt(k)->GetSprite());
        // One timer serves the whole list, so a new announcement lets the earlier pictures sparkle
        // again too.
        sparkle_time_ = kSparkleSeconds;
        return i;
    }
    return -1;
}

const std::vector<OXR_MINIGAME_TROPHY_LAYOUT_DATA*>& OXRTrophyShelf::BuildShelf() {
    // The same vector is refilled on every call: the returned reference shows the new content
    // after the next BuildShelf, so a loop over it must not call anything that rebuilds the shelf.
    shelf_.clear();
    const OXRTrophyLayoutData& layers = OXRTrophyLayoutData::GetInstance();
    for (int k = 0; k < layers.Count(); ++k)
        if (ShelfShows(*layers.GetAt(k))) shelf_.push_back(layers.GetAt(k));
    // The layer read first is drawn last, on top.
    std::stable_sort(shelf_.begin(), shelf_.end(),
                     [](const OXR_MINIGAME_TROPHY_LAYOUT_DATA* a,
                        const OXR_MINIGAME_TROPHY_LAYOUT_DATA* b) { return a->order > b->order; });
    return shelf_;
}

void OXRTrophyShelf::Render(part2d::Part2D* sparkles) {
    for (OXR_MINIGAME_TROPHY_LAYOUT_DATA* layer : BuildShelf()) {
        // Layers without "trophy" in their name, such as the cases, are drawn without asking the
        // save.
        if (Contains(layer->Name, "trophy") && TrophyOfLayer(layer->Name, kAnnounced) < 0) continue;
        layer->GetSprite().Render();
    }
    if (sparkles) sparkles->Render(math::Vec2(0.0f, 0.0f), 1.0f);
}

std::vector<OXR_MINIGAME_TROPHY_LAYOUT_DATA*> OXRTrophyShelf::LayersShownOnEntry(int story_level) {
    // Worked out with AwardDue, which writes nothing, because this may run before the trophy is
    // really awarded.
    const OXR_MINIGAME_TROPHY_DATA* due =
        OXRTrophyData::GetInstance().GetTrophy(AwardDue(story_level));
    std::vector<OXR_MINIGAME_TROPHY_LAYOUT_DATA*> shown;
    for (OXR_MINIGAME_TROPHY_LAYOUT_DATA* layer : BuildShelf())
        if (!Contains(layer->Name, "trophy") || TrophyOfLayer(layer->Name, kAnnounced) >= 0 ||
            TrophyOfLayer(layer->Name, kWon) >= 0 || (due && due->Image == layer->Name))
            shown.push_back(layer);
    return shown;
}

void OXRTrophyShelf::GetPicturesNotMade(int story_level, std::vector<std::string>& out) {
    // HasSprite is asked first because GetSprite would make the sprite on the spot.
    for (const OXR_MINIGAME_TROPHY_LAYOUT_DATA* layer : LayersShownOnEntry(story_level))
        if (!layer->HasSprite()) out.push_back(layer->PicturePath());
}

bool OXRTrophyShelf::MakeNextSprite(int story_level,
                                    const std::function<bool(const std::string&)>& ready) {
    for (OXR_MINIGAME_TROPHY_LAYOUT_DATA* layer : LayersShownOnEntry(story_level))
        if (!layer->HasSprite() && ready(layer->PicturePath())) {
            // Called for its effect of making the sprite. The method returns after one, so the
            // cost is spread over the caller's frames; false means that nothing was ready or
            // nothing is left to make.
            layer->GetSprite();
            return true;
        }
    return false;
}

void OXRTrophyShelf::UpdateHighlights(float dt, part2d::Part2D* sparkles,
                                      const math::Vec2& pointer) {
    // True for 95 to 99, about 5 calls in 100. Tint and hover sparkles both change on these calls
    // alone, so the tint follows the pointer with a small delay.
    if (std::rand() % 100 > 94) {
        // Only announced trophies are drawn: the others' pictures are not made for this.
        for (OXR_MINIGAME_TROPHY_LAYOUT_DATA* layer : BuildShelf()) {
            if (!Contains(layer->Name, "trophy") || TrophyOfLayer(layer->Name, kAnnounced) < 0)
                continue;
            ui::UISprite& sprite = layer->GetSprite();
            if (!sprite.HasImage()) continue;
            // Back to untinted first, so a trophy the pointer has left loses its tint.
            sprite.SetColor(0xFFFFFFFFu);
            if (sprite.HitTest(pointer, false)) {
                sprite.SetColor(kHoverTint);
                SpawnSparklesOnSprite(&sprite, sparkles, 1, 3);
            }
        }
    }
    // When the time runs out the sparkling stops, but the list itself stays filled.
    if (sparkle_time_ > 0.0f) {
        sparkle_time_ -= dt;
        for (ui::UISprite* sprite : sparkling_)
            if (std::rand() % 100 > 94) SpawnSparklesOnSprite(sprite, sparkles, 1, 3);
    }
}

bool OXRTrophyShelf::OnPress(const math::Vec2& point) {
    // With a popup up the press is not meant for the shelf behind it.
    if (gameflow::PopupShows()) return false;
    for (OXR_MINIGAME_TROPHY_LAYOUT_DATA* layer : BuildShelf()) {
        if (!Contains(layer->Name, "trophy") || !layer->GetSprite().HitTest(point, false)) continue;
        const int trophy = TrophyOfLayer(layer->Name, kAnnounced);
        if (trophy >= 0) ShowNotification(trophy);
        return trophy >= 0;
    }
    return false;
}

}  // namespace oxr
