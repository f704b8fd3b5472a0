// What data made through a binding that bounds the things alive at once (Bounds::at_once of
// the allow-list): the thing holds a DataMade for as long as it lives, and the gate refuses the
// binding's next call from data while that many are alive. The gate tells the binding being
// called; the binding takes the token when it made its thing.
#pragma once

#include <memory>

namespace luaplus {

struct AllowedName;

class DataMade {
public:
    DataMade() = default;
    DataMade(DataMade&& other) noexcept = default;
    // Gives up what it held (one fewer alive), then holds the other's.
    DataMade& operator=(DataMade&& other) noexcept;
    DataMade(const DataMade&) = delete;
    DataMade& operator=(const DataMade&) = delete;
    ~DataMade();

    // For the binding data is calling now (the gate said which); empty for any other caller (the
    // engine's own code, a typed command). Once taken, later takes of the same call are empty.
    static DataMade Take();
    // Things made by the binding of `entry` alive now.
    static int Alive(const AllowedName* entry);
    // The gate: a call of `entry` (null: one that makes nothing counted) is about to run.
    static void Calling(const AllowedName* entry);

    bool Held() const { return count_ != nullptr; }

private:
    void Release();

    std::shared_ptr<int> count_;
};

}  // namespace luaplus
