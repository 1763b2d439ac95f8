#pragma once
// The developer window that edits an object's values. So far its start-up and which
// object it shows.
#include "base/utils/Singleton.h"
#include "game/devtools/DevWindowState.h"
#include "base/utils/Types.h"

class GuiEditObject : public Singleton<GuiEditObject>, public DevWindowState
{
public:
    bool Initialize() { return true; }
    // The game's selection shows in the editor; 0 shows nothing.
    void ShowObject(uint32 id)
    {
        m_uShownId = id;
        m_bObjectShown = id != 0;
    }

    // The editor shows an object, and which.
    bool m_bObjectShown = false;
    uint32 m_uShownId = 0;
};

GuiEditObject* GUIEDITOBJECT();
