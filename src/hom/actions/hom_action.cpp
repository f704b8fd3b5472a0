/*
 * Turns the names of an action list into running actions and keeps lists from nesting without end.
 * SplitActionList cuts a list into names; CreateActions resolves a name to table rows or one
 * inline record, looks up each row's command in the registry and appends what its creator returns.
 * An inline record passes to the action made from it, while table rows stay with the table and
 * must outlive their actions. HOMListRun objects share one process-wide stack, so they must end in
 * the reverse order of their start.
 */
#include "hom/actions/hom_action.h"

#include <cstring>

#include "core/hash.h"
#include "core/log.h"
#include "core/string_util.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "platform/win32/win32_text.h"

namespace hom {

HOMAction::HOMAction(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room)
    : item_(item), room_(room), record_(record) {}

// Only an action made from an inline name deletes its record; a table row belongs to its group.
// OnFinish is not called from here, so an owner that wants the finish step must call Finish first.
HOMAction::~HOMAction() {
    if (owns_record_) delete record_;
}

void HOMAction::Finish() {
    if (finish_ran_) return;
    // Set before the call, so an OnFinish that leads back to Finish on the same action returns at
    // once instead of recursing.
    finish_ran_ = true;
    OnFinish();
}

void HOMAction::SetListName(const std::string& name) {
    list_name_ = name;
    list_hash_ = util::HashString(name, true);
}

HOMActionRegistry& HOMActionRegistry::Get() {
    static HOMActionRegistry* registry = [] {
        static HOMActionRegistry r;
        // The registry is handed over as an argument because a call to Get from here would
        // re-enter the static that is still being built.
        RegisterBuiltinActions(r);
        return &r;
    }();
    return *registry;
}

void HOMActionRegistry::Register(const std::string& name, HOMActionCreator creator, bool replace) {
    // Register, Unregister and Find must hash with the same second argument, or a command could be
    // stored under one key and sought under another.
    const uint32_t key = util::HashString(name, true);
    if (replace) entries_.erase(key);
    if (entries_.count(key)) return;
    entries_[key] = Entry{name, creator};
}

void HOMActionRegistry::Unregister(const std::string& name) {
    entries_.erase(util::HashString(name, true));
}

HOMActionCreator HOMActionRegistry::Find(const std::string& name) const {
    auto it = entries_.find(util::HashString(name, true));
    return it == entries_.end() ? nullptr : it->second.creator;
}

std::unique_ptr<HOM_ACTION_DATA> HOMActionRegistry::ParseInlineAction(const std::string& text) {
    auto record = std::make_unique<HOM_ACTION_DATA>();
    record->Name = text;
    // The first '[' pairs with the last ']', so brackets inside a value survive:
    // ADD_ROOMFX[name[parameter]] gives Action ADD_ROOMFX and Var1 name[parameter]. A text that
    // begins with '[' has no command in front of it and stays whole as Action.
    const size_t open = text.find('[');
    const size_t close = text.rfind(']');
    if (open != std::string::npos && open > 0 && close != std::string::npos && close > open) {
        record->Action = text.substr(0, open);
        const std::string inner = text.substr(open + 1, close - open - 1);
        std::vector<std::string> pieces;
        util::Tokenize(pieces, inner, "|", true);
        if (pieces.empty()) record->Var1 = inner;
        if (pieces.size() > 0) record->Var1 = pieces[0];
        if (pieces.size() > 1) record->Var2 = pieces[1];
        if (pieces.size() > 2) record->Var3 = pieces[2];
    } else {
        record->Action = text;
    }
    return record;
}

int HOMActionRegistry::CreateActions(const std::string& name, HOMRoom* room, HOMItem* owner,
                                     HOMActionList& out) {
    // Entries already in the list are kept; this marks where the new ones start, for the count and
    // for the removal of null slots.
    const size_t before = out.size();
    if (name.empty()) return 0;
    if (maker_) {
        maker_(name, room, owner, out);
    } else {
        // Both sources end up as plain pointers here. The inline record is freed on return unless
        // an action took it over.
        std::vector<const HOM_ACTION_DATA*> rows;
        std::unique_ptr<HOM_ACTION_DATA> inline_record;
        if (const HOM_ACTION_GROUP* group = GetActionTable().Find(name)) {
            for (const auto& row : group->Actions) rows.push_back(row.get());
        } else {
            inline_record = ParseInlineAction(name);
            if (!inline_record) {
                VT_LOG(MSG_ERROR, "Unable to find an action " << name);
                return 0;
            }
            rows.push_back(inline_record.get());
        }
        for (const HOM_ACTION_DATA* row : rows) {
            const HOMActionCreator creator = Find(row->Action);
            if (!creator) continue;
            // ItemID overrides the owner. When it names nothing in the room the target is null,
            // not the owner, and the creator is still called, so commands check their item
            // themselves.
            HOMItem* target = owner;
            if (!row->ItemID.empty())
                target = room ? room->GetItems().FindByName(row->ItemID) : nullptr;
            HOMAction* action = creator(target, row, room);
            if (!action) continue;
            // Only one action can own the inline record; a group of one row makes one.
            if (row == inline_record.get()) {
                action->SetOwnsRecord(true);
                inline_record.release();
            }
            action->SetListName(name);
            out.emplace_back(action);
        }
    }
    // A maker may leave null slots; they are not actions.
    for (size_t i = out.size(); i-- > before;)
        if (!out[i]) out.erase(out.begin() + long(i));
    return int(out.size() - before);
}

namespace {

struct RunningList {
    const void* owner;
    std::string name;
};

std::vector<RunningList>& RunningLists() {
    static std::vector<RunningList> runs;
    return runs;
}

// "A -> B -> C" from `from` on, then `last`.
std::string DescribeChain(const std::vector<RunningList>& runs, size_t from,
                          const std::string& last) {
    std::string text;
    for (size_t i = from; i < runs.size(); ++i) text += runs[i].name + " -> ";
    return text + last;
}

}  // namespace

// The name is compared without regard to case. With A and then B running, a new run of A on A's
// owner is refused and logged as A -> B -> A; on another owner it is allowed, up to the depth
// limit.
HOMListRun::HOMListRun(const void* owner, const std::string& list) {
    std::vector<RunningList>& runs = RunningLists();
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].owner != owner || !win32::EqualsNoCase(runs[i].name, list)) continue;
        VT_LOG(MSG_ERROR, "Action list " << list << " runs itself (" << DescribeChain(runs, i, list)
                                         << "); not run again");
        return;
    }
    // Checked before the push, so 32 runs can nest and the 33rd is refused.
    if (runs.size() >= kMaxDepth) {
        VT_LOG(MSG_ERROR, "Action lists run each other more than "
                              << kMaxDepth << " deep (" << runs.front().name << " -> ... -> "
                              << list << "); " << list << " not run");
        return;
    }
    runs.push_back({owner, list});
    allowed_ = true;
}

HOMListRun::~HOMListRun() {
    // A refused run pushed nothing; popping for it would remove the entry of the list that
    // encloses it.
    if (allowed_) RunningLists().pop_back();
}

size_t HOMListRun::Depth() { return RunningLists().size(); }

std::vector<std::string> SplitActionList(const std::string& list) {
    // A hyphen inside an inline command's brackets is a range (ADD_JOURNAL[id|3-4]), not a
    // separator.
    std::vector<std::string> names;
    std::string name;
    // Brackets shield only the hyphen. The other separators split inside them too, so A[x,y]
    // becomes "A[x" and "y]". An unmatched ']' leaves the depth at zero.
    int depth = 0;
    for (const char c : list) {
        if (c == '[') ++depth;
        if (c == ']' && depth > 0) --depth;
        if (std::strchr(" ,.;-", c) && !(c == '-' && depth > 0)) {
            if (!name.empty()) names.push_back(name);
            name.clear();
            continue;
        }
        name += c;
    }
    if (!name.empty()) names.push_back(name);
    return names;
}

}  // namespace hom
