// Walking the rows of the game's tables and level files: every row is read under the file's
// data-file scope with its position set, so a wrong value is told naming file, row and field,
// once per kind with a count. A file with more rows than its limit is refused before any row
// is read.
#pragma once

#include <string>

#include "core/script_rows.h"

namespace oxr {

// The rows a table or level file may hold, as a room holds layers.
constexpr long long kMaxFileRows = script::kMaxFileRows;
// For the tables whose rows past what the game uses are dropped one by one (the map keeps its
// first fifteen locations).
constexpr long long kAnyRows = script::kAnyRows;

// Calls `row(table, position)` for each row of the global array `global` of `state` through
// the engine's row walk, under `scope` (its row set to the position, from 1). A row that is
// not a table is told and skipped; a missing array is told. More than `limit` rows (kAnyRows:
// no limit): one line, no row read, false.
template <class F>
bool ForEachRow(script::DataFileScope& scope, script::LuaState* state, const char* global, F row,
                long long limit = kMaxFileRows) {
    const script::LuaObject rows = script::GetGlobal(state, global);
    scope.SetRow(0);
    if (!rows.IsTable()) {
        script::DataFileScope::Report(global, rows.IsNil()
                                                  ? "is missing; the file has no rows"
                                                  : "is not a table; the file has no rows");
        return true;
    }
    const bool read = script::ForEachRow(
        rows, global,
        [&](const script::LuaObject& value, long long index) {
            scope.SetRow(index);
            if (value.IsTable())
                row(value, index);
            else
                script::DataFileScope::Report("", "is not a table; skipped");
        },
        limit, script::RowNaming::kKeepRow, "the file is refused");
    scope.SetRow(0);
    return read;
}

}  // namespace oxr
