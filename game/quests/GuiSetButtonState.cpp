/*
 * Reads a button's name, its folder and the wanted state from the quest file, writes the same
 * three keys back on saving, and on execution hands the state to the button the GUI manager finds.
 * The button is looked up anew at each run, so the command holds no pointer to it between loading
 * and running.
 */
#include "game/quests/GuiSetButtonState.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gui/ButtonBase.h"
#include "base/gui/Manager.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"

GuiSetButtonState::GuiSetButtonState() : Command(kCmdGuiSetButtonState) {}

bool GuiSetButtonState::LoadParameters(XMLFile& reader)
{
    // The first missing key ends the load, so the members after it keep their earlier values.
    if (!reader.Read("buttonname", &m_sButtonName))
        return QuestCommandFailed(u"GuiSetButtonState", __LINE__, u"Could not load button name");
    if (!reader.Read("buttonfolder", &m_sButtonFolder))
        return QuestCommandFailed(u"GuiSetButtonState", __LINE__, u"Could not load button layer");
    if (!reader.Read("buttonenabled", &m_bEnabled))
        return QuestCommandFailed(u"GuiSetButtonState", __LINE__, u"Could not load button state");
    return true;
}

bool GuiSetButtonState::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("buttonname", writer, m_sButtonName))
        return QuestCommandFailed(u"GuiSetButtonState", __LINE__, u"Could not save button name");
    if (!XML::Write<String>("buttonfolder", writer, m_sButtonFolder))
        return QuestCommandFailed(u"GuiSetButtonState", __LINE__, u"Could not save button layer");
    if (!XML::Write<bool>("buttonenabled", writer, m_bEnabled))
        return QuestCommandFailed(u"GuiSetButtonState", __LINE__, u"Could not save button state");
    return true;
}

bool GuiSetButtonState::Execute()
{
    // The folder goes first and the name second; both are Strings, so swapping them would still
    // compile.
    if (gui::ButtonBase* button = GUIMANAGER()->FindButton(m_sButtonFolder, m_sButtonName))
        button->SetEnabled(m_bEnabled);
    return true;
}
