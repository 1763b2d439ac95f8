#pragma once
// Plays one character described by a KFM document: loads the model with a controller
// manager on its root, loads the KF clips on demand keyed by event code, and each frame
// moves towards the sequence the caller names through the document's transitions (blend
// at text keys, morph, cross-fade, chains of intermediate sequences). Layered sequences
// play on top. Events (activated, deactivated, text key, end) are predicted and reported
// to a listener.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/animation/NiCodeMap.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"

class NiAnimatorCallback;
class NiAnimatorListener;
class NiAVObject;
class NiBoneLODController;
class NiControllerManager;
class NiControllerSequence;
class NiKfmDocument;
class NiKfmTransition;
class NiNodePool;
class NiSceneStream;

class NiCharacterAnimator : public NiRefObject
{
public:
    static constexpr std::int32_t kNoCode = -2;
    // In a callback registration: every sequence.
    static constexpr std::int32_t kAnyCode = -1;

    enum TransitionState : std::uint32_t
    {
        NO_TRANSITION = 0,
        BLENDING = 1,
        MORPHING = 2,
        CROSSFADING = 3,
    };

    ~NiCharacterAnimator() override;
    NiCharacterAnimator(const NiCharacterAnimator&) = delete;
    NiCharacterAnimator& operator=(const NiCharacterAnimator&) = delete;

    // Loads the KFM file (system text) and builds the character; null on any error.
    // Without a stream a temporary one loads the files.
    static NiRefPtr<NiCharacterAnimator> Create(const char* kfmFile, bool cumulative, bool loadAll,
                                                NiSceneStream* stream);
    // The document's base path becomes the folder of kfmFile.
    static NiRefPtr<NiCharacterAnimator> CreateFromDocument(NiKfmDocument* document, const char* kfmFile,
                                                            bool cumulative, bool loadAll, NiSceneStream* stream);

    // Loads the model and puts a new manager on its root; sequences of a previous
    // manager move over.
    bool BuildModel(bool cumulative, NiSceneStream& stream);
    // loadFile: the stream loads the code's KF file first; else its loaded objects are used.
    bool LoadSequence(std::int32_t code, bool loadFile, NiSceneStream* stream);
    // Every code of the document; codes sharing a KF file share one load.
    void LoadAllSequences(NiSceneStream* stream);
    bool UnloadSequence(std::int32_t code);

    // -2 (none) or a loaded code; false for a code not loaded.
    bool SetTargetSequence(std::int32_t code);
    // Deactivates every sequence and returns the main track to idle.
    void Reset();
    void Update(float time);
    // During a cross-fade: turn back to the current sequence or go on to another one.
    bool RetargetDuringCrossFade(std::int32_t code, bool smooth, bool keepTiming);

    bool ActivateLayer(std::int32_t code, std::uint8_t priority, bool startOver, float weight, float easeIn,
                       std::int32_t syncCode);
    bool DeactivateLayer(std::int32_t code, float easeOut);

    // name: the text key of type-2 registrations (may be null).
    void RegisterCallback(std::uint32_t type, std::int32_t code, const char* name);
    void UnregisterCallback(std::uint32_t type, std::int32_t code, const char* name);

    // A new animator on a copy of the model, sharing the document, listener and callbacks.
    NiRefPtr<NiCharacterAnimator> Clone() const;

    // The listener is not counted.
    void SetListener(NiAnimatorListener* listener) { m_pkListener = listener; }
    NiAnimatorListener* GetListener() const { return m_pkListener; }

    std::int32_t GetTargetID() const { return m_iTargetID; }
    std::uint32_t GetTransitionState() const { return m_eTransition; }
    std::int32_t GetCurrentID() const { return m_iCurrentID; }
    std::int32_t GetNextID() const { return m_iNextID; }
    NiControllerSequence* GetSequence(std::int32_t code) const;
    NiKfmDocument* GetDocument() const { return m_spDocument; }
    NiAVObject* GetModelRoot() const { return m_spModelRoot; }
    NiControllerManager* GetManager() const { return m_spManager; }
    NiBoneLODController* GetBoneLOD() const { return m_spBoneLOD; }
    const std::vector<std::int32_t>& GetLayerIDs() const { return m_kLayerIDs; }
    bool IsInChain() const { return m_bInChain; }
    float GetTransitionStart() const { return m_fTransStart; }
    float GetTransitionEnd() const { return m_fTransEnd; }
    // The earliest predicted event; FLT_MAX when none.
    float GetNextEventTime() const { return m_fNextEventTime; }

