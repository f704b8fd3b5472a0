// Fuzzes the archive reader: directory parsing, entry reads and listing.
#include "core/archive.h"
#include "core/log.h"
#include "core/vfs.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/vt_fuzz_archive_" + std::to_string(getpid()) + ".arc";
    static bool quiet = [] {
        for (int l = 0; l < Log::kLevelCount; ++l)
            Log::GetInstance().SetOutputMask(l, 0);
        return true;
    }();
    (void)quiet;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    vfs::Archive archive;
    if (archive.LoadArchive(path)) {
        for (int i = 0; i < archive.GetEntryCount(); ++i) {
            const vfs::Archive::FileEntry* e = archive.GetEntryAt(i);
            vfs::FileData d;
            if (e && archive.ReadEntry(e->name, d) && d.size > 0)
                (void)d.data[d.size - 1];
        }
        std::vector<std::string> names;
        archive.FindFiles(names, "ui", "");
    }
    return 0;
}
