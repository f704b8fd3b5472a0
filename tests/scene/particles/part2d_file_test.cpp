// The .p2d file: the round trip (load, save, load, save gives the same bytes), the written form,
// the defaults of missing or mistyped keys, death rules and forces in files, image names with
// backslashes, and files that cannot be read or written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/particles/part2d.h"
#include "scene/particles/part2d_force.h"
#include "support/particle_fixture.h"

using math::Vec2;
using part2d::Part2D;
using part2d::PartGroup;
using particletest::ParticleTest;

namespace {

// Every key of a group, a death rule and one force of each kind, in a style the writer does not
// use (short numbers, booleans, odd spacing, a backslash in the image name).
const char* const kFull = R"(-- a hand-written effect
Part2D = {
  { Image = "fx\\dot.tga", MaxC = 50, Additive = true, LockRect = 1, LockSize = false,
    FuzzyBirth = {0.01,0.02}, SizeFromMin = {0.01,0.01}, SizeFromMax = {0.02,0.02},
    SizeToMin = {0,0}, SizeToMax = {0.005,0.005}, Lifespan = {0.5,1.0},
    MinSpeed = {-0.1,-0.2}, MaxSpeed = {0.1,-0.1}, Offset = {0,0.05},
    StretchSpeed = 0.25, MinSpeedMag = 0.05, GenRate = 0.02, IsSecondary = 0, TriggerIndex = 1,
    Color = { {1,1,1,1}, {1,0.5,0,0} },
    PartDie = { Type = "Part_Direction", Group = 1, Probability = 0.33 },
    Forces = { { Type = "linear", Force = {0, 0.5} },
               { Type = "Attractor", Offset = {0.1,0}, Magnitude = 2, AttractorType = "InvSqr" },
               { Type = "killplane", Height = 0.9 },
               { Type = "sphereex", Offset = {0,0}, Magnitude = 0.1, BounceForce = 0.8, Action = "KILL" },
               { Type = "path", Speed = 3, Amplitude = 0.5, ClosePath = true, MinSpeed = 0.1 },
               { Type = "steer", SteeringForce = 2, MaxSpeed = 0.4, Destination = {0.5,0.5} } } },
  "not a group",
  { IsSecondary = true, Image = "fx/dot.tga" },
}
)";

// Adds nothing to ParticleTest; it only gives these tests a suite name of their own. The captured
// log, log_, is inherited.
class P2DFileTest : public ParticleTest {};

}  // namespace

// The hand-written text is not compared with the saved one: the first save changes its spacing,
// number format and booleans. The promise is that the writer's own output is stable, so a file it
// wrote loads and saves again without changing a byte.
TEST_F(P2DFileTest, LoadSaveLoadSaveGivesTheSameBytes) {
    PutText("effects/full.p2d", kFull);
    Part2D first;
    ASSERT_TRUE(first.Load("effects/full.p2d"));
    EXPECT_EQ(first.name, "effects/full.p2d");
    ASSERT_EQ(first.GetGroupCount(), 2);  // the string entry is skipped
    ASSERT_TRUE(first.Save("effects/one.p2d"));
    // A fresh object is needed here. Load appends to the groups already present, so loading into
    // `first` would give four groups and a different second file.
    Part2D second;
    ASSERT_TRUE(second.Load("effects/one.p2d"));
    ASSERT_TRUE(second.Save("effects/two.p2d"));
    const std::string one = ReadAll("effects/one.p2d"), two = ReadAll("effects/two.p2d");
    EXPECT_EQ(one, two);
    // The backslash came back as a forward slash.
    EXPECT_EQ(second.GetGroup(0)->Image, "fx/dot.tga");
    EXPECT_TRUE(second.GetGroup(0)->HasImage());
    // Looks for the whole line, with its six spaces, quotes and comma, so the slash is known to be
    // turned around in the file itself and not only when it is read back.
    EXPECT_NE(one.find("      Image = \"fx/dot.tga\",\n"), std::string::npos);
}

