#pragma once
// What the online managers ask of the libraries above them: the user's network id, the
// login error's box, the application's state and the way back to the login, the load bar,
// the clock that paces the links and the "portallocked" notice. The defaults answer
// neutrally (no state, no load bar, no box); tests install a recording double.
#include "engine/main/HostDoor.h"
#include "base/utils/Types.h"

class OnlineHost : public HostDoor<OnlineHost>
{
public:
    virtual ~OnlineHost() = default;

    virtual void SetUserNetworkId(uint32 /*id*/) {}
    // The "LoginError" box with text.
    virtual void ShowLoginError(const WString& /*text*/) {}
    virtual String GetCurrentStateName() { return String(); }
    virtual void ReopenLoginWindow() {}
    virtual void SetStateAndLocation(const String& /*state*/, const WString& /*location*/) {}
    virtual bool IsLoadBarShown() { return false; }
    virtual void BeginLoadBar(int32 /*steps*/) {}
    virtual void StepLoadBar(const WString& /*label*/) {}
    virtual void CloseLoadBar() {}
    // Milliseconds of a steady clock.
    virtual uint32 NowMs() { return 0; }
    virtual bool IsNoticeShowing() { return false; }
    virtual void ShowPortLockedNotice(const WString& /*locationText*/) {}
};
