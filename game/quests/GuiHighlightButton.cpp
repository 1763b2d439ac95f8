/*
 * Passes a button's name and its folder to the GUI manager, which does the blinking. The command
 * keeps no hold on the blink: it returns at once, and AppQuestSystem stops the highlight when a
 * quest containing a command of this type is fulfilled or aborted.
 */
#include "game/quests/GuiHighlightButton.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gui/Manager.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"

GuiHighlightButton::GuiHighlightButton() : Command(kCmdGuiHighlightButton) {}

bool GuiHighlightButton::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("buttonname", &m_sButtonName))
        return QuestCommandFailed(u"GuiHighlightButton", __LINE__, u"Could not load button name");
    // Both names are required, since the manager is given the pair; the failure message says which
    // one was missing.
    if (!reader.Read("buttonfolder", &m_sButtonFolder))
        return QuestCommandFailed(u"GuiHighlightButton", __LINE__, u"Could not load button layer");
    reader.Read("color", &m_bColor, true);
    return true;
}

bool GuiHighlightButton::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("buttonname", writer, m_sButtonName))
        return QuestCommandFailed(u"GuiHighlightButton", __LINE__, u"Could not save button name");
    if (!XML::Write<String>("buttonfolder", writer, m_sButtonFolder))
        return QuestCommandFailed(u"GuiHighlightButton", __LINE__, u"Could not save button layer");
    return true;
}

bool GuiHighlightButton::Execute()
{
    // The flag only picks the manager's call; both take the same pair of names.
    if (m_bColor)
        GUIMANAGER()->HighlightButtonInParentColour(m_sButtonName, m_sButtonFolder);
    else
        GUIMANAGER()->HighlightButton(m_sButtonName, m_sButtonFolder);
    return true;
}
