#pragma once
// A Width x Height rectangle spanned by two axes of a scene object (or of the system
// when there is none); particles crossing it bounce off, or slide along it when they
// end the frame on it.
#include "engine/main/NiPlacement.h"
#include "engine/particles/NiPSysCollider.h"

class NiAVObject;

class NiPSysPlanarCollider : public NiPSysCollider
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysPlanarCollider();
    NiPSysPlanarCollider(float bounce, bool spawnOnCollide, bool dieOnCollide,
                         NiPSysSpawnModifier* spawnModifier, NiAVObject* colliderObject, float width,
                         float height, const NiPoint3& xAxis, const NiPoint3& yAxis);

    NiPSysCollider* FindImpact(float t0, float& impactTime, NiPSysData* data, std::uint16_t index) override;
    void Resolve(float t1, NiPSysData* data, std::uint16_t index) override;
    void Prepare() override;

    NiAVObject* GetColliderObject() const { return m_pkColliderObject; }
    void SetColliderObject(NiAVObject* object) { m_pkColliderObject = object; }
    float GetWidth() const { return m_fWidth; }
    void SetWidth(float width) { m_fWidth = width; }
    float GetHeight() const { return m_fHeight; }
    void SetHeight(float height) { m_fHeight = height; }
    const NiPoint3& GetXAxis() const { return m_kXAxis; }
    void SetXAxis(const NiPoint3& axis) { m_kXAxis = axis; }
    const NiPoint3& GetYAxis() const { return m_kYAxis; }
    void SetYAxis(const NiPoint3& axis) { m_kYAxis = axis; }
    // Unit normal and constant of the prepared plane.
    const NiPoint3& GetNormal() const { return m_kNormal; }
    float GetConstant() const { return m_fConstant; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    bool Inside(const NiPoint3& point) const;

    NiAVObject* m_pkColliderObject = nullptr;
    float m_fWidth = 1.0f;
    float m_fHeight = 1.0f;
    NiPoint3 m_kXAxis = NiPoint3::UNIT_X;
    NiPoint3 m_kYAxis = NiPoint3::UNIT_Y;
    // The shape in the system's space, kept until a watched placement changes.
    NiPoint3 m_kNormal;
    float m_fConstant = 0.0f;
    NiPoint3 m_kOrigin;
    NiRotMatrix m_kRotation = NiRotMatrix::IDENTITY;
    float m_fHalfWidthSqr = 0.0f;
    float m_fHalfHeightSqr = 0.0f;
    NiPlacement m_kLastObjectWorld;
    NiPlacement m_kLastSystemWorld;
};
