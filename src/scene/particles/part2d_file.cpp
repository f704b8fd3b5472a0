// The .p2d file: a Lua script defining the global table `Part2D`, an array of group tables.
// Every key is optional and a key of the wrong kind takes its default; a group is written back
// in one fixed order, so a saved file loads and saves again to the same bytes.
#include <algorithm>

#include "core/log.h"
#include "core/write_lua.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_force.h"

namespace part2d {

bool PartGroup::Load(const script::LuaObject& t) {
    using namespace script;
    if (t.IsTable()) {
        const int max_c = GetInt(t, "MaxC", 100);
        Additive = GetBool(t, "Additive", false);
        LockRect = GetBool(t, "LockRect", false);
        LockSize = GetBool(t, "LockSize", false);
        RenderDebug = GetBool(t, "RenderDebug", false);
        FuzzyBirth = GetVec2(t, "FuzzyBirth", math::Vec2(0.0f, 0.0f));
        SizeFromMin = GetVec2(t, "SizeFromMin", math::Vec2(0.0f, 0.0f));
        SizeFromMax = GetVec2(t, "SizeFromMax", math::Vec2(0.0f, 0.0f));
        SizeToMin = GetVec2(t, "SizeToMin", math::Vec2(0.1f, 0.01f));
        SizeToMax = GetVec2(t, "SizeToMax", math::Vec2(0.1f, 0.01f));
        Lifespan = GetVec2(t, "Lifespan", math::Vec2(0.4f, 1.0f));
        MinSpeed = GetVec2(t, "MinSpeed", math::Vec2(0.0f, 0.0f));
        MaxSpeed = GetVec2(t, "MaxSpeed", math::Vec2(0.1f, 0.01f));
        Offset = GetVec2(t, "Offset", math::Vec2(0.0f, 0.0f));
        MinSpeedMag = GetFloat(t, "MinSpeedMag", -1.0f);
        StretchSpeed = GetFloat(t, "StretchSpeed", 0.0f);
        GenRate = GetFloat(t, "GenRate", 1.0f / 60.0f);
        IsSecondary = GetBool(t, "IsSecondary", false);
        TriggerIndex = GetInt(t, "TriggerIndex", -1);
        const std::string image = GetString(t, "Image", "");
        Image = image;
        SetImage(image);
        const LuaObject list = GetField(t, "Forces");
        if (list.IsTable())
            for (size_t i = 1; i <= list.Length(); ++i) LoadForce(list.GetIndex((long long)i));
        const LuaObject colors = GetField(t, "Color");
        if (colors.IsTable())
            for (size_t i = 1; i <= colors.Length(); ++i)
                Color.push_back(
                    ToVec4(colors.GetIndex((long long)i), math::Vec4(1.0f, 1.0f, 1.0f, 1.0f)));
        death_rule = PartDie::Create(GetField(t, "PartDie"), owner);
        MaxC = max_c;
    }
    RecalcColors();
    SetMaxC(MaxC);
    return true;
}

namespace {

// Image names are stored with forward slashes, whatever the editor was given.
std::string ForwardSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

bool PartGroup::Save(WriteLua& out) const {
    out.BeginTable("");
    out.WriteString("Image", ForwardSlashes(Image));
    out.WriteInt("MaxC", MaxC);
    out.WriteInt("Additive", Additive ? 1 : 0);
    out.WriteInt("LockRect", LockRect ? 1 : 0);
    out.WriteInt("LockSize", LockSize ? 1 : 0);
    out.WriteVec2("FuzzyBirth", FuzzyBirth);
    out.WriteVec2("SizeFromMin", SizeFromMin);
    out.WriteVec2("SizeFromMax", SizeFromMax);
    out.WriteVec2("SizeToMin", SizeToMin);
    out.WriteVec2("SizeToMax", SizeToMax);
    out.WriteVec2("Lifespan", Lifespan);
    out.WriteVec2("MinSpeed", MinSpeed);
    out.WriteVec2("MaxSpeed", MaxSpeed);
    out.WriteVec2("Offset", Offset);
    out.WriteFloat("StretchSpeed", StretchSpeed);
    out.WriteFloat("MinSpeedMag", MinSpeedMag);
    out.WriteFloat("GenRate", GenRate);
    out.WriteInt("IsSecondary", IsSecondary ? 1 : 0);
    out.WriteInt("TriggerIndex", TriggerIndex);
    if (!Color.empty()) {
        out.BeginTable("Color");
        for (const math::Vec4& c : Color)
            out.PrintLine("{ %s, %s, %s, %s }, ", WriteLua::FormatFloat(c.x).c_str(),
                          WriteLua::FormatFloat(c.y).c_str(), WriteLua::FormatFloat(c.z).c_str(),
                          WriteLua::FormatFloat(c.w).c_str());
        out.EndTable(true);
    }
    if (death_rule) {
        out.BeginTable("PartDie");
        out.WriteString("Type", death_rule->TypeName());
        out.WriteInt("Group", death_rule->Group);
        out.WriteFloat("Probability", float(death_rule->Probability) * 0.01f);
        out.EndTable(true);
    }
    if (!forces.empty()) {
        out.BeginTable("Forces");
        for (const auto& f : forces) f->Save(out);
        out.EndTable(true);
    }
    out.EndTable(true);
    return true;
}

bool Part2D::Load(const std::string& path) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "\t Error loading Particle system object " << path);
        return false;
    }
    name = path;
    const script::LuaObject list = script::GetGlobal(state.get(), "Part2D");
    if (list.IsTable()) {
        for (size_t i = 1; i <= list.Length(); ++i) {
            const script::LuaObject entry = list.GetIndex((long long)i);
            if (!entry.IsTable()) continue;
            auto group = std::make_unique<PartGroup>(this);
            group->Load(entry);
            groups.push_back(std::move(group));
        }
    }
    return true;
}

bool Part2D::Save(const std::string& path) {
    name = path;
    WriteLua out;
    if (!out.Open(path)) return false;
    out.BeginTable("Part2D");
    for (const auto& g : groups) g->Save(out);
    out.EndTable(false);
    return out.Close();
}

}  // namespace part2d
