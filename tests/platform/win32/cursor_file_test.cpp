/*
 * Checks the cursor decoder on files built in memory, and the loader on a file written to disk.
 * The fixture builders produce a well-formed file; a test then decodes it and compares pixels,
 * hotspot and timing, or damages it first and expects a refusal. A decoded image holds frames,
 * which are pictures, and steps, which name a frame by index and give its duration in jiffies of
 * 1/60 second. Patches at fixed offsets rely on the layout of a one-image file: a 6-byte header, a
 * 16-byte directory entry, then the bitmap header at byte 22.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <random>

#include "cursor_fixtures.h"
#include "platform/win32/win32_cursor_file.h"
#include "test_support.h"

using namespace fixtures;
using win32::CursorImage;

namespace {

// Wraps the decoder so that a refusal without a message fails the calling test. The message is
// handed on when the caller passes a string for it.
bool Decode(const Bytes& b, CursorImage& out, std::string* error = nullptr) {
    std::string e;
    const bool ok = win32::DecodeCursor(b.data(), b.size(), out, e);
    if (error) *error = e;
    if (!ok) {
        EXPECT_FALSE(e.empty()) << "a refusal must say why";
    }
    return ok;
}

// Builds a one-colour PNG with libpng's simplified API, which is called twice: first to learn the
// size, then to write.
Bytes Png(int w, int h, std::uint32_t argb) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h, argb);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    // Blue, green, red, alpha is the byte order of a 0xAARRGGBB value in little-endian memory, so
    // the pixels need no conversion.
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes no data and stores the needed byte count in size.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), 0, nullptr));
    // The second call sets size to the bytes it wrote, so the buffer is trimmed to match.
    out.resize(size);
    return out;
}

// Frame 0 is red and frame 1 green, played in the order 1, 0, 1 for 6, 12 and 30 jiffies. Flags 3
// sets both the icon bit and the sequence bit. Other tests change one part of this layout at a
// time, so changing it here alters their cases too.
AniLayout TwoFrameAni() {
    AniLayout layout;
    layout.frames = {SolidCursor(32, 32, 0xFFFF0000, 3, 4), SolidCursor(32, 32, 0xFF00FF00, 3, 4)};
    layout.flags = 3;
    layout.rates = {6, 12, 30};
    layout.sequence = {1, 0, 1};
    return layout;
}

}  // namespace

TEST(CursorFile, StaticCursorKeepsPixelsRowsAndHotspot) {
    const int w = 32, h = 32;
    std::vector<std::uint32_t> px(w * h, 0x80102030);
    // Opposite corners get their own colours, so a decoder that kept the bottom-up row order of
    // the file would put the wrong value at index 0.
    px[0] = 0xFFAA0000;                      // top-left
    px[(h - 1) * w + (w - 1)] = 0xFF0000BB;  // bottom-right
    std::vector<bool> mask(px.size(), false);
    const Bytes file = IconFile({IconImage{w, h, 5, 7, Dib(w, h, 32, px, mask)}});

    CursorImage image;
    ASSERT_TRUE(Decode(file, image));
    ASSERT_EQ(image.frames.size(), 1u);
    EXPECT_FALSE(image.IsAnimated());
    const auto& f = image.frames[0];
    EXPECT_EQ(f.width, 32);
    EXPECT_EQ(f.height, 32);
    EXPECT_EQ(f.hot_x, 5);
    EXPECT_EQ(f.hot_y, 7);
    EXPECT_EQ(f.argb[0], 0xFFAA0000u);
    EXPECT_EQ(f.argb[(h - 1) * w + (w - 1)], 0xFF0000BBu);
    EXPECT_EQ(f.argb[1], 0x80102030u);  // real alpha channel is kept
}

TEST(CursorFile, MaskGivesAlphaWhenTheColoursHaveNone) {
    const int w = 8, h = 8;
    for (int bpp : {32, 24, 1}) {
        // The alpha byte is 0 in each pixel, and 24-bit and 1-bit images cannot store one, so
        // transparency has to come from the mask.
        std::vector<std::uint32_t> px(w * h, 0x00FFFFFF);
        std::vector<bool> mask(px.size(), false);
        mask[0] = true;  // top-left transparent
        const Bytes file = IconFile({IconImage{w, h, 0, 0, Dib(w, h, bpp, px, mask)}});
        CursorImage image;
        ASSERT_TRUE(Decode(file, image)) << bpp;
        // A masked pixel loses its colour as well as its alpha; an unmasked one becomes fully
        // opaque.
        EXPECT_EQ(image.frames[0].argb[0], 0u) << bpp;
        EXPECT_EQ(image.frames[0].argb[1], 0xFFFFFFFFu) << bpp;
    }
}

TEST(CursorFile, IconTypeHasNoHotspotAndPicksTheImageNearest32) {
    std::vector<IconImage> images;
    for (int side : {16, 48, 32}) {
        // The side length goes into the blue channel, so the first pixel tells which image was
        // picked: 32 gives 0x20. The 32-pixel image is stored last, so taking the first or the
        // largest fails.
        std::vector<std::uint32_t> px(side * side, 0xFF000000u | side);
        std::vector<bool> mask(px.size(), false);
        images.push_back(IconImage{side, side, 9, 9, Dib(side, side, 32, px, mask)});
    }
    CursorImage image;
    ASSERT_TRUE(Decode(IconFile(images, 1), image));
    EXPECT_EQ(image.frames[0].width, 32);
    EXPECT_EQ(image.frames[0].argb[0], 0xFF000020u);
    // The file does carry 9 in this field, but in an icon file it is not a hotspot and must be
    // ignored.
    EXPECT_EQ(image.frames[0].hot_x, 0);
}

TEST(CursorFile, HotspotOutsideTheImageIsClamped) {
    CursorImage image;
    // 400 is far outside and 16 is the first value past the edge; both become 15, the last valid
    // pixel.
    ASSERT_TRUE(Decode(SolidCursor(16, 16, 0xFFFFFFFF, 400, 16), image));
    EXPECT_EQ(image.frames[0].hot_x, 15);
    EXPECT_EQ(image.frames[0].hot_y, 15);
}

TEST(CursorFile, PngFramesDecode) {
    const Bytes file = IconFile({IconImage{24, 24, 1, 2, Png(24, 24, 0x7F123456)}});
    CursorImage image;
    ASSERT_TRUE(Decode(file, image));
    EXPECT_EQ(image.frames[0].width, 24);
    // Checks the last pixel, index 575, and that partial alpha survives.
    EXPECT_EQ(image.frames[0].argb[24 * 24 - 1], 0x7F123456u);
}

TEST(CursorFile, AnimatedCursorFollowsSequenceAndRates) {
    CursorImage image;
    ASSERT_TRUE(Decode(AniFile(TwoFrameAni()), image));
    ASSERT_EQ(image.frames.size(), 2u);
    ASSERT_EQ(image.steps.size(), 3u);
    EXPECT_TRUE(image.IsAnimated());
    EXPECT_EQ(image.frames[0].argb[0], 0xFFFF0000u);
    EXPECT_EQ(image.frames[1].hot_y, 4);
    // Steps: frame 1 for 6 jiffies, frame 0 for 12, frame 1 for 30; 48 jiffies per loop.
    struct {
        double seconds;
        int frame;
    } cases[] = {
        {0.0, 1},       {5.9 / 60, 1},  {6.1 / 60, 0},
        {17.9 / 60, 0}, {18.1 / 60, 1}, {47.9 / 60, 1},
        {48.1 / 60, 1}, {54.1 / 60, 0}, {1000.0 * 48 / 60 + 7.0 / 60, 0},
    };
    // Steps change at 6, 18 and 48 jiffies, and the samples stay 0.1 away from those points to
    // avoid rounding trouble. 54.1 wraps to 6.1 and shows frame 0, as does 7 jiffies after a
    // thousand loops.
    for (const auto& c : cases) EXPECT_EQ(image.FrameAt(c.seconds), c.frame) << c.seconds;
}

TEST(CursorFile, AnimatedCursorWithoutRateOrSequenceUsesHeaderRateInOrder) {
    AniLayout layout;
    layout.frames = {SolidCursor(8, 8, 1), SolidCursor(8, 8, 2), SolidCursor(8, 8, 3)};
    // With no rate chunk, each step must take this value from the header.
    layout.default_rate = 4;
    CursorImage image;
    ASSERT_TRUE(Decode(AniFile(layout), image));
    ASSERT_EQ(image.steps.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(image.steps[i].frame, i);
        EXPECT_EQ(image.steps[i].jiffies, 4);
    }
    // At 4 jiffies per step the third step runs from 8 to 12, so 9 falls in it.
    EXPECT_EQ(image.FrameAt(9.0 / 60), 2);
}

TEST(CursorFile, ZeroRatesShowTheFirstStep) {
    AniLayout layout = TwoFrameAni();
    // The loop length becomes 0, so there is no period to wrap the time by. The first step, which
    // names frame 1, is expected at any time.
    layout.rates = {0, 0, 0};
    CursorImage image;
    ASSERT_TRUE(Decode(AniFile(layout), image));
    EXPECT_EQ(image.FrameAt(100.0), 1);
}

// Damaged files: each is refused with a reason, never a crash.
TEST(CursorFile, DamagedFilesAreRefused) {
    struct Case {
        const char* name;
        Bytes data;
    };
    std::vector<Case> cases;
    const Bytes good_cur = SolidCursor(32, 32, 0xFFFFFFFF);
    const Bytes good_ani = AniFile(TwoFrameAni());

    cases.push_back({"empty", {}});
    cases.push_back({"cur header only", Bytes(good_cur.begin(), good_cur.begin() + 6)});
    // The pixels start at byte 62, after the 22 bytes of directory and the 40-byte bitmap header,
    // so 138 of their 4096 bytes remain.
    cases.push_back({"cur pixels cut", Bytes(good_cur.begin(), good_cur.begin() + 200)});
    {
        Bytes b = good_cur;
        Set32(b, 6 + 8, 0x7FFFFFFF);  // image byte count beyond the file
        cases.push_back({"cur entry size lies", b});
    }
    {
        Bytes b = good_cur;
        // The image takes 4264 bytes, so offset plus size would wrap to 4248 in 32 bits, which is
        // inside the 4286-byte file. The bounds check must not overflow.
        Set32(b, 6 + 12, 0xFFFFFFF0);  // image offset beyond the file
        cases.push_back({"cur entry offset lies", b});
    }
    {
        Bytes b = good_cur;
        b[4] = 0;  // no images
        cases.push_back({"cur without images", b});
    }
    {
        Bytes b = good_cur;
        b[4] = 0x00;
        // 512 entries would need 6 + 512 * 16 = 8198 bytes.
        b[5] = 0x02;  // 512 directory entries: more than the file holds
        cases.push_back({"cur directory count lies", b});
    }
    {
        Bytes b = good_cur;
        Set32(b, 22, 0x7FFFFFFF);  // bitmap header size
        cases.push_back({"bitmap header size lies", b});
    }
    {
        Bytes b = good_cur;
        Set32(b, 22 + 4, 100000);  // width
        cases.push_back({"huge width", b});
    }
    {
        Bytes b = good_cur;
        // The height field counts colour rows and mask rows together, hence the doubling.
        Set32(b, 22 + 8, 2 * 300);  // height 300
        cases.push_back({"huge height", b});
    }
    {
        Bytes b = good_cur;
        // Read as a signed number this is -64.
        Set32(b, 22 + 8, 0xFFFFFFC0);  // negative height
        cases.push_back({"negative height", b});
    }
    {
        Bytes b = good_cur;
        b[22 + 14] = 16;  // 16-bit depth
        cases.push_back({"unsupported depth", b});
    }
    {
        Bytes b = good_cur;
        Set32(b, 22 + 16, 1);  // RLE compression
        cases.push_back({"compressed bitmap", b});
    }
    // The directory entry gives 0 for both sides, so the real size of 300 has to be found in the
    // PNG itself.
    cases.push_back({"huge PNG", IconFile({IconImage{0, 0, 0, 0, Png(300, 300, 0xFFFFFFFF)}})});
    {
        Bytes png = Png(16, 16, 0xFFFFFFFF);
        png.resize(png.size() / 2);
        cases.push_back({"truncated PNG", IconFile({IconImage{16, 16, 0, 0, png}})});
    }
    cases.push_back({"riff header only", Bytes(good_ani.begin(), good_ani.begin() + 12)});
    {
        Bytes b = good_ani;
        // AniFile puts the anih tag at byte 12, right after the RIFF header, and its length at 16.
        Set32(b, 16, 0x7FFFFFF0);  // anih length
        cases.push_back({"anih length lies", b});
    }
    {
        AniLayout layout = TwoFrameAni();
        layout.frame_count = 0;
        cases.push_back({"zero frames", AniFile(layout)});
    }
    {
        AniLayout layout = TwoFrameAni();
        layout.frames.clear();
        // Set by hand, because the default would count the emptied list as 0 and repeat the case
        // above.
        layout.frame_count = 2;
        cases.push_back({"no icon chunks", AniFile(layout)});
    }
    {
        AniLayout layout = TwoFrameAni();
        layout.frame_count = 5;
        cases.push_back({"more frames announced than stored", AniFile(layout)});
    }
    {
        AniLayout layout = TwoFrameAni();
        // One of the few huge values AniFile writes as given; 0xFFFFFFFF would be replaced by the
        // real count.
        layout.frame_count = 0xFFFFFFF0;
        cases.push_back({"absurd frame count", AniFile(layout)});
    }
    {
        AniLayout layout = TwoFrameAni();
        // Nine steps are announced, but the sequence and rate chunks hold three values each.
        layout.step_count = 9;
        cases.push_back({"sequence shorter than steps", AniFile(layout)});
    }
    {
        AniLayout layout = TwoFrameAni();
        layout.sequence = {0, 7, 1};
        cases.push_back({"sequence names a missing frame", AniFile(layout)});
    }
    {
        AniLayout layout = TwoFrameAni();
        // With the icon bit clear, the frames are declared as raw bitmaps rather than icon files.
        layout.flags = 0;
        cases.push_back({"raw frames", AniFile(layout)});
    }
    {
        AniLayout layout = TwoFrameAni();
        layout.frames[1] = Bytes{1, 2, 3};
        cases.push_back({"damaged frame", AniFile(layout)});
    }
    {
        Bytes b;
        PutTag(b, "RIFF");
        Put32(b, 4);
        PutTag(b, "ACON");
        cases.push_back({"no anih", b});
    }
    {
        // The icon chunk inside the frame list claims more bytes than the list holds.
        Bytes b = good_ani;
        for (size_t i = 0; i + 4 <= b.size(); ++i) {
            if (std::memcmp(&b[i], "icon", 4) == 0) {
                Set32(b, i + 4, 0x00FFFFFF);
                // Stops after the first frame's chunk, so the second stays intact.
                break;
            }
        }
        cases.push_back({"icon length lies", b});
    }

    for (const Case& c : cases) {
        CursorImage image;
        std::string error;
        EXPECT_FALSE(Decode(c.data, image, &error)) << c.name;
        // A refused file must not leave a partly filled image behind.
        EXPECT_TRUE(image.frames.empty() && image.steps.empty()) << c.name;
    }
}

TEST(CursorFile, EveryTruncationOfAnAnimatedCursorIsRefused) {
    const Bytes good = AniFile(TwoFrameAni());
    CursorImage image;
    ASSERT_TRUE(Decode(good, image));
    // The frame list comes last and its final icon has an even length, so no padding follows it.
    // Even a cut of one byte therefore removes part of the last frame's mask.
    for (size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(win32::DecodeCursor(good.data(), n, image, error)) << "length " << n;
    }
}

TEST(CursorFile, RandomCorruptionNeverBreaksTheReader) {
    const Bytes good = AniFile(TwoFrameAni());
    // A fixed seed gives the same 3000 files on each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    int decoded = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes b = good;
        const int flips = 1 + static_cast<int>(rng() % 8);
        for (int i = 0; i < flips; ++i) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        CursorImage image;
        std::string error;
        if (win32::DecodeCursor(b.data(), b.size(), image, error)) {
            ++decoded;
            // Damage may go unnoticed, but whatever is accepted must be consistent: frames within
            // the size limit, one pixel value per position, hotspots inside the picture and steps
            // that name existing frames.
            ASSERT_FALSE(image.frames.empty());
            ASSERT_FALSE(image.steps.empty());
            for (const auto& f : image.frames) {
                ASSERT_GT(f.width, 0);
                ASSERT_LE(f.width, win32::kMaxCursorSide);
                ASSERT_EQ(f.argb.size(), static_cast<size_t>(f.width) * f.height);
                ASSERT_LT(f.hot_x, f.width);
                ASSERT_LT(f.hot_y, f.height);
            }
            for (const auto& s : image.steps)
                ASSERT_LT(s.frame, static_cast<int>(image.frames.size()));
            (void)image.FrameAt(12.5);
        }
    }
    // Without this, a decoder that refused everything would pass.
    EXPECT_GT(decoded, 0);  // flips in pixel data leave a readable file
}

TEST(CursorFile, LoadsFromDiskAndReportsMissingFiles) {
    testenv::TempDir dir;
    const std::string path = dir / "busy.ani";
    ASSERT_TRUE(WriteFile(path, AniFile(TwoFrameAni())));
    CursorImage image;
    std::string error;
    EXPECT_TRUE(win32::LoadCursorFile(path, image, error)) << error;
    EXPECT_EQ(image.frames.size(), 2u);
    EXPECT_FALSE(win32::LoadCursorFile(dir / "missing.ani", image, error));
    EXPECT_NE(error.find("missing.ani"), std::string::npos);
    // The image still held two frames from the successful load, so this shows that a failed load
    // clears it.
    EXPECT_TRUE(image.frames.empty());
}
