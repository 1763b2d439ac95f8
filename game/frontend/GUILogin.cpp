/*
 * Runs the login window on top of GuiAppContainer, which loads the layout and then calls
 * BuildControls. BuildControls finds the buttons and the two text fields, fills the fields from
 * the presets and ties events to the handlers. The login button, or Return in a field, leads to
 * OnLogin, which starts the load bar and hands name and password to the connection manager. The
 * presets have to be set before the window loads, because the getters read the fields as soon as
 * these exist.
 */
#include "game/frontend/GUILogin.h"

#include "base/application/Window.h"
#include "base/gui/Button.h"
#include "base/gui/EditText.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiSettings.h"
#include "game/online/ClientConnectionManager.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Window32.h"

namespace
{
constexpr int32 kLoginKeyEnter = 13;
constexpr char16_t kLoginKeyTab = 9;
constexpr int32 kLoginSteps = 10;

void PostDestroy()
{
    // The cast gives null when the application is not a Window, and the message is then posted
    // with a null handle. Posting rather than sending lets the calling handler return before the
    // message is handled.
    const auto* window = dynamic_cast<const Window*>(GetBaseApplication());
    win32::PostMessage(window ? window->m_hWnd : nullptr, win32::WM_DESTROY, 0, 0);
}
} // namespace

GUILogin* GUILOGIN()
{
    return GUILogin::Instance();
}

GUILogin::GUILogin() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"login") {}

GUILogin::~GUILogin() = default;

const WString& GUILogin::GetUserName() const
{
    return m_pUserName ? m_pUserName->GetText() : m_sPresetUserName;
}

const WString& GUILogin::GetPassword() const
{
    return m_pPassword ? m_pPassword->GetText() : m_sPresetPassword;
}

bool GUILogin::BuildControls()
{
    // LoadGuiLayer sets m_bInitialised from this method's result, so a call after a successful
    // build does not register the callbacks again.
    if (m_bInitialised)
        return true;
    using Handler = MethodCallback<GUILogin, void>;
    // Each row carries the address of a member, so a button found by InitButton lands in m_pLogin
    // and its like through row.out.
    const struct
    {
        const char16_t* button;
        const char16_t* text;
        gui::Button** out;
        void (GUILogin::*handler)();
    } buttons[] = {{u"loginbutton", u"login", &m_pLogin, &GUILogin::OnLogin},
                   {u"exitbutton", u"exit", &m_pExit, &GUILogin::OnExit},
                   {u"weblinkbutton", u"weblink", &m_pWebLink, &GUILogin::OnWebLink},
                   {u"settings", u"setting", &m_pSettings, &GUILogin::OnSettings}};
    for (const auto& row : buttons)
        InitButton(this, row.button, *row.out, NewCallback<Handler>(this, row.handler), gui::evtClicked, true);
    // These captions are named differently from their buttons, "login" for "loginbutton", so the
    // base class, which pairs equal names, would not join them.
    for (const auto& row : buttons)
        if (*row.out)
            if (auto* text = dynamic_cast<gui::Text*>(Find(row.text, gui::Text::TYPE, true, true)))
                (*row.out)->SetTextComponent(text);
    if (m_pLogin)
        m_pLogin->AddHotKey(kLoginKeyEnter, m_pLogin);

    const struct
    {
        const char16_t* name;
        gui::EditText** out;
        const WString* preset;
        bool password;
    } fields[] = {{u"insertusername", &m_pUserName, &m_sPresetUserName, false},
                  {u"insertpassword", &m_pPassword, &m_sPresetPassword, true}};
    for (const auto& row : fields)
    {
        auto* field = dynamic_cast<gui::EditText*>(Find(row.name, gui::EditText::TYPE, true, true));
        // A field the layout lacks leaves its member null: the getter keeps returning the preset
        // and OnTab does nothing.
        if (!field)
            continue;
        field->SetLineLimit(1);
        // The field's width limits what can be typed.
        field->m_bHorizontalScroll = false;
        field->m_bPassword = row.password;
        field->SetText(*row.preset);
        // Tab has to get past the field holding the keyboard to reach the window's hot key and so
        // OnTab.
        field->AddPassThroughChar(kLoginKeyTab);
        // A field that holds the keyboard takes Return itself: from there it logs in too.
        field->AddEventCallback(gui::evtTextEnter, NewCallback<Handler>(this, &GUILogin::OnLogin));
        BringToFront(field);
        *row.out = field;
    }
    AddEventCallback(gui::evtOpened, NewCallback<Handler>(this, &GUILogin::OnWindowOpened));
    AddHotKey(kLoginKeyTab, this);
    AddEventCallback(gui::evtKeyDown, NewCallback<Handler>(this, &GUILogin::OnTab));
    return true;
}

void GUILogin::OnWindowOpened()
{
    if (m_pUserName)
        m_pUserName->Activate();
}

void GUILogin::OnTab()
{
    if (!m_pUserName || !m_pPassword)
        return;
    // With neither field active the else branch runs, so the first Tab lands in the name field.
    if (m_pUserName->IsActive())
    {
        m_pUserName->Deactivate();
        m_pPassword->Activate();
    }
    else
    {
        m_pPassword->Deactivate();
        m_pUserName->Activate();
    }
}

void GUILogin::OnLogin()
{
    if (!m_bInitialised)
        return;
    // Without a load bar no login is tried: the error is logged and the application is asked to
    // end.
    gui::LoadBar* bar = gui::Manager::Exists() ? GUIMANAGER()->GetLoadBar() : nullptr;
    if (!bar)
    {
        ErrorAt(u"GUILogin", __LINE__)->Error(u"Could not get Loadbar, App will quit");
        PostDestroy();
        return;
    }
    bar->Begin(kLoginSteps);
    // A refusal is reported by the connection manager itself: its box, the network stopped
    // and the login state again, with the typed name and password kept in the fields.
    CLIENTCONNECTIONMANAGER()->Login(GetUserName(), GetPassword());
}

void GUILogin::OnExit()
{
    PostDestroy();
}

void GUILogin::OnWebLink()
{
    win32::OpenAddress(SKYROUTE_SERVICE_PAGE);
}

void GUILogin::OnSettings()
{
    GUISETTINGS()->Open();
}
