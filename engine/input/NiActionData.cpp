/*
 * Restores the declared defaults, so a reused record carries nothing over.
 */
#include "engine/input/NiActionData.h"

void NiActionData::Reset()
{
    m_uiAppData = 0;
    m_uiDeviceID = 0xFFFFFFFF;
    m_iDataValue = 0;
    m_uiContext = 0;
    m_uiSequence = 0;
}
