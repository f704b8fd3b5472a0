/*
 * Runs the matching-pairs board: pictures lie on shuffled points, the player clicks two of the
 * same name, and the two fly together before the next round. EnterBoard resets the shared flags
 * and calls Update, which lays a round when m_bNewRoundPending is set. A click or a hint sets
 * m_bRoundSolved and starts the flight; Update leaves the board alone until it ends, then pays the
 * reward and asks for another round or the final banner. A wrong pair reshuffles the same
 * pictures. m_pSelected points at an item owned by m_Items, so code that drops items must clear it
 * too.
 */
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "game/data/oxr_constants.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/log.h"
#include "game/data/oxr_tables.h"
#include "game/modes/counterfeits/oxr_cf_data.h"
#include "game/modes/counterfeits/oxr_cf_rounds.h"
#include "game/modes/oxr_layout.h"
#include "game/modes/oxr_mode_pictures.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio_manager.h"
#include "render/debug_draw.h"
#include "render/graphics.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

constexpr float kPi = 3.14159265f;
// The chosen picture's glow: the game's honey, in rings this many pixels apart.
constexpr uint32_t kGlowRgb = 0x00F5A623u;
// The rings lie 3, 6, 9 and 12 pixels from the picture.
constexpr int kGlowRings = 4;
constexpr float kGlowStep = 3.0f;

// The state is the one the record's Type starts (CF and RC share this class).
bool PlaysRecord(const OXRMinigameRecord* record, const std::string& state) {
    const OXRModeInfo* mode = record ? FindMode(record->Type) : nullptr;
    return mode && state == mode->state;
}

}  // namespace

OXRMinigameCFState::OXRMinigameCFState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameCFState::~OXRMinigameCFState() = default;

void OXRMinigameCFState::BindPanel(const char* panel_name) {
    BindWidgets(GetUIMan() ? GetUIMan()->GetPanel(panel_name) : nullptr);
    m_bPlainClockDigits = false;
}

void OXRMinigameCFState::LoadBackground(const std::string& name) {
    m_pBackground = std::make_unique<ui::UISprite>();
    m_pBackground->Load(name, math::Vec2(0, 0), math::Vec2(1, 1), false);
    m_pBackground->SetPosition(math::Vec2(0.0f, 0.0f));
    // Sizes are fractions of a 1024 by 768 screen, so a square 1024-pixel picture is 1 wide and
    // 1.333 high, its lower part running off the screen.
    m_pBackground->SetSize(math::Vec2(1024.0f / 1024.0f, 1024.0f / 768.0f));
}

std::string OXRMinigameCFState::BackgroundSprite() const {
    const OXRMinigameRecord* record = GetRecord();
    return record ? record->Data + "_bg" : std::string();
}

std::vector<std::string> OXRMinigameCFState::PicturesAhead() const {
    const OXRMinigameRecord* record = GetRecord();
    // A slot of another mode yields an empty list, so no picture is announced for a board that
    // HasGame would leave empty.
    if (!PlaysRecord(record, GetName())) return {};
    return {SpritePicture(BackgroundSprite())};
}

void OXRMinigameCFState::DeleteItems() {
    m_Items.clear();
    // The selection would otherwise point at a destroyed item.
    m_pSelected = nullptr;
}

bool OXRMinigameCFState::Enter() { return EnterBoard(kPanel); }

bool OXRMinigameCFState::EnterBoard(const char* panel_name) {
    BindPanel(panel_name);
    m_bNewRoundPending = false;
    const bool result = OXRMinigameState::Enter();
    m_iRoundsDone = 0;
    if (const OXRMinigameRecord* record = GetRecord()) {
        if (m_pCounter) m_pCounter->SetText(std::to_string(record->Var1 - m_iRoundsDone));
        LoadBackground(BackgroundSprite());
    }
    m_bNewRoundPending = true;
    m_bRoundSolved = false;
    // Has to be down before the Update below, which would otherwise carry on an old flight instead
    // of laying the first round.
    m_bPairRunning = m_bPairFlying = false;
    m_fPulse = 1.0f;
    m_iPulseDirection = 1;
    DeleteItems();
    m_bEndPending = false;
    // Lays the first round at once, unless a story or the layout editor is open; then the pending
    // flag stays set for a later Update.
    Update(0.0f);
    return result;
}

