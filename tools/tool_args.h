// What every command-line tool of tools/ does alike: --help, refusing unknown options and
// making the folder its output goes into.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace tool {

// True when an argument before "--" is -h or --help.
inline bool WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") return false;
        if (arg == "-h" || arg == "--help") return true;
    }
    return false;
}

// Prints the usage on stdout (--help); returns the exit status 0.
inline int Help(const std::string& usage) {
    std::fputs(usage.c_str(), stdout);
    return 0;
}

// Prints "<tool>: <what>" and the usage on stderr; returns the exit status 2.
inline int UsageError(const char* name, const std::string& what, const std::string& usage) {
    std::fprintf(stderr, "%s: %s\n%s", name, what.c_str(), usage.c_str());
    return 2;
}

inline int UnknownOption(const char* name, const std::string& option, const std::string& usage) {
    return UsageError(name, "unrecognized option '" + option + "'", usage);
}

// True for an argument that looks like an option ("-x", "--name"), not a path or a number.
inline bool IsOption(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.';
}

// Creates `folder` and its parents; false, after a message, when that fails.
inline bool MakeFolder(const char* name, const std::string& folder) {
    if (folder.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "%s: cannot create folder %s: %s\n", name, folder.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return false;
    }
    return true;
}

// Creates the folder that will hold `file`.
inline bool MakeParentFolder(const char* name, const std::string& file) {
    return MakeFolder(name, std::filesystem::path(file).parent_path().string());
}

}  // namespace tool
