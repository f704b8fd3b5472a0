// The editor framework on a recording document: snapshot undo and redo under the save folder
// (numbering shared by every editor, a folder that cannot be written told on screen), the
// brush registry, grid snap, alpha and the mouse rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/framework/editor_brush.h"
#include "editor/framework/editor_main.h"
#include "platform/win32/win32_keys.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using editor::EditorBrush;
using editor::EditorMain;

// A document whose state is one text: Save writes it, Load reads it back.
class TextDocument : public editor::GameBase {
public:
    // The path is recorded before the write, so the list counts attempts, including ones that
    // fail.
    bool Save(const std::string& path) override {
        saved.push_back(path);
        return vt_test::WriteFile(path, text);
    }
    // Records the attempt first as well. A missing file returns false and leaves the text as it
    // was.
    bool Load(const std::string& path) override {
        loaded.push_back(path);
        if (!vt_test::FileExists(path)) return false;
        text = vt_test::ReadFile(path);
        return true;
    }
    // Leaves the text alone, so a change of text after an undo can come only from Load.
    bool Clear() override { return true; }

    std::string text;
    std::vector<std::string> saved;
    std::vector<std::string> loaded;
};

// Records what the editor passes on: the number of clicks, and each left/right step with its sign
// and size.
class CountingBrush : public EditorBrush {
public:
    using EditorBrush::EditorBrush;
    void Render(const math::Vec2&, float) override {}
    void OnClick() override { ++clicks; }
    void OnLeftRight(int step) override { steps.push_back(step); }
    int clicks = 0;
    std::vector<int> steps;
};

// Gives each test an empty snapshot folder and numbering that starts at zero. Both are static
// state shared by all editors in the process, so one test's snapshots would otherwise shift the
// file names the next one expects.
class EditorMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditorMain::SetSnapshotFolder(folder_ / "autosave");
        EditorMain::Snapshots() = editor::SnapshotState{};
        // Set once more after the reset, so the folder holds whether or not it is part of the
        // state just replaced.
        EditorMain::SetSnapshotFolder(folder_ / "autosave");
    }
    void TearDown() override { EditorMain::SetSnapshotFolder(""); }

    // Builds the path a snapshot is expected at, with the number padded to three digits: "auto"
    // and 1 give autosave/auto_001.
    std::string Snapshot(const std::string& base, int i) const {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%03i", base.c_str(), i);
        return folder_ / ("autosave/" + std::string(name));
    }

    vt_test::TempFolder folder_{"editor_main"};
    vt_test::QuietLog quiet_;
};

TEST_F(EditorMainTest, UndoAndRedoWalkTheSnapshotsAndANewSnapshotDropsTheRedoable) {
    TextDocument doc;
    doc.text = "zero";
    EditorMain editor(&doc);
    ASSERT_TRUE(vt_test::FileExists(Snapshot("auto", 0)));
    // After a snapshot the index is the number the next one will take, so it is 1 once file 0 is
    // written.
    EXPECT_EQ(editor.GetSnapshotIndex(), 1);
    EXPECT_EQ(editor.GetSnapshotCount(), 1);

    doc.text = "one";
    editor.TakeSnapshot();
    doc.text = "two";
    editor.TakeSnapshot();
    doc.text = "three (not snapshotted)";

    // Files 0 to 2 exist and the index is 3. Undo steps the index down and loads that file, so the
    // text that was never snapshotted is lost and can't be redone.
    editor.Undo();  // index 2: "two"
    EXPECT_EQ(doc.text, "two");
    editor.Undo();
    EXPECT_EQ(doc.text, "one");
    editor.Undo();
    EXPECT_EQ(doc.text, "zero");
    editor.Undo();  // nothing before the first
    EXPECT_EQ(editor.GetSnapshotIndex(), 0);
    // The fourth undo found the index at 0 and loaded nothing, so the count stays at three.
    EXPECT_EQ(doc.loaded.size(), 3u);

    // After an undo the index names the file just loaded. Redo from 0 therefore loads file 1, not
    // file 0 again.
    editor.Redo();
    EXPECT_EQ(doc.text, "one");
    editor.Redo();
    EXPECT_EQ(doc.text, "two");
    editor.Redo();  // the last snapshot is the end
    EXPECT_EQ(doc.text, "two");

    editor.Undo();  // index 1: "one"
    EXPECT_EQ(doc.text, "one");
    doc.text = "branch";
    editor.TakeSnapshot();  // written over "one"; "two" cannot be redone any more
    EXPECT_EQ(vt_test::ReadFile(Snapshot("auto", 1)), "branch");
    EXPECT_EQ(editor.GetSnapshotCount(), 2);
    // The number of loads is compared because the text alone wouldn't show whether a file had been
    // read again.
    const size_t loads = doc.loaded.size();
    editor.Redo();
    EXPECT_EQ(doc.loaded.size(), loads);
}

