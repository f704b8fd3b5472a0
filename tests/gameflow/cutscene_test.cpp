// The story player on the recording device: the scene list file and its errors, the first
// scene, links and fades (Next ignored while one runs), the voice-over on the recording sound
// back end, pan and zoom, automatic advance, background reloads, the story panel's text layout
// and DrawFrameImage's quads and blend states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "core/game_rms.h"
#include "core/hash.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "gameflow/cutscene.h"
#include "render/image_cache.h"
#include "support/colliding_names.h"
#include "support/gameflow_fixture.h"
#include "support/image_compare.h"
#include "support/log_capture.h"

using gameflow::Cutscene;
using gameflow::CutsceneTransition;
using gameflow::CutsceneTransitionFade;
using widgettest::Px;
using widgettest::Py;

namespace {

// The story panel: a text box of 512 x 76.8 pixels (no border) in a container 160 pixels high,
// a frame rectangle, and the three buttons.
constexpr const char* kStoryPanel =
    "Panel = { Name = 'story', Size = { 1, 1 }, Children = {\n"
    "  { Name = 'story_frame', Pos = { 0.25, 0.25 }, Size = { 0.5, 0.5 } },\n"
    "  { Name = 'story_title', Pos = { 0.25, 0 }, Size = { 0.5, 0.1 } },\n"
    "  { Name = 'story_text_container', Pos = { 0.1, 0.7 }, Size = { 0.8, 160 / 768 },\n"
    "    Children = { { Name = 'story_text', Pos = { 0.02, 0.02 }, Size = { 0.5, 0.1 },\n"
    "                   BorderSize = { 0, 0 }, HJust = 'left', VJust = 'top' } } },\n"
    "  { Name = 'story_controls', Size = { 1, 1 }, Children = {\n"
    "    { Name = 'btn_left', Pos = { 0, 0.9 }, Size = { 0.1, 0.1 } },\n"
    "    { Name = 'btn_skip', Pos = { 0.45, 0.9 }, Size = { 0.1, 0.1 } },\n"
    "    { Name = 'btn_right', Pos = { 0.9, 0.9 }, Size = { 0.1, 0.1 } } } } } }\n";

// Three scenes: A fades out, B fades in and out, C fades in and ends the story.
constexpr const char* kThreeScenes =
    "cutscene = {\n"
    "  { Name = 'A', Title = 'Title A', Text = 'TEXT_A', BGScene = 'room', Next = 'B',\n"
    "    ExitEffect = 'fadeout', Voiceover = 'voice/a.ogg' },\n"
    "  { Name = 'B', Title = '', Text = 'TEXT_B', BGScene = 'room', Next = 'c', Prev = 'A',\n"
    "    EnterEffect = 'fadein', ExitEffect = 'fadeout', Voiceover = 'voice/b.ogg' },\n"
    "  { Name = 'C', Text = 'TEXT_A', BGScene = 'yard', Prev = 'B', Next = 'end',\n"
    "    EnterEffect = 'FadeIn' },\n"
    "}\n";

constexpr float kStep = 0.0625f;

class CutsceneTest : public flowtest::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PutText("ui/story.ui", kStoryPanel);
        vt_test::Picture blank;
        blank.width = blank.height = 8;
        blank.argb.assign(64, 0xFF202020u);
        const std::vector<uint8_t> jpeg = vt_test::EncodeJpeg(blank);
        PutText("ui_img/blank_cutscene.jpg", std::string(jpeg.begin(), jpeg.end()));
        PutSolid("img/room.tga", 16, 16, 0xFF808080u);
        PutSolid("img/yard.tga", 16, 16, 0xFF408040u);
        // Backgrounds of two screens each way; running one is logged.
        for (const char* name : {"room", "yard"})
            PutText(std::string("cutscene/") + name + ".lua",
                    std::string("print('loaded ") + name +
                        "') BGScene = { Info = { Width = 1, Height = 1, TileSize = { 2, 2 } },"
                        " BackgroundTiles = { { Img = 'img/" +
                        name + ".tga' } } }");
        UseStrings({{"TEXT_A", L"Short text."}, {"TEXT_B", L"Hello %PARAM%!"}});
    }
    void TearDown() override {
        SetRMS(nullptr);
        GameFlowTest::TearDown();
    }

    // A story player of that scene list file.
    std::unique_ptr<Cutscene> Story(const std::string& list) {
        PutText("infos/story.lua", list);
        auto story = std::make_unique<Cutscene>();
        story->Load("infos/story.lua");
        return story;
    }
    static void Run(Cutscene& story, float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) story.Update(kStep);
    }
    static std::string Current(const Cutscene& story) {
        return story.GetCurrentScene() ? story.GetCurrentScene()->name : "<none>";
    }
    static std::string Text(ui::UIWidget* w) { return w ? w->GetText() : "<no widget>"; }
    static ui::UIWidget* Widget(const char* name) { return GetUIMan()->GetWidget(name); }
    static int Loaded(const std::string& name) {
        return vt_test::LogCapture::Count("loaded " + name);
    }
};

