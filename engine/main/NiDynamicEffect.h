#pragma once
// Base of the scene objects that change how others are drawn: lights and texture effects.
// An effect reaches the subtrees of the nodes it is attached to, except the subtrees of
// its unaffected objects. Node and effect keep their lists in step: attaching on either
// side enters both lists once.
#include <cstdint>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiPlainPtrList.h"

class NiDynamicEffect : public NiAVObject
{
    NI_DECLARE_CLASS_INFO

public:
    enum EffectType : int
    {
        AMBIENT_LIGHT = 0,
        DIRECTIONAL_LIGHT = 1,
        POINT_LIGHT = 2,
        SPOT_LIGHT = 3,
        TEXTURE_EFFECT = 4,
    };

    NiDynamicEffect();
    ~NiDynamicEffect() override;

    // Types 0-3 are lights.
    virtual int GetEffectType() const = 0;

    bool GetSwitch() const { return m_bOn; }
    void SetSwitch(bool on) { m_bOn = on; }
    // Orders the effects inside an effect state; drawn from a process-wide counter.
    std::uint32_t GetIndex() const { return m_uiIndex; }
    // Grows whenever the effect changes, so renderers can notice.
    std::uint32_t GetRevisionID() const { return m_uiRevision; }
    void IncrementRevisionID() { ++m_uiRevision; }

    void AttachAffectedNode(NiNode* node);
    void DetachAffectedNode(NiNode* node);
    void DetachAllAffectedNodes();
    const NiPlainPtrList<NiNode>& GetAffectedNodeList() const { return m_kAffectedNodes; }
    // Objects whose subtrees this effect must not reach (appended; no duplicates).
    void AddUnaffectedNode(NiAVObject* object);
    void RemoveUnaffectedNode(NiAVObject* object);
    bool IsUnaffectedNode(const NiAVObject* object) const;
    const NiPlainPtrList<NiAVObject>& GetUnaffectedNodeList() const { return m_kUnaffectedNodes; }

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    // Switch and revision; the copy draws its own index and has no node lists.
    void CopyMembers(NiDynamicEffect* clone, NiCloneContext& context);

private:
    bool m_bOn = true;
    std::uint32_t m_uiIndex;
    std::uint32_t m_uiRevision = 1;
    NiPlainPtrList<NiNode> m_kAffectedNodes;
    NiPlainPtrList<NiAVObject> m_kUnaffectedNodes;
};
