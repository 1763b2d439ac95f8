#pragma once
// The quest command "guihighlightbutton": the button registered under a window's name and its
// own blinks, alone; "color" takes its window's blink colour. An unknown button only stops
// the blinking one.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class GuiHighlightButton : public Command
{
public:
    GuiHighlightButton();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    // The two names; the colour flag is not saved.
    bool SaveParameters(XMLFile& writer) const override;

    String m_sButtonName;
    String m_sButtonFolder;
    bool m_bColor = false;
};
