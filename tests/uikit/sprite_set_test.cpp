// Sprite sets: sprites.lua files loaded at once or lazily, frames, UV rectangles and sizes,
// animation cycles, the duplicate and missing messages, long names.
#include <gtest/gtest.h>

#include <string>

#include "render/image.h"
#include "support/uikit_fixture.h"
#include "uikit/sprite_set.h"

using math::Vec2;
using rendertest::LogCapture;
using ui::SpriteInstance;
using ui::SpriteSet;

namespace {

// The sprite set is a singleton, so a test reaches it through Set() and checks absolute counts.
// These hold only if the set is empty when the test begins.
class SpriteSetTest : public uikittest::UikitTest {
protected:
    SpriteSet& Set() { return *SpriteSet::GetInstance(); }

    // Both corners start at -9, outside the 0 to 1 range of the expected values, so a GetFrameUV
    // that writes nothing fails instead of passing on leftovers.
    static void ExpectUV(const SpriteInstance* s, float t, Vec2 want0, Vec2 want1) {
        Vec2 a(-9, -9), b(-9, -9);
        s->GetFrameUV(t, a, b);
        EXPECT_FLOAT_EQ(a.x, want0.x) << s->GetName() << " t=" << t;
        EXPECT_FLOAT_EQ(a.y, want0.y) << s->GetName() << " t=" << t;
        EXPECT_FLOAT_EQ(b.x, want1.x) << s->GetName() << " t=" << t;
        EXPECT_FLOAT_EQ(b.y, want1.y) << s->GetName() << " t=" << t;
    }
    // Takes pixels and compares them with fractions of a 1024 x 768 screen: 16 x 16 pixels must
    // come back as 16/1024 and 16/768. The -1 start shows up a size that was never written.
    static void ExpectSize(const SpriteInstance* s, float wPixels, float hPixels) {
        Vec2 size(-1, -1);
        s->GetFrameSize(size);
        EXPECT_FLOAT_EQ(size.x, wPixels / 1024.0f) << s->GetName();
        EXPECT_FLOAT_EQ(size.y, hPixels / 768.0f) << s->GetName();
    }

    // Static because the nested Counter holds no pointer to its fixture. They outlive a single
    // test, so each test that reads them sets them to zero before loading.
    static int progressCalls;
    static int expectedCalls;
    // Sums the steps announced and counts the steps taken separately, so a test can check that the
    // loading screen was promised exactly the work it then got.
    struct Counter : ui::LoadingHost {
        void ExpectLoading(int steps) override { expectedCalls += steps; }
        void StepLoading() override { ++progressCalls; }
    };
    Counter counter_;
    // counter_ dies with the fixture while the UI context lives on, so the pointer must be cleared
    // or a later load would call a destroyed host.
    void TearDown() override { ui::GetUIContext().loadingHost = nullptr; }
};
int SpriteSetTest::progressCalls = 0;
int SpriteSetTest::expectedCalls = 0;

TEST_F(SpriteSetTest, FramesUvAndSizesOfEachLayout) {
    PutSolid("img/coin.tga", 64, 16);
    PutSolid("img/stack.tga", 16, 64);
    PutSolid("img/clip.tga", 64, 32);
    // Only the first four of the eight entries are usable: the rest lack a frame count, are no
    // table, have an empty name or lack a file. The sign of SpriteC picks the layout, negative
    // meaning frames stacked downwards. FrameTime is read as frames per second and its sign is
    // dropped, so -8 gives 8.
    PutText("sprites.lua", R"(
Sprites = {
   { Name = "Coin", ImageFile = "img/coin.tga", SpriteC = 4, FrameTime = 10 },
   { Name = "Stack", ImageFile = "img/stack.tga", SpriteC = -4, FrameTime = -8 },
   { Name = "Clip", ImageFile = "img/clip.tga", SpriteC = 1, ClipX = 2, ClipY = 4 },
   { Name = "Flip", ImageFile = "img/clip.tga", SpriteC = 1, FlipU = true, FlipV = 1 },
   { Name = "NoCount", ImageFile = "img/coin.tga" },
   "not a table",
   { Name = "", ImageFile = "img/coin.tga", SpriteC = 1 },
   { Name = "NoFile", SpriteC = 1 },
}
)");
    progressCalls = expectedCalls = 0;
    ui::GetUIContext().loadingHost = &counter_;
    // The second argument says whether the file is remembered in GetFileList. The host has to be
    // set before this call, since the steps are reported during the load.
    Set().Load("sprites.lua", true);
    EXPECT_EQ(Set().Count(), 4);
    EXPECT_EQ(progressCalls, 4);  // one step per loaded sprite
    EXPECT_EQ(expectedCalls, 4);  // announced before the first
    EXPECT_EQ(Set().Find("NoCount"), nullptr);
    EXPECT_FALSE(LogCapture::Has("Missing Sprite"));
    ASSERT_EQ(Set().GetFileList().size(), 1u);

    const SpriteInstance* coin = Set().Find("coin");  // names match in any case
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->GetImage(), nullptr);
    EXPECT_EQ(coin->GetFrameCount(), 4);
    EXPECT_EQ(coin->GetFramesPerSecond(), 10);
    EXPECT_EQ(coin->GetFileIndex(), 0);
    // Four frames at 10 per second last 4 / 10 = 0.4 seconds.
    EXPECT_FLOAT_EQ(coin->GetDuration(), 0.4f);
    ExpectUV(coin, 0.0f, {0.0f, 0.0f}, {0.25f, 1.0f});
    ExpectUV(coin, 0.25f, {0.5f, 0.0f}, {0.75f, 1.0f});  // frame 2 at a quarter second
    // 0.39 s times 10 is 3.9, still frame 3, the last quarter of the sheet. At 0.41 s the 0.4 s
    // cycle has wrapped, so frame 0 shows again.
    ExpectUV(coin, 0.39f, {0.75f, 0.0f}, {1.0f, 1.0f});
    ExpectUV(coin, 0.41f, {0.0f, 0.0f}, {0.25f, 1.0f});
    ExpectSize(coin, 16, 16);

