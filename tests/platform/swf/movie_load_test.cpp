// Movie headers: good and damaged FWS/CWS files built here, loaded through the player.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/swf/swf.h"
#include "support/test_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Packs values most significant bit first, as the SWF rectangle needs. Writing 15 in 5 bits gives
// 01111, so the first byte starts as 0x78 and the next value continues in its three free low bits.
// Unused bits of the last byte stay zero.
class BitWriter {
public:
    // Writes only the low `bits` bits, which is how a negative number passed as uint32_t becomes a
    // shorter two's complement field. A width of 0 writes nothing; 32 is the largest width the
    // shift allows.
    void Put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            // A byte is appended only when its first bit is due, so back() always refers to the
            // byte being filled.
            if (pos_ % 8 == 0) out_.push_back(0);
            if ((value >> i) & 1u) out_.back() |= uint8_t(0x80 >> (pos_ % 8));
            ++pos_;
        }
    }
    // Call this last and once: the buffer is moved out, but pos_ keeps its count.
    Bytes Take() { return std::move(out_); }

private:
    Bytes out_;
    size_t pos_ = 0;
};

// The defaults make a valid body of 53 bytes: 5 + 4 * 15 = 65 bits of rectangle, padded to 9
// bytes, then 2 for the rate, 2 for the count and 40 for the tags.
struct BodyRecipe {
    // Width of each signed rectangle field. 15 bits reach 16383, enough for 11000 and 8000; cases
    // with larger coordinates must raise it.
    int nbits = 15;
    int32_t x_min = 0, x_max = 11000, y_min = 0, y_max = 8000;
    uint16_t rate = 24 << 8;  // 8.8
    uint16_t count = 10;
    size_t tag_bytes = 40;  // stand-in for the tags that follow
    size_t cut = 0;         // bytes dropped from the end of the body
};

Bytes Body(const BodyRecipe& s) {
    BitWriter w;
    w.Put(uint32_t(s.nbits), 5);
    // The order is that of the format: both x limits come before the y limits.
    for (int32_t v : {s.x_min, s.x_max, s.y_min, s.y_max}) w.Put(uint32_t(v), s.nbits);
    Bytes b = w.Take();
    // The rectangle's bits have been padded to a whole byte by now, and the two 16-bit fields
    // follow with the low byte first.
    for (uint16_t v : {s.rate, s.count}) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    }
    for (size_t i = 0; i < s.tag_bytes; ++i) b.push_back(uint8_t(i * 7));
    // The clamp keeps the unsigned subtraction from wrapping when the cut is larger than the body.
    b.resize(b.size() - std::min(s.cut, b.size()));
    return b;
}

