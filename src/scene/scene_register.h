// What the scene layer adds to the layers below it: the particle widget kind ("part2d") in the
// widget factory, the particle movers in the mover factory, and their Lua classes. The
// application calls both at start-up.
#pragma once

struct lua_State;

namespace scene {

// Registers the widget kinds and movers of this layer and turns the UI manager's particle
// drawing on.
void RegisterSceneKinds();
// Lua: "Part2DWidget", "PartGroup", "Part2D" and "BGScene" on a state (the console's).
void RegisterSceneLua(lua_State* L);
// Frees what the layer's singletons hold (pooled particle systems, running animations); the
// program calls it before the renderer goes.
void ShutdownScene();

}  // namespace scene
