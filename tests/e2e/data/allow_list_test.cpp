// The allow-list against the running game's console state: every binding the engine and the game
// registered that is not on the list is refused to a script of the data, by name, where the
// script reads it (a global) or calls it (a method, on an object a listed binding hands out);
// every name on the list is one the running game has.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/data_limits.h"
#include "gameflow/game_flow_manager.h"
#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/frame_share.h"
#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/luaplus.h"
#include "shell/console.h"
#include "support/hostile_program.h"
#include "support/shell_harness.h"

namespace {

// Objects of each class that a script of the data can get through listed bindings alone (the
// small kinds of widget share the class name "SliderWidget", each with its own methods).
const std::multimap<std::string, std::string> kObjects = {
    {"UIManager", "GetUIMan()"},
    {"Widget", "GetUIMan():GetPanel('OXR_Menu')"},
    {"SliderWidget", "GetUIMan():GetWidget('Music_volume2')"},
    {"SliderWidget", "GetUIMan():GetWidget('FullScreenToggle')"},
    {"ProgressWidget", "GetUIMan():GetWidget('minigame_progress')"},
    {"BipedWidget", "GetUIMan():GetWidget('puppy_biped')"},
    {"Part2DWidget", "GetUIMan():GetWidget('ParticlePanel')"},
    {"GameRMS", "GetRMS()"},
    {"AudioManager", "GetAudioMan()"},
    {"Vec2", "Vec2(1, 2)"},
    {"OXRMinigameState", "GetStateMinigame()"},
};

// Those and the game's states.
const std::multimap<std::string, std::string>& Objects() {
    static const std::multimap<std::string, std::string> all = [] {
        std::multimap<std::string, std::string> objects = kObjects;
        for (const auto& [cls, object] : vt_test::StateObjects()) objects.emplace(cls, object);
        return objects;
    }();
    return all;
}

bool Identifier(const std::string& s) {
    static const std::regex id(R"([A-Za-z_]\w*)");
    return std::regex_match(s, id);
}

class AllowList : public ::testing::Test {
protected:
    void SetUp() override {
        env_.CopyBuiltData();
        run_ = std::make_unique<harness::GameRun>(env_);
        ASSERT_TRUE(run_->Start());
        const std::string menu = env_.Program().first_state;
        ASSERT_TRUE(run_->FramesUntil([&menu] {
            return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == menu;
        }));
        state_ = GetConsole().GetState();
        ASSERT_NE(state_, nullptr);
    }
    void TearDown() override {
        if (!run_) return;
        run_->Close();
        run_->RunUntilQuit();
        EXPECT_EQ(run_->Finish(), 0);
    }
    // A typed command (every library and binding); its global `Answer` as text.
    std::string Typed(const std::string& code) {
        EXPECT_EQ(GetConsole().Command("Answer = tostring(" + code + ")"), 1) << code;
        return state_->GetGlobal("Answer").GetString("");
    }
    // The line that tells how a script of the data ended, or "" when it ran.
    // Runs `code` as a screen's event runs, in a frame of its own.
    std::string Data(const std::string& code) {
        env_.ClearLog();
        luaplus::FrameShare::NewFrame();
        if (GetConsole().RunData(code, "probe") == 1) return "";
        for (const std::string& line : env_.LogLines()) {
            const size_t at = line.find("Script of probe refused: ");
            if (at != std::string::npos) return line.substr(at, line.find("  [", at) - at);
        }
        return "failed: " + (env_.LogLines().empty() ? std::string() : env_.LogLines().back());
    }