TEST_F(CutsceneTest, LoadReadsEveryKeyWithItsDefaultsAndSkipsWhatIsNotATable) {
    auto story = Story(
        "cutscene = {\n"
        "  { Name = 'One', Title = 'T', BGScene = 'room', Text = 'TEXT_A', FromX = 512,\n"
        "    FromY = 384, ToX = 256, ToY = 192, PanDuration = 3, EnterEffect = 'fadein',\n"
        "    ExitEffect = 'fadeout', SceneDuration = 9, Next = 'Two', Prev = 'Two',\n"
        "    Voiceover = 'v.ogg', ScaleDuration = 2, ScaleFrom = 1.5, ScaleTo = 1.1,\n"
        "    AutoAdvance = true },\n"
        "  42, 'not a scene',\n"
        "  { Name = 'Two' },\n"
        "}\n");
    ASSERT_EQ(story->GetScenes().size(), 2u);
    const Cutscene::Scene& one = *story->GetScenes()[0];
    EXPECT_EQ(one.name, "One");
    EXPECT_EQ(one.title, "T");
    EXPECT_EQ(one.bg_scene, "room");
    EXPECT_EQ(one.text, "TEXT_A");
    EXPECT_FLOAT_EQ(one.from.x, 0.5f);  // pixels become screen units
    EXPECT_FLOAT_EQ(one.from.y, 0.5f);
    EXPECT_FLOAT_EQ(one.to.x, 0.25f);
    EXPECT_FLOAT_EQ(one.to.y, 0.25f);
    EXPECT_FLOAT_EQ(one.pan_duration, 3.0f);
    EXPECT_EQ(one.enter_effect, "fadein");
    EXPECT_EQ(one.exit_effect, "fadeout");
    EXPECT_FLOAT_EQ(one.scene_duration, 9.0f);
    EXPECT_EQ(one.next, "Two");
    EXPECT_EQ(one.prev, "Two");
    EXPECT_EQ(one.voiceover, "v.ogg");
    EXPECT_FLOAT_EQ(one.scale_duration, 2.0f);
    EXPECT_FLOAT_EQ(one.scale_from, 1.5f);
    EXPECT_FLOAT_EQ(one.scale_to, 1.1f);
    EXPECT_TRUE(one.auto_advance);

    const Cutscene::Scene& two = *story->GetScenes()[1];
    EXPECT_EQ(two.title, "");
    EXPECT_EQ(two.bg_scene, "");
    EXPECT_FLOAT_EQ(two.from.x, 0.0f);
    EXPECT_FLOAT_EQ(two.to.y, 0.0f);
    EXPECT_FLOAT_EQ(two.pan_duration, 1.0f);
    EXPECT_EQ(two.enter_effect, "none");
    EXPECT_EQ(two.exit_effect, "none");
    EXPECT_FLOAT_EQ(two.scale_duration, 0.5f);
    EXPECT_FLOAT_EQ(two.scale_from, 1.2f);
    EXPECT_FLOAT_EQ(two.scale_to, 1.2f);
    EXPECT_FALSE(two.auto_advance);
    EXPECT_EQ(story->FindScene("two"), &two);  // names ignore case
}

