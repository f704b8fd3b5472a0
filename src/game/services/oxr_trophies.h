// Trophies: one for every third story level, won on entering the shop, announced with the
// popup "trophy" and from then on shown on the shop's trophy shelf, where a click shows the
// notification again. Trophy i is record i of the trophy table (infos/trophies.lua) and its
// state is save integer 435 + i: 0 not won, 2 won and not yet announced, 1 announced.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "game/data/oxr_save.h"

namespace part2d {
class Part2D;
}
namespace ui {
class UISprite;
class UIWidget;
}  // namespace ui

namespace oxr {

struct OXR_MINIGAME_TROPHY_LAYOUT_DATA;

class OXRTrophyShelf {
public:
    static constexpr const char* kPopup = "trophy";
    static constexpr int kMaxTrophies = save::kMaxTrophies;  // save integers 435..476
    static constexpr float kSparkleSeconds = 2.5f;
    static constexpr unsigned kHoverTint = 0xF0FFFF64u;

    // The story level trophy i is won at: 3 (i + 1).
    static int LevelOf(int trophy) { return 3 * (trophy + 1); }
    // Entering the shop at a story level wins the trophy of that level alone (levels passed
    // over between two visits win nothing); the trophy won now, or -1.
    static int AwardForLevel(int story_level);
    // The trophy AwardForLevel would win now, changing nothing; -1 when none.
    static int AwardDue(int story_level);
    // The first trophy of any record whose shelf picture is that layer and whose state is
    // `state`; -1 when none.
    static int TrophyOfLayer(const std::string& layer, int state);

    // Fills and shows the popup "trophy" for trophy i, with `more` news on a line below its
    // text when given; false when there is no such trophy.
    bool ShowNotification(int trophy, const std::string& more = "");
    void HideNotification();
    // The first trophy won and not yet announced is announced: its notification (with `more`
    // news), state 1, and its shelf picture sparkles for a while. The trophy announced, or -1.
    int AnnounceNext(const std::string& more = "");

    // The shelf layers to draw now, back to front: the cases of the chosen side and centre
    // case items and every other layer (a trophy's own only once it is announced).
    const std::vector<OXR_MINIGAME_TROPHY_LAYOUT_DATA*>& BuildShelf();
    void Render(part2d::Part2D* sparkles);
    // The layers the shop's first frames draw: what Render draws now, the trophies won and not
    // yet announced, and the trophy entering the shop at `story_level` wins.
    std::vector<OXR_MINIGAME_TROPHY_LAYOUT_DATA*> LayersShownOnEntry(int story_level);
    // Under the fade toward the shop: the pictures of those layers whose sprites are not made
    // (added to `out`), and the sprite of one of them whose picture is `ready` made (false when
    // none was).
    void GetPicturesNotMade(int story_level, std::vector<std::string>& out);
    bool MakeNextSprite(int story_level, const std::function<bool(const std::string&)>& ready);
    // The hover tint and sparkles of the announced trophies under the pointer (now and then),
    // and the sparkles of the trophies just announced.
    void UpdateHighlights(float dt, part2d::Part2D* sparkles, const math::Vec2& pointer);
    // A press on an announced trophy's picture shows its notification; true when one did.
    bool OnPress(const math::Vec2& point);
    void ClearSparkles() { sparkling_.clear(); }
    const std::vector<ui::UISprite*>& Sparkling() const { return sparkling_; }

private:
    // The card of `panel` grown or shrunk to hold the text of `text`.
    void FitCard(ui::UIWidget* panel, ui::UIWidget* text);

    std::vector<OXR_MINIGAME_TROPHY_LAYOUT_DATA*> shelf_;
    std::vector<ui::UISprite*> sparkling_;
    float sparkle_time_ = 0.0f;
    const ui::UIWidget* card_panel_ = nullptr;  // the card FitCard last grew
    float card_growth_ = 0.0f;                  // how much taller than its screen file says
};

}  // namespace oxr