// The values are read after a load, a save and another load, so a key that either the reader or
// the writer drops shows up here. The byte comparison above cannot show that: a key the reader
// ignores would be missing from both saved files alike.
TEST_F(P2DFileTest, EverySettingSurvivesTheRoundTrip) {
    PutText("effects/full.p2d", kFull);
    Part2D saved;
    ASSERT_TRUE(saved.Load("effects/full.p2d"));
    ASSERT_TRUE(saved.Save("effects/out.p2d"));
    Part2D p;
    ASSERT_TRUE(p.Load("effects/out.p2d"));
    const PartGroup& g = *p.GetGroup(0);
    EXPECT_EQ(g.MaxC, 50);
    EXPECT_TRUE(g.Additive);
    // The source gives LockRect as the number 1 and Additive and LockSize as booleans. The writer
    // puts out 0 or 1 for all three, so both spellings have to be read for these checks to hold.
    EXPECT_TRUE(g.LockRect);
    EXPECT_FALSE(g.LockSize);
    // Exact float comparison works because the writer prints six decimals and the values in kFull
    // need fewer: 0.02 is written as 0.020000 and parses to the same float.
    EXPECT_EQ(g.FuzzyBirth.y, 0.02f);
    EXPECT_EQ(g.SizeToMax.x, 0.005f);
    EXPECT_EQ(g.MinSpeed.y, -0.2f);
    EXPECT_EQ(g.Offset.y, 0.05f);
    EXPECT_EQ(g.StretchSpeed, 0.25f);
    EXPECT_EQ(g.MinSpeedMag, 0.05f);
    EXPECT_EQ(g.GenRate, 0.02f);
    EXPECT_EQ(g.TriggerIndex, 1);
    ASSERT_EQ(g.Color.size(), 2u);
    EXPECT_EQ(g.Color[1].y, 0.5f);
    ASSERT_NE(g.death_rule, nullptr);
    // The source says "Part_Direction": kinds are matched without regard to case, and the rule
    // reports its own lower-case name.
    EXPECT_STREQ(g.death_rule->TypeName(), "part_direction");
    EXPECT_EQ(g.death_rule->Group, 1);
    // The file holds a fraction, the rule a whole percentage. 0.33 becomes 33, is written as
    // 0.330000 and must become 33 again; a conversion that lost a fraction on the way would show
    // as 32.
    EXPECT_EQ(g.death_rule->Probability, 33);
    // Forces keep their order in the file, so the indices below follow kFull: 1 is the attractor,
    // 3 the sphere, 4 the path and 5 the steer. The dynamic_casts then confirm the kind in each
    // place.
    ASSERT_EQ(g.forces.size(), 6u);
    auto* attractor = dynamic_cast<part2d::P2DForceAttractor*>(g.forces[1].get());
    ASSERT_NE(attractor, nullptr);
    EXPECT_EQ(attractor->AttractorType, part2d::P2DForceAttractor::INVSQR);
    EXPECT_EQ(attractor->Magnitude, 2.0f);
    auto* sphere = dynamic_cast<part2d::P2DForceSphereEx*>(g.forces[3].get());
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->Action, part2d::P2DForceSphereEx::KILL);
    // For a sphere, the file's Magnitude is the radius. The square is a derived value with no key
    // in kFull, so loading has to work it out along with the radius.
    EXPECT_EQ(sphere->radius_sqr, 0.1f * 0.1f);
    EXPECT_EQ(sphere->BounceForce, 0.8f);
    auto* path = dynamic_cast<part2d::P2DForcePath*>(g.forces[4].get());
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->ClosePath);
    EXPECT_EQ(path->Speed, 3.0f);
    auto* steer = dynamic_cast<part2d::P2DForceSteer*>(g.forces[5].get());
    ASSERT_NE(steer, nullptr);
    EXPECT_EQ(steer->Destination.x, 0.5f);
    EXPECT_TRUE(p.GetGroup(1)->IsSecondary);
}

