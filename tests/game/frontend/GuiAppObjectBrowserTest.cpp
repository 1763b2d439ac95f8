// The object browser's glue: the Delete key on the browser's chosen object or folder, and
// the selection flag that keeps the game from clearing what the browser chose.
#include <gtest/gtest.h>

#include "../../support/TestSupport.h"
#include "FrontendFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/BrowserFolder.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/Button.h"
#include "base/gui/EditObject.h"
#include "base/gui/ScrollableContainer.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiAppObjectBrowser.h"

namespace
{
using namespace frontendtest;

class RecordingBrowser : public FrontendHost
{
public:
    void SelectObject(uint32 id, bool keepWindows) override
    {
        calls.push_back("select " + std::to_string(id) + (keepWindows ? " kept" : ""));
    }
    std::vector<std::string> calls;
};

class ObjectBrowserTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        FrontendHost::Install(&browser);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        for (const auto& [id, folder] :
             {std::pair{1u, u"animal"}, std::pair{2u, u"animal"}, std::pair{3u, u"plant"}})
        {
            GameObjectPtr object(new GameObject(u"thing", folder, false));
            object->SetId(id);
            GameObjectManager::GetInstance()->AddObject(object);
        }
        for (gui::DevWindow* window : {static_cast<gui::DevWindow*>(GUIBROWSERFOLDER()),
                                       static_cast<gui::DevWindow*>(GUIBROWSEROBJECT()),
                                       static_cast<gui::DevWindow*>(GUIEDITOBJECT())})
        {
            ASSERT_TRUE(window->Initialize());
            window->Open();
        }
    }
    void TearDown() override
    {
        GUIEDITOBJECT()->Destroy();
        GUIBROWSEROBJECT()->Destroy();
        GUIBROWSERFOLDER()->Destroy();
        FrontendHost::Remove(&browser);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    static bool Holds(uint32 id) { return GameObjectManager::GetInstance()->GetObject(id, nullptr); }
    // Picks the row of the window's list named name.
    template <class Window> static void Pick(Window* window, const char16_t* name, void (Window::*handler)(gui::Component*))
    {
        for (gui::Component* child : window->GetList()->GetChildren())
            if (child->GetName() == name)
                (window->*handler)(child);
    }

    RecordingBrowser browser;
};

TEST_F(ObjectBrowserTest, DeleteDestroysTheChosenEntryAndSelectsTheNextOfItsFolder)
{
    GuiAppObjectBrowser* bridge = GUIAPPOBJECTBROWSER();
    GUIBROWSEROBJECT()->SetFolder(u"animal");
    Pick(GUIBROWSEROBJECT(), u"1", &gui::BrowserObject::OnRowPressed);
    EXPECT_TRUE(bridge->DeleteFromBrowser());
    EXPECT_FALSE(Holds(1));
    EXPECT_EQ(browser.calls, (std::vector<std::string>{"select 2"}));

    // A chosen row whose object is gone: the browser's own selection is spent instead.
    browser.calls.clear();
    Pick(GUIBROWSEROBJECT(), u"1", &gui::BrowserObject::OnRowPressed);
    bridge->m_bBrowserSelection = true;
    EXPECT_FALSE(bridge->DeleteFromBrowser());
    EXPECT_TRUE(browser.calls.empty());
    EXPECT_FALSE(bridge->m_bBrowserSelection);
    EXPECT_NE(GUIBROWSEROBJECT()->GetSelectedRow(), nullptr);
    // Otherwise the browser is cleared.
    EXPECT_FALSE(bridge->DeleteFromBrowser()) << "an entry of no object";
    EXPECT_EQ(GUIBROWSEROBJECT()->GetSelectedRow(), nullptr);

    GUIBROWSEROBJECT()->SetFolder(u"animal");
    Pick(GUIBROWSEROBJECT(), u"2", &gui::BrowserObject::OnRowPressed);
    GUIBROWSERFOLDER()->Close();
    EXPECT_FALSE(bridge->DeleteFromBrowser()) << "the folder window is closed";
    EXPECT_TRUE(Holds(2));
}

TEST_F(ObjectBrowserTest, DeleteOnAChosenFolderDestroysEveryObjectOfIt)
{
    GuiAppObjectBrowser* bridge = GUIAPPOBJECTBROWSER();
    EXPECT_FALSE(bridge->DeleteFromBrowser()) << "no folder chosen";
    Pick(GUIBROWSERFOLDER(), u"animal", &gui::BrowserFolder::OnFolderRowPressed);
    EXPECT_EQ(GUIBROWSERFOLDER()->GetFolder(), u"animal");
    EXPECT_TRUE(bridge->DeleteFromBrowser());
    EXPECT_FALSE(Holds(1));
    EXPECT_FALSE(Holds(2));
    EXPECT_TRUE(Holds(3));
    // The folder emptied: its row is gone and the object browser lists nothing.
    EXPECT_TRUE(GUIBROWSERFOLDER()->GetFolder().empty());
    EXPECT_TRUE(GUIBROWSEROBJECT()->GetFolder().empty());
}

TEST_F(ObjectBrowserTest, TheGamesSelectionShowsInAllThreeWindows)
{
    GUIAPPOBJECTBROWSER()->ShowSelectedObject(3);
    EXPECT_EQ(GUIBROWSERFOLDER()->GetFolder(), u"plant");
    ASSERT_NE(GUIBROWSEROBJECT()->GetSelectedRow(), nullptr);
    EXPECT_EQ(GUIBROWSEROBJECT()->GetSelectedRow()->GetName(), u"3");
    EXPECT_TRUE(GUIEDITOBJECT()->IsObjectShown());
    EXPECT_EQ(GUIEDITOBJECT()->GetShownId(), 3u);
    GUIAPPOBJECTBROWSER()->ClearBrowserSelection();
    EXPECT_EQ(GUIBROWSEROBJECT()->GetFolder(), u"plant");
    EXPECT_FALSE(GUIEDITOBJECT()->IsObjectShown());
}
} // namespace
