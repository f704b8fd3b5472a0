// What data made or had the engine hold through a binding the allow-list bounds: the thing (a
// mover, an effect, a widget's text) holds a DataMade for as long as it lives, and gives it up
// when the engine frees it. The gate refuses a binding's next call from data while as many of
// its things are alive as it allows (Bounds::at_once), and any call whose bytes would take what
// all of data's things hold together past kHeldInAll (Bounds::held_bytes, a text's bytes). The
// gate tells the binding being called; the binding takes the token when it made or held its
// thing.
//
// What the engine makes for the data's files and keeps while it is used is held the same way,
// each kind against a bound of its own (Holding): the pictures' textures (freed when no screen
// uses them), the system fonts (their cells, scratch and glyph texture), the panels data adds
// (until they are deleted). Past the bound the piece is left out and told once (CountLeftOut):
// the picture missing, the default font used, the panel not added.
#pragma once

#include <memory>

namespace luaplus {

struct AllowedName;

class DataMade {
public:
    // What a token's bytes count against: what data made through its bindings (kHeldInAll), or
    // what the engine holds for the data's files, by kind.
    enum class Kind { kData = 0, kPictures, kFonts, kPanels };
    static constexpr int kKinds = 4;

    // The engine's memory that everything data made or set holds, all runs together, at most:
    // far more than the game's own screens hold for data (some kilobytes of texts and a few
    // effects), far less than a machine's memory (twenty runs of 4 KB texts on a thousand
    // widgets held 700 MB each within its own bound).
    static constexpr long long kHeldInAll = 64LL << 20;
    // The textures of the pictures all screens hold at once, four bytes a pixel: the demo
    // campaign, all ninety levels, holds at most 33.4 MB at its busiest (docs/fuzzing.md).
    static constexpr long long kPicturesHeld = 256LL << 20;
    // The system fonts (their cells, scratch bitmaps, glyph textures and faces): the campaign's
    // seven hold 7.5 MB.
    static constexpr long long kFontsHeld = 64LL << 20;
    // The panels data added (the game adds none; all the panels of its busiest screens hold 533
    // widgets, 2.4 MB), at this much a widget: a widget with its texts and its pictures' handles
    // holds 4.1 to 4.4 KB (bench_hostile_engine).
    static constexpr long long kPanelsHeld = 128LL << 20;
    static constexpr long long kWidgetBytes = 4608;
    // The bound of a kind.
    static constexpr long long Bound(Kind kind) {
        return kind == Kind::kPictures ? kPicturesHeld
               : kind == Kind::kFonts  ? kFontsHeld
               : kind == Kind::kPanels ? kPanelsHeld
                                       : kHeldInAll;
    }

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
    // Taken for a call of data's (through the gate), whatever it holds.
    bool FromData() const { return from_data_; }
    // Things made by the binding of `entry` alive now.
    static int Alive(const AllowedName* entry);
    // The bytes every token of the kind holds now, together.
    static long long HeldInAll(Kind kind = Kind::kData);
    // A token holding `bytes` of the engine's for the data's files; empty (holding nothing) when
    // they would take the kind past its bound.
    static DataMade Holding(Kind kind, long long bytes);
    // Counts a piece of the kind left out; true when it is to be told: the first since the
    // kind's held bytes were below half its bound (the later ones are only counted).
    static bool CountLeftOut(Kind kind);
    // Pieces of the kind left out so far.
    static long long LeftOut(Kind kind);
    // The gate: a call of `entry` (null: one whose things are not counted) is about to run,
    // holding `bytes`.
    static void Calling(const AllowedName* entry, long long bytes);

    // Holds `bytes` more for the thing (what it turned out to hold: an effect's particles); false,
    // nothing added, when that would pass kHeldInAll. Only a token held.
    bool Hold(long long bytes);

    // Holds only `bytes` when it held more (what the piece turned out to take).
    void Shrink(long long bytes);

    bool Held() const { return count_ != nullptr || bytes_ > 0; }
    long long Bytes() const { return bytes_; }

private:
    void Release();

    std::shared_ptr<int> count_;
    long long bytes_ = 0;
    Kind kind_ = Kind::kData;
    bool from_data_ = false;
};

}  // namespace luaplus
