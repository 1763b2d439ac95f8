#pragma once
// Animates one part of the texture transform of one map of its texturing property: a
// translation or scale component, or the rotation.
#include <cstdint>

#include "engine/animation/NiFloatInterpController.h"
#include "engine/main/NiTexturingProperty.h"

class NiTextureTransformController : public NiFloatInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    enum Operation : std::uint32_t
    {
        TT_TRANSLATE_U = 0,
        TT_TRANSLATE_V = 1,
        TT_ROTATE = 2,
        TT_SCALE_U = 3,
        TT_SCALE_V = 4,
    };

    NiTextureTransformController();
    ~NiTextureTransformController() override;
    NiTextureTransformController(const NiTextureTransformController&) = delete;
    NiTextureTransformController& operator=(const NiTextureTransformController&) = delete;

    // The map: shader map index when shaderMap, else standard map index.
    void SetAffectedMap(bool shaderMap, std::uint32_t index);
    void SetOperation(std::uint32_t operation);
    std::uint32_t GetOperation() const { return m_eOperation; }

    void SetTarget(NiObjectNET* target) override;
    void Update(float time) override;
    // "<shader>-<index>-TT_...".
    const char* ControllerName() const override;
    bool AcceptsInterpTarget(NiObjectNET* object) const override;
    void ReadTargetValue(float& value) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    // The map, looked up once per target; null when there is none.
    NiTexturingProperty::Map* ResolveMap() const;
    void ForgetName();

    mutable NiTexturingProperty::Map* m_pkMap;
    bool m_bShaderMap;
    std::uint32_t m_uiMapIndex;
    std::uint32_t m_eOperation;
    mutable char* m_pcControllerName;
};
