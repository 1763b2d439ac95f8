#pragma once
// The older controller that rolls its target about its local Z axis by the angle of its
// float keys (radians). The roll multiplies whatever rotation the target holds, so it
// stays bounded only behind a controller that sets the rotation every frame. Files
// before 10.1.0.104 that pair it with a look-at controller are converted after loading.
#include "engine/animation/NiFloatController.h"

class NiRollController : public NiFloatController
{
    NI_DECLARE_CLASS_INFO

public:
    NiRollController();
    ~NiRollController() override;

    void Update(float time) override;
    bool AnimatesTransform() const override { return true; }
    // A scene object.
    bool AcceptsTarget() const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiRollController* clone, NiCloneContext& context);
};
