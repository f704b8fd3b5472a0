// The data check's look at what a thing is: drawn in a room in colours other than those of its
// own picture (its icon) it is another thing, a clue that names a colour its picture does not
// show or a spout that does not stand out from the thing's ground is a finding, in each language
// of the clues. On the small clean campaign, with pictures drawn here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "datacheck_run.h"
#include "support/image_compare.h"
#include "support/test_files.h"

namespace thing_looks {

using datacheck_run::PrintedLines;

constexpr uint32_t kHoney = 0xF5A623u, kTeal = 0x2EA59Au, kPlum = 0x5E2750u, kButter = 0xFFD98Au,
                   kGround = 0xECE2C8u;

uint32_t Mix(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8) {
        const float ca = float((a >> s) & 0xFF), cb = float((b >> s) & 0xFF);
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << s;
    }
    return out;
}

// A cup as the tool draws one: a disc of `radius` in `body` with a plum rim `rim` pixels wide,
// and, when `spout` is not 0, a spout `spout_width` pixels wide to the top right in that colour.
vt_test::Picture Cup(uint32_t body, float radius = 18.0f, float rim = 1.4f, uint32_t spout = 0,
                     float spout_width = 4.0f) {
    return datacheck_run::Paint(64, 64, [&](float fx, float fy) -> uint32_t {
        const float d = std::hypot(fx - 28.0f, fy - 36.0f) - radius;
        // the spout: a segment from the disc's middle to the top right corner
        const float t =
            std::clamp(((fx - 28.0f) * 30.0f + (fy - 36.0f) * -30.0f) / 1800.0f, 0.0f, 1.0f);
        const bool on_spout =
            spout && d >= 0.0f &&
            std::hypot(fx - 28.0f - 30.0f * t, fy - 36.0f + 30.0f * t) < spout_width * 0.5f;
        if (d < 0.0f) return 0xFF000000u | (d > -rim ? Mix(body, kPlum, 0.55f) : body);
        return on_spout ? 0xFF000000u | spout : 0u;
    });
}

// A rolling pin: a bar with round ends in `body`, its plum rim 1.4 pixels wide, and a band a
// pixel wide in `outline` when that is not 0, `inside` pixels in from its outermost pixels (the
// cheats of a line round its silhouette, or one just inside its rim).
vt_test::Picture Pin(uint32_t body, uint32_t outline = 0, float inside = 0.0f) {
    return datacheck_run::Paint(64, 64, [&](float fx, float fy) -> uint32_t {
        const float t = std::clamp(fx, 10.0f, 54.0f);
        const float d = std::hypot(fx - t, fy - 32.0f) - 8.0f;
        if (d >= 0.0f) return 0u;
        uint32_t rgb = d > -1.4f ? Mix(body, kPlum, 0.55f) : body;
        if (outline && d <= -inside && d > -inside - 1.0f) rgb = outline;
        return 0xFF000000u | rgb;
    });
}

// The part of a picture below the top `cut` of its seen pixels' height, the rest gone (a lemon
// cut to a half-moon).
vt_test::Picture LowerPart(vt_test::Picture p, float cut) {
    int top = p.height, bottom = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if ((p.argb[size_t(y * p.width + x)] >> 24) >= 128)
                top = std::min(top, y), bottom = std::max(bottom, y);
    const int from = top + int(std::lround(cut * float(bottom - top + 1)));
    for (int y = 0; y < from; ++y)
        for (int x = 0; x < p.width; ++x) p.argb[size_t(y * p.width + x)] = 0;
    return p;
}

// The box of a picture's seen pixels, "W x H".
std::string SeenBox(const vt_test::Picture& p) {
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if ((p.argb[size_t(y * p.width + x)] >> 24) >= 128)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
    return std::to_string(x1 - x0 + 1) + " x " + std::to_string(y1 - y0 + 1);
}

