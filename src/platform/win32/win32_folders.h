// The save folder: $XDG_DATA_HOME/Quellfar/ (an absolute XDG_DATA_HOME only), else
// $HOME/.local/share/Quellfar/, else the account's home from the password database. Folders
// on the way are created when missing.
#pragma once

#include <string>
#include <vector>

namespace win32 {

struct SaveFolderResult {
    enum class Status {
        Ok,
        NotFound,      // no data folder can be worked out (no usable XDG_DATA_HOME, no home)
        CreateFailed,  // a folder on the way cannot be created
    };
    Status status = Status::NotFound;
    std::string path;  // ends with '/'; on CreateFailed the folder that failed
    int error = 0;     // errno of the failure
    std::string message;
    bool ok() const { return status == Status::Ok; }
};

// The base data folder ($XDG_DATA_HOME or ~/.local/share), without a trailing '/'; empty when
// none can be worked out.
std::string UserDataFolder();

// Finds and creates <data folder>/Quellfar/ (and <..>/Quellfar/<subfolder>/ when `subfolder` is
// non-empty; a sub-folder containing '/' or starting with '.' is refused).
SaveFolderResult GetSaveFolder(const std::string& subfolder = std::string());

// Creates a folder and its missing parents (mode 0700 for new ones). False with errno set when
// one cannot be created or a path component is not a folder.
bool CreateFolders(const std::string& path);

// The names in a folder, "." and ".." included, in the order the file system gives them. False
// (and no names) when the folder cannot be read.
bool ListFolder(const std::string& path, std::vector<std::string>& names);

}  // namespace win32
