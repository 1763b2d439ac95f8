#include "game/devtools/TestImpl.h"

#include <set>

#include "base/application/Application.h"
#include "base/utils/DataNames.h"
#include "base/application/input/EventSystem.h"
#include "base/utils/CallRecord.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/ErrorImpl.h"
#include "game/users/LoadSaveImpl.h"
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
    LoadSaveImpl::s_pCheckAttachments = &TestImpl::CheckForInvalidAttachments;
    return true;
}

void TestImpl::Shutdown()
{
    CallRecord::Add("TestImpl::Shutdown");
    if (LoadSaveImpl::s_pCheckAttachments == &TestImpl::CheckForInvalidAttachments)
        LoadSaveImpl::s_pCheckAttachments = nullptr;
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

bool TestImpl::CheckForInvalidAttachments()
{
    // A copy of the table: reading a missing variable logs, and logging must not meet a
    // table that changes under it.
    const GameObjectTable objects = GameObjectManager::GetInstance()->m_Objects;
    ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
    std::set<uint32> orphans;
    std::set<uint32> listed;
    for (const auto& [id, object] : objects)
    {
        if (!object)
            continue;
        if (subordinator->IsNodeAttachment(object) && object->GetVariable<uint32>(PARENTID) == 0)
            orphans.insert(id);
        for (const HashKey key : {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST, INVENTORYLIST})
            if (object->HasVariable<STDvector<uint32>>(key))
                for (const uint32 child : object->GetVariable<STDvector<uint32>>(key))
                    listed.insert(child);
    }
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    uint32 count = 0;
    for (const uint32 id : orphans)
    {
        if (listed.count(id))
            continue;
        ++count;
        ErrorImpl* log = ErrorAt(u"TestImpl", __LINE__);
        GameObjectPtr object;
        if (!manager.GetObject(id, &object) || !object)
        {
            log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - could not get gameobject with id: #", id);
            continue;
        }
        log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - Name: # Folder: #", object->GetName(),
                           object->GetFolder());
        log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - InstanceId: #", id);
        log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - ParentId: # ", object->GetVariable<uint32>(PARENTID));
    }
    ErrorAt(u"TestImpl", __LINE__)->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - number of AttachmentWOParent: #",
                                                  count);
    return true;
}
