#pragma once
// The colour-setting window: the object whose colour it sets, and its opening and closing.
// So far the least the item windows need; its controls come with the window's own work.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

class GuiColorSetting : public GuiAppContainer, public Singleton<GuiColorSetting>
{
public:
    GuiColorSetting();
    bool BuildControls() override { return false; }

    // The object whose colour the window sets; 0 for none.
    void SetTargetObject(uint32 id) { m_uTargetObjectId = id; }
    uint32 GetTargetObject() const { return m_uTargetObjectId; }

private:
    uint32 m_uTargetObjectId = 0;
};

GuiColorSetting* GUICOLORSETTING();