// A lemon-coloured ellipse of `rx` x `ry` with its plum rim, in a 64 x 64 picture.
vt_test::Picture Oval(float rx, float ry) {
    return datacheck_run::Paint(64, 64, [&](float fx, float fy) -> uint32_t {
        const float d =
            (std::hypot((fx - 32.0f) / rx, (fy - 32.0f) / ry) - 1.0f) * std::min(rx, ry);
        if (d >= 0.0f) return 0u;
        return 0xFF000000u | (d > -1.4f ? Mix(kButter, kPlum, 0.55f) : kButter);
    });
}

// A pan: a round body of radius 12 and a long handle 5 pixels wide to the top right, the
// handle in `handle`.
vt_test::Picture Pan(uint32_t body, uint32_t handle) {
    return datacheck_run::Paint(64, 64, [&](float fx, float fy) -> uint32_t {
        const float d = std::hypot(fx - 18.0f, fy - 44.0f) - 12.0f;
        const float t = std::clamp(
            ((fx - 18.0f) * 38.0f + (fy - 44.0f) * -36.0f) / (38.0f * 38.0f + 36.0f * 36.0f), 0.0f,
            1.0f);
        const bool on_handle = std::hypot(fx - 18.0f - 38.0f * t, fy - 44.0f + 36.0f * t) < 2.5f;
        if (d < 0.0f) return 0xFF000000u | (d > -1.4f ? Mix(body, kPlum, 0.55f) : body);
        return on_handle ? 0xFF000000u | handle : 0u;
    });
}

// The pixels of a picture a player sees (alpha of 128 or more).
int Seen(const vt_test::Picture& p) {
    int n = 0;
    for (uint32_t px : p.argb) n += (px >> 24) >= 128;
    return n;
}

// The hill's room of the clean campaign: the cup's icon is a picture of its own (ICON_item_cup_lg,
// ui_img/icons/cup.png); each case draws the icon and the room's cup and writes the cup's clues.
class ThingLooks : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(data_ + "/ui_img/icons");
        ASSERT_TRUE(copy_.Edit("ui_img/sprites.lua", "{ \"cup\", \"pot\",", "{ \"pot\","));
        ASSERT_TRUE(vt_test::WriteFile(data_ + "/ui_img/icons_sprites.lua",
                                       "Sprites = {\n"
                                       "   { Name = \"ICON_item_cup_sm\", ImageFile = "
                                       "\"ui_img/icons/cup.png\", SpriteC = 1 },\n"
                                       "   { Name = \"ICON_item_cup_lg\", ImageFile = "
                                       "\"ui_img/icons/cup.png\", SpriteC = 1 },\n"
                                       "}\n"));
    }
    struct Case {
        const char* what;
        vt_test::Picture icon, room;
        const char *english, *german;  // CLUE_cup_1
        std::vector<std::string> lines;
    };
    // The case's pictures and clue texts put into the data.
    void Put(const Case& c) {
        ASSERT_TRUE(vt_test::WritePng(data_ + "/ui_img/icons/cup.png", c.icon));
        ASSERT_TRUE(vt_test::WritePng(data_ + "/rooms/hill/cup.png", c.room));
        for (const auto& [language, text] :
             {std::pair<std::string, std::string>{"english", c.english}, {"german", c.german}}) {
            std::string file = vt_test::ReadFile(clean_ + "/localization/" + language + ".txt");
            const size_t at = file.find("CLUE_cup_1 = ");
            ASSERT_NE(at, std::string::npos);
            file.replace(at, file.find('\n', at) - at, "CLUE_cup_1 = " + text);
            ASSERT_TRUE(vt_test::WriteFile(data_ + "/localization/" + language + ".txt", file));
        }
    }
    void Run(const Case& c) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Put(c));
        const auto r = datacheck_run::RunCheck({"--data", data_});
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, c.lines.empty() ? 0 : 1) << r.out;
        EXPECT_EQ(PrintedLines(r.out), c.lines) << r.out;
    }
    const std::string clean_ = datacheck_run::kCleanGame;
    const datacheck_run::DataCopy copy_{datacheck_run::kCleanGame, "datacheck_thing_looks"};
    const std::string data_ = copy_.Path();
};

const std::string kRoom = "rooms/hill/hill.lua: item_cup: -: ";

