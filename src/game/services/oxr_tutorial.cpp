/*
 * Runs the tutorial's speech box and its arrow as a small state machine: hidden, sliding in,
 * shown, sliding out. Show and SetArrow act at once when nothing is in the way, and otherwise
 * leave one waiting box and one waiting arrow, which Update releases when the slide-out ends.
 * SpeakOver must come before the Show it belongs to, as it names the page the box depends on and
 * the rectangles to keep clear. A box whose page closes slides out by itself, and StepAside puts a
 * box away until a given popup is gone.
 */
#include "game/services/oxr_tutorial.h"

#include <algorithm>
#include <memory>

#include "core/str_man.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "gameflow/ui_popup.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace oxr {

namespace {

// Positions are fractions of the screen, so 1.0 is its right edge, where the box starts its way
// in.
constexpr float kOffScreen = 1.0f;
constexpr float kSlideOutEnd = 1.2f;
// In screen widths a second: a box 0.3 wide rests at 0.7 and has 0.5 to go to the end at 1.2,
// which takes 0.2 seconds.
constexpr float kSlideOutSpeed = 2.5f;
constexpr float kBobHeight = 0.025f;
// The arrow covers 0.025 at 0.1 a second, so it takes a quarter of a second each way.
constexpr float kBobSpeed = 0.1f;
// Between the box standing at the bottom and the screen's edge.
constexpr float kBoxBottomGap = 12.0f / 768.0f;
constexpr float kBoxTopGap = 4.0f / 768.0f;
// Past this story level the shop's steps stay silent.
constexpr int kLastTutorialLevel = 89;

// The pointer is static rather than the object, so the tutorial can be destroyed and made anew.
std::unique_ptr<OXRTutorial>& TutorialInstance() {
    static std::unique_ptr<OXRTutorial> tutorial;
    return tutorial;
}

std::string Localised(const std::string& key) {
    const std::wstring text = lang::StrMan::GetInstance().GetString(key);
    // A key without an entry is shown as it stands. RunShopStep relies on this when it hands Show
    // a sentence with the money already filled in.
    return text.empty() ? key : util::WideToUtf8(text);
}

// A popup of that name is up (or on its way in or out).
bool PopupUp(const std::string& name) {
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    const gameflow::UIPopup* popup = popups ? popups->FindPopup(name, false) : nullptr;
    return popup && popup->IsVisible();
}

// A box with no page speaks over the screen itself, which stays.
bool PageUp(const std::string& page) { return page.empty() || PopupUp(page); }

}  // namespace

OXRTutorial& OXRTutorial::GetInstance() {
    std::unique_ptr<OXRTutorial>& tutorial = TutorialInstance();
    if (!tutorial) tutorial = std::make_unique<OXRTutorial>();
    // Run on every access, since this is where a panel replaced by a UI reload is noticed.
    tutorial->Init();
    return *tutorial;
}

void OXRTutorial::DestroyInstance() { TutorialInstance().reset(); }

// Unlike GetInstance this makes nothing, and gives null while there is no tutorial.
OXRTutorial* OXRTutorial::FindInstance() { return TutorialInstance().get(); }

OXRTutorial::OXRTutorial() = default;
OXRTutorial::~OXRTutorial() = default;

