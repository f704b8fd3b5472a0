/*
 * Fills a table from its Lua file and answers look-ups by name. Reload empties the table, runs the
 * file and passes each row to the derived ReadRow, which hands its records to Store and may charge
 * numbered ranges to the file's allowance. ForgetDataTables only marks the tables; the next access
 * through Current does the reading. A reload deletes the old records, so pointers to them must not
 * be kept across it.
 */
#include "hom/data/hom_data_table.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/hash.h"
#include "core/log.h"
#include "core/script_rows.h"
#include "core/string_util.h"
#include "platform/win32/win32_text.h"

namespace hom {

namespace {

// Every table alive, for ForgetDataTables.
std::vector<HOMDataTable*>& Tables() {
    // The list is built inside the first table's constructor, so it is finished before any static
    // table is and outlives them all; their destructors can still remove themselves from it.
    static std::vector<HOMDataTable*> tables;
    return tables;
}

}  // namespace

HOMDataTable::HOMDataTable(std::string path, std::string global, std::string key_field)
    : path_(std::move(path)), global_(std::move(global)), key_field_(std::move(key_field)) {
    Tables().push_back(this);
}

HOMDataTable::~HOMDataTable() {
    std::vector<HOMDataTable*>& tables = Tables();
    tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
    DeleteRecords();
}

void ForgetDataTables() {
    for (HOMDataTable* table : Tables()) table->forgotten_ = true;
}

void HOMDataTable::ReloadIfForgotten() {
    if (!forgotten_) return;
    // Cleared before reading, so an access to this same table while its rows are read does not
    // start another reload.
    forgotten_ = false;
    Reload();
}

void HOMDataTable::Reload() {
    forgotten_ = false;
    DeleteRecords();
    names_.Clear();
    // Each run of the file starts with the full allowance and may log one cut again.
    copies_left_ = limits::kNumberedCopies;
    copies_told_ = false;
    const script::DataFileScope checked(path_);
    if (!Load(path_)) return;
    const std::string quoted = Log::Quote(path_);
    const script::LuaObject rows = script::GetGlobal(GetState(), global_);
    script::ForEachRow(
        rows, global_,
        [this, &quoted](const script::LuaObject& row, long long i) {
            if (row.IsTable())
                ReadRow(row);
            else
                script::DataFileScope::Say(MSG_WARNING, quoted + ": row " + std::to_string(i) +
                                                            " of " + global_ +
                                                            " is not a table; skipped");
        },
        kMaxRows);
    CloseState();
}

HOMDataTable::NodeData* HOMDataTable::FindRecord(const std::string& name) const {
    // The other holder is tested first, since the hash alone would return the record of a
    // different name that shares the key.
    return names_.OtherHolder(name) ? nullptr : records_.Find(name);
}

std::vector<HOMDataTable::NodeData*> HOMDataTable::GetRecords() const {
    std::vector<NodeData*> out;
    out.reserve(size_t(records_.Count()));
    records_.ForEachEntry([&out](uint32_t, NodeData* record) { out.push_back(record); });
    return out;
}

bool HOMDataTable::Store(const std::string& key, NodeData* record) {
    // A repeat of a name (in any letter case) is not told: the first row of a name wins.
    if (!names_.Take(key, key_field_, "") || !records_.Add(key, record)) {
        delete record;
        return false;
    }
    return true;
}

int HOMDataTable::TakeNumberedCopies(const std::string& name, int from, int last,
                                     long long per_index) {
    per_index = std::max(1LL, per_index);
    // Computed in long long, since the length of a wide int range can overflow int. An empty range
    // gives zero or less, costs nothing and returns last unchanged.
    const long long wanted = (long long)last - from + 1;
    const long long allowed = copies_left_ / per_index;
    if (wanted <= allowed) {
        copies_left_ -= std::max(0LL, wanted) * per_index;
        return last;
    }
    // Only whole indices are granted. With 10 copies left, 3 per index and a range 5..9, allowed
    // is 3: indices 5 to 7 use 9 copies, 1 is left and the result is 7. A further range at 3 per
    // index then gets from - 1, so a loop up to it makes nothing.
    copies_left_ -= allowed * per_index;
    if (!copies_told_) {
        copies_told_ = true;
        VT_LOG(MSG_WARNING, Log::Quote(path_)
                                << ": its numbered rows make more than " << limits::kNumberedCopies
                                << " records in all; the ranges from " << Log::Quote(name)
                                << " on are cut");
    }
    return int(from + allowed - 1);
}

HOMDataTable::NodeData* HOMDataTable::FindForAppend(const std::string& key, bool* collided) {
    *collided = names_.OtherHolder(key) != nullptr;
    if (*collided) {
        names_.Take(key, key_field_, "");  // tells the pair
        return nullptr;
    }
    return records_.Find(key);
}

std::string FormatNumberedName(const std::string& base, int first, int second) {
    char buffer[256];
    // A negative index means that it is absent. DOOR with 7 and -1 gives DOOR007, with 7 and 12
    // DOOR007_012, with -1 and 12 DOOR_012. Three digits are a minimum, so 1234 is written in
    // full.
    if (first >= 0 && second < 0)
        std::snprintf(buffer, sizeof buffer, "%s%.3i", base.c_str(), first);
    else if (first >= 0)
        std::snprintf(buffer, sizeof buffer, "%s%.3i_%.3i", base.c_str(), first, second);
    else if (second >= 0)
        std::snprintf(buffer, sizeof buffer, "%s_%.3i", base.c_str(), second);
    else
        return base;
    return buffer;
}

NumberedNameFormatterFn NumberedNameFormatter = &FormatNumberedName;

std::string MakeNumberedName(const std::string& base, int first, int second) {
    return (NumberedNameFormatter ? NumberedNameFormatter : &FormatNumberedName)(base, first,
                                                                                 second);
}

int LimitNumberedRange(const std::string& path, const std::string& name, int from, int to,
                       int variations) {
    const long long per_index = variations < 1 ? 1 : variations;
    const long long count = (long long)to - from + 1;
    if (count * per_index <= kMaxNumberedCopies) return to;
    // At least one index is kept, even when its variations alone exceed the bound. For
    // 0..2147483647 with 4 variations, 1000 / 4 leaves 250 indices and last is 249; with 2000
    // variations the division gives 0, so last equals from.
    const int last = int(from + std::max(1LL, kMaxNumberedCopies / per_index) - 1);
    VT_LOG(MSG_WARNING,
           "Numbered rows of " << name << " in " << path << " cut to " << from << ".." << last);
    return last;
}

std::vector<std::string> SplitList(const std::string& text, const char* delimiters) {
    std::vector<std::string> out;
    if (!text.empty()) util::Tokenize(out, text, delimiters, true);
    return out;
}

bool SameName(const std::string& a, const std::string& b) {
    // Only the hashes are compared, so two different names sharing a hash count as equal here,
    // whereas FindRecord tells them apart.
    return util::HashString(a, true) == util::HashString(b, true);
}

}  // namespace hom
