/*
 * Registers one factory for the editor of a HOM room and one for that of an OXR layout; both test
 * the developer keys at each call, not at installation, and return null when these are not
 * allowed.
 */
#include "editor/framework/editor_setup.h"

#include <memory>

#include "editor/layout/oxr_layout_editor.h"
#include "editor/particles/part_editor.h"
#include "game/modes/oxr_layout.h"
#include "game/room/oxr_room.h"
#include "hom/room/hom_room.h"

namespace editor {

void InstallEditors() {
    hom::HOMRoom::SetEditorFactory([](hom::HOMRoom*) -> std::unique_ptr<HostedEditor> {
        if (!oxr::DeveloperKeysAllowed()) return nullptr;
        return std::make_unique<part2d::PartEditor>();
    });
    EditorSlot<oxr::OXRLayout>::SetFactory(
        [](oxr::OXRLayout* layout) -> std::unique_ptr<HostedEditor> {
            if (!layout || !oxr::DeveloperKeysAllowed()) return nullptr;
            return std::make_unique<oxr::OXRLayoutEditor>(layout);
        });
}

}  // namespace editor
