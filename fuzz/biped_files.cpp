// Fuzzes the biped animation readers: the bytes as one .bpp image (from an exact-size copy, so
// a read past its end is caught) and as an animation pack on disk. Whatever the bytes, an
// animation that is accepted has frame-count keys in every bone and names that fit their
// fields, and poses, samples and writes back without trouble.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/memory_file.h"
#include "core/vfs.h"
#include "fuzz_support.h"
#include "scene/bipeds/biped_anim.h"

namespace {

void Check(bones::BipedManager& manager) {
    for (int i = 0; i < manager.Count(); ++i) {
        const bones::BipedAnimation* a = manager.GetAt(i);
        if (!a || a->frame_count < 0) __builtin_trap();
        for (const bones::BipedBone& bone : a->bones) {
            if (bone.KeyCount() != a->frame_count) __builtin_trap();
            if (bone.name.size() >= size_t(bones::kBppNameSize) ||
                bone.image.size() >= size_t(bones::kBppNameSize))
                __builtin_trap();
            math::Vec2 p, d;
            bone.Sample(float(a->frame_count) * 1.5f + 0.25f, true, p, d);
            bone.Sample(3.5f, false, p, d);
        }
        util::MemoryFile out;
        out.Open();
        if (!manager.WriteBinary(*a, out)) __builtin_trap();
        // What is written reads back.
        std::vector<uint8_t> bytes(out.GetData(), out.GetData() + out.GetPosition());
        bones::BipedManager again;
        vfs::FileData view;
        view.SetData(bytes.data(), int(bytes.size()), false);
        if (!again.ReadBinary("back/" + a->name + ".bpp", view)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::ScratchPath("animations.pak");
    fuzz::Quiet();

    {
        std::vector<uint8_t> copy(data, data + size);
        bones::BipedManager manager;
        vfs::FileData view;
        view.SetData(copy.empty() ? nullptr : copy.data(), int(copy.size()), false);
        manager.ReadBinary("anim/fuzz.bpp", view);
        if (view.position < 0 || view.position > view.size) __builtin_trap();
        Check(manager);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    {
        bones::BipedManager manager;
        manager.LoadPak(path);
        Check(manager);
    }
    std::remove(path.c_str());
    return 0;
}
