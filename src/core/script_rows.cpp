#include "core/script_rows.h"

#include "core/log.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace script {

std::vector<Row> TakeRows(const LuaObject& list, const std::string& what, long long limit,
                          long long* left_out) {
    if (left_out) *left_out = 0;
    if (!list.IsTable()) return {};
    const size_t bound = limit < 0 ? SIZE_MAX : size_t(limit);
    size_t total = 0, odd = 0;
    double least_odd = 0.0;
    DataFileScope* scope = DataFileScope::Current();
    std::vector<Row> rows =
        list.Rows(bound, &total, scope ? &scope->ScanRoom() : nullptr, &odd, &least_odd);
    if (total == SIZE_MAX) {
        // The file's lists were looked at far past what real content needs.
        if (!scope->ScanToldOut())
            VT_LOG(MSG_ERROR, Log::Quote(scope->GetFile())
                                  << ": its lists hold more than " << limits::kScannedEntries
                                  << " entries in all; " << what << " and the lists after it are "
                                  << "not read");
        scope->ScanToldOut() = true;
        if (left_out) *left_out = 1;
        return {};
    }
    if (odd > 0 && scope) {
        // Keys a list cannot hold as rows (0, -1, 2.5): one line for all of them, folded with
        // the same line of other rows; a walk outside a file's scope tells nothing, as the
        // keyed getters there do not.
        std::ostringstream line;
        line.imbue(std::locale::classic());
        line << std::setprecision(15);
        if (odd == 1)
            line << "has a key that is no row (a whole number from 1): " << least_odd;
        else
            line << "has " << odd << " keys that are no row (a whole number from 1), the least "
                 << least_odd;
        line << "; left out";
        DataFileScope::Report(what, line.str());
    }
    if (total > rows.size()) {
        const long long past = (long long)(total - rows.size());
        if (left_out) *left_out = past;
        const std::string file = scope ? Log::Quote(scope->GetFile()) + ": " : std::string();
        const long long last = rows.empty() ? 0 : rows.back().index;
        VT_LOG(MSG_ERROR, file << what << " has " << total << " rows, more than " << limit << ": "
                               << past << " left out, past row " << last);
    }
    return rows;
}

}  // namespace script
