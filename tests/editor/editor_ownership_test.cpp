// What an editor owns and for how long: a list panel lives only as long as the brush it was
// opened for; undo and redo load only the snapshot files their own editor wrote, even with
// another editor open beside it; the layout editor's brush and its floating waypoint are gone
// before an undo loads the layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/framework/editor_brush.h"
#include "editor/framework/editor_main.h"
#include "editor/framework/editor_panel.h"
#include "editor/layout/hom_layout_editor.h"
#include "hom/layout/hom_layout.h"
#include "platform/win32/win32_keys.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using editor::EditorBrush;
using editor::EditorMain;

class IdleBrush : public EditorBrush {
public:
    using EditorBrush::EditorBrush;
    void Render(const math::Vec2&, float) override {}
};

// A document of one text, recording what it loaded.
class NoteDocument : public editor::GameBase {
public:
    bool Save(const std::string& path) override { return vt_test::WriteFile(path, text); }
    bool Load(const std::string& path) override {
        loaded.push_back(path);
        if (!vt_test::FileExists(path)) return false;
        text = vt_test::ReadFile(path);
        return true;
    }
    bool Clear() override { return true; }
    std::string text;
    std::vector<std::string> loaded;
};

// An editor whose snapshots carry a name of its own, as each real editor's do.
class NamedEditor : public EditorMain {
public:
    NamedEditor(editor::GameBase* document, const std::string& name) : EditorMain(document) {
        SetSnapshotBaseName(name);
        TakeSnapshot();
    }
};

class EditorOwnershipTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditorMain::Snapshots() = editor::SnapshotState{};
        EditorMain::SetSnapshotFolder(folder_ / "autosave");
    }
    void TearDown() override { EditorMain::SetSnapshotFolder(""); }

    vt_test::TempFolder folder_{"editor_ownership"};
    vt_test::QuietLog quiet_;
};

// --- panels -----------------------------------------------------------------------------------

TEST_F(EditorOwnershipTest, APanelClosesWhenItsBrushIsReplacedEndedOrDropped) {
    NoteDocument doc;
    EditorMain editor(&doc);
    // 'P' makes a brush with a palette; 'S' one with a list; 'Q' a plain one.
    editor.RegisterBrush("Palette", 'P', [&editor]() -> std::unique_ptr<EditorBrush> {
        auto brush = std::make_unique<IdleBrush>(&editor);
        editor.OpenImagePanel(brush.get(), "Palette");
        return brush;
    });
    editor.RegisterBrush("List", 'S', [&editor]() -> std::unique_ptr<EditorBrush> {
        auto brush = std::make_unique<IdleBrush>(&editor);
        editor.OpenSelectionPanel(brush.get(), "List");
        return brush;
    });
    editor.RegisterBrush("Plain", 'Q', [&editor] { return std::make_unique<IdleBrush>(&editor); });

    const struct {
        const char* what;
        int open_key;
        std::function<void()> end;
    } cases[] = {
        {"another brush key", 'P', [&] { editor.OnKeyDown('Q'); }},
        {"another brush key after a list", 'S', [&] { editor.OnKeyDown('Q'); }},
        {"a brush set by the editor", 'P',
         [&] { editor.SetBrush(std::make_unique<IdleBrush>(&editor)); }},
        {"the brush dropped by its host", 'S', [&] { editor.SetBrush(nullptr); }},
        {"the brush finished", 'P',
         [&] {
             editor.GetBrush()->SetDone();
             editor.Update(0.016f);
         }},
    };
    for (const auto& c : cases) {
        editor.OnKeyDown(c.open_key);
        ASSERT_NE(editor.GetPanel(), nullptr) << c.what;
        ASSERT_EQ(editor.GetPanel()->GetBrush(), editor.GetBrush()) << c.what;
        c.end();
        EXPECT_EQ(editor.GetPanel(), nullptr) << c.what;
    }

    // A brush that opens its own panel keeps it: the new panel belongs to the new brush.
    editor.OnKeyDown('P');
    editor.OnKeyDown('S');
    ASSERT_NE(editor.GetPanel(), nullptr);
    EXPECT_EQ(editor.GetPanel()->GetTitle(), "List");
    EXPECT_EQ(editor.GetPanel()->GetBrush(), editor.GetBrush());
    // A key that makes no brush leaves brush and panel alone.
    editor.RegisterBrush("Nothing", 'N', [] { return std::unique_ptr<EditorBrush>(); });
    editor.OnKeyDown('N');
    EXPECT_NE(editor.GetPanel(), nullptr);
}

// --- undo over two editors ----------------------------------------------------------------------

