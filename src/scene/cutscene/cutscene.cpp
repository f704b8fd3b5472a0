/*
 * Plays scripted scenes by running one list of steps per actor. Load reads a Lua file, has the
 * factory create each actor with the player as its owner, and turns the actor's frames into steps.
 * Every Update advances the actors' animations, then lets each track's current step wait, start,
 * move or end. An ending step can raise an event that releases steps in other tracks, so events
 * and animation cycle counts are what tie the tracks together. Render sorts the tracks and draws
 * the actors whose first step has started.
 */
#include "scene/cutscene/cutscene.h"

#include <algorithm>
#include <new>
#include <set>

#include "core/frame_timer.h"
#include "core/log.h"
#include "core/script_rows.h"
#include "render/audio/audio.h"
#include "render/graphics.h"
#include "scene/bipeds/biped_instance.h"
#include "scene/cutscene/cutscene_character.h"
#include "uikit/ui_sound.h"

namespace {

// Goes up with every actor made and never comes down, so each new actor starts with a higher sort
// than those before it and is drawn over them until SetSort changes that. The count is shared by
// all players.
int g_actor_count = 0;

}  // namespace

// --- actor ----------------------------------------------------------------------------------

CutsceneActor::CutsceneActor(void* owner) : owner_(owner), sort_(float(g_actor_count++)) {}

CutsceneActor::~CutsceneActor() = default;

void CutsceneActor::Update(float) {}
void CutsceneActor::Render(const math::Vec2&, float) {}
void CutsceneActor::SetSource(const std::string&) {}
bool CutsceneActor::HitTest(const math::Vec2&) { return false; }
bool CutsceneActor::IsExternal() const { return false; }
void CutsceneActor::PlayAnimation(const std::string&) {}
void CutsceneActor::SetScale(float scale) { scale_ = scale; }
void CutsceneActor::SetPosition(const math::Vec2& position) { position_ = position; }
void CutsceneActor::SetFlipped(bool flipped) { flipped_ = flipped; }
void CutsceneActor::SetSpeed(float speed) { speed_ = speed; }
void CutsceneActor::SetFactor(float factor) { factor_ = factor; }
void CutsceneActor::SetSort(float sort) { sort_ = sort; }
void CutsceneActor::OnAnimationEnd() {}

// The count goes up before the hook runs, so an override of OnAnimationEnd already sees the new
// total. MayStart compares this total to release steps that wait for the animation.
void CutsceneActor::AnimationEnded() {
    ++anim_cycles_;
    OnAnimationEnd();
}

// --- decal actor ----------------------------------------------------------------------------

CutsceneDecalActor::CutsceneDecalActor(void* owner) : CutsceneActor(owner) {}

void CutsceneDecalActor::Update(float dt) {
    // A false result from the sprite counts as one completed cycle. The time is scaled first, so a
    // speed of 2 plays the picture twice as fast.
    if (!sprite_.UpdateAnimation(dt * speed_)) AnimationEnded();
    anim_value_ = sprite_.GetAnimFrame();
}

void CutsceneDecalActor::Render(const math::Vec2& offset, float zoom) {
    if (!sprite_.HasImage()) return;
    // extent_ keeps the size before scale and zoom, and is refreshed only here, when the image is
    // drawn. Size and position take the same zoom: a position of 0.6 with offset 0.1 and zoom 2
    // lands at 1.0.
    sprite_.GetImageSize(extent_, 1.0f);
    sprite_.SetSize(extent_ * scale_ * zoom);
    sprite_.SetPosition((position_ - offset) * zoom);
    sprite_.Render();
}

void CutsceneDecalActor::SetSource(const std::string& name) { PlayAnimation(name); }

