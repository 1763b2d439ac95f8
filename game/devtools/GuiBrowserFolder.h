#pragma once
// The developer window that browses the object folders.
#include "base/utils/Singleton.h"
#include "game/devtools/DevWindowState.h"

class GuiBrowserFolder : public Singleton<GuiBrowserFolder>, public DevWindowState
{
public:
    bool Initialize() { return true; }
};

GuiBrowserFolder* GUIBROWSERFOLDER();