TEST_F(EditorMainTest, ANewEditorContinuesTheNumberingAndUndoesToItsOwnStart) {
    TextDocument doc;
    doc.text = "first editor";
    { EditorMain first(&doc); }
    doc.text = "second editor";
    EditorMain second(&doc);
    // The first editor took number 0 and the second number 1. Numbers are not given back when an
    // editor is destroyed.
    EXPECT_EQ(EditorMain::Snapshots().next, 2);
    second.Undo();
    EXPECT_EQ(doc.text, "second editor");
    // The text was never edited, so it would look right even without a load; the path shows that
    // the second editor read its own file and not auto_000.
    EXPECT_EQ(doc.loaded.back(), Snapshot("auto", 1));
    second.Redo();  // nothing after the constructor's snapshot
    EXPECT_EQ(doc.loaded.size(), 1u);
}

TEST_F(EditorMainTest, TheSnapshotFolderIsCreatedUnderTheSaveFolder) {
    vt_test::TempFolder data("editor_xdg");
    // Must be in place before the editor is built, because the constructor already writes the
    // first snapshot to the folder derived from it.
    vt_test::ScopedEnv xdg("XDG_DATA_HOME", data.Path());
    EditorMain::SetSnapshotFolder("");
    TextDocument doc;
    doc.text = "state";
    EditorMain editor(&doc);
    ASSERT_EQ(doc.saved.size(), 1u);
    EXPECT_EQ(doc.saved[0], data.Path() + "/Quellfar/autosave/auto_000");
    EXPECT_EQ(vt_test::ReadFile(doc.saved[0]), "state");
    EXPECT_TRUE(editor.GetToldMessage().empty());
}

TEST_F(EditorMainTest, ASnapshotThatCannotBeWrittenIsLoggedAndToldAndUndoLeavesTheDocument) {
    // A folder under a plain file cannot be made or written (whoever runs the test).
    ASSERT_TRUE(vt_test::WriteFile(folder_ / "plain", "a file"));
    EditorMain::SetSnapshotFolder(folder_ / "plain/autosave");
    vt_test::LogCapture log;
    TextDocument doc;
    doc.text = "kept";
    EditorMain editor(&doc);
    // The failure is found before the document is asked to save, so Save is never called.
    EXPECT_TRUE(doc.saved.empty());
    EXPECT_TRUE(log.Has("Editor snapshot 0 not written"));
    EXPECT_NE(editor.GetToldMessage().find("Undo snapshot not written"), std::string::npos);
    // The message is timed: one update slightly longer than kFailureShown removes it.
    editor.Update(EditorMain::kFailureShown + 0.1f);
    EXPECT_TRUE(editor.GetToldMessage().empty());
}

TEST_F(EditorMainTest, AStaleFileOfAnEarlierRunIsNotUndoneInto) {
    // A document that writes nothing for its state leaves no file behind.
    class Silent : public TextDocument {
    public:
        // Claims success without writing, so any file found afterwards must be the stale one.
        bool Save(const std::string&) override { return true; }
    } doc;
    ASSERT_TRUE(vt_test::WriteFile(Snapshot("auto", 0), "stale from yesterday"));
    EditorMain editor(&doc);
    // The old file under the number about to be used is deleted even though the save wrote nothing
    // in its place.
    EXPECT_FALSE(vt_test::FileExists(Snapshot("auto", 0)));
    // With the file gone there is nothing to read back, and the text stays as it was.
    editor.Undo();
    EXPECT_EQ(doc.text, "");
}

