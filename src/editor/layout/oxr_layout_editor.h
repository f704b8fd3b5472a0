// The spawn layout editor a minigame mode opens on F1 for the developer: a left click adds a
// spawn point at the pointer turned by the current rotation (the wheel turns it one degree a
// notch), a right click deletes the first point within 0.1; P shows preview pictures of a
// collection's items (cfNNN_item_NNN) on the points and under the pointer, Left and Right step
// the item, Up and Down the collection. F9 and F10 save and load the layout.
#pragma once

#include <memory>
#include <string>

#include "editor/framework/editor_main.h"

namespace ui {
class UISprite;
}

namespace oxr {

class OXRLayout;

class OXRLayoutEditor : public editor::EditorMain {
public:
    static constexpr const char* kHelp =
        "Editor Help [H]:\t\t\t\t\t\t         \n(LMB)        : Add Spawn Point\t\t\t\t     \n(RMB) "
        " "
        "      : Delete Spawn Point\t\t\t     \n(Wheel)      : Rotate\t\t\t\t\t\t     \n(P)\t      "
        ": Show preview sprites\t\t     \n(Left/Right) : Switch current preview sprite    "
        "\n(Up/Down) "
        "   : Switch collection set\t\t     \n(F9)         : Save\t\t\t\t\t         \n(F10)      "
        "  : Load\t\t\t\t\t         \n";
    static constexpr float kBoxSize = 0.1f;
    static constexpr float kPickRadius = 0.1f;
    static constexpr int kCollectionSetInt = 302;

    explicit OXRLayoutEditor(OXRLayout* layout);
    ~OXRLayoutEditor() override;

    void Update(float dt) override;
    void Render(const math::Vec2& view_offset, float zoom) override;
    void OnKeyDown(int key) override;
    void OnMouseReleased(int button, const math::Vec2& position) override;
    void OnMouseWheel(int direction, const math::Vec2& position) override;

    // "cf" + set number + "_item_" + item number, three digits each (numbers count from 1).
    static std::string PreviewName(int collection_set, int item);

    OXRLayout* GetLayout() const { return layout_; }
    ui::UISprite* GetPreview() const { return preview_.get(); }
    bool IsShowingPreviews() const { return show_previews_; }
    int GetPreviewItem() const { return preview_item_; }
    int GetCollectionSet() const { return collection_set_; }

private:
    // Loads the current set's item into the preview sprite at its natural size.
    void LoadPreview();

    OXRLayout* layout_;
    std::unique_ptr<ui::UISprite> preview_;
    bool show_previews_ = false;
    int preview_item_ = 1;
    int collection_set_ = 0;
};

}  // namespace oxr
