// The one walk over the rows of a Lua table that every reader of a data file uses: its values
// at the positive integer keys, in order of position, the rows past a hole too (a maker who
// deleted a line loses only that line). A table whose length lies far past its entries (rows
// at 1, 2, 4 ... 2^29) costs only the entries it has. A list longer than its reader's bound
// (core/data_limits.h) keeps the rows within it and tells in one line how many were left out;
// no list is refused whole. Nothing else walks a table by its length.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/data_limits.h"
#include "core/scripthelper.h"

namespace script {

using Row = luaplus::Object::Row;

// Whether the walk names each row's position in the lines of the current data-file scope (the
// rows of a file), or leaves the row those lines name alone (a list inside one row).
enum class RowNaming { kSetRow, kKeepRow };

// The rows of `list` (none for anything but a table), the first `limit` by position. Past
// the limit one line: "<file>: <what> has <n> rows, more than <limit>: <n - limit> left out,
// past row <last kept>" (the file of the current data-file scope); `left_out` (when given)
// gets their count. Number keys that are no row (0, -1, 2.5) are told under the scope as a
// fault of the row: "<what> has <n> keys that are no row (a whole number from 1), the least
// <k>; left out".
std::vector<Row> TakeRows(const LuaObject& list, const std::string& what,
                          long long limit = limits::kRows, long long* left_out = nullptr);

// Calls `row(value, position)` for each row of `list` that TakeRows keeps; with kSetRow the
// current scope names the position while the row is read, and its row is put back
// afterwards. False when rows were left out.
template <class F>
bool ForEachRow(const LuaObject& list, const std::string& what, F&& row,
                long long limit = limits::kRows, RowNaming naming = RowNaming::kSetRow) {
    long long left_out = 0;
    const std::vector<Row> rows = TakeRows(list, what, limit, &left_out);
    DataFileScope* scope = naming == RowNaming::kSetRow ? DataFileScope::Current() : nullptr;
    const long long outer = scope ? scope->GetRow() : 0;
    for (const Row& entry : rows) {
        if (scope) scope->SetRow(entry.index);
        row(entry.value, entry.index);
    }
    if (scope) scope->SetRow(outer);
    return left_out == 0;
}

// ForEachRow (naming each row) over the rows that are tables; any other row is passed over
// with the line "is not a table; skipped".
template <class F>
bool ForEachTableRow(const LuaObject& list, const std::string& what, F&& row,
                     long long limit = limits::kRows) {
    return ForEachRow(
        list, what,
        [&row](const LuaObject& value, long long index) {
            if (value.IsTable())
                row(value, index);
            else
                DataFileScope::Report("", "is not a table; skipped");
        },
        limit);
}

// ForEachTableRow over the global array `global` of `state`, for a file whose rows are that
// array: a missing array, or one that is no table, is told as the file having no rows.
template <class F>
bool ForEachGlobalRow(LuaState* state, const std::string& global, F&& row,
                      long long limit = limits::kRows) {
    const LuaObject list = GetGlobal(state, global);
    if (!list.IsTable()) {
        DataFileScope::Report(global, list.IsNil() ? "is missing; the file has no rows"
                                                   : "is not a table; the file has no rows");
        return true;
    }
    return ForEachTableRow(list, global, std::forward<F>(row), limit);
}

}  // namespace script
