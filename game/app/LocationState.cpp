/*
 * Runs the entry and exit of a state that shows a location. Entry compares the location with that
 * of the previous state: a different one is loaded and then given the user's objects, while for an
 * unchanged one the user is only saved. The quests follow, with OnEntered called between the entry
 * quest and the location's own. Exit autosaves while the location's objects still exist, then
 * closes the windows and destroys the objects. Both directions rely on LocationChanged, which
 * finds the two states by name through the application.
 */
#include "game/app/LocationState.h"

#include "base/application/Application.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/app/StateServices.h"
#include "game/devtools/TestImpl.h"
#include "game/frontend/MissionAccess.h"
#include "game/users/UserManager.h"

namespace
{
ErrorLog* LocationRecord(int32 line)
{
    return ErrorAt(u"LocationState", line);
}

LocationState* FindLocationState(const String& name)
{
    // A state of another kind fails the cast and gives null, just like a missing application.
    const Application* application = GetStateApplication();
    return application ? dynamic_cast<LocationState*>(application->GetState(name)) : nullptr;
}
} // namespace

LocationState::LocationState(const String& name, const WString& location) : ApplicationState(name)
{
    LocationState::SetLocation(location);
}

void LocationState::SetLocation(const WString& location)
{
    // The name is set before the empty test, so an empty location clears it while the path stays.
    m_sLocationName = location;
    if (location.empty())
        return;
    // Case-sensitive: "x.LOC" is a location name and gets its own ".loc".
    if (location.find(u".loc") != WString::npos)
    {
        // "maps/Rome.loc" stays the path and gives the name "rome"; plain "Rome" gives the path
        // "Rome.loc".
        m_sLocationFilePath = location;
        m_sLocationName = GetFileName(location, true);
    }
    else
        m_sLocationFilePath = location + u".loc";
}

bool LocationState::LocationChanged(const String& a, const String& b)
{
    const LocationState* first = FindLocationState(a);
    const LocationState* second = FindLocationState(b);
    // A state compared with itself counts as changed, so entering the current state again loads
    // its location anew.
    if (!first || !second || first == second)
        return true;
    return first->m_sLocationName != second->m_sLocationName;
}

void LocationState::OnStateEnter(const String& previous)
{
    LocationRecord(__LINE__)->Console(u"LOCATIONSTATE::OnStateEnter");
    gui::LoadBar* bar = FetchStateLoadBar();
    const bool changed = LocationChanged(m_sName, previous);
    UserManager* users = USERMANAGER();
    if (changed)
    {
        StepStateLoadBar(bar, u"LoadingLocation");
        LoadLevelLocation(m_sLocationFilePath, previous == "mainmenu");
        LocationRecord(__LINE__)->Console(u"USERMANAGER().SetDefaultUser()");
        users->SetDefaultUser();
        // An avatar that is already present only needs to hear of the new location; without one
        // the profile is loaded. A failed load is logged and the entry goes on.
        if (users->HasUserAvatar())
            users->OnLocationChanged();
        else
        {
            StepStateLoadBar(bar, u"LoadingUserProfile");
            if (!users->LoadCurrentUser())
                LocationRecord(__LINE__)->Debug(u"Could not restore user objects");
        }
        LocationRecord(__LINE__)->Console(u"GRAPHICSYSTEM().PerformAddRemove()");
        StepStateLoadBar(bar, u"GraphicSystemPerformAddRemove");
        GRAPHICSYSTEM()->PerformAddRemove();
        LocationRecord(__LINE__)->Console(u"GRAPHICSYSTEM().PerformAddRemove() succeed");
    }
    else
    {
        StepStateLoadBar(bar, u"SavingUserProfile");
        if (!users->SaveCurrentUser())
            LocationRecord(__LINE__)->Debug(u"Could not store User Objects");
    }

    if (!m_sEntryName.empty())
    {
        StepStateLoadBar(bar, u"StartQuestOnEnter");
        LocationRecord(__LINE__)->ConsoleFormat(u"USERMANAGER::CreateQuestForActiveUser #", m_sEntryName);
        // The member is emptied before the call, so the quest starts once and a name set during
        // its creation is kept for the next enter.
        const WString entry = m_sEntryName;
        m_sEntryName.clear();
        users->CreateQuestForActiveUser(DataFolderName(u""), DataEntryName(entry));
    }

    StepStateLoadBar(bar, u"StateOnEntered");
    LocationRecord(__LINE__)->Console(u"LOCATIONSTATE::OnEntered");
    OnEntered(previous, changed);

    StepStateLoadBar(bar, u"CreateLocationQuest");
    LocationRecord(__LINE__)->ConsoleFormat(u"USERMANAGER::CreateQuestForActiveUser location\\#", m_sLocationName);
    // Most locations have no quest; one whose file is there but cannot be loaded shows its
    // box, and the location goes on without it.
    users->CreateNeededQuest(DataFolderName(u"location"), DataEntryName(m_sLocationName), true);

    if (m_sName == "meeting")
    {
        // The briefing stays for the meeting state, which falls back to the standard one.
        if (MissionAccess::s_sCurrentBriefing.empty())
            MissionAccess::s_sCurrentBriefing = u"meetingstandard";
        users->CreateQuestForActiveUser(DataFolderName(u"dialog"), DataEntryName(MissionAccess::s_sCurrentBriefing));
    }

    TestImpl::Instance()->StartEntryQuest();
    StepStateLoadBar(bar, u"OnStateEnterSucceed");
    LocationRecord(__LINE__)->Console(u"LOCATIONSTATE::OnStateEnter succeed");
}

void LocationState::OnStateLeave(const String& next)
{
    gui::LoadBar* bar = FetchStateLoadBar();
    OnLeaving(next);
    UserManager* users = USERMANAGER();
    // A move to a state that is no location state, such as the main menu, also counts as a change
    // here.
    if (LocationChanged(next, m_sName) && users->IsAutosaveDue())
    {
        StepStateLoadBar(bar, u"Autosave");
        if (!users->Autosave())
            LocationRecord(__LINE__)->Debug(u"Could not store user objects");
    }
    CloseAllGameWindows();
    // Must come after the autosave, which still needs these objects.
    users->DestroyLocationObjects();
    if (next == "mainmenu")
        users->ReleaseUser();
}
