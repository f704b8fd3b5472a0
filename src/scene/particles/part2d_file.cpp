// The .p2d file: a Lua script defining the global table `Part2D`, an array of group tables.
// Every key is optional and a key of the wrong kind takes its default; a group is written back
// in one fixed order, so a saved file loads and saves again to the same bytes.
#include <algorithm>
#include <new>

#include "core/key_table.h"
#include "core/log.h"
#include "core/script_rows.h"
#include "core/write_lua.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_force.h"

namespace part2d {

namespace {

// A group's plain settings, in the order Save writes them; Load reads the same table. The image,
// MaxC (applied last, when the pool is resized), the colours, the death rule and the forces
// are read and written around it.
const script::KeyTable<PartGroup>& SettingKeys() {
    using T = script::KeyTable<PartGroup>;
    const math::Vec2 zero(0.0f, 0.0f);
    static const T keys{
        T::Bool("Additive", &PartGroup::Additive, false),
        T::Bool("LockRect", &PartGroup::LockRect, false),
        T::Bool("LockSize", &PartGroup::LockSize, false),
        T::Vec2("FuzzyBirth", &PartGroup::FuzzyBirth, zero),
        T::Vec2("SizeFromMin", &PartGroup::SizeFromMin, zero),
        T::Vec2("SizeFromMax", &PartGroup::SizeFromMax, zero),
        T::Vec2("SizeToMin", &PartGroup::SizeToMin, math::Vec2(0.1f, 0.01f)),
        T::Vec2("SizeToMax", &PartGroup::SizeToMax, math::Vec2(0.1f, 0.01f)),
        T::Vec2("Lifespan", &PartGroup::Lifespan, math::Vec2(0.4f, 1.0f)),
        T::Vec2("MinSpeed", &PartGroup::MinSpeed, zero),
        T::Vec2("MaxSpeed", &PartGroup::MaxSpeed, math::Vec2(0.1f, 0.01f)),
        T::Vec2("Offset", &PartGroup::Offset, zero),
        T::Float("StretchSpeed", &PartGroup::StretchSpeed, 0.0f),
        T::Float("MinSpeedMag", &PartGroup::MinSpeedMag, -1.0f),
        T::Float("GenRate", &PartGroup::GenRate, 1.0f / 60.0f),
        T::Bool("IsSecondary", &PartGroup::IsSecondary, false),
        T::Int("TriggerIndex", &PartGroup::TriggerIndex, -1),
    };
    return keys;
}

}  // namespace

bool PartGroup::Load(const script::LuaObject& t) {
    using namespace script;
    if (t.IsTable()) {
        int max_c = GetInt(t, "MaxC", 100);
        if (max_c > kMaxSlots) {
            DataFileScope::Report("MaxC", "is more than " + std::to_string(kMaxSlots) +
                                              "; the group gets " + std::to_string(kMaxSlots));
            max_c = kMaxSlots;
        }
        SettingKeys().Load(*this, t);
        // A developer switch: read, never written.
        RenderDebug = GetBool(t, "RenderDebug", false);
        const std::string image = GetString(t, "Image", "");
        Image = image;
        SetImage(image);
        const LuaObject list = GetField(t, "Forces");
        if (list.IsTable())
            for (const auto& row : script::TakeRows(list, "Forces", limits::kForces))
                LoadForce(row.value);
        const LuaObject colors = GetField(t, "Color");
        if (colors.IsTable())
            for (const auto& row : script::TakeRows(colors, "Color"))
                Color.push_back(ToVec4(row.value, math::Vec4(1.0f, 1.0f, 1.0f, 1.0f)));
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
    SettingKeys().Save(*this, out);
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
        death_rule->Save(out);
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
    script::DataFileScope checked(path);  // wrong keys are logged, naming the file
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "\t Error loading Particle system object " << path);
        return false;
    }
    name = path;
    const script::LuaObject list = script::GetGlobal(state.get(), "Part2D");
    const std::vector<script::Row> rows = script::TakeRows(list, "Part2D", kMaxGroups);
    // The file's groups share kMaxFileSlots in file order: the group across the bound gets what
    // is left of it, the groups after it none.
    long long asked = 0, left = kMaxFileSlots;
    long long first_cut = 0;
    int first_cut_gets = 0;
    bool cut_after_first = false;
    if (list.IsTable()) {
        try {
            for (const auto& row : rows) {
                const script::LuaObject& entry = row.value;
                checked.SetRow(row.index);
                if (!entry.IsTable()) continue;
                auto group = std::make_unique<PartGroup>(this);
                group->Load(entry);
                asked += group->MaxC;
                if (group->MaxC > left) {
                    if (first_cut == 0) {
                        first_cut = row.index;
                        first_cut_gets = int(left);
                    } else {
                        cut_after_first = true;
                    }
                    group->SetMaxC(int(left));
                }
                left -= group->MaxC;
                groups.push_back(std::move(group));
            }
        } catch (const std::bad_alloc&) {
            groups.clear();
            VT_LOG(MSG_ERROR, "Particle system " << path << ": out of memory");
            return false;
        }
    }
    if (first_cut > 0) {
        checked.SetRow(0);
        std::string what = "the groups' MaxC add up to " + std::to_string(asked) + ", more than " +
                           std::to_string(kMaxFileSlots) + " a file: ";
        const std::string row = std::to_string(first_cut);
        if (first_cut_gets == 0 && cut_after_first)
            what += "the rows from " + row + " on get none";
        else if (first_cut_gets == 0)
            what += "row " + row + " gets none";
        else
            what += "row " + row + " gets " + std::to_string(first_cut_gets) +
                    (cut_after_first ? ", the rows after it none" : "");
        script::DataFileScope::Report("", what);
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
