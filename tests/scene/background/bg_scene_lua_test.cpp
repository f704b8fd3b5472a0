// The Lua class "BGScene" on the console's state: a scene the engine hands to a script sets its
// background, saves and loads itself; the class has no constructor.
#include <gtest/gtest.h>
#include "platform/luaplus/luabind_api.h"

#include "scene/background/bg_scene.h"
#include "support/scene_fixture.h"

namespace {

using background::BGScene;

class BGSceneLuaTest : public scenetest::SceneTest {};

TEST_F(BGSceneLuaTest, ScriptsSetTheBackgroundAndSaveAndLoadTheScenesTheyAreHanded) {
    PutSolid("img/sky.tga", 64, 32);
    BGScene scene;
    lua_State* L = GetConsole().GetState()->GetCState();
    luabind::globals(L)["scene"] = &scene;
    // Typed at the console: the engine's own globals are not the data's.
    ASSERT_EQ(GetConsole().Command(
                  "scene:SetBackground('img/sky.tga')\n"
                  "saved = scene:Save('from_lua.lua')\n"
                  "failed = scene:Save('no/folder/x.lua')\n"
                  "scene:SetBackground('img/missing.tga')\n"
                  "loaded = scene:Load('from_lua.lua')\n"
                  "missing = scene:Load('none.lua')\n"
                  "kinds = { saved = tostring(saved), failed = tostring(failed), "
                  "loaded = tostring(loaded), missing = tostring(missing) }\n"
                  "summary = kinds.saved .. kinds.failed .. kinds.loaded .. kinds.missing"),
              1);
    EXPECT_EQ(String("summary"), "truefalsetruefalse");
    // The loaded file had the sky as its one tile.
    ASSERT_TRUE(scene.HasTiles());
    EXPECT_EQ(scene.GetTile(0, 0)->image, "img/sky.tga");
    EXPECT_NE(ReadData("from_lua.lua").find("Img = \"img/sky.tga\""), std::string::npos);
    // No constructor: scripts cannot make scenes of their own.
    EXPECT_EQ(GetConsole().Command("made = BGScene()"), -1);
    luabind::globals(L)["scene"] = luabind::object();
}

}  // namespace