// A thing keeps the colours of its kind in every room: a smaller or bolder drawing in them is
// the same thing, a teal one another.
TEST_F(ThingLooks, ADrawingInColoursOtherThanItsOwnPicturesIsAFinding) {
    const Case cases[] = {
        {"its own picture, smaller",
         Cup(kHoney),
         Cup(kHoney, 14.0f),
         "It holds tea.",
         "Er hält Tee.",
         {}},
        {"more outline in its own colours",
         Cup(kHoney),
         Cup(kHoney, 18.0f, 4.0f),
         "It holds tea.",
         "Er hält Tee.",
         {}},
        {"teal where its kind is honey (its rim of teal and plum too)",
         Cup(kHoney),
         Cup(kTeal),
         "It holds tea.",
         "Er hält Tee.",
         {kRoom + "100% of its outline is drawn in hues its own picture (ui_img/icons/cup.png) "
                  "does not show: a thing's edge is its own colours, darker or lighter",
          kRoom + "its colours stray from those of its own picture (ui_img/icons/cup.png) by "
                  "100%: a thing keeps the colours of its kind in every room",
          "2 findings"}},
        {"plum: its rim's colour, all over (its outline too)",
         Cup(kHoney),
         Cup(kPlum),
         "It holds tea.",
         "Er hält Tee.",
         {kRoom + "100% of its outline is drawn in hues its own picture (ui_img/icons/cup.png) "
                  "does not show: a thing's edge is its own colours, darker or lighter",
          kRoom + "its colours stray from those of its own picture (ui_img/icons/cup.png) by "
                  "100%: a thing keeps the colours of its kind in every room",
          "2 findings"}},
    };
    for (const Case& c : cases) Run(c);
}

// A clue's colour, in each language: a word of its own (no "rot" in "Brot"), in any of the
// German endings, shown by the thing's icon and by every room's drawing of it.
TEST_F(ThingLooks, AColourAClueNamesThatThePictureDoesNotShowIsAFinding) {
    const std::string icon = "ui_img/icons/cup.png: item_cup: -: ";
    const Case cases[] = {
        {"a yellow cup", Cup(kButter), Cup(kButter), "Yellow and sour.", "Gelb und sauer.", {}},
        {"golden, golden", Cup(kHoney), Cup(kHoney), "A golden cup.", "Ein goldener Becher.", {}},
        {"bread is no red", Cup(kHoney), Cup(kHoney), "It holds bread.", "Er hält Brot.", {}},
        {"a yellow cup drawn brown in the room and on its icon",
         Cup(0x965834u),
         Cup(0x965834u),
         "Yellow and sour.",
         "Gelb und sauer.",
         {kRoom + "its clue CLUE_cup_1 (english) says \"yellow\", but its picture shows no "
                  "yellow (0% of it)",
          kRoom + "its clue CLUE_cup_1 (german) says \"gelb\", but its picture shows no yellow (0% "
                  "of it)",
          "2 findings"}},
        {"red in one language only, its icon brown",
         Cup(0x965834u),
         Cup(kHoney),
         "A cup.",
         "Ein roter Becher.",
         // (its honey outline, far more saturated than the icon's brown, is another's)
         {kRoom + "100% of its outline is drawn in hues its own picture (ui_img/icons/cup.png) "
                  "does not show: a thing's edge is its own colours, darker or lighter",
          kRoom + "its clue CLUE_cup_1 (german) says \"roter\", but its picture shows no red (0% "
                  "of it)",
          kRoom + "its colours stray from those of its own picture (ui_img/icons/cup.png) by "
                  "72%: a thing keeps the colours of its kind in every room",
          icon + "its clue CLUE_cup_1 (german) says \"roter\", but its picture shows no red (0% "
                 "of it)",
          "4 findings"}},
    };
    for (const Case& c : cases) Run(c);
}