TEST_F(CutsceneTest, AFileWithoutScenesIsLoggedAndLeavesNoScene) {
    const struct {
        const char* file;  // null: no file at all
        const char* message;
    } cases[] = {
        {"cutscene = 5", "unable to load cutscene objects from infos/story.lua"},
        {"scenes = {}", "unable to load cutscene objects from infos/story.lua"},
        {nullptr, "unable to load cutscene objects from infos/story.lua"},
        {"cutscene = { 1, 'two' }", "cutscene object file empty (infos/story.lua"},
        {"cutscene = {}", "cutscene object file empty (infos/story.lua"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        std::remove((dir_ + "/infos/story.lua").c_str());
        if (c.file) PutText("infos/story.lua", c.file);
        vt_test::LogCapture::Clear();
        Cutscene story;
        story.Load("infos/story.lua");
        EXPECT_TRUE(vt_test::LogCapture::Has(c.message)) << vt_test::LogCapture::All();
        EXPECT_TRUE(story.GetScenes().empty());
        EXPECT_EQ(story.GetCurrentScene(), nullptr);
        EXPECT_TRUE(story.Update(kStep));  // runs on without a scene
        EXPECT_FALSE(story.Next());        // and Next ends it
        EXPECT_TRUE(story.IsFinished());
    }
}

TEST_F(CutsceneTest, ASecondLoadReplacesTheScenesOrKeepsThemWhenItHasNoTable) {
    auto story = Story(kThreeScenes);
    PutText("infos/other.lua", "cutscene = { { Name = 'Solo', Text = 'TEXT_B' } }");
    story->Load("infos/other.lua");
    ASSERT_EQ(story->GetScenes().size(), 1u);
    EXPECT_EQ(Current(*story), "Solo");
    EXPECT_EQ(story->GetPendingScene(), story->GetScenes()[0].get());
    PutText("infos/broken.lua", "cutscene = 'no'");
    story->Load("infos/broken.lua");
    ASSERT_EQ(story->GetScenes().size(), 1u);
    EXPECT_EQ(Current(*story), "Solo");
}

TEST_F(CutsceneTest, TheFirstUpdateStartsTheFirstSceneWithoutAnEffectAndWithItsVoice) {
    auto story = Story(kThreeScenes);
    ASSERT_EQ(story->GetPanel(), GetUIMan()->GetPanel("story"));  // loaded from ui/story.ui
    EXPECT_EQ(story->GetPendingScene(), story->GetScenes()[0].get());
    EXPECT_FALSE(story->HasEffect());
    EXPECT_TRUE(story->GetBackground().HasTiles());
    EXPECT_EQ(story->GetBackground().GetTile(0, 0)->image, "img/room.tga");
    EXPECT_EQ(Text(Widget("story_title")), "Title A");
    EXPECT_EQ(Text(Widget("story_text")), "Short text.");
    EXPECT_FALSE(Widget("btn_left")->GetIsVisible());  // A has no Prev
    EXPECT_TRUE(sounds_.played.empty());

    story->Update(kStep);
    EXPECT_EQ(Current(*story), "A");
    EXPECT_EQ(story->GetPendingScene(), nullptr);
    EXPECT_EQ(sounds_.played, std::vector<std::string>{"voice/a.ogg"});
    EXPECT_EQ(story->GetVoiceChannel(), 1);
    EXPECT_FLOAT_EQ(story->GetElapsed(), 0.0f);
    story->Update(kStep);
    EXPECT_TRUE(story->GetControls()->GetIsActiveFlag());
    EXPECT_TRUE(story->GetPanel()->GetIsVisible());
    EXPECT_EQ(Loaded("room"), 1);  // the first scene's background, once
}

TEST_F(CutsceneTest, NextFadesOutThenInAndIsIgnoredWhileAFadeRuns) {
    auto story = Story(kThreeScenes);
    story->Update(kStep);
    ASSERT_TRUE(story->Next());
    ASSERT_NE(story->GetExitEffect(), nullptr);
    ASSERT_NE(story->GetEnterEffect(), nullptr);
    EXPECT_FALSE(story->GetExitEffect()->fade_in);
    EXPECT_TRUE(story->GetEnterEffect()->fade_in);
    EXPECT_EQ(story->GetPendingScene()->name, "B");
    EXPECT_TRUE(Widget("btn_left")->GetIsVisible());  // B has a Prev

    story->Update(kStep);
    EXPECT_FALSE(story->GetControls()->GetIsActiveFlag());
    EXPECT_FALSE(Widget("story_text_container")->GetIsVisible());
    EXPECT_TRUE(story->Next());  // ignored: the fade runs
    EXPECT_EQ(story->GetPendingScene()->name, "B");
    EXPECT_EQ(Current(*story), "A");

    // The 0.4 s fade-out ends in its seventh step; the scene changes in the next update.
    Run(*story, 6 * kStep);
    EXPECT_EQ(story->GetExitEffect(), nullptr);
    EXPECT_EQ(Current(*story), "A");
    story->Update(kStep);
    EXPECT_EQ(Current(*story), "B");
    EXPECT_EQ(sounds_.stopped, std::vector<int>{1});  // A's voice
    EXPECT_EQ(sounds_.played, (std::vector<std::string>{"voice/a.ogg", "voice/b.ogg"}));
    EXPECT_EQ(story->GetVoiceChannel(), 2);
    EXPECT_TRUE(Widget("story_text_container")->GetIsVisible());
    EXPECT_FALSE(Widget("story_title")->GetIsVisible());  // B has no title
    EXPECT_EQ(Loaded("room"), 1);                         // the same background: no reload
    EXPECT_FALSE(story->GetControls()->GetIsActiveFlag());
    ASSERT_NE(story->GetEnterEffect(), nullptr);
    Run(*story, 7 * kStep);
    EXPECT_EQ(story->GetEnterEffect(), nullptr);
    EXPECT_TRUE(story->GetControls()->GetIsActiveFlag());

    // On to C: a new background, "end" (any case) finishes the story.
    ASSERT_TRUE(story->Next());
    Run(*story, 16 * kStep);
    EXPECT_EQ(Current(*story), "C");
    EXPECT_EQ(Loaded("yard"), 1);
    EXPECT_EQ(story->GetBackground().GetTile(0, 0)->image, "img/yard.tga");
    EXPECT_EQ(story->GetVoiceChannel(), -1);  // C has none; B's was stopped
    EXPECT_EQ(sounds_.stopped, (std::vector<int>{1, 2}));
    EXPECT_FALSE(story->IsFinished());
    EXPECT_FALSE(story->Next());
    EXPECT_TRUE(story->IsFinished());
    EXPECT_FALSE(story->GetControls()->GetIsActiveFlag());
}

TEST_F(CutsceneTest, PrevGoesBackOnlyWhereASceneHasOne) {
    auto story = Story(kThreeScenes);
    story->Update(kStep);
    EXPECT_FALSE(story->Prev());  // A has none
    EXPECT_EQ(story->GetPendingScene(), nullptr);
    story->Next();
    Run(*story, 24 * kStep);
    ASSERT_EQ(Current(*story), "B");
    EXPECT_TRUE(Widget("btn_left")->GetIsVisible());
    EXPECT_TRUE(story->Prev());
    EXPECT_FALSE(Widget("btn_left")->GetIsVisible());  // the target, A, has none
    Run(*story, 24 * kStep);
    EXPECT_EQ(Current(*story), "A");
    EXPECT_EQ(Text(Widget("story_title")), "Title A");
}

// A Next that names no page is told and ends the story at its page (an auto-advancing page
// would otherwise try it every frame, with its controls off, for good).
TEST_F(CutsceneTest, ALinkToASceneThatDoesNotExistIsToldAndEndsTheStory) {
    vt_test::LogCapture log;
    auto story = Story(
        "cutscene = { { Name = 'A', Next = 'nowhere', ExitEffect = 'fadeout' },"
        " { Name = 'B' } }");
    story->Update(kStep);
    EXPECT_FALSE(story->Next());
    EXPECT_TRUE(story->IsFinished());
    EXPECT_FALSE(story->GoToScene(""));
    EXPECT_EQ(story->GetPendingScene(), nullptr);
    EXPECT_FALSE(story->HasEffect());
    EXPECT_TRUE(story->GoToScene("b"));
    EXPECT_EQ(story->GetPendingScene()->name, "B");
    EXPECT_EQ(log.Count("infos/story.lua: row 1: Next names no page; the story ends here"), 1);
}

// Pages that link back to one of their own would page on for ever: the link that closes the
// chain, at its first page in the file, ends the story; a Prev that names no page is dropped.
TEST_F(CutsceneTest, AChainOfPagesThatLoopsEndsAtItsFirstPage) {
    vt_test::LogCapture log;
    auto story = Story(
        "cutscene = { { Name = 'A', Next = 'B', Prev = 'gone' }, { Name = 'B', Next = 'C' },"
        " { Name = 'C', Next = 'B', AutoAdvance = true } }");
    EXPECT_EQ(story->FindScene("B")->next, "END");
    EXPECT_EQ(story->FindScene("C")->next, "B");
    EXPECT_EQ(story->FindScene("A")->prev, "");
    EXPECT_EQ(
        log.Count("infos/story.lua: row 2: Next closes a story cycle; the story ends at this page"),
        1);
    EXPECT_EQ(log.Count("infos/story.lua: row 1: Prev names no page; dropped"), 1);
}

// A story of 200,000 pages whose Next links run through all of them in one loop, far apart in
// the file and in other letter cases: every link is checked (the loop cut once, at the first
// page, a Prev to nothing dropped) and paging follows the links. Each link is looked up by its
// name once; a scan of the pages for each would take minutes.
TEST_F(CutsceneTest, AStoryOfManyPagesHasEveryLinkChecked) {
    vt_test::LogCapture log;
    constexpr int kPages = 200000, kStride = 7919;
    auto story =
        Story("local n, k = " + std::to_string(kPages) + ", " + std::to_string(kStride) +
              "\n"
              "cutscene = {}\n"
              "for i = 1, n do\n"
              "  cutscene[i] = { Name = 'Page' .. i, Next = 'PAGE' .. ((i - 1 + k) % n + 1),\n"
              "    Prev = i % 50000 == 0 and 'gone' or 'page' .. ((i - 1 - k) % n + 1) }\n"
              "end\n");
    ASSERT_EQ(story->GetScenes().size(), size_t(kPages));
    EXPECT_EQ(story->FindScene("page1")->next, "END");
    EXPECT_EQ(story->FindScene("PAGE7920")->next, "PAGE15839");
    EXPECT_EQ(story->FindScene("Page50000")->prev, "");
    EXPECT_EQ(story->FindScene("Page50001")->prev, "page42082");
    EXPECT_EQ(story->FindScene("Page200001"), nullptr);
    EXPECT_EQ(
        log.Count("infos/story.lua: row 1: Next closes a story cycle; the story ends at this page"),
        1);
    EXPECT_EQ(log.Count("Prev names no page; dropped"), 2) << log.All();  // the first, the count

    // Paging by the links: a page far into the file, on to its Next and back by its Prev; the
    // page where the loop was cut ends the story.
    story->Update(kStep);
    ASSERT_EQ(Current(*story), "Page1");
    ASSERT_TRUE(story->GoToScene("page7920"));
    story->Update(kStep);
    ASSERT_EQ(Current(*story), "Page7920");
    ASSERT_TRUE(story->Next());
    story->Update(kStep);
    EXPECT_EQ(Current(*story), "Page15839");
    ASSERT_TRUE(story->Prev());
    story->Update(kStep);
    EXPECT_EQ(Current(*story), "Page7920");
    ASSERT_TRUE(story->GoToScene("Page1"));
    story->Update(kStep);
    EXPECT_FALSE(story->Next());
    EXPECT_TRUE(story->IsFinished());
}

// A story of 16,384 pages whose names a maker (or a hostile file) chose to share one hash, each
// page linked to the next and back: every page is kept and every link found, about a probe and
// a half a look-up. Such names used to take one run of the index's slots, each look-up walking
// the pages before it: 17.8 s for this story, over an hour at the bound of pages.
TEST_F(CutsceneTest, PagesOfOneHashAreEachFoundInAProbeOrTwo) {
    vt_test::LogCapture log;
    constexpr long long kPages = 16384;
    const vt_test::CollidingNames names("page_", kPages);
    auto story = Story(names.LuaNames("P") + "local n = " + std::to_string(kPages) +
                       "\ncutscene = {}\n"
                       "for i = 1, n do cutscene[i] = { Name = P[i],\n"
                       "  Next = i < n and P[i + 1] or 'END', Prev = P[i - 1] } end\n");
    ASSERT_EQ(story->GetScenes().size(), size_t(kPages));
    EXPECT_EQ(util::HashString(names.Name(0), true),
              util::HashString(names.Name(kPages - 1), true));
    for (const long long i : {0LL, 1LL, 8191LL, kPages - 1}) {
        const Cutscene::Scene* page = story->FindScene(names.Name(i));
        ASSERT_NE(page, nullptr) << i;
        EXPECT_EQ(page->name, names.Name(i));
        EXPECT_EQ(page->next, i + 1 < kPages ? names.Name(i + 1) : "END");
    }
    EXPECT_FALSE(log.Has("names no page")) << log.All();
    // An add and two links a page, and the look-ups above.
    EXPECT_LE(story->GetNameIndex().Probes(), size_t(3 * (3 * kPages + 20)));
}

TEST_F(CutsceneTest, SkipFinishesAndStopsTheVoice) {
    auto story = Story(kThreeScenes);
    story->Update(kStep);
    story->Finish();
    EXPECT_TRUE(story->IsFinished());
    EXPECT_EQ(sounds_.stopped, std::vector<int>{1});
    EXPECT_FALSE(story->GetControls()->GetIsActiveFlag());
}

TEST_F(CutsceneTest, EffectsAreMadeByNameIgnoringCase) {
    const struct {
        const char* name;
        bool made;
        bool fade_in;
    } cases[] = {{"fadein", true, true},   {"FadeIn", true, true}, {"FADEOUT", true, false},
                 {"fadeout", true, false}, {"none", false, false}, {"", false, false},
                 {"sparkle", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CutsceneTransition> effect = CutsceneTransition::Create(c.name);
        ASSERT_EQ(effect != nullptr, c.made);
        if (!effect) continue;
        EXPECT_NE(dynamic_cast<CutsceneTransitionFade*>(effect.get()), nullptr);
        EXPECT_EQ(effect->fade_in, c.fade_in);
        EXPECT_FLOAT_EQ(effect->counter.total, 0.4f);
    }
}

TEST_F(CutsceneTest, AFadeDrawsOneBlackQuadOverTheScreen) {
    const struct {
        bool fade_in;
        float stepped;
        uint32_t alpha;
    } cases[] = {{true, 0.0f, 255}, {true, 0.1f, 191}, {true, 0.2f, 127},  {true, 0.5f, 0},
                 {false, 0.0f, 0},  {false, 0.1f, 63}, {false, 0.3f, 191}, {false, 0.5f, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fade_in) + " after " + std::to_string(c.stepped));
        CutsceneTransitionFade fade(0.4f, c.fade_in);
        EXPECT_EQ(fade.Update(c.stepped), c.stepped > 0.4f);
        fake_->ClearCalls();
        fade.Render();
        EXPECT_EQ(Calls("SetTexture(0,null)"), 1);
        EXPECT_EQ(Calls("DrawPrimitive(4,0,2)"), 1);  // a triangle list of two
        const ScreenVertex* v = Drawn();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(v[i].color, c.alpha << 24);
            minX = std::min(minX, v[i].x);
            maxX = std::max(maxX, v[i].x);
            minY = std::min(minY, v[i].y);
            maxY = std::max(maxY, v[i].y);
        }
        EXPECT_NEAR(maxX - minX, 1024.0f, 0.01f);
        EXPECT_NEAR(maxY - minY, 768.0f, 0.01f);
    }
}