void CutsceneDecalActor::PlayAnimation(const std::string& name) {
    sprite_.Load(name, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
}

// --- biped actor ----------------------------------------------------------------------------

CutsceneBipedActor::CutsceneBipedActor(void* owner)
    : CutsceneActor(owner), instance_(std::make_unique<bones::BipedInstance>()) {}

// Defined here because the header only forward declares BipedInstance, and the unique_ptr needs
// the complete type to delete it.
CutsceneBipedActor::~CutsceneBipedActor() = default;

void CutsceneBipedActor::Update(float dt) {
    const int before = instance_->GetFrame();
    instance_->Update(dt * speed_);
    // A frame number that drops means the animation started over: going from frame 28 to frame 2
    // counts one cycle, from 2 to 5 none.
    if (instance_->GetFrame() < before) AnimationEnded();  // wrapped round
}

void CutsceneBipedActor::Render(const math::Vec2& offset, float zoom) {
    // The offset is already taken off here, so the instance is rendered with a zero offset;
    // passing it on would subtract it twice.
    instance_->position = (position_ - offset) * zoom;
    instance_->SetFlipped(flipped_);
    instance_->scale = zoom * scale_;
    instance_->Render(math::Vec2(0.0f, 0.0f));
}

void CutsceneBipedActor::SetSource(const std::string& name) { PlayAnimation(name); }

bool CutsceneBipedActor::HitTest(const math::Vec2& point) {
    instance_->SetPixelHitTest(true, false);
    // The test uses the position, scale and flip that the last Render wrote into the instance, not
    // values set on the actor since then.
    return instance_->HitTest(point);
}

void CutsceneBipedActor::PlayAnimation(const std::string& name) {
    // Without force, naming the animation that is already current does not rewind it, so
    // consecutive steps can repeat the name without a jump. SetAnimation loads no pictures, hence
    // the separate call after it.
    instance_->SetAnimation(name, false);
    instance_->LoadBoneImages();
}

// --- factory --------------------------------------------------------------------------------

CutsceneActorFactory::CutsceneActorFactory() {
    kinds_.Register(
        "character", [](void* owner) { return std::make_unique<CutsceneCharacter>(owner); }, false);
    kinds_.Register(
        "biped", [](void* owner) { return std::make_unique<CutsceneBipedActor>(owner); }, false);
    kinds_.Register(
        "decal", [](void* owner) { return std::make_unique<CutsceneDecalActor>(owner); }, false);
}

CutsceneActorFactory& CutsceneActorFactory::GetInstance() {
    // Built on first use, so another layer can register its kinds during static initialisation
    // whatever the order of the source files.
    static CutsceneActorFactory factory;
    return factory;
}

bool CutsceneActorFactory::Register(const std::string& name, Creator creator, bool replace) {
    return kinds_.Register(name, std::move(creator), replace);
}

std::unique_ptr<CutsceneActor> CutsceneActorFactory::Create(const std::string& type,
                                                            void* owner) const {
    return kinds_.Create(type, owner);
}

// --- points and steps -----------------------------------------------------------------------

CutscenePoint CutscenePoint::FromLua(const script::LuaObject& value) {
    // Starts as no point, with all three fields at -1, and stays so for a missing key or any other
    // shape. The number 3 gives waypoint 3; the pair {320, 240} gives x 320 and y 240.
    CutscenePoint p;
    if (value.IsNumber()) {
        p.waypoint = script::ToInt(value, -1);
    } else if (value.IsTable() && value.CountEntries(3) == 2) {
        p.x = script::ToInt(value.GetIndex(1), -1);
        p.y = script::ToInt(value.GetIndex(2), -1);
    }
    return p;
}

math::Vec2 CutscenePoint::Resolve() const {
    // One positive coordinate is enough, so {0, 300} is a valid point on the left edge. On a
    // screen of 800 x 600, {400, 300} becomes (0.5, 0.5).
    if ((x > 0 || y > 0) && waypoint < 0)
        return math::Vec2(float(x) / ScreenW(), float(y) / ScreenH());
    return math::Vec2(0.0f, 0.0f);
}

CutsceneStep CutsceneStep::FromLua(const script::LuaObject& t) {
    CutsceneStep s;
    // The negative defaults stand for "not given": MayStart skips a DelayTime that is not above 0,
    // and StartStep falls back to MoveSpeed when Duration is not above 0.
    s.DelayTime = script::GetFloat(t, "DelayTime", -1.0f);
    s.DelayEvent = script::GetString(t, "DelayEvent", "");
    s.DelayAnimation = script::GetBool(t, "DelayAnimation", false);
    s.SetAnimation = script::GetString(t, "SetAnimation", "");
    s.TriggerEvent = script::GetString(t, "TriggerEvent", "");
    s.TriggerAudio = script::GetString(t, "TriggerAudio", "");
    s.TriggerVFX = script::GetString(t, "TriggerVFX", "");
    s.CustomAction = script::GetString(t, "CustomAction", "");
    s.CustomTarget = script::GetString(t, "CustomTarget", "");
    s.SetSort = script::GetInt(t, "SetSort", 0);
    s.MoveSpeed = script::GetFloat(t, "MoveSpeed", 1.0f);
    s.Duration = script::GetFloat(t, "Duration", -1.0f);
    s.ToDelete = script::GetBool(t, "ToDelete", false);
    s.Flip = script::GetBool(t, "Flip", false);
    s.To = CutscenePoint::FromLua(t.GetField("To"));
    s.From = CutscenePoint::FromLua(t.GetField("From"));
    return s;
}

// --- player ---------------------------------------------------------------------------------

namespace {
// The players alive, so that an owner pointer is only taken for a player when it is one.
std::set<const CutscenePlayer*>& LivePlayers() {
    static std::set<const CutscenePlayer*> players;
    return players;
}
}  // namespace

CutscenePlayer::CutscenePlayer() { LivePlayers().insert(this); }

// The tracks own every actor object, also those of external tracks: the object an external
// actor stands for belongs to someone else, the actor itself does not. The actors go first,
// while the player is still known as one.
CutscenePlayer::~CutscenePlayer() {
    tracks_.clear();
    LivePlayers().erase(this);
}

CutscenePlayer* CutscenePlayer::FromOwner(void* owner) {
    auto* player = static_cast<CutscenePlayer*>(owner);
    // The pointer is only compared with the live players and is not dereferenced, so an owner of
    // another type or a player already destroyed gives null. A match relies on the owner having
    // been passed as a CutscenePlayer pointer, as LoadActor does.
    return owner && LivePlayers().count(player) ? player : nullptr;
}

CutsceneTrack* CutscenePlayer::FindTrack(const std::string& name) const {
    // With duplicate names the first in the current order wins, and Render reorders the tracks by
    // sort.
    for (const auto& track : tracks_)
        if (track->name == name) return track.get();
    return nullptr;
}

void CutscenePlayer::RaiseEvent(const std::string& name, CutsceneTrack* track) {
    if (events_by_name_.Find(name)) return;
    // events_ owns the event while the name index holds a plain pointer to it. Each event is its
    // own heap object, so the pointer stays valid when the vector grows.
    auto event = std::make_unique<CutsceneEvent>(CutsceneEvent{name, track});
    events_by_name_.Add(name, event.get());
    events_.push_back(std::move(event));
}

bool CutscenePlayer::Load(const std::string& path) {
    path_ = path;
    const script::DataFileScope checked(path);
    // The Lua state lives only for this call. Everything a step needs later is therefore copied
    // into the track while loading.
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load cutscene data " << path << "!");
        return false;
    }
    const script::LuaObject cutscene = script::GetGlobal(state.get(), "Cutscene");
    if (!cutscene.IsTable()) {
        VT_LOG(MSG_ERROR, "Unable to parse cutscene data " << path << "!");
        return false;
    }
    music_ = script::GetString(cutscene, "Music", "");
    waypoints_ = script::GetString(cutscene, "Waypoints", "");
    next_cutscene_ = script::GetString(cutscene, "NextCutscene", "");
    const script::LuaObject actors = cutscene.GetField("Actors");
    if (!actors.IsTable()) {
        VT_LOG(MSG_ERROR, "Unable to parse actor data " << path << "!");
        return false;
    }
    const std::vector<script::Row> rows = script::TakeRows(actors, "Actors", kMaxActors);
    try {
        for (const auto& row : rows) {
            const script::LuaObject& entry = row.value;
            // Each row of Actors is the name of a global table holding that actor. Rows that are
            // no string, or that name no table, are passed over without failing the load.
            if (!entry.IsString()) continue;
            const std::string name = entry.GetString();
            const script::LuaObject table = script::GetGlobal(state.get(), name);
            if (table.IsTable()) LoadActor(name, table);
        }
    } catch (const std::bad_alloc&) {
        // Drops every track, including those from earlier Load calls, so that no half-loaded scene
        // plays.
        tracks_.clear();
        VT_LOG(MSG_ERROR, "Unable to load cutscene data " << path << ": out of memory!");
        return false;
    }
    return true;
}

