/*
 * Plays a story as a walk along pages linked by name: the page set is loaded and checked first,
 * then a cutscene holds a pointer to its current page and moves it on with each click. A null
 * current page means there is nothing left to tell, and the next Update turns that into the
 * finished state. End scripts are collected while pages are shown and handed to the game flow only
 * in End, which the runner calls before it drops the story and runs the callback. Cutscenes point
 * into the page set, so it must outlive them and must not be reloaded while one runs.
 */
#include "game/services/oxr_ingame_cutscene.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/key_table.h"
#include "core/log.h"
#include "core/named_rows.h"
#include "core/script_rows.h"
#include "core/scripthelper.h"
#include "game/data/oxr_save.h"
#include "game/services/oxr_audio.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio_manager.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

constexpr int kSaveInts = 3000;

using PageKeys = script::KeyTable<OXRStoryPage>;
const PageKeys& PageTable() {
    static const PageKeys keys{
        PageKeys::String("Name", &OXRStoryPage::Name, ""),
        PageKeys::String("Text", &OXRStoryPage::Text, ""),
        PageKeys::String("NextText", &OXRStoryPage::NextText, ""),
        PageKeys::String("Portrait", &OXRStoryPage::Portrait, ""),
        PageKeys::String("PortraitBG", &OXRStoryPage::PortraitBG, "ui_bluebg_001"),
        PageKeys::String("EndScript", &OXRStoryPage::EndScript, ""),
        PageKeys::String("Header", &OXRStoryPage::Header, ""),
        PageKeys::String("Sound", &OXRStoryPage::Sound, ""),
    };
    return keys;
}

// Whether the text compiles as a Lua chunk (it is not run).
bool Compiles(script::LuaState* state, const std::string& lua) {
    // A chunk that loads leaves its function on the Lua stack; it is popped uncalled so that the
    // stack does not grow from row to row.
    lua_State* L = state->GetCState();
    if (!luaplus::LoadChunk(L, lua.data(), lua.size(), "EndScript")) return false;
    lua_pop(L, 1);
    return true;
}

// Looks the popup up anew on each call and gives null when there is no popup manager, so callers
// test the result.
gameflow::UIPopup* Popup() {
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    return popups ? popups->FindPopup(OXRIngameCutscene::kPopup, false) : nullptr;
}

}  // namespace

// --- the pages --------------------------------------------------------------------------------

OXRIngameCutsceneData& OXRIngameCutsceneData::GetInstance() {
    static OXRIngameCutsceneData data;
    return data;
}

OXRIngameCutsceneData::OXRIngameCutsceneData(std::string path) : path_(std::move(path)) {
    Reload();
}

void OXRIngameCutsceneData::Reload() {
    // The old pages go before the file is read, so a load that fails leaves an empty set and every
    // story is then reported as not found.
    pages_.DeleteAll();
    count_ = 0;
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path_)) {
        VT_LOG(MSG_ERROR, "Unable to load FTD files from file " << path_ << "!");
        return;
    }
    script::DataFileScope checked(path_);
    std::vector<OXRStoryPage*> order;  // the pages kept, in file order
    script::NamedRows names(true);
    script::ForEachGlobalRow(
        state.get(), "STORY_DATA",
        [&](const script::LuaObject& row, long long i) {
            auto page = std::make_unique<OXRStoryPage>();
            PageTable().Load(*page, row);
            // The index comes from the row's number, not from the count of pages kept, so a
            // dropped row does not shift the seen flags of later pages: row 3 has index 2 and save
            // integer 534 even when row 1 was dropped.
            page->index = int(i - 1);
            if (page->Name.empty()) {
                script::DataFileScope::Report("Name", "is missing; the page is dropped");
                return;
            }
            // With the first flag at 532 there is room for 3000 - 532 = 2468 pages: index 2467
            // uses integer 2999, the last one, and index 2468 is reported. Such a page is still
            // kept and can be shown.
            if (page->index >= kSaveInts - save::StorySeen(0))
                script::DataFileScope::Report(
                    "", "is past the save's integers; its story is not remembered as seen");
            if (!page->EndScript.empty() && !Compiles(state.get(), page->EndScript)) {
                script::DataFileScope::Report("EndScript", "is not Lua; dropped");
                page->EndScript.clear();
            }
            // A repeated name leaves before the page enters either list, so the chain check sees
            // just the pages that Find can return.
            if (!names.Take(page->Name, "Name", "repeats a page; the first counts")) return;
            // The name is copied first because the same call that uses it as the key also gives
            // the page away.
            const std::string name = page->Name;
            order.push_back(page.get());
            pages_.Add(name, std::move(page));
            ++count_;
        },
        limits::kRecords);
    // Runs after the last row, since a page may name one that stands later in the file.
    CheckChains(checked, order);
    checked.SetRow(0);
}

