// The quit request: the question in the GUI's box with its three labels (two without a game
// to save), what each answer does, quitting without a question, and a quit that ends the box's loop.
#include "../gui/GuiDataFixture.h"
#include "TestApplication.h"

#include "base/gameobject/GameObject.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"

namespace quitrequesttest
{
class QuitRequestTest : public guitest::GuiDataFixture
{
protected:
    void SetUp() override
    {
        GuiDataFixture::SetUp();
        // The records of this test's data, not the application's empty data folders.
        GameObject::s_pDataFileIndex = nullptr;
        Data({{"menucontrollers/messagebox.ini", "guitimemovingin = 20\nguitimemovingout = 20\n"}});
        Table("messagebox", std::string("Picture||messageboxback||0|0|400|200\n") + guitest::kMessageBoxRows);
        Language("global\tcaptionexitgame\tLeave?\t\t\n"
                 "global\ttextquit\tReally leave?\t\t\n"
                 "global\tsave & exit\tSave\t\t\n"
                 "global\texit\tLeave\t\t\n"
                 "global\tcancel\tStay\t\t\n"
                 "global\tYes\tYes\t\t\n"
                 "global\tNo\tNo\t\t\n");
        app.m_bRunning = true;
    }
    static int AnswerOk(std::u16string_view, std::u16string_view, std::uint32_t) { return win32::IDOK; }
    gui::MessageBoxW* Box() const { return manager->GetMessageBoxes().front(); }

    apptest::TestApplication app;
};
} // namespace quitrequesttest

using namespace quitrequesttest;

TEST_F(QuitRequestTest, TheAnswersOfTheQuitQuestion)
{
    struct Case
    {
        const char* what;
        bool save;
        bool game; // whether there is a game to save
        int32 button; // index of the button chosen
        bool quits;
        int saves;
        const char* labels;
    };
    const Case cases[] = {
        {"save & exit", true, true, 0, true, 1, "Save|Leave|Stay"},
        {"exit", true, true, 1, true, 0, "Save|Leave|Stay"},
        {"cancel", true, true, 2, false, 0, "Save|Leave|Stay"},
        {"yes without saving", false, true, 0, true, 0, "Yes|-|No"},
        {"no", false, true, 2, false, 0, "Yes|-|No"},
        {"no game to save: yes", true, false, 0, true, 0, "Yes|-|No"},
        {"no game to save: no", true, false, 2, false, 0, "Yes|-|No"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        app.m_bRunning = true;
        app.m_iSaves = 0;
        app.m_bGameToSave = c.game;
        std::string labels;
        std::string caption;
        script.push_back([&] {
            for (int32 i = 0; i < 3; ++i)
                labels += (i ? "|" : "") +
                    (Box()->GetButton(i)->IsVisible() ? guitest::Narrow(Box()->GetButtonText(i)->GetText())
                                                      : std::string("-"));
            caption = guitest::Narrow(Box()->GetCaptionText()->GetText());
            Box()->GetButton(c.button)->FireEvent(gui::evtClicked);
            manager->DispatchEvents();
        });
        app.RequestQuit(true, false, c.save);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(caption, "Leave?");
        EXPECT_EQ(app.m_bRunning, !c.quits);
        EXPECT_EQ(app.m_iSaves, c.saves);
        EXPECT_FALSE(manager->IsModalOpen());
    }
}

TEST_F(QuitRequestTest, WithoutAGuiBoxThePlatformsOkSavesAndQuits)
{
    // No style record: the box cannot be built and the platform's box answers Ok.
    DATA()->Destroy();
    std::filesystem::remove(m_folder + "/data/menucontrollers/messagebox.ini");
    Data({});
    win32::SetMessageBoxHandler(&AnswerOk);
    app.RequestQuit(true, false, true);
    win32::SetMessageBoxHandler(nullptr);
    EXPECT_FALSE(app.m_bRunning);
    EXPECT_EQ(app.m_iSaves, 1);
}

TEST_F(QuitRequestTest, WithoutAQuestionItQuitsAndSavesWhenAsked)
{
    for (bool save : {false, true})
    {
        app.m_bRunning = true;
        app.m_iSaves = 0;
        app.RequestQuit(false, true, save);
        EXPECT_FALSE(app.m_bRunning);
        EXPECT_EQ(app.m_iSaves, save ? 1 : 0);
        EXPECT_TRUE(manager->GetMessageBoxes().empty());
    }
}

TEST_F(QuitRequestTest, AQuitWhileTheQuestionIsOpenEndsItsLoop)
{
    // A signal's quit arrives through the pump while the box waits.
    script.push_back([&] { app.RequestQuit(false, false, false); });
    app.RequestQuit(true, false, true);
    EXPECT_FALSE(app.m_bRunning);
    EXPECT_FALSE(manager->IsModalOpen());
    EXPECT_EQ(app.m_iSaves, 0);
}
