// bipedconv: converts the biped animation sources (.sbp) of a data folder into .bpp files with
// the engine's own reader and writer (the game's ConvertAnimations, with the output put in
// another folder), and optionally packs them.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/vfs.h"
#include "platform/win32/win32_text.h"
#include "scene/bipeds/biped_anim.h"
#include "tool_args.h"

namespace {

const char kUsage[] =
    "usage: bipedconv [--pak <file>] <data folder> <out folder>\n"
    "\n"
    "Reads every anim/*.sbp and bganim/*.sbp of the data folder (run from inside it, so the\n"
    "scripts find what they load with dofile) and writes each animation as\n"
    "<out folder>/<its folder>/<name>.bpp. With --pak, the .bpp files written are also packed\n"
    "into <file> in the anim/mega.pak format (entries named anim/<name>.bpp). Load errors are\n"
    "printed and make the exit status 1.\n";

// Raised by PrintLog during the conversion and read by main for the exit status.
int g_errors = 0;

// Passes only errors and warnings on to stderr and drops other log text; warnings are shown but
// not counted.
void PrintLog(const char* text) {
    if (std::string(text).find("[MSG_ERROR]") != std::string::npos ||
        std::string(text).find("[MSG_WARNING]") != std::string::npos) {
        std::fputs(text, stderr);
        if (std::string(text).find("[MSG_ERROR]") != std::string::npos) ++g_errors;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    std::string pak, data, out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Tested before the general option check; the next argument is taken as the file, whatever
        // it looks like.
        if (a == "--pak") {
            if (++i >= argc) return tool::UsageError("bipedconv", "--pak needs a file", kUsage);
            pak = argv[i];
        } else if (tool::IsOption(a)) {
            return tool::UnknownOption("bipedconv", a, kUsage);
        } else if (data.empty()) {
            data = a;
        } else if (out.empty()) {
            out = a;
        } else {
            return tool::UsageError("bipedconv", "unexpected argument '" + a + "'", kUsage);
        }
    }
    if (out.empty())
        return tool::UsageError("bipedconv", "a data and an out folder are needed", kUsage);
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both output paths are made absolute before the working directory changes, otherwise a
    // relative one would later resolve inside the data folder. The data path is used just once, by
    // that first change, so it can stay relative.
    out = fs::absolute(out, ec).string();
    if (!pak.empty()) pak = fs::absolute(pak, ec).string();
    if (!tool::MakeFolder("bipedconv", out + "/anim") ||
        !tool::MakeFolder("bipedconv", out + "/bganim"))
        return 1;
    if (::chdir(data.c_str()) != 0) {
        std::fprintf(stderr, "bipedconv: cannot enter folder %s\n", data.c_str());
        return 1;
    }
    Log::GetInstance().SetVerbose(false);
    // The callback must be in place before ConvertAnimations, or load errors would be neither
    // printed nor counted.
    Log::GetInstance().SetOutputCallback(&PrintLog);

    bones::BipedManager manager;
    manager.SetExportFolder(out);
    manager.ConvertAnimations();
    std::vector<std::string> written;
    for (int i = 0; i < manager.Count(); ++i) {
        const bones::BipedAnimation* a = manager.GetAt(i);
        // Rebuilds the output name from the source path: anim/Walk.sbp becomes anim/walk.bpp.
        written.push_back(win32::AsciiLower(vfs::RemoveExtension(a->source_path)) + ".bpp");
    }
    // Sorting makes the pack's entry order independent of the order in which the manager holds the
    // animations.
    std::sort(written.begin(), written.end());
    std::printf("converted %d animations into %s\n", int(written.size()), out.c_str());
    if (!pak.empty()) {
        // The names in the list are relative to the out folder, so the process moves there before
        // packing. The checks run left to right and a failed step skips the rest.
        if (::chdir(out.c_str()) != 0 || !tool::MakeParentFolder("bipedconv", pak) ||
            !bones::BipedManager::WritePak(pak, written)) {
            std::fprintf(stderr, "bipedconv: cannot write the pack %s\n", pak.c_str());
            return 1;
        }
        std::printf("packed %d animations into %s\n", int(written.size()), pak.c_str());
    }
    // Load errors do not stop the pack from being written; they show up here, after everything
    // else has run.
    return g_errors == 0 ? 0 : 1;
}
