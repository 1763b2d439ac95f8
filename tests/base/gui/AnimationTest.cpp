// Frame animations from numbered files and layout rows, life bars and countdowns.
#include "GuiTestSupport.h"

#include <filesystem>

#include "../../support/TestSupport.h"
#include "base/gui/Animation.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/Countdown.h"
#include "base/gui/GuiFactory.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

using namespace guitest;

namespace
{
WString SysPath(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

// Writes the byte order mark FF FE, then each char followed by a zero byte, which is UTF-16
// little-endian for ASCII text. "A" becomes FF FE 41 00.
std::string Utf16File(const std::string& text)
{
    std::string bytes{'\xFF', '\xFE'};
    for (char c : text)
    {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

class AnimationTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        m_folder = testsupport::MakeTempFolder("animation");
    }
    void TearDown() override
    {
        // The language object is a singleton that only some tests create. Destroying it here keeps
        // loaded texts from reaching the next test.
        if (LanguageImpl::Exists())
            LANGUAGE()->Destroy();
        GuiFixture::TearDown();
    }
    // An empty file on disk whose texture "loads" from the fake manager.
    void Frame(const std::string& relative, bool loads = true)
    {
        // Existence on disk and loading are separate here: the file is always written, but only
        // names listed in textures.files yield a texture. With loads set to false the frame looks
        // present but damaged.
        const std::string path = m_folder + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        testsupport::WriteFile(path, "x");
        if (loads)
            textures.files.push_back(Narrow(SysPath(path)));
    }
    // Builds the same converted name that Frame registers, so expected names compare equal to
    // those of the loaded textures.
    std::string Sys(const std::string& relative) const { return Narrow(SysPath(m_folder + "/" + relative)); }
    // The cast relies on every frame coming from the fake texture manager.
    std::vector<std::string> FrameNames(const gui::Animation& animation) const
    {
        std::vector<std::string> names;
        for (int32 i = 0; i < animation.GetFrameCount(); ++i)
            names.push_back(static_cast<FakeTexture*>(animation.GetFrame(i))->name);
        return names;
    }

    std::string m_folder;
};

TEST_F(AnimationTest, FramesLoadInOrderUpToTheFirstGap)
{
    // The extension may change from one frame to the next; each number is looked up on its own.
    Frame("f/B_0001.tga");
    Frame("f/B_0002.png");
    Frame("f/B_0004.png"); // after the gap: never loaded
    Frame("f/C_0001.png");
    Frame("f/C_0001.tga"); // the .png is taken first
    Frame("f/D_0001.png", false); // damaged: no texture, the next frame still counts
    Frame("f/D_0002.png");

    gui::Animation animation;
    // Without a trailing separator the folder gets one.
    animation.LoadFrames(u"B", SysPath(m_folder + "/f"));
    EXPECT_EQ(FrameNames(animation), (std::vector<std::string>{Sys("f/B_0001.tga"), Sys("f/B_0002.png")}));
    EXPECT_EQ(animation.GetTexture(), animation.GetFrame(0));

    // Each load replaces the former frames, so nothing of B remains in the list.
    animation.LoadFrames(u"C", SysPath(m_folder + "/f") + u"\\");
    EXPECT_EQ(FrameNames(animation), std::vector<std::string>{Sys("f/C_0001.png")});

    animation.LoadFrames(u"D", SysPath(m_folder + "/f"));
    // Counting goes on by files, not by textures. The damaged first file leaves no empty slot, so
    // D_0002 becomes frame 0.
    EXPECT_EQ(FrameNames(animation), std::vector<std::string>{Sys("f/D_0002.png")});
    EXPECT_EQ(animation.GetTexture(), animation.GetFrame(0));

    // A base name without frames leaves no texture behind.
    animation.LoadFrames(u"E", SysPath(m_folder + "/f"));
    EXPECT_EQ(animation.GetFrameCount(), 0);
    EXPECT_EQ(animation.GetTexture(), nullptr);

    // FramesExist takes the folder first and the base name second, the reverse of LoadFrames.
    EXPECT_TRUE(gui::Animation::FramesExist(SysPath(m_folder + "/f"), u"B"));
    EXPECT_FALSE(gui::Animation::FramesExist(SysPath(m_folder + "/f"), u"E"));

    // Many animations on the same files share one texture per file.
    gui::Animation second;
    second.LoadFrames(u"B", SysPath(m_folder + "/f"));
    EXPECT_EQ(FrameNames(second), (std::vector<std::string>{Sys("f/B_0001.tga"), Sys("f/B_0002.png")}));
    // The first animation has since moved on to other base names, yet the file was still loaded
    // only once in the whole test.
    EXPECT_EQ(std::count(textures.loads.begin(), textures.loads.end(), Sys("f/B_0002.png")), 1);
}

TEST_F(AnimationTest, PlaysAtItsTickRateAndStopsWithoutLoop)
{
    for (const char* name : {"a", "b", "c"})
        textures.files.push_back(name);
    struct Case
    {
        bool loop;
        int32 ticks;
        int32 frame;
        bool playing;
    };
    // Four ticks per frame, three frames: round trip in 12 ticks.
    const Case cases[] = {{true, 3, 0, true},  {true, 4, 1, true},   {true, 11, 2, true},
                          {true, 12, 0, true}, {true, 28, 1, true},  {false, 11, 2, true},
                          {false, 12, 0, false}, {false, 40, 0, false}};
    for (const Case& c : cases)
    {
        gui::Animation animation;
        for (const char16_t* name : {u"a", u"b", u"c"})
            animation.AddFrame(name);
        animation.m_bLoop = c.loop;
        animation.m_bPlaying = true;
        for (int32 i = 0; i < c.ticks; ++i)
            animation.Update();
        EXPECT_EQ(animation.GetFrameIndex(), c.frame) << c.loop << " " << c.ticks;
        EXPECT_EQ(animation.m_bPlaying, c.playing) << c.loop << " " << c.ticks;
    }
}

TEST_F(AnimationTest, DrawsTheCurrentFrameWithThePicturesLook)
{
    textures.files = {"a", "b"};
    auto* animation = new gui::Animation(manager);
    // The arguments are position and size, whereas the draw log prints edges: 10 + 30 = 40 and 20
    // + 40 = 60.
    animation->SetPixelRect(10, 20, 30, 40, true);
    animation->Draw(); // no frames yet
    EXPECT_TRUE(drawLog.empty());
    animation->AddFrame(u"a");
    animation->AddFrame(u"b");
    // A name without a texture adds no frame, so the count stays at 2 and index 2 below is out of
    // range.
    animation->AddFrame(u"missing");
    EXPECT_EQ(animation->GetFrameCount(), 2);
    animation->SetColor(0.5f, 0.5f, 0.5f, 1.0f, true);
    animation->m_iFrameIndex = 1;
    animation->Draw();
    animation->m_iFrameIndex = 2; // outside the frames
    animation->Draw();
    // Three Draw calls leave one entry, because neither an empty list nor an index past the end
    // draws anything.
    ASSERT_EQ(drawLog.size(), 1u);
    EXPECT_EQ(drawLog[0], "quad b [10 20 40 60] (0.5 0.5 0.5 1) + (0 0 0 0) (0 0 64 64)");

    // Found as itself or as a picture, never as anything else; nothing is made for it.
    animation->SetName(u"anim");
    EXPECT_EQ(animation->Find(u"anim", gui::Animation::TYPE, false, false), animation);
    EXPECT_EQ(animation->Find(u"anim", gui::Picture::TYPE, false, false), animation);
    // The type must match even with both flags set, so asking for a container under this name
    // gives null.
    EXPECT_EQ(animation->Find(u"anim", gui::Container::TYPE, true, true), nullptr);
    EXPECT_EQ(animation->Find(u"other", gui::Picture::TYPE, true, false), nullptr);
}

TEST_F(AnimationTest, LayoutRowsMakeAnimationsSlidersAndScrollingContainers)
{
    // The frames lie in the layout's texture folder, as its pictures do.
    Frame("cast/menu/fixture/spinner_0001.png");
    Frame("cast/menu/fixture/spinner_0002.tga");
    Frame("cast/menu/fixture/still.tga");
    // There is no spinner.tga on disk, only its numbered frames, and these turn the Picture row
    // into an animation. The still.tga row has no numbered frames and stays a plain picture.
    testsupport::WriteFile(m_folder + "/menu/fixture.txt",
                           Utf16File("Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                                     "Picture||spin|spinner.tga|1|2|30|40\n"
                                     "Picture||plain|still.tga|0|0|10|10\n"
                                     "ScrollableContainer||list||0|0|50|50\n"
                                     "Slider|list|volume||0|0|50|10\n"));
    // The cast folder supplies the textures and the menu index the layout file. The layout is
    // written before Build is called on the index.
    application.cast = {SysPath(m_folder + "/cast")};
    application.menu = FileIndex(u"");
    application.menu.SetFolders({SysPath(m_folder + "/menu")});
    application.menu.Build();

    // Loaded without a parent, so the test owns the root and frees the tree through it.
    std::unique_ptr<gui::Container> root(gui::LoadContainer(nullptr, u"fixture", true));
    ASSERT_NE(root, nullptr);
    auto* spin = dynamic_cast<gui::Animation*>(root->Find(u"spin", gui::Animation::TYPE, false, false));
    ASSERT_NE(spin, nullptr);
    // An animation made from a layout row plays at once; no caller has to start it.
    EXPECT_TRUE(spin->m_bPlaying);
    EXPECT_EQ(FrameNames(*spin), (std::vector<std::string>{Sys("cast/menu/fixture/spinner_0001.png"),
                                                           Sys("cast/menu/fixture/spinner_0002.tga")}));
    EXPECT_EQ(spin->GetPixelWidth(), 30);
    gui::Component* plain = root->Find(u"plain", gui::Picture::TYPE, false, false);
    ASSERT_NE(plain, nullptr);
    // An animation is also found under the picture type, so the cast is what proves that this one
    // is a mere picture.
    EXPECT_EQ(dynamic_cast<gui::Animation*>(plain), nullptr);
    gui::Component* list = root->Find(u"list", gui::ScrollableContainer::TYPE, false, false);
    ASSERT_NE(list, nullptr);
    gui::Component* volume = root->Find(u"volume", gui::Slider::TYPE, false, false);
    ASSERT_NE(volume, nullptr);
    // A scrollable container is no layout parent (lists fill it in code): the root takes the row.
    EXPECT_EQ(volume->GetParent(), root.get());

    // A plain folder name is looked for in the cast folders' menu folders.
    WString folder;
    // On success the folder is filled in without a trailing separator, which LoadFrames accepts.
    EXPECT_TRUE(gui::FindMenuAnimation(folder, u"spinner", u"fixture"));
    EXPECT_EQ(Narrow(folder), Sys("cast/menu/fixture"));
    // Both the frames and the layout's own folder are needed: still has no numbered file, and
    // there is no folder called other.
    EXPECT_FALSE(gui::FindMenuAnimation(folder, u"still", u"fixture"));
    EXPECT_FALSE(gui::FindMenuAnimation(folder, u"spinner", u"other"));
}

TEST_F(AnimationTest, FactoryMakesTheDisplayWidgets)
{
    for (int32 type : {gui::Animation::TYPE, gui::Countdown::TYPE, gui::LifeBar::TYPE})
    {
        std::unique_ptr<gui::Component> made(gui::GuiFactory::Create(type));
        // Without a parent the caller owns the widget, hence the unique_ptr.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetTypeId(), type);
        EXPECT_EQ(made->GetParent(), nullptr);
    }
}

class LifeBarTest : public AnimationTest
{
protected:
    void LoadTexts()
    {
        // The first line names the tab-separated columns. <value> is the placeholder that the life
        // bar replaces with its percentage.
        testsupport::WriteFile(m_folder + "/text/en.txt",
                               Utf16File("folder\tlabel\ttextual\n"
                                         "global\tlifebarred\tRed <value>%\n"
                                         "global\tlifebargreen\tGreen <value>%\n"));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {SysPath(m_folder + "/text")}, false));
    }
    // The texture is 128 wide whatever the bar's width, so the crop on screen and the crop in the
    // texture can be checked as separate numbers.
    gui::Picture* Bar(gui::Container* parent, int32 width)
    {
        auto* bar = new gui::Picture(parent, gui::Picture::TYPE);
        bar->SetPixelRect(0, 0, width, 10, true);
        bar->SetTextureFrom(textures.CreateColourTexture(128, 16, {}), 1.0f, 1.0f);
        return bar;
    }
};