TEST_F(EditorOwnershipTest, TwoEditorsOpenTogetherEachUndoAndRedoOnlyTheirOwnFiles) {
    NoteDocument particles, scene;
    particles.text = "p0";
    scene.text = "s0";
    NamedEditor p2d(&particles, "p2d");
    NamedEditor background(&scene, "background");
    // Edits in turn, each followed by its editor's snapshot; then one more edit in each.
    particles.text = "p1";
    p2d.TakeSnapshot();
    scene.text = "s1";
    background.TakeSnapshot();
    particles.text = "p2";
    p2d.TakeSnapshot();
    particles.text = "p3";
    scene.text = "s2";

    // Undo and redo in both, as Ctrl+Z and Ctrl+X reach every editor open over a room.
    const auto undo = [&] {
        p2d.Undo();
        background.Undo();
    };
    undo();
    EXPECT_EQ(particles.text, "p2");
    EXPECT_EQ(scene.text, "s1");
    undo();
    EXPECT_EQ(particles.text, "p1");
    EXPECT_EQ(scene.text, "s0");
    p2d.Redo();
    background.Redo();
    EXPECT_EQ(particles.text, "p2");
    EXPECT_EQ(scene.text, "s1");
    undo();
    undo();
    undo();
    EXPECT_EQ(particles.text, "p0");
    EXPECT_EQ(scene.text, "s0");
    for (const std::string& path : particles.loaded)
        EXPECT_EQ(path.find("background"), std::string::npos) << path;
    for (const std::string& path : scene.loaded)
        EXPECT_EQ(path.find("p2d"), std::string::npos) << path;
    // No file was written twice: each snapshot took a number of its own.
    EXPECT_EQ(EditorMain::Snapshots().next, 7);
}

TEST_F(EditorOwnershipTest, UndoRightAfterOpeningLoadsTheFileTheOpeningWrote) {
    // The framework's first snapshot is written before an editor names its own files.
    class LateNamed : public EditorMain {
    public:
        explicit LateNamed(editor::GameBase* document) : EditorMain(document) {
            SetSnapshotBaseName("layoutedit");
        }
    };
    NoteDocument doc;
    doc.text = "as opened";
    LateNamed editor(&doc);
    doc.text = "edited";
    editor.Undo();
    ASSERT_EQ(doc.loaded.size(), 1u);
    EXPECT_NE(doc.loaded[0].find("/autosave/auto_000"), std::string::npos);
    EXPECT_EQ(doc.text, "as opened");
}

// --- the layout editor's brush and a load
// ---------------------------------------------------------

// A layout that notes, at each Clear and Load, whether its editor still had a brush.
class WatchedLayout : public hom::HOMLayout {
public:
    WatchedLayout() : hom::HOMLayout(nullptr, false) {}
    bool Clear() override {
        Note();
        return hom::HOMLayout::Clear();
    }
    bool Load(const std::string& path) override {
        Note();
        return hom::HOMLayout::Load(path);
    }
    std::vector<bool> brush_present;

private:
    void Note() {
        auto* editor = dynamic_cast<EditorMain*>(GetEditor());
        brush_present.push_back(editor && editor->GetBrush());
    }
};

TEST_F(EditorOwnershipTest, TheLayoutEditorDropsItsWaypointBrushBeforeAnUndoLoads) {
    hom::HOMLayout::SetEditorFactory([](hom::HOMLayout* layout) {
        return std::unique_ptr<editor::HostedEditor>(new hom::HOMLayoutEditor(layout));
    });
    WatchedLayout layout;
    for (int i = 0; i < 3; ++i)
        layout.AddWaypoint(math::Vec2(0.2f + 0.2f * float(i), 0.5f), i, 0.0f, 0);
    // The editor's first snapshot holds the three waypoints.
    layout.OpenEditor();
    const auto editor = [&layout] {
        return dynamic_cast<hom::HOMLayoutEditor*>(layout.GetEditor());
    };
    for (int round = 0; round < 3; ++round) {
        ASSERT_NE(editor(), nullptr) << round;
        // A floating waypoint under the pointer, then undo: the load replaces the editor.
        editor()->OnKeyDown('5');
        ASSERT_NE(editor()->GetBrush(), nullptr);
        ASSERT_EQ(layout.GetWaypointCount(), 4) << round;
        editor()->Undo();
        layout.GetEditorSlot().Update(0.016f);
        ASSERT_EQ(layout.GetWaypointCount(), 3) << round;
    }
    ASSERT_EQ(layout.brush_present.size(), 6u);  // a Load and its Clear each round
    for (size_t i = 0; i < layout.brush_present.size(); ++i)
        EXPECT_FALSE(layout.brush_present[i]) << "call " << i;
    layout.CloseEditor();
    hom::HOMLayout::SetEditorFactory(nullptr);
}

}  // namespace