// A page whose next page does not exist ends its story there. A chain of pages that comes
// back to one of its own would page on for ever: it is cut at its first page in the file,
// whose story then ends after it. Each page is walked once.
void OXRIngameCutsceneData::CheckChains(script::DataFileScope& checked,
                                        const std::vector<OXRStoryPage*>& order) {
    // kNot must stay the zero value: looking up a page that is not yet in the map creates its
    // entry as zero, which has to read as not walked.
    enum class Walk : uint8_t { kNot, kOnPath, kDone };
    std::unordered_map<const OXRStoryPage*, Walk> seen;
    std::vector<OXRStoryPage*> path;
    for (OXRStoryPage* start : order) {
        path.clear();
        OXRStoryPage* at = start;
        // Meeting a page that an earlier start finished ends the walk, as everything after it has
        // been checked already.
        while (at && seen[at] == Walk::kNot) {
            seen[at] = Walk::kOnPath;
            path.push_back(at);
            OXRStoryPage* next = at->NextText.empty() ? nullptr : pages_.Find(at->NextText);
            if (!next && !at->NextText.empty()) {
                checked.SetRow(at->index + 1);
                script::DataFileScope::Report("NextText", "names no page; the story ends here");
            }
            if (next && seen[next] == Walk::kOnPath) {
                // The pages from `next` to the end of the path form the cycle.
                auto first = std::find(path.begin(), path.end(), next);
                // The page cut need not be the one that closes the cycle. With indexes 0 -> 5 -> 3
                // -> 5 the path is 0, 5, 3 and the cycle is 5, 3, so page 3 loses its next page;
                // with 0 -> 1 -> 2 -> 1 it is page 1, and a story begun at 2 then ends after 1.
                // Page 0 leads into the cycle but is not part of it, so its link stays.
                OXRStoryPage* cut = *std::min_element(
                    first, path.end(), [](const OXRStoryPage* a, const OXRStoryPage* b) {
                        return a->index < b->index;
                    });
                checked.SetRow(cut->index + 1);
                script::DataFileScope::Report("NextText",
                                              "closes a story cycle; the story ends at this page");
                cut->NextText.clear();
                break;
            }
            at = next;
        }
        // The whole path is marked done after a cut too; a page left as on the path would look
        // like a cycle to a later walk that reaches it.
        for (OXRStoryPage* p : path) seen[p] = Walk::kDone;
    }
}

const OXRStoryPage* OXRIngameCutsceneData::Find(const std::string& name) const {
    return script::Named(pages_.Find(name), name, &OXRStoryPage::Name);
}

// --- the popup --------------------------------------------------------------------------------

