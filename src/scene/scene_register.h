// What the scene layer adds to the layers below it: the particle, biped and flex-effect widget
// kinds ("part2d", "biped", "flexeffect") in the widget factory, the particle movers in the
// mover factory, and their Lua classes and globals. The application calls both at start-up.
#pragma once

struct lua_State;

namespace scene {

// Registers the widget kinds and movers of this layer and turns the UI manager's particle
// drawing on.
void RegisterSceneKinds();
// Lua: "Part2DWidget", "PartGroup", "Part2D", "BGScene", "BipedWidget" and "ConvertAnimations"
// on a state (the console's).
void RegisterSceneLua(lua_State* L);
// Frees what the layer's singletons hold (pooled particle systems, running animations, the
// biped animations); the program calls it before the renderer goes, once the UI and the game
// states are gone.
void ShutdownScene();
// A layer above that pools scene objects (background scenes) frees them first in ShutdownScene;
// a hook is added once.
void AddShutdownHook(void (*hook)());

}  // namespace scene
