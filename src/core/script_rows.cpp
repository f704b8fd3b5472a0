#include "core/script_rows.h"

#include "core/log.h"

namespace script {

long long RowsPastLimit(const LuaObject& list, long long limit) {
    if (limit < 0 || !list.IsTable()) return 0;
    if ((long long)list.CountEntries(size_t(limit) + 1) <= limit) return 0;
    // The length is exact for a list of rows; a table of other keys has no such count.
    const long long length = (long long)list.Length();
    return length > limit ? length : limit + 1;
}

bool TakeRows(const LuaObject& list, const std::string& what, long long limit,
              std::vector<Row>* rows, const std::string& refusal) {
    rows->clear();
    if (!list.IsTable()) return true;
    if (const long long count = RowsPastLimit(list, limit)) {
        const DataFileScope* scope = DataFileScope::Current();
        const std::string file = scope ? Log::Quote(scope->GetFile()) + ": " : std::string();
        if ((long long)list.Length() > limit)
            VT_LOG(MSG_ERROR, file << what << " has " << count << " rows, more than " << limit
                                   << "; " << refusal);
        else
            VT_LOG(MSG_ERROR,
                   file << what << " has more than " << limit << " entries; " << refusal);
        return false;
    }
    *rows = list.Rows();
    return true;
}

std::vector<Row> BoundedRows(const LuaObject& list, const std::string& what, long long limit,
                             const std::string& refusal) {
    std::vector<Row> rows;
    TakeRows(list, what, limit, &rows, refusal);
    return rows;
}

}  // namespace script