    // Predictions (scene time; -FLT_MAX = not predictable), by event type.
    float PredictEventTime(std::uint32_t type, std::int32_t code, const char* name) const;

private:
    // When a sequence of the main track becomes current and at which sequence time; and
    // when the main track leaves it (FLT_MAX = not planned).
    struct Stint
    {
        std::int32_t m_iCode;
        NiControllerSequence* m_pkSequence;
        float m_fBegin;
        float m_fSeqTimeAtBegin;
        float m_fEnd;
    };

    explicit NiCharacterAnimator(NiKfmDocument* document);

    void ResetMainTrack();
    void UpdateMainTrack(float time);
    // Starts the document's transition from the current sequence to code; false when
    // there is none.
    bool StartTransition(float time, std::int32_t code);
    // The running transition's fades timed from its start.
    void StartFadeClocks(float time);
    // A transition that the manager refused becomes an immediate switch.
    void SwitchAtOnce(float time, std::int32_t code, NiControllerSequence* sequence);
    void BecomeCurrent(float time, std::int32_t code, NiControllerSequence* sequence);
    void EndChain();
    void FireNow(std::uint32_t type, std::int32_t code, float time);

    void RescheduleEvents();
    void ScheduleEvent(NiAnimatorCallback* callback, std::int32_t code);
    void ProcessEvents();
    void ClearPendingEvents();

    float TimeOfKey(std::int32_t code, const char* key) const;
    float TimeBecomesCurrent(std::int32_t code) const;
    float TimeStopsBeingCurrent(std::int32_t code) const;
    bool IsLayer(std::int32_t code) const;
    // The main track from the next sequence on: the running transition's destination,
    // then each queued chain step.
    std::vector<Stint> PlanMainTrack() const;
    // Plans the document's transition from source (current from sceneTime at seqTime)
    // to dest: when it starts and ends, and the destination's time at its end. False
    // when it never starts.
    bool PlanTransition(NiControllerSequence* source, float sceneTime, float seqTime, NiControllerSequence* dest,
                        const NiKfmTransition& transition, float& start, float& end, float& destSeqTime) const;
    // The scene time at which the key is next passed by a sequence that is at seqTime at
    // sceneTime; -FLT_MAX when it has no such key ahead.
    static float KeyTimeAfter(const NiControllerSequence& sequence, const char* key, float sceneTime, float seqTime);

    NiRefPtr<NiKfmDocument> m_spDocument;
    NiRefPtr<NiAVObject> m_spModelRoot;
    NiRefPtr<NiControllerManager> m_spManager;
    NiRefPtr<NiBoneLODController> m_spBoneLOD;
    NiAnimatorListener* m_pkListener = nullptr;
    // The manager holds the references.
    NiCodeMap<NiControllerSequence*> m_kSequencesByID;

    std::int32_t m_iTargetID;
    float m_fTime;
    bool m_bEventsDirty = false;
    float m_fNextEventTime;
    std::uint32_t m_eTransition;
    bool m_bWaitingForKey;
    // The running blend began at its source key (its stop has been predicted there).
    bool m_bStartedAtKey = false;
    float m_fTransStart;
    float m_fTransEnd;
    float m_fSourceSeqTime;
    // Text of the document's key pair (the document outlives the transition).
    const char* m_pcDestKey;
    std::int32_t m_iCurrentID;
    NiControllerSequence* m_pkCurrent;
    std::int32_t m_iNextID;
    NiControllerSequence* m_pkNext;
    bool m_bInChain;
    float m_fChainStepEnd;
    std::deque<std::int32_t> m_kChainCodes;
    std::deque<float> m_kChainDurations;

    // A predicted event in a node of the library's pool: the next event, its registration
    // (one reference held; the event type is the registration's), and its time and code.
    struct PendingEvent;

    std::vector<NiRefPtr<NiAnimatorCallback>> m_kCallbacks;
    // Ascending by time, equal times in insertion order.
    PendingEvent* m_pkPending = nullptr;
    std::vector<std::int32_t> m_kLayerIDs;
};