// The buffer starts at zlib's worst-case size; compress2 then stores the real size in `size`, and
// the second resize trims to it. The check is an EXPECT because ASSERT macros cannot be used in a
// function that returns a value.
Bytes Deflate(const Bytes& in) {
    uLongf size = compressBound(uLong(in.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, in.data(), uLong(in.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

struct MovieRecipe {
    const char* signature = "FWS";
    uint8_t version = 8;
    BodyRecipe body;
    std::optional<uint32_t> stated_length;  // default: the true uncompressed length
    size_t trailing = 0;                    // bytes appended after the movie
    size_t cut_file = 0;                    // bytes dropped from the end of the file
    // Edits the payload after compression and before the trailing bytes and the file cut, so it
    // works on the zlib stream itself.
    std::function<void(Bytes&)> damage_compressed;
};

// The two cuts act at different points. Body::cut is applied before the length is computed, so the
// stated length still agrees with the file; cut_file is applied last, so the header promises more
// than the file holds.
Bytes Movie(const MovieRecipe& m) {
    const Bytes body = Body(m.body);
    // The 8 bytes are the signature, the version and this length field. The default movie states
    // 53 + 8 = 61, and a compressed one states the same, since the length counts uncompressed
    // data.
    const uint32_t length = m.stated_length.value_or(uint32_t(body.size() + 8));
    Bytes out(m.signature, m.signature + 3);
    out.push_back(m.version);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(length >> (8 * i)));
    Bytes payload = m.signature[0] == 'C' ? Deflate(body) : body;
    if (m.damage_compressed) m.damage_compressed(payload);
    out.insert(out.end(), payload.begin(), payload.end());
    out.insert(out.end(), m.trailing, uint8_t(0xAB));
    // Clamped like the body cut: dropping 1000 bytes from a 61-byte movie leaves an empty file.
    out.resize(out.size() - std::min(m.cut_file, out.size()));
    return out;
}

// Starts from a valid movie and lets the case change only what it is about, all in one expression
// that fits inside the tables below.
template <typename F>
MovieRecipe Recipe(F change) {
    MovieRecipe m;
    change(m);
    return m;
}

// Replaces the disk and the log with members of the fixture, so a test decides which files exist
// and can inspect what was reported.
class MovieFiles : public ::testing::Test {
protected:
    void SetUp() override {
        swf::RegisterFileOpener([this](const char* path) -> std::unique_ptr<swf::File> {
            const auto it = files_.find(path);
            if (it == files_.end()) return nullptr;
            return std::make_unique<swf::MemoryFile>(it->second);
        });
        // A null text is stored as an empty string, because building a std::string from a null
        // pointer is undefined.
        swf::RegisterLogHandler([this](bool error, const char* text) {
            log_.push_back({error, text ? text : ""});
        });
    }
    // Both callbacks are registered outside the fixture and capture `this`, so they must be
    // removed before the fixture is destroyed.
    void TearDown() override {
        swf::RegisterFileOpener(nullptr);
        swf::RegisterLogHandler(nullptr);
    }

    std::shared_ptr<swf::Root> Load(const Bytes& bytes) {
        files_["movie.swf"] = bytes;
        return player_.LoadFile("movie.swf");
    }

    std::map<std::string, Bytes> files_;
    std::vector<std::pair<bool, std::string>> log_;
    // Declared last, so it is destroyed before the files and the log that the callbacks use.
    swf::Player player_;
};

struct GoodCase {
    const char* name;
    MovieRecipe recipe;
    // Written out by hand as the decoded value, so the 8.8 conversion is not checked against a
    // copy of itself.
    float rate;
};

void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

// MovieFiles already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class GoodMovie : public MovieFiles, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(GoodMovie, HeaderFieldsAreRead) {
    const GoodCase& c = GetParam();
    const auto root = Load(Movie(c.recipe));
    ASSERT_NE(root, nullptr) << (log_.empty() ? "" : log_.back().second);
    // A good movie loads silently; even a log entry not flagged as an error fails the case.
    EXPECT_TRUE(log_.empty());
    const swf::MovieHeader& h = root->Header();
    EXPECT_EQ(h.compressed, c.recipe.signature[0] == 'C');
    EXPECT_EQ(h.version, c.recipe.version);
    // Computed from the body and not from the file's size, so neither compression nor trailing
    // bytes may change it.
    EXPECT_EQ(h.file_length, Body(c.recipe.body).size() + 8);
    EXPECT_EQ(h.x_min, c.recipe.body.x_min);
    EXPECT_EQ(h.x_max, c.recipe.body.x_max);
    EXPECT_EQ(h.y_min, c.recipe.body.y_min);
    EXPECT_EQ(h.y_max, c.recipe.body.y_max);
    EXPECT_FLOAT_EQ(h.frame_rate, c.rate);
    EXPECT_EQ(h.frame_count, c.recipe.body.count);
    EXPECT_EQ(root->CurrentFrame(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, GoodMovie,
    ::testing::Values(
        GoodCase{"Plain", MovieRecipe{}, 24.0f},
        GoodCase{"Compressed", Recipe([](MovieRecipe& m) {
                     m.signature = "CWS";
                     m.version = 10;
                     m.body.rate = 0x1DF8;  // 29 + 248/256
                 }),
                 29.96875f},
        GoodCase{"NegativeRectWideBits", Recipe([](MovieRecipe& m) {
                     // 31 is the largest width the 5-bit field can state. Its signed range ends at
                     // 1073741823, so x_max of 1000000000 just fits.
                     m.body.nbits = 31;
                     m.body.x_min = -1000000;
                     m.body.y_min = -7;
                     m.body.x_max = 1000000000;
                 }),
                 24.0f},
        GoodCase{"EmptyRectNoTags", Recipe([](MovieRecipe& m) {
                     // With zero-width fields the rectangle is only its 5-bit prefix, padded to
                     // one byte. The body is then 1 + 2 + 2 = 5 bytes and ends exactly after the
                     // frame count.
                     m.body.nbits = 0;
                     m.body.x_max = m.body.y_max = 0;
                     m.body.tag_bytes = 0;
                     m.body.rate = 0x0080;  // 0.5
                 }),
                 0.5f},
        GoodCase{"TrailingBytesIgnored", Recipe([](MovieRecipe& m) { m.trailing = 100; }), 24.0f},
        GoodCase{"TrailingAfterCompressed", Recipe([](MovieRecipe& m) {
                     m.signature = "CWS";
                     m.trailing = 100;
                 }),
                 24.0f},
        GoodCase{"LargeCompressedBody", Recipe([](MovieRecipe& m) {
                     m.signature = "CWS";
                     m.body.tag_bytes = 300000;  // several inflate rounds
                 }),
                 24.0f},
        GoodCase{"NoFrames", Recipe([](MovieRecipe& m) { m.body.count = 0; }), 24.0f}),
    [](const ::testing::TestParamInfo<GoodCase>& p) { return std::string(p.param.name); });

struct BadCase {
    const char* name;
    MovieRecipe recipe;
    // Each fragment belongs to the expected reason, so a movie refused by some other check does
    // not pass.
    const char* error;  // part of the logged text
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class DamagedMovie : public MovieFiles, public ::testing::WithParamInterface<BadCase> {};

TEST_P(DamagedMovie, RefusedWithLoggedError) {
    const BadCase& c = GetParam();
    EXPECT_EQ(Load(Movie(c.recipe)), nullptr);
    // One refusal gives one entry. It is an ASSERT because the lines below index entry 0.
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_TRUE(log_[0].first);
    EXPECT_NE(log_[0].second.find("movie.swf"), std::string::npos) << log_[0].second;
    EXPECT_NE(log_[0].second.find(c.error), std::string::npos) << log_[0].second;
}

INSTANTIATE_TEST_SUITE_P(
    Headers, DamagedMovie,
    ::testing::Values(
        BadCase{"BadSignature", Recipe([](MovieRecipe& m) { m.signature = "XWS"; }),
                "bad signature"},
        BadCase{"BadSignatureTail", Recipe([](MovieRecipe& m) { m.signature = "FWX"; }),
                "bad signature"},
        BadCase{"Lzma", Recipe([](MovieRecipe& m) { m.signature = "ZWS"; }), "LZMA"},
        BadCase{"VersionZero", Recipe([](MovieRecipe& m) { m.version = 0; }), "bad version"},
        BadCase{"StatedTooSmall", Recipe([](MovieRecipe& m) { m.stated_length = 9; }), "too small"},
        BadCase{"StatedOverLimit", Recipe([](MovieRecipe& m) { m.stated_length = 0xFFFFFFF0u; }),
                "over the limit"},
        BadCase{"FileShorterThanStated", Recipe([](MovieRecipe& m) { m.cut_file = 10; }),
                "file ends after"},
        BadCase{"StatedLongerThanFile", Recipe([](MovieRecipe& m) { m.stated_length = 5000; }),
                "file ends after"},
        BadCase{"ShorterThanHeader", Recipe([](MovieRecipe& m) { m.cut_file = 1000; }),
                "too short"},
        BadCase{"CompressedGarbage", Recipe([](MovieRecipe& m) {
                    m.signature = "CWS";
                    m.damage_compressed = [](Bytes& b) {
                        // The first two bytes are the zlib header and are kept, so decompression
                        // starts and fails in the data.
                        for (size_t i = 2; i < b.size(); ++i) b[i] = uint8_t(0xFF - i);
                    };
                }),
                "damaged"},
        BadCase{"CompressedBadChecksum", Recipe([](MovieRecipe& m) {
                    m.signature = "CWS";
                    // The last byte belongs to the Adler-32 checksum that closes a zlib stream, so
                    // the data still inflates and only the final comparison fails.
                    m.damage_compressed = [](Bytes& b) { b.back() ^= 0x5A; };
                }),
                "damaged"},
        BadCase{"CompressedCut", Recipe([](MovieRecipe& m) {
                    m.signature = "CWS";
                    // Removes the 4 checksum bytes and the last 2 bytes of compressed data, so the
                    // stream has no end.
                    m.cut_file = 6;
                }),
                "ends early"},
        BadCase{"CompressedLongerThanStated", Recipe([](MovieRecipe& m) {
                    m.signature = "CWS";
                    // Leaves room for 30 - 8 = 22 body bytes, while the stream inflates to 53.
                    m.stated_length = 30;
                }),
                "longer than the stated"},
        BadCase{"CompressedShorterThanStated", Recipe([](MovieRecipe& m) {
                    m.signature = "CWS";
                    m.stated_length = 5000;
                }),
                "differs from the stated"},
        BadCase{"RectPastBody", Recipe([](MovieRecipe& m) {
                    m.body.nbits = 31;
                    m.body.tag_bytes = 0;
                    // Rectangle, rate and count take 17 + 2 + 2 = 21 bytes, and 21 - 14 = 7.
                    m.body.cut = 14;  // 7 bytes left of a 17-byte rectangle
                }),
                "inside the frame rectangle"},
        BadCase{"RectInverted", Recipe([](MovieRecipe& m) {
                    m.body.x_min = 500;
                    m.body.x_max = 100;
                }),
                "frame rectangle is damaged"},
        BadCase{"NoFrameCount", Recipe([](MovieRecipe& m) {
                    m.body.tag_bytes = 0;
                    // With no tags, the last two bytes are the frame count; the rate before it
                    // stays complete.
                    m.body.cut = 2;
                }),
                "before the frame count"}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

TEST_F(MovieFiles, GotoFrameStaysInsideTheMovie) {
    const auto root = Load(Movie(MovieRecipe{}));  // 10 frames
    ASSERT_NE(root, nullptr);
    // Frames count from 0, so 9 is the last of 10. Requests past either end settle on the nearest
    // frame.
    for (auto [to, want] : {std::pair{3, 3}, {9, 9}, {10, 9}, {99999, 9}, {-1, 0}, {0, 0}}) {
        root->GotoFrame(to);
        EXPECT_EQ(root->CurrentFrame(), want) << to;
    }
    // With no frames the last index would be -1; the position must stay 0.
    const auto empty = Load(Movie(Recipe([](MovieRecipe& m) { m.body.count = 0; })));
    ASSERT_NE(empty, nullptr);
    empty->GotoFrame(5);
    EXPECT_EQ(empty->CurrentFrame(), 0);
}

TEST_F(MovieFiles, OpenerFailuresAreLogged) {
    EXPECT_EQ(player_.LoadFile("absent.swf"), nullptr);
    EXPECT_EQ(player_.LoadFile(nullptr), nullptr);
    // The removed opener is what fails the next load, although the same name would not have been
    // found before either; the third log text tells the two reasons apart.
    swf::RegisterFileOpener(nullptr);
    EXPECT_EQ(player_.LoadFile("movie.swf"), nullptr);
    ASSERT_EQ(log_.size(), 3u);
    EXPECT_NE(log_[0].second.find("cannot open"), std::string::npos);
    EXPECT_NE(log_[1].second.find("no file name"), std::string::npos);
    EXPECT_NE(log_[2].second.find("no file opener"), std::string::npos);
    // Without a log handler a failure is still just a null movie.
    swf::RegisterLogHandler(nullptr);
    EXPECT_EQ(player_.LoadFile("movie.swf"), nullptr);
}

TEST(MovieDisk, StdioFileOpenerReadsDiskAndNeverWrites) {
    vt_test::TempFolder temp("swf");
    const std::string dir = temp.Path();
    const std::string path = dir + "/intro.swf";
    const Bytes bytes = Movie(Recipe([](MovieRecipe& m) { m.signature = "CWS"; }));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the player opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    swf::RegisterFileOpener(
        [](const char* p) { return std::make_unique<swf::StdioFile>(p, "rb"); });
    swf::Player player;
    const auto root = player.LoadFile(path.c_str());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FrameCount(), 10);
    // The header stores twips, 20 to a pixel: 11000 / 20 = 550 wide and 8000 / 20 = 400 high.
    EXPECT_FLOAT_EQ(root->Width(), 550.0f);
    EXPECT_FLOAT_EQ(root->Height(), 400.0f);
    // A folder is not a movie.
    EXPECT_EQ(player.LoadFile(dir.c_str()), nullptr);
    swf::RegisterFileOpener(nullptr);

    // Write modes are refused and leave the file as it was.
    for (const char* mode : {"wb", "r+b", "ab", "w"}) {
        swf::StdioFile f(path.c_str(), mode);
        EXPECT_FALSE(f.IsOpen()) << mode;
    }
    // A "w" mode that reached the disk would have cut the file to zero length, which this size
    // check would show.
    EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
}

}  // namespace
