#pragma once
// Sits on the root of an animated model and owns its sequences: binds each added one to
// the model's controllers through blend interpolators, updates the active ones every
// frame (the model's controllers then evaluate those blends) and offers the two-sequence
// transitions.
#include <cstdint>

#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRefPtrArray.h"
#include "engine/main/NiStringMap.h"
#include "engine/main/NiTimeController.h"

class NiAVObject;
class NiDefaultAVObjectPalette;
class NiControllerSequence;
class NiSceneStream;

class NiControllerManager : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    NiControllerManager();
    // Sets the target and builds the name palette from its subtree.
    NiControllerManager(NiAVObject* target, bool cumulative);
    ~NiControllerManager() override;

    // False when the sequence already has a manager or (with bind) cannot be bound; a
    // name renames it.
    bool AddSequence(NiControllerSequence* sequence, const char* name = nullptr, bool bind = true);
    // Top-level object index of a loaded KF stream (older clips converted), added and
    // bound; null when there is none or it cannot be bound.
    NiControllerSequence* AddSequenceFromStream(NiSceneStream& stream, std::uint32_t index, const char* name = nullptr);
    // Deactivates the sequence at once, unbinds it and hands it back; null when it is not
    // this manager's.
    NiRefPtr<NiControllerSequence> RemoveSequence(NiControllerSequence* sequence);

    // Slots up to the last used one; removed sequences leave null slots.
    std::uint32_t GetSequenceCount() const;
    NiControllerSequence* GetSequenceAt(std::uint32_t index) const;
    NiControllerSequence* GetSequenceByName(const char* name) const;

    bool CrossFadeSequences(NiControllerSequence* source, NiControllerSequence* destination, float duration,
                            std::uint8_t priority, bool startOver, float destinationWeight,
                            NiControllerSequence* destinationPartner);
    bool CrossFadeSequencesAtKey(NiControllerSequence* source, NiControllerSequence* destination, float duration,
                                 const char* keyName, std::uint8_t priority, float sourceWeight,
                                 float destinationWeight, NiControllerSequence* destinationPartner);
    bool MorphSequences(NiControllerSequence* source, NiControllerSequence* destination, float duration,
                        std::uint8_t priority, float sourceWeight, float destinationWeight);

    bool GetCumulative() const { return m_bCumulative; }
    void SetCumulative(bool cumulative) { m_bCumulative = cumulative; }
    NiDefaultAVObjectPalette* GetObjectPalette() const;
    void SetObjectPalette(NiDefaultAVObjectPalette* palette);

    void Update(float time) override;
    bool AcceptsTarget() const override;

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
    // Slot and index entry of a sequence that already has this manager.
    void Insert(NiControllerSequence* sequence);
    // The accumulation root name a sequence without one takes.
    void NameAccumRoot(NiControllerSequence* sequence) const;

    NiRefPtrArray<NiControllerSequence> m_kSequences;
    // Name -> slot, 37 buckets.
    NiTStringMap<std::uint32_t> m_kSequenceIndex;
    bool m_bCumulative = false;
    NiRefPtr<NiDefaultAVObjectPalette> m_spObjectPalette;
};
