#include "base/graphics/CFocusSystemImpl.h"

#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/GraphicObject.h"
#include "engine/main/NiAVObject.h"

CFocusSystemImpl::CFocusSystemImpl() = default;

CFocusSystemImpl::~CFocusSystemImpl()
{
    Shutdown();
}

void CFocusSystemImpl::Shutdown()
{
    m_spArrow = nullptr;
    m_kMarkers.clear();
    m_spGroundNode = nullptr;
}

void CFocusSystemImpl::SetGroundNode(NiAVObject* node)
{
    m_spGroundNode = node;
}

void CFocusSystemImpl::DrawOverlays(NiCamera* /*camera*/)
{
    drawsteps::Note("focus overlays");
}

void CFocusSystemImpl::DrawArrow(NiCamera* camera)
{
    if (m_spArrow && m_bShowArrow)
        m_spArrow->Draw(camera);
}

void CFocusSystemImpl::DrawSelection(NiCamera* camera, bool selected)
{
    if (!camera)
        return;
    const uint32 id = selected ? m_uiFocusId : (m_uiHighlightId != m_uiFocusId ? m_uiHighlightId : 0);
    if (id != 0)
        drawsteps::Note(selected ? "selection" : "highlight");
}

CFocusSystemImpl* FOCUSSYSTEM()
{
    return CFocusSystemImpl::Instance();
}
