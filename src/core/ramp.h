// A float curve given by (value, position) keys on 0..1, sampled into a 256-entry table.
#pragma once

#include <vector>

struct lua_State;

namespace math {

class Ramp {
public:
    static constexpr int kTableSize = 256;

    struct Key {
        float value;
        float position;
    };

    Ramp();

    // Appends a key; the position is clamped to 0..1. Takes effect at the next Recalc.
    void AddValue(float value, float position);
    // Sorts the keys by position and fills the table by linear interpolation. With fewer
    // than two keys the keys are dropped and the table is zero.
    void Recalc();
    // Table entry int(t * 256), clamped to the table.
    float GetValue(float t) const;
    // Removes every key and zeroes the table.
    void Clear();

    const std::vector<Key>& GetKeys() const { return keys_; }

    // Lua: class "FloatRamp" (AddValue, GetValue, Recalc), without a constructor.
    static void RegisterScriptClass(lua_State* L);

private:
    std::vector<Key> keys_;
    float table_[kTableSize];
};

}  // namespace math
