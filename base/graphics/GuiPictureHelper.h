#pragma once
// Helper of the GUI's picture component, made once the device exists.
#include "base/utils/Singleton.h"

class GuiPictureHelper : public Singleton<GuiPictureHelper>
{
};

GuiPictureHelper* GUIPICTUREHELPER();
