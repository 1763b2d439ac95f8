/*
 * Brings up a served location in strict order: check the network mode, load the location file,
 * start the network, then register the Escape handler. A failure at the check or the load is
 * logged and ends the entry, so neither the network nor the handler is started without a location.
 * The quit question goes through a replaceable function pointer shared by all instances.
 */
#include "game/app/StateLocationService.h"

#include "base/application/Application.h"
#include "base/application/input/EventSystem.h"
#include "base/gui/Manager.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/app/StateServices.h"
#include "game/online/LocationServiceConnectionManager.h"
#include "game/users/LoadSaveImpl.h"

namespace
{
constexpr int32 kEscapeKey = 27;
const char16_t* const kQuitText = u"Do you really wan't to quit?";

// Without a GUI the answer is 11, which is not the 3 that quits, so the service keeps running when
// nobody can be asked.
int32 AskThroughMessageBox(const WString& caption, const WString& text, int32 code1, int32 code2, int32 code3)
{
    if (!gui::Manager::Exists())
        return 11;
    return GUIMANAGER()->ShowMessageBox(caption, text, code1, code2, code3, WString(), WString(), WString(),
                                        u"notrans");
}

StateLocationService::QuitQuestion s_quitQuestion = &AskThroughMessageBox;

ErrorLog* ServiceRecord(int32 line)
{
    return ErrorAt(u"StateLocationService", line);
}
} // namespace

void StateLocationService::SetQuitQuestion(QuitQuestion question)
{
    // The pointer is thereby never null, and the Escape handler can call it unchecked.
    s_quitQuestion = question ? question : &AskThroughMessageBox;
}

void StateLocationService::OnStateEnter(const String& /*previous*/)
{
    Application* application = GetStateApplication();
    // The mode check comes before the load bar and the service are touched, so entering in another
    // mode changes nothing.
    if (!application || !application->HasNetworkMode(BaseApplication::kLocationService))
    {
        ServiceRecord(__LINE__)->Debug(
            u"Application should be in server mode to enter the server state!, won't do anything now");
        return;
    }
    gui::LoadBar* bar = FetchStateLoadBar();
    StepStateLoadBar(bar, u"LoadingLocation");

    LocationServiceConnectionManager* service = LOCATIONSERVICECONNECTIONMANAGER();
    const WString file = ToWide(service->m_sLocationName) + u".loc";
    const WString folder = application->m_levelFolders.empty() ? WString() : application->m_levelFolders.front();
    // The load is tried only when the file exists; a missing file and a failed load end in the
    // same log entry.
    if (!FileExists(folder + u"\\" + file) || !LOADSAVE()->LoadLocation(folder, false, file))
    {
        ServiceRecord(__LINE__)->ErrorFormat(u"Could not load server location # #", folder, file);
        return;
    }
    StepStateLoadBar(bar, u"StartingNetwork");
    // Clients may connect from here on, so the location must be loaded already.
    service->StartNetwork();
    auto* callback = NewCallback<MethodCallback1Param<StateLocationService, bool, const EventData&>>(
        this, &StateLocationService::OnKeyEscapePressed);
    EVENTSYSTEM()->RegisterCallback("StateLocationService::OnKeyEscapePressed", callback, evtKeyPress, kEscapeKey, 0,
                                    0, 0);
}

bool StateLocationService::OnKeyEscapePressed(const EventData& /*event*/)
{
    // Yes and No; any answer but yes keeps the service running.
    if (s_quitQuestion(kQuitText, kQuitText, 3, 11, 4) == 3)
        if (Application* application = GetStateApplication())
            application->RequestQuit(false, false, false);
    return true;
}