OXRIngameCutscene::OXRIngameCutscene(std::string story, const OXRIngameCutsceneData* pages)
    : story_(std::move(story)), pages_(pages ? *pages : OXRIngameCutsceneData::GetInstance()) {
    // The widgets belong to the popup's panel and are only borrowed here. A missing one is logged
    // and stays null, and ShowPage skips it, so a story can run with parts of its panel absent.
    gameflow::UIPopup* popup = Popup();
    panel_ = popup ? popup->GetPanel() : nullptr;
    const std::string panel_name = panel_ ? panel_->GetName() : std::string(kPopup);
    auto find = [&](const char* name) -> ui::UIWidget* {
        ui::UIWidget* w = panel_ ? panel_->GetWidgetByName(name) : nullptr;
        if (!w) VT_LOG(MSG_WARNING, "Can't find widget " << name << "in panel " << panel_name);
        return w;
    };
    text_panel_ = find("TextPanel");
    text_ = find("TextContent");
    header_ = find("TextHeader");
    portrait_ = find("Portrait");
    bg_ = find("bg");
    particles_ = find("ParticlePanel");
    if (!portrait_) VT_LOG(MSG_WARNING, "m_pPortrait not initialized in OXRIngameCutscene()");
}

// Also takes the popup down for a story that is stopped or replaced, where End is not called.
OXRIngameCutscene::~OXRIngameCutscene() { HidePopup(); }

void OXRIngameCutscene::HidePopup() {
    gameflow::UIPopup* popup = Popup();
    if (!popup || !popup->IsVisible()) return;
    // A popup that is still sliding cannot be hidden through the manager.
    if (popup->IsAnimating())
        popup->HideNow();
    else
        gameflow::UIPopupManager::GetInstance()->HidePopup(kPopup);
}

void OXRIngameCutscene::SetStory(const std::string& name) {
    // The name may be that of any page; the story starts there, and that page's own flag decides
    // whether it was seen. Pages reached by a click are not tested or marked.
    page_ = pages_.Find(name);
    if (!page_) {
        VT_LOG(MSG_ERROR, "error loading story " << name);
        HidePopup();
        return;
    }
    finished_ = false;
    const int seen = save::StorySeen(page_->index);
    if (GetInt(seen) > 0) {
        finished_ = true;
        // Without a page Show opens no popup, and the finished flag lets the owner end the story
        // at its next update.
        page_ = nullptr;
        HidePopup();
        return;
    }
    // The story counts as seen as soon as it starts.
    SetInt(seen, 1);
}

void OXRIngameCutscene::ShowPage() {
    if (!page_) return;
    if (text_) text_->SetText(page_->Text);
    if (header_) header_->SetText(page_->Header);
    if (portrait_) {
        portrait_->SetImage(ui::UIWidget::kStateOff, page_->Portrait);
        // The portrait widget takes its size from the image just set, so this has to follow
        // SetImage.
        math::Vec2 size = portrait_->GetSize();
        portrait_->GetStateSprite(ui::UIWidget::kStateOff).GetImageSize(size, 1.0f);
        portrait_->SetSize(size);
        portrait_->SetIsVisible(true);
    }
    if (bg_) bg_->SetImage(ui::UIWidget::kStateOff, page_->PortraitBG);
    // A page shown again (a second Show) does not queue its script twice.
    if (!page_->EndScript.empty() &&
        std::find(scripted_.begin(), scripted_.end(), page_) == scripted_.end()) {
        // Both lists grow together, so the same position in each stands for the same page; End
        // relies on this to name the page of a script.
        scripted_.push_back(page_);
        end_scripts_.push_back(page_->EndScript);
    }
    if (particles_) particles_->AddPartFade(0.0f, 0.0001f, 1.0f, 1.0f, kParticles);
    if (!page_->Sound.empty()) audio::AudioManager::GetInstance().PlaySound(page_->Sound, false);
}

void OXRIngameCutscene::Show() {
    if (!started_) {
        // Must run only once: it sets the seen flag, so a second call would take the running story
        // for one seen before and finish it.
        SetStory(story_);
        started_ = true;
        audio::AudioManager::GetInstance().PlayEvent(kEventStoryOpen, false, 1.0f);
    }
    if (!page_) return;
    ShowPage();
    if (gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance())
        popups->ShowPopup(kPopup, false);
}

