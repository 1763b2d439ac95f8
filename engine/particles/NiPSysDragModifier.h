/*
 * Declares the drag modifier: its settings, their accessors and the overrides for cloning,
 * streaming and comparison. With the default ranges the drag reaches every finite distance, but
 * nothing happens until a drag object is set.
 */
#pragma once
// Slows particles along an axis of a scene object by a percentage per 1/30 s, fading out
// between Range and RangeFalloff from the object.
#include "engine/main/NiPoint3.h"
#include "engine/particles/NiPSysModifier.h"

class NiPSysDragModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysDragModifier() = default;
    NiPSysDragModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;

    // Not counted: the scene holds it.
    NiAVObject* GetDragObject() const { return m_pkDragObject; }
    void SetDragObject(NiAVObject* object) { m_pkDragObject = object; }
    const NiPoint3& GetDragAxis() const { return m_kDragAxis; }
    void SetDragAxis(const NiPoint3& axis) { m_kDragAxis = axis; }
    float GetPercentage() const { return m_fPercentage; }
    void SetPercentage(float value) { m_fPercentage = value; }
    float GetRange() const { return m_fRange; }
    void SetRange(float value) { m_fRange = value; }
    float GetRangeFalloff() const { return m_fRangeFalloff; }
    void SetRangeFalloff(float value) { m_fRangeFalloff = value; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    // May be null, which makes Update do nothing. The object must outlive its use here.
    NiAVObject* m_pkDragObject = nullptr;
    // In the drag object's own space; the length does not matter, since Update normalises the
    // rotated axis.
    NiPoint3 m_kDragAxis = NiPoint3::UNIT_X;
    // Zero or less turns the drag off.
    float m_fPercentage = 0.05f;
    // The largest finite float, so by default no finite distance lies beyond it.
    float m_fRange = 3.4028235e38f;
    // Matters only for particles farther away than Range.
    float m_fRangeFalloff = 3.4028235e38f;
};
