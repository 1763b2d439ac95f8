#include "game/quests/SystemGiveQuest.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/hud/GuiInstructionPanel.h"
#include "game/quests/QuestCommandTags.h"
#include "game/quests/QuestsHost.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"

namespace
{
// Where the missions' own quests lie.
constexpr char16_t kMissionFolder[] = u"mission";
} // namespace

SystemGiveQuest::SystemGiveQuest() : Command(kCmdSystemGiveQuest) {}

bool SystemGiveQuest::LoadParameters(XMLFile& reader)
{
    String text;
    if (!reader.Read("questname", &text))
        return QuestCommandFailed(u"SystemGiveQuest", __LINE__, u"Could not load quest name");
    m_sQuestName = ToWide(text);
    // The reader records a missing folder; the quest then comes from the quest root.
    if (reader.Read("folder", &text))
        m_sFolder = ToWide(text);
    reader.Read("assignlocation", &m_bAssignLocation, true);
    return true;
}

bool SystemGiveQuest::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("questname", writer, ToNarrow(m_sQuestName)))
        return QuestCommandFailed(u"SystemGiveQuest", __LINE__, u"Could not save quest name");
    return true;
}

bool SystemGiveQuest::Execute()
{
    UserManager* users = USERMANAGER();
    // A mission cannot be played without its quests: when one cannot be loaded, its box has
    // named the file and the new game is given up for the main menu, nothing of it saved.
    if (m_sFolder == kMissionFolder)
    {
        if (!users->CreateNeededQuest(DataFolderName(m_sFolder), DataEntryName(m_sQuestName)))
        {
            users->GiveUpGame();
            QuestsHost::Get()->ReturnToMainMenu();
            return true;
        }
        GUIINSTRUCTIONPANEL()->UpdatePanel();
    }
    else if (users->CreateQuestForActiveUser(DataFolderName(m_sFolder), DataEntryName(m_sQuestName)))
        GUIINSTRUCTIONPANEL()->UpdatePanel();
    if (!m_bAssignLocation)
        return true;
    WString location;
    if (!UsersHost::Get()->GetCurrentLocationName(location))
        location.clear();
    QuestPtr quest;
    if (users->FindUserQuest(m_sQuestName, quest))
        quest->m_sLocation = ToNarrow(location);
    return true;
}