void OXRIngameCutscene::Update(float) {
    // A story that was never found, was seen before or has run out of pages is over.
    if (!page_) finished_ = true;
}

void OXRIngameCutscene::MouseButtonPressed() {
    if (panel_ && panel_->HasMovers()) return;
    gameflow::UIPopup* popup = Popup();
    if (popup && popup->IsAnimating()) return;
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    if (page_ && !page_->NextText.empty()) {
        // A name that finds no page leaves the current page null. ShowPage then does nothing, the
        // next Update marks the story finished, and End hides the popup.
        page_ = pages_.Find(page_->NextText);
        audio.PlayEvent(kEventButtonPress, true, 1.0f);
        ShowPage();
        return;
    }
    if (page_) {
        // The end scripts are not queued here; the owner sees the flag after its next update and
        // calls End.
        finished_ = true;
        HidePopup();
        audio.PlayEvent(kEventButtonPress, true, 1.0f);
        return;
    }
    VT_LOG(MSG_WARNING, "m_pCurrentStory not initialized in OXRIngameCutscene::MouseButtonPressed");
    finished_ = false;
    HidePopup();
}

void OXRIngameCutscene::End() {
    HidePopup();
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    // The pages' end scripts are the story file's, kept on one account, in the scripts' share
    // of the queue and of the frame.
    const script::FileAccountScope story;
    // Each script is wrapped with the story's and the page's name, so that it can be traced to its
    // source once it has left this object.
    for (size_t i = 0; i < end_scripts_.size() && i < scripted_.size(); ++i)
        flow->DelayScript(
            script::Keep(end_scripts_[i], "the story " + Log::Quote(story_) + ", page " +
                                              Log::Quote(scripted_[i]->Name) + ", end script"),
            0.0f);
    // Emptying the lists makes a second End queue nothing.
    end_scripts_.clear();
    scripted_.clear();
}

// --- the runner -------------------------------------------------------------------------------

OXRStoryRunner::~OXRStoryRunner() = default;

void OXRStoryRunner::Play(const std::string& story, std::function<void()> done,
                          const OXRIngameCutsceneData* pages) {
    // The new story is built before the old one is destroyed, and the old one's destructor hides
    // the shared popup. Show has to come after this assignment, or the new page would be hidden
    // with the old story.
    story_ = std::make_unique<OXRIngameCutscene>(story, pages);
    done_ = std::move(done);
    // A story already seen or missing also waits for the next Update to finish, so the callback
    // does not run inside Play.
    story_->Show();
}

void OXRStoryRunner::Update(float dt) {
    if (!story_) return;
    story_->Update(dt);
    if (!story_->IsFinished()) return;
    story_->End();
    // The story is gone before the callback runs, so the callback may call Play for the next one.
    // It is moved to a local first, because such a Play replaces the stored callback while this
    // one is still executing.
    story_.reset();
    if (std::function<void()> done = std::move(done_)) {
        // A moved-from function may still hold something, so it is cleared explicitly, and before
        // the call, so as not to wipe a callback set by a new Play.
        done_ = nullptr;
        done();
    }
}

bool OXRStoryRunner::OnClick() {
    if (!story_) return false;
    // The click counts as taken even when the story ignores it because the popup is moving, so the
    // state does not act on it as well.
    story_->MouseButtonPressed();
    return true;
}

void OXRStoryRunner::Stop() {
    // The destructor hides the popup and the collected scripts go with the object. The seen flag
    // stays set, so a story dropped this way is not told again.
    story_.reset();
    done_ = nullptr;
}

void HideStaleStoryPopup() {
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    gameflow::UIPopup* story = popups ? popups->FindPopup("cutscene_ui", false) : nullptr;
    // A popup in motion is left alone, as it may be on its way out after its story ended.
    if (!story || !story->IsVisible() || story->IsAnimating()) return;
    VT_LOG(MSG_ERROR, "cutscene popup is still visible but pointer is reset!");
    story->HideNow();
}

}  // namespace oxr
