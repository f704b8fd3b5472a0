// The data folder's archive made again with some of its files replaced: for hostile data that
// the program must read from its archive (a player's game reads no loose files).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/archive.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace vt_test {

// `files` (name in the archive, text) put into the archive of the environment's data folder in
// place of its own; a test calls it before the program starts (under ASSERT_NO_FATAL_FAILURE).
inline void PutInArchive(const harness::ShellEnvironment& env,
                         const std::vector<std::pair<std::string, std::string>>& files) {
    namespace fs = std::filesystem;
    std::string archive;
    for (const auto& entry : fs::directory_iterator(env.DataFolder()))
        if (entry.path().extension() == ".arc") archive = entry.path().string();
    ASSERT_FALSE(archive.empty());
    TempFolder unpacked("hostile_arc");
    {
        vfs::Archive built;
        ASSERT_TRUE(built.LoadArchive(archive));
        ASSERT_TRUE(built.Unpack(unpacked.Path()));
    }
    for (const auto& [name, text] : files)
        ASSERT_TRUE(WriteFile(unpacked.Path() + "/" + name, text));
    vfs::Archive made;
    for (const auto& entry : fs::recursive_directory_iterator(unpacked.Path())) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), unpacked.Path()).generic_string();
        ASSERT_TRUE(made.AddFile(entry.path().string(), name)) << name;
    }
    ASSERT_TRUE(made.SaveArchive(archive));
}

}  // namespace vt_test
