/*
 * Edits a spawn layout with the mouse and draws it straight from that layout each frame, so a
 * change shows without any copying. The layout is a plain pointer the editor does not own; it must
 * outlive the editor. One preview sprite links keyboard and mouse: the keys choose which picture
 * it holds, and a left click passes that picture's name on to the new point's own sprite. Changes
 * to the points take a snapshot first. Update, Render and OnKeyDown finish by calling the base
 * editor.
 */
#include "editor/layout/oxr_layout_editor.h"

#include "core/game_rms.h"
#include "core/string_util.h"
#include "game/modes/oxr_layout.h"
#include "platform/win32/win32_keys.h"
#include "render/debug_draw.h"
#include "render/text/font_manager.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sprite.h"

namespace oxr {

namespace {

constexpr uint32_t kLayoutWhite = 0xFFFFFFFFu;
constexpr uint32_t kLayoutRed = 0xFFFF0000u;
constexpr int kLayoutKeyP = 'P';

// A box of size s centred on p turned by r degrees; the white edge shows the direction.
void RotatedBox(const math::Vec2& p, const math::Vec2& s, float r) {
    math::Vec2 c[4] = {math::Vec2(-s.x / 2, -s.y / 2), math::Vec2(s.x / 2, -s.y / 2),
                       math::Vec2(s.x / 2, s.y / 2), math::Vec2(-s.x / 2, s.y / 2)};
    // Rotation comes before the move: the corners still surround the zero point here, so the box
    // turns about its own centre. Adding p first would swing the box around the screen origin.
    for (math::Vec2& corner : c) corner = corner.Rotate(r) + p;
    dd::DebugDraw& debug = dd::DebugDraw::GetInstance();
    debug.AddLine2D(c[0], c[1], kLayoutWhite, false);
    debug.AddLine2D(c[1], c[2], kLayoutRed, false);
    debug.AddLine2D(c[2], c[3], kLayoutRed, false);
    debug.AddLine2D(c[3], c[0], kLayoutRed, false);
}

// Works on the picture already in the sprite, so it has to follow each LoadImage; otherwise the
// sprite keeps the size of the earlier picture.
void SizeToImage(ui::UISprite& sprite) {
    math::Vec2 size;
    sprite.GetImageSize(size, 1.0f);
    sprite.SetSize(size);
}

}  // namespace

// Both arguments count from 0 while the names count from 1: set 0, item 1 gives "cf001_item_002".
std::string OXRLayoutEditor::PreviewName(int collection_set, int item) {
    return "cf" + util::FormatZeroPadded(collection_set + 1, 3) + "_item_" +
           util::FormatZeroPadded(item + 1, 3);
}

OXRLayoutEditor::OXRLayoutEditor(OXRLayout* layout)
    : editor::EditorMain(layout), layout_(layout), preview_(std::make_unique<ui::UISprite>()) {
    // Without an RMS the editor starts at the first set. No picture is loaded yet; that waits for
    // the first P or arrow key.
    const GameRMS* rms = GetRMS();
    collection_set_ = rms ? rms->GetInt(kCollectionSetInt) : 0;
    SetHelpText(kHelp);
}

OXRLayoutEditor::~OXRLayoutEditor() {
    if (ui::UIManager* ui = GetUIMan()) ui->SetShown(true);
}

void OXRLayoutEditor::LoadPreview() {
    preview_->LoadImage(PreviewName(collection_set_, preview_item_));
    SizeToImage(*preview_);
}

void OXRLayoutEditor::Update(float dt) {
    preview_->UpdateAnimation(dt);
    for (const auto& point : layout_->GetPoints())
        if (point->sprite) point->sprite->UpdateAnimation(dt);
    editor::EditorMain::Update(dt);
}

void OXRLayoutEditor::Render(const math::Vec2& view_offset, float zoom) {
    const math::Vec2 box(kBoxSize, kBoxSize);
    // The box under the pointer has the rotation the next left click will give its point.
    RotatedBox(pointer_, box, layout_->GetCurrentRotation());
    for (const auto& point : layout_->GetPoints())
        RotatedBox(math::Vec2(point->x, point->y), box, point->Rot);
    if (show_previews_) {
        for (const auto& point : layout_->GetPoints()) {
            ui::UISprite* sprite = point->sprite.get();
            if (!sprite || !sprite->HasImage()) continue;
            sprite->SetPosition(math::Vec2(point->x, point->y));
            // The sprites take the negated angle while RotatedBox takes it as it is; a change to
            // the rotation convention has to touch both.
            sprite->SetRotation(-point->Rot);
            sprite->SetColor(kLayoutRed);
            sprite->RenderRotated();
        }
        preview_->SetPosition(pointer_);
        preview_->SetRotation(-layout_->GetCurrentRotation());
        preview_->SetColor(kLayoutRed);
        preview_->SetAdditive(true);
        preview_->RenderRotated();
        FontManager::GetInstance().Print(pointer_, "%s", preview_->GetImageName().c_str());
    }
    editor::EditorMain::Render(view_offset, zoom);
}

void OXRLayoutEditor::OnKeyDown(int key) {
    switch (key) {
        case kLayoutKeyP:
            show_previews_ = !show_previews_;
            LoadPreview();
            break;
        case win32::vk::Left:
        case win32::vk::Right: {
            // With items 0 to 4 in a set, Right on item 4 tries item 5, finds no image and returns
            // to 4. The second load is needed because the failed one left the sprite without a
            // picture.
            const int step = key == win32::vk::Left ? -1 : 1;
            preview_item_ += step;
            LoadPreview();
            // Past the set's last (or first) item: back to the last picture that loaded.
            if (!preview_->HasImage()) {
                preview_item_ -= step;
                LoadPreview();
            }
            break;
        }
        case win32::vk::Up:
        case win32::vk::Down: {
            // A set counts as present when its first item loads. If the step fails, the former set
            // returns, but at item 0 and not at the item shown before.
            const int step = key == win32::vk::Up ? -1 : 1;
            preview_item_ = 0;
            collection_set_ += step;
            LoadPreview();
            if (!preview_->HasImage()) {
                collection_set_ -= step;
                LoadPreview();
            }
            break;
        }
        default:
            break;
    }
    editor::EditorMain::OnKeyDown(key);
}

void OXRLayoutEditor::OnMouseReleased(int button, const math::Vec2& position) {
    if (button == kLeftButton) {
        // The state before the change, so that undo takes the change back.
        TakeSnapshot();
        OXRLayout::Point* point =
            layout_->AddPoint(position.x, position.y, layout_->GetCurrentRotation());
        point->sprite = std::make_unique<ui::UISprite>();
        // The name is empty until a key has loaded a preview. The point then gets a sprite without
        // an image, which Render passes over.
        if (!preview_->GetImageName().empty()) point->sprite->LoadImage(preview_->GetImageName());
        SizeToImage(*point->sprite);
        point->sprite->SetRotation(layout_->GetCurrentRotation());
        // The rotation applies to one point only; the next starts upright.
        layout_->SetCurrentRotation(0.0f);
        preview_item_ = 1;
        return;
    }
    if (button != kRightButton) return;
    const auto& points = layout_->GetPoints();
    // The first match in list order wins, even if a later point lies nearer. The snapshot waits
    // for a hit, so a click on empty space adds no undo step, and the return ends the loop before
    // the changed list is read again.
    for (size_t i = 0; i < points.size(); ++i) {
        const math::Vec2 d = math::Vec2(points[i]->x, points[i]->y) - position;
        if (d.Magnitude() < kPickRadius) {
            TakeSnapshot();
            layout_->RemovePoint(int(i));
            return;
        }
    }
}

void OXRLayoutEditor::OnMouseWheel(int direction, const math::Vec2&) {
    // The angle is not wrapped, so turning on past a full circle gives 361 and more.
    layout_->SetCurrentRotation(layout_->GetCurrentRotation() + float(direction));
}

}  // namespace oxr
