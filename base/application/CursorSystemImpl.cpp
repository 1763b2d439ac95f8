/*
 * Remembers the folders and the number of the current cursor, which starts as 2.
 */
#include "base/application/CursorSystemImpl.h"

CursorSystemImpl* CURSORSYSTEM()
{
    return CursorSystemImpl::Instance();
}

bool CursorSystemImpl::Initialize(void*, const WStringList& folders)
{
    m_folders = folders;
    SetCursor(2, false);
    return true;
}

void CursorSystemImpl::SetCursor(int32 id, bool force)
{
    // Without force, a repeated id returns early.
    if (id == m_iCursor && !force)
        return;
    m_iCursor = id;
}
