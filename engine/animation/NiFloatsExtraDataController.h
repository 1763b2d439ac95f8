/*
 * Declares a controller that adds an array index to its extra-data base class, together with the
 * name text derived from that index. The overrides supply the float-specific parts: evaluation,
 * pose capture, blending and streaming.
 */
#pragma once
// Animates one entry of the float array of the extra-data entry named by the controller.
#include <cstdint>

#include "engine/animation/NiExtraDataController.h"

class NiFloatsExtraData;

class NiFloatsExtraDataController : public NiExtraDataController
{
    NI_DECLARE_CLASS_INFO

public:
    NiFloatsExtraDataController();
    ~NiFloatsExtraDataController() override;

    std::int32_t GetFloatsExtraDataIndex() const { return m_iFloatsExtraDataIndex; }
    // Use this for changes of the index, as it also discards the name built from the old one.
    void SetFloatsExtraDataIndex(std::int32_t index);

    void Update(float time) override;
    // "name[index]"; null without a name.
    const char* ControllerName() const override;
    // The animated entry; 0 outside the array.
    void ReadTargetValue(float& value) const;

    NiInterpolator* MakePoseInterpolator(std::uint16_t index) override;
    void CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                               float weightThreshold, std::uint8_t arraySize) override;
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    // Null when the target has no such entry or the entry is of another class; callers must test
    // for it.
    NiFloatsExtraData* Entry() const;

    // Position in the float array; -1 after construction, and a negative value means that nothing
    // is written.
    std::int32_t m_iFloatsExtraDataIndex;
    // Built on first request.
    mutable char* m_pcControllerName;
};