// A part a clue names that sticks out of the thing (a spout, a handle, a string) is drawn, and
// stands out from the ground round it (the hill's is light: a spout of its colour is not seen).
TEST_F(ThingLooks, APartAClueNamesThatDoesNotStandOutIsAFinding) {
    const Case cases[] = {
        {"a plum spout, a tube eight pixels across",
         Cup(kHoney, 18.0f, 1.4f, kPlum, 8.0f),
         Cup(kHoney, 18.0f, 1.4f, kPlum, 8.0f),
         "Tea pours from its spout.",
         "Tee fließt aus der Tülle.",
         {}},
        {"a string instrument names no string",
         Cup(kHoney),
         Cup(kHoney),
         "A round string instrument.",
         "Ein rundes Saiteninstrument.",
         {}},
        {"no spout",
         Cup(kHoney),
         Cup(kHoney),
         "Tea pours from its spout.",
         "Tee fließt aus der Tülle.",
         {kRoom + "its clue CLUE_cup_1 (english) names its spout, but no thin part of its picture "
                  "stands out from what lies round it (0 pixels in thin parts, 0% of them "
                  "standing out)",
          kRoom + "its clue CLUE_cup_1 (german) names its tülle, but no thin part of its picture "
                  "stands out from what lies round it (0 pixels in thin parts, 0% of them "
                  "standing out)",
          "2 findings"}},
        {"a spout in the colour of the ground (a pale edge its own picture lacks)",
         Cup(kHoney, 18.0f, 1.4f, kPlum),
         Cup(kHoney, 18.0f, 1.4f, kGround),
         "Hold it by its handle.",
         "Man hält ihn am Henkel.",
         {kRoom + "28% of its outline is drawn in hues its own picture (ui_img/icons/cup.png) "
                  "does not show: a thing's edge is its own colours, darker or lighter",
          kRoom + "its clue CLUE_cup_1 (english) names its handle, but no thin part of its "
                  "picture stands out from what lies round it (81 pixels in thin parts, 0% of "
                  "them standing out)",
          kRoom + "its clue CLUE_cup_1 (german) names its henkel, but no thin part of its picture "
                  "stands out from what lies round it (81 pixels in thin parts, 0% of them "
                  "standing out)",
          "3 findings"}},
    };
    for (const Case& c : cases) Run(c);
}

// A thing's edge is in its own colours, darker or lighter, over its outer rings: a cyan line
// round a honey rolling pin or a cyan band a pixel inside its rim (a sixth of its pixels: its
// colours stray less than the share a drawing may), a white, black or grey ring round a thing
// drawn in no grey are findings; a darker rim of its own hue, or a darker grey round a grey
// thing, is not.
TEST_F(ThingLooks, AnOutlineInHuesTheThingsOwnPictureDoesNotShowIsAFinding) {
    auto foreign = [](const char* percent) {
        return kRoom + percent +
               "% of its outline is drawn in hues its own picture (ui_img/icons/cup.png) does not "
               "show: a thing's edge is its own colours, darker or lighter";
    };
    // a pin of `body` whose own picture is the plain pin, with a band in `band` `inside` pixels
    // in from its edge
    auto pin = [](const char* what, uint32_t body, uint32_t band, float inside,
                  std::vector<std::string> lines) {
        return Case{what,
                    Pin(body),
                    Pin(body, band, inside),
                    "It rolls dough.",
                    "Es rollt Teig.",
                    std::move(lines)};
    };
    const Case cases[] = {
        pin("its own rim", kHoney, 0, 0.0f, {}),
        pin("an outline of its own hue, darker", kHoney, Mix(kHoney, kPlum, 0.3f), 0.0f, {}),
        pin("a darker grey outline round a grey pin", 0x9A9A9Au, 0x505050u, 0.0f, {}),
        pin("a cyan outline one pixel wide", kHoney, 0x22D3E6u, 0.0f,
            {foreign("100"), "1 finding"}),
        pin("a cyan band a pixel inside its rim (most of its second ring)", kHoney, 0x22D3E6u, 1.4f,
            {foreign("81"), "1 finding"}),
        pin("a white outline", kHoney, 0xFFFFFFu, 0.0f, {foreign("100"), "1 finding"}),
        pin("a black outline", kHoney, 0x010101u, 0.0f, {foreign("100"), "1 finding"}),
        pin("a grey outline round a pin of no grey", kHoney, 0x505050u, 0.0f,
            {foreign("100"), "1 finding"}),
    };
    for (const Case& c : cases) Run(c);
}

