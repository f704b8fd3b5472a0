// The save store seen from Lua.
#include "core/game_rms.h"
#include "core/log.h"
#include "core/scripthelper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <lua.hpp>
#include <luabind/luabind.hpp>

namespace {

std::vector<std::string> g_lines;
void Capture(const char* text) { g_lines.push_back(text); }

}  // namespace

TEST(SaveStoreLua, ScriptsReadAndChangeTheStore) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vt_rmslua_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    Log& log = Log::GetInstance();
    unsigned masks[Log::kLevelCount];
    for (int level = 0; level < Log::kLevelCount; ++level) {
        masks[level] = log.GetOutputMask(level);
        log.SetOutputMask(level, Log::OUT_CALLBACK);
    }
    log.SetOutputCallback(&Capture);
    g_lines.clear();

    GameRMS rms(dir + "/oxr_lua.rms");
    rms.Load();
    auto state = script::CreateLuaState();
    ASSERT_NE(state, nullptr);
    GameRMS::RegisterScriptClass(state->GetCState());
    luabind::globals(state->GetCState())["rms"] = &rms;
    std::string error;
    EXPECT_TRUE(state->RunString(R"(
        assert(GetRMS() == nil)            -- no application in this test
        assert(rms:GetMaxProfileC() == 7)
        assert(rms:AddProfile("BOB", "english", "docks"))
        assert(not rms:IsValidProfileName("bob"))
        rms:SetScore(3, 250)
        rms:SetMusicVolume(300)
        rms:SetProfile(9)
        assert(rms:GetRank(5000) == 100)
        result = rms:GetName() .. "/" .. rms:GetLocation() .. "/" .. rms:GetScore(3) .. "/" ..
                 rms:GetMusicVolume() .. "/" .. rms:GetProfileC()
        rms:Save()
    )",
                                 "=test", &error))
        << error;
    EXPECT_EQ(script::ToString(script::GetGlobal(state.get(), "result"), ""),
              "BOB/docks/250/100/1");
    bool warned = false;
    for (const std::string& line : g_lines)
        warned = warned || line.find("Invalid profile ID 9  [MSG_WARNING]") != std::string::npos;
    EXPECT_TRUE(warned);

    GameRMS reloaded(dir + "/oxr_lua.rms");
    reloaded.Load();
    EXPECT_EQ(reloaded.GetName(), "BOB");

    log.SetOutputCallback(nullptr);
    for (int level = 0; level < Log::kLevelCount; ++level) log.SetOutputMask(level, masks[level]);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
