#pragma once
// The developer window that browses the object folders.
#include "base/utils/Singleton.h"

class GuiBrowserFolder : public Singleton<GuiBrowserFolder>
{
public:
    bool Initialize() { return true; }
};

GuiBrowserFolder* GUIBROWSERFOLDER();