TEST_F(CutsceneTest, TheCameraPansAndZoomsOverTheSceneDurations) {
    const struct {
        const char* keys;
        float seconds;
        float x, y, zoom;
    } cases[] = {
        // From (0, 0) to (0.5, 0.5) in 2 s while the zoom goes from 1.5 to 1 in 1 s.
        {"PanDuration = 2, ScaleFrom = 1.5, ScaleTo = 1, ScaleDuration = 1", 0.5f, 0.125f, 0.125f,
         1.25f},
        {"PanDuration = 2, ScaleFrom = 1.5, ScaleTo = 1, ScaleDuration = 1", 1.0f, 0.25f, 0.25f,
         1.0f},
        {"PanDuration = 2, ScaleFrom = 1.5, ScaleTo = 1, ScaleDuration = 1", 5.0f, 0.5f, 0.5f,
         1.0f},
        // A duration of 0 is one second; equal zooms stay.
        {"PanDuration = 0, ScaleFrom = 1.3, ScaleTo = 1.3, ScaleDuration = 0", 0.5f, 0.25f, 0.25f,
         1.3f},
        {"PanDuration = -1, ScaleFrom = 1.3, ScaleTo = 1.3", 1.0f, 0.5f, 0.5f, 1.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " after " + std::to_string(c.seconds));
        auto story = Story(std::string("cutscene = { { Name = 'P', BGScene = 'room', ToX = 512, "
                                       "ToY = 384, ") +
                           c.keys + " } }");
        story->Update(kStep);  // starts the scene
        EXPECT_FLOAT_EQ(story->GetBackground().GetCameraPos().x, 0.0f);
        Run(*story, c.seconds);
        EXPECT_NEAR(story->GetBackground().GetCameraPos().x, c.x, 1e-4f);
        EXPECT_NEAR(story->GetBackground().GetCameraPos().y, c.y, 1e-4f);
        EXPECT_NEAR(story->GetFrontZoom(), c.zoom, 1e-4f);
        EXPECT_NEAR(story->GetBackZoom(), c.zoom, 1e-4f);
    }
}