TEST_F(LifeBarTest, ValueCropsBothBarsAndSetsThePercentage)
{
    LoadTexts();
    auto* bar = new gui::LifeBar(manager);
    bar->SetFirstBar(Bar(nullptr, 200));
    bar->SetSecondBar(Bar(nullptr, 200));
    // Set directly, so it takes effect with the next SetValue, which lays out both bars.
    bar->m_fSecondValue = 0.5f;
    struct Case
    {
        float value;
        int32 width;
        int32 textureRight;
        const char* tooltip;
    };
    // Values are clamped to 0..1 first. 0.005 gives 200 * 0.005 = 1 pixel and 128 * 0.005 = 0.64,
    // cut to 0 in the texture, while half a percent is shown as 1%. The case before it shrinks the
    // bar to 0, so widths must come from the remembered full width and not from the current one.
    const Case cases[] = {{1.5f, 200, 128, "Red 100%"}, {-0.2f, 0, 0, "Red 0%"},
                          {0.005f, 1, 0, "Red 1%"},     {0.5f, 100, 64, "Red 50%"}};
    for (const Case& c : cases)
    {
        bar->SetValue(c.value);
        EXPECT_EQ(bar->GetFirstBar()->GetPixelWidth(), c.width) << c.value;
        EXPECT_EQ(bar->GetFirstBar()->GetTextureRect()->right, c.textureRight) << c.value;
        EXPECT_EQ(Narrow(bar->GetTooltip()), c.tooltip) << c.value;
        // The second bar follows its own value, 200 * 0.5, whatever the first is set to.
        EXPECT_EQ(bar->GetSecondBar()->GetPixelWidth(), 100);
    }

    // Only the first bar: not resized, but the green text.
    auto* single = new gui::LifeBar(manager);
    single->SetFirstBar(Bar(nullptr, 80));
    single->SetValue(0.25f);
    EXPECT_EQ(single->GetFirstBar()->GetPixelWidth(), 80);
    EXPECT_EQ(Narrow(single->GetTooltip()), "Green 25%");
    // The previous text folder comes back.
    EXPECT_EQ(Narrow(LANGUAGE()->GetFolderName()), "");

    // The clone belongs to the caller and has bars of its own, parented to the copy.
    std::unique_ptr<gui::LifeBar> copy(bar->Clone());
    EXPECT_EQ(copy->GetParent(), nullptr);
    ASSERT_NE(copy->GetSecondBar(), nullptr);
    EXPECT_EQ(copy->GetFirstBar()->GetParent(), copy.get());
}