    const SpriteInstance* stack = Set().Find("STACK");
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->HasFlag(SpriteInstance::FLAG_VERTICAL));
    EXPECT_EQ(stack->GetFrameCount(), 4);
    EXPECT_EQ(stack->GetFramesPerSecond(), 8);
    // 0.25 s at 8 per second is exactly frame 2. The frames are stacked, so v runs from 2/4 to 3/4
    // while u keeps the whole width.
    ExpectUV(stack, 0.25f, {0.0f, 0.5f}, {1.0f, 0.75f});
    ExpectSize(stack, 16, 16);

    // ClipX 2 on a 64-pixel sheet: u runs from 0 to 62/64.
    const SpriteInstance* clip = Set().Find("Clip");
    ASSERT_NE(clip, nullptr);
    ExpectUV(clip, 0.0f, {0.0f, 0.0f}, {62.0f / 64.0f, 28.0f / 32.0f});
    // The clip shrinks the drawn size along with the UVs, 64 - 2 by 32 - 4 pixels, so the picture
    // is not stretched.
    ExpectSize(clip, 62, 28);

    const SpriteInstance* flip = Set().Find("Flip");
    ASSERT_NE(flip, nullptr);
    // Flipping swaps the two ends of each axis, so the first corner is (1, 1). The table gives
    // FlipU as true and FlipV as 1, and both forms count.
    ExpectUV(flip, 0.0f, {1.0f, 1.0f}, {0.0f, 0.0f});
    ExpectSize(flip, 64, 32);  // sizes stay positive when flipped
    // Two sprites cut from the same file share one surface, whatever their clip or flip.
    EXPECT_EQ(flip->GetImage()->GetSurface(), clip->GetImage()->GetSurface());

    // A second file, not remembered, still counts from the last remembered one.
    PutText("more.lua",
            R"(Sprites = { { Name = "More", ImageFile = "img/coin.tga", SpriteC = 2 } })");
    Set().Load("more.lua", false);
    ASSERT_NE(Set().Find("More"), nullptr);
    EXPECT_EQ(Set().Find("More")->GetFileIndex(), 0);
    EXPECT_EQ(Set().GetFileList().size(), 1u);
}

