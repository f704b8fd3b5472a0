// Lua API of the game flow: class "GameFlowManager" and the state globals.
#include "platform/luaplus/luabind_api.h"

#include "core/log.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"

namespace gameflow {
namespace {

GameFlowManager& Flow() { return *GameFlowManager::GetInstance(); }

bool IsActive(const GameFlowManager& m) { return m.IsActive(); }

void SetTransitionEffect(const std::string& kind, const std::string& target,
                         const std::string& end_script) {
    Flow().StartTransition(kind, target, end_script, nullptr);
}

// A script's delayed scripts take the scripts' share of the queue, never the engine's.
void DelayScript(const std::string& script, float delay) {
    Flow().DelayScript(script, delay, GameFlowManager::ScriptSource::kScripts);
}
std::string GetLastState() { return Flow().GetLastStateName(); }
std::string GetCurrentState() { return Flow().GetCurrentStateName(); }
void JumpState(const std::string& name) { Flow().GoState(name, 0.0f); }
void GoState(const std::string& name, float delay) { Flow().GoState(name, delay); }
// A console line without the delay means "now", as JumpState does.
void GoStateNow(const std::string& name) { Flow().GoState(name, 0.0f); }

void AddGameScreen(const std::string& name, const std::string& ui_file,
                   const std::string& enter_script, const std::string& exit_script) {
    Flow().AddState(name, new UIState(Flow().GetCamera(), ui_file, enter_script, exit_script));
    VT_LOG(MSG_COMMENT, "Adding screen " << name << " from file " << ui_file);
}

}  // namespace

void RegisterGameFlowLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<GameFlowManager>("GameFlowManager").def("IsActive", &IsActive),
              def("SetTransitionEffect", &SetTransitionEffect), def("DelayScript", &DelayScript),
              def("GetLastState", &GetLastState), def("GetCurrentState", &GetCurrentState),
              def("JumpState", &JumpState), def("GoState", &GoState), def("GoState", &GoStateNow),
              def("AddGameScreen", &AddGameScreen)];
}

}  // namespace gameflow
