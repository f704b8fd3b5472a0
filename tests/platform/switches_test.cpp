// The environment switches read as docs/switches.md lists them: unset, the defaults; set, each
// value as its switch reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/switches.h"

namespace {

namespace switches = platform::switches;

// Saves and clears the environment variables listed here, lets a test read the switches, then puts
// the saved values back. The fixture walks this list both to save and to clear, so a switch left
// out of it would be read with whatever the calling shell had set. One test reads with nothing set
// and checks the defaults; the other sets a single variable, reads, checks and unsets it before
// the next. That works only because the readers look at the environment again on each call.
const char* const kNames[] = {"VT_GL_FRAMES_IN_FLIGHT",
                              "VT_GL_TEXTURE_POOL_BYTES",
                              "VT_GL_TARGET_POOL_BYTES",
                              "VT_GL_PART_OPAQUE",
                              "VT_GL_SKIP_COVERED",
                              "VT_GL_BANDS",
                              "VT_GL_SAME_FRAMES",
                              "VT_GL_UNREAD_FRAMES",
                              "VT_GL_STREAM",
                              "VT_D3D8_FAULTS",
                              "VT_UI_ATLAS"};

class Switches : public ::testing::Test {
protected:
    // Values are copied into strings before Clear, since unsetenv may invalidate the pointers
    // getenv returned. A variable set to empty text is still saved, because getenv gives null only
    // for an unset one.
    void SetUp() override {
        for (const char* name : kNames)
            if (const char* value = std::getenv(name)) kept_.push_back({name, value});
        Clear();
    }
    // Clearing first matters: a variable that a test set but that was unset beforehand has no
    // entry in kept_, so the loop alone would leave it behind.
    void TearDown() override {
        Clear();
        for (const auto& [name, value] : kept_) setenv(name.c_str(), value.c_str(), 1);
    }
    static void Clear() {
        for (const char* name : kNames) unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::string>> kept_;
};

TEST_F(Switches, UnsetEachKeepsItsDefault) {
    const switches::GlDevice gl = switches::ReadGlDevice();
    EXPECT_EQ(gl.frames_in_flight, 2u);
    // 16 << 20 is 16777216 bytes; the cast makes the shift and the comparison use size_t.
    EXPECT_EQ(gl.texture_pool_bytes, size_t(16) << 20);
    EXPECT_EQ(gl.target_pool_bytes, size_t(8) << 20);
    EXPECT_TRUE(gl.part_opaque);
    EXPECT_TRUE(gl.skip_covered);
    EXPECT_TRUE(gl.bands);
    EXPECT_TRUE(gl.keep_frames);
    EXPECT_FALSE(gl.copy_shown_again);
    EXPECT_FALSE(gl.skip_unread);
    EXPECT_FALSE(gl.stream_by_mapping);
    // Unset reads as a null pointer, so a caller has to test for it before treating the result as
    // text.
    EXPECT_EQ(switches::D3D8Faults(), nullptr);
    EXPECT_TRUE(switches::UiAtlas());
}

TEST_F(Switches, EachValueIsReadAsItsSwitchReadsIt) {
    struct Case {
        const char* name;
        const char* value;
        // Called after the variable is set, so each one does its own read. The lambdas capture
        // nothing, which lets them convert to a plain function pointer.
        bool (*holds)();
    };
    // Edge values are picked on purpose: 9 frames in flight come back as 4, while 0 stays 0 and
    // does not fall back to the default of 2. "skipper" must not count as "skip", so matching the
    // first letters is not enough.
    const Case cases[] = {
        {"VT_GL_FRAMES_IN_FLIGHT", "0",
         [] { return switches::ReadGlDevice().frames_in_flight == 0; }},
        {"VT_GL_FRAMES_IN_FLIGHT", "9",
         [] { return switches::ReadGlDevice().frames_in_flight == 4; }},
        {"VT_GL_TEXTURE_POOL_BYTES", "0",
         [] { return switches::ReadGlDevice().texture_pool_bytes == 0; }},
        {"VT_GL_TARGET_POOL_BYTES", "4096",
         [] { return switches::ReadGlDevice().target_pool_bytes == 4096; }},
        {"VT_GL_PART_OPAQUE", "0", [] { return !switches::ReadGlDevice().part_opaque; }},
        {"VT_GL_SKIP_COVERED", "0", [] { return !switches::ReadGlDevice().skip_covered; }},
        {"VT_GL_SKIP_COVERED", "1", [] { return switches::ReadGlDevice().skip_covered; }},
        {"VT_GL_BANDS", "0", [] { return !switches::ReadGlDevice().bands; }},
        {"VT_GL_SAME_FRAMES", "0",
         [] {
             const switches::GlDevice gl = switches::ReadGlDevice();
             return !gl.keep_frames && !gl.copy_shown_again;
         }},
        {"VT_GL_SAME_FRAMES", "copy",
         [] {
             const switches::GlDevice gl = switches::ReadGlDevice();
             return gl.keep_frames && gl.copy_shown_again;
         }},
        {"VT_GL_UNREAD_FRAMES", "skip",
         [] {
             const switches::GlDevice gl = switches::ReadGlDevice();
             return gl.skip_unread && gl.unread_draw_every == switches::GlDevice::kUnreadDrawEvery;
         }},
        {"VT_GL_UNREAD_FRAMES", "skip:3",
         [] {
             const switches::GlDevice gl = switches::ReadGlDevice();
             return gl.skip_unread && gl.unread_draw_every == 3;
         }},
        {"VT_GL_UNREAD_FRAMES", "skip:0",
         [] {
             // An interval of 0 is kept as given and does not turn into kUnreadDrawEvery, the
             // value a bare "skip" gets.
             const switches::GlDevice gl = switches::ReadGlDevice();
             return gl.skip_unread && gl.unread_draw_every == 0;
         }},
        {"VT_GL_UNREAD_FRAMES", "skipper", [] { return !switches::ReadGlDevice().skip_unread; }},
        {"VT_GL_UNREAD_FRAMES", "draw", [] { return !switches::ReadGlDevice().skip_unread; }},
        {"VT_GL_STREAM", "map", [] { return switches::ReadGlDevice().stream_by_mapping; }},
        {"VT_GL_STREAM", "storage", [] { return !switches::ReadGlDevice().stream_by_mapping; }},
        {"VT_D3D8_FAULTS", "create_failures=1",
         [] { return std::string(switches::D3D8Faults()) == "create_failures=1"; }},
        {"VT_UI_ATLAS", "0", [] { return !switches::UiAtlas(); }},
        {"VT_UI_ATLAS", "1", [] { return switches::UiAtlas(); }},
    };
    for (const Case& c : cases) {
        setenv(c.name, c.value, 1);
        // EXPECT rather than ASSERT, so a failing case still reaches unsetenv and the remaining
        // cases run.
        EXPECT_TRUE(c.holds()) << c.name << "=" << c.value;
        unsetenv(c.name);
    }
}

}  // namespace
