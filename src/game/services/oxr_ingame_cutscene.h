// The short stories told inside the game's states: a popup ("cutscene_ui") with the speaker's
// portrait, a header and a page of text; a click turns the page. Each story is a chain of pages
// of infos/story_data.lua (table STORY_DATA), looked up by the name of its first page and shown
// at most once per profile: the page at position k of the file owns save integer 532 + k.
//
// The owner (a state) creates an OXRIngameCutscene, shows it, updates it every frame, passes
// clicks to it and ends it once it has finished; OXRStoryRunner does all of that for a state
// and calls back when the story is over.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"

namespace script {
class DataFileScope;
}
namespace ui {
class UIWidget;
}

namespace oxr {

struct OXRStoryPage {
    int index = 0;  // position in STORY_DATA from 0: the seen flag is save integer 532 + index
    std::string Name;
    std::string Text;
    std::string NextText;  // the next page's name; empty ends the story
    std::string Portrait;
    std::string PortraitBG = "ui_bluebg_001";
    std::string EndScript;  // Lua run on the console when the story has ended
    std::string Header;
    std::string Sound;
};

// The pages of infos/story_data.lua, read on first use; names compare without regard to case.
class OXRIngameCutsceneData {
public:
    static constexpr const char* kFile = "infos/story_data.lua";

    static OXRIngameCutsceneData& GetInstance();
    explicit OXRIngameCutsceneData(std::string path = kFile);

    // Reads the file again. Rows without a Name are dropped; of two of one name the first
    // counts; an end script that does not compile as Lua is dropped with a warning. A NextText
    // naming no page is told; a chain of pages that comes back on itself is told and cut at
    // its first page in the file, so every story ends.
    void Reload();
    const OXRStoryPage* Find(const std::string& name) const;
    int Count() const { return count_; }

private:
    void CheckChains(script::DataFileScope& checked, const std::vector<OXRStoryPage*>& order);

    std::string path_;
    num::OwningNamedSet<OXRStoryPage> pages_{true};
    int count_ = 0;
};

// The stories a minigame tells before and after its play.
inline std::string IntroStoryName(const std::string& data) { return data + "_Intro"; }
inline std::string OutroStoryName(const std::string& data) { return data + "_Outro"; }

class OXRIngameCutscene {
public:
    static constexpr const char* kPopup = "cutscene_ui";
    static constexpr const char* kParticles = "effects/ui_popup_fx.p2d";

    // The story's pages come from `pages` (the game's infos/story_data.lua when null).
    explicit OXRIngameCutscene(std::string story, const OXRIngameCutsceneData* pages = nullptr);
    virtual ~OXRIngameCutscene();
    OXRIngameCutscene(const OXRIngameCutscene&) = delete;
    OXRIngameCutscene& operator=(const OXRIngameCutscene&) = delete;

    // A click while the popup is up: the next page, or the end after the last one. Ignored
    // while the popup animates.
    virtual void MouseButtonPressed();

    // Starts the story (once) and shows the popup with its current page. A story the profile
    // has seen finishes here without showing anything.
    void Show();
    void Update(float dt);
    // Hides the popup and queues the end scripts of the pages shown, in page order, one per
    // frame from the next.
    void End();

    bool IsFinished() const { return finished_; }
    const OXRStoryPage* GetCurrentPage() const { return page_; }
    const std::vector<std::string>& GetEndScripts() const { return end_scripts_; }

private:
    void SetStory(const std::string& name);
    void ShowPage();
    static void HidePopup();

    bool finished_ = false;
    bool started_ = false;
    ui::UIWidget* panel_ = nullptr;
    ui::UIWidget* text_panel_ = nullptr;
    ui::UIWidget* text_ = nullptr;
    ui::UIWidget* header_ = nullptr;
    ui::UIWidget* portrait_ = nullptr;
    ui::UIWidget* bg_ = nullptr;
    ui::UIWidget* particles_ = nullptr;
    std::vector<std::string> end_scripts_;
    std::vector<const OXRStoryPage*> scripted_;  // the pages whose end script is queued
    std::string story_;
    const OXRIngameCutsceneData& pages_;
    const OXRStoryPage* page_ = nullptr;
};

// One story at a time for a state: Play shows it, Update and OnClick drive it, and once it is
// over (also at once for a story seen before or missing) the end scripts are queued and `done`
// runs. A new Play replaces a running story without calling its callback.
class OXRStoryRunner {
public:
    OXRStoryRunner() = default;
    ~OXRStoryRunner();
    OXRStoryRunner(const OXRStoryRunner&) = delete;
    OXRStoryRunner& operator=(const OXRStoryRunner&) = delete;

    void Play(const std::string& story, std::function<void()> done = nullptr,
              const OXRIngameCutsceneData* pages = nullptr);
    // Every frame: ends a finished story and calls its callback.
    void Update(float dt);
    // A release while the story runs; true when the story took it.
    bool OnClick();
    // Drops the story at once (its end scripts and callback do not run).
    void Stop();
    bool IsRunning() const { return story_ != nullptr; }
    OXRIngameCutscene* GetStory() const { return story_.get(); }

private:
    std::unique_ptr<OXRIngameCutscene> story_;
    std::function<void()> done_;
};

// A story popup ("cutscene_ui") still showing, standing still, when a click comes and no story
// owns it: logged and hidden at once.
void HideStaleStoryPopup();

}  // namespace oxr
