#pragma once
// A flat polygon a camera draws over its scene, with its own property state. So far it
// only draws itself: a new polygon has the default properties.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiPropertySet;
class NiRenderer;

class NiScreenPolygon : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiScreenPolygon();
    // Tells the current renderer to drop its data for this polygon first.
    ~NiScreenPolygon() override;

    NiPropertySet* GetPropertyState() const;
    // Maintained by the renderer; bit 0 asks it to refresh what it made.
    std::uint16_t GetChangeMarks() const { return m_usChangeMarks; }
    void SetChangeMarks(std::uint16_t marks) { m_usChangeMarks = marks; }
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* data) { m_pvRendererData = data; }

    // Makes the polygon's properties current (and no effects) and has the renderer draw it.
    void Draw(NiRenderer& renderer);

    NiObject* MakeClone(NiCloneContext& context) override;

private:
    NiRefPtr<NiPropertySet> m_spPropertyState;
    std::uint16_t m_usChangeMarks = 0;
    void* m_pvRendererData = nullptr;
};
