/*
 * Draws the library's things into a two-column grid and saves it as one PNG, printing each cell's
 * index and id so that a drawing can be matched to its thing.
 */
#include "sheet.h"

#include <algorithm>
#include <cstdio>

#include "things.h"

namespace placeart {

bool WriteSheet(const std::string& path, const std::string& group) {
    // each row: the thing at room scale, then at board scale with its counterfeits beside it
    std::vector<const ObjectDef*> defs;
    for (const ObjectDef& d : Objects())
        if (group.empty() || group == d.set) defs.push_back(&d);
    const int cols = 2, cell_w = 520, cell_h = 130;
    const int rows = int((defs.size() + cols - 1) / cols);
    // When no thing matches the group, rows is 0 and one blank row is still made, so the sheet
    // keeps a height.
    Image sheet(cols * cell_w, std::max(1, rows) * cell_h);
    for (size_t i = 3; i < sheet.px.size(); i += 4) {
        sheet.px[i - 3] = 255;
        sheet.px[i - 2] = 243;
        sheet.px[i - 1] = 220;
        sheet.px[i] = 255;
    }
    for (size_t i = 0; i < defs.size(); ++i) {
        const ObjectDef& d = *defs[i];
        const int ox = int(i % cols) * cell_w + 8, oy = int(i / cols) * cell_h + 8;
        std::printf("%3zu %s\n", i, d.id);
        Image small = RenderThing(d, d.look, 1.0f);
        Composite(sheet, small, ox, oy);
        int x = ox + 90;
        for (int f = 0; f <= d.fakes; ++f) {
            Look look = d.look;
            look.fake = f;
            look.board = true;
            // Fits the thing into 110 by 110 but enlarges it at most 1.6 times: 100 by 50 gives
            // min(1.6, 1.1, 2.2) = 1.1.
            const float s = std::min(1.6f, std::min(110.0f / d.w, 110.0f / d.h));
            Image big = RenderThing(d, look, s);
            Composite(sheet, big, x, oy);
            x += big.w + 10;
        }
    }
    return WritePng(path, sheet);
}

}  // namespace placeart
