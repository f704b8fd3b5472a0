// The data folder's archive made again with some of its files replaced: for hostile data that
// the program must read from its archive (a player's game reads no loose files).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/archive.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace vt_test {

// The archive of `data_folder` unpacked into a temporary folder, `change` run on that folder (it
// answers what failed, "" when nothing did), and the archive made again from what is there
// after. Answers what failed, "" when all went well.
inline std::string RemakeArchive(const std::string& data_folder,
                                 const std::function<std::string(const std::string&)>& change) {
    namespace fs = std::filesystem;
    std::string archive;
    for (const auto& entry : fs::directory_iterator(data_folder))
        if (entry.path().extension() == ".arc") archive = entry.path().string();
    if (archive.empty()) return "no archive in " + data_folder;
    TempFolder unpacked("remade_arc");
    {
        vfs::Archive built;
        if (!built.LoadArchive(archive)) return archive + " not read";
        if (!built.Unpack(unpacked.Path())) return archive + " not unpacked";
    }
    if (const std::string fault = change(unpacked.Path()); !fault.empty()) return fault;
    vfs::Archive made;
    for (const auto& entry : fs::recursive_directory_iterator(unpacked.Path())) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), unpacked.Path()).generic_string();
        if (!made.AddFile(entry.path().string(), name)) return name + " not added";
    }
    if (!made.SaveArchive(archive)) return archive + " not saved";
    return "";
}

// `files` (name in the archive, text) put into the archive of the environment's data folder in
// place of its own. Answers what failed, "" when all went well.
inline std::string ReplaceInArchive(const harness::ShellEnvironment& env,
                                    const std::vector<std::pair<std::string, std::string>>& files) {
    return RemakeArchive(env.DataFolder(), [&](const std::string& unpacked) {
        for (const auto& [name, text] : files)
            if (!WriteFile(unpacked + "/" + name, text)) return name + " not written";
        return std::string();
    });
}

// The same for a test, before the program starts (under ASSERT_NO_FATAL_FAILURE).
inline void PutInArchive(const harness::ShellEnvironment& env,
                         const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string fault = ReplaceInArchive(env, files);
    ASSERT_TRUE(fault.empty()) << fault;
}

// `text` (a .ui file) with `script` as the `event` script of the widget table that opens with
// `name`; `text` as it was when no table does.
inline std::string WithOnLoad(std::string text, const std::string& name, const std::string& script,
                              const std::string& event = "on_load") {
    const std::string key = "Name = \"" + name + "\",";
    const size_t at = text.find(key);
    if (at == std::string::npos) return text;
    text.insert(at + key.size(), " " + event + " = [==[" + script + "]==],");
    return text;
}

}  // namespace vt_test