TEST_F(CutsceneTest, TheSceneIsDrawnAtItsZoomAndAfterItTheRunningFade) {
    auto story = Story(kThreeScenes);
    story->Update(kStep);
    fake_->ClearCalls();
    story->Render();
    EXPECT_FLOAT_EQ(story->GetBackground().GetZoom(), 1.2f);
    EXPECT_GE(story->GetBackground().GetTilesDrawn(), 1);
    EXPECT_EQ(Calls("SetTexture(0,null)"), 0);  // no fade
    story->Next();
    story->Update(kStep);
    fake_->ClearCalls();
    story->Render();
    EXPECT_EQ(Calls("SetTexture(0,null)"), 1);  // the fade-out, drawn last
    EXPECT_EQ(Drawn()[0].color >> 24, 39u);     // 0.0625 of 0.4 s: 255 * 0.15625
}

TEST_F(CutsceneTest, ASceneWithTilesTooSmallToDrawIsToldAndShowsWithoutThem) {
    // 10^-9 of the screen: about 10^9 tiles a side a frame.
    PutText("cutscene/dust.lua",
            "BGScene = { Info = { Width = 2, Height = 2, TileSize = { 1e-9, 1e-9 } },"
            " BackgroundTiles = { { Img = 'img/room.tga' } } }");
    vt_test::LogCapture log;
    auto story = Story("cutscene = { { Name = 'D', Text = 'TEXT_A', BGScene = 'dust' } }");
    story->Update(kStep);
    story->Render();
    EXPECT_EQ(Current(*story), "D");
    EXPECT_EQ(log.Count("Background cutscene/dust.lua: TileSize 1e-09 x 1e-09 refused"), 1)
        << log.All();
    EXPECT_FALSE(story->GetBackground().HasTiles());
    EXPECT_EQ(story->GetBackground().GetTilesDrawn(), 0);
    EXPECT_EQ(Text(Widget("story_text")), "Short text.");
}

