/*
 * Builds seed inputs in which the first byte picks a reader and the rest is that reader's text.
 * LevelSeeds and EditorFileSeeds hand lists of demo files to AsTheyStand, which shortens each
 * through CutTable and sets the high bit of the first byte; WriteRows makes small bodies behind
 * the bare kind instead. Both end in WriteKind, which needs the output folder to exist. The calls
 * stand left of && ok, so that a failure is remembered while the later calls still run.
 */
#include "fuzzseeds/level_seeds.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace fuzzseeds {

namespace {

using Bytes = std::vector<uint8_t>;

bool WriteKind(const fs::path& path, uint8_t first, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out.put(char(first));
    out.write(text.data(), std::streamsize(text.size()));
    return bool(out);
}

// A short input of made rows for `kind`, from a fixed generator.
bool WriteRows(const fs::path& path, uint8_t kind, int length) {
    std::string bytes;
    // Fixed per kind, so each run writes the same bytes and the kinds differ. It must not be 0,
    // where a xorshift generator stays for good.
    uint32_t x = 2463534242u + kind;
    for (int i = 0; i < length; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // The values run from 1 to 160, so no zero byte occurs.
        bytes.push_back(char(x % 160 + 1));  // mostly plain values, few odd ones
    }
    return WriteKind(path, kind, bytes);
}

// Each file as it stands (cut to 12 KB), behind 0x80 | kind.
bool AsTheyStand(const fs::path& data, const fs::path& out, uint8_t kind,
                 const std::vector<const char*>& files) {
    bool ok = true;
    for (const char* name : files) {
        if (!fs::exists(data / name)) return false;
        const std::string text = CutTable(data / name, 12288);
        const std::string seed =
            "kind" + std::to_string(kind) + "_" + fs::path(name).stem().string();
        ok = WriteKind(out / seed, uint8_t(0x80 | kind), text) && ok;
    }
    return ok;
}

}  // namespace

std::string CutTable(const fs::path& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::string text, line;
    size_t cut = 0;  // after the last line that closed a row of the top table
    bool whole = true;
    while (std::getline(in, line)) {
        if (text.size() + line.size() + 1 > limit) {
            whole = false;
            break;
        }
        text += line + "\n";
        const size_t at = line.find_first_not_of(' ');
        // A row of the top table is known by its indent of exactly three spaces: a closing brace
        // there, or a row on one line that ends in a comma. Deeper braces do not move the cut.
        if (at == 3 && (line[3] == '}' || (line[3] == '{' && line.back() == ',')))
            cut = text.size();
    }
    if (whole) return text;
    return text.substr(0, cut) + "}\n";
}

bool LevelSeeds(const fs::path& data, const fs::path& out) {
    bool ok = AsTheyStand(data, out, 0, {"layouts/cf001.lua", "layouts/js_bakery.lua"});
    ok = AsTheyStand(data, out, 1, {"levels/js_bakery.lua", "levels/js_inn.lua"}) && ok;
    ok = AsTheyStand(data, out, 2, {"levels/df_bakery_1.lua", "levels/df_cove_2.lua"}) && ok;
    for (uint8_t kind = 0; kind < 3; ++kind) {
        ok = WriteRows(out / ("rows" + std::to_string(kind)), kind, 12) && ok;
        ok = WriteRows(out / ("rows" + std::to_string(kind) + "_long"), kind, 160) && ok;
    }
    return ok;
}

bool EditorFileSeeds(const fs::path& data, const fs::path& out) {
    bool ok = AsTheyStand(data, out, 0,
                          {"effects/sparkle.p2d", "effects/js_correct.p2d", "effects/smoke.p2d"});
    ok = AsTheyStand(data, out, 1, {"backgrounds/shore_sky.lua", "cutscene/market.lua"}) && ok;
    ok = AsTheyStand(data, out, 2, {"layouts/lamp_lenses.lua", "layouts/shore_gulls.lua"}) && ok;
    return ok;
}

}  // namespace fuzzseeds
