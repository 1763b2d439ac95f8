#pragma once
// The texture list window. So far its open and opening states, which let the cabin editor
// select every object while the list is up, and keeping or undoing the changes made in it,
// counted until its items come.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiTextureList : public Singleton<GuiTextureList>
{
public:
    bool IsOpenOrOpening() const { return m_bOpen || m_bOpening; }
    void Open() { m_bOpen = true; }
    void StoreUndoState() { ++m_uKeptCount; }
    void UndoChanges() { ++m_uUndoneCount; }

    bool m_bOpen = false;
    bool m_bOpening = false;
    uint32 m_uKeptCount = 0;
    uint32 m_uUndoneCount = 0;
};

GuiTextureList* GUITEXTURELIST();
