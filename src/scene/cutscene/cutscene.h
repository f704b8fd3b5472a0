// Cutscenes: small scripted scenes read from a Lua file (table `Cutscene`). Each actor (an
// image, a biped, a layered character, or a kind another layer registers) walks through its own
// list of steps: a step waits for a time, an event raised by another actor or the actor's
// animation, then places the actor, starts an animation and a sound, moves the actor in a
// straight line, and when it ends raises an event and hands a custom action to the player's
// owner. The owner updates and draws the player every frame.
//
// CutsceneActor is the base of everything that stands on a cutscene or dialog stage. Positions
// are screen units; the file gives pixels.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/data_limits.h"
#include "core/math_types.h"
#include "core/named_set.h"
#include "core/scripthelper.h"
#include "scene/named_creator_set.h"
#include "uikit/ui_sprite.h"

namespace bones {
class BipedInstance;
}

class CutsceneActor {
public:
    // `owner` is whoever asked for the actor (the player), or null.
    explicit CutsceneActor(void* owner);
    virtual ~CutsceneActor();
    CutsceneActor(const CutsceneActor&) = delete;
    CutsceneActor& operator=(const CutsceneActor&) = delete;

    virtual void Update(float dt);
    virtual void Render(const math::Vec2& offset, float zoom);
    // The character name, image or biped animation the actor shows.
    virtual void SetSource(const std::string& name);
    virtual bool HitTest(const math::Vec2& point);
    // An actor that stands for an object someone else updates (a room object): the player
    // does not update it.
    virtual bool IsExternal() const;
    virtual void PlayAnimation(const std::string& name);
    virtual void SetScale(float scale);
    virtual void SetPosition(const math::Vec2& position);
    virtual void SetFlipped(bool flipped);
    virtual void SetSpeed(float speed);
    virtual void SetFactor(float factor);
    virtual void SetSort(float sort);
    virtual void OnAnimationEnd();

    void* GetOwner() const { return owner_; }
    const math::Vec2& GetPosition() const { return position_; }
    const math::Vec2& GetExtent() const { return extent_; }
    float GetSort() const { return sort_; }
    bool IsFlipped() const { return flipped_; }
    // The character: 1 while its animation plays, 0 once every layer ended; the decal: its
    // sprite's frame; the other kinds 0.
    int GetAnimValue() const { return anim_value_; }
    // Completed animation cycles since the actor was made.
    int GetAnimCycles() const { return anim_cycles_; }

protected:
    // Counts a completed cycle, then OnAnimationEnd.
    void AnimationEnded();

    void* owner_;
    math::Vec2 position_{0.0f, 0.0f};
    math::Vec2 extent_{0.0f, 0.0f};
    float scale_ = 1.0f;
    float speed_ = 1.0f;
    float sort_;
    float factor_ = 1.0f;
    bool flipped_ = false;
    int anim_value_ = 0;
    int anim_cycles_ = 0;
};

// An image (or sprite-set entry); PlayAnimation and SetSource load it.
class CutsceneDecalActor : public CutsceneActor {
public:
    explicit CutsceneDecalActor(void* owner);
    void Update(float dt) override;
    void Render(const math::Vec2& offset, float zoom) override;
    void SetSource(const std::string& name) override;
    void PlayAnimation(const std::string& name) override;

private:
    ui::UISprite sprite_;
};

// A biped; PlayAnimation and SetSource start the named animation with its bone images. A cycle
// ends each time the animation wraps round.
class CutsceneBipedActor : public CutsceneActor {
public:
    explicit CutsceneBipedActor(void* owner);
    ~CutsceneBipedActor() override;
    void Update(float dt) override;
    void Render(const math::Vec2& offset, float zoom) override;
    void SetSource(const std::string& name) override;
    // Against the drawn bones' images.
    bool HitTest(const math::Vec2& point) override;
    void PlayAnimation(const std::string& name) override;
    bones::BipedInstance& GetInstance() { return *instance_; }

private:
    std::unique_ptr<bones::BipedInstance> instance_;
};

// The actor kinds by type name: "character", "biped" and "decal"; other layers add theirs
// ("roomitem").
class CutsceneActorFactory {
public:
    using Creator = std::function<std::unique_ptr<CutsceneActor>(void* owner)>;

    static CutsceneActorFactory& GetInstance();

    // Adds a kind; a known name keeps its creator unless `replace` is set.
    bool Register(const std::string& name, Creator creator, bool replace);
    // Null for an unknown type.
    std::unique_ptr<CutsceneActor> Create(const std::string& type, void* owner) const;

private:
    CutsceneActorFactory();
    scene::NamedCreatorSet<CutsceneActor, void*> kinds_;
};

// A target or start of a move: a waypoint index (a number in the file) or a pixel position
// (a pair). {0, 0} and pairs without a positive coordinate are no point.
struct CutscenePoint {
    int waypoint = -1;
    int x = -1;
    int y = -1;

