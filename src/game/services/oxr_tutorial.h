// The tutorial: a speech box that slides in from the right edge with the speaker's name and a
// localised hint, and a bobbing arrow that points at a place on the screen. It speaks only when
// the player switched tutorials on (save integer 510 = 1). A box asked for while another is up
// waits until that one has slid out; so does an arrow asked for while one is shown.
//
// The shop's first visits run its fixed steps (save integers 525 to 530, each run once): the
// question whether to show tutorials at all, the play button, the buy button, the furniture
// categories, buying a plant, and coming back often.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/math_types.h"
#include "game/data/oxr_save.h"
#include "uikit/ui_sprite.h"

namespace ui {
class UIWidget;
}

namespace oxr {

class OXRTutorial {
public:
    static constexpr const char* kPanel = "tutorial";
    static constexpr const char* kUIFile = "ui/tutorial.ui";
    static constexpr const char* kArrow = "ui_img/ui_tutorial_arrow_001.png";
    static constexpr const char* kSpeaker = "Ridad";
    static constexpr int kFirstShopStep = save::ShopTutorialStep(0);
    static constexpr int kLastShopStep = save::ShopTutorialStep(5);

    enum BoxState { kHidden = 0, kSlidingIn = 1, kShown = 2, kSlidingOut = 3 };
    enum Direction { kDown = 0, kUp = 1, kLeft = 2, kRight = 3 };
    using Rects = std::vector<std::pair<math::Vec2, math::Vec2>>;

    // What the shop's steps ask of the shop: its play-button tutorial (step 1) and whether
    // every furniture category has something on offer (steps 3 to 5 wait while it has).
    struct ShopHooks {
        std::function<void()> show_play_button;
        bool all_offered = false;
    };

    // The tutorial, made and initialised on first use; destroyed at the program's shut-down
    // (its widgets go with the UI).
    static OXRTutorial& GetInstance();
    static void DestroyInstance();
    // The tutorial when one exists, without making it.
    static OXRTutorial* FindInstance();
    OXRTutorial();
    virtual ~OXRTutorial();
    OXRTutorial(const OXRTutorial&) = delete;
    OXRTutorial& operator=(const OXRTutorial&) = delete;

    // Finds (or loads) the panel and its widgets and loads the arrow; once. The shop calls it
    // on entry; a panel deleted since (a reload of the UI) is looked up again.
    void Init();

    // The speaker's box with the localised text of `key` (the key itself when it has no text);
    // queued while another box is up. Nothing at all unless tutorials are on.
    void Show(const std::string& speaker, const std::string& key);
    // Points the arrow at (x, y) in screen units; queued while an arrow is shown or a box
    // slides out.
    void SetArrow(float x, float y, int direction);
    // What the next box asked for speaks over: a page (a popup's name) and rectangles
    // (position, size) of it to keep clear besides the arrow and what it points at. The box
    // stands at its own height, else at the bottom, else at the top of the screen, whichever
    // covers none of them. It and the arrow shown with it belong to the page: they go as soon
    // as the page has closed, and a box waiting for a page closed meanwhile never comes. A box
    // asked for over another page than the one up speaks of what the player has moved on to:
    // the box up slides out at once (its arrow gone) and the new one follows.
    void SpeakOver(const std::string& page, Rects clear);
    // A popup (the help) opens over the box on show: box and arrow are put away now and come
    // back as they were once it has closed (not when their page has closed meanwhile).
    void StepAside(const std::string& popup);
    // now: box and arrow gone at once (the queue stays, a box put aside is forgotten); else the
    // shown box slides out.
    void Hide(bool now);
    // The arrow goes with the shown box as it slides out; with no box up, at once.
    void HideArrow();
    bool IsActive() const { return arrow_shown_ || box_state_ != kHidden; }
    // The point lies on the box as it is drawn (sliding or at rest): a click there is the box's.
    bool IsOver(const math::Vec2& point) const;
    void BringToFront();

    virtual void Update(float dt);
    virtual void Render();

    // One of the shop's steps (save::ShopTutorialStep(0..5), the save integers 525 to 530),
    // while the story level is 89 or less: marked done whether or not it shows anything, and
    // never run again.
    void RunShopStep(int step, const ShopHooks& shop);

    // The number the buy-button hint names (the player's money when that step runs).
    int GetNumber() const { return number_; }
    int GetBoxState() const { return box_state_; }
    bool IsArrowShown() const { return arrow_shown_; }
    const math::Vec2& GetArrowPosition() const { return arrow_position_; }
    int GetArrowDirection() const { return arrow_direction_; }
    float GetBobOffset() const { return bob_offset_; }
    bool IsBoxQueued() const { return box_queued_; }
    bool IsArrowQueued() const { return arrow_queued_; }
    const ui::UISprite& GetArrowSprite() const { return arrow_; }
    ui::UIWidget* GetBox() const { return box_; }

private:
    // A box as asked for: its words and what it speaks over.
    struct Box {
        std::string speaker, key, page;
        Rects clear;
    };
    // A box put aside with the arrow shown with it.
    struct Aside {
        bool on = false;
        std::string popup;
        Box box;
        bool arrow = false;
        math::Vec2 arrow_at;
        int direction = kDown;
    };

    void FindWidgets();
    void LayOutText(const std::string& text);
    void SetBoxX(float x);
    void ShowNow(Box box);
    // The box up turns to slide out from where it stands; its arrow goes at once.
    void SlideOut();
    void RunQueue();
    void ComeBack();
    float DrawnHeight() const;
    void PlaceBox();
    void PlaceArrowSprite();

    int box_state_ = kHidden;
    int arrow_direction_ = kDown;
    ui::UIWidget* panel_ = nullptr;
    ui::UIWidget* box_ = nullptr;
    ui::UIWidget* portrait_ = nullptr;
    ui::UIWidget* title_ = nullptr;
    ui::UIWidget* text_ = nullptr;
    ui::UIWidget* text_box_ = nullptr;
    ui::UIWidget* close_ = nullptr;
    ui::UIWidget* side_l_ = nullptr;
    ui::UIWidget* side_c_ = nullptr;
    ui::UIWidget* side_r_ = nullptr;
    ui::UIWidget* bottom_ = nullptr;
    ui::UISprite arrow_;
    bool initialised_ = false;
    bool arrow_shown_ = false;
    bool box_queued_ = false;
    bool arrow_queued_ = false;
    float bob_offset_ = 0.0f;
    float bob_target_ = 0.0f;
    math::Vec2 arrow_position_;
    float box_home_y_ = 0.0f;
    // What the next box asked for speaks over (SpeakOver).
    std::string next_page_;
    Rects next_clear_;
    // The box up: its words, its page and what it keeps clear.
    std::string speaker_, key_, page_;
    Rects box_clear_;
    int number_ = 0;
    math::Vec2 queued_arrow_;
    int queued_direction_ = kDown;
    Box queued_;
    Aside aside_;
};

}  // namespace oxr
