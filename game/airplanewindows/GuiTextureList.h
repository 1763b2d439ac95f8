#pragma once
// The texture list window. So far its open and opening states, which let the cabin editor
// select every object while the list is up.
#include "base/utils/Singleton.h"

class GuiTextureList : public Singleton<GuiTextureList>
{
public:
    bool IsOpenOrOpening() const { return m_bOpen || m_bOpening; }

    bool m_bOpen = false;
    bool m_bOpening = false;
};

GuiTextureList* GUITEXTURELIST();
