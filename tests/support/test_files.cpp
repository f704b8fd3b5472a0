/*
 * Gives tests temporary folders, small file and line helpers, and guards that change the working
 * folder or an environment variable for a scope. The guards remember the old state when built and
 * put it back when destroyed, so they must be destroyed in reverse order of creation when they
 * nest.
 */
#include "support/test_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vt_test {

TempFolder::TempFolder(const std::string& tag) {
    // Shared by all tags, so names differ within a process; the process id in the name separates
    // test programs running side by side.
    static int counter = 0;
    const std::string base = std::filesystem::temp_directory_path().string() + "/vt_" + tag + "_" +
                             std::to_string(::getpid()) + "_";
    for (;;) {
        std::string path = base + std::to_string(counter++);
        // mkdir both tests and claims the name in one step, so a folder left by an earlier run is
        // passed over, not reused.
        if (::mkdir(path.c_str(), 0700) == 0) {
            path_ = path;
            return;
        }
        if (errno != EEXIST) return;  // path_ stays empty; the test's first write fails
    }
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    // Errors go into this code instead of being thrown, since an exception leaving a destructor
    // would end the process.
    std::error_code ec;
    // Folders a test made unwritable must not keep their contents.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
        if (entry.is_directory(ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // Missing parent folders are created first; a failure here shows up as a failed open below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    const std::string bytes = ReadFile(path);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

bool FileExists(const std::string& path) {
    struct stat st;
    // True for folders as well as files.
    return ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The newline ends a line and does not start another: "a\n\nb\n" gives "a", "" and "b", and
    // empty text gives no lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

int LinesWith(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
}

WorkingFolder::WorkingFolder(const std::string& path) {
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return;
    old_ = cwd;
    // Set only when the change worked, so the destructor goes back only from a folder that was
    // really entered.
    entered_ = ::chdir(path.c_str()) == 0;
}

WorkingFolder::~WorkingFolder() {
    // Staying in a folder that is about to be removed would break every later test.
    if (entered_ && ::chdir(old_.c_str()) != 0) std::abort();
}

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string because the pointer from getenv may stop being valid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    // A variable that was unset before is removed again, which differs from setting it to an empty
    // value.
    if (old_)
        ::setenv(name_.c_str(), old_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

}  // namespace vt_test
