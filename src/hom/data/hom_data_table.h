// hom::HOMDataTable: the framework's data tables under infos/. Each file is a Lua script whose
// one global is an array of rows; every row becomes a record (or is appended to a list record)
// kept under the upper-cased hash of its key, so names compare without regard to case and the
// first row of a name wins. A different name of the same key is told (script::NamedRows), its
// rows are dropped, and a look-up of it finds nothing rather than the first name's record. Tables
// are built on first use by their accessors and live until the process ends; a program that shuts
// down forgets them (ForgetDataTables), so the next program of the process reads its own files at
// their next use.
#pragma once

#include "core/data_limits.h"
#include "core/named_rows.h"
#include "core/state_holder.h"

#include <memory>
#include <string>
#include <vector>

namespace hom {

class HOMDataTable : public script::StateHolder {
public:
    using NodeData = script::StateHolder::NodeData;
    // Rows of one table (core/data_limits.h).
    static constexpr long long kMaxRows = limits::kRecords;

    // `path` the file ("infos/items.lua"), `global` its table ("Items"), `key_field` the field
    // its lines name a row's key by. Nothing is read until Reload.
    HOMDataTable(std::string path, std::string global, std::string key_field = "Name");
    ~HOMDataTable() override;

    // Empties the table, runs the file and reads every row of the global's array (indices 1
    // to the number of its entries; a row that is not a table is skipped), then closes the
    // Lua state. A file that cannot be run leaves the table empty (logged by Load).
    void Reload() override;

    // Reload, when the table was forgotten since it was read.
    void ReloadIfForgotten();

    // The record of the name, or null (also where a different name holds its key).
    NodeData* FindRecord(const std::string& name) const;
    int Count() const { return records_.Count(); }
    const std::string& GetPath() const { return path_; }
    // Every record, in no particular order.
    std::vector<NodeData*> GetRecords() const;

protected:
    virtual void ReadRow(const script::LuaObject& row) = 0;

    // Takes `record` under `key`; false (record deleted) when the key is taken: by a different
    // name, told under the file's row.
    bool Store(const std::string& key, NodeData* record);
    // The same for a row's owned record. Taken by reference, so a key read from the record
    // (Store(r->Name, std::move(r))) is read before the record is handed over.
    template <class Record>
    bool Store(const std::string& key, std::unique_ptr<Record>&& record) {
        return Store(key, static_cast<NodeData*>(record.release()));
    }
    // A new record of a list table under `key`, where FindForAppend found none; null when the
    // key is taken after all.
    template <class Record>
    Record* StoreNew(const std::string& key) {
        auto record = std::make_unique<Record>();
        Record* stored = record.get();
        return Store(key, std::move(record)) ? stored : nullptr;
    }
    // The record stored under `key` for the list tables, which append rows of one name to it.
    // Null when there is none, and also when the stored record belongs to a different name of
    // the same key (told; the caller then drops the row).
    NodeData* FindForAppend(const std::string& key, bool* collided);
    // The last index of the range from..last of row `name`, making `per_index` records or
    // entries an index, that the file's numbered copies still allow (limits::kNumberedCopies
    // in all); from - 1 when none are left. The first cut of a file is logged.
    int TakeNumberedCopies(const std::string& name, int from, int last, long long per_index);

private:
    friend void ForgetDataTables();

    std::string path_;
    std::string global_;
    std::string key_field_;
    bool forgotten_ = false;
    // The name of each key: a look-up of another name of it finds nothing.
    script::NamedRows names_{true};
    // What the file's numbered ranges may still make, and whether running out was told.
    long long copies_left_ = limits::kNumberedCopies;
    bool copies_told_ = false;
};

// Typed row access for one record type.
template <class Record>
class HOMTable : public HOMDataTable {
public:
    using HOMDataTable::HOMDataTable;
    const Record* Find(const std::string& name) const {
        return static_cast<const Record*>(FindRecord(name));
    }
};

// Every table made so far is read again at its next use (through its accessor): called when
// a program shuts down, so a later program of the process does not see its files.
void ForgetDataTables();
// The accessors' table, read again first when it was forgotten.
template <class Table>
Table& Current(Table& table) {
    table.ReloadIfForgotten();
    return table;
}

// The numbered-name formatter: base + "%.3i" (first index only), base + "%.3i_%.3i" (both),
// base + "_%.3i" (second only) or the base unchanged; at most 255 characters.
using NumberedNameFormatterFn = std::string (*)(const std::string& base, int first, int second);
std::string FormatNumberedName(const std::string& base, int first, int second);
// The formatter MakeNumberedName calls; FormatNumberedName unless replaced.
extern NumberedNameFormatterFn NumberedNameFormatter;
std::string MakeNumberedName(const std::string& base, int first, int second);

// One row expands into at most this many numbered records or entries: a range such as
// FromIdx 0, ToIdx 2147483647 would otherwise hold the loader for hours.
constexpr long long kMaxNumberedCopies = 1000;
// The last index of a FromIdx..ToIdx (x variations) expansion kept under that bound; a cut
// range is logged with the table's path.
int LimitNumberedRange(const std::string& path, const std::string& name, int from, int to,
                       int variations);

// The pieces of `text` between any of `delimiters`, trimmed, empty ones dropped.
std::vector<std::string> SplitList(const std::string& text, const char* delimiters);
// Case-insensitive equality by the names' upper-cased hashes, as the tables compare names.
bool SameName(const std::string& a, const std::string& b);

}  // namespace hom
