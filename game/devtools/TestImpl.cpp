#include "game/devtools/TestImpl.h"

#include "base/application/Application.h"
#include "base/utils/DataNames.h"
#include "base/application/input/EventSystem.h"
#include "base/utils/CallRecord.h"
#include "game/users/UserManager.h"

namespace
{
constexpr char kTakeScreenShotName[] = "TestImpl::TakeScreenShot";
constexpr char kOnUpdateName[] = "TestImpl::OnUpdate";
constexpr int32 kScreenshotKey = 0x7B; // F12
} // namespace

bool TestImpl::InitializeAfterGUI()
{
    CallRecord::Add("TestImpl::InitializeAfterGUI");
    using Handler = MethodCallback1Param<TestImpl, bool, const EventData&>;
    EVENTSYSTEM()->RegisterCallback(kTakeScreenShotName, NewCallback<Handler>(this, &TestImpl::TakeScreenShot),
                                    evtKeyPress, kScreenshotKey, 0, 1, 1);
    EVENTSYSTEM()->RegisterCallback(kOnUpdateName, NewCallback<Handler>(this, &TestImpl::OnUpdate), evtTimer, 0,
                                    0, 1, 1);
    return true;
}

void TestImpl::Shutdown()
{
    CallRecord::Add("TestImpl::Shutdown");
    if (!EventSystem::Exists())
        return;
    EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kTakeScreenShotName);
    EVENTSYSTEM()->UnregisterCallback(evtTimer, kOnUpdateName);
}

bool TestImpl::TakeScreenShot(const EventData&)
{
    if (m_pTakeScreenshot)
        m_pTakeScreenshot();
    return false;
}

bool TestImpl::OnUpdate(const EventData&)
{
    if (m_pTickScreenshot)
        m_pTickScreenshot();
    return false;
}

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
