#pragma once
// The developer window that edits an object's values.
#include "base/utils/Singleton.h"

class GuiEditObject : public Singleton<GuiEditObject>
{
public:
    bool Initialize() { return true; }
};

GuiEditObject* GUIEDITOBJECT();
