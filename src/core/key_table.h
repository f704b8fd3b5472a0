// script::KeyTable: the keys of a class's data file, each named once. Save writes the keys in
// table order; Load reads them in the same order, or in a load order of their names where a key
// must be applied before one written ahead of it. A key cannot be read under one name and
// written under another. Plain members take the typed entries (a member pointer and
// the default; without a default the member's current value is the default); anything else
// (side effects, nested members, optional keys) is an entry with its own read and write.
#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/scripthelper.h"
#include "core/write_lua.h"

namespace script {

template <class C>
class KeyTable {
public:
    struct Key {
        const char* name;
        std::function<void(C& object, const LuaObject& table, const char* key)> load;
        std::function<void(const C& object, WriteLua& out, const char* key)> save;
    };

    KeyTable(std::initializer_list<Key> keys) : keys_(keys) {}
    // `load_order` names every key of the table once (std::logic_error otherwise).
    KeyTable(std::initializer_list<Key> keys, std::initializer_list<const char*> load_order)
        : keys_(keys) {
        std::vector<bool> named(keys_.size(), false);
        for (const char* name : load_order) {
            const size_t i = IndexOf(name);
            if (i == keys_.size() || named[i])
                throw std::logic_error(std::string("KeyTable: load order names ") + name +
                                       (i == keys_.size() ? " unknown" : " twice"));
            named[i] = true;
            load_order_.push_back(i);
        }
        if (load_order_.size() != keys_.size())
            throw std::logic_error("KeyTable: load order leaves keys out");
    }

    void Load(C& object, const LuaObject& table) const {
        if (load_order_.empty()) {
            for (const Key& k : keys_) k.load(object, table, k.name);
            return;
        }
        for (size_t i : load_order_) keys_[i].load(object, table, keys_[i].name);
    }
    void Save(const C& object, WriteLua& out) const { Save(object, out, nullptr, nullptr); }
    // Writes the keys from `from` up to `to`, not included (null: the first key, past the last),
    // for a file whose writer puts keys of its own between.
    void Save(const C& object, WriteLua& out, const char* from, const char* to) const {
        const size_t end = to ? IndexOf(to) : keys_.size();
        for (size_t i = from ? IndexOf(from) : 0; i < end; ++i)
            keys_[i].save(object, out, keys_[i].name);
    }
    const std::vector<Key>& Keys() const { return keys_; }

    // --- typed entries for plain members ------------------------------------------------

    static Key Float(const char* name, float C::*member) {
        return {
            name,
            [member](C& o, const LuaObject& t, const char* k) {
                o.*member = GetFloat(t, k, o.*member);
            },
            [member](const C& o, WriteLua& out, const char* k) { out.WriteFloat(k, o.*member); }};
    }
    static Key Float(const char* name, float C::*member, float def) {
        return {
            name,
            [member, def](C& o, const LuaObject& t, const char* k) {
                o.*member = GetFloat(t, k, def);
            },
            [member](const C& o, WriteLua& out, const char* k) { out.WriteFloat(k, o.*member); }};
    }

    static Key Int(const char* name, int C::*member, int def) {
        return {name,
                [member, def](C& o, const LuaObject& t, const char* k) {
                    o.*member = GetInt(t, k, def);
                },
                [member](const C& o, WriteLua& out, const char* k) { out.WriteInt(k, o.*member); }};
    }

    // A whole number of `least`..`most`; one outside is told (under a data-file scope) and
    // reads as `def`.
    static Key Int(const char* name, int C::*member, int def, int least, int most) {
        return {name,
                [member, def, least, most](C& o, const LuaObject& t, const char* k) {
                    const int value = GetInt(t, k, def);
                    o.*member = value == def ? def : InRange(value, k, def, least, most);
                },
                [member](const C& o, WriteLua& out, const char* k) { out.WriteInt(k, o.*member); }};
    }

    // Whether Save writes a key whose value is unset (an empty string, a false switch).
    enum WriteMode { kAlways, kWhenSet };

    // Written as 1 or 0; read as a boolean or a number.
    static Key Bool(const char* name, bool C::*member, bool def, WriteMode mode = kAlways) {
        return {name,
                [member, def](C& o, const LuaObject& t, const char* k) {
                    o.*member = GetBool(t, k, def);
                },
                [member, mode](const C& o, WriteLua& out, const char* k) {
                    if (mode == kAlways || o.*member) out.WriteInt(k, o.*member ? 1 : 0);
                }};
    }

    static Key String(const char* name, std::string C::*member, const std::string& def,
                      WriteMode mode = kAlways) {
        return {name,
                [member, def](C& o, const LuaObject& t, const char* k) {
                    o.*member = GetString(t, k, def);
                },
                [member, mode](const C& o, WriteLua& out, const char* k) {
                    if (mode == kAlways || !(o.*member).empty()) out.WriteString(k, o.*member);
                }};
    }

    static Key Vec2(const char* name, math::Vec2 C::*member) {
        return {
            name,
            [member](C& o, const LuaObject& t, const char* k) {
                o.*member = GetVec2(t, k, o.*member);
            },
            [member](const C& o, WriteLua& out, const char* k) { out.WriteVec2(k, o.*member); }};
    }
    static Key Vec2(const char* name, math::Vec2 C::*member, const math::Vec2& def) {
        return {
            name,
            [member, def](C& o, const LuaObject& t, const char* k) {
                o.*member = GetVec2(t, k, def);
            },
            [member](const C& o, WriteLua& out, const char* k) { out.WriteVec2(k, o.*member); }};
    }

    static Key Vec4(const char* name, math::Vec4 C::*member, const math::Vec4& def) {
        return {
            name,
            [member, def](C& o, const LuaObject& t, const char* k) {
                o.*member = GetVec4(t, k, def);
            },
            [member](const C& o, WriteLua& out, const char* k) { out.WriteVec4(k, o.*member); }};
    }

private:
    static int InRange(int value, const char* key, int def, int least, int most) {
        if (value >= least && value <= most) return value;
        DataFileScope::Report(key, "is out of its range " + std::to_string(least) + ".." +
                                       std::to_string(most) + "; the default is used");
        return def;
    }

    // The key's position; the key count for an unknown name.
    size_t IndexOf(const char* name) const {
        size_t i = 0;
        while (i < keys_.size() && std::string(keys_[i].name) != name) ++i;
        return i;
    }

    std::vector<Key> keys_;
    std::vector<size_t> load_order_;
};

}  // namespace script