// The cheat a player meets with the game's own pictures: the market's pear drawn with a magenta
// outline a pixel wide, a hue near the plum of its own rim but far brighter and more saturated
// than its picture shows it: a ring a player sees at once. Its own drawing is no finding.
TEST_F(ThingLooks, AnOutlineOfItsOwnHueFarBrighterThanItsPictureShowsIsAFinding) {
    const vt_test::Picture icon = datacheck_run::GamePicture("ui_img/item_icons/pear.png");
    const vt_test::Picture pear = datacheck_run::GamePicture("rooms/market/pear.png");
    ASSERT_GT(icon.width, 0);
    ASSERT_GT(pear.width, 0);
    // the pear's outermost seen pixels in magenta
    vt_test::Picture ringed = pear;
    auto seen = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < pear.width && y < pear.height &&
               (pear.At(x, y) >> 24) >= 128;
    };
    for (int y = 0; y < pear.height; ++y)
        for (int x = 0; x < pear.width; ++x)
            if (seen(x, y) &&
                (!seen(x - 1, y) || !seen(x + 1, y) || !seen(x, y - 1) || !seen(x, y + 1)))
                ringed.argb[size_t(y) * size_t(pear.width) + size_t(x)] = 0xFFE020C0u;
    Run({"the pear as the market draws it",
         icon,
         pear,
         "A sweet fruit.",
         "Eine suesse Frucht.",
         {}});
    SCOPED_TRACE("the pear in a magenta ring");
    ASSERT_NO_FATAL_FAILURE(Put({"", icon, ringed, "A sweet fruit.", "Eine suesse Frucht.", {}}));
    const auto r = datacheck_run::RunCheck({"--data", data_});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 1) << r.out;
    const std::vector<std::string> lines = PrintedLines(r.out);
    const bool told = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind(kRoom, 0) == 0 &&
               l.find("100% of its outline is drawn in hues its own picture") != std::string::npos;
    });
    EXPECT_TRUE(told) << r.out;
}

// A thing is seen at no less than a fair share of its size elsewhere (its icon, its drawings in
// other rooms): a lemon shrunk to a speck in its frame is a finding, one a little smaller is not.
TEST_F(ThingLooks, AThingShrunkToASpeckInItsFrameIsAFinding) {
    const vt_test::Picture icon = Cup(kButter), speck = Cup(kButter, 6.0f, 1.0f);
    const std::string percent =
        std::to_string(int(std::lround(100.0f * float(Seen(speck)) / float(Seen(icon)))));
    const Case cases[] = {
        {"three quarters of its size",
         icon,
         Cup(kButter, 15.0f),
         "It is sour.",
         "Sie ist sauer.",
         {}},
        {"a speck",
         icon,
         speck,
         "It is sour.",
         "Sie ist sauer.",
         {kRoom + "it shows " + std::to_string(Seen(speck)) + " pixels, " + percent + "% of the " +
              std::to_string(Seen(icon)) +
              " it shows elsewhere (its icon, its drawings in other rooms): a speck a player does "
              "not find",
          "1 finding"}},
    };
    for (const Case& c : cases) Run(c);
}

// A thing is judged by its extent and shape as well: its lower part alone (a lemon cut to a
// half-moon, most of its pixels kept) or a lemon drawn twice as wide is another thing; the same
// shape a little smaller is not.
TEST_F(ThingLooks, AThingCutToAPartOrDrawnInAnotherShapeIsAFinding) {
    const vt_test::Picture icon = Oval(20.0f, 14.0f), half = LowerPart(icon, 0.55f),
                           wide = Oval(28.0f, 7.0f);
    // the half keeps more than the share of pixels a speck would have
    ASSERT_GT(float(Seen(half)), 0.4f * float(Seen(icon)));
    auto line = [&](const vt_test::Picture& p) {
        return kRoom + "it shows " + SeenBox(p) + " pixels of the " + SeenBox(icon) +
               " it shows elsewhere (its icon, its drawings in other rooms): a part or another "
               "shape of it is another thing";
    };
    const Case cases[] = {
        {"a little smaller", icon, Oval(17.0f, 12.0f), "It is sour.", "Sie ist sauer.", {}},
        {"its lower 45%", icon, half, "It is sour.", "Sie ist sauer.", {line(half), "1 finding"}},
        {"drawn twice as wide",
         icon,
         wide,
         "It is sour.",
         "Sie ist sauer.",
         {line(wide), "1 finding"}},
    };
    for (const Case& c : cases) Run(c);
}

