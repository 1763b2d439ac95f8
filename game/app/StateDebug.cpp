#include "game/app/StateDebug.h"

#include "base/ai/AITime.h"
#include "base/gui/LoadBar.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "game/app/Game.h"
#include "game/users/LoadSaveImpl.h"

namespace
{
const char16_t kTestLocation[] = u"perftest.loc";
} // namespace

void StateDebug::SetLocation(const WString& location)
{
    m_sLocation = location;
    const std::size_t dot = location.rfind(u'.');
    const WString extension = dot == WString::npos ? WString() : ToLowerAZ(location.substr(dot + 1));
    if (extension.find(u"loc") == WString::npos)
        m_sLocation += u".loc";
}

void StateDebug::OnStateEnter(const String& /*previous*/)
{
    if (m_sLocation.empty())
        SetLocation(u"camp");
    gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar();
    Game* game = GetGame();
    if (!loadBar)
    {
        ErrorAt(u"StateDebug", __LINE__)->Error(u"Could not get Loadbar, App will quit");
        if (game)
            game->RequestQuit(false, false, false);
    }
    else
        loadBar->Step(u"LoadingLocation");
    // The test location, whatever location the state was given.
    const WString folder = game ? game->m_levelIndex.FindFolder(kTestLocation) : WString();
    LOADSAVE()->LoadLocation(folder, false, kTestLocation);
    AITIME()->SetTimeSpeed(0);
}
