// What the work of a data run costs, in units of one VM instruction (a few ns each): the one
// place the budget's prices are set, each with its reason. Measured with bench_hostile_lua and
// bench_hostile_scripts (docs/fuzzing.md): at these prices the worst of each kind of work
// spends the whole budget in about the budget's own CPU time or less.
//
// What no price reaches (told in docs/fuzzing.md with its measured worst): Lua's own `next`
// over a large table whose entries were removed walks its empty slots in one instruction, and
// a call passing on hundreds of thousands of arguments (`f(...)`) copies them in one; each is
// bounded by the memory budget, and the CPU-time backstop ends a run of them.
#pragma once

namespace luaplus {

// Bytes allocated, copied or scanned by a library function, per unit: a memcpy moves 16 bytes
// in well under an instruction's time.
constexpr long long kBytesPerUnit = 16;
// While a state holds two strings longer than BlockPool::kLargeBlock, every instruction may
// compare them whole (`==`, `<`: Lua reads both in one instruction, about ten bytes a ns): each
// costs a unit more for every this many bytes of the shorter of the two longest.
constexpr long long kComparedBytesPerUnit = 128;
// Units per byte of source text compiled (a chunk, a file run by dofile): tens of ns a byte,
// up to ~200 for a text of distinct names (the deadline is looked at as it goes).
constexpr long long kParseUnitsPerByte = 3;
// Units of a number written as text by print, format or concat (~500 ns with the string made
// and collected).
constexpr long long kTextUnits = 64;
// Units of an error that pcall, xpcall, coroutine.resume or dofile caught: its message made and
// told (a few microseconds).
constexpr long long kCaughtErrorUnits = 256;
// A byte of a string quoted by %q: up to four bytes out, sprintf for a control character.
constexpr long long kQuotedUnitsPerByte = 4;
// A byte of a date format: strftime for each conversion.
constexpr long long kDateUnitsPerByte = 16;
// Bytes read a unit by upper, lower, reverse, tonumber (besides what they allocate).
constexpr long long kScannedBytesPerUnit = 4;
// An element moved by insert or remove, or compared by sort; an entry looked at by maxn.
constexpr long long kMoveUnits = 2;
constexpr long long kCompareUnits = 4;
constexpr long long kEntryUnits = 2;
// Finding and reading a file for dofile, beyond compiling it: a look at the archive or disk.
constexpr long long kDoFileUnits = 1000;
// A call from data into the engine (a binding): the call's own dispatch, and at least the
// work of a small table read on the C++ side. The deadline and the interrupt are looked at
// with every such call; what the engine does inside that reads a data file is charged by that
// file's own run, which shares the caller's budget.
constexpr long long kEngineCallUnits = 64;
// A script queued to run later by data: its text kept, and the run's own start.
constexpr long long kScheduledRunUnits = 1000;

// The engine's work for data (luaplus::ChargeWork), charged before it starts. Measured with
// bench_hostile_engine (docs/fuzzing.md): a unit of each costs no more than a unit of Lua work.
//
// A picture decoded and made into a texture, by the pixels its header gives (each undone from the
// file's filters, converted and written as a texel; twice the bytes for 16 bits a channel) and
// by the file's bytes (inflated or decoded, a literal at a time at worst).
constexpr long long kPictureUnitsPerPixel = 6;
constexpr long long kDeepPictureUnitsPerPixel = 10;
constexpr long long kPictureUnitsPerFileByte = 2;
constexpr long long PictureUnits(long long width, long long height, long long file_bytes,
                                 bool deep = false) {
    return 1000 + width * height * (deep ? kDeepPictureUnitsPerPixel : kPictureUnitsPerPixel) +
           file_bytes * kPictureUnitsPerFileByte;
}
// A system font made: its faces opened (a font file found, read and parsed), its cells (one
// record each of the `cell`-pixel squares a 1024 texture holds), its scratch bitmap (`scratch`
// pixels a side) and the first row of its texture.
constexpr long long kFontUnits = 150000;
constexpr long long kFontCellUnits = 24;
constexpr long long FontUnits(long long cell, long long scratch) {
    const long long cells = cell > 0 ? (1024 / cell) * (1024 / cell) : 0;
    return kFontUnits + cells * kFontCellUnits + scratch * scratch / 2;
}
// A glyph rasterised into its cell of a font's texture and copied there, by the cell's pixels;
// an outlined glyph looks at each pixel's neighbours.
constexpr long long kGlyphUnits = 2000;
constexpr long long GlyphUnits(long long cell, bool outlined) {
    return kGlyphUnits + cell * cell * (outlined ? 3 : 1);
}
// A widget of a panel made from a .ui file: read from its table, made with its texts laid out
// and its pictures' handles (the pictures themselves are charged as they load).
constexpr long long kWidgetUnits = 4500;
constexpr long long WidgetUnits(long long widgets) { return widgets * kWidgetUnits; }

// ---- The engine's work that data causes beside its calls: lines, texts, runs, garbage ----------
// (bench_core, bench_widgets and bench_hostile_frames, docs/fuzzing.md)
// A line data tells written to the log (a script's print, an engine line during its run): the
// message built, written and flushed to the disk, about 2 us, and a unit for every few bytes of
// it (1.7 ns a byte).
constexpr long long kLogLineUnits = 256;
constexpr long long kLogBytesPerUnit = 4;
// A text laid out (a widget's text set, or looked up again for a language): looked up, its words
// replaced, measured and wrapped in its box.
constexpr long long kTextLayoutUnits = 64;
constexpr long long kTextLayoutUnitsPerChar = 16;
// A run of data's scripts started (an event, a kept script, a file): the data environment entered
// and left, its guard, account and origin, the quit signals taken and given back; tens of us
// (1,024 kept scripts ending together took 30 ms of set-up).
constexpr long long kDataRunUnits = 2048;
// A chunk compiled beside its bytes: the extensions' rewriter, the parser set up, the compiled
// form kept for the next time.
constexpr long long kChunkUnits = 512;
// Bytes of a state a full collection walks, a unit (about 1 ns a byte here): the garbage a run
// left, collected before the run ends.
constexpr long long kCollectedBytesPerUnit = 8;

}  // namespace luaplus