std::string OXRMinigameCFState::LoadRoundLayout(const std::string& set_name) {
    const std::string path = "layouts/" + set_name + ".lua";
    NewLayout()->Load(path);
    m_iPointsUsed = cf::PointsUsed(m_pLayout->GetCount());
    // An empty order makes ShuffleItems build a new permutation even if the new layout has as many
    // points as the last one.
    m_PointOrder.clear();
    return path;
}

void OXRMinigameCFState::RefuseRound(const std::string& problem) {
    DeleteItems();
    // With the flag still set, Update would try the same broken round again on the next frame.
    m_bNewRoundPending = false;
    m_bEndPending = false;
    AbortToMap(problem);
}

void OXRMinigameCFState::MakeItems(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto item = std::make_unique<Item>();
        item->name = name;
        item->sprite = std::make_unique<ui::UISprite>();
        item->sprite->Load(name, math::Vec2(0, 0), math::Vec2(1, 1), false);
        if (!item->sprite->BuildMask())
            VT_LOG(MSG_WARNING, "counterfeit round " << m_iRoundsDone << ": the picture " << name
                                                     << " did not load; it cannot be clicked");
        // New pictures start at full size in data but are flagged as growing; ShuffleItems then
        // sets their scale to 0 and gives them a place.
        item->appearing = true;
        m_Items.push_back(std::move(item));
    }
}

bool OXRMinigameCFState::HasGame() {
    if (PlaysRecord(GetRecord(), GetName())) return true;
    // entered by hand, not from a location slot of this mode: nothing to lay out, nothing broken
    VT_LOG(MSG_WARNING, GetName() << ": the current location slot is no game of this mode; the "
                                     "board stays empty");
    // Clearing the flag also keeps the warning from being repeated on each frame.
    m_bNewRoundPending = false;
    return false;
}

const OXR_MINIGAME_CF_DATA* OXRMinigameCFState::BeginRound(const std::string& set_name,
                                                           bool pairs) {
    if (!HasGame()) return nullptr;
    // Counted up before the name is built, so rounds start at 1: the second round of the set
    // cf_market looks up cf_market_2. A null result means the pending flag is already cleared and
    // the caller must lay nothing.
    ++m_iRoundsDone;
    DeleteItems();
    const std::string layout = LoadRoundLayout(set_name);
    const std::string name = set_name + "_" + std::to_string(m_iRoundsDone);
    const OXR_MINIGAME_CF_DATA* record = GetMinigameCFData().Find(name);
    // a round that cannot be won would hold the player for ever
    const std::string problem =
        cf::RoundProblem(record, name, layout, m_pLayout->GetCount(), pairs);
    if (!problem.empty()) {
        RefuseRound(problem);
        return nullptr;
    }
    return record;
}

void OXRMinigameCFState::NewRound() {
    const OXR_MINIGAME_CF_DATA* record = BeginRound(GetDataName(), true);
    if (!record) return;
    // The items must exist before ShuffleItems, which gives them their positions and starts their
    // growth.
    MakeItems(cf::PairRoundItems(*record, m_iPointsUsed));
    ShuffleItems();
    ShowRoundBanner(m_iRoundsDone);
    m_bNewRoundPending = false;
}

