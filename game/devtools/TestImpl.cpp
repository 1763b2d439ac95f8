#include "game/devtools/TestImpl.h"

#include "base/application/Application.h"
#include "base/utils/DataNames.h"
#include "game/users/UserManager.h"

bool TestImpl::LoadUser()
{
    // The time fast-forward, which refuses too, comes with the game clock's commands.
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    if (application && application->GetCurrentState() == "newgame")
        return false;
    USERMANAGER()->LoadGameMenu();
    return true;
}

void TestImpl::StartPendingQuest()
{
    if (m_sPendingQuest.empty())
        return;
    const WString quest = m_sPendingQuest;
    m_sPendingQuest.clear();
    USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u""), DataEntryName(quest));
}
