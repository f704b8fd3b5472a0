/*
 * Tells a true repeat of a name from a different name with the same hash. Take records the first
 * holder of each hash and reports later arrivals; OtherHolder queries that record without changing
 * it. Hashing and SameName follow one case flag and must stay in step.
 */
#include "core/named_rows.h"

#include "core/scripthelper.h"
#include "platform/win32/win32_text.h"

namespace script {

bool NamedRows::SameName(const std::string& a, const std::string& b) const {
    return case_insensitive_ ? win32::EqualsNoCase(a, b) : a == b;
}

std::string NamedRows::SharedKeyText(const std::string& name, const std::string& first,
                                     const std::string& where) {
    return name + " " + SharesKeyWith(first, where);
}

std::string NamedRows::SharesKeyWith(const std::string& first, const std::string& where) {
    return "shares its key with " + first + (where.empty() ? std::string() : " (" + where + ")") +
           "; the first counts";
}

bool NamedRows::Take(const std::string& name, const std::string& field, const std::string& repeat) {
    const DataFileScope* scope = DataFileScope::Current();
    const long long row = scope ? scope->GetRow() : 0;
    // An occupied key is left as it was, so the first name and row survive and are what the report
    // quotes. Row 0, used when no scope is current, drops the bracketed row from the text.
    const auto [at, added] =
        first_.emplace(util::HashString(name, case_insensitive_), std::make_pair(name, row));
    if (added) return true;
    if (!SameName(at->second.first, name))
        DataFileScope::Report(
            field, SharedKeyText(name, at->second.first,
                                 at->second.second > 0 ? "row " + std::to_string(at->second.second)
                                                       : std::string()));
    else if (!repeat.empty())
        DataFileScope::Report(field, repeat);
    return false;
}

// Null covers both a free key and one held by this same name. The pointer refers into the map and
// lasts until Clear or destruction.
const std::string* NamedRows::OtherHolder(const std::string& name) const {
    const auto at = first_.find(util::HashString(name, case_insensitive_));
    return at != first_.end() && !SameName(at->second.first, name) ? &at->second.first : nullptr;
}

}  // namespace script
