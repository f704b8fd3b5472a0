#include "editor/framework/editor_setup.h"

#include <memory>

#include "editor/particles/part_editor.h"
#include "game/room/oxr_room.h"
#include "hom/room/hom_room.h"

namespace editor {

void InstallEditors() {
    hom::HOMRoom::SetEditorFactory([](hom::HOMRoom*) -> std::unique_ptr<HostedEditor> {
        if (!oxr::DeveloperKeysAllowed()) return nullptr;
        return std::make_unique<part2d::PartEditor>();
    });
}

}  // namespace editor