TEST_F(EditorMainTest, SpaceDropsTheBrushWithoutASnapshotWhileARightReleaseAlwaysTakesOne) {
    TextDocument doc;
    EditorMain editor(&doc);
    editor.RegisterBrush("Count", 'C',
                         [&editor] { return std::make_unique<CountingBrush>(&editor); });
    editor.OnKeyDown('C');
    ASSERT_NE(editor.GetBrush(), nullptr);
    EXPECT_EQ(editor.GetBrush()->GetName(), "Count");
    EXPECT_FALSE(editor.IsNoBrushChosenYet());
    editor.OnKeyDown(win32::vk::Space);
    EXPECT_EQ(editor.GetBrush(), nullptr);
    // Still the constructor's snapshot alone; dropping the brush added none.
    EXPECT_EQ(editor.GetSnapshotIndex(), 1);
    // No brush is held at this point, and the right release still takes a snapshot. The middle
    // button below does not.
    editor.OnMouseReleased(EditorMain::kRightButton, math::Vec2(0.5f, 0.5f));
    EXPECT_EQ(editor.GetSnapshotIndex(), 2);
    editor.OnMouseReleased(EditorMain::kMiddleButton, math::Vec2(0.5f, 0.5f));
    EXPECT_EQ(editor.GetSnapshotIndex(), 2);
}

TEST_F(EditorMainTest, TheRegistryKeepsTheFirstNameAndANullCreatorKeepsTheBrush) {
    TextDocument doc;
    EditorMain editor(&doc);
    int made = 0;
    // The return type is spelled out because the lambda would otherwise return a pointer to
    // CountingBrush, not to the base type.
    editor.RegisterBrush("Tiles", 'T', [&]() -> std::unique_ptr<EditorBrush> {
        ++made;
        return std::make_unique<CountingBrush>(&editor);
    });
    // Names are compared without regard to case, so this registration is refused and its key 'Y'
    // does nothing.
    editor.RegisterBrush("TILES", 'Y',
                         [&editor] { return std::make_unique<CountingBrush>(&editor); });
    editor.RegisterBrush("Nothing", 'N', [] { return std::unique_ptr<EditorBrush>(); });
    // Keys the framework handles never reach the registry.
    editor.RegisterBrush("Help", 'H',
                         [&editor] { return std::make_unique<CountingBrush>(&editor); });
    // Tiles, Nothing and Help. A key the framework keeps for itself doesn't stop a brush from
    // being registered.
    EXPECT_EQ(editor.GetBrushCount(), 3);
    editor.OnKeyDown('Y');
    EXPECT_EQ(editor.GetBrush(), nullptr);
    editor.OnKeyDown('T');
    EditorBrush* tiles = editor.GetBrush();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(made, 1);
    editor.OnKeyDown('N');
    EXPECT_EQ(editor.GetBrush(), tiles);
    const bool help = editor.IsHelpShown();
    editor.OnKeyDown('H');
    EXPECT_EQ(editor.IsHelpShown(), !help);
    EXPECT_EQ(editor.GetBrush(), tiles);
}

TEST_F(EditorMainTest, GridSnapTruncatesTheWorldPointToCells) {
    TextDocument doc;
    EditorMain editor(&doc);
    editor.Render(math::Vec2(0.3f, 0.0f), 1.0f);
    editor.OnKeyDown('G');
    ASSERT_TRUE(editor.IsSnapOn());
    editor.OnMouseMove(math::Vec2(0.0199f, 0.04f), math::Vec2());
    // In steps of 0.0125, 0.0199 is 1.59 steps: rounding would give 0.025, while truncating gives
    // 0.0125.
    EXPECT_NEAR(editor.GetPointer().x, 0.0125f, 1e-5f);
    // 0.04 is 2.4 cells of 1/60.
    EXPECT_NEAR(editor.GetPointer().y, 2.0f * 0.016666668f, 1e-5f);
    editor.OnKeyDown('G');
    editor.OnMouseMove(math::Vec2(0.0199f, 0.05f), math::Vec2());
    EXPECT_FLOAT_EQ(editor.GetPointer().x, 0.0199f);
}

