/*
 * Works out the per-user data folder from the environment or the password database, and creates
 * the save folder below it. GetSaveFolder takes its base from UserDataFolder and makes each level
 * through CreateFolders, whose errno ends up in the result. ListFolder stands apart and just reads
 * names.
 */
#include "platform/win32/win32_folders.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace win32 {

namespace {

constexpr const char* kProductFolder = "Quellfar";

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // A relative or empty HOME is passed over, since it would make the save folder depend on the
    // working directory.
    if (home && home[0] == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid())) {
        if (pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    }
    return std::string();
}

// Stops at one character, so the root "/" survives.
void TrimSlashes(std::string& path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
}

}  // namespace

bool CreateFolders(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    std::string partial;
    size_t pos = 0;
    // Each round takes a longer prefix: "/a/b" gives "", "/a" and "/a/b", and the empty one is
    // skipped. After the last part `pos` is size + 1, which ends the loop.
    while (pos <= path.size()) {
        const size_t next = path.find('/', pos);
        const size_t end = next == std::string::npos ? path.size() : next;
        partial = path.substr(0, end);
        pos = end + 1;
        if (partial.empty() || partial == "/") continue;
        // Tries mkdir without looking first, so a folder that another process makes in the
        // meantime just counts as existing.
        if (::mkdir(partial.c_str(), 0700) == 0) continue;
        if (errno != EEXIST) return false;
        // EEXIST also comes back for a plain file, so the kind is checked; stat follows links, so
        // a link to a folder passes.
        if (!IsFolder(partial)) {
            errno = ENOTDIR;
            return false;
        }
    }
    return true;
}

std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) return std::string();
        base = home + "/.local/share";
    }
    TrimSlashes(base);
    return base;
}

SaveFolderResult GetSaveFolder(const std::string& subfolder) {
    SaveFolderResult result;
    const std::string base = UserDataFolder();
    if (base.empty()) {
        result.status = SaveFolderResult::Status::NotFound;
        result.message = "no data folder: XDG_DATA_HOME and HOME are unset";
        return result;
    }
    // A root base is dropped to avoid a leading "//".
    std::string path = (base == "/" ? std::string() : base) + "/" + kProductFolder;
    if (!subfolder.empty()) {
        // Refuses names that would leave the product folder, such as "..", before anything is
        // created. An embedded NUL would cut the name short at c_str().
        if (subfolder.find('/') != std::string::npos || subfolder.front() == '.' ||
            subfolder.find('\0') != std::string::npos) {
            result.status = SaveFolderResult::Status::CreateFailed;
            result.path = path + "/";
            result.error = EINVAL;
            result.message = "bad save sub-folder name: " + subfolder;
            return result;
        }
    }
    // Makes `folder`; on failure the result names it and says why.
    auto create = [&result](const std::string& folder) {
        if (CreateFolders(folder)) return true;
        result.status = SaveFolderResult::Status::CreateFailed;
        // errno is taken before the strings below are built, as their allocations could change it.
        result.error = errno;
        result.path = folder + "/";
        result.message = std::string(std::strerror(result.error));
        return false;
    };
    if (!create(path)) return result;
    path += "/";
    if (!subfolder.empty()) {
        path += subfolder;
        if (!create(path)) return result;
        path += "/";
    }
    result.status = SaveFolderResult::Status::Ok;
    result.path = path;
    return result;
}

bool ListFolder(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return true;
}

}  // namespace win32
