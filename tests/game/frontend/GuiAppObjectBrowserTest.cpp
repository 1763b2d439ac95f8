// The object browser's glue: the Delete key on the browser's chosen object or folder, and
// the selection flag that keeps the game from clearing what the browser chose.
#include <gtest/gtest.h>

#include "../../support/TestSupport.h"
#include "FrontendFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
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
    void RefreshBrowser() override { calls.push_back("refresh"); }
    bool IsBrowserFolderOpen() override { return open; }
    bool GetBrowserChosenEntry(WString& text) override
    {
        text = entry;
        return !entry.empty();
    }
    bool GetBrowserChosenFolder(WString& chosen) override
    {
        chosen = folder;
        return hasFolder;
    }
    std::vector<std::string> calls;
    bool open = true;
    WString entry;
    WString folder;
    bool hasFolder = false;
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
    }
    void TearDown() override
    {
        FrontendHost::Remove(&browser);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    static bool Holds(uint32 id) { return GameObjectManager::GetInstance()->GetObject(id, nullptr); }

    RecordingBrowser browser;
};

TEST_F(ObjectBrowserTest, DeleteDestroysTheChosenEntryAndSelectsTheNextOfItsFolder)
{
    GuiAppObjectBrowser* bridge = GUIAPPOBJECTBROWSER();
    browser.entry = u"1";
    EXPECT_TRUE(bridge->DeleteFromBrowser());
    EXPECT_FALSE(Holds(1));
    EXPECT_EQ(browser.calls, (std::vector<std::string>{"select 2"}));

    browser.calls.clear();
    browser.entry = u"99";
    EXPECT_FALSE(bridge->DeleteFromBrowser()) << "an entry of no object";
    EXPECT_EQ(browser.calls, (std::vector<std::string>{"refresh"}));
    browser.calls.clear();
    bridge->m_bBrowserSelection = true;
    browser.entry = u"2x";
    EXPECT_FALSE(bridge->DeleteFromBrowser());
    EXPECT_TRUE(browser.calls.empty()) << "the browser's own selection is spent instead";
    EXPECT_FALSE(bridge->m_bBrowserSelection);

    browser.open = false;
    browser.entry = u"2";
    EXPECT_FALSE(bridge->DeleteFromBrowser()) << "the folder window is closed";
    EXPECT_TRUE(Holds(2));
}

TEST_F(ObjectBrowserTest, DeleteOnAChosenFolderDestroysEveryObjectOfIt)
{
    GuiAppObjectBrowser* bridge = GUIAPPOBJECTBROWSER();
    browser.hasFolder = true;
    browser.folder = u"";
    EXPECT_FALSE(bridge->DeleteFromBrowser()) << "no folder name";
    browser.folder = u"water";
    EXPECT_FALSE(bridge->DeleteFromBrowser()) << "a folder without objects";
    browser.folder = u"animal";
    EXPECT_TRUE(bridge->DeleteFromBrowser());
    EXPECT_FALSE(Holds(1));
    EXPECT_FALSE(Holds(2));
    EXPECT_TRUE(Holds(3));
    EXPECT_EQ(browser.calls, (std::vector<std::string>{"refresh"}));
}
} // namespace
