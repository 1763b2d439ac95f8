/*
 * Copies the naming defaults once, so changing them later leaves this context as it was.
 */
#include "engine/main/NiCloneContext.h"

#include "engine/main/NiObject.h"

NiCloneContext::NiCloneContext()
    : m_kCloneMap(37, true), m_kProcessedMap(37, true), m_iNameMode(NiObject::CloneNameMode),
      m_cAppendChar(NiObject::CloneAppendChar)
{
}
