// Reading the framework's profile chunk (profiles with their item-state and inventory chunks).
// Whatever the bytes, the store ends with one to seven profiles, a current one and names that
// fit their fields; what it read writes back, and that reads back and writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/memory_file.h"
#include "core/vfs.h"
#include "fuzz_support.h"
#include "hom/state/hom_chunk.h"
#include "hom/state/hom_profiles.h"

namespace {

void Check(const hom::HOMProfiles& profiles) {
    if (profiles.Count() < 1 || profiles.Count() > hom::HOMProfiles::kMaxProfiles) __builtin_trap();
    if (!profiles.GetCurrent()) __builtin_trap();
    for (int i = 0; i < profiles.Count(); ++i) {
        const hom::HOMProfile* p = profiles.GetAt(i);
        if (p->name.size() > hom::kChunkTextMax || p->text2.size() > hom::kChunkTextMax ||
            p->text3.size() > hom::kChunkTextMax)
            __builtin_trap();
    }
}

std::vector<uint8_t> Save(hom::HOMProfiles& profiles) {
    util::MemoryFile file;
    file.Open();
    if (!profiles.Save(file)) __builtin_trap();
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetPosition());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    vfs::FileData input;
    input.SetData(const_cast<uint8_t*>(data), int(size), false);
    hom::HOMProfiles profiles;
    profiles.Load(input);
    if (input.position < 0 || input.position > input.size) __builtin_trap();
    Check(profiles);

    const std::vector<uint8_t> written = Save(profiles);
    vfs::FileData again;
    again.SetData(const_cast<uint8_t*>(written.data()), int(written.size()), false);
    hom::HOMProfiles reread;
    if (!reread.Load(again) || again.position != again.size) __builtin_trap();
    if (Save(reread) != written) __builtin_trap();
    return 0;
}