void OXRMinigameCFState::ShuffleItems() {
    if (!m_pLayout) return;
    // The smaller count keeps each index in the permutation valid for GetPoint.
    const int n = std::min(m_iPointsUsed, m_pLayout->GetCount());
    // The layout keeps its order (the editor shows and saves it): the points are taken through
    // a permutation, new for each layout and shuffled further at every reshuffle.
    if (int(m_PointOrder.size()) != n) {
        m_PointOrder.resize(size_t(std::max(n, 0)));
        std::iota(m_PointOrder.begin(), m_PointOrder.end(), 0);
    }
    // Each slot swaps with a random one, so the order remains a permutation and no two pictures
    // share a point. With n at 0 the loop is skipped and the remainder never divides by zero.
    for (int i = 0; i < n; ++i)
        std::swap(m_PointOrder[size_t(i)], m_PointOrder[size_t(std::rand() % n)]);
    for (int i = 0; i < int(m_Items.size()) && i < n; ++i) {
        Item& item = *m_Items[size_t(i)];
        const OXRLayout::Point* p = m_pLayout->GetPoint(m_PointOrder[size_t(i)]);
        const math::Vec2 size = item.sprite->GetSize();
        // A layout point is the picture's centre, while a sprite's position is its top left
        // corner, hence the half size.
        item.sprite->SetPosition(math::Vec2(p->x, p->y) - size * 0.5f);
        item.sprite->SetRotation(-p->Rot);
        item.appearing = true;
        // A picture that is still fading keeps its scale, so it shrinks to nothing first and then
        // grows in again.
        if (!item.fading) item.scale = 0.0f;
        item.spin = 360.0f;
    }
}

bool OXRMinigameCFState::Update(float dt) {
    const bool result = OXRMinigameState::Update(dt);
    if (!m_bNewRoundPending && m_fBannerTime <= 0.0f) UpdateFirstHelp(kHelpSave);
    if (m_LayoutEditor.IsOpen()) return result;
    // The solved flag is already set at this point; returning here holds back the reward and the
    // next round until the flight is over.
    if (m_bPairRunning) {
        UpdatePair(dt);
        return result;
    }
    if (m_pBackground) m_pBackground->UpdateAnimation(dt);
    if (m_pStory) return result;
    if (m_bNewRoundPending) NewRound();
    // The game ends only after the completed banner has run out; until then nothing below is
    // reached.
    if (m_bEndPending) {
        if (m_fBannerTime <= 0.0f) {
            EndGame();
            m_bEndPending = false;
        }
        return result;
    }
    // Runs ahead of the game-over and popup test, so pictures finish growing or fading even while
    // the rest of the board waits.
    UpdateItems(dt);
    if (m_bGameOver || gameflow::PopupShows()) return result;
    if (m_bRoundSolved) {
        m_bRoundSolved = false;
        m_pSelected = nullptr;
        AddRoundMoney(ConstantInt(constant::kCfReward));
        if (const OXRMinigameRecord* record = GetRecord()) {
            if (m_pCounter) m_pCounter->SetText(std::to_string(record->Var1 - m_iRoundsDone));
            // m_iRoundsDone was raised when this round began. With Var1 at 3, solving the first
            // round shows 2 on the counter and asks for another; solving the third shows 0 and
            // ends the game.
            if (m_iRoundsDone < record->Var1) {
                m_bNewRoundPending = true;
            } else {
                ShowCompletedBanner();
                DeleteItems();
                Play("fireworks_detonate", true);
                m_bEndPending = true;
            }
        } else {
            m_bNewRoundPending = true;
        }
    }
    // The chosen picture breathes between about 0.95 and 1.05 of its size, each sweep taking half
    // a second. The direction is set at each limit, not flipped, so a long frame that overshoots
    // cannot make it jitter outside the range.
    m_fPulse += float(m_iPulseDirection) * dt * 0.2f;
    if (m_fPulse > 1.05f) m_iPulseDirection = -1;
    if (m_fPulse < 0.95f) m_iPulseDirection = 1;
    return result;
}

