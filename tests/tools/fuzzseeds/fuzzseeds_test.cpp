// The fuzz seeds made from the demo data: every seed of a reader is one the reader accepts, so
// each target starts from inside its format rather than from its first refusal (the tables cut
// to their first rows included).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "core/log.h"
#include "core/scripthelper.h"
#include "core/vfs.h"
#include "game/modes/oxr_layout.h"
#include "game/modes/pictures/oxr_js_data.h"
#include "game/modes/pictures/oxr_minigame_df_data.h"
#include "game/modes/rooms/oxr_minigame_pc_data.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "hom/layout/hom_layout.h"
#include "hom/state/hom_profiles.h"
#include "platform/bass/bass.h"
#include "platform/bass/decoder.h"
#include "platform/d3d8/image_file.h"
#include "platform/gdi/gdi.h"
#include "platform/swf/swf.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

// The seeds are generated once for the whole suite and shared by its tests through static members,
// since GoogleTest builds a new fixture object for each test. Tests that write files put them
// beside the seeds folder, not in it, so the listings stay as the tool made them.
class FuzzSeeds : public ::testing::Test {
protected:
    // Runs before the first test. The tool gets the demo's data folder, the main data folder and
    // the place to write to, in that order. The exit code is only stored here;
    // EveryTargetGetsSeeds asserts it.
    static void SetUpTestSuite() {
        folder_ = new vt_test::TempFolder("fuzzseeds");
        const std::string command = "'" VT_BINARY_DIR "/fuzzseeds' '" VT_SOURCE_DIR
                                    "/examples/showcase/data' '" VT_SOURCE_DIR "/data' '" +
                                    folder_->Path() + "/seeds' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    // Gives an empty list when the target has no folder, so a loop over the result would then
    // check nothing. Tests that depend on a certain number of seeds assert the count first. The
    // order is whatever the directory iterator yields, so callers must not rely on it.
    static std::vector<fs::path> Seeds(const char* target) {
        std::vector<fs::path> files;
        const fs::path dir = folder_->Path() + "/seeds/" + target;
        if (fs::is_directory(dir))
            for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
        return files;
    }
    // Owned by the suite: allocated in SetUpTestSuite and deleted in TearDownTestSuite, so paths
    // taken from it are good only between the two.
    static vt_test::TempFolder* folder_;
    static int exit_;
    vt_test::QuietLog quiet_;
};
vt_test::TempFolder* FuzzSeeds::folder_ = nullptr;
// Stays -1 until the tool has run, and also when the shell did not exit normally, so neither case
// can pass for success.
int FuzzSeeds::exit_ = -1;

TEST_F(FuzzSeeds, EveryTargetGetsSeeds) {
    ASSERT_EQ(exit_, 0);
    // The list of targets comes from the sources in fuzz/, so a new target without seeds fails
    // here until the tool makes some for it or it is named as an exception below.
    for (const auto& entry : fs::directory_iterator(VT_SOURCE_DIR "/fuzz")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string target = entry.path().stem().string();
        if (target == "archive" || target == "langbin") continue;  // made by arctool, langbin
        EXPECT_FALSE(Seeds(target.c_str()).empty()) << target;
    }
}

TEST_F(FuzzSeeds, ImagesOfEveryLayoutDecode) {
    const auto files = Seeds("image_decode");
    ASSERT_GE(files.size(), 19u);
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        const auto bytes = vt_test::ReadBytes(f.string());
        d3d8::DecodedImage img;
        std::string why;
        EXPECT_EQ(d3d8::DecodeImage(bytes.data(), bytes.size(), &img, &why), d3d8::kOk) << why;
    }
}

TEST_F(FuzzSeeds, SoundsDecodeAndTheFontMoviesAndSaveAreAccepted) {
    for (const fs::path& f : Seeds("sound_decode")) {
        SCOPED_TRACE(f.filename().string());
        if (f.extension() == ".mod") continue;  // a module: played by the module source
        bass::detail::DecodedPcm pcm;
        EXPECT_EQ(bass::detail::decode_file(f.string(), 1u << 22, &pcm), bass::kOk);
        EXPECT_GT(pcm.frames, 0u);
    }
    const auto fonts = Seeds("gdi_font");
    // Exactly one font is expected, since fonts[0] is the only one the checks below look at.
    ASSERT_EQ(fonts.size(), 1u);
    const auto ttf = vt_test::ReadBytes(fonts[0].string());
    EXPECT_EQ(gdi::AddFontMemory("seed.ttf", ttf.data(), ttf.size()), 1);
    gdi::FontRequest request;
    request.face = "Fuzz Sans";
    request.height = 20;
    auto font = gdi::CreateFont(request);
    ASSERT_NE(font, nullptr);
    // Without this check, a different face standing in for a missing "Fuzz Sans" could satisfy the
    // character and width checks that follow.
    EXPECT_FALSE(font->substituted());
    EXPECT_TRUE(font->HasChar(U'A'));
    EXPECT_GT(font->TextExtent(u"Ag").cx, 0);
    gdi::ClearRegistry();

    for (const fs::path& f : Seeds("swf_header")) {
        swf::MemoryFile file(vt_test::ReadBytes(f.string()));
        swf::MovieHeader header;
        std::string error;
        EXPECT_TRUE(swf::ReadMovieHeader(file, &header, &error)) << error;
        EXPECT_EQ(header.frame_count, 12);
    }

    // The start of a save, laid over a zeroed record as the target does, loads as it was made.
    auto save = vt_test::ReadBytes(folder_->Path() + "/seeds/save_file/save_start.bin");
    // Growing the vector keeps the seed's bytes at the front and fills the rest with zeros up to
    // the full record size.
    save.resize(GameRMS::kBodySize, 0);
    // The sum is taken over the whole record before its own four bytes are stored at offsets 12 to
    // 15. Taking it afterwards would sum different bytes.
    const uint32_t sum = GameRMS::Checksum(save.data(), save.size());
    // Stored low byte first: a sum of 0x11223344 becomes 44 33 22 11.
    for (int i = 0; i < 4; ++i) save[12 + size_t(i)] = uint8_t(sum >> (8 * i));
    const std::string path = folder_->Path() + "/seed.rms";
    vt_test::WriteFile(path, save);
    GameRMS rms(path);
    rms.Load();
    EXPECT_TRUE(rms.GetKeptAsidePath().empty());
    EXPECT_EQ(rms.GetProfileC(), 2);
    EXPECT_EQ(rms.GetNameFromID(0), "Dora");
    EXPECT_EQ(rms.GetLanguage(), "english");
}

