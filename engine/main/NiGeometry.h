#pragma once
// The scene-graph leaf that is drawn. It keeps the property and effect states pushed down
// to it; when a camera finds it visible it offers itself to the renderer's sorter and is
// drawn at once when the sorter does not take it. The concrete classes choose the
// renderer's drawing operation in DrawNow.
#include <cstdint>

#include "engine/main/NiAVObject.h"

class NiGeometry : public NiAVObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiGeometry();
    ~NiGeometry() override;

    // Hands the renderer the two states and the plane mask and prepares the controllers'
    // targets; subclasses then draw.
    virtual void DrawNow(NiRenderer& renderer);

    NiPropertySet* GetPropertyState() const;
    NiDynamicEffectState* GetEffectState() const;
    // The camera's active culling planes when this was last found visible.
    std::uint32_t GetActivePlaneMask() const { return m_uiActivePlaneMask; }

    void PushPropertiesDown(NiPropertySet* state) override;
    void PushEffectsDown(NiDynamicEffectState* state) override;
    void MarkVisible(NiCamera& camera) override;

private:
    NiRefPtr<NiPropertySet> m_spPropertyState;
    NiRefPtr<NiDynamicEffectState> m_spEffectState;
    std::uint32_t m_uiActivePlaneMask = 63;
};