void OXRMinigameCFState::UpdateItems(float dt) {
    for (size_t i = 0; i < m_Items.size();) {
        Item& item = *m_Items[i];
        if (!item.sprite) {
            ++i;
            continue;
        }
        item.sprite->UpdateAnimation(dt);
        if (item.fading) {
            // From full size the fade takes 0.25 seconds and turns the picture back by 360
            // degrees, one whole turn.
            item.scale -= 4.0f * dt;
            item.spin -= 1440.0f * dt;
            if (item.scale <= 0.0f) {
                item.scale = 0.0f;
                item.fading = false;
            }
        } else if (item.removed) {
            // gone once faded, even when a reshuffle asked it to grow in again
            if (m_pSelected == &item) m_pSelected = nullptr;
            // The index stays where it is because the next item moves into this slot. Items are
            // held by pointer, so erasing one leaves a selection of another valid.
            m_Items.erase(m_Items.begin() + std::ptrdiff_t(i));
            continue;
        } else if (item.appearing) {
            // Growing in takes 0.5 seconds and adds 720 degrees, so the spin ends on whole turns
            // and the picture meets its resting angle without a visible jump.
            item.scale += 2.0f * dt;
            item.spin += 1440.0f * dt;
            if (item.scale >= 1.0f) {
                item.scale = 1.0f;
                item.appearing = false;
            }
        }
        ++i;
    }
}

math::Vec2 OXRMinigameCFState::CentreOf(const Item& item) {
    return item.sprite->GetPosition() + item.sprite->GetSize() * 0.5f;
}

bool OXRMinigameCFState::HitItem(const Item& item, const math::Vec2& point) {
    if (!item.sprite || item.fading || item.removed) return false;
    // the sprite's own test turns the point about the position it takes for the centre
    ui::UISprite& sprite = *item.sprite;
    const math::Vec2 corner = sprite.GetPosition();
    // Moved to the centre for the test and put back straight after, since the rest of the class
    // takes the position as the corner.
    sprite.SetPosition(CentreOf(item));
    const bool hit = sprite.HitTest(point, true);
    sprite.SetPosition(corner);
    return hit;
}

OXRMinigameCFState::Item* OXRMinigameCFState::ItemAt(const math::Vec2& point) const {
    // Returns the first hit counting from the last item, the same order in which OnMouseUp
    // searches.
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it)
        if (HitItem(**it, point)) return it->get();
    return nullptr;
}

void OXRMinigameCFState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    OXRMinigameState::OnMouseUp(button, position);
    // A solved round takes no more clicks, so a second pair cannot be started before Update has
    // dealt with the first.
    if (!position || !IsInputAllowed() || m_bPairRunning || m_bGameOver || m_bRoundSolved ||
        m_LayoutEditor.IsOpen())
        return;
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
        Item& item = **it;
        if (!HitItem(item, *position)) continue;
        if (!m_pSelected) {
            m_pSelected = &item;
            return;
        }
        if (&item == m_pSelected) {
            // clicked again: let go of it, and look at what lies below
            m_pSelected = nullptr;
            // The search goes on with nothing selected, so another picture under the same point
            // becomes the new selection; if there is none, the click just deselects.
            continue;
        }
        if (item.name == m_pSelected->name) {
            CheckQuickBonus(ConstantInt(constant::kRoundQuickTime),
                            ConstantInt(constant::kRoundQuickBonus));
            // Only recorded here; Update pays the reward and moves on once the flight started
            // below has ended.
            m_bRoundSolved = true;
            StartPair(*m_pSelected, item);
        } else {
            FailRound();
            m_pSelected = nullptr;
        }
        return;
    }
    // Reached when the click hit no other picture, which drops the selection.
    m_pSelected = nullptr;
}

void OXRMinigameCFState::FailRound() {
    Play("event_invalid");
    for (auto& item : m_Items) {
        // a copy a hint took away goes on shrinking from where it is
        if (item->removed) continue;
        // Must be set before ShuffleItems, which would otherwise cut the scale to 0 at once and
        // skip the shrinking. Afterwards the picture is both fading and appearing, and UpdateItems
        // plays the two in that order.
        item->fading = true;
        item->scale = 1.0f;
    }
    ShuffleItems();
    ShowFailedBanner();
}

