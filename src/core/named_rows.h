// script::NamedRows: which row of a data file took each key of a named set, while the file is
// read. Which to take: NamedRows beside a num::NamedSet or NamedList that a data file fills
// (kept where look-ups must refuse a second name of a key); Named at a look-up of a record
// that holds its own name.
//
// A named set keeps only the hash of a name, so two different names of one hash are one
// key: the second would pass for a repeat of the first, and a look-up of it would give the
// first's record. Here each key keeps the name and the row that took it, so that a row whose
// name meets a different name on its key is told with both, and a maker renames one:
//   "<file>: row 7: Name acorn_magnet_fadein shares its key with acorn_gull_dice (row 3); the
//   first counts"
// while a name that truly repeats is told as its reader words it.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/hash.h"
#include "platform/win32/win32_text.h"

namespace script {

class NamedRows {
public:
    // `case_insensitive` as the set's own flag: names that differ only in the case of a-z are
    // then one name.
    explicit NamedRows(bool case_insensitive = true) : case_insensitive_(case_insensitive) {}

    // True when `name` takes its key (the reader then adds its record; the row is that of the
    // current data-file scope). Otherwise one line under the scope: a different name holding
    // the key, "<field> <name> shares its key with <first> (row <n>); the first counts"; the
    // same name again, "<field> <repeat>" (nothing for an empty `repeat`).
    bool Take(const std::string& name, const std::string& field, const std::string& repeat);

    // The name that took the key of `name`, when another name took it (null otherwise).
    const std::string* OtherHolder(const std::string& name) const;

    // Two names, one key: the one sentence every reader, log line and tool tells such a pair
    // with, "<name> shares its key with <first> (<where>); the first counts" (`where` says
    // where the first stands, "row 3"; no brackets when it is empty). SharesKeyWith is the
    // sentence after the name, for a line that names it elsewhere.
    static std::string SharedKeyText(const std::string& name, const std::string& first,
                                     const std::string& where = std::string());
    static std::string SharesKeyWith(const std::string& first, const std::string& where);

    void Clear() { first_.clear(); }

private:
    bool SameName(const std::string& a, const std::string& b) const;

    bool case_insensitive_;
    // Each key's first name and its row.
    std::unordered_map<uint32_t, std::pair<std::string, long long>, util::KeyedHasher> first_;
};

// The record a named set found for `name` when it is that name's record (its `field`, the name
// it was stored under, equal but for the case of a-z); null when another name holds the key.
template <class T>
T* Named(T* record, const std::string& name, std::string std::remove_const_t<T>::*field) {
    return record && win32::EqualsNoCase(record->*field, name) ? record : nullptr;
}

}  // namespace script