void CutscenePlayer::LoadActor(const std::string& name, const script::LuaObject& table) {
    const script::LuaObject frames = table.GetField("Frames");
    // A missing Frames table or an unknown type costs only this actor; the rest of the cutscene
    // still loads. An empty Frames table is accepted and gives a track with no steps.
    if (!frames.IsTable()) {
        VT_LOG(MSG_WARNING, "Actor contains no frames! Unable to load " << name);
        return;
    }
    const std::string type = script::GetString(table, "Type", "");
    const std::string source = script::GetString(table, "FromData", "");
    std::unique_ptr<CutsceneActor> actor = CutsceneActorFactory::GetInstance().Create(type, this);
    if (!actor) {
        VT_LOG(MSG_WARNING, "Invalid Type/FromData: Unable to load actor " << name);
        return;
    }
    auto track = std::make_unique<CutsceneTrack>();
    track->player = this;
    // Has to be asked before the move on the next line, which leaves `actor` null.
    track->external = actor->IsExternal();
    track->actor = std::move(actor);
    track->name = name;
    if (!source.empty()) track->actor->SetSource(source);
    for (const auto& row : script::TakeRows(frames, "Frames", limits::kTrackKeys)) {
        const script::LuaObject& step = row.value;
        if (step.IsTable()) track->steps.push_back(CutsceneStep::FromLua(step));
    }
    tracks_.push_back(std::move(track));
}

