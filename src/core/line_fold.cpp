#include "core/line_fold.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "core/data_limits.h"
#include "core/hash.h"
#include "core/log.h"
#include "platform/luaplus/run_guard.h"

namespace script {

// What one origin told, for the program's whole run.
struct LineFold::Record {
    struct Line {
        uint64_t hash;  // of the whole line, with its origin's
        size_t length;  // of the whole line
        int level;
        std::string head;  // what the count line repeats of it
        long long count;   // times it came
        long long said;    // the count last said (0: none yet)
        uint64_t run;      // the last run that counted it again (0: none)
    };
    std::vector<Line> lines;  // in the order first told
    // By Line::hash, a keyed hash already.
    std::unordered_multimap<uint64_t, size_t> index;
    long long bytes = 0;        // of the lines told
    long long untold = 0;       // lines past the bounds
    long long untold_said = 0;  // the count of those last said
};

namespace {

// What a count line repeats of a long line: a reader's line whole, and of a script's line
// enough to know it by, with the count still inside the log's message.
constexpr size_t kHeadBytes = 1024;

// A line's key: its keyed hash, mixed with its origin's so that the lines of origins folded
// together stay apart. Data chooses both texts: a hash it could aim would crowd one slot.
uint64_t LineHash(uint64_t origin, const char* text, size_t length) {
    return util::KeyedHash(util::KeyedHash(std::string_view(text, length), false) ^ origin);
}

// The origins of the program's run. Never destroyed: a fold may close as the program ends.
struct Origins {
    std::mutex mutex;
    std::unordered_map<std::string, std::unique_ptr<LineFold::Record>, util::KeyedStringHasher>
        records;
    LineFold::Record others;  // the lines of origins past the bound, together
    bool told_full = false;
};

Origins& TheOrigins() {
    static Origins* origins = new Origins;
    return *origins;
}

// The origin whose bounds a line counts against: a screen's widget's script ("ui/a.ui, widget
// Play, event on_load", "..., mover end") counts against its file's, so that one file tells its
// bounds' worth whatever its widgets; any other origin against its own.
std::string BoundOrigin(const std::string& origin) {
    const size_t widget = origin.find(", widget ");
    return widget == std::string::npos || widget == 0 ? origin : origin.substr(0, widget);
}

// The next count of a line worth saying: when it came twice, then each time tenfold.
long long NextLineCount(long long said) { return said == 0 ? 2 : said * 10; }
long long NextUntoldCount(long long said) { return said == 0 ? 1 : said * 10; }

struct Said {
    int level;
    std::string text;
};

void SayAll(const std::vector<Said>& lines) {
    for (const Said& said : lines) VT_LOG(said.level, said.text);
}

}  // namespace

void LogText(int level, const char* text, size_t length) {
    Log& log = Log::GetInstance();
    log.Begin(level, __FILE__, __LINE__);
    log.Append(text, length);
    log.End();
}

LineFold::LineFold(const std::string& origin) : origin_(origin) {
    static std::atomic<uint64_t> runs{0};
    run_ = ++runs;
}

LineFold::~LineFold() {
    try {
        Close();
    } catch (...) {
        // nothing more is told
    }
}

LineFold::Record& LineFold::Find() {
    if (record_) return *record_;
    // Named by what the log shows of it and the hash of the whole: a name of 16 MB is not kept.
    seed_ = util::KeyedHash(origin_, false);
    const std::string bound = BoundOrigin(origin_);
    const std::string key =
        Log::Quote(bound) + '\n' + std::to_string(util::KeyedHash(bound, false));
    Origins& origins = TheOrigins();
    const auto found = origins.records.find(key);
    if (found != origins.records.end()) return *(record_ = found->second.get());
    if ((long long)origins.records.size() < limits::kFoldOrigins) {
        auto made = std::make_unique<Record>();
        record_ = made.get();
        origins.records.emplace(key, std::move(made));
        return *record_;
    }
    return *(record_ = &origins.others);
}

bool LineFold::Tells(int level, const char* text, size_t length) {
    bool full = false;
    bool tells = false;
    {
        Origins& origins = TheOrigins();
        const std::lock_guard<std::mutex> lock(origins.mutex);
        Record& record = Find();
        if (record_ == &origins.others && !origins.told_full) full = origins.told_full = true;
        const uint64_t hash = LineHash(seed_, text, length);
        const size_t head = std::min(length, kHeadBytes);
        const auto [first, last] = record.index.equal_range(hash);
        bool known = false;
        for (auto it = first; it != last && !known; ++it) {
            Record::Line& line = record.lines[it->second];
            if (line.length != length || line.level != level ||
                std::memcmp(line.head.data(), text, head) != 0)
                continue;
            known = true;
            ++line.count;
            if (line.run != run_) {  // first counted by this run
                line.run = run_;
                counted_.push_back(it->second);
            }
        }
        if (!known) {
            const long long told = (long long)std::min<size_t>(length, Log::kMaxMessage);
            if ((long long)record.lines.size() >= limits::kToldLines ||
                told > limits::kToldBytes - record.bytes) {
                ++record.untold;
                ++untold_;
            } else {
                record.lines.push_back(
                    Record::Line{hash, length, level, std::string(text, head), 1, 0, 0});
                record.index.emplace(hash, record.lines.size() - 1);
                record.bytes += told;
                tells = true;
            }
        }
    }
    if (full)
        VT_LOG(MSG_WARNING, "Lines of more than "
                                << limits::kFoldOrigins
                                << " files and scripts: the lines of later ones fold together");
    return tells;
}

void LineFold::Say(int level, const char* text, size_t length) {
    if (!Tells(level, text, length)) return;
    // Written to the disk: work charged to the run that tells it, before. Written whatever the
    // verdict: the fold's bounds bound it, and it may say why the run stopped.
    const long long told = (long long)std::min<size_t>(length, Log::kMaxMessage);
    luaplus::ChargeWork(luaplus::kLogLineUnits + told / luaplus::kLogBytesPerUnit);
    LogText(level, text, length);
}

void LineFold::Close() {
    if (closed_) return;
    closed_ = true;
    if (!record_) return;  // it said nothing
    std::vector<Said> said;
    {
        const std::lock_guard<std::mutex> lock(TheOrigins().mutex);
        const std::string name = Log::Quote(origin_);
        // In the order first told; a line counted again after a nested run of the same origin
        // is listed twice.
        std::sort(counted_.begin(), counted_.end());
        counted_.erase(std::unique(counted_.begin(), counted_.end()), counted_.end());
        for (const size_t at : counted_) {
            Record::Line& line = record_->lines[at];
            if (line.count < NextLineCount(line.said)) continue;
            line.said = line.count;
            const char* cut = line.length > line.head.size() ? " ..." : "";
            said.push_back({line.level, name + ": " + line.head + cut + " (" +
                                            std::to_string(line.count) + " times in all)"});
        }
        if (untold_ > 0 && record_->untold >= NextUntoldCount(record_->untold_said)) {
            record_->untold_said = record_->untold;
            said.push_back({MSG_WARNING, name + ": " + std::to_string(record_->untold) +
                                             " more lines, not told one by one"});
        }
    }
    SayAll(said);
}

void LineFold::ForgetAll() {
    Origins& origins = TheOrigins();
    const std::lock_guard<std::mutex> lock(origins.mutex);
    origins.records.clear();
    origins.others = Record();
    origins.told_full = false;
}

}  // namespace script
