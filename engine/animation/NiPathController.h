#pragma once
// The older form of the path interpolator: moves its target along the curve of its path
// keys as its percent keys say, turning it to follow the curve when asked, and writes the
// result straight into the target's local translation and rotation. Files before
// 10.1.0.104 that hold one are converted after loading.
#include <cstdint>

#include "engine/animation/NiPathEvaluator.h"
#include "engine/main/NiTimeController.h"

class NiPathController : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    NiPathController();
    ~NiPathController() override;

    // The settings and the cached path (flags of NiPathEvaluator).
    NiPathEvaluator& GetPath() { return m_kPath; }
    const NiPathEvaluator& GetPath() const { return m_kPath; }
    NiAnimationKey* GetPathKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
    {
        return m_kPath.GetPathKeys(count, type, keySize);
    }

    void Update(float time) override;
    bool AnimatesTransform() const override { return true; }
    // A scene object.
    bool AcceptsTarget() const override;

    // The copy gets its own copies of the data.
    NiObject* MakeClone(NiCloneContext& context) override;
    // Files before 10.0.1.2 keep the option bits in the controller flags, from bit 5.
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiPathController* clone, NiCloneContext& context);

private:
    NiPathEvaluator m_kPath;
};
