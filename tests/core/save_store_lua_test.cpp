// The save store seen from Lua.
#include "core/game_rms.h"
#include "core/log.h"
#include "core/scripthelper.h"
#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/luaplus/luabind_api.h"

TEST(SaveStoreLua, ScriptsReadAndChangeTheStore) {
    vt_test::TempFolder temp("rmslua");
    const std::string dir = temp.Path();
    vt_test::LogCapture log;

    // Declared before the Lua state, so it is destroyed after it and the pointer held in the
    // script's global stays valid.
    GameRMS rms(dir + "/oxr_lua.rms");
    rms.Load();
    auto state = script::CreateLuaState();
    ASSERT_NE(state, nullptr);
    // The class must be registered before the assignment below, as luabind can only convert a
    // pointer whose type it knows.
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
    // The volume of 300 was limited to 100, and SetProfile(9) left the only profile current, so
    // its name, location and score are still the ones read.
    EXPECT_EQ(script::ToString(script::GetGlobal(state.get(), "result"), ""),
              "BOB/docks/250/100/1");
    EXPECT_TRUE(log.Has("Invalid profile ID 9  [MSG_WARNING]"));

    // A second store reads the file that the script's own Save wrote.
    GameRMS reloaded(dir + "/oxr_lua.rms");
    reloaded.Load();
    EXPECT_EQ(reloaded.GetName(), "BOB");
}
