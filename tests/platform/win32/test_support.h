// Temporary folders and environment overrides for the win32 layer's tests.
#pragma once

#include <sys/stat.h>

#include <string>

#include "support/test_files.h"

namespace testenv {

using TempDir = vt_test::TempFolder;
using vt_test::ScopedEnv;

inline bool IsDir(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace testenv
