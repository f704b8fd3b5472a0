/*
 * Checks a web link and hands it to an opener program in a child process, without waiting for it.
 * OpenWebLink first clears finished children of earlier calls, then tests the link, then spawns
 * the opener and adds its pid to a list kept for the whole run. An opener that finishes therefore
 * stays a zombie until the next OpenWebLink call.
 */
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_text.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <vector>

extern char** environ;

namespace win32 {

namespace {

std::string& OpenerProgram() {
    static std::string program = "xdg-open";
    return program;
}

std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapChildren() {
    auto& children = Children();
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) {
                                      int status = 0;
                                      const pid_t r = ::waitpid(pid, &status, WNOHANG);
                                      // WNOHANG makes waitpid return 0 for a child still running,
                                      // which stays listed. An error also drops the pid, as it can
                                      // no longer be waited for.
                                      return r == pid || r < 0;
                                  }),
                   children.end());
}

}  // namespace

bool IsOpenableWebLink(const std::string& url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    if (url.size() <= rest) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

void SetWebLinkOpener(const std::string& program) {
    OpenerProgram() = program.empty() ? std::string("xdg-open") : program;
}

bool OpenWebLink(const std::string& url) {
    ReapChildren();
    if (!IsOpenableWebLink(url)) return false;
    std::string program = OpenerProgram();
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    Children().push_back(pid);
    return true;
}

}  // namespace win32
