#pragma once
// The scene object of an actor resource (kind 6): a clone of the registry entry's actor
// manager, whose model it places and animates. It switches the skeleton's level of detail
// with the camera distance, bends named spine and head bones, shows named parts of its own
// model as limbs, chooses a skinning shader from its textures, and plays the requested
// animation with fallbacks, layered sequences and sequences loaded on demand (the
// animation half lives in GraphicObjectKFMAnimation.cpp).
#include <map>
#include <set>

#include "base/graphics/AnimationCallback.h"
#include "base/graphics/GraphicObject.h"

class NiControllerSequence;
class NiKfmDocument;
class NiLODNode;
class NiMultiTargetTransformController;
class NiRangeLODData;

class GraphicObjectKFM : public GraphicObject
{
public:
    struct BoneBend
    {
        String m_sBone;
        float m_fX = 0.0f;
        float m_fY = 0.0f;
        float m_fZ = 0.0f;
        uint8 m_bApplied = 0;
    };

    GraphicObjectKFM(const WString& folder, const WString& name);
    ~GraphicObjectKFM() override;

    bool Unload() override;
    void Update(float time, NiCamera* camera) override;
    // Runs the actor manager to time (scaled by the object's time scale), then unloads the
    // sequences whose use has ended.
    void AdvanceAnimation(float time) override;
    int32 GetBoneLodLevel() const override;
    int32 GetBoneLodCount() const override;
    // Shows the named part of the own model as the limb of key: one node, or one per bone
    // level read from the parts' "UserPropBuffer" texts.
    bool AttachByReference(uint32 key, const String& partName, const WString& name, const WString& folder,
                           const STDvector<int32>& hideGroups) override;
    // Hides such a limb again; false for any other attachment.
    bool ForceDetach(uint32 key) override;
    bool Build(GraphicDataEntry* entry, const WString& normalMapName) override;
    // A skinning shader from the fur, normal-map and special companions of the textures;
    // node null lays nothing.
    int32 ChooseShader(const WString& name, const WString& folder, const WString& hint, NiAVObject* node) override;
    // "HD" for levels 0 and 1, "LOD" for 2 and 3, else (or when missing) the first
    // triangle geometry.
    NiAVObject* GetRoot(int32 level) const override;
    NiCharacterAnimator* GetActorManager() const override;
    // Main geometry into m_kGeometry, named parts into m_NamedParts (hidden).
    void CollectGeometry() override;

    void SetBendSpineBones(const STDvector<String>& bones) { m_BendSpineBones = bones; }
    void SetBendHeadBones(const STDvector<String>& bones) { m_BendHeadBones = bones; }
    // Fills the ranges the data has from the detail, third and fourth distances.
    void SetupLodRanges(NiRangeLODData& ranges) const;

    // ---- Animation control ------------------------------------------------------------
    // time may be null; force advances the animation to it at once.
    void SetAnimation(int32 code, bool direct, const float* time, bool force);
    void SetLayeredAnimations(const STDvector<uint32>& codes, const STDvector<float>& weights);
    void SetBoneScales(const STDvector<String>& names, const STDvector<float>& scales);
    // The names of the bones SetBoneScales can scale, in the skeleton's order.
    void GetBoneNames(STDvector<String>& out) const;
    bool SyncAnimationWithParent(GraphicObjectKFM* parent);
    void StopLayeredAnimations();
    NiControllerSequence* StartLayeredAnimation(int32 code, float weight);
    void StopLayeredAnimation(int32 code);
    bool SetLayeredWeight(int32 code, float weight);
    NiControllerSequence* FindOrLoadSequence(bool load, int32 code);
    // Jump, the enter and leave animations and the ten basic ones: never loaded on demand.
    static bool IsResidentAnimation(int32 code);
    void MarkSequenceInUse(int32 code, bool followChain);
    bool LoadChainSequences(int32 from, NiKfmDocument* document, int32 to);
    void AddUnloadCandidate(int32 code);
    void UnloadCandidates();

    AnimationCallback m_AnimationCallback;
    NiRefPtr<NiCharacterAnimator> m_spActorManager;
    int32 m_iRequestedAnimation = 0;
    NiRefPtr<NiMultiTargetTransformController> m_spTransformController;
    uint8 m_bBoneScalesDirty = 0;
    // Every animation request advances the animation at once, as a forced one does.
    uint8 m_bForceAnimation = 0;
    STDvector<String> m_BendSpineBones;
    STDvector<String> m_BendHeadBones;
    STDvector<BoneBend> m_BoneBends;
    std::set<uint32> m_LayeredSequences;
    std::set<uint32> m_UnloadCandidates;
    // Part name (lower case) -> the nodes carrying it, one per model level; not owned.
    std::map<String, STDvector<NiNode*>> m_NamedParts;

private:
    void CollectModelGeometry(NiAVObject* node, const String& parentName, const String& prefix);
    void HideModelParts();
    void CollectBoneBends();
    bool ApplyBoneBends(NiAVObject* node, int32 remaining, bool recompute);
    // The bone-level node of a by-reference limb for the current level, kept in range.
    void ShowLimbsOfLevel();

    // The level-of-detail probe (also listed in m_kLodNodes); never part of the scene.
    NiRefPtr<NiLODNode> m_spLodProbe;
};
