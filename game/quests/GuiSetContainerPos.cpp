/*
 * Gives the instruction panel a relative position taken from the quest. The container's name and
 * both coordinates are read and written under the same keys, and the name is compared only when
 * the command runs.
 */
#include "game/quests/GuiSetContainerPos.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/hud/GuiInstructionPanel.h"
#include "game/quests/QuestCommandTags.h"

GuiSetContainerPos::GuiSetContainerPos() : Command(kCmdGuiSetContainerPos) {}

bool GuiSetContainerPos::LoadParameters(XMLFile& reader)
{
    // The name is not checked here: an unknown container loads normally and shows only as a run
    // without effect.
    if (!reader.Read("containername", &m_sContainerName))
        return QuestCommandFailed(u"GuiSetContainerPos", __LINE__, u"Could not load name");
    if (!reader.Read("relposx", &m_fRelPosX))
        return QuestCommandFailed(u"GuiSetContainerPos", __LINE__, u"Could not load relposx");
    if (!reader.Read("relposy", &m_fRelPosY))
        return QuestCommandFailed(u"GuiSetContainerPos", __LINE__, u"Could not load relposy");
    return true;
}

bool GuiSetContainerPos::SaveParameters(XMLFile& writer) const
{
    // LoadParameters requires each of these three keys, so leaving one out here would make the
    // saved command fail to load.
    if (!XML::Write<String>("containername", writer, m_sContainerName))
        return QuestCommandFailed(u"GuiSetContainerPos", __LINE__, u"Could not save name");
    if (!XML::Write<float>("relposx", writer, m_fRelPosX))
        return QuestCommandFailed(u"GuiSetContainerPos", __LINE__, u"Could not save relposx");
    if (!XML::Write<float>("relposy", writer, m_fRelPosY))
        return QuestCommandFailed(u"GuiSetContainerPos", __LINE__, u"Could not save relposy");
    return true;
}

bool GuiSetContainerPos::Execute()
{
    if (m_sContainerName == "instructionpanel")
        GUIINSTRUCTIONPANEL()->SetRelPos(m_fRelPosX, m_fRelPosY, true);
    return true;
}
