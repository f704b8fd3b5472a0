// Font bytes from outside (data archives): registration, creation, measuring and drawing.
#include "platform/gdi/gdi.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (gdi::AddFontMemory("fuzz.ttf", data, size) > 0) {
        for (const std::string& family : gdi::RegisteredFamilies()) {
            gdi::FontRequest request;
            request.face = family;
            // The first byte picks a height from 4 to 63: 130 gives 4 + 130 % 60 = 14.
            request.height = size > 0 ? 4 + data[0] % 60 : 12;
            request.weight = 700;
            if (auto font = gdi::CreateFont(request)) {
                gdi::Bitmap32 bitmap(64, 32);
                // Drawing from x = -3 into 32 rows makes text cross the bitmap's edges; U+1F600
                // needs a surrogate pair.
                font->DrawText(bitmap, -3, 2, u"Ag\u00E9\u20AC\U0001F600");
                (void)font->unicode_ranges();
                (void)font->CharAbc(U'W');
            }
        }
    }
    // Registration outlives the call, so leftover families would leak into the next input's loop.
    gdi::ClearRegistry();
    return 0;
}
