#include "engine/main/NiScreenPolygon.h"

#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiRendererNotifyDrop.h"

NI_IMPLEMENT_CLASS_INFO(NiScreenPolygon, NiObject)

NiScreenPolygon::NiScreenPolygon() : m_spPropertyState(new NiPropertySet) {}

NiScreenPolygon::~NiScreenPolygon()
{
    NiRendererNotifyDrop::DropScreenPolygonData(this);
}

NiPropertySet* NiScreenPolygon::GetPropertyState() const
{
    return m_spPropertyState;
}

void NiScreenPolygon::Draw(NiRenderer& renderer)
{
    renderer.SetCurrentPropertyState(m_spPropertyState);
    renderer.SetCurrentEffectState(nullptr);
    renderer.DrawScreenPolygon(this);
}

NiObject* NiScreenPolygon::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiScreenPolygon;
    CopyMembers(clone, context);
    clone->m_spPropertyState = new NiPropertySet(*m_spPropertyState);
    return clone;
}
