// The online login window on the sample layout: its presets, the keyboard moving between the
// two fields with Tab, the field's width limiting the name, the password masked and never in
// a record, the refusal without a load bar, and the service page through the opener.
#include "FrontendFixture.h"

#include "base/gui/EditText.h"
#include "base/utils/EventData.h"
#include "game/frontend/GUILogin.h"
#include "game/frontend/GuiGlobals.h"

namespace
{
using namespace frontendtest;

std::vector<std::string> g_opened;
bool RecordOpener(std::string_view address)
{
    g_opened.emplace_back(address);
    return true;
}

class LoginWindowTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        SampleTables({"login"});
        UseData({});
        win32::SetAddressOpener(&RecordOpener);
        g_opened.clear();
    }
    void TearDown() override
    {
        win32::SetAddressOpener(nullptr);
        ClearWindowAccessors();
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    GUILogin* Open(const WString& name, const WString& password)
    {
        GUILogin* window = GUILOGIN();
        window->SetUserName(name);
        window->SetPassword(password);
        window->LoadGuiLayer(false);
        window->Open();
        window->OnWindowOpened();
        return window;
    }
};

TEST_F(LoginWindowTest, ANamePresetAloneFillsTheNameAndTabMovesTheKeyboardBetweenTheFields)
{
    GUILogin* window = Open(u"pilot", u"");
    ASSERT_TRUE(window->m_bInitialised);
    gui::EditText* name = window->GetUserNameField();
    gui::EditText* password = window->GetPasswordField();
    ASSERT_TRUE(name && password);
    EXPECT_EQ(guitest::Narrow(name->GetText()), "pilot");
    EXPECT_EQ(guitest::Narrow(password->GetText()), "");
    EXPECT_TRUE(password->m_bPassword && !name->m_bPassword);
    EXPECT_TRUE(name->IsActive()) << "the name field takes the keyboard at each opening";

    // Tab alternates from either field and is never typed into one.
    for (int i = 0; i < 4; ++i)
    {
        gui::EditText* active = name->IsActive() ? name : password;
        const WString before = active->GetText();
        active->OnKeyChar(9, false);
        EXPECT_EQ(active->GetText(), before);
        window->OnTab();
        EXPECT_NE(name->IsActive(), password->IsActive()) << i;
        EXPECT_EQ(name->IsActive(), i % 2 == 1) << i;
    }
}

TEST_F(LoginWindowTest, ALongNameStopsAtTheFieldsEdgeAndThePasswordIsInNoRecord)
{
    GUILogin* window = Open(u"", u"");
    gui::EditText* name = window->GetUserNameField();
    for (int i = 0; i < 10000; ++i)
        name->OnKeyChar('w', false);
    EXPECT_LT(name->GetText().size(), 10000u);
    EXPECT_FALSE(name->GetText().empty());

    window->OnTab();
    for (char c : std::string("secret"))
        window->GetPasswordField()->OnKeyChar(c, false);
    EXPECT_EQ(guitest::Narrow(window->GetPassword()), "secret");
    // Without a login service: the loading screen, then the refusal, word for word.
    window->OnLogin();
    EXPECT_TRUE(apptest::RecordCapture::Has("LoginError: Could not connect to LoginService0.0.0.0:0), probably the "
                                            "server is down at the moment. please inform your service provider."));
    // Without a load bar the program is asked to end instead.
    manager->m_bInitialised = false;
    window->OnLogin();
    manager->m_bInitialised = true;
    EXPECT_TRUE(apptest::RecordCapture::Has("Could not get Loadbar, App will quit"));
    for (const std::string& text : apptest::RecordCapture::Texts())
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
}

TEST_F(LoginWindowTest, AClickOnTheLoginButtonLogsIn)
{
    GUILogin* window = Open(u"pilot", u"");
    // Tab to the password, typed as the keyboard sends it.
    manager->KeyPress(Event(evtKeyPress, 9));
    manager->KeyPressChar(Event(evtChar, 0, 9));
    manager->KeyRelease(Event(evtKeyRelease, 9));
    for (char c : std::string("secret"))
        manager->KeyPressChar(Event(evtChar, 0, c));
    EXPECT_EQ(guitest::Narrow(window->GetPassword()), "secret");
    EXPECT_EQ(guitest::Narrow(window->GetUserName()), "pilot");
    // The button's middle at 1024 x 768.
    MoveTo(420, 480);
    manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
    manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    EXPECT_TRUE(apptest::RecordCapture::Has("LoginError: Could not connect to LoginService"));
}

TEST_F(LoginWindowTest, TheWebLinkOpensTheServicePageThroughTheOpener)
{
    GUILogin* window = Open(u"", u"");
    window->OnWebLink();
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_TRUE(g_opened.front().starts_with("file://")) << g_opened.front();
    EXPECT_TRUE(g_opened.front().ends_with("docs/online.md")) << g_opened.front();
}

TEST(OpenAddress, AnAddressThatReadsAsAnOptionIsRefused)
{
    EXPECT_FALSE(win32::OpenAddress(""));
    EXPECT_FALSE(win32::OpenAddress("--help"));
}
} // namespace
