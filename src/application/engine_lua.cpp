// The engine's script API on one Lua state, in a fixed order: the script glue's object, the
// math value types and the value curve, the script glue's functions, then the save store (with
// an application), file lists, the UI, the sound back end, scenes, the game flow and archives.
#include "application/game_application.h"
#include "application/game_script.h"
#include "core/archive.h"
#include "core/file_list.h"
#include "core/game_rms.h"
#include "core/math_types.h"
#include "core/ramp.h"
#include "gameflow/game_flow_manager.h"
#include "render/audio/audio.h"
#include "scene/scene_register.h"
#include "uikit/ui_lua.h"

void RegisterScriptGlueLua(lua_State* L);
void RegisterScriptFunctionsLua(lua_State* L);

void RegisterEngineLua(lua_State* L) {
    if (!L) return;
    RegisterScriptGlueLua(L);
    math::RegisterLua(L);
    math::Ramp::RegisterScriptClass(L);
    RegisterScriptFunctionsLua(L);
    if (GameApp::GetInstance()) GameRMS::RegisterScriptClass(L);
    script::FileList::RegisterScriptClass(L);
    ui::RegisterUILua(L);
    audio::Audio::BindLua(L);
    scene::RegisterSceneLua(L);
    gameflow::RegisterGameFlowLua(L);
    vfs::Archive::RegisterScriptClass(L);
}