    static CutscenePoint FromLua(const script::LuaObject& value);
    bool IsGiven() const { return x > 0 || y > 0 || waypoint >= 0; }
    // Screen units; a waypoint resolves to (0, 0) (no waypoint positions are loaded).
    math::Vec2 Resolve() const;
};

struct CutsceneStep {
    enum State { WAITING = 0, RUNNING = 1, DONE = 2 };

    // The step's keys, with their defaults for a missing key or a value of another type.
    static CutsceneStep FromLua(const script::LuaObject& table);

    float DelayTime = -1.0f;
    std::string DelayEvent;
    bool DelayAnimation = false;
    std::string SetAnimation;
    std::string TriggerEvent;
    std::string TriggerAudio;
    std::string TriggerVFX;
    std::string CustomAction;
    std::string CustomTarget;
    int SetSort = 0;
    float MoveSpeed = 1.0f;
    float Duration = -1.0f;
    bool ToDelete = false;
    bool Flip = false;
    CutscenePoint To;
    CutscenePoint From;
    int state = WAITING;
};

class CutscenePlayer;

// One actor with its steps.
struct CutsceneTrack {
    CutscenePlayer* player = nullptr;
    std::string name;
    bool started = false;
    bool external = false;
    std::unique_ptr<CutsceneActor> actor;
    std::vector<CutsceneStep> steps;
    int step_index = 0;
    math::Counter move;
    math::Vec2 start_point{0.0f, 0.0f};
    math::Vec2 target_point{0.0f, 0.0f};
    float delay_clock = 0.0f;
    // The actor's completed animation cycles when the current step became current.
    int cycles_at_step = 0;

    CutsceneStep* CurrentStep() {
        return step_index < int(steps.size()) ? &steps[size_t(step_index)] : nullptr;
    }
};

struct CutsceneEvent {
    std::string name;
    CutsceneTrack* track = nullptr;
};

// Called with a step's CustomAction and CustomTarget when the step ends.
using CutsceneEventCallback = void (*)(const std::string& action, const std::string& target,
                                       CutsceneTrack* track, void* user);

// Whoever plays a cutscene (a room object, a popup): the actor kinds of the layers above reach
// it through the player that made them.
class CutsceneHost {
public:
    virtual ~CutsceneHost() = default;
};

class CutscenePlayer {
public:
    // A cutscene with more actors than this is refused.
    static constexpr int kMaxActors = int(limits::kActors);
    CutscenePlayer();
    virtual ~CutscenePlayer();
    CutscenePlayer(const CutscenePlayer&) = delete;
    CutscenePlayer& operator=(const CutscenePlayer&) = delete;

    // One frame of every track: the actor, then the current step (start, move, end).
    virtual void Update(float dt);
    // The started actors in ascending sort (equal sorts keep their order).
    virtual void Render(const math::Vec2& offset, float zoom);
    // Reads a cutscene file and appends its actors; what was loaded before stays.
    virtual bool Load(const std::string& path);

    void SetHost(CutsceneHost* host) { host_ = host; }
    CutsceneHost* GetHost() const { return host_; }
    // The player an actor's owner pointer names: the actors a player makes get it as their
    // owner; null for any other owner (a dialog's speakers, none).
    static CutscenePlayer* FromOwner(void* owner);

    void SetEventCallback(CutsceneEventCallback callback, void* user) {
        callback_ = callback;
        user_ = user;
    }
    bool IsFinished() const { return finished_; }
    // An event stays raised for the life of the player; raising it again keeps the first.
    void RaiseEvent(const std::string& name, CutsceneTrack* track);
    bool HasEvent(const std::string& name) const { return events_by_name_.Find(name) != nullptr; }
    const CutsceneEvent* FindEvent(const std::string& name) const {
        return events_by_name_.Find(name);
    }

    const std::string& GetPath() const { return path_; }
    const std::string& GetMusic() const { return music_; }
    const std::string& GetNextCutscene() const { return next_cutscene_; }
    const std::vector<std::unique_ptr<CutsceneTrack>>& GetTracks() const { return tracks_; }
    CutsceneTrack* FindTrack(const std::string& name) const;

private:
    void LoadActor(const std::string& name, const script::LuaObject& table);
    bool MayStart(CutsceneTrack& track, CutsceneStep& step);
    void StartStep(CutsceneTrack& track, CutsceneStep& step);
    void UpdateStep(CutsceneTrack& track, CutsceneStep& step, float dt);

    std::vector<std::unique_ptr<CutsceneEvent>> events_;
    num::NamedSet<CutsceneEvent> events_by_name_{false, true};
    CutsceneEventCallback callback_ = nullptr;
    void* user_ = nullptr;
    CutsceneHost* host_ = nullptr;
    std::string path_;
    std::string music_;
    std::string waypoints_;
    std::string next_cutscene_;
    std::vector<std::unique_ptr<CutsceneTrack>> tracks_;
    bool finished_ = false;
};
