#pragma once
// The online client's first window: a user name and a masked password handed to the client
// connection manager, the loading screen while it connects, the settings, the service's web
// page and the way out. The start-up settings may preset both fields; the password is never
// logged, shown or written.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class EditText;
} // namespace gui

class GUILogin : public GuiAppContainer, public Singleton<GUILogin>
{
public:
    GUILogin();
    ~GUILogin() override;

    bool BuildControls() override;

    void OnLogin();
    void OnExit();
    void OnWebLink();
    void OnSettings();
    // Each opening gives the user-name field the keyboard.
    void OnWindowOpened();
    void OnTab();

    // The presets, applied when the controls are built.
    void SetUserName(const WString& name) { m_sPresetUserName = name; }
    void SetPassword(const WString& password) { m_sPresetPassword = password; }
    // The fields' texts once built, else the presets.
    const WString& GetUserName() const;
    const WString& GetPassword() const;

    gui::EditText* GetUserNameField() const { return m_pUserName; }
    gui::EditText* GetPasswordField() const { return m_pPassword; }

private:
    gui::Button* m_pLogin = nullptr;
    gui::Button* m_pExit = nullptr;
    gui::Button* m_pWebLink = nullptr;
    gui::Button* m_pSettings = nullptr;
    gui::EditText* m_pUserName = nullptr;
    gui::EditText* m_pPassword = nullptr;
    WString m_sPresetUserName;
    WString m_sPresetPassword;
};

GUILogin* GUILOGIN();