TEST_F(AnimationTest, CountdownShowsEachTextAndFinishes)
{
    // One tick each of fade-in, hold, fade-out and pause: four ticks per text.
    const float tick = 0.02f;
    for (bool loop : {false, true})
    {
        auto* countdown = new gui::Countdown();
        events.Watch(countdown, "countdown", {{gui::evtCountdownFinished, "finished"}, {gui::evtClose, "close"}});
        countdown->m_bLoop = loop;
        countdown->StartSimple({u"one", u"two", u"three"}, tick, tick, tick, tick, {1, 2, 3, 4}, {1, 1, 1, 1}, 0,
                               false);
        EXPECT_EQ(countdown->GetTicksPerText(), 4);
        std::vector<int32> shown;
        for (int32 i = 0; i < 14; ++i)
        {
            // The index is noted before each update. The first text therefore appears four times
            // and not five, since opening already used one of its updates.
            shown.push_back(countdown->GetTextIndex());
            countdown->Update();
        }
        // Watched events are delivered here, so this must run before Take reads them.
        manager->DispatchEvents();
        // Each text stays for ticks per text + 1 updates; opening ran the first one.
        EXPECT_EQ(shown, (std::vector<int32>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2})) << loop;
        // After the last text a countdown without loop rests one past the end, at 3, and reports
        // finished before close. A looping one returns to 0 and sends neither.
        EXPECT_EQ(countdown->GetTextIndex(), loop ? 0 : 3);
        const std::vector<std::string> finished{"countdown finished", "countdown close"};
        EXPECT_EQ(events.Take(), loop ? std::vector<std::string>() : finished);
        delete countdown;
    }
}

