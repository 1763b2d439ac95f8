/*
 * The stored camera doubles as the in-progress mark, so a second begin is refused until the end
 * clears it.
 */
#include "engine/main/NiAccumulator.h"

NI_IMPLEMENT_CLASS_INFO(NiAccumulator, NiObject)

NiAccumulator::~NiAccumulator() = default;

bool NiAccumulator::BeginSortedDraw(NiCamera* camera)
{
    if (m_pkCamera)
        return false;
    m_pkCamera = camera;
    return true;
}

void NiAccumulator::EndSortedDraw()
{
    m_pkCamera = nullptr;
}