// The group is built in code, so the untouched fields show the defaults of CreateGroup. They are
// not the loader's: LockRect is written as 1 and MaxSpeed as zero here, while a loaded group
// without those keys gets false and (0.1, 0.01).
TEST_F(P2DFileTest, WrittenFormFollowsTheWritersLayout) {
    Part2D p;
    PartGroup* g = p.CreateGroup();
    g->Image = "fx/dot.tga";
    g->MaxC = 8;
    g->AddColor(1.0f, 0.5f, 0.25f, 1.0f);
    // Group 0 at 50 percent; the file shows the chance as the fraction 0.500000.
    g->death_rule = std::make_unique<part2d::PartDie>(&p, 0, 50);
    // The static_cast relies on "killplane" being a known kind, for which AddForce returns that
    // type; for an unknown kind it returns null.
    static_cast<part2d::P2DForceKillPlane*>(g->AddForce("killplane"))->Height = 0.75f;
    ASSERT_TRUE(p.Save("form.p2d"));
    // Every byte counts, including the spaces before line ends and the blank line at the end.
    // GenRate, 1/60 by default, is rounded to 0.016667; that text then stays the same in later
    // saves.
    const std::string expected =
        "Part2D = \n"
        "{ \n"
        "   { \n"
        "      Image = \"fx/dot.tga\",\n"
        "      MaxC = 8,\n"
        "      Additive = 0,\n"
        "      LockRect = 1,\n"
        "      LockSize = 0,\n"
        "      FuzzyBirth = { 0.000000, 0.000000 },\n"
        "      SizeFromMin = { 0.000000, 0.000000 },\n"
        "      SizeFromMax = { 0.000000, 0.000000 },\n"
        "      SizeToMin = { 0.100000, 0.010000 },\n"
        "      SizeToMax = { 0.100000, 0.010000 },\n"
        "      Lifespan = { 0.400000, 1.000000 },\n"
        "      MinSpeed = { 0.000000, 0.000000 },\n"
        "      MaxSpeed = { 0.000000, 0.000000 },\n"
        "      Offset = { 0.000000, 0.000000 },\n"
        "      StretchSpeed = 0.000000,\n"
        "      MinSpeedMag = -1.000000,\n"
        "      GenRate = 0.016667,\n"
        "      IsSecondary = 0,\n"
        "      TriggerIndex = -1,\n"
        "      Color = \n"
        "      { \n"
        "         { 1.000000, 0.500000, 0.250000, 1.000000 }, \n"
        "      }, \n"
        "      PartDie = \n"
        "      { \n"
        "         Type = \"part_rebirth\",\n"
        "         Group = 0,\n"
        "         Probability = 0.500000,\n"
        "      }, \n"
        "      Forces = \n"
        "      { \n"
        "         { \n"
        "            Type = \"killplane\",\n"
        "            Height = 0.750000,\n"
        "         }, \n"
        "      }, \n"
        "   }, \n"
        "}\n"
        "\n";
    EXPECT_EQ(ReadAll("form.p2d"), expected);
}

// The first group has no keys at all and the second has keys of the wrong type: a string for a
// number or a flag, three numbers for a pair, a number for a death rule. Both must end up with the
// same values, so one loop checks them.
TEST_F(P2DFileTest, MissingOrMistypedKeysTakeTheirDefaults) {
    PutText("effects/empty.p2d",
            "Part2D = { {}, { MaxC = 'many', LockRect = 'yes', Lifespan = {1, 2, 3},\n"
            "  Color = { {1, 0} }, Forces = { { Force = {0, 1} }, 5 }, PartDie = 3 } }\n");
    Part2D p;
    ASSERT_TRUE(p.Load("effects/empty.p2d"));
    ASSERT_EQ(p.GetGroupCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const PartGroup& g = *p.GetGroup(unsigned(i));
        EXPECT_EQ(g.MaxC, 100);
        // The loader applies defaults of its own here: LockRect is off and MaxSpeed is (0.1,
        // 0.01), unlike in a group made by CreateGroup.
        EXPECT_FALSE(g.LockRect);
        EXPECT_EQ(g.MaxSpeed.x, 0.1f);
        EXPECT_EQ(g.MaxSpeed.y, 0.01f);
        EXPECT_EQ(g.SizeToMin.y, 0.01f);
        EXPECT_EQ(g.Lifespan.x, 0.4f);
        EXPECT_EQ(g.MinSpeedMag, -1.0f);
        EXPECT_EQ(g.GenRate, 1.0f / 60.0f);
        EXPECT_EQ(g.TriggerIndex, -1);
        EXPECT_FALSE(g.HasImage());
        EXPECT_EQ(g.death_rule, nullptr);
        // Groups are named by position counted from one: index 0 is GROUP_1.
        EXPECT_EQ(g.name, "GROUP_" + std::to_string(i + 1));
    }
    const PartGroup& second = *p.GetGroup(1);
    // { 1, 0 } is not a colour: it counts as white.
    ASSERT_EQ(second.Color.size(), 1u);
    EXPECT_EQ(second.GetRamp()[0], 0xFFFFFFFFu);
    // A force without Type is linear (loaded default (0, -0.98), here (0, 1)); 5 is skipped.
    ASSERT_EQ(second.forces.size(), 1u);
    EXPECT_EQ(second.forces[0]->kind, part2d::FORCE_LINEAR);
    EXPECT_EQ(static_cast<part2d::P2DForceLinear*>(second.forces[0].get())->Force.y, 1.0f);
}

