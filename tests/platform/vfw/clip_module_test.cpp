// The FFmpeg backend lives in a module loaded when clips are first used.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/vfw/backend.h"
#include "support/test_files.h"

namespace {

const std::string kBuiltModule = VT_BINARY_DIR "/vt_vfw_ffmpeg.so";

TEST(ClipModule, TheFirstPathThatIsAVideoModuleWins) {
    vt_test::TempFolder dir("module");
    const std::string text = dir / "not_a_module.so";
    vt_test::WriteFile(text, "just text");
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        bool loads;
        std::string reason;  // part of the error when it does not load
    } cases[] = {
        {"the build's module", {kBuiltModule}, true, ""},
        {"missing, then the module", {"/nonexistent/vt_vfw_ffmpeg.so", kBuiltModule}, true, ""},
        {"missing", {"/nonexistent/vt_vfw_ffmpeg.so"}, false, "/nonexistent/vt_vfw_ffmpeg.so"},
        {"not a shared object", {text}, false, "not_a_module.so"},
        {"a library without the entry point", {"libz.so.1"}, false, "not a video module"},
        {"nothing to try", {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error = "stale";
        vfw::Backend* backend = vfw::LoadBackendModule(c.paths, &error);
        EXPECT_EQ(backend != nullptr, c.loads);
        if (c.loads) {
            EXPECT_TRUE(error.empty()) << error;
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(ClipModule, TheProgramDoesNotLinkFfmpeg) {
    // Every FFmpeg library comes with the module: the game links none of them (this test
    // program does, to write its clips).
    const std::string game = VT_BINARY_DIR "/veltrassa";
    std::FILE* ldd = ::popen(("ldd '" + game + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(ldd, nullptr);
    std::string out;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, ldd)) out.append(buffer, n);
    ::pclose(ldd);
    ASSERT_NE(out.find("libSDL2"), std::string::npos) << out;  // ldd did read the program
    EXPECT_EQ(out.find("libavcodec"), std::string::npos);
    EXPECT_EQ(out.find("libavformat"), std::string::npos);
}

}  // namespace