TEST_F(CutsceneTest, WhileTheBackgroundIsEditedThePanelIsAwayAndTheSceneUnzoomed) {
    background::BGScene::SetEditorFactory(
        [](background::BGScene*) { return std::make_unique<editor::HostedEditor>(); });
    auto story = Story(kThreeScenes);
    story->Update(kStep);
    story->GetBackground().OnKeyDown(background::BGScene::kEditorKey);
    ASSERT_NE(story->GetBackground().GetEditor(), nullptr);
    story->Update(kStep);
    EXPECT_FALSE(story->GetPanel()->GetIsVisible());
    EXPECT_FALSE(story->GetPanel()->GetIsActiveFlag());
    story->Render();
    EXPECT_FLOAT_EQ(story->GetBackground().GetZoom(), 1.0f);
    story->GetBackground().OnKeyDown(background::BGScene::kEditorKey);  // closes it
    story->Update(kStep);
    EXPECT_TRUE(story->GetPanel()->GetIsVisible());
    EXPECT_TRUE(story->GetPanel()->GetIsActiveFlag());
    story->Render();
    EXPECT_FLOAT_EQ(story->GetBackground().GetZoom(), 1.2f);
    background::BGScene::SetEditorFactory(nullptr);
}

TEST_F(CutsceneTest, AutoAdvanceGoesOnOnceThePanAndZoomHaveEnded) {
    // A's exit fade must run once: asking again after it ended would start it anew.
    auto story = Story(
        "cutscene = {\n"
        "  { Name = 'A', AutoAdvance = true, PanDuration = 0.5, ScaleDuration = 0.25,\n"
        "    ExitEffect = 'fadeout', Next = 'B' },\n"
        "  { Name = 'B', Next = 'END' } }\n");
    EXPECT_FALSE(story->GetControls()->GetIsActiveFlag());  // A advances by itself
    story->Update(kStep);
    Run(*story, 0.375f);
    EXPECT_EQ(Current(*story), "A");
    EXPECT_EQ(story->GetPendingScene(), nullptr);
    Run(*story, 0.25f);  // the pan has ended: the fade-out runs
    EXPECT_NE(story->GetExitEffect(), nullptr);
    Run(*story, 0.5f);
    EXPECT_EQ(Current(*story), "B");
    EXPECT_FALSE(story->HasEffect());
    Run(*story, 2.0f);
    EXPECT_EQ(Current(*story), "B");
    EXPECT_FALSE(story->IsFinished());  // B does not advance by itself
    EXPECT_TRUE(story->GetControls()->GetIsActiveFlag());
}