TEST_F(AnimationTest, CountdownFadesEachText)
{
    gui::Countdown countdown;
    const float tick = 0.02f;
    // Start takes one rectangle per text, StartSimple a single one for all of them. The phases
    // last 2, 1, 4 and 1 ticks.
    countdown.Start({u"a"}, 2 * tick, tick, 4 * tick, tick, {{5, 6, 7, 8}}, {1, 0, 0, 0.3f}, 0, false);
    // Fade-in 2, hold 1, fade-out 4, pause 1; opening ran the first tick.
    EXPECT_EQ(countdown.GetTickCounter(), 1);
    drawLog.clear();
    countdown.Draw();
    // The fade replaces the colour's alpha instead of scaling it: 0.3 was passed in, but tick 1 of
    // a 2-tick fade-in draws 0.5.
    EXPECT_EQ(drawLog, std::vector<std::string>{"text f0 (5 6 7 8) (1 0 0 0.5) 66 'a'"});
    // Values for ticks 1 to 8. The fade-in is full at 2 and the hold lasts until 3. The fade-out
    // then loses a quarter per tick and reaches 0 at 7, and the pause keeps it there.
    const float expected[] = {0.5f, 1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    for (float alpha : expected)
    {
        EXPECT_FLOAT_EQ(countdown.GetAlpha(), alpha) << countdown.GetTickCounter();
        countdown.Update();
    }

    // One shared rectangle: centred vertically too.
    gui::Countdown simple;
    simple.StartSimple({u"b"}, tick, tick, tick, tick, {0, 0, 9, 9}, {1, 1, 1, 1}, 0, false);
    drawLog.clear();
    simple.Draw();
    EXPECT_EQ(drawLog, std::vector<std::string>{"text f0 (0 0 9 9) (1 1 1 1) 70 'b'"});

    // Zero durations never divide.
    gui::Countdown still;
    still.StartSimple({u"c", u"d"}, 0, 0, 0, 0, {0, 0, 9, 9}, {1, 1, 1, 1}, 0, false);
    EXPECT_FLOAT_EQ(still.GetAlpha(), 0.0f);
    // With zero ticks a text lasts a single update, and opening already ran it, so the second text
    // is current straight away.
    EXPECT_EQ(still.GetTextIndex(), 1);
}
} // namespace