    harness::ShellEnvironment env_;
    std::unique_ptr<harness::GameRun> run_;
    script::LuaState* state_ = nullptr;
};

TEST_F(AllowList, EveryBindingOffTheListIsRefusedByName) {
    const luaplus::AllowList& list = luaplus::DataAllowList();
    const std::vector<std::string> names = luaplus::ListBindings(state_->RawState());
    ASSERT_GT(names.size(), 500u);
    for (const auto& [cls, object] : Objects())
        ASSERT_EQ(Typed("type(" + object + ")"), "userdata") << cls << ": " << object;
    // The functions of the listed methods, however a class reaches them (a listed method of
    // Widget is a slider's too).
    ASSERT_EQ(GetConsole().Command("ListedFunctions = {}"), 1);
    for (const std::string& name : names) {
        const size_t colon = name.find(':');
        if (colon == std::string::npos || !list.HasBinding(name)) continue;
        const auto [first, last] = Objects().equal_range(name.substr(0, colon));
        for (auto object = first; object != last; ++object)
            ASSERT_EQ(GetConsole().Command("local f = (" + object->second + ")." +
                                           name.substr(colon + 1) +
                                           " if type(f) == 'function' then "
                                           "ListedFunctions[f] = true end"),
                      1)
                << name;
    }
    int globals = 0, methods = 0, inherited = 0;
    for (const std::string& name : names) {
        if (list.HasBinding(name)) continue;
        SCOPED_TRACE(name);
        const size_t colon = name.find(':');
        if (colon == std::string::npos) {
            ASSERT_TRUE(Identifier(name));
            if (name == "Console") {
                // The console file's own table of that name (its layout): data's, not the class.
                EXPECT_EQ(Data("assert(Console.TextHeight and not Console['do'])"), "");
                continue;
            }
            EXPECT_EQ(Data("local v = " + name),
                      "Script of probe refused: " + name + " is not available to data files");
            ++globals;
            continue;
        }
        const std::string cls = name.substr(0, colon), member = name.substr(colon + 1);
        // The object of the class that has the member.
        std::string object;
        const auto [first, last] = Objects().equal_range(cls);
        for (auto it = first; it != last && object.empty(); ++it)
            if (Typed("(" + it->second + ")." + member + " ~= nil") == "true") object = it->second;
        // No object of it reaches data (its class's name is refused above); operators.
        if (member.rfind("__", 0) == 0 || object.empty()) continue;
        if (Typed("ListedFunctions[(" + object + ")." + member + "] == true") == "true") {
            ++inherited;  // the very function of a listed method of a base
            continue;
        }
        const std::string told = Data("local o = " + object + " local f = o." + member +
                                      " if type(f) == 'function' then f(o) end");
        const std::regex refused("Script of probe refused: \\w+:" + member +
                                 " is not available to data files");
        EXPECT_TRUE(std::regex_search(told, refused)) << told;
        ++methods;
    }
    // Counted, so that a walk that found nothing fails.
    EXPECT_GT(globals, 50);
    EXPECT_GT(methods, 300);
    EXPECT_GT(inherited, 30);
}

// No name of the list is a typo: each library name is one the state has, each binding one the
// running game registered.
TEST_F(AllowList, EveryNameOnTheListExists) {
    const luaplus::AllowList& list = luaplus::DataAllowList();
    const std::vector<std::string> names = luaplus::ListBindings(state_->RawState());
    for (size_t i = 0; i < list.binding_count; ++i) {
        const std::string name = list.bindings[i].name;
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), name)) << name;
        EXPECT_STRNE(list.bindings[i].why, "") << name;
    }
    for (size_t i = 0; i < list.library_count; ++i) {
        const std::string name = list.library[i].name;
        EXPECT_EQ(Typed(name + " ~= nil"), "true") << name;
        EXPECT_STRNE(list.library[i].why, "") << name;
    }
}

// No listed binding takes more arguments than the list has rules for (a method's object first):
// an argument past them would be taken as it comes, whatever the binding does with it. Each
// overload's parameters, as the binding library writes its signature.
TEST_F(AllowList, NoListedBindingTakesMoreArgumentsThanItHasRules) {
    const luaplus::AllowList& list = luaplus::DataAllowList();
    lua_State* L = state_->RawState();
    int checked = 0;
    for (size_t i = 0; i < list.binding_count; ++i) {
        const std::string name = list.bindings[i].name;
        const size_t colon = name.find(':');
        std::vector<std::string> reaches;
        if (colon == std::string::npos) {
            reaches.push_back(name);
        } else {
            const auto [first, last] = Objects().equal_range(name.substr(0, colon));
            for (auto object = first; object != last; ++object)
                reaches.push_back("(" + object->second + ")." + name.substr(colon + 1));
        }
        for (const std::string& reach : reaches) {
            ASSERT_EQ(GetConsole().Command("SignatureProbe = " + reach), 1) << reach;
            lua_getglobal(L, "SignatureProbe");
            const bool bound = lua_iscfunction(L, -1) &&
                               luabind::detail::is_luabind_function(L, -1) &&
                               lua_getupvalue(L, -1, 1);
            if (!bound) {
                lua_settop(L, 0);
                continue;
            }
            const auto* fo =
                *static_cast<luabind::detail::function_object* const*>(lua_touserdata(L, -1));
            for (; fo; fo = fo->next) {
                fo->format_signature(L, name.c_str());
                const std::string signature = lua_tostring(L, -1);
                lua_pop(L, 1);
                const size_t open = signature.find('('), close = signature.rfind(')');
                ASSERT_NE(open, std::string::npos) << signature;
                const std::string params = signature.substr(open + 1, close - open - 1);
                const int count =
                    params.empty() ? 0 : 1 + int(std::count(params.begin(), params.end(), ','));
                EXPECT_LE(count, luaplus::kArgRules) << signature;
                ++checked;
            }
            lua_settop(L, 0);
        }
    }
    EXPECT_GT(checked, 60);
}

}  // namespace