void OXRTutorial::Init() {
    if (initialised_) {
        // A reload of the UI replaced the panel: its widgets are looked up again.
        const ui::UIManager* ui = GetUIMan();
        if (ui && panel_ && ui->GetPanel(kPanel) != panel_) FindWidgets();
        return;
    }
    FindWidgets();
    arrow_.Load(kArrow, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    arrow_.SetPosition(math::Vec2(kOffScreen, arrow_.GetPosition().y));
    initialised_ = true;
}

void OXRTutorial::FindWidgets() {
    ui::UIManager* ui = GetUIMan();
    if (!ui) return;
    panel_ = ui->GetPanel(kPanel);
    // The panel is loaded from its file only when the manager does not hold it yet.
    if (!panel_) panel_ = ui->AddPanel(kUIFile);
    if (!panel_) return;
    auto find = [&](const char* name) { return panel_->GetWidgetByName(name); };
    box_ = find("tutorial_bg");
    if (box_) {
        // Read here, before PlaceBox moves the box, as the height it returns to.
        box_home_y_ = box_->GetLocalPosition().y;
        ui->PushPanelToFront(box_);
        box_->SetIsVisible(false);
    }
    portrait_ = find("tutorial_portrait");
    title_ = find("tutorial_title");
    text_ = find("tutorial_text");
    text_box_ = find("tutorial_text_box");
    close_ = find("btn_close");
    side_l_ = find("tutorial_panel_l");
    side_c_ = find("tutorial_panel_c");
    side_r_ = find("tutorial_panel_r");
    bottom_ = find("tutorial_panel_bottom");
    if (close_)
        close_->SetEventCallback(ui::EVENT_LMB_RELEASE, [this](int, ui::UIWidget*) {
            // A click while the box is still sliding in is ignored. The arrow stays until the box
            // is out, since Update takes it away at the end of the slide.
            if (box_state_ == kShown) box_state_ = kSlidingOut;
        });
    panel_->SetIsVisible(true);
    ui->PushPanelToFront(panel_);
}

void OXRTutorial::BringToFront() {
    if (ui::UIManager* ui = GetUIMan(); ui && panel_) ui->PushPanelToFront(panel_);
}

void OXRTutorial::SetBoxX(float x) {
    if (box_) box_->SetPosition(math::Vec2(x, box_->GetLocalPosition().y));
}

// What is drawn of the box ends with its bottom piece, below the text.
float OXRTutorial::DrawnHeight() const {
    if (!box_) return 0.0f;
    return bottom_ ? bottom_->GetPosition().y + bottom_->GetSize().y - box_->GetPosition().y
                   : box_->GetSize().y;
}

// Tests against the drawn height, which follows the text, rather than the box widget's own size.
bool OXRTutorial::IsOver(const math::Vec2& point) const {
    if (box_state_ == kHidden || !box_ || !box_->GetIsVisible()) return false;
    const math::Vec2& at = box_->GetPosition();
    return point.x >= at.x && point.x <= at.x + box_->GetSize().x && point.y >= at.y &&
           point.y <= at.y + DrawnHeight();
}

void OXRTutorial::PlaceBox() {
    if (!box_) return;
    // At rest the box stands at the right edge, at its own height; where it would cover what
    // the arrow points at, the arrow or a rectangle to keep clear (a menu beside it, or its
    // buttons), it stands at the bottom of the screen, or else at the top.
    const math::Vec2 size = box_->GetSize();
    // The test is made for the box at rest, even while it is still sliding, so the result holds
    // once it has arrived.
    const float left = kOffScreen - size.x;
    const float drawn = DrawnHeight();
    auto covers_arrow = [&](float top) {
        if (!arrow_shown_) return false;
        const float bottom = top + drawn;
        // The arrow is drawn about its position, turned a quarter for the sideways directions.
        math::Vec2 half = arrow_.GetSize() * 0.5f;
        if (arrow_direction_ == kLeft || arrow_direction_ == kRight) half = {half.y, half.x};
        const math::Vec2 a0 = arrow_.GetPosition() - half, a1 = arrow_.GetPosition() + half;
        // 0.025 of bob and 0.02 of air make 0.045 around the point.
        const float margin = kBobHeight + 0.02f;
        const bool point = arrow_position_.x > left - margin && arrow_position_.y > top - margin &&
                           arrow_position_.y < bottom + margin;
        const bool arrow = a1.x > left && a1.y > top && a0.y < bottom;
        return point || arrow;
    };
    auto covers = [&](float top) {
        if (covers_arrow(top)) return true;
        for (const auto& [at, extent] : box_clear_)
            if (at.x + extent.x > left && at.y < top + drawn && at.y + extent.y > top) return true;
        return false;
    };
    // At the bottom, what is drawn of it stands its gap above the screen's edge.
    const float bottom_y = 1.0f - drawn - kBoxBottomGap;
    // The fallback when no place is free: the bottom if the arrow would be covered at the home
    // height, else home. The loop then takes the first free one of home, bottom and top. With 0.3
    // drawn the bottom place is 1 - 0.3 - 0.0156 = 0.684.
    float y = covers_arrow(box_home_y_) ? bottom_y : box_home_y_;
    for (float candidate : {box_home_y_, bottom_y, kBoxTopGap})
        if (!covers(candidate)) {
            y = candidate;
            break;
        }
    box_->SetPosition(math::Vec2(box_->GetPosition().x, y));
}

void OXRTutorial::SpeakOver(const std::string& page, Rects clear) {
    next_page_ = page;
    next_clear_ = std::move(clear);
}

void OXRTutorial::LayOutText(const std::string& text) {
    if (!text_) return;
    const float old_height = text_->GetSize().y;
    const float width = text_->GetSize().x;
    // Measured in a box as tall as the screen, so no line is cut off.
    text_->SetSize(math::Vec2(width, 1.0f));
    text_->SetText(text);
    const float margin = text_->GetTextField().GetBorder().y;
    const float height = text_->GetTextField().GetTextSize().y + 2.0f * margin;
    // Both keep their distance around the text by changing as much as it does: from 0.10 to 0.16
    // each gains 0.06.
    for (ui::UIWidget* w : {text_box_, close_})
        if (w) w->SetSize(math::Vec2(w->GetSize().x, w->GetSize().y - old_height + height));
    text_->SetSize(math::Vec2(width, height));
    if (!bottom_) return;
    const float bottom_y = text_->GetPosition().y + height;
    bottom_->SetPositionRelativeToParent(math::Vec2(bottom_->GetPosition().x, bottom_y));
    if (!side_l_ || !side_c_ || !side_r_) return;
    // A text shorter than the top piece leaves the columns empty, never inside out.
    const float side = std::max(0.0f, bottom_y - side_l_->GetPosition().y);
    side_l_->SetSize(math::Vec2(side_l_->GetSize().x, side));
    side_r_->SetSize(side_l_->GetSize());
    side_c_->SetSize(math::Vec2(side_c_->GetSize().x, side));
}

void OXRTutorial::Show(const std::string& speaker, const std::string& key) {
    // What SpeakOver left is taken before the check below, so a box that is refused cannot pass
    // its page on to the next one.
    Box box{speaker, key, std::move(next_page_), std::move(next_clear_)};
    next_page_.clear();
    next_clear_.clear();
    if (GetInt(save::kTutorials) != 1) return;
    if (box_state_ != kHidden) {
        // One box can wait, and a newer one replaces it. For the same page it waits until the
        // current box is closed; for another page the current box is sent away at once.
        const bool moved_on = box.page != page_;
        queued_ = std::move(box);
        box_queued_ = true;
        if (moved_on) SlideOut();
        return;
    }
    ShowNow(std::move(box));
}

void OXRTutorial::ShowNow(Box box) {
    // Hidden while it is refilled and moved, so the jump is not seen.
    if (box_) box_->SetIsVisible(false);
    box_queued_ = false;
    if (title_) title_->SetText(box.speaker);
    // The text comes before PlaceBox, because the drawn height PlaceBox works with depends on it.
    LayOutText(Localised(box.key));
    speaker_ = std::move(box.speaker);
    key_ = std::move(box.key);
    page_ = std::move(box.page);
    box_clear_ = std::move(box.clear);
    SetBoxX(kOffScreen);
    PlaceBox();
    if (box_) box_->SetIsVisible(true);
    box_state_ = kSlidingIn;
    BringToFront();
}

void OXRTutorial::SlideOut() {
    if (box_state_ != kSlidingIn && box_state_ != kShown) return;
    box_state_ = kSlidingOut;
    // Here the arrow goes at once, since the page it pointed into may be gone.
    arrow_shown_ = false;
}

void OXRTutorial::RunQueue() {
    // What waited for a page closed meanwhile is of no use any more.
    if (box_queued_ && !PageUp(queued_.page)) box_queued_ = arrow_queued_ = false;
    // The arrow goes first, so that ShowNow places the box clear of it. Both start directly,
    // because Update has already set the box hidden and the arrow off.
    if (arrow_queued_) SetArrow(queued_arrow_.x, queued_arrow_.y, queued_direction_);
    if (box_queued_) ShowNow(std::move(queued_));
}

void OXRTutorial::StepAside(const std::string& popup) {
    if (box_state_ == kHidden) return;
    // Copied before Hide(true), which clears the page and the rectangles. It also resets aside_,
    // so the copy is stored only afterwards.
    Aside aside{true,         popup,           Box{speaker_, key_, page_, box_clear_},
                arrow_shown_, arrow_position_, arrow_direction_};
    Hide(true);
    aside_ = std::move(aside);
}

void OXRTutorial::ComeBack() {
    Aside aside = std::move(aside_);
    // Cleared first, so Update does not bring the same box back again; if its page has closed
    // meanwhile, the box is dropped.
    aside_ = Aside();
    if (!PageUp(aside.box.page)) return;
    if (aside.arrow) SetArrow(aside.arrow_at.x, aside.arrow_at.y, aside.direction);
    SpeakOver(aside.box.page, std::move(aside.box.clear));
    Show(aside.box.speaker, aside.box.key);
}

void OXRTutorial::SetArrow(float x, float y, int direction) {
    // The end of a slide-out takes the arrow away: one asked for meanwhile comes after it.
    if (arrow_shown_ || box_state_ == kSlidingOut) {
        queued_arrow_ = math::Vec2(x, y);
        queued_direction_ = direction;
        arrow_queued_ = true;
        return;
    }
    arrow_position_ = math::Vec2(x, y);
    arrow_direction_ = direction;
    bob_target_ = kBobHeight;
    bob_offset_ = 0.0f;
    arrow_shown_ = true;
    arrow_queued_ = false;
    switch (direction) {
        case kDown:
            arrow_.SetRotation(0.0f);
            break;
        case kUp:
            arrow_.SetRotation(180.0f);
            break;
        case kLeft:
            arrow_.SetRotation(270.0f);
            break;
        case kRight:
            arrow_.SetRotation(90.0f);
            break;
        default:
            break;
    }
    PlaceArrowSprite();
    // A box already up may now cover the point, so its place is worked out again.
    PlaceBox();
}

void OXRTutorial::Hide(bool now) {
    if (now) {
        SetBoxX(kOffScreen);
        arrow_.SetPosition(math::Vec2(kOffScreen, arrow_.GetPosition().y));
        box_state_ = kHidden;
        arrow_shown_ = false;
        page_.clear();
        box_clear_.clear();
        aside_ = Aside();
    } else if (box_state_ == kShown) {
        box_state_ = kSlidingOut;
    }
}

void OXRTutorial::HideArrow() {
    // With a box up the arrow leaves together with it, at the end of the slide-out.
    if (box_state_ == kHidden)
        arrow_shown_ = false;
    else
        Hide(false);
}

void OXRTutorial::PlaceArrowSprite() {
    // The arrow's picture points up; drawn about its centre, which stands off the point by half
    // its length plus the bob, on the side the arrow comes from.
    math::Vec2 size;
    arrow_.GetImageSize(size, 1.0f);
    arrow_.SetSize(size);
    math::Vec2 at = arrow_position_;
    // The direction names the side of the point the arrow stands on. As y grows downward, kDown
    // puts it below: with a length of 0.10 and a bob of 0.01 its centre is 0.06 under the point.
    switch (arrow_direction_) {
        case kDown:
            at.y += size.y * 0.5f + bob_offset_;
            break;
        case kUp:
            at.y -= size.y * 0.5f + bob_offset_;
            break;
        // Turned sideways, the picture's height lies across.
        case kLeft:
            at.x -= size.y * 0.5f + bob_offset_;
            break;
        case kRight:
            at.x += size.y * 0.5f + bob_offset_;
            break;
        default:
            break;
    }
    arrow_.SetPosition(at);
}

void OXRTutorial::Update(float dt) {
    // Done before the page check and the slides, so a box that comes back starts moving in this
    // same frame.
    if (aside_.on && !PopupUp(aside_.popup)) ComeBack();
    if ((box_state_ == kSlidingIn || box_state_ == kShown) && !PageUp(page_)) SlideOut();
    if (box_state_ == kSlidingIn && box_) {
        const float width = box_->GetSize().x;
        // The way in runs at one screen width a second, so a box 0.3 wide needs 0.3 seconds.
        float x = box_->GetPosition().x - dt;
        if (x < kOffScreen - width) {
            x = kOffScreen - width;
            box_state_ = kShown;
        }
        SetBoxX(x);
    } else if (box_state_ == kSlidingIn) {
        // Without a box widget the states still advance, so that waiting requests are not held up.
        box_state_ = kShown;
    }
    if (box_state_ == kSlidingOut) {
        // With no box the start is already the end, so the first frame with time in it finishes
        // the slide.
        const float x = (box_ ? box_->GetPosition().x : kSlideOutEnd) + kSlideOutSpeed * dt;
        SetBoxX(x);
        if (x > kSlideOutEnd) {
            box_state_ = kHidden;
            page_.clear();
            box_clear_.clear();
            if (box_) box_->SetIsVisible(false);
            // Must be off before RunQueue, or SetArrow would queue the waiting arrow once more.
            arrow_shown_ = false;
            RunQueue();
        }
    }
    if (!arrow_shown_) return;
    const float step = kBobSpeed * dt;
    // The offset runs to its target and is held there exactly, then the target flips between 0 and
    // kBobHeight; a long frame cannot carry it past.
    if (bob_offset_ < bob_target_) {
        bob_offset_ += step;
        if (bob_offset_ >= bob_target_) {
            bob_offset_ = bob_target_;
            bob_target_ = 0.0f;
        }
    } else if (bob_offset_ > bob_target_) {
        bob_offset_ -= step;
        if (bob_offset_ <= bob_target_) {
            bob_offset_ = bob_target_;
            bob_target_ = kBobHeight;
        }
    }
    PlaceArrowSprite();
}

void OXRTutorial::Render() {
    if (arrow_shown_) arrow_.RenderRotated();
}

void OXRTutorial::RunShopStep(int step, const ShopHooks& shop) {
    if (GetInt(save::kStoryLevel) > kLastTutorialLevel) return;
    if (step < kFirstShopStep || step > kLastShopStep) return;
    // The step's number is also the index of its save integer, so each step runs once per save.
    if (GetInt(step) > 0) return;
    // Marked before the player's choice is looked at, so a step met with tutorials off is used up
    // as well.
    SetInt(step, 1);
    // The first step only asks. The answer arrives later through the callbacks, so no box can be
    // shown in this call.
    if (step == kFirstShopStep) {
        if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
            popups->ShowYesNo(
                "START_TUTORIAL_TXT", [](int, ui::UIWidget*) { SetInt(save::kTutorials, 1); },
                [](int, ui::UIWidget*) { SetInt(save::kTutorials, 0); }, false, "YES", "NO");
        return;
    }
    if (GetInt(save::kTutorials) < 1) return;
    std::string text;
    switch (step) {
        case save::ShopTutorialStep(1):
            if (shop.show_play_button) shop.show_play_button();
            return;
        case save::ShopTutorialStep(2):
            // The hint names what the player has to spend.
            number_ = GetInt(save::kMoney);
            text = lang::GetTextWithParam("TUTORIAL_SHOP_BUY_BUTTON", GroupMoney(number_));
            break;
        case save::ShopTutorialStep(3):
            // Needs the step before it to have been marked, and stays silent when everything is on
            // offer already; the two steps after it follow the same pattern.
            if (GetInt(save::ShopTutorialStep(2)) < 1 || shop.all_offered) return;
            text = "TUTORIAL_SHOP_CATEGORY";
            break;
        case save::ShopTutorialStep(4):
            if (GetInt(save::ShopTutorialStep(3)) < 1 || shop.all_offered) return;
            text = "TUTORIAL_SHOP_BUY_PLANT";
            break;
        case save::ShopTutorialStep(5):
            if (GetInt(save::ShopTutorialStep(4)) < 1 || shop.all_offered) return;
            text = "TUTORIAL_SHOP_CHECK_OFTEN";
            break;
        default:
            return;
    }
    Show(kSpeaker, text);
}

}  // namespace oxr
