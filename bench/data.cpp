// Reading data through the file system: every entry of a generated ~50 MB archive loaded with
// vfs::FileSystem::LoadFile, beside a plain zlib inflate of the same entries from memory.
#include "core/archive.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "support/test_files.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Generates one set of entries, packs them into an archive on disk, then reads the stored blocks
// back into memory, so two benchmarks can work on the same data. One goes through vfs::FileSystem
// by name; the other inflates the blocks directly, and the gap between them is what the file
// system adds. Data() builds the fixture once, on first use. The temporary folder is declared
// first because dir is initialised from it, and it has to outlive the archive's use.
struct Fixture {
    vt_test::TempFolder temp{"bench_data"};
    std::string dir = temp.Path();
    std::string archive_path;
    std::vector<std::string> names;
    int64_t total_bytes = 0;
    // The stored blocks as they lie in the archive, for the plain-inflate baseline.
    struct Block {
        // Holds stored_size bytes for a zlib entry and unpacked_size bytes for any other, which
        // the baseline copies as they are.
        std::vector<uint8_t> stored;
        uint32_t unpacked;
        bool zlib;
    };
    std::vector<Block> blocks;

    Fixture() {
        for (int l = 0; l < Log::kLevelCount; ++l)
            Log::GetInstance().SetOutputMask(l, Log::OUT_DEBUGGER);
        archive_path = dir + "/bench.arc";

        // Like game data: compressible scripts and tables, incompressible images and sounds.
        std::mt19937 gen(1);
        vfs::Archive archive;
        const std::string words[] = {"Panel",
                                     "= {",
                                     "Pos",
                                     "Size",
                                     "{ 0.5, 0.25 },",
                                     "Image",
                                     "\"ui_img/button.png\",",
                                     "}",
                                     "OnClick",
                                     "GoToState('map')"};
        int64_t total = 0;
        // The total is tested before each entry, so the last one carries it past 50 MiB. Every
        // third entry, starting with 0, is random bytes of 16384 to 540671; the others are text of
        // 1024 to 66559 bytes. Entry 17 is text and becomes dir1/file17.lua.
        for (int i = 0; total < 50ll * 1024 * 1024; ++i) {
            const bool text = i % 3 != 0;
            const size_t size =
                text ? 1024 + gen() % (64 * 1024) : 16 * 1024 + gen() % (512 * 1024);
            std::string data;
            data.reserve(size);
            while (data.size() < size) {
                if (text) {
                    data += words[gen() % 10];
                    data += gen() % 5 == 0 ? '\n' : ' ';
                } else {
                    data += char(gen());
                }
            }
            // The last word and its separator can overrun the chosen size, so the text is cut back
            // to it.
            data.resize(size);
            const std::string name = "dir" + std::to_string(i % 16) + "/file" + std::to_string(i) +
                                     (text ? ".lua" : ".png");
            const std::string src = dir + "/src";
            if (std::FILE* f = std::fopen(src.c_str(), "wb")) {
                std::fwrite(data.data(), 1, data.size(), f);
                std::fclose(f);
            }
            archive.AddFile(src, name);
            names.push_back(name);
            total += int64_t(size);
        }
        total_bytes = total;
        if (!archive.SaveArchive(archive_path)) std::abort();

        // The saved archive is loaded again to learn where each block lies and how it is stored;
        // the raw bytes are then read at those offsets without unpacking.
        vfs::Archive loaded;
        loaded.LoadArchive(archive_path);
        util::FileIO file;
        file.Open(archive_path, util::FILE_READ | util::FILE_BINARY);
        for (const std::string& name : names) {
            const vfs::Archive::FileEntry* e = loaded.FindEntry(name);
            Block b;
            b.zlib = e->storage == vfs::Archive::STORAGE_ZLIB;
            b.unpacked = e->unpacked_size;
            b.stored.resize(b.zlib ? e->stored_size : e->unpacked_size);
            file.Seek(e->offset);
            file.Read(b.stored.data(), unsigned(b.stored.size()));
            blocks.push_back(std::move(b));
        }
    }
};

// The local static keeps the costly generation out of both timed loops, as each benchmark calls
// this before its loop starts.
Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

void BM_ReadArchiveViaFileSystem(benchmark::State& state) {
    Fixture& f = Data();
    // A file system of its own, with just this archive added to it here, rather than the shared
    // instance.
    vfs::FileSystem fs;
    if (!fs.AddArchive(f.archive_path)) {
        state.SkipWithError("archive did not mount");
        return;
    }
    for (auto _ : state) {
        for (const std::string& name : f.names) {
            vfs::FileData d;
            fs.LoadFile(name, d);
            benchmark::DoNotOptimize(d.data);
        }
    }
    // Both benchmarks count unpacked bytes, so their rates compare directly although the stored
    // blocks are smaller.
    state.SetBytesProcessed(state.iterations() * f.total_bytes);
    state.counters["files"] = double(f.names.size());
}
BENCHMARK(BM_ReadArchiveViaFileSystem)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainInflateSameEntries(benchmark::State& state) {
    Fixture& f = Data();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        for (const Fixture::Block& b : f.blocks) {
            // One buffer serves all entries: shrinking a vector keeps its capacity, so once the
            // largest entry has been seen no more allocation is needed.
            out.resize(b.unpacked);
            if (b.zlib) {
                // uncompress reads len as the room in the output and overwrites it with the size
                // written, so it is set anew for each entry.
                uLongf len = b.unpacked;
                uncompress(out.data(), &len, b.stored.data(), uLong(b.stored.size()));
            } else if (b.unpacked) {
                std::copy(b.stored.begin(), b.stored.end(), out.begin());
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * f.total_bytes);
}
BENCHMARK(BM_PlainInflateSameEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
