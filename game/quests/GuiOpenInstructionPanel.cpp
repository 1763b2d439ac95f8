/*
 * Keeps a text key from the quest file and, when executed, shows its text in the shared
 * instruction panel.
 */
#include "game/quests/GuiOpenInstructionPanel.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/hud/GuiInstructionPanel.h"

GuiOpenInstructionPanel::GuiOpenInstructionPanel() : Command(kCmdGuiOpenInstructionPanel) {}

bool GuiOpenInstructionPanel::LoadParameters(XMLFile& reader)
{
    String text;
    if (!reader.Read("text", &text))
        return false;
    m_sTextKey = ToWide(text);
    return true;
}

bool GuiOpenInstructionPanel::Execute()
{
    GuiInstructionPanel* panel = GUIINSTRUCTIONPANEL();
    // The key is handed over unresolved and before Open, so the panel already has its new text
    // when it opens.
    panel->ShowTextInFolder(m_sTextKey, u"instructionpanel");
    panel->Open();
    return true;
}
