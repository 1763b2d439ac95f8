#pragma once
// The colour-picking target's colour book: each pickable part drawn in a picking pass gets
// a colour of its own, and the colour read back names the part. With a colour picker the
// picker keeps the book and does the drawing target, the narrowed camera and the read-back.
#include <map>

#include "base/graphics/ColorPicker.h"
#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"

class NiAVObject;
class NiCamera;

class PickingTarget
{
public:
    static constexpr uint32 kFirstColor = 4;
    static constexpr uint32 kColorStep = 4;

    PickingTarget() = default;
    explicit PickingTarget(ColorPicker* picker) : m_spPicker(picker) {}

    void BeginPick(NiCamera* camera, int32 x, int32 y);
    // A fresh colour for node (not owned), remembered under the counter value it shows.
    NiColorA NextColor(NiAVObject* node);
    // The node of the colour under the point, or none.
    NiAVObject* EndPick();
    bool IsDeviceLost() const { return !m_spPicker || m_spPicker->IsDeviceLost(); }

    NiRefPtr<ColorPicker> m_spPicker;

    uint32 m_uiNextColor = kFirstColor;
    std::map<uint32, NiAVObject*> m_kNodes;
};