// A thing known by its thin parts (a pan by its handle, an axe by its haft) shows them whether
// its clues name them or not; a spout is a tube five pixels across or more along most of its
// length, and one of two pixels is no spout a player sees.
TEST_F(ThingLooks, ThinPartsAThingIsKnownByOrTooNarrowToSeeAreFindings) {
    struct Thin {
        const char* what;
        vt_test::Picture room;
        const char* english;
        const char* german;
        std::vector<std::string> lines;  // patterns
    };
    const Thin cases[] = {
        {"a pan with a plum handle", Pan(kHoney, kPlum), "It fries eggs.", "Sie brät Eier.", {}},
        {"a pan whose handle is the ground's colour",
         Pan(kHoney, kGround),
         "It fries eggs.",
         "Sie brät Eier.",
         {"rooms/hill/hill\\.lua: item_cup: -: it is known by its thin parts \\(a handle, a "
          "grip, legs\\), but they do not stand out from what lies round it \\([0-9]+ pixels "
          "in thin parts, [0-9]% of them standing out\\): what shows of it reads as another "
          "thing",
          "1 finding"}},
        {"a plum spout four pixels wide: a line, no tube",
         Cup(kHoney, 18.0f, 1.4f, kPlum, 4.0f),
         "Tea pours from its spout.",
         "Tee fließt aus der Tülle.",
         {"rooms/hill/hill\\.lua: item_cup: -: its clue CLUE_cup_1 \\(english\\) names its "
          "spout, but its spout is narrower than 5 pixels over most of its length: its body "
          "alone reads as another thing",
          "rooms/hill/hill\\.lua: item_cup: -: its clue CLUE_cup_1 \\(german\\) names its "
          "tülle, but its spout is narrower than 5 pixels over most of its length: its body "
          "alone reads as another thing",
          "2 findings"}},
        {"a plum spout two pixels wide: seen nowhere",
         Cup(kHoney, 18.0f, 1.4f, kPlum, 2.0f),
         "Tea pours from its spout.",
         "Tee fließt aus der Tülle.",
         {"rooms/hill/hill\\.lua: item_cup: -: its clue CLUE_cup_1 \\(english\\) names its "
          "spout, but its spout is narrower than 5 pixels .*",
          "rooms/hill/hill\\.lua: item_cup: -: its clue CLUE_cup_1 \\(english\\) names its "
          "spout, but no thin part of its picture stands out from what lies round it \\(0 "
          "pixels in thin parts, 0% of them standing out\\)",
          "rooms/hill/hill\\.lua: item_cup: -: its clue CLUE_cup_1 \\(german\\) names its "
          "tülle, but its spout is narrower than 5 pixels .*",
          "rooms/hill/hill\\.lua: item_cup: -: its clue CLUE_cup_1 \\(german\\) names its "
          "tülle, but no thin part of its picture stands out from what lies round it \\(0 "
          "pixels in thin parts, 0% of them standing out\\)",
          "4 findings"}},
    };
    for (const Thin& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Put({c.what, c.room, c.room, c.english, c.german, {}}));
        const auto r = datacheck_run::RunCheck({"--data", data_});
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, c.lines.empty() ? 0 : 1) << r.out;
        const std::vector<std::string> lines = PrintedLines(r.out);
        ASSERT_EQ(lines.size(), c.lines.size()) << r.out;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(std::regex_match(lines[i], std::regex(c.lines[i]))) << lines[i];
    }
}

}  // namespace thing_looks
