// The editors' help and status texts are the ones content makers know, character for character.
#include <gtest/gtest.h>

#include <string>

#include "editor/framework/editor_main.h"
#include "editor/particles/color_ramp.h"
#include "editor/particles/part_editor.h"
#include "editor/particles/value_brushes.h"

namespace {

// One row of the comparison table. The name is used just to say which text failed; both texts are
// held as std::string, so == compares characters and not addresses.
struct Text {
    const char* name;
    std::string actual;
    std::string expected;
};

// Compares whole strings, so spelling, tabs and trailing blanks all count, and a change to an
// editor's text has to be made here too. Neighbouring literals are joined by the compiler: a break
// between them in the table adds nothing to the text, only \n does. The status entry is compared
// as a raw printf format, whose placeholders must keep matching the arguments passed with it.
TEST(EditorTexts, HelpAndStatusTextsAreAsWritten) {
    const Text texts[] = {
        {"framework", editor::EditorMain::kDefaultHelp,
         "Editor Help [H]:\t\t\t\t\t\t\n(C): Build continuous barrier\t\t\t\n(B): Build discreet "
         "barrier\t\t\t\n(P): Place platforms\t\t\t\t\t\n(W): Place Waypoint\t\t\t\t\t\n(S): Place "
         "Startpoint\t\t\t\t\t\n\n\n(1): Place ingame decals\t\t\t\t\n(3): Place "
         "AI\t\t\t\t\t\t\t\n(4): Place Animations\t\t\t\t\t\n(5): Place FG decals\t\t\t\t\t\n(6): "
         "Place FG animatinos\t\t\t\t\n(9): Place Action Bubbles\t\t\t\t\n(0): Place Interactive "
         "Objects\t\n(F9): Save\t\t\t\t\t\t\t\t\n(F10): Load\t\t\t\t\t\t\t\n"},
        {"particle editor", part2d::PartEditor::kHelp,
         "Editor Help [H]:\t\t\t\t\t\t\n(1) : Create/delete groups\t\t\t\t\n(2) : Set "
         "Texture\t\t\t\t\t\t\n(3) : Set Initial force\t\t\t\t\n(4) : Set intial and final "
         "size\t\t\n(5) : Gravity\t\t\t\t\t\t\t\n(6) : Min/Max lifespan\t\t\t\t\t\n(7) : Stretch "
         "particle speed\t\t\t\n(0) : Color ramp\t\t\t\t\t\t\n\t\t\t\t\t\t\t\t\t\t\nTAB : Toggle "
         "continuous/burst generation \n(A) : Toggle additive blending on/off\t\n(R) : Toggle "
         "force rectangular on/off\t\n(S) : Toggle force constant size on/off\t\n(F) : Force "
         "single offset on/off\t\t\n\t\t\t\t\t\t\t\t\t\t\n(U) : Toggle UI off\t\t\t\t\t\n(H) : "
         "Toggle Help text off\t\t\t\t\n(D) : Toggle Debug Draw on/off\t\t\t\n(F9)\t: "
         "Save\t\t\t\t\t\t\t\n(F10)  : Load\t\t\t\t\t\t\t\n"},
        {"status", part2d::PartEditor::kStatus,
         "Force offset\t\t\t: %sMax PartC              : %i\nParts / second\t        : "
         "%i\nParticle lifespan      : (%1.2f to %1.2f)\nSprite\t                : %s\nInitial "
         "Size           : (%.2f, %.2f) to (%.2f, %.2f) \nFinal Size             : (%.2f, %.2f) to "
         "(%.2f, %.2f) \nStretch Speed\t\t\t: (%.2f), %s, %s"},
        {"groups", part2d::GroupBrush::kHelp,
         "[LMB]:\tSelect group \n[RMB]: Delete group \n[CTRL+LMB]: Create new group\n[ALT+LMB]: "
         "Resize group\n[SHIFT+MOVE]: Move Group\n[UP/DOWN]: Increase/Decrease the number of "
         "particle\n"},
        {"initial force", part2d::InitialForceBrush::kHelp,
         "[LMB]:\tDefine min/max nodes \n[RMB]: Clear last node nodes "},
        {"gravity", part2d::GravityBrush::kHelp, "[LMB] set gravity direction and magnitude"},
        {"lifespan", part2d::LifespanBrush::kHelp,
         "[LMB]:\tDefine min/max nodes \n[RMB]: Clear last node nodes "},
        {"stretch", part2d::StretchPartBrush::kHelp,
         "[LMB] Set speed-stretching\n[RMB] Clear speed-stretch"},
        {"size", part2d::ParticleSizeBrush::kHelp,
         "[LMB]:\tDefine Size \n[RMB]: Clear any set nodes "},
        {"colour ramp", editor::ColorRampBrush::kHelp,
         "[LMB] Click on the wheel to select colors[LMB] Click on the current color to add it to "
         "the ramp[RMB] Remove the last color added to the ramp"},
    };
    // EXPECT rather than ASSERT, so one differing text doesn't hide the others.
    for (const Text& t : texts) EXPECT_EQ(t.actual, t.expected) << t.name;
}

// Hue is a fraction of a full turn, not degrees: 0 is red, 1/3 green, 2/3 blue. At 0.25 the hue is
// 1.5 sixths of the way round, between yellow and green, which gives half red and full green. The
// last two rows are the edge cases: without saturation the result is grey at the given lightness,
// and at lightness 1 it is white, whatever the hue.
TEST(EditorTexts, HslGivesTheStandardColours) {
    struct Case {
        float h, s, l;
        float r, g, b;
    } cases[] = {
        {0.0f, 1.0f, 0.5f, 1.0f, 0.0f, 0.0f},        {1.0f / 3.0f, 1.0f, 0.5f, 0.0f, 1.0f, 0.0f},
        {2.0f / 3.0f, 1.0f, 0.5f, 0.0f, 0.0f, 1.0f}, {0.25f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f},
        {0.4f, 0.0f, 0.3f, 0.3f, 0.3f, 0.3f},        {0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const math::Vec4 rgb = editor::HslToRgb(c.h, c.s, c.l);
        // The tolerance leaves room for float rounding in thirds and sixths of a turn.
        EXPECT_NEAR(rgb.x, c.r, 0.002f) << c.h << " " << c.s << " " << c.l;
        EXPECT_NEAR(rgb.y, c.g, 0.002f) << c.h << " " << c.s << " " << c.l;
        EXPECT_NEAR(rgb.z, c.b, 0.002f) << c.h << " " << c.s << " " << c.l;
    }
    // Arguments come as red, green, blue, alpha, but alpha ends up in the top byte. Channels are
    // truncated, not rounded: 0.5 * 255 = 127.5 becomes 127, which is 0x7F and not 0x80.
    EXPECT_EQ(editor::PackArgb(1.0f, 0.5f, 0.0f, 1.0f), 0xFFFF7F00u);
}

}  // namespace
