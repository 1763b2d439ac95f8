#pragma once
// The developer window that lists the objects of a folder.
#include "base/utils/Singleton.h"

class GuiBrowserObject : public Singleton<GuiBrowserObject>
{
public:
    bool Initialize() { return true; }
};

GuiBrowserObject* GUIBROWSEROBJECT();
