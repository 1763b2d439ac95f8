/*
 * Copies the category names read from the quest file into the shared LevelSettings list and then
 * refreshes the build menu.
 */
#include "game/quests/SetCategories.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/LevelSettings.h"

SetCategories::SetCategories() : Command(kCmdSetCategories) {}

bool SetCategories::LoadParameters(XMLFile& reader)
{
    if (!ReadQuestStringList(reader, "categories", m_Categories))
        return QuestCommandFailed(u"SetCategories", __LINE__, u"Could not load categories vector");
    return true;
}

bool SetCategories::Execute()
{
    LevelSettings::s_BuildCategoriesHidden = m_Categories;
    // The list has to be assigned first, so that the refresh meets the new categories.
    GUIBUILDOPTIONS()->Refresh(true);
    return true;
}