// Frame counts past what an image can be cut into are refused per sprite, naming the file.
TEST_F(SpriteSetTest, HugeFrameCountsAreRefused) {
    PutSolid("img/strip.tga", 64, 8);
    // The limit applies to the size of the count, whatever its sign, so -5000 is refused as well.
    // -2147483648 is the lowest 32-bit integer and has no positive counterpart in that type, so it
    // cannot simply be negated before the check. Fine sits exactly on the limit.
    PutText("frames.lua", R"(
Sprites = {
   { Name = "Wide", ImageFile = "img/strip.tga", SpriteC = 2000000000 },
   { Name = "Tall", ImageFile = "img/strip.tga", SpriteC = -5000 },
   { Name = "Least", ImageFile = "img/strip.tga", SpriteC = -2147483648 },
   { Name = "Fine", ImageFile = "img/strip.tga", SpriteC = 4096 },
}
)");
    Set().Load("frames.lua", true);
    EXPECT_EQ(Set().Count(), 1);
    // 4096 frames on a strip 64 pixels wide are accepted: the limit is a fixed number and does not
    // depend on the image's size.
    EXPECT_NE(Set().Find("Fine"), nullptr);
    EXPECT_EQ(LogCapture::Count("Sprite set frames.lua: sprite "), 3);
    EXPECT_TRUE(LogCapture::Has(
        "Sprite set frames.lua: sprite Wide has 2000000000 frames, refused (at most 4096)!"));
}

TEST_F(SpriteSetTest, DuplicateAndMissingMessagesAfterTheTable) {
    PutSolid("img/gem.tga", 8, 8);
    // GEM differs from Gem only in case, which makes it a duplicate. It stands between the two
    // missing files so that the order of the messages can be told apart from the order of the
    // table.
    PutText("sprites.lua", R"(
Sprites = {
   { Name = "Gem", ImageFile = "img/gem.tga", SpriteC = 1 },
   { Name = "Lost", ImageFile = "img/nothere.tga", SpriteC = 1 },
   { Name = "GEM", ImageFile = "img/other.tga", SpriteC = 1 },
   { Name = "Lost2", ImageFile = "img/gone.tga", SpriteC = 3 },
}
)");
    progressCalls = expectedCalls = 0;
    ui::GetUIContext().loadingHost = &counter_;
    Set().Load("sprites.lua", true);
    // A step for each sprite tried (found or not), announced first; the duplicate takes none.
    EXPECT_EQ(progressCalls, 3);
    EXPECT_EQ(expectedCalls, 3);
    ui::GetUIContext().loadingHost = nullptr;
    EXPECT_EQ(Set().Count(), 1);
    EXPECT_EQ(Set().Find("gem")->GetImageFile(), "img/gem.tga");  // the first definition stays
    // The existing file closes no bracket.
    const int dup = LogCapture::IndexOf(
        "Duplicate sprite found GEM(img/other.tga). Already exists as (img/gem.tga  [MSG_ERROR]");
    const int lost = LogCapture::IndexOf("Missing Sprite Lost : img/nothere.tga  [MSG_COMMENT]");
    const int lost2 = LogCapture::IndexOf("Missing Sprite Lost2 : img/gone.tga  [MSG_COMMENT]");
    // These must come before the order checks: a message that was not found has a negative index,
    // which would pass as being earlier.
    ASSERT_GE(dup, 0);
    ASSERT_GE(lost, 0);
    ASSERT_GE(lost2, 0);
    EXPECT_LT(dup, lost);  // missing sprites are reported after the whole table, in order
    EXPECT_LT(lost, lost2);

    Set().Load("nofile.lua", true);
    EXPECT_TRUE(LogCapture::Has("Unable to load Sprite set nofile.lua!  [MSG_ERROR]"));
    // The table is never closed, so the script fails to parse. Such a file is reported like an
    // absent one and leaves the set as it was.
    PutText("broken.lua", "Sprites = { {");
    Set().Load("broken.lua", true);
    EXPECT_TRUE(LogCapture::Has("Unable to load Sprite set broken.lua!"));
    EXPECT_EQ(Set().GetFileList().size(), 1u);  // failed files are not remembered
    EXPECT_EQ(Set().Count(), 1);
}