bool CutscenePlayer::MayStart(CutsceneTrack& track, CutsceneStep& step) {
    if (!track.actor) return false;
    // Tested before the clock below, so time does not count while the event is missing. With
    // DelayEvent raised at 4 s and a DelayTime of 2 on a fresh clock, the step starts at about 6
    // s.
    if (!step.DelayEvent.empty() && !HasEvent(step.DelayEvent)) return false;
    if (step.DelayTime > 0.0f) {
        // One clock per track, never reset: later steps' delays are thresholds on it.
        track.delay_clock += FrameTimer::GetInstance().GetFrameTime();
        // After a step with DelayTime 2, a following step with DelayTime 3 waits only about one
        // second more.
        if (track.delay_clock < step.DelayTime) return false;
    }
    // Held back until the actor's animation completed a cycle since the step became current.
    if (step.DelayAnimation && track.actor->GetAnimCycles() <= track.cycles_at_step) return false;
    return true;
}

void CutscenePlayer::StartStep(CutsceneTrack& track, CutsceneStep& step) {
    CutsceneActor* actor = track.actor.get();
    if (!actor) return;
    step.state = CutsceneStep::RUNNING;
    // From now on Render draws the actor, and it stays drawn after its last step.
    track.started = true;
    // Placed before start_point is taken, so the move begins at From; without From it begins
    // wherever the previous step left the actor.
    if (step.From.IsGiven()) actor->SetPosition(step.From.Resolve());
    track.start_point = actor->GetPosition();
    if (step.To.IsGiven()) {
        track.target_point = step.To.Resolve();
        // Duration wins over MoveSpeed, which is in screen units per second: a distance of 0.5 at
        // speed 0.25 takes 2 seconds. The value of 1 second remains when neither is above 0.
        float seconds = 1.0f;
        if (step.Duration > 0.0f)
            seconds = step.Duration;
        else if (step.MoveSpeed > 0.0f)
            seconds = (track.target_point - track.start_point).Magnitude() / step.MoveSpeed;
        track.move.Set(seconds);
    } else {
        track.target_point = actor->GetPosition();
        // Without a target the move has no length, so UpdateStep ends the step in the same frame,
        // whatever its Duration says.
        track.move.Set(0.0f);
    }
    // Flip is false when the key is missing, so a step that leaves it out turns a flipped actor
    // back.
    actor->SetFlipped(step.Flip);
    if (!step.SetAnimation.empty()) actor->PlayAnimation(step.SetAnimation);
    if (!step.TriggerAudio.empty())
        if (audio::Audio* sound = ui::GetSoundBackEnd()) sound->PlaySound(step.TriggerAudio, 1.0f);
}

