// The one walk over the rows of a Lua table (its values at 1..#t, by position) that every
// reader of a data file uses. A list longer than its reader's limit is refused whole in one
// line before any row is read; a table whose length lies far past its entries (rows at 1, 2,
// 4 ... 2^29) costs only the entries it has. Nothing else walks a table by its length.
#pragma once

#include <string>
#include <vector>

#include "core/scripthelper.h"

namespace script {

// The rows a list of a data file may hold unless its reader sets another limit.
constexpr long long kMaxFileRows = 2048;
// No limit: for the few lists whose reader drops the rows past what it uses one by one.
constexpr long long kAnyRows = -1;

using Row = luaplus::Object::Row;

// Whether the walk names each row's position in the lines of the current data-file scope (the
// rows of a file), or leaves the row those lines name alone (a list inside one row).
enum class RowNaming { kSetRow, kKeepRow };

// 0 when `list` holds at most `limit` entries (or is no table); otherwise the count a refusal
// names: its length, or limit + 1 when only its other keys pass the limit. For readers that
// tell a refusal in words of their own, then walk with BoundedRows.
long long RowsPastLimit(const LuaObject& list, long long limit);

// The rows of `list`, when it holds at most `limit` entries (anything but a table has none).
// A longer list is refused: one line "<file>: <what> has <n> rows, more than <limit>;
// <refusal>" (the file of the current data-file scope), no row, and false. Counting stops
// just past the limit, so the answer costs no more than the limit whatever the table.
bool TakeRows(const LuaObject& list, const std::string& what, long long limit,
              std::vector<Row>* rows, const std::string& refusal = "none is read");

// The rows of `list` as TakeRows gives them, for a range-for; none when it refused the list.
std::vector<Row> BoundedRows(const LuaObject& list, const std::string& what,
                             long long limit = kMaxFileRows,
                             const std::string& refusal = "none is read");

// Calls `row(value, position)` for each row of `list` in position order (see TakeRows); with
// kSetRow the current scope names the position while the row is read, and its row is put back
// afterwards. False when the list was refused.
template <class F>
bool ForEachRow(const LuaObject& list, const std::string& what, F&& row,
                long long limit = kMaxFileRows, RowNaming naming = RowNaming::kSetRow,
                const std::string& refusal = "none is read") {
    std::vector<Row> rows;
    if (!TakeRows(list, what, limit, &rows, refusal)) return false;
    DataFileScope* scope = naming == RowNaming::kSetRow ? DataFileScope::Current() : nullptr;
    const long long outer = scope ? scope->GetRow() : 0;
    for (const Row& entry : rows) {
        if (scope) scope->SetRow(entry.index);
        row(entry.value, entry.index);
    }
    if (scope) scope->SetRow(outer);
    return true;
}

// ForEachRow (naming each row) over the rows that are tables; any other row is passed over
// with the line "is not a table; skipped".
template <class F>
bool ForEachTableRow(const LuaObject& list, const std::string& what, F&& row,
                     long long limit = kMaxFileRows) {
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

}  // namespace script
