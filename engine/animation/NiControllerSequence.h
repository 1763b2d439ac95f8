#pragma once
// One named animation clip: interpolators, each with a description of the scene value it
// animates, plus timing, weight, text keys and an optional accumulation root. A controller
// manager binds the records to its model's controllers through blend interpolators; every
// frame an active sequence feeds its weight, ease spinner and time into them. Easing,
// cross-fades and morphs (two sequences kept in step by their "morph:" text keys) are
// states of this machine.
#include <cfloat>
#include <cstdint>

#include "engine/animation/NiStringPalette.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiRefPtr.h"

class NiAVObject;
class NiBlendInterpolator;
class NiControllerManager;
class NiInterpController;
class NiInterpolator;
class NiObjectNET;
class NiSceneStream;
class NiSequence;
class NiTextKeyExtraData;
class NiTimeController;

class NiControllerSequence : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    enum CycleType : std::uint32_t
    {
        LOOP = 0,
        // Any other value clamps too; this one is written.
        CLAMP = 2,
    };
    enum AnimState : std::uint32_t
    {
        INACTIVE = 0,
        PLAYING = 1,
        EASING_IN = 2,
        EASING_OUT = 3,
        // Source of a cross-fade or morph.
        FADING_OUT = 4,
        // Destination of a cross-fade or morph.
        FADING_IN = 5,
        // A morph source whose partner is aligned at its next update.
        MORPH_PENDING = 6,
    };
    static constexpr std::uint8_t kNoBlendIndex = 255;
    // Palette bytes reserved per record slot, so that names rarely grow it.
    static constexpr std::uint32_t kPaletteBytesPerRecord = 320;

    // One interpolator slot.
    struct InterpRecord
    {
        NiRefPtr<NiInterpolator> m_spInterp;
        NiRefPtr<NiInterpController> m_spCtlr;
        // The controller's blend interpolator this one feeds (not counted).
        NiBlendInterpolator* m_pkBlend = nullptr;
        std::uint8_t m_ucBlendIndex = kNoBlendIndex;
    };

    // What a record animates, as offsets of texts in a string palette (none: kNoOffset).
    struct IDTag
    {
        static constexpr std::uint32_t kNoOffset = 0xFFFFFFFFu;

        NiRefPtr<NiStringPalette> m_spPalette;
        std::uint32_t m_uiNodeName = kNoOffset;
        std::uint32_t m_uiPropertyType = kNoOffset;
        std::uint32_t m_uiCtlrType = kNoOffset;
        std::uint32_t m_uiCtlrID = kNoOffset;
        std::uint32_t m_uiInterpID = kNoOffset;

        // The text at offset in the palette; null for none or an offset outside it.
        const char* Text(std::uint32_t offset) const;
        const char* GetNodeName() const { return Text(m_uiNodeName); }
        const char* GetPropertyType() const { return Text(m_uiPropertyType); }
        const char* GetCtlrType() const { return Text(m_uiCtlrType); }
        const char* GetCtlrID() const { return Text(m_uiCtlrID); }
        const char* GetInterpID() const { return Text(m_uiInterpID); }
        void ClearOffsets();
    };

    NiControllerSequence();
    // Creates both arrays when recordCount is not 0, with a new palette of recordCount x
    // 320 bytes when none is given.
    NiControllerSequence(const char* name, std::uint32_t recordCount, std::uint32_t growBy,
                         NiStringPalette* palette = nullptr);
    ~NiControllerSequence() override;
    NiControllerSequence(const NiControllerSequence&) = delete;
    NiControllerSequence& operator=(const NiControllerSequence&) = delete;

    // --- records -------------------------------------------------------------------------
    // targetText: the node name, or node name "\nPROP\n" property class name. One record per
    // interpolator slot of the controller; false when one cannot be added.
    bool AddController(const char* targetText, NiInterpController* controller);
    // The index of the record used (the first free one; the arrays grow by the grow-by),
    // -1 when the sequence is full and cannot grow.
    std::int32_t AddInterpolatorRecord(NiInterpolator* interpolator, const IDTag& tag);
    // Empties the record and returns its interpolator.
    NiRefPtr<NiInterpolator> TakeInterpolator(std::uint32_t index);
    // A new text (delete[] it) in the form AddController takes; null for a free record.
    char* TargetText(std::uint32_t index) const;
    // For clips of old files: the controller takes the sequence's cycle, frequency and
    // phase and plays forwards, then is added. Only interpolator controllers are taken.
    bool AddControllerForLegacyData(const char* targetText, NiTimeController* controller);

    std::uint32_t GetRecordCount() const { return m_uiRecordCount; }
    std::uint32_t GetRecordGrowBy() const { return m_uiRecordGrowBy; }
    // Null outside the array.
    const InterpRecord* GetRecord(std::uint32_t index) const;
    const IDTag* GetTag(std::uint32_t index) const;
    NiInterpolator* GetInterpolatorAt(std::uint32_t index) const;
    NiInterpController* GetControllerAt(std::uint32_t index) const;
    NiBlendInterpolator* GetBlendAt(std::uint32_t index) const;
    // For the manager's binding: the controller and blend interpolator record index feeds.
    void SetRecordBinding(std::uint32_t index, NiInterpController* controller, NiBlendInterpolator* blend);

    // --- binding -------------------------------------------------------------------------
    // Binds every record to the controller it names below the manager's target through
    // that controller's blend interpolator. Called by the manager once it is set.
    bool BindToManager(NiAVObject* sceneRoot);
    // Forgets every record's controller and blend interpolator (the manager lets go).
    void ClearBindings();

    // --- text keys -----------------------------------------------------------------------
    // The first key of that name; -FLT_MAX when there is none.
    float FindKeyTime(const char* name) const;
    // The scene time at which the named key is next reached; -FLT_MAX without such a key.
    float SceneTimeOfKey(const char* name, float sceneTime);
    // Whether both sequences have "morph:" keys and each one has a partner of equal name.
    bool MorphKeysMatch(const NiControllerSequence& other) const;
    // This sequence's time that matches other's at input time t, by the "morph:" keys.
    float PartnerAlignedTime(NiControllerSequence& other, float t);

    // --- playback ------------------------------------------------------------------------
    bool Activate(std::uint8_t priority, bool startOver, float weight, float easeIn,
                  NiControllerSequence* partner, bool transition);
    bool Deactivate(float easeOut, bool transition);
    bool CrossFade(NiControllerSequence* destination, float duration, float destinationTime, std::uint8_t priority,
                   float sourceWeight, float destinationWeight, NiControllerSequence* destinationPartner);
    bool CrossFadeAtKey(NiControllerSequence* destination, float duration, const char* keyName,
                        std::uint8_t priority, float sourceWeight, float destinationWeight,
                        NiControllerSequence* destinationPartner);
    bool MorphInto(NiControllerSequence* destination, float duration, std::uint8_t priority, float sourceWeight,
                   float destinationWeight);
    // Advances the state to scene time t; with apply, feeds weight, ease and time into the
    // blend interpolators.
    void Update(float t, bool apply);
    // The sequence time of input time t (loop or clamp); with store, remembered.
    float ComputeSequenceTime(float t, bool store);
    // Starts a not yet started ease as if it had begun elapsed seconds before time.
    void BackdateEase(float time, float elapsed);

    // --- fields --------------------------------------------------------------------------
    const char* GetName() const { return m_pcSeqName; }
    void SetName(const char* name);
    const char* GetAccumRootName() const { return m_pcAccumRootName; }
    void SetAccumRootName(const char* name);
    NiAVObject* GetAccumRoot() const { return m_pkAccumRoot; }
    float GetWeight() const { return m_fWeight; }
    void SetWeight(float weight) { m_fWeight = weight; }
    NiTextKeyExtraData* GetTextKeys() const { return m_spTextKeys; }
    void SetTextKeys(NiTextKeyExtraData* keys);
    CycleType GetCycleType() const { return m_eCycle == LOOP ? LOOP : CLAMP; }
    void SetCycleType(CycleType cycle) { m_eCycle = cycle; }
    float GetFrequency() const { return m_fSeqFrequency; }
    void SetFrequency(float frequency) { m_fSeqFrequency = frequency; }
    float GetPhase() const { return m_fSeqPhase; }
    void SetPhase(float phase) { m_fSeqPhase = phase; }
    float GetBeginKeyTime() const { return m_fBeginKeyTime; }
    void SetBeginKeyTime(float time) { m_fBeginKeyTime = time; }
    float GetEndKeyTime() const { return m_fEndKeyTime; }
    void SetEndKeyTime(float time) { m_fEndKeyTime = time; }
    float GetLastInputTime() const { return m_fLastInputTime; }
    float GetLastScaledTime() const { return m_fLastScaledTime; }
    float GetLastSeqTime() const { return m_fLastSeqTime; }
    float GetTimeOffset() const { return m_fTimeOffset; }
    void SetTimeOffset(float offset) { m_fTimeOffset = offset; }
    float GetEaseStart() const { return m_fEaseStart; }
    float GetEaseEnd() const { return m_fEaseEnd; }
    float GetPendingTime() const { return m_fPendingTime; }
    AnimState GetState() const { return static_cast<AnimState>(m_eState); }
    NiControllerManager* GetManager() const { return m_pkManager; }
    // The manager only; a sequence belongs to at most one.
    void SetManager(NiControllerManager* manager) { m_pkManager = manager; }
    NiControllerSequence* GetPartner() const { return m_pkPartner; }
    NiStringPalette* GetPalette() const { return m_spPalette; }

    // --- clips of older files --------------------------------------------------------------
    // A new sequence playing the controllers of an old clip.
    static NiRefPtr<NiControllerSequence> ControllerSequenceFromSequence(NiSequence* sequence);
    // Top-level object index of a loaded KF stream as a sequence (older clips converted);
    // null when there is none.
    static NiRefPtr<NiControllerSequence> ControllerSequenceFromStream(NiSceneStream& stream, std::uint32_t index);

    // --- engine object -------------------------------------------------------------------
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;
    void AfterResolveLinks(NiSceneStream& stream) override;