// An effect at its bound: a billion particles that live a billion seconds. The group gets the
// slots a group may have, told once with the file, row and field.
TEST_F(P2DFileTest, AGroupAskingForMoreSlotsThanAGroupHasIsCutAndTold) {
    // The second row asks for no slots, so the file's total stays at exactly 100000 once the first
    // row is cut. That keeps the bound on the whole file out of this test.
    PutText("effects/huge.p2d",
            "Part2D = { { MaxC = 1e9, GenRate = 0, Lifespan = { 1e9, 1e9 } }, { MaxC = 0 } }\n");
    Part2D p;
    ASSERT_TRUE(p.Load("effects/huge.p2d"));
    ASSERT_EQ(p.GetGroupCount(), 2);
    EXPECT_EQ(p.GetGroup(0)->MaxC, PartGroup::kMaxSlots);
    EXPECT_EQ(log_.Count("effects/huge.p2d: row 1: MaxC is more than 100000; the group gets "
                         "100000"),
              1);
    // The cut is told once: neither of these other warnings may follow it for the same group.
    EXPECT_FALSE(log_.Has("asks for"));
    EXPECT_FALSE(log_.Has("add up to"));
}

// The groups of one file share one bound, in file order: 256 groups of 100,000 would be 25.6
// million slots for every copy of the effect. The group across the bound gets what is left,
// the ones after it none, told in one line with the file; no slot is made by loading.
TEST_F(P2DFileTest, TheGroupsOfAFileShareOneBoundOfSlots) {
    struct Case {
        const char* label;
        std::string groups;      // the Part2D table's entries
        std::vector<int> max_c;  // what the groups get
        const char* line;        // told after "effects/<label>.p2d: ", or null
    };
    // Each copy is followed by a comma, the last one too, which a Lua table allows.
    auto repeat = [](const std::string& group, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += group + ", ";
        return s;
    };
    // The first group takes all 100000 slots and the other 255 get none.
    std::vector<int> first_of_256(256, 0);
    first_of_256[0] = 100000;
    // Rows are counted as table entries, so in "across" the string is row 2 and the group cut is
    // row 3: 60000 + 60000 + 5 = 120005, and 100000 - 60000 leaves it 40000. Each group is cut to
    // its own limit before adding, so in "last" 1e9 counts as 100000 and the sum is 100003.
    const Case cases[] = {
        {"real", "{ MaxC = 80 }, { MaxC = 120 }, { MaxC = 40 }", {80, 120, 40}, nullptr},
        {"exactly", "{ MaxC = 60000 }, { MaxC = 40000 }", {60000, 40000}, nullptr},
        {"across",
         "{ MaxC = 60000 }, 'not a group', { MaxC = 60000 }, { MaxC = 5 }",
         {60000, 40000, 0},
         "the groups' MaxC add up to 120005, more than 100000 a file: row 3 gets 40000, the rows "
         "after it none"},
        {"last",
         "{ MaxC = 3 }, { MaxC = 1e9 }",
         {3, 99997},
         "the groups' MaxC add up to 100003, more than 100000 a file: row 2 gets 99997"},
        {"multiplied", repeat("{ MaxC = 100000, GenRate = 1e-9, Lifespan = { 1e9, 1e9 } }", 256),
         first_of_256,
         "the groups' MaxC add up to 25600000, more than 100000 a file: the rows from 2 on get "
         "none"},
        {"one over",
         "{ MaxC = 100000 }, { MaxC = 1 }",
         {100000, 0},
         "the groups' MaxC add up to 100001, more than 100000 a file: row 2 gets none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The label is part of the file name, which keeps the log lines of the cases apart, as
        // log_ gathers them over the whole loop.
        const std::string file = std::string("effects/") + c.label + ".p2d";
        PutText(file, "Part2D = { " + c.groups + " }\n");
        // The counter covers all particle arrays, so only its change during the load means
        // anything.
        const long long made = part2d::ParticleArray::SlotsMade();
        Part2D p;
        ASSERT_TRUE(p.Load(file));
        EXPECT_EQ(part2d::ParticleArray::SlotsMade(), made);
        std::vector<int> got;
        for (int i = 0; i < p.GetGroupCount(); ++i) got.push_back(p.GetGroup(unsigned(i))->MaxC);
        EXPECT_EQ(got, c.max_c);
        if (c.line)
            EXPECT_EQ(log_.Count(file + ": " + c.line), 1) << log_.All();
        else
            EXPECT_FALSE(log_.Has(file + ":")) << log_.All();
    }
}

// Colour channels of NaN, infinity or past the int range pack as 0 (the conversion to int
// was undefined for them); ordinary values keep their low 8 bits, alpha included.
TEST_F(P2DFileTest, ColoursOfNoFiniteOrHugeValuesPackAsZero) {
    // Lua divides in floating point, so 0/0 gives NaN and 1/0 infinity instead of an error.
    PutText("effects/odd_colours.p2d",
            "Part2D = { { Color = { { 0/0, 1/0, 1e30, 1 }, { -1e12, 0.5, 1.5, 1 } } } }\n");
    Part2D p;
    ASSERT_TRUE(p.Load("effects/odd_colours.p2d"));
    ASSERT_EQ(p.GetGroupCount(), 1);
    const PartGroup& g = *p.GetGroup(0);
    ASSERT_EQ(g.Color.size(), 2u);
    // The ramp starts at the first colour and ends at the last. The fourth channel is alpha and
    // goes in the top byte, so an alpha of 1 gives FF while the three odd channels give 00.
    EXPECT_EQ(g.GetRamp()[0], 0xFF000000u);
    // 0.5 x 255 = 127, 1.5 x 255 = 382 -> 126.
    EXPECT_EQ(g.GetRamp()[PartGroup::kRampSize - 1], 0xFF007F7Eu);
}

// Entries that name little more than their kind show what the loader fills in. Unknown option
// words fall back to a default, while an unknown force or death rule kind is dropped.
TEST_F(P2DFileTest, LoadedDefaultsOfForcesAndDeathRules) {
    PutText("effects/kinds.p2d",
            "Part2D = { { Forces = { {Type='linear'}, {Type='attractor', AttractorType='spiral'},\n"
            "  {Type='sphereex', Action='wobble'}, {Type='gravity'} },\n"
            "  PartDie = { Probability = 1.5 } },\n"
            "  { PartDie = { Type = 'explode' } }, { PartDie = { Probability = 0.5 } } }\n");
    Part2D p;
    ASSERT_TRUE(p.Load("effects/kinds.p2d"));
    const PartGroup& g = *p.GetGroup(0);
    ASSERT_EQ(g.forces.size(), 3u);  // the unknown kind adds nothing
    EXPECT_EQ(static_cast<part2d::P2DForceLinear*>(g.forces[0].get())->Force.y, -0.98f);
    EXPECT_EQ(static_cast<part2d::P2DForceAttractor*>(g.forces[1].get())->AttractorType,
              part2d::P2DForceAttractor::CONSTANT);
    auto* sphere = static_cast<part2d::P2DForceSphereEx*>(g.forces[2].get());
    // MOVE is the loader's fallback for an unknown word. A sphere made by AddForce and left alone
    // bounces instead.
    EXPECT_EQ(sphere->Action, part2d::P2DForceSphereEx::MOVE);
    EXPECT_EQ(sphere->radius, 0.1f);
    EXPECT_EQ(sphere->BounceForce, 0.9f);
    ASSERT_NE(g.death_rule, nullptr);
    EXPECT_STREQ(g.death_rule->TypeName(), "part_rebirth");
    EXPECT_EQ(g.death_rule->Group, 0);
    // The chance is not clamped on loading: 1.5 becomes 150 percent.
    EXPECT_EQ(g.death_rule->Probability, 150);
    // 'explode' is no known rule, so the group has none; a rule without a Type, as in the first
    // and third groups, is a rebirth.
    EXPECT_EQ(p.GetGroup(1)->death_rule, nullptr);
    EXPECT_EQ(p.GetGroup(2)->death_rule->Probability, 50);
}

TEST_F(P2DFileTest, LoadingTwiceAppendsAndAMissingTableGivesNoGroups) {
    PutText("effects/one.p2d", "Part2D = { { MaxC = 3 } }\n");
    PutText("effects/none.p2d", "Something = 1\n");
    Part2D p;
    ASSERT_TRUE(p.Load("effects/one.p2d"));
    ASSERT_TRUE(p.Load("effects/one.p2d"));
    EXPECT_EQ(p.GetGroupCount(), 2);
    // Numbering goes on from the groups already there instead of starting again with each file.
    EXPECT_EQ(p.GetGroup(1)->name, "GROUP_2");
    Part2D q;
    // A readable file without a Part2D table is an empty effect, not a failure.
    EXPECT_TRUE(q.Load("effects/none.p2d"));
    EXPECT_EQ(q.GetGroupCount(), 0);
}

// A file of more groups than the engine draws is refused whole, with one line.
TEST_F(P2DFileTest, FileOfTooManyGroupsKeepsTheFirstOnes) {
    // The file is run as a Lua script, so a loop can build its rows. With MaxC = 1 the 256 groups
    // kept need only 256 slots, far below the file's bound of 100000, so only the limit on rows
    // acts.
    PutText("effects/many.p2d", "Part2D = {} for i = 1, 100000 do Part2D[i] = { MaxC = 1 } end");
    PutText("effects/most.p2d", "Part2D = {} for i = 1, 256 do Part2D[i] = { MaxC = 1 } end");
    Part2D p;
    // Passing the limit does not fail the load: the first 256 rows are kept and 100000 - 256 =
    // 99744 are reported as left out.
    EXPECT_TRUE(p.Load("effects/many.p2d"));
    EXPECT_EQ(p.GetGroupCount(), 256);
    EXPECT_EQ(log_.Count("effects/many.p2d: Part2D has 100000 rows, more than 256: 99744 left "
                         "out, past row 256"),
              1)
        << log_.All();
    Part2D q;
    EXPECT_TRUE(q.Load("effects/most.p2d"));
    EXPECT_EQ(q.GetGroupCount(), 256);
    // The log still holds the line about the other file, so the search names this file's own row
    // count. Exactly 256 rows is within the limit.
    EXPECT_FALSE(log_.Has("Part2D has 256 rows"));
}

TEST_F(P2DFileTest, FilesThatCannotBeReadOrWrittenAreReported) {
    PutText("effects/broken.p2d", "Part2D = { {\n");
    Part2D p;
    // A successful load sets the name to the path, so a name of its own shows that a failed one
    // leaves the object as it was.
    p.name = "before";
    EXPECT_FALSE(p.Load("effects/broken.p2d"));
    EXPECT_FALSE(p.Load("effects/absent.p2d"));
    EXPECT_EQ(p.name, "before");
    EXPECT_EQ(p.GetGroupCount(), 0);
    // The broken file, whose braces are never closed, and the absent one are reported with the
    // same wording; the leading tab and space are part of the message.
    EXPECT_TRUE(log_.Has("\t Error loading Particle system object effects/broken.p2d"));
    EXPECT_TRUE(log_.Has("\t Error loading Particle system object effects/absent.p2d"));
    // Gives Save a group to write, so that the missing folder is what makes it fail. Save does not
    // create folders.
    p.CreateGroup();
    EXPECT_FALSE(p.Save("no/such/folder/x.p2d"));
    EXPECT_TRUE(log_.Has("Unable to open WriteLua file at no/such/folder/x.p2d"));
}
