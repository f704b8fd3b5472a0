/*
 * Hooks each editor to the kind of object it edits by storing a factory with that host class.
 * Nothing is built here: a host calls its factory later and owns the editor it gets back, or gets
 * null and stays without one. The developer check sits inside each lambda, so it is made at every
 * request and not once at start.
 */
#include "editor/editor_setup.h"

#include <memory>

#include "editor/background/bg_editor.h"
#include "editor/layout/hom_layout_editor.h"
#include "editor/layout/oxr_layout_editor.h"
#include "editor/particles/part_editor.h"
#include "game/modes/oxr_layout.h"
#include "game/room/oxr_room.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "scene/background/bg_scene.h"

namespace editor {

void InstallEditors() {
    hom::HOMRoom::SetEditorFactory([](hom::HOMRoom*) -> std::unique_ptr<HostedEditor> {
        // The particle editor is built without the room, so the room pointer is not checked as the
        // other hosts' pointers are.
        if (!oxr::DeveloperKeysAllowed()) return nullptr;
        return std::make_unique<part2d::PartEditor>();
    });
    EditorSlot<oxr::OXRLayout>::SetFactory(
        [](oxr::OXRLayout* layout) -> std::unique_ptr<HostedEditor> {
            if (!layout || !oxr::DeveloperKeysAllowed()) return nullptr;
            return std::make_unique<oxr::OXRLayoutEditor>(layout);
        });
    background::BGScene::SetEditorFactory(
        [](background::BGScene* scene) -> std::unique_ptr<HostedEditor> {
            if (!scene || !oxr::DeveloperKeysAllowed()) return nullptr;
            return std::make_unique<background::BGEditor>(scene);
        });
    hom::HOMLayout::SetEditorFactory([](hom::HOMLayout* layout) -> std::unique_ptr<HostedEditor> {
        if (!layout || !oxr::DeveloperKeysAllowed()) return nullptr;
        return std::make_unique<hom::HOMLayoutEditor>(layout);
    });
}

}  // namespace editor
