#include "game/app/GameOnlineHost.h"

#include "base/gui/LoadBar.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/utils/LanguageImpl.h"
#include "game/app/Game.h"
#include "game/hud/GuiNotice.h"
#include "game/online/OnlineHost.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"

namespace
{
gui::LoadBar* ShownLoadBar()
{
    gui::LoadBar* bar = gui::Manager::Exists() ? GUIMANAGER()->GetLoadBar() : nullptr;
    return bar && (bar->IsOpen() || bar->IsOpening()) ? bar : nullptr;
}

class GameOnlineHost : public OnlineHost
{
public:
    void SetUserNetworkId(uint32 id) override
    {
        if (UserManager::Exists())
            USERMANAGER()->SetCurrentUserNetworkId(id);
    }
    bool IsLoadBarShown() override { return ShownLoadBar() != nullptr; }
    void BeginLoadBar(int32 steps) override
    {
        if (gui::Manager::Exists())
            if (gui::LoadBar* bar = GUIMANAGER()->GetLoadBar())
                bar->Begin(steps);
    }
    void StepLoadBar(const WString& label) override
    {
        if (gui::LoadBar* bar = ShownLoadBar())
            bar->Step(label);
    }
    void CloseLoadBar() override
    {
        if (gui::LoadBar* bar = ShownLoadBar())
            bar->Close();
    }
    bool IsNoticeShowing() override { return GuiNotice::Exists() && GUINOTICE()->IsShowing(String()); }
    void ShowPortLockedNotice(const WString& location) override
    {
        if (GuiNotice::Exists())
            GUINOTICE()->AddNotice(NoticeData("portallocked"), LANGUAGE()->GetEntry(location).textual);
    }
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
