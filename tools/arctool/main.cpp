// arctool: builds, lists and unpacks data archives (.arc) with the engine's archive code.
#include "core/archive.h"
#include "core/log.h"
#include "core/vfs.h"
#include "platform/win32/win32_folders.h"
#include "tool_args.h"

#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Turns command-line arguments into one archive operation and an exit code, where 0 means success
// and 1 a failed pack, list or unpack. The main function settles help, options and target folders
// first, then hands over to the function for the command. Packing gathers file paths folder by
// folder, gives each an entry name, refuses clashes and writes the archive only after everything
// has been added. Listing and unpacking both load the archive before they do anything else.
const char kUsage[] =
    "usage: arctool pack [--keys] [--except <name>]... <folder>... <out.arc>\n"
    "                                                  pack every file under the folders\n"
    "       arctool list <archive.arc>                 list the entries\n"
    "       arctool unpack <archive.arc> <folder>      write every entry under <folder>\n"
    "\n"
    "pack names each entry by its path relative to its folder, with '/' separators (a build\n"
    "adds its generated files from a second folder).\n"
    "With --keys, entries are named the way the game looks them up: the last folder, '/',\n"
    "and the file name (data/ui/img/a.png becomes img/a.png; files at the top keep their\n"
    "name). Use --keys for archives the game mounts; two files with the same key are an\n"
    "error. Entry names hold at most 255 characters.\n"
    "--except leaves out the entries of that name (a file the program reads from disk, or one\n"
    "only the tools read).\n";

// Regular files under `root`, as relative paths, sorted.
bool ListFiles(const std::string& root, const std::string& rel, std::vector<std::string>& out) {
    // An empty rel means the root itself. With root "data" and rel "ui/img" the folder read is
    // "data/ui/img".
    const std::string path = rel.empty() ? root : root + "/" + rel;
    std::vector<std::string> names;
    if (!win32::ListFolder(path, names)) {
        std::fprintf(stderr, "arctool: cannot read folder %s\n", path.c_str());
        return false;
    }
    // Sorting makes the entry order independent of the order in which the system lists a folder.
    // It works per folder, so the files in folder "a" come before "a.txt", though a sort of whole
    // paths would put "a.txt" first.
    std::sort(names.begin(), names.end());
    bool ok = true;
    for (const std::string& name : names) {
        // Following these two would recurse into the same folder for ever or climb out of the
        // root.
        if (name == "." || name == "..") continue;
        const std::string child = rel.empty() ? name : rel + "/" + name;
        struct stat st {};
        if (stat((root + "/" + child).c_str(), &st) != 0) continue;
        // The recursive call stands before "&& ok" so that it runs even after an earlier failure.
        // Every unreadable folder gets reported, and the result stays false once it is false.
        if (S_ISDIR(st.st_mode))
            ok = ListFiles(root, child, out) && ok;
        else if (S_ISREG(st.st_mode))
            out.push_back(child);
    }
    return ok;
}

