// More games: the pictures and web pages of distro/moregames.lua (table URLs, each entry
// { Image, URL, Description, Pos = {x, y}, Size = {w, h} } in pixels of the 1024 x 768
// screen), and opening a page in the player's browser. An address is only ever opened by the
// index of its entry, only when it is an http:// or https:// address, and through xdg-open
// with the address as its one argument (no shell); a refusal or a failed launch is logged and
// told to the player.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

#include "core/math_types.h"

namespace oxr {

struct OXRMoreGameEntry {
    std::string Image;
    std::string URL;
    std::string Description;
    math::Vec2 position;  // screen units
    math::Vec2 size;      // screen units
};

// True for an address the browser may be given: "http://" or "https://" (any case) followed
// by a host, and no spaces, quotes, backslashes or control characters anywhere.
bool IsWebAddress(const std::string& address);

class OXRMoreGames {
public:
    static constexpr const char* kFile = "distro/moregames.lua";
    static constexpr const char* kPopup = "moregames";
    static constexpr int kButtons = 10;
    // The program that opens an address with the desktop's browser.
    static constexpr const char* kOpener = "xdg-open";

    OXRMoreGames() = default;
    ~OXRMoreGames();
    OXRMoreGames(const OXRMoreGames&) = delete;
    OXRMoreGames& operator=(const OXRMoreGames&) = delete;

    // Reads the file into the list; the number of elements of URLs (0, and the list kept,
    // when the file or the table is missing).
    int Load();
    // Another file in place of distro/moregames.lua (tests, other distributions).
    void SetFile(const std::string& path) { file_ = path; }
    const std::vector<OXRMoreGameEntry>& Entries() const { return entries_; }

    // Opens the address of entry k (from 1). False (logged, and the player told) when there
    // is no such entry, the address is refused or the opener cannot be started. One page at a
    // time: while an opener runs, or within limits::kPageSeconds of the last page (game time),
    // another is not opened (logged only; a script clicking for ever opens no flood of browsers).
    bool OpenEntry(int entry);
    // The same rules for an address given as text.
    bool Open(const std::string& address);
    // Collects a finished opener; one that failed is logged and told. Called every frame.
    void Poll();

private:
    void Refuse(const std::string& address, const char* why);

    std::string file_ = kFile;
    std::vector<OXRMoreGameEntry> entries_;
    struct Launch {
        pid_t pid;
        std::string address;
    };
    std::vector<Launch> running_;
    std::string last_opened_;
    double last_page_time_ = -1e9;  // the game's clock when the last page was opened
};

}  // namespace oxr
