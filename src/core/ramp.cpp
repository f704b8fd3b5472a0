#include "core/ramp.h"

#include <algorithm>
#include <cmath>

namespace math {

namespace {

int TableIndex(float position, float first, float span) {
    const float f = (position - first) / span * static_cast<float>(Ramp::kTableSize);
    if (!(f > 0.0f)) return 0;
    if (f >= static_cast<float>(Ramp::kTableSize - 1)) return Ramp::kTableSize - 1;
    return static_cast<int>(f);
}

}  // namespace

Ramp::Ramp() { std::fill(table_, table_ + kTableSize, 0.0f); }

void Ramp::AddValue(float value, float position) {
    if (std::isnan(position)) position = 0.0f;
    keys_.push_back({value, std::clamp(position, 0.0f, 1.0f)});
}

void Ramp::Recalc() {
    std::fill(table_, table_ + kTableSize, 0.0f);
    if (keys_.size() < 2) {
        keys_.clear();
        return;
    }
    // Stable, so keys sharing a position keep the order they were added in.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.position < b.position; });

    const float first = keys_.front().position;
    const float span = keys_.back().position - first;
    if (!(span > 0.0f)) {
        // Every key at one position: the curve is the last key's value throughout.
        std::fill(table_, table_ + kTableSize, keys_.back().value);
        return;
    }

    for (size_t k = 0; k + 1 < keys_.size(); ++k) {
        const Key& a = keys_[k];
        const Key& b = keys_[k + 1];
        const int f = TableIndex(a.position, first, span);
        const int g = TableIndex(b.position, first, span);
        if (g == f) {
            // Both keys land on one entry: it takes the later key's value (a following pair
            // overwrites it with the same value as its start).
            table_[f] = b.value;
            continue;
        }
        const float d = (b.value - a.value) / static_cast<float>(g - f);
        for (int h = 0; h <= g - f; ++h) table_[f + h] = a.value + static_cast<float>(h) * d;
    }
}

float Ramp::GetValue(float t) const {
    const float f = t * static_cast<float>(kTableSize);
    if (!(f >= 0.0f)) return table_[0];
    if (f >= static_cast<float>(kTableSize - 1)) return table_[kTableSize - 1];
    return table_[static_cast<int>(f)];
}

void Ramp::Clear() {
    keys_.clear();
    std::fill(table_, table_ + kTableSize, 0.0f);
}

}  // namespace math