// Every distinct fault is named, the fourth and later too; the same one again is counted, its
// count at the level of its lines.
TEST_F(SpriteSetTest, EachMissingOrDuplicateSpriteIsNamedOnceAndRepeatsAreCounted) {
    PutSolid("img/gem.tga", 8, 8);
    // The loops append Lost1 to Lost6, each with its own missing file, and then the same duplicate
    // five times: six distinct faults of one kind and one repeated fault of the other.
    PutText("many.lua", R"(
Sprites = { { Name = "Gem", ImageFile = "img/gem.tga", SpriteC = 1 } }
for i = 1, 6 do Sprites[#Sprites + 1] = { Name = "Lost" .. i, ImageFile = "img/no" .. i .. ".tga", SpriteC = 1 } end
for i = 1, 5 do Sprites[#Sprites + 1] = { Name = "GEM", ImageFile = "img/other.tga", SpriteC = 1 } end
)");
    Set().Load("many.lua", true);
    for (int i = 1; i <= 6; ++i) {
        const std::string line = "Missing Sprite Lost" + std::to_string(i) + " : img/no" +
                                 std::to_string(i) + ".tga  [MSG_COMMENT]";
        EXPECT_EQ(LogCapture::Count(line), 1) << line << LogCapture::All();
    }
    EXPECT_EQ(LogCapture::Count("> Duplicate sprite found GEM(img/other.tga). Already exists as "
                                "(img/gem.tga  [MSG_ERROR]"),
              1)
        << LogCapture::All();
    // The repeats are summed up in one line that carries the file's name. The total of 5 includes
    // the occurrence already reported in full.
    EXPECT_EQ(LogCapture::Count("many.lua: Duplicate sprite found GEM(img/other.tga). Already "
                                "exists as (img/gem.tga (5 times in all)  [MSG_ERROR]"),
              1)
        << LogCapture::All();
}

TEST_F(SpriteSetTest, LazyEntriesLoadAtFirstUseAndAFailedOneIsNeverRetried) {
    PutSolid("img/later.tga", 16, 16);
    PutSolid("img/kept.tga", 16, 16);
    PutText("sprites.lua", R"(
Sprites = {
   { Name = "Later", ImageFile = "img/later.tga", SpriteC = 1 },
   { Name = "Gone", ImageFile = "img/gone.tga", SpriteC = 1 },
   { Name = "Kept", ImageFile = "img/kept.tga", SpriteC = 1, Force = true },
}
)");
    progressCalls = expectedCalls = 0;
    ui::GetUIContext().loadingHost = &counter_;
    // Has to precede Load, which decides for each entry whether to read its image now or only list
    // it.
    Set().SetLazyLoading(true);
    Set().Load("sprites.lua", true);
    // Gone is counted too, because its file has not been tried yet. A load that is not lazy leaves
    // such a sprite out of the set.
    EXPECT_EQ(Set().Count(), 3);
    EXPECT_FALSE(LogCapture::Has("Missing Sprite"));
    EXPECT_FALSE(LogCapture::Has("img/gone.tga"));  // nothing said until it is used
    EXPECT_EQ(progressCalls, 1);
    EXPECT_EQ(expectedCalls, 1);  // lazy entries load later, outside the loading screen

    SpriteInstance* kept = Set().Find("Kept");
    ASSERT_NE(kept->GetImage(), nullptr);  // Force loads at once
    EXPECT_TRUE(kept->GetImage()->GetSurface()->keepLoaded);

    SpriteInstance* later = Set().Find("Later");
    // Find only looks the entry up and leaves the image unloaded. FindAndLoad returns the same
    // instance with its image read.
    EXPECT_EQ(later->GetImage(), nullptr);
    EXPECT_EQ(Set().FindAndLoad("later"), later);
    EXPECT_NE(later->GetImage(), nullptr);

    SpriteInstance* gone = Set().FindAndLoad("Gone");
    // A failed load still returns the entry, so a caller has to check GetImage as well as the
    // pointer.
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->GetImage(), nullptr);
    EXPECT_TRUE(gone->HasFlag(SpriteInstance::FLAG_FAILED));
    // The number of lines one failed try writes is not fixed here, so it is taken as the baseline.
    // Neither FindAndLoad nor a direct LoadImage may add to it afterwards.
    const int tries = LogCapture::Count("img/gone.tga");
    EXPECT_GT(tries, 0);
    Set().FindAndLoad("Gone");
    gone->LoadImage();
    EXPECT_EQ(LogCapture::Count("img/gone.tga"), tries);
    EXPECT_EQ(Set().FindAndLoad("nobody"), nullptr);
}

TEST_F(SpriteSetTest, AdvanceReportsACycleEndOnce) {
    PutSolid("img/strip.tga", 64, 16);
    SpriteInstance* four = Set().Add("Four", "img/strip.tga", 4, 10, false, false, 0, 0, false, -1);
    SpriteInstance* one = Set().Add("One", "img/strip.tga", 1, 10, false, false, 0, 0, false, -1);
    ASSERT_NE(four, nullptr);
    ASSERT_NE(one, nullptr);
    // Add refuses a name already taken in any case by returning null.
    EXPECT_EQ(Set().Add("four", "img/strip.tga", 1, 1, false, false, 0, 0, false, -1), nullptr);
    // Four lasts 0.4 s and One 0.1 s. 0.35 + 0.04 stays inside the cycle; 0.39 + 0.05 = 0.44
    // passes the end, so a looping clock goes to 0 and not to 0.04, while a held one stops at 0.4.
    // One passes its end at 0.14: held it answers true, looping it answers false.
    const struct {
        const SpriteInstance* sprite;
        bool looping;
        float clock, dt;
        bool result;
        float clockAfter;
        int cycles;
    } kCases[] = {
        {four, true, 0.35f, 0.04f, true, 0.39f, 0},
        {four, true, 0.39f, 0.05f, false, 0.0f, 1},  // the overshoot is dropped
        {four, false, 0.39f, 0.05f, false, 0.4f, 1},
        {four, false, 0.4f, 0.05f, true, 0.4f, 0},  // already at the end: nothing changes
        {one, false, 0.09f, 0.05f, true, 0.1f, 1},  // a one-frame sprite never answers false
        {one, true, 0.09f, 0.05f, false, 0.0f, 1},
    };
    for (const auto& c : kCases) {
        // Starts at zero for each case, so the value afterwards is what this one call reported.
        int cycles = 0;
        float clock = c.clock;
        EXPECT_EQ(c.sprite->Advance(cycles, clock, c.dt, c.looping), c.result)
            << c.sprite->GetName() << " " << c.clock << " " << c.looping;
        EXPECT_FLOAT_EQ(clock, c.clockAfter);
        EXPECT_EQ(cycles, c.cycles);
    }
}

// Names and paths are kept whole: two long names differing only at the end are two sprites.
TEST_F(SpriteSetTest, LongNamesAndPathsAreNotCut) {
    const std::string folder = "img/" + std::string(70, 'f');
    PutSolid(folder + "/a.tga", 8, 8, 0xFFFF0000);
    PutSolid(folder + "/b.tga", 4, 4, 0xFF00FF00);
    // The names share their first 80 characters and differ in the 81st. Were they cut before that,
    // the second Add would be refused as a duplicate and return null.
    const std::string stem(80, 'n');
    SpriteInstance* a =
        Set().Add(stem + "1", folder + "/a.tga", 1, 10, false, false, 0, 0, false, -1);
    SpriteInstance* b =
        Set().Add(stem + "2", folder + "/b.tga", 1, 10, false, false, 0, 0, false, -1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(Set().Find(stem + "1"), a);
    EXPECT_EQ(Set().Find(stem + "2"), b);
    EXPECT_EQ(a->GetName(), stem + "1");
    EXPECT_EQ(b->GetImageFile(), folder + "/b.tga");
    ASSERT_NE(b->GetImage(), nullptr);
    // The two images differ in size, so a width of 4 proves that b's own file was read and not
    // a's.
    EXPECT_EQ(b->GetImage()->GetWidth(), 4);
}

TEST_F(SpriteSetTest, ReleasedTexturesComeBackAtNextUseUnlessForced) {
    PutSolid("img/a.tga", 8, 8);
    SpriteInstance* plain = Set().Add("Plain", "img/a.tga", 1, 10, false, false, 0, 0, false, -1);
    // The last but one argument forces the sprite, which makes ReleaseTexture leave its image in
    // place. Both sprites use one file, so the difference comes from the flag alone.
    SpriteInstance* forced = Set().Add("Forced", "img/a.tga", 1, 10, false, false, 0, 0, true, -1);
    ASSERT_NE(plain->GetImage(), nullptr);
    forced->ReleaseTexture();
    EXPECT_NE(forced->GetImage(), nullptr);
    plain->ReleaseTexture();
    EXPECT_EQ(plain->GetImage(), nullptr);
    // A release must not look like a failure: a sprite marked FLAG_FAILED is not tried again, and
    // the LoadImage below would then bring nothing back.
    EXPECT_FALSE(plain->HasFlag(SpriteInstance::FLAG_FAILED));
    plain->LoadImage();
    EXPECT_NE(plain->GetImage(), nullptr);
}

}  // namespace
