// The game window base: style records, loading at once or at the first opening, failed
// loads, the buttons' captions, the copied prototype, the accessor's life and the move and
// fade controllers.
#include "FrontendFixture.h"

#include "base/gameobject/Config.h"
#include "base/gui/Button.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/SingletonRegistry.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiGlobals.h"

using namespace frontendtest;
using guitest::Narrow;

namespace
{
class TestWindow : public GuiAppContainer
{
public:
    explicit TestWindow(const WString& layout, bool moves = true)
        : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), layout), m_bMoves(moves)
    {
    }
    bool BuildControls() override
    {
        ++builds;
        folderAtBuild = Narrow(LANGUAGE()->GetFolderName());
        return buildResult;
    }
    bool ReadStyle(Config& style) override
    {
        styleRead = Narrow(style.GetFolder());
        return readStyleResult;
    }
    void CreateMoveControllers() override
    {
        if (m_bMoves)
            GuiAppContainer::CreateMoveControllers();
    }

    int builds = 0;
    bool buildResult = true;
    bool readStyleResult = true;
    std::string styleRead = "none";
    std::string folderAtBuild;

private:
    bool m_bMoves;
};

// A window reached through its accessor, as every game window is.
class AccessorWindow : public TestWindow, public Singleton<AccessorWindow>
{
public:
    AccessorWindow() : TestWindow(u"accessor") {}
};

AccessorWindow* ACCESSORWINDOW()
{
    return AccessorWindow::Instance();
}

const char* const kHeader = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n";

class AppContainerTest : public FrontendFixture
{
protected:
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            manager->UpdateGui(Event(evtTimer));
    }
};
} // namespace

TEST_F(AppContainerTest, StyleRecordsOverrideTheDefaultsPerWindow)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> records;
        uint32 in, out;
        float shadow;
        const char* font;
        const char* folder;
    };
    const Case cases[] = {
        {"no record keeps the defaults", {}, 12, 12, 0.6f, "Arial", "none"},
        {"250 ms is 12 ticks, 10 ms none",
         {{"menucontrollers/win.ini", "guitimemovingin = 250\nguitimemovingout = 10\nguishadowstrength = 0.3\n"
                                      "guifont = Verdana\n"}},
         12, 0, 0.3f, "verdana", "menucontrollers"},
        {"the resolution's record hides the general one",
         {{"menucontrollers/win.ini", "guitimemovingin = 1000\nguishadowstrength = 0.3\n"},
          {"menucontrollers/1024x768/win.ini", "guitimemovingout = 500\n"}},
         12, 25, 0.6f, "Arial", "menucontrollers\\1024x768"},
        {"mistyped keys keep the defaults",
         {{"menucontrollers/win.ini", "guitimemovngin = 500\nguishadowstrenght = 0.1\nguifnt = Verdana\n"}},
         12, 12, 0.6f, "Arial", "menucontrollers"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_folder + "/data/menucontrollers");
        UseData(c.records);
        TestWindow window(u"win");
        EXPECT_TRUE(window.InitStyle());
        EXPECT_EQ(window.m_uTimeMovingIn, c.in);
        EXPECT_EQ(window.m_uTimeMovingOut, c.out);
        EXPECT_FLOAT_EQ(window.m_fShadowStrength, c.shadow);
        EXPECT_EQ(Narrow(window.m_sFontName), c.font);
        EXPECT_EQ(window.styleRead, c.folder);
        DATA()->Destroy();
    }
}

TEST_F(AppContainerTest, TextAlignmentWordsCompareExactly)
{
    struct Case
    {
        const char16_t *hor, *ver, *clip;
        uint32 bits;
    };
    const Case cases[] = {
        {u"right", u"top", u"noclip", 16u + 32u + 128u},
        {u"center", u"bottom", u"fit", 2u + 1u + 64u},
        {u"Right", u"Top", u"NoClip", 8u + 4u + 64u},
        {u"", u"", u"", 8u + 4u + 64u},
    };
    TestWindow window(u"win");
    EXPECT_TRUE(window.m_sClipping.empty());
    for (const Case& c : cases)
    {
        window.m_sTextAlignmentHor = c.hor;
        window.m_sTextAlignmentVer = c.ver;
        window.m_sClipping = c.clip;
        EXPECT_EQ(window.GetTextAlignment(), c.bits) << Narrow(c.hor);
    }
}

