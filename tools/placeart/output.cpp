/*
 * Saves text and pictures under a given path and formats spawn points as Lua. The writers return
 * false on failure, and only WriteText prints its own message for a failed write.
 */
#include "output.h"

#include <unistd.h>

#include <cstdio>

#include "tool_args.h"

namespace placeart {

bool WriteText(const std::string& path, const std::string& text) {
    if (!tool::MakeParentFolder("placeart", path)) return false;
    // Kept in the target's folder so that the rename stays on one file system and replaces an old
    // file in one step.
    const std::string temp =
        path + "." + std::to_string(getpid()) + ".tmp";  // two runs never share one
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first in the expression so it runs even after a short write. Its result counts
    // because buffered bytes may fail only now.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        std::fprintf(stderr, "placeart: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool SavePng(const std::string& path, const Image& img) {
    return tool::MakeParentFolder("placeart", path) && WritePng(path, img);
}

bool SaveJpg(const std::string& path, const Image& img) {
    return tool::MakeParentFolder("placeart", path) && WriteJpg(path, img);
}

std::string Num6(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);  // the tool never sets a locale: "C" numbers
    return buf;
}

std::string LayoutLua(const std::string& comment, const std::vector<SpawnPoint>& points) {
    std::string out = "-- " + comment + "\nOXRLayout = {\n   Layout = {\n";
    for (const SpawnPoint& p : points)
        out += "      {\n         x = " + Num6(p.x) + ",\n         y = " + Num6(p.y) +
               ",\n         Rot = " + Num6(p.rot) + ",\n      },\n";
    return out + "   },\n}\n";
}

}  // namespace placeart
