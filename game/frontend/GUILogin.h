#pragma once
// The online login window's entries. So far the user name and password that settings may
// preset; the window itself comes with the online states. The password is never logged.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GUILogin : public Singleton<GUILogin>
{
public:
    void SetUserName(const WString& name) { m_sUserName = name; }
    void SetPassword(const WString& password) { m_sPassword = password; }
    const WString& GetUserName() const { return m_sUserName; }
    const WString& GetPassword() const { return m_sPassword; }

private:
    WString m_sUserName;
    WString m_sPassword;
};

GUILogin* GUILOGIN();
