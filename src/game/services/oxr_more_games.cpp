/*
 * Loads a list of links from a Lua file and opens one in the player's browser by starting xdg-open
 * as a child process. An address passes the form check, then the limit of one page at a time, and
 * only then is the child started and recorded. Poll has to be called regularly: it collects
 * children that have ended, reports failures, and clears the record that holds back the next page.
 * Refused addresses and failed launches go to the log and to a prompt, while a request that merely
 * comes too soon is only logged.
 */
#include "game/services/oxr_more_games.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cctype>

#include "core/data_limits.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/script_lines.h"
#include "core/script_rows.h"
#include "gameflow/ui_popup.h"

// POSIX leaves this declaration to the program; it is passed on so that the child gets the game's
// own environment.
extern char** environ;

namespace oxr {

namespace {

constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;
constexpr const char* kFailedTitle = "MORE_GAMES_FAILED";
constexpr const char* kFailedText = "MORE_GAMES_FAILED_TXT";

// A refusal's line, folded with the other lines of the data's script that asked (one clicking for
// ever tells it once, then its count), as it is when no script asked.
void Tell(int level, const std::string& line) {
    script::ScriptLines::Say(level, line.data(), line.size());
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

void TellPlayer() {
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    if (!popups) return;
    gameflow::UIPopup* prompt = popups->FindPopup("Prompt", false);
    // A prompt already up or sliding is kept, so repeated failures do not replace what the player
    // is reading.
    if (prompt && (prompt->IsVisible() || prompt->IsAnimating())) return;
    popups->ShowPrompt(kFailedTitle, kFailedText, "OK_TXT", nullptr);
}

}  // namespace

bool IsWebAddress(const std::string& address) {
    size_t host = 0;
    if (StartsWithNoCase(address, "https://"))
        host = 8;
    else if (StartsWithNoCase(address, "http://"))
        host = 7;
    else
        return false;
    if (address.size() <= host || address[host] == '/') return false;
    for (const char c : address) {
        const unsigned char u = static_cast<unsigned char>(c);
        // The unsigned value matters: where char is signed, bytes from 0x80 up would be negative
        // and fall under the 0x20 test. As it is they pass, while spaces, control characters,
        // quotes, backslashes and backticks are refused.
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    return true;
}

OXRMoreGames::~OXRMoreGames() {
    // Collects a child that has already ended but does not wait for one still running, so closing
    // the game is not held up.
    for (const Launch& launch : running_) waitpid(launch.pid, nullptr, WNOHANG);
}

int OXRMoreGames::Load() {
    const std::string& path = file_;
    script::DataFileScope checked(path);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load moregames files from file " << Log::Quote(path) << "!");
        return 0;
    }
    const script::LuaObject urls = script::GetGlobal(state.get(), "URLs");
    if (!urls.IsTable()) return 0;
    // Cleared only once the new table is known to exist; a load that fails earlier keeps the
    // previous entries.
    entries_.clear();
    const std::vector<script::Row> rows = script::TakeRows(urls, "URLs", limits::kMoreGames);
    for (const script::Row& row_entry : rows) {
        checked.SetRow(row_entry.index);
        const script::LuaObject& row = row_entry.value;
        if (!row.IsTable()) continue;
        OXRMoreGameEntry entry;
        entry.Image = script::GetString(row, "Image", "");
        entry.URL = script::GetString(row, "URL", "");
        entry.Description = script::GetString(row, "Description", "");
        const math::Vec2 pos = script::GetVec2(row, "Pos", math::Vec2(0.0f, 0.0f));
        const math::Vec2 size = script::GetVec2(row, "Size", math::Vec2(0.0f, 0.0f));
        // Pixels of a 1024 x 768 screen become fractions of it: a position of (512, 384) is stored
        // as (0.5, 0.5).
        entry.position = math::Vec2(pos.x / kScreenWidth, pos.y / kScreenHeight);
        entry.size = math::Vec2(size.x / kScreenWidth, size.y / kScreenHeight);
        entries_.push_back(std::move(entry));
    }
    return int(rows.size());
}

void OXRMoreGames::Refuse(const std::string& address, const char* why) {
    Tell(MSG_ERROR, "More games: not opening \"" + address + "\": " + why);
    TellPlayer();
}

bool OXRMoreGames::OpenEntry(int entry) {
    if (entry < 1 || entry > int(entries_.size())) {
        Refuse("entry " + std::to_string(entry), "no such entry");
        return false;
    }
    // Entries are numbered from 1, so entry 1 is the first element.
    return Open(entries_[size_t(entry - 1)].URL);
}

bool OXRMoreGames::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        Refuse(address, "only http:// and https:// addresses are opened");
        return false;
    }
    const double now = FrameTimer::GetInstance().GetTotalTime();
    // A recorded child blocks further pages until Poll removes it, and the time limit still
    // applies after that.
    if (!running_.empty() || now - last_page_time_ < limits::kPageSeconds) {
        Tell(MSG_WARNING, "More games: " + Log::Quote(address) + " not opened: one page at a time");
        return false;
    }
    // The argument array needs writable strings, hence the copies. No shell is involved: the
    // address reaches the program as one argument.
    std::string program = kOpener;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error is the return value, not errno. Zero means only that the child was created;
    // whether the page opened is learnt in Poll from its exit status.
    const int error = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
    if (error != 0) {
        Refuse(address, "xdg-open could not be started");
        return false;
    }
    VT_LOG(MSG_WARNING, "More games: opening " << address);
    running_.push_back({pid, address});
    // Set only after a successful start, so a failed launch does not delay the next attempt.
    last_page_time_ = now;
    last_opened_ = address;
    return true;
}

void OXRMoreGames::Poll() {
    for (size_t i = 0; i < running_.size();) {
        int status = 0;
        // Zero means the child is still running. An error result, such as a child already
        // collected elsewhere, drops the entry without a message, so it cannot block later pages.
        const pid_t done = waitpid(running_[i].pid, &status, WNOHANG);
        if (done == 0) {
            ++i;
            continue;
        }
        if (done == running_[i].pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            VT_LOG(MSG_ERROR, "More games: xdg-open could not open "
                                  << running_[i].address << " (status " << status << ")");
            TellPlayer();
        }
        // The next entry moves into this position, so the index advances only past entries that
        // stay.
        running_.erase(running_.begin() + long(i));
    }
}

}  // namespace oxr
