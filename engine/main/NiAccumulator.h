#pragma once
// Base of the render sorters. While a camera draws, visible geometry is offered to the
// renderer's sorter; geometry it takes is drawn when the sorted draw ends.
#include "engine/main/NiObject.h"

class NiCamera;
class NiGeometry;

class NiAccumulator : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiAccumulator() = default;
    ~NiAccumulator() override;

    // False while a sorted draw is in progress; otherwise it starts one for camera.
    virtual bool BeginSortedDraw(NiCamera* camera);
    virtual void EndSortedDraw();
    // True when the sorter took the geometry and will draw it.
    virtual bool RegisterObject(NiGeometry* geometry) = 0;

    // The camera of the sorted draw in progress, or null.
    NiCamera* GetCamera() const { return m_pkCamera; }

private:
    NiCamera* m_pkCamera = nullptr;
};
