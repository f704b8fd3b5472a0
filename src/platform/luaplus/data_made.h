// What data made or had the engine hold through a binding the allow-list bounds: the thing (a
// mover, an effect, a widget's text) holds a DataMade for as long as it lives, and gives it up
// when the engine frees it. The gate refuses a binding's next call from data while as many of
// its things are alive as it allows (Bounds::at_once), and any call whose bytes would take what
// all of data's things hold together past kHeldInAll (Bounds::held_bytes, a text's bytes). The
// gate tells the binding being called; the binding takes the token when it made or held its
// thing.
#pragma once

#include <memory>

namespace luaplus {

struct AllowedName;

class DataMade {
public:
    // The engine's memory that everything data made or set holds, all runs together, at most:
    // far more than the game's own screens hold for data (some kilobytes of texts and a few
    // effects), far less than a machine's memory (twenty runs of 4 KB texts on a thousand
    // widgets held 700 MB each within its own bound).
    static constexpr long long kHeldInAll = 64LL << 20;

    DataMade() = default;
    DataMade(DataMade&& other) noexcept;
    // Gives up what it held (one fewer alive, its bytes), then holds the other's.
    DataMade& operator=(DataMade&& other) noexcept;
    DataMade(const DataMade&) = delete;
    DataMade& operator=(const DataMade&) = delete;
    ~DataMade();

    // For the binding data is calling now (the gate said which, and the bytes it holds); empty
    // for any other caller (the engine's own code, a typed command). Once taken, later takes of
    // the same call are empty.
    static DataMade Take();
    // Things made by the binding of `entry` alive now.
    static int Alive(const AllowedName* entry);
    // The bytes every token holds now, together.
    static long long HeldInAll();
    // The gate: a call of `entry` (null: one whose things are not counted) is about to run,
    // holding `bytes`.
    static void Calling(const AllowedName* entry, long long bytes);

    // Holds `bytes` more for the thing (what it turned out to hold: an effect's particles); false,
    // nothing added, when that would pass kHeldInAll. Only a token held.
    bool Hold(long long bytes);

    bool Held() const { return count_ != nullptr || bytes_ > 0; }
    long long Bytes() const { return bytes_; }

private:
    void Release();

    std::shared_ptr<int> count_;
    long long bytes_ = 0;
};

}  // namespace luaplus
