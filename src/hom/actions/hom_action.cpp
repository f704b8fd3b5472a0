#include "hom/actions/hom_action.h"

#include "core/string_util.h"

namespace hom {

HOMActionRegistry& HOMActionRegistry::Get() {
    static HOMActionRegistry registry;
    return registry;
}

int HOMActionRegistry::CreateActions(const std::string& name, HOMRoom* room, HOMItem* owner,
                                     HOMActionList& out) {
    const size_t before = out.size();
    if (maker_ && !name.empty()) maker_(name, room, owner, out);
    // A maker may leave null slots; they are not actions.
    for (size_t i = out.size(); i-- > before;)
        if (!out[i]) out.erase(out.begin() + long(i));
    return int(out.size() - before);
}

std::vector<std::string> SplitActionList(const std::string& list) {
    std::vector<std::string> names;
    util::Tokenize(names, list, " ,.;-", false);
    return names;
}

}  // namespace hom