TEST_F(AppContainerTest, LoadingBuildsRegistersAndPassesTheLookDown)
{
    UseData({{"menucontrollers/win.ini", "guitextcolorr = 0.5\nguifontsize = 14\n"}});
    Table("win", std::string(kHeader) + "Text||title||10|10|100|20\n");
    TestWindow window(u"win");
    EXPECT_TRUE(window.LoadGuiLayer(false));
    EXPECT_EQ(window.builds, 1);
    EXPECT_EQ(window.folderAtBuild, "win");
    EXPECT_EQ(FindGameWindow(u"win"), &window);
    EXPECT_NE(window.Find(u"title", gui::Text::TYPE, false, false), nullptr);
    EXPECT_EQ(window.m_uFontSize, 14);
    // Loaded once: later calls answer at once.
    EXPECT_TRUE(window.LoadGuiLayer(false));
    EXPECT_EQ(window.builds, 1);

    // A missing table is logged and the subclass still decides; an empty name reads and
    // loads nothing and leaves the language folder.
    TestWindow missing(u"nothere");
    EXPECT_TRUE(missing.LoadGuiLayer(false));
    EXPECT_TRUE(apptest::RecordCapture::Has("Could not load gui layer: nothere"));
    LANGUAGE()->SetFolder(u"win");
    TestWindow unnamed(u"");
    EXPECT_TRUE(unnamed.LoadGuiLayer(false));
    EXPECT_EQ(unnamed.builds, 1);
    EXPECT_EQ(unnamed.styleRead, "none");
    EXPECT_EQ(unnamed.folderAtBuild, "win");

    // A failing style reader names the layout on the console; loading goes on.
    TestWindow refusing(u"win");
    refusing.readStyleResult = false;
    apptest::RecordCapture::Texts().clear();
    EXPECT_TRUE(refusing.LoadGuiLayer(false));
    EXPECT_TRUE(apptest::RecordCapture::Has("win"));
    EXPECT_EQ(refusing.builds, 1);
}

TEST_F(AppContainerTest, ALayoutTextNamedAsAButtonIsItsCaptionCentredOverItAndDimmedWithIt)
{
    UseData({{"menucontrollers/captions.ini", "guitextalignmenthor = left\n"}});
    Table("captions", std::string(kHeader) + "Text||play||10|10|100|20\n"
                                             "Button||play||10|10|100|20\n"
                                             "Text||title||10|40|100|20\n");
    TestWindow window(u"captions");
    ASSERT_TRUE(window.LoadGuiLayer(false));
    auto* button = static_cast<gui::Button*>(window.Find(u"play", gui::Button::TYPE, false, false));
    auto* caption = static_cast<gui::Text*>(window.Find(u"play", gui::Text::TYPE, false, false));
    auto* title = static_cast<gui::Text*>(window.Find(u"title", gui::Text::TYPE, false, false));
    ASSERT_TRUE(button && caption && title);
    // Drawn by the button over its picture, centred whatever the window's alignment.
    EXPECT_EQ(caption->GetParent(), button);
    EXPECT_EQ(button->GetStateText(0), caption);
    EXPECT_EQ(caption->GetAlignment() & (gui::alignLeft | gui::alignCenterHor), uint32(gui::alignCenterHor));
    EXPECT_EQ(caption->GetPixelX(), 10);
    // Any other text keeps its place and the window's alignment.
    EXPECT_EQ(title->GetParent(), &window);
    EXPECT_EQ(title->GetAlignment() & gui::alignLeft, uint32(gui::alignLeft));
    // A button tinted as a disabled one tints its caption with it.
    button->SetColor(1.0f, 1.0f, 1.0f, 0.2f, true);
    EXPECT_FLOAT_EQ(caption->GetEffectiveColor().a, 0.2f);
}

TEST_F(AppContainerTest, DeferredWindowsLoadAtTheirFirstOpening)
{
    TestWindow window(u"", false);
    EXPECT_TRUE(window.LoadGuiLayer(true));
    EXPECT_EQ(window.builds, 0);
    EXPECT_EQ(FindGameWindow(u""), &window);
    window.Close();
    EXPECT_FALSE(window.m_bInitialised);
    EXPECT_EQ(window.builds, 0);
    window.Open();
    EXPECT_EQ(window.builds, 1);
    EXPECT_TRUE(window.IsOpen());

    // A load that fails leaves the window shut, and each opening tries again.
    TestWindow failing(u"", false);
    failing.buildResult = false;
    failing.LoadGuiLayer(true);
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        failing.Open();
        EXPECT_EQ(failing.builds, attempt);
        EXPECT_FALSE(failing.IsOpening() || failing.IsOpen());
    }
    EXPECT_FALSE(failing.EnsureLoaded());
    EXPECT_EQ(failing.builds, 3);
    failing.buildResult = true;
    EXPECT_TRUE(failing.EnsureLoaded());
    EXPECT_TRUE(failing.IsDeferred());

    // Not deferred and not loaded: Open does nothing.
    TestWindow never(u"", false);
    never.Open();
    EXPECT_EQ(never.builds, 0);
    EXPECT_TRUE(never.IsClosed());
}