TEST_F(CutsceneTest, ABackgroundThatIsNoSceneFileIsShownAsAnImage) {
    auto story = Story("cutscene = { { Name = 'A', BGScene = 'img/yard.tga' } }");
    ASSERT_TRUE(story->GetBackground().HasTiles());
    EXPECT_EQ(story->GetBackground().GetTile(0, 0)->image, "img/yard.tga");
}

TEST_F(CutsceneTest, ResetShowsTheBlankImageAndClearsTheTexts) {
    auto story = Story(kThreeScenes);
    story->Update(kStep);
    story->GetBackground().SetCameraPos(math::Vec2(0.5f, 0.5f));
    story->Reset();
    ASSERT_TRUE(story->GetBackground().HasTiles());
    EXPECT_EQ(story->GetBackground().GetTile(0, 0)->image, "ui_img/blank_cutscene.jpg");
    // The camera goes to (0, 0), kept in the 8-pixel picture's range: it shows Max - 1.
    EXPECT_FLOAT_EQ(story->GetBackground().GetCameraPos().x, Px(8) - 1.0f);
    EXPECT_FALSE(Widget("story_title")->GetIsVisible());
    EXPECT_FALSE(Widget("story_text_container")->GetIsVisible());
    EXPECT_EQ(story->GetScenes().size(), 3u);
    story->Start();  // the current scene again
    EXPECT_EQ(Text(Widget("story_title")), "Title A");
    EXPECT_TRUE(story->GetControls()->GetIsActiveFlag());
}

TEST_F(CutsceneTest, TheTextBoxGrowsAndShrinksWithItsText) {
    // Grid glyphs are 10 x 20 pixels: a 512-pixel box holds five words of ten characters.
    const std::wstring two_lines(L"aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff");
    UseStrings({{"TWO", two_lines}, {"ONE", L"Just one line."}, {"NAMED", L"Hello %PARAM%!"}});
    auto story = Story("cutscene = { { Name = 'A' } }");
    ui::UIWidget* box = Widget("story_text_container");
    ui::UIWidget* text = Widget("story_text");
    const float box_top = box->GetPosition().y;

    story->SetText("TWO", "Title");
    EXPECT_TRUE(box->GetIsVisible());
    EXPECT_NEAR(text->GetSize().y, Py(40), 1e-5f);
    // The container keeps its margin of 160 - 76.8 pixels around the text.
    EXPECT_NEAR(box->GetSize().y, Py(160 - 76.8f + 40), 1e-5f);
    EXPECT_FLOAT_EQ(box->GetSize().x, 0.8f);
    EXPECT_FLOAT_EQ(box->GetPosition().y, box_top);
    EXPECT_EQ(text->GetText(), util::WideToUtf8(two_lines));
    EXPECT_TRUE(Widget("story_title")->GetIsVisible());
    EXPECT_EQ(Text(Widget("story_title")), "Title");

    story->SetText("ONE", "");
    EXPECT_NEAR(text->GetSize().y, Py(20), 1e-5f);
    EXPECT_NEAR(box->GetSize().y, Py(160 - 76.8f + 20), 1e-5f);
    EXPECT_FALSE(Widget("story_title")->GetIsVisible());

    story->SetText("", "");
    EXPECT_FALSE(box->GetIsVisible());

    // The player's name, from the current profile of the save store.
    GameRMS rms(dir_ + "/oxr_test.rms");
    rms.Load();
    ASSERT_TRUE(rms.AddProfile("Ann", "english", ""));
    SetRMS(&rms);
    story->SetText("NAMED", "");
    EXPECT_EQ(text->GetText(), "Hello Ann!");
    SetRMS(nullptr);
}