private:
    struct LegacyRecords;

    void AttachToBlends(std::uint8_t priority);
    void DetachFromBlends();
    void ApplyToBlends(float weight, float ease, float time);
    // Begins a fade or ease of duration seconds in state.
    void StartEase(AnimState state, float duration);
    bool PartnerChainHas(const NiControllerSequence* partner) const;
    // The palette's text at offset, null for none.
    std::uint32_t AddText(const char* text);
    void ResizeRecords(std::uint32_t count);
    bool BindRecord(std::uint32_t index, bool& targetGiven);
    void SortRecordsByBlend();
    void ConvertLegacyRecords();
    void LoadLegacyRecords(NiSceneStream& stream);
    void LoadTag(NiSceneStream& stream, IDTag& tag);

    char* m_pcSeqName = nullptr;
    std::uint32_t m_uiRecordCount = 0;
    std::uint32_t m_uiRecordGrowBy = 0;
    InterpRecord* m_pkRecords = nullptr;
    IDTag* m_pkTags = nullptr;
    float m_fWeight = 1.0f;
    NiRefPtr<NiTextKeyExtraData> m_spTextKeys;
    std::uint32_t m_eCycle = LOOP;
    float m_fSeqFrequency = 1.0f;
    float m_fSeqPhase = 0.0f;
    float m_fBeginKeyTime = FLT_MAX;
    float m_fEndKeyTime = -FLT_MAX;
    float m_fLastInputTime = -FLT_MAX;
    float m_fLastScaledTime = -FLT_MAX;
    float m_fLastSeqTime = -FLT_MAX;
    NiControllerManager* m_pkManager = nullptr;
    std::uint32_t m_eState = INACTIVE;
    float m_fTimeOffset = -FLT_MAX;
    float m_fEaseStart = -FLT_MAX;
    float m_fEaseEnd = -FLT_MAX;
    float m_fPendingTime = -FLT_MAX;
    NiControllerSequence* m_pkPartner = nullptr;
    char* m_pcAccumRootName = nullptr;
    NiAVObject* m_pkAccumRoot = nullptr;
    NiRefPtr<NiStringPalette> m_spPalette;
    // Node names and controllers of an old file between reading and conversion.
    LegacyRecords* m_pkLegacy = nullptr;
};