TEST_F(AppContainerTest, WithoutMoveControllersOpenAndCloseCompleteAtOnce)
{
    TestWindow window(u"", false);
    ASSERT_TRUE(window.LoadGuiLayer(false));
    events.Watch(&window, "w", {{gui::evtOpened, "opened"}, {gui::evtClosed, "closed"}});
    window.Open();
    EXPECT_TRUE(window.IsOpen());
    manager->DispatchEvents();
    window.Close();
    EXPECT_TRUE(window.IsClosed());
    EXPECT_FALSE(window.IsVisible());
    manager->DispatchEvents();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"w opened", "w closed"}));
    EXPECT_EQ(window.GetColor().r, 1.0f); // nothing fades
}

TEST_F(AppContainerTest, ThePrototypeGivesItsPlainFieldsButNoLists)
{
    gui::Container prototype(nullptr, gui::Container::TYPE);
    prototype.SetName(u"proto");
    prototype.SetColor(0.5f, 0.5f, 0.5f, 1.0f, true);
    prototype.m_bModal = true;
    new guitest::Probe(&prototype, "child", nullptr);
    prototype.AddEventCallback(gui::evtClicked, NewCallback<FunctionCallbackN<void>>(+[] {}));
    {
        struct Window : GuiAppContainer
        {
            explicit Window(const gui::Container& p) : GuiAppContainer(p, u"x") {}
            bool BuildControls() override { return true; }
        } window(prototype);
        EXPECT_EQ(Narrow(window.GetName()), "proto");
        EXPECT_FLOAT_EQ(window.GetColor().r, 0.5f);
        EXPECT_TRUE(window.m_bModal);
        EXPECT_TRUE(window.GetChildren().empty());
        EXPECT_EQ(window.GetCallbackCount(), 0);
        EXPECT_FALSE(window.m_bOwnedByParent);
    }
    EXPECT_EQ(prototype.GetChildren().size(), 1u);
    EXPECT_EQ(prototype.GetCallbackCount(), 1);
}

TEST_F(AppContainerTest, TheAccessorKeepsOneWindowUntilTheTeardown)
{
    AccessorWindow* window = ACCESSORWINDOW();
    EXPECT_EQ(ACCESSORWINDOW(), window);
    EXPECT_TRUE(SingletonRegistry::IsRegistered(window));
    window->LoadGuiLayer(false);
    window->Open();
    EXPECT_TRUE(manager->HasChild(window));
    // The manager's shutdown leaves the window to its accessor.
    manager->DeleteChildren();
    EXPECT_TRUE(AccessorWindow::Exists());
    window->Destroy();
    EXPECT_FALSE(AccessorWindow::Exists());
    EXPECT_FALSE(SingletonRegistry::IsRegistered(window));
    EXPECT_EQ(FindGameWindow(u"accessor"), nullptr);
    EXPECT_NE(ACCESSORWINDOW(), nullptr);
}

TEST_F(AppContainerTest, AWindowSlidesInAndOutInItsStyledTimes)
{
    UseData({{"menucontrollers/slide.ini", "guitimemovingin = 200\nguitimemovingout = 100\n"
                                           "guitimeturningonlight = 100\nguitimeturningofflight = 60\n"
                                           "guishadowstrength = 0.4\nguistartposmoveingin = -1, 0.5, 0\n"}});
    Table("slide", std::string(kHeader) + "Picture||back||0|0|1024|768\n");
    TestWindow window(u"slide");
    ASSERT_TRUE(window.LoadGuiLayer(false));
    EXPECT_FLOAT_EQ(window.GetRelX(), -1.0f);
    EXPECT_FLOAT_EQ(window.GetRelY(), 0.5f);
    events.Watch(&window, "w", {{gui::evtOpened, "opened"}, {gui::evtClosed, "closed"}});

    // Each transition ends with its event exactly after its ticks, not one earlier.
    window.Open();
    for (int tick = 1; tick <= 10; ++tick)
    {
        EXPECT_TRUE(events.Take().empty()) << tick;
        Ticks(1);
    }
    EXPECT_EQ(events.Take(), std::vector<std::string>{"w opened"});
    EXPECT_TRUE(window.IsOpen());
    EXPECT_FLOAT_EQ(window.GetRelX(), 0.0f);
    EXPECT_FLOAT_EQ(window.GetRelY(), 0.0f);
    EXPECT_EQ(guitest::Describe(window.GetColor()), "(1 1 1 1)");

    window.Close();
    for (int tick = 1; tick <= 5; ++tick)
    {
        EXPECT_TRUE(events.Take().empty()) << tick;
        Ticks(1);
    }
    EXPECT_EQ(events.Take(), std::vector<std::string>{"w closed"});
    EXPECT_FLOAT_EQ(window.GetRelX(), -1.0f);
    EXPECT_FALSE(window.IsVisible());
    // The light goes on dimming to the shadow grey over its own three ticks.
    EXPECT_EQ(guitest::Describe(window.GetColor()), "(0.4 0.4 0.4 1)");
}