// The archive and the seen names span all folders, so a file in the second folder can clash with
// one in the first. Each error returns before SaveArchive, so out is not written then.
int Pack(const std::vector<std::string>& folders, const std::string& out, bool keys,
         const std::vector<std::string>& except) {
    vfs::Archive archive;
    std::map<std::string, std::string> seen;  // lower-case name -> file
    for (const std::string& folder : folders) {
        std::vector<std::string> files;
        if (!ListFiles(folder, "", files)) return 1;
        if (files.empty()) {
            std::fprintf(stderr, "arctool: %s holds no files\n", folder.c_str());
            return 1;
        }
        for (const std::string& rel : files) {
            std::string name = rel;
            // Changes only the entry name, as in ui/img/a.png to img/a.png; rel keeps the path
            // needed to open the file.
            if (keys) vfs::FileSystem::NormalisePath(name);
            // Compares the final name, case included: with --keys, "--except img/a.png" matches
            // and "ui/img/a.png" does not. Left-out files are skipped before the clash check, so
            // they cannot cause one.
            if (std::find(except.begin(), except.end(), name) != except.end()) continue;
            // Names that differ only in the case of A to Z count as the same, so Img/A.png clashes
            // with img/a.png. Other bytes stay as they are, whatever the locale.
            std::string folded = name;
            std::transform(folded.begin(), folded.end(), folded.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
            auto it = seen.find(folded);
            if (it != seen.end()) {
                std::fprintf(stderr, "arctool: %s and %s have the same name %s\n",
                             it->second.c_str(), rel.c_str(), name.c_str());
                return 1;
            }
            seen[folded] = rel;
            if (!archive.AddFile(folder + "/" + rel, name)) {
                std::fprintf(stderr, "arctool: cannot add %s\n", rel.c_str());
                return 1;
            }
        }
    }
    if (!archive.SaveArchive(out)) return 1;
    std::printf("packed %d files into %s\n", archive.GetEntryCount(), out.c_str());
    return 0;
}

int List(const std::string& path) {
    vfs::Archive archive;
    if (!archive.LoadArchive(path)) return 1;
    std::printf("%10s %10s %-6s %s\n", "size", "stored", "mode", "name");
    for (int i = 0; i < archive.GetEntryCount(); ++i) {
        const vfs::Archive::FileEntry* e = archive.GetEntryAt(i);
        // Any storage mode other than zlib is shown as "stored".
        std::printf("%10u %10u %-6s %s\n", e->unpacked_size, e->stored_size,
                    e->storage == vfs::Archive::STORAGE_ZLIB ? "zlib" : "stored", e->name.c_str());
    }
    return 0;
}

int Unpack(const std::string& path, const std::string& folder) {
    vfs::Archive archive;
    if (!archive.LoadArchive(path)) return 1;
    if (!archive.Unpack(folder)) return 1;
    std::printf("unpacked %d files into %s\n", archive.GetEntryCount(), folder.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Messages go to stderr only.
    for (int level = 0; level < Log::kLevelCount; ++level)
        Log::GetInstance().SetOutputMask(level, Log::OUT_DEBUGGER);

    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    std::vector<std::string> args(argv + 1, argv + argc);
    // pack's options lead its folders; any other option is refused.
    bool keys = false;
    std::vector<std::string> except;
    // Index of the first argument after pack's options. It stays 0 for other commands, so the
    // option check below then covers all arguments.
    size_t first = 0;
    if (!args.empty() && args[0] == "pack") {
        // For "pack --keys --except a.txt data out.arc" first goes 1, 2, skips the name at 3 and
        // stops at 4, "data". An --except with no argument after it ends the loop and is left to
        // the option check.
        for (first = 1; first < args.size(); ++first) {
            if (args[first] == "--keys")
                keys = true;
            else if (args[first] == "--except" && first + 1 < args.size())
                except.push_back(args[++first]);
            else
                break;
        }
    }
    for (size_t i = first; i < args.size(); ++i)
        if (tool::IsOption(args[i])) return tool::UnknownOption("arctool", args[i], kUsage);
    // Needs at least two arguments after the options: the last is the output archive, those before
    // it are the folders.
    if (!args.empty() && args[0] == "pack" && first + 1 < args.size()) {
        const std::vector<std::string> folders(args.begin() + long(first), args.end() - 1);
        return tool::MakeParentFolder("arctool", args.back())
                   ? Pack(folders, args.back(), keys, except)
                   : 1;
    }
    if (args.size() == 2 && args[0] == "list") return List(args[1]);
    if (args.size() == 3 && args[0] == "unpack")
        return tool::MakeFolder("arctool", args[2]) ? Unpack(args[1], args[2]) : 1;
    // Reached by an unknown command and by a known one with the wrong number of arguments.
    return tool::UsageError("arctool", "expected pack, list or unpack and their arguments", kUsage);
}
