// Lua classes "PartGroup" and "Part2D". Neither has a constructor: scripts work on the systems
// the engine hands them (a particle widget's system, the particle editor's document), which the
// engine frees while a script may hold them (a widget's effect changed, the widget deleted).
#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/track_live_objects.h"

#include "scene/particles/part2d.h"

namespace part2d {
namespace lua {

// These free functions take the object as their first parameter, and luabind binds them as methods
// of it. Most read or write a public field; this one calls the group's own method, so the limit is
// not changed behind the group's back.
void SetMaxC(PartGroup& g, int n) { g.SetMaxC(n); }
int GetMaxC(PartGroup& g) { return g.MaxC; }
void SetFuzzyBirth(PartGroup& g, const math::Vec2& v) { g.FuzzyBirth = v; }
math::Vec2 GetFuzzyBirth(PartGroup& g) { return g.FuzzyBirth; }
// The order is both limits of the starting size, then both of the final size. All four are
// replaced together, so a script that wants to change one reads the others back with the getters
// below and passes them in again.
void SetSize(PartGroup& g, const math::Vec2& from_min, const math::Vec2& from_max,
             const math::Vec2& to_min, const math::Vec2& to_max) {
    g.SizeFromMin = from_min;
    g.SizeFromMax = from_max;
    g.SizeToMin = to_min;
    g.SizeToMax = to_max;
}
math::Vec2 GetSizeFromMin(PartGroup& g) { return g.SizeFromMin; }
math::Vec2 GetSizeFromMax(PartGroup& g) { return g.SizeFromMax; }
math::Vec2 GetSizeToMin(PartGroup& g) { return g.SizeToMin; }
math::Vec2 GetSizeToMax(PartGroup& g) { return g.SizeToMax; }
math::Vec2 GetMinSpeed(PartGroup& g) { return g.MinSpeed; }
math::Vec2 GetMaxSpeed(PartGroup& g) { return g.MaxSpeed; }
float GetMinSpeedMag(PartGroup& g) { return g.MinSpeedMag; }
// Also sets everything at once: the two corners of the velocity box and the smallest magnitude,
// which three separate getters return.
void SetInitialSpeed(PartGroup& g, const math::Vec2& min, const math::Vec2& max, float min_mag) {
    g.MinSpeed = min;
    g.MaxSpeed = max;
    g.MinSpeedMag = min_mag;
}
math::Vec2 GetLifespan(PartGroup& g) { return g.Lifespan; }
void SetLifespan(PartGroup& g, const math::Vec2& v) { g.Lifespan = v; }
void SetAdditive(PartGroup& g, bool on) { g.Additive = on; }
bool GetAdditive(PartGroup& g) { return g.Additive; }
void SetLockRect(PartGroup& g, bool on) { g.LockRect = on; }
bool GetLockRect(PartGroup& g) { return g.LockRect; }
void SetLockSize(PartGroup& g, bool on) { g.LockSize = on; }
bool GetLockSize(PartGroup& g) { return g.LockSize; }
float GetStretchSpeed(PartGroup& g) { return g.StretchSpeed; }
void SetStretchSpeed(PartGroup& g, float v) { g.StretchSpeed = v; }
// Green is `gr` because `g` is already the group.
void AddColor(PartGroup& g, float r, float gr, float b, float a) { g.AddColor(r, gr, b, a); }
void ClearColors(PartGroup& g) { g.ClearColors(); }
void ClearParticles(PartGroup& g) { g.ClearParticles(); }
void RecalcColors(PartGroup& g) { g.RecalcColors(); }
// Setting goes through the group's method, while GetImage reads the field and returns a string by
// value, so the script's copy does not depend on the group staying alive.
void SetImage(PartGroup& g, const std::string& image) { g.SetImage(image); }
std::string GetImage(PartGroup& g) { return g.Image; }
bool IsActive(PartGroup& g) { return g.active; }
// Changes the flag only; a script that also wants the particles gone calls ClearParticles.
void SetActive(PartGroup& g, bool on) { g.active = on; }
void SetGenRate(PartGroup& g, float v) { g.GenRate = v; }
float GetGenRate(PartGroup& g) { return g.GenRate; }

// The result is passed on, so a script can test whether loading worked.
bool Load(Part2D& p, const std::string& path) { return p.Load(path); }
bool Save(Part2D& p, const std::string& path) { return p.Save(path); }
// Handles: a group goes with its system.
luaplus::Held<PartGroup> GetGroup(Part2D& p, unsigned index) {
    // A bare pointer would dangle in the script once the system is freed, so the group is wrapped
    // in a handle.
    return luaplus::Held<PartGroup>::Of(p.GetGroup(index));
}
int GroupC(Part2D& p) { return p.GetGroupCount(); }
// The new group belongs to the system, and the script gets the same kind of handle as from
// GetGroup.
luaplus::Held<PartGroup> CreateGroup(Part2D& p) {
    return luaplus::Held<PartGroup>::Of(p.CreateGroup());
}

}  // namespace lua

// Must run on a Lua state before a script there is given a group or a system, since luabind can
// only pass objects of classes registered in that state.
void Part2D::RegisterScriptClass(lua_State* L) {
    using namespace luabind;
    // Tracking is set up for both classes before either is exposed to scripts.
    luaplus::TrackLiveObjects<PartGroup>();
    luaplus::TrackLiveObjects<Part2D>();
    // The strings are the names scripts call, so renaming one breaks the scripts that use it. In
    // Lua, g:SetMaxC(50) arrives as lua::SetMaxC(g, 50). A new wrapper stays out of scripts' reach
    // until it has a line here.
    module(L)[class_<PartGroup>("PartGroup")
                  .def("SetMaxC", &lua::SetMaxC)
                  .def("GetMaxC", &lua::GetMaxC)
                  .def("SetFuzzyBirth", &lua::SetFuzzyBirth)
                  .def("GetFuzzyBirth", &lua::GetFuzzyBirth)
                  .def("SetSize", &lua::SetSize)
                  .def("GetSizeFromMin", &lua::GetSizeFromMin)
                  .def("GetSizeFromMax", &lua::GetSizeFromMax)
                  .def("GetSizeToMin", &lua::GetSizeToMin)
                  .def("GetSizeToMax", &lua::GetSizeToMax)
                  .def("GetMinSpeed", &lua::GetMinSpeed)
                  .def("GetMaxSpeed", &lua::GetMaxSpeed)
                  .def("GetMinSpeedMag", &lua::GetMinSpeedMag)
                  .def("SetInitialSpeed", &lua::SetInitialSpeed)
                  .def("GetLifespan", &lua::GetLifespan)
                  .def("SetLifespan", &lua::SetLifespan)
                  .def("SetAdditive", &lua::SetAdditive)
                  .def("GetAdditive", &lua::GetAdditive)
                  .def("SetLockRect", &lua::SetLockRect)
                  .def("GetLockRect", &lua::GetLockRect)
                  .def("SetLockSize", &lua::SetLockSize)
                  .def("GetLockSize", &lua::GetLockSize)
                  .def("GetStretchSpeed", &lua::GetStretchSpeed)
                  .def("SetStretchSpeed", &lua::SetStretchSpeed)
                  .def("AddColor", &lua::AddColor)
                  .def("ClearColors", &lua::ClearColors)
                  .def("ClearParticles", &lua::ClearParticles)
                  .def("RecalcColors", &lua::RecalcColors)
                  .def("SetImage", &lua::SetImage)
                  .def("GetImage", &lua::GetImage)
                  .def("IsActive", &lua::IsActive)
                  .def("SetActive", &lua::SetActive)
                  .def("SetGenRate", &lua::SetGenRate)
                  .def("GetGenRate", &lua::GetGenRate)];
    // The lua:: prefix matters inside this member function: a plain Load or GetGroup would name
    // Part2D's own method instead of the wrapper, and GetGroup would then lose its handle.
    module(L)[class_<Part2D>("Part2D")
                  .def("Load", &lua::Load)
                  .def("Save", &lua::Save)
                  .def("GetGroup", &lua::GetGroup)
                  .def("GroupC", &lua::GroupC)
                  .def("CreateGroup", &lua::CreateGroup)];
}

}  // namespace part2d
