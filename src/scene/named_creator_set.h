// A registry of creators by name (case ignored): the cutscene actor kinds, the dialog slot
// animations, and the named kinds of the layers above.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/named_set.h"

namespace scene {

template <class T, class Arg>
class NamedCreatorSet {
public:
    using Creator = std::function<std::unique_ptr<T>(Arg)>;

    // A new name is added; a known one gets the new creator only when `replace` is set.
    // False when nothing changed.
    bool Register(const std::string& name, Creator creator, bool replace) {
        if (Record* known = by_name_.Find(name)) {
            if (!replace) return false;
            known->creator = std::move(creator);
            return true;
        }
        auto record = std::make_unique<Record>(Record{name, std::move(creator)});
        by_name_.Add(name, record.get());
        records_.push_back(std::move(record));
        return true;
    }

    // The named creator's object; null, without a message, for an unknown name.
    std::unique_ptr<T> Create(const std::string& name, Arg arg) const {
        const Record* record = by_name_.Find(name);
        if (!record || !record->creator) return nullptr;
        return record->creator(arg);
    }

    bool Has(const std::string& name) const { return by_name_.Find(name) != nullptr; }
    int Count() const { return int(records_.size()); }

private:
    struct Record {
        std::string name;
        Creator creator;
    };
    std::vector<std::unique_ptr<Record>> records_;
    num::NamedSet<Record> by_name_{false, true};
};

}  // namespace scene