void CutscenePlayer::UpdateStep(CutsceneTrack& track, CutsceneStep& step, float dt) {
    CutsceneActor* actor = track.actor.get();
    if (!actor || step.state != CutsceneStep::RUNNING) return;
    // Also catches a move to the point where the actor already stands, whose computed time is 0.
    // Written as a negation so that a NaN total ends the step too.
    if (!(track.move.total > 0.0f)) {
        step.state = CutsceneStep::DONE;
        return;
    }
    track.move.Tick(dt);
    const float t = track.move.GetProgress();
    if (track.move.IsDone()) step.state = CutsceneStep::DONE;
    actor->SetFlipped(step.Flip);
    // 0 is what a missing key gives, so it means "keep the present sort" and cannot be used to set
    // a sort of 0.
    if (step.SetSort != 0) actor->SetSort(float(step.SetSort));
    // Computed from the fixed start point rather than added up per frame, so no error builds up.
    // From x 0.2 to 0.6, a progress of 0.5 gives 0.4.
    actor->SetPosition(track.start_point + (track.target_point - track.start_point) * t);
}

void CutscenePlayer::Update(float dt) {
    bool all_through = true;
    // Runs from the last track to the first, so an event raised by one track can release a track
    // earlier in the list in this same frame, but a later one only in the next. A track ends at
    // most one step per frame, even when steps have no duration.
    for (size_t i = tracks_.size(); i-- > 0;) {
        CutsceneTrack& track = *tracks_[i];
        if (!track.external && track.actor) track.actor->Update(dt);
        CutsceneStep* step = track.CurrentStep();
        if (!step) continue;
        if (step->state == CutsceneStep::WAITING && MayStart(track, *step)) StartStep(track, *step);
        UpdateStep(track, *step, dt);
        if (step->state == CutsceneStep::DONE) {
            if (!step->TriggerEvent.empty()) RaiseEvent(step->TriggerEvent, &track);
            // Called before step_index moves on, so during the callback CurrentStep of the track
            // is still the step that is ending.
            if (callback_ && !step->CustomAction.empty())
                callback_(step->CustomAction, step->CustomTarget, &track, user_);
            ++track.step_index;
            // Taken after the actor's update, so a cycle completed in this frame does not count
            // for a next step with DelayAnimation; that step needs a further full cycle.
            track.cycles_at_step = track.actor ? track.actor->GetAnimCycles() : 0;
        }
        // A track that had a step this frame keeps the player running.
        all_through = false;
    }
    // Reached in the first Update where no track has a step left, one frame after the last step
    // ended. A player with no tracks finishes on its first Update.
    if (all_through) finished_ = true;
}

void CutscenePlayer::Render(const math::Vec2& offset, float zoom) {
    // Sorts the tracks themselves, so the order in which Update visits them changes as well.
    // Sorting on every call picks up sorts changed by steps since the last frame.
    std::stable_sort(
        tracks_.begin(), tracks_.end(),
        [](const std::unique_ptr<CutsceneTrack>& a, const std::unique_ptr<CutsceneTrack>& b) {
            return a->actor && b->actor && a->actor->GetSort() < b->actor->GetSort();
        });
    for (const auto& track : tracks_)
        if (track->started && track->actor) track->actor->Render(offset, zoom);
}
