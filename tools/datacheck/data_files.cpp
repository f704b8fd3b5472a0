/*
 * Runs a data folder's Lua files and sorts each outcome into a live state, an error text or a
 * refusal told as a finding. Read captures the engine's log during the run, because a refusal is
 * recognised by its log line, which RefusalIn picks out. Refusals and errors are kept by
 * lower-case name and answer later reads without a new run; a successful file is run again each
 * time. Captures share the one global g_lines, so runs must not overlap on two threads.
 */
#include "datacheck/data_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "core/data_run.h"
#include "core/vfs.h"
#include "platform/luaplus/error_hook.h"

namespace datacheck {

namespace {

// The lines of the innermost capture.
std::vector<std::string>* g_lines = nullptr;

void CollectLine(const char* text) {
    if (!g_lines) return;
    std::string line = text;
    // The file system's advice on upper-case file names concerns the path, not the data.
    if (line.rfind("Case sensitivity error!", 0) == 0) return;
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) g_lines->push_back(line);
}

// One spelling for each file in the maps: "Infos\Map.LUA" becomes "infos/map.lua". The cast
// matters because tolower is undefined for negative char values.
std::string Key(std::string rel) {
    std::replace(rel.begin(), rel.end(), '\\', '/');
    for (char& c : rel) c = char(std::tolower(static_cast<unsigned char>(c)));
    return rel;
}

// Why the game refused the file it ran as `name`, as its run told it; empty when it did not.
std::string RefusalIn(const std::vector<std::string>& lines, const std::string& name) {
    // Must match the engine's wording exactly; otherwise a refusal falls through and is kept as an
    // ordinary error.
    const std::string told = "Script file " + Log::Quote(name) + " refused: ";
    for (const std::string& line : lines)
        if (line.rfind(told, 0) == 0) return line.substr(told.size());
    return std::string();
}

// Lua's message without the file's name: "line 3: ..." where Lua names the line.
std::string LineOf(std::string error) {
    const size_t at = error.find(".lua:");
    if (at != std::string::npos) error = "line " + error.substr(at + 5);
    return error.empty() ? "error" : error;
}

}  // namespace

LogCapture::LogCapture(std::vector<std::string>& lines) : outer_(g_lines) {
    Log& log = Log::GetInstance();
    for (int level = 0; level < Log::kLevelCount; ++level) {
        masks_[level] = log.GetOutputMask(level);
        const bool wanted = level == MSG_ERROR || level == MSG_WARNING || level == MSG_SCRIPT;
        log.SetOutputMask(level, wanted ? unsigned(Log::OUT_CALLBACK) : 0u);
    }
    callback_ = log.GetOutputCallback();
    log.SetVerbose(false);
    log.SetOutputCallback(&CollectLine);
    g_lines = &lines;
}

// Puts back the masks, callback and line target found at construction, so nested captures must end
// innermost first.
LogCapture::~LogCapture() {
    Log& log = Log::GetInstance();
    for (int level = 0; level < Log::kLevelCount; ++level) log.SetOutputMask(level, masks_[level]);
    log.SetOutputCallback(callback_);
    g_lines = outer_;
}

DataFiles::Run DataFiles::Read(const std::string& rel, const std::string& path) {
    Run run;
    const std::string key = Key(rel);
    // A refused file gives a null state with an empty error: its finding is already told, and the
    // caller has nothing to add.
    if (refused_.count(key)) return run;
    const auto failed = failed_.find(key);
    if (failed != failed_.end()) {
        run.error = failed->second;
        return run;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        run.error = failed_[key] = "cannot be opened";
        return run;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    vfs::FileData record;
    uint8_t* bytes = new uint8_t[text.size() + 1];
    std::copy(text.begin(), text.end(), bytes);
    record.SetData(bytes, int(text.size()), true);
    // The refusal line quotes this name, and RefusalIn below looks for the same rel.
    record.name = rel;
    std::vector<std::string> lines;
    std::string error;  // the last error the run reported: the one that ended it
    bool ran = false;
    // Counted only once the file has opened, so answers from the maps and unreadable files add
    // nothing.
    ++runs_[key];
    {
        const LogCapture capture(lines);
        // as the game loads it: a run is bounded as while the game loads
        const script::LoadingScope loading;
        run.state = script::CreateLuaState(script::StateUse::kData);
        // The hook holds a reference to the local error, so it must be replaced before Read
        // returns.
        luaplus::SetErrorHook([&error](const char* text) { error = text; });
        ran = run.state && script::RunScriptBuffer(run.state.get(), record);
        luaplus::SetErrorHook(&LogScriptError);
    }
    if (ran) return run;
    run.state.reset();
    const std::string why = RefusalIn(lines, rel);
    if (!why.empty()) {
        Tell(rel, why);
        return run;
    }
    run.error = failed_[key] = LineOf(error);
    return run;
}

int DataFiles::Runs(const std::string& rel) const {
    const auto it = runs_.find(Key(rel));
    return it == runs_.end() ? 0 : it->second;
}

bool DataFiles::Refused(const std::string& rel, const std::string& path,
                        const std::vector<std::string>& lines) {
    if (refused_.count(Key(rel))) return true;
    // Here the line is searched by path, the name the framework's reader ran the file under, while
    // the maps stay keyed by rel.
    const std::string why = RefusalIn(lines, path);
    if (why.empty()) return false;
    Tell(rel, why);
    return true;
}

// Appends a finding unconditionally; both callers first look in refused_, which keeps it to one a
// file.
void DataFiles::Tell(const std::string& rel, const std::string& why) {
    refused_.emplace(Key(rel), why);
    told_.push_back(
        {rel, "-", "-",
         "refused: " + why + " (the game refuses the file too: nothing of it is read)"});
}

std::vector<script::Row> ListRows(const script::LuaState& state, const char* name,
                                  const char* field, long long limit, long long* total) {
    script::LuaObject list = state.GetGlobal(name);
    if (field) list = list.GetField(field);
    // Set before the table test, so a missing list (-1) differs from an empty one (0).
    if (total) *total = -1;
    if (!list.IsTable()) return {};
    size_t all = 0;
    std::vector<script::Row> rows = list.Rows(size_t(limit), &all);
    if (total) *total = (long long)all;
    return rows;
}

// Expects total above limit: 130 rows against 100 give "30 left out".
std::string PastBound(long long total, long long limit) {
    return "has " + std::to_string(total) + " rows, more than " + std::to_string(limit) + ": " +
           std::to_string(total - limit) + " left out, as the game leaves them out";
}

}  // namespace datacheck
