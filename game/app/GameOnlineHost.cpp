#include "game/app/GameOnlineHost.h"

#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "game/app/Game.h"
#include "game/online/OnlineHost.h"
#include "platform/win32/Win32.h"

namespace
{
class GameOnlineHost : public OnlineHost
{
public:
    void ShowLoginError(const WString& text) override
    {
        // Modeless: the error may come from the link's tick, which must not stop for it.
        if (gui::Manager::Exists())
            GUIMANAGER()->ShowMessageBoxModeless(u"LoginError", text, gui::codeNone, gui::codeNone, gui::codeOk,
                                                 nullptr, gui::kNoTranslation);
    }
    String GetCurrentStateName() override
    {
        const Game* game = GetGame();
        return game ? game->GetCurrentState() : String();
    }
    void ReopenLoginWindow() override {}
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        if (Game* game = GetGame())
            game->SetStateAndLocation(state, location);
    }
    uint32 NowMs() override
    {
        const int64 frequency = win32::QueryPerformanceFrequency();
        return frequency > 0 ? static_cast<uint32>(win32::QueryPerformanceCounter() * 1000 / frequency) : 0;
    }
};
} // namespace

OnlineHost* GetGameOnlineHost()
{
    static GameOnlineHost s_host;
    return &s_host;
}
