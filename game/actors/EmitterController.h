#pragma once
// The emitters of a location: objects that create other objects from data templates, a
// burst when they join, more on updates while they are permanent, and one each after a
// location has loaded while their kind is below its global minimum. Every count lives in
// the objects: an emitter and what it made are linked, so what it made and what still
// lives are read from its LINKEDOBJECTS. Nothing is made on a network client or while a
// recording is replayed (the replay brings the recorded objects itself). The user's animal
// limit is the game's (ActorHost::IsUserAnimalLimitReached).
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class EmitterController : public AIController
{
public:
    static constexpr float kDefaultChance = 1.0f;

    // Reads "chanceemission", the chance of an emitter without CHANCEEMISSION.
    bool Initialize() override;
    // The join burst: EMITTERCOUNT attempts (1 without it), less the links the emitter holds
    // already (an emitter loaded with what it made); false, nothing done, on a network client
    // or during a replay.
    bool OnAddObject(GameObjectPtr emitter) override;
    // Update (emitter, false), except on a network client or during a replay.
    void OnUpdate(GameObjectPtr emitter) override;

    // One decision: a permanent emitter (or any, when forced) that keeps fewer than
    // EMITTERCOUNT of its template alive draws a chance and emits on success, or anyway while
    // its kind is below its global minimum.
    void Update(GameObjectPtr emitter, bool force);
    // One object of the selected template at the emitter's place, if the limits allow.
    void Emit(GameObjectPtr emitter);

    // The emitter's linked objects that still exist and are of its selected template; 0 when
    // no template is selected.
    uint32 CountLivingEmitted(const GameObjectPtr& emitter) const;
    // The sum over the controller's emitters of that object name and folder.
    uint32 CountKindEmitted(const WString& name, const WString& folder) const;
    // True without EMITTERGLOBALMIN.
    bool IsGlobalMinimumReached(const GameObjectPtr& emitter) const;
    // False without EMITTERGLOBALMAX.
    bool IsGlobalMaximumReached(const GameObjectPtr& emitter) const;
    // Every link counts, also one to an object that is gone; false without EMITTERMAX.
    bool IsLocalMaximumReached(const GameObjectPtr& emitter) const;

    // After a location's objects are loaded: each emitter with EMITTERGLOBALMIN, in random
    // order, gets one forced update. Nothing without an "emitter" controller, on a network
    // client or during a replay.
    static void FillGlobalMinimums();

    float m_fDefaultChance = kDefaultChance;

private:
    // The template an emitter makes now, by the current state's place in EMITTERSTATE.
    struct Selection
    {
        WString name;
        WString folder;
    };
    // False when the state is not listed or a list lacks the entry.
    static bool SelectTemplate(const GameObject& emitter, Selection& out);
    // One draw of the generator against the emitter's chance (capped at 1).
    bool Attempt(const GameObject& emitter) const;
    // Nothing happens on a network client or while a recording is replayed.
    static bool IsHeldBack();
};