void OXRMinigameCFState::StartPair(Item& first, Item& second) {
    m_PauseTimer.Set(0.5f);
    m_PauseTimer.remaining = -1.0f;  // spent: no rest before the flight
    m_PairTimer.Set(0.33f);
    // Halfway between the two corners: 0.2 and 0.6 across meet at 0.4.
    m_Meet = (first.sprite->GetPosition() + second.sprite->GetPosition()) * 0.5f;
    m_StartA = first.sprite->GetPosition();
    m_StartB = second.sprite->GetPosition();
    m_PairA.Load(first.name, math::Vec2(0, 0), math::Vec2(1, 1), false);
    m_PairB.Load(second.name, math::Vec2(0, 0), math::Vec2(1, 1), false);
    m_PairA.SetSize(first.sprite->GetSize());
    m_PairB.SetSize(second.sprite->GetSize());
    m_PairA.SetPosition(m_StartA);
    m_PairB.SetPosition(m_StartB);
    m_PairA.SetRotation(first.sprite->GetRotation());
    m_PairB.SetRotation(second.sprite->GetRotation());
    m_bPairRunning = m_bPairFlying = true;
    // The originals are parked one screen width to the left so that the copies alone are seen.
    // This has to follow the copying of their positions above; the items themselves stay in
    // m_Items until the round is cleared.
    first.sprite->SetPosition(math::Vec2(-1.0f, first.sprite->GetPosition().y));
    second.sprite->SetPosition(math::Vec2(-1.0f, second.sprite->GetPosition().y));
    Play("event_notify_up");
}

void OXRMinigameCFState::UpdatePair(float dt) {
    // The pair has three stages: a flight of 0.33 seconds, a rest of 0.5 and a shrink of 0.33. The
    // rest holds up this function, so the shrink timer does not run down meanwhile.
    if (!m_PauseTimer.IsDone()) {
        m_PauseTimer.Tick(dt);
        return;
    }
    m_PairTimer.Tick(dt);
    if (m_PairTimer.IsDone()) {
        if (m_bPairFlying) {
            m_bPairFlying = false;
            m_PauseTimer.Set(0.5f);
            m_PairTimer.Set(0.33f);
            m_StartA = m_StartB = m_Meet;
            // The full size is remembered because each shrink step is computed from it and not
            // from the size of the step before.
            m_PairSize = m_PairA.GetSize();
        } else {
            m_bPairRunning = false;
            return;
        }
    }
    if (m_bPairFlying) {
        // The clamp keeps a slightly overrun timer from pushing the pictures past the meeting
        // point.
        const float t = std::clamp(1.0f - m_PairTimer.remaining / m_PairTimer.total, 0.0f, 1.0f);
        for (auto [sprite, start] : {std::pair<ui::UISprite*, math::Vec2>{&m_PairA, m_StartA},
                                     std::pair<ui::UISprite*, math::Vec2>{&m_PairB, m_StartB}}) {
            const math::Vec2 d = m_Meet - start;
            // The second term bends the path sideways by up to a fifth of the distance, at t =
            // 0.5, and is zero at both ends. The two pictures travel in opposite directions, so
            // they bow to opposite sides.
            sprite->SetPosition(start + d * t + math::Vec2(-d.y, d.x) * (std::sin(t * kPi) * 0.2f));
            sprite->SetRotation(sprite->GetRotation() + 1080.0f * dt);
        }
    } else {
        m_PairB.SetPosition(m_PairA.GetPosition());
        const float k = 1.0f - m_PairTimer.GetProgress();
        m_PairA.SetSize(m_PairSize * k);
        m_PairB.SetSize(m_PairSize * k);
        m_PairA.SetRotation(m_PairA.GetRotation() + 720.0f * dt);
        m_PairB.SetRotation(m_PairA.GetRotation());
    }
}