TEST_F(FuzzSeeds, ProfileChunksLoad) {
    const auto files = Seeds("hom_profiles");
    ASSERT_EQ(files.size(), 2u);
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        auto bytes = vt_test::ReadBytes(f.string());
        vfs::FileData data;
        data.SetData(bytes.data(), int(bytes.size()), false);
        hom::HOMProfiles profiles;
        EXPECT_TRUE(profiles.Load(data));
        // The reader must stop exactly at the end of the chunk; stopping short would mean that
        // part of the seed was never parsed.
        EXPECT_EQ(data.position, data.size);
        EXPECT_EQ(profiles.Count(), f.filename() == "default.bin" ? 1 : 2);
        EXPECT_EQ(profiles.GetCurrent()->name, "YO!");
    }
}

// The text seeds (the demo's tables, long ones cut to their first rows) behind the byte that
// hands them over as they stand: each runs and defines its table with rows, and the game's
// readers find in each what the demo's file has.
TEST_F(FuzzSeeds, TextSeedsRunAndTheirReadersFindTheirRows) {
    // Each row names the target's folder, the seed file in it, and the Lua global that the script
    // must define. A new row gets the run-and-count check by itself; a check through one of the
    // game's readers needs its own branch in the loop.
    const struct {
        const char* target;
        const char* seed;
        const char* global;
    } kSeeds[] = {
        {"game_tables", "file5", "Counterfeit_data"},
        {"game_tables", "file6", "STORY_DATA"},
        {"game_tables", "file7", "ItemClues"},
        {"game_levels", "kind0_cf001", "OXRLayout"},
        {"game_levels", "kind1_js_inn", "Layers"},
        {"game_levels", "kind2_df_cove_2", "Layers"},
        {"editor_files", "kind0_smoke", "Part2D"},
        {"editor_files", "kind1_shore_sky", "BGScene"},
        {"editor_files", "kind2_lamp_lenses", "Waypoints"},
    };
    for (const auto& seed : kSeeds) {
        SCOPED_TRACE(std::string(seed.target) + "/" + seed.seed);
        const fs::path file = folder_->Path() + "/seeds/" + seed.target + "/" + seed.seed;
        const std::vector<uint8_t> bytes = vt_test::ReadBytes(file.string());
        // At least two bytes are needed: the leading one, which is stripped below, and some script
        // after it.
        ASSERT_GT(bytes.size(), 1u);
        EXPECT_GE(bytes[0], 0x80);
        // The scripts all land in one folder without their target's name, so the seed names in the
        // table must differ from each other or one would overwrite another.
        const std::string path = folder_->Path() + "/" + seed.seed + ".lua";
        vt_test::WriteFile(path, std::string(bytes.begin() + 1, bytes.end()));
        auto state = script::CreateLuaState();
        ASSERT_TRUE(script::LoadScript(state.get(), path));
        // Running without an error is not enough: a script cut too short could still load and
        // leave its table empty.
        EXPECT_GT(script::GetGlobal(state.get(), seed.global).CountEntries(), 0u);
        const std::string name = seed.seed;
        // The readers below open the written file by its path and do not use the state above.
        // file5, kind0_smoke and kind1_shore_sky have no branch, so for them the run and the entry
        // count are the whole check.
        if (name == "file6") {
            EXPECT_GT(oxr::OXRIngameCutsceneData(path).Count(), 2);
        }
        if (name == "file7") {
            EXPECT_GT(oxr::OXRMinigamePCData(path).Count(), 10);
        }
        if (name == "kind0_cf001") {
            oxr::OXRLayout layout;
            EXPECT_TRUE(layout.Load(path));
            EXPECT_GT(layout.GetCount(), 2);
        }
        if (name == "kind1_js_inn") {
            oxr::OXRMinigameJSData level;
            EXPECT_TRUE(level.Load(path));
            EXPECT_GT(level.PieceCount(), 2);
        }
        if (name == "kind2_df_cove_2") {
            oxr::OXRMinigameDFData level;
            EXPECT_TRUE(level.LoadFile(path, false));
            EXPECT_GT(level.GetCount(), 2);
        }
        if (name == "kind2_lamp_lenses") {
            hom::HOMLayout layout(nullptr, false);
            EXPECT_TRUE(layout.Load(path));
            EXPECT_GT(layout.GetWaypointCount(), 0);
        }
    }
}

}  // namespace