TEST_F(EditorMainTest, AlphaStaysWithinZeroAndOneAndTheWheelStepsTheBrushByFive) {
    TextDocument doc;
    EditorMain editor(&doc);
    auto owned = std::make_unique<CountingBrush>(&editor);
    CountingBrush* brush = owned.get();
    editor.SetBrush(std::move(owned));
    // Alpha starts at 1, so -0.3 gives 0.7. The steps of 5 either way overshoot and are held at 1
    // and 0.
    brush->AdjustAlpha(-0.3f);
    EXPECT_FLOAT_EQ(brush->GetAlpha(), 0.7f);
    brush->AdjustAlpha(5.0f);
    EXPECT_FLOAT_EQ(brush->GetAlpha(), 1.0f);
    brush->AdjustAlpha(-5.0f);
    EXPECT_FLOAT_EQ(brush->GetAlpha(), 0.0f);
    editor.OnMouseWheel(-1, math::Vec2());
    editor.OnKeyHeld(win32::vk::Right);
    // One wheel notch counts as five steps and an arrow key as one, both through OnLeftRight.
    EXPECT_EQ(brush->steps, (std::vector<int>{-5, 1}));
    editor.OnMouseReleased(EditorMain::kLeftButton, math::Vec2(0.2f, 0.2f));
    EXPECT_EQ(brush->clicks, 1);
}

TEST_F(EditorMainTest, AFinishedBrushIsDeletedWithASnapshotOnlyWithAutosave) {
    TextDocument doc;
    EditorMain editor(&doc);
    auto owned = std::make_unique<CountingBrush>(&editor);
    CountingBrush* brush = owned.get();
    editor.SetBrush(std::move(owned));
    // Only marks the brush. The editor deletes it in the next Update, after which this pointer is
    // dead.
    brush->SetDone();
    editor.Update(0.016f);
    EXPECT_EQ(editor.GetBrush(), nullptr);
    // Autosave wasn't switched on, so the index remains where the constructor left it.
    EXPECT_EQ(editor.GetSnapshotIndex(), 1);
}

TEST_F(EditorMainTest, PressesReachTheEditorOnlyBeforeABrushOrThroughOneThatAcceptsThem) {
    class Pressing : public CountingBrush {
    public:
        using CountingBrush::CountingBrush;
        void OnPress() override { ++presses; }
        bool AcceptsPress() const override { return accepts; }
        int presses = 0;
        bool accepts = false;
    };
    TextDocument doc;
    EditorMain editor(&doc);
    // With no brush held, the press goes to the editor itself and moves its pointer.
    editor.ForwardMousePressed(EditorMain::kLeftButton, math::Vec2(0.4f, 0.4f));
    EXPECT_FLOAT_EQ(editor.GetPointer().x, 0.4f);
    auto owned = std::make_unique<Pressing>(&editor);
    Pressing* brush = owned.get();
    editor.SetBrush(std::move(owned));
    editor.ForwardMousePressed(EditorMain::kLeftButton, math::Vec2(0.6f, 0.6f));
    EXPECT_EQ(brush->presses, 0);
    brush->accepts = true;
    editor.ForwardMousePressed(EditorMain::kLeftButton, math::Vec2(0.6f, 0.6f));
    // The right button isn't passed on as a press even to a brush that accepts them, so the count
    // stays at one.
    editor.ForwardMousePressed(EditorMain::kRightButton, math::Vec2(0.6f, 0.6f));
    EXPECT_EQ(brush->presses, 1);
}

}  // namespace