bool OXRMinigameCFState::ShowHint() {
    if (gameflow::PopupShows() || m_bPairRunning) return false;
    m_bHintRegrowth = true;
    const OXRMinigameRecord* record = GetRecord();
    // Three or more pictures lose decoys: 8 settled ones with one twin pair go to 4, then to 2.
    // With two left, the branch below matches the twins for the player.
    if (m_Items.size() >= 3) {
        std::vector<cf::BoardItem> board;
        for (const auto& item : m_Items)
            board.push_back({item->name, item->removed, item->appearing, item->fading});
        const std::vector<int> decoys = cf::PairHintDecoys(board);
        // no decoy to take (the pictures still growing in): the hint is kept
        if (decoys.empty() || !OXRMinigameState::ShowHint()) return false;
        for (int i : decoys) {
            Item& item = *m_Items[size_t(i)];
            if (m_pSelected == &item) m_pSelected = nullptr;
            // UpdateItems shrinks the picture and then erases it; nothing is erased in this loop,
            // so the decoy indexes stay valid.
            item.removed = item.fading = true;
            item.scale = 1.0f;
        }
        m_iElapsed += record ? record->HintTimePenalty : 10;
        return true;
    }
    if (!OXRMinigameState::ShowHint()) return false;
    std::vector<std::string> names;
    for (const auto& item : m_Items) names.push_back(item->name);
    const auto [a, b] = cf::FindTwins(names);
    // No twins, or a round already solved, starts no flight.
    if (a >= 0 && !m_bRoundSolved) {
        m_bRoundSolved = true;
        StartPair(*m_Items[size_t(b)], *m_Items[size_t(a)]);
    }
    return false;
}

void OXRMinigameCFState::DrawHighlight(Item& item) {
    ui::UISprite& sprite = *item.sprite;
    const uint32_t colour = sprite.GetColor();
    const math::Vec2 corner = sprite.GetPosition();
    const math::Vec2 centre = CentreOf(item);
    sprite.SetColor(0x9BFF0000u);
    sprite.SetPosition(centre);
    sprite.RenderRotated();
    sprite.SetPosition(corner);
    sprite.SetColor(colour);
    // the turned box, its first edge white
    const math::Vec2 half = sprite.GetSize() * 0.5f;
    const float W = 1024.0f, H = 768.0f;
    math::Vec2 corners[4] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (math::Vec2& c : corners) {
        // Turned in pixels, because the screen fractions have different scales across and down and
        // turning them directly would skew the box.
        math::Vec2 px(c.x * W, c.y * H);
        px.Rotate(sprite.GetRotation());
        c = centre + math::Vec2(px.x / W, px.y / H);
    }
    dd::DebugDraw& draw = dd::DebugDraw::GetInstance();
    for (int k = 0; k < 4; ++k)
        draw.AddLine2D(corners[k], corners[(k + 1) % 4], k == 0 ? 0xFFFFFFFFu : 0xFFFF0000u, false);
    // where the click test passes, on an 8-pixel grid
    for (float y = 0.0f; y < H; y += 8.0f)
        for (float x = 0.0f; x < W; x += 8.0f) {
            const math::Vec2 p(x / W, y / H);
            if (HitItem(item, p)) draw.AddBox2D(p, p + math::Vec2(0.01f, 0.01f), 0xFF00FF00u, true);
        }
}

void OXRMinigameCFState::DrawItems(bool pulse) {
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
        Item& item = **it;
        if (!item.sprite) continue;
        if (m_bDebugHighlight) DrawHighlight(item);
        ui::UISprite& sprite = *item.sprite;
        // The real corner, size and angle are saved here and restored at the end of each pass,
        // since hit tests and shuffles depend on them.
        const math::Vec2 corner = sprite.GetPosition(), size = sprite.GetSize();
        const float rotation = sprite.GetRotation();
        math::Vec2 at = corner, drawn = size;
        if (pulse && &item == m_pSelected) {
            drawn = size * m_fPulse;
            // Moves the corner back by half the growth to keep the centre still: a width of 0.1
            // drawn at 1.05 is 0.105, so the corner shifts by 0.0025.
            at = corner - (drawn - size) * 0.5f;
        }
        float scale = 1.0f;
        if (item.appearing || item.fading) {
            scale = item.scale;
            drawn = drawn * scale;
            sprite.SetRotation(rotation + item.spin);
        }
        // A picture at scale 0, such as one just laid, is not drawn at all.
        if (scale > 0.0f) {
            sprite.SetSize(drawn);
            sprite.SetPosition(at + drawn * 0.5f);
            if (pulse && &item == m_pSelected) DrawChosenGlow(sprite);
            sprite.RenderRotated();
        }
        sprite.SetPosition(corner);
        sprite.SetSize(size);
        sprite.SetRotation(rotation);
    }
}

