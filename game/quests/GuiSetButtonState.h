#pragma once
// The quest command "guisetbuttonstate": enables or disables the button registered under a
// window's name and its own; an unknown button is passed over.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class GuiSetButtonState : public Command
{
public:
    GuiSetButtonState();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    String m_sButtonName;
    String m_sButtonFolder;
    bool m_bEnabled = true;
};