TEST_F(CutsceneTest, AReloadedStoryPanelIsFollowed) {
    auto story = Story(kThreeScenes);
    story->Update(kStep);
    GetUIMan()->RefreshActive();  // deletes the visible panels and loads them again
    ui::UIWidget* panel = GetUIMan()->GetPanel("story");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(story->GetPanel(), panel);
    EXPECT_EQ(story->GetControls(), panel->GetWidgetByName("story_controls"));
    EXPECT_EQ(Text(panel->GetWidgetByName("story_title")), "Title A");
    story->Next();
    Run(*story, 24 * kStep);
    EXPECT_EQ(Current(*story), "B");
}

TEST_F(CutsceneTest, DrawFrameImageCoversTheStoryFrame) {
    auto story = Story(kThreeScenes);
    std::unique_ptr<ImageCache> image(g_->CreateImageCache(256, 128, 32));
    ASSERT_EQ(image->GetWidth(), 256);
    ASSERT_EQ(image->GetHeight(), 128);
    auto bounds = [](float& maxU, float& maxV, math::Vec2& lo, math::Vec2& hi) {
        const ScreenVertex* v = Drawn();
        maxU = maxV = -1.0f;
        lo = math::Vec2(1e9f, 1e9f);
        hi = math::Vec2(-1e9f, -1e9f);
        for (int i = 0; i < 6; ++i) {
            maxU = std::max(maxU, v[i].u);
            maxV = std::max(maxV, v[i].v);
            lo = math::Vec2(std::min(lo.x, v[i].x), std::min(lo.y, v[i].y));
            hi = math::Vec2(std::max(hi.x, v[i].x), std::max(hi.y, v[i].y));
            EXPECT_EQ(v[i].color, 0xFFFFFFFFu);
        }
    };
    float u = 0, v = 0;
    math::Vec2 lo, hi;

    // Tiled: the frame's rectangle, the image repeated at its pixel size.
    story->SetTiledFrameImage(true);
    fake_->ClearCalls();
    story->DrawFrameImage(image.get(), math::Vec2(0.0f, 0.0f), false);
    EXPECT_EQ(Calls("DrawPrimitive"), 1);
    bounds(u, v, lo, hi);
    EXPECT_NEAR(u, 2.0f, 1e-4f);  // 512 pixels of a 256-pixel image
    EXPECT_NEAR(v, 3.0f, 1e-4f);  // 384 pixels of a 128-pixel image
    EXPECT_NEAR(hi.x - lo.x, 512.0f, 0.01f);
    EXPECT_NEAR(lo.x + 0.5f, 256.0f, 0.01f);

    // Plain: a screen-sized quad from the frame's corner showing the screen's part of the
    // image; additive drawing switches the blend for the draw and back.
    story->SetTiledFrameImage(false);
    fake_->ClearCalls();
    story->DrawFrameImage(image.get(), math::Vec2(0.0f, 0.0f), true);
    bounds(u, v, lo, hi);
    EXPECT_NEAR(u, 1.0f, 1e-5f);
    EXPECT_NEAR(v, 0.75f, 1e-5f);
    EXPECT_NEAR(hi.x - lo.x, 1024.0f, 0.01f);
    EXPECT_NEAR(lo.y + 0.5f, 192.0f, 0.01f);
    const std::vector<std::string> calls =
        CallsStartingWith("");  // SetRenderState(20,...) = the destination blend
    std::vector<std::string> order;
    for (const std::string& c : calls)
        if (c.rfind("SetRenderState(20,", 0) == 0 || c.rfind("DrawPrimitive(", 0) == 0)
            order.push_back(c.substr(0, c.find(')') + 1));
    EXPECT_EQ(order, (std::vector<std::string>{"SetRenderState(20,2)", "DrawPrimitive(4,0,2)",
                                               "SetRenderState(20,6)"}));

    fake_->ClearCalls();
    story->DrawFrameImage(nullptr, math::Vec2(0.0f, 0.0f), true);
    EXPECT_EQ(Calls("DrawPrimitive"), 0);
}

}  // namespace