// Expects the sprite to be positioned at its centre, as DrawItems leaves it, and hands it back
// with its colour, blending and position unchanged.
void OXRMinigameCFState::DrawChosenGlow(ui::UISprite& sprite) const {
    Graphics* g = Graphics::GetInstance();
    if (!g) return;
    // The breathing's phase, 0 at its smallest and 1 at its largest.
    const float phase = std::clamp((m_fPulse - 0.95f) / 0.1f, 0.0f, 1.0f);
    const math::Vec2 centre = sprite.GetPosition();
    const uint32_t color = sprite.GetColor();
    const bool additive = sprite.GetAdditive();
    // The picture's shape in the game's honey, added to the board at twelve points of rings
    // further and further out: a glow brightest at the outline that fades away from it.
    g->SetTextureStageState(0, TSS_COLOROP, TSV_SELECTARG2);
    sprite.SetAdditive(true);
    for (int ring = 1; ring <= kGlowRings; ++ring) {
        const float radius = kGlowStep * float(ring);
        // Strength falls with each ring and rises with the breathing. At the largest size the
        // alpha is 96 on the first ring and 24 on the fourth; at the smallest it is half of that.
        const float strength = (0.5f + 0.5f * phase) * (1.25f - 0.25f * float(ring));
        sprite.SetColor(uint32_t(std::clamp(strength * 96.0f, 0.0f, 255.0f)) << 24 | kGlowRgb);
        for (int k = 0; k < 12; ++k) {
            const float angle = float(k) * kPi / 6.0f;
            // The offset is divided by the screen's width and height separately so that the ring
            // is round in pixels.
            sprite.SetPosition(centre + math::Vec2(radius * std::cos(angle) / 1024.0f,
                                                   radius * std::sin(angle) / 768.0f));
            sprite.RenderRotated();
        }
    }
    // Put back because the stage state is shared, and sprites drawn later would otherwise keep the
    // flat colouring.
    g->SetTextureStageState(0, TSS_COLOROP, TSV_MODULATE);
    sprite.SetAdditive(additive);
    sprite.SetColor(color);
    sprite.SetPosition(centre);
}

bool OXRMinigameCFState::RenderBeforeUI() {
    if (m_pBackground) m_pBackground->Render();
    DrawItems(true);
    if (m_bPairRunning) {
        for (ui::UISprite* sprite : {&m_PairA, &m_PairB}) {
            // During the rest and the shrink both copies lie on the same spot at the same size, so
            // one is enough.
            if (sprite == &m_PairB && !m_bPairFlying) break;
            const math::Vec2 corner = sprite->GetPosition();
            sprite->SetPosition(corner + sprite->GetSize() * 0.5f);
            sprite->RenderRotated();
            sprite->SetPosition(corner);
        }
    }
    return true;
}

void OXRMinigameCFState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    OXRMinigameState::OnMouseMove(from, to);
    if (!m_bDebugHighlight || !to) return;
    // With the debug highlight on, pictures under the pointer turn blue and the others white,
    // using the same test as a click.
    for (auto& item : m_Items)
        if (item->sprite) item->sprite->SetColor(HitItem(*item, *to) ? 0xFF0000FFu : 0xFFFFFFFFu);
}

OXRMinigameCFState* GetStateMinigameCF() {
    return gameflow::FindState<OXRMinigameCFState>(OXRMinigameCFState::kName);
}

}  // namespace oxr
