// The loading screen: built from its layout, the fade-in that Begin waits for and its pace
// on the clock, two frames a step, the bar revealed from the left and kept within its
// width, the step texts, and the start going on without a layout.
#include "MenuTableFixture.h"

#include "base/gui/LoadBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"

namespace loadbartest
{
using namespace guitest;

class LoadBarTest : public MenuTableFixture
{
protected:
    void SetUp() override
    {
        MenuTableFixture::SetUp();
        Texture("loadscreen/bar.tga");
        Table("loadscreen", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|TextureOffsetX|"
                            "TextureOffsetY|TextureScaleX|TextureScaleY\n"
                            "Picture||back||0|0|800|600||||\n"
                            "Picture||loadscreenbar|bar|100|500|400|20|0|0|1|1\n"
                            "Picture||initial_right||0|0|10|10||||\n"
                            "Picture||initial_left||0|0|10|10||||\n"
                            "Picture||loadingtext||0|0|10|10||||\n"
                            "Picture||versiontext||0|0|10|10||||\n"
                            "Text||loadingtext||100|470|400|20||||\n"
                            "Text||versiontext||10|580|100|20||||\n");
        Language("loadscreen\tInitMaps\tLoading #.\n"
                 "loadscreen\tInitPlain\tPlain text\n");
    }
    // Counts the frames the bar runs: the advance and the draw must come in pairs.
    gui::LoadBar* Bar()
    {
        gui::LoadBar* bar = manager->GetLoadBar();
        bar->SetUpdateCallback(NewCallback<MethodCallback<LoadBarTest>>(this, &LoadBarTest::Advance));
        bar->SetRenderCallback(NewCallback<MethodCallback<LoadBarTest, bool>>(this, &LoadBarTest::Render));
        return bar;
    }
    void Advance()
    {
        ++advances;
        // What the frame sees: still fading while the bar opens.
        gui::LoadBar* bar = manager->GetLoadBar();
        openingFrames += bar->IsOpening() ? 1 : 0;
    }
    bool Render()
    {
        ++renders;
        host.clock += frameSeconds;
        return true;
    }
    gui::Picture* BarPicture() const
    {
        return static_cast<gui::Picture*>(manager->GetLoadBar()->Find(u"loadscreenbar", gui::Picture::TYPE, false, false));
    }

    int32 advances = 0;
    int32 renders = 0;
    int32 openingFrames = 0;
    // The time a frame takes on the host's clock.
    float frameSeconds = 0.0f;
};

// Counts the controller steps of its target.
class StepCounter : public gui::Controller
{
public:
    StepCounter(gui::Component* target, int32& steps) : Controller(target), m_steps(steps) {}
    void Update() override { ++m_steps; }

private:
    int32& m_steps;
};

TEST_F(LoadBarTest, BuildTakesThePartsOnTopAndBeginWaitsForTheFadeIn)
{
    gui::LoadBar* bar = Bar();
    ASSERT_TRUE(bar->IsBuilt());
    EXPECT_EQ(bar->GetParent(), manager);
    EXPECT_EQ(manager->GetChildren().front(), bar);
    // The texts lie on top, white; the bar starts empty at its place.
    EXPECT_EQ(Narrow(bar->GetChildren().front()->GetName()), "versiontext");
    EXPECT_EQ(bar->GetChildren().front()->GetTypeId(), gui::Text::TYPE);
    EXPECT_EQ(Describe(bar->GetChildren().front()->GetColor()), "(1 1 1 1)");
    EXPECT_EQ(BarPicture()->GetPixelX(), 100);
    EXPECT_EQ(BarPicture()->GetPixelWidth(), 0);
    EXPECT_FALSE(bar->IsOpen());

    bar->SetVersionText(u"1.0.7");
    EXPECT_EQ(Narrow(bar->Find(u"versiontext", gui::Text::TYPE, false, false)->GetText()), "1.0.7");

    bar->Begin(4);
    // It returns open and opaque, after the 20 updates of its fade-in, one frame each.
    EXPECT_TRUE(bar->IsOpen());
    EXPECT_FALSE(bar->IsOpening());
    EXPECT_FLOAT_EQ(bar->GetColor().a, 1.0f);
    EXPECT_EQ(advances, renders);
    EXPECT_GE(openingFrames, 18);
    EXPECT_LE(openingFrames, 20);
    EXPECT_EQ(host.cursors.back(), gui::cursorLoad);

    // A new run right after closing, with no tick between, opens again.
    bar->Close();
    bar->Begin(2);
    EXPECT_TRUE(bar->IsOpen());
    EXPECT_FLOAT_EQ(bar->GetColor().a, 1.0f);

    // Closing fades out over the next ticks and hides it.
    bar->Close();
    EXPECT_FALSE(bar->IsOpen());
    for (int32 i = 0; i < 25; ++i)
        manager->UpdateGui(Event(evtTimer));
    EXPECT_TRUE(bar->IsClosed());
    EXPECT_FALSE(bar->IsVisible());
}

TEST_F(LoadBarTest, TheFadeInKeepsToTheClockWhateverTheFrameRate)
{
    struct Case
    {
        float frame; // seconds
        bool skipped;
        int32 frames; // drawn by Begin
    };
    const Case cases[] = {
        {0.001f, false, 19}, // fast: a step a frame, none left out
        {0.02f, false, 19},  // the game's tick: a step a frame, as the fade was made
        {0.1f, false, 4},    // five ticks a frame
        {0.5f, false, 1},    // the first frame's time covers the whole fade
        {3.0f, false, 1},
        {0.5f, true, 0}, // a quit at once: no fade, no frame
    };
    gui::LoadBar* bar = Bar();
    int32 steps = 0;
    new StepCounter(bar, steps);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frame << (c.skipped ? " skipped" : ""));
        bar->SetFadeSkipped(c.skipped);
        frameSeconds = c.frame;
        renders = steps = 0;
        const float start = host.clock;
        bar->Begin(4);
        EXPECT_TRUE(bar->IsOpen());
        EXPECT_FLOAT_EQ(bar->GetColor().a, 1.0f);
        EXPECT_EQ(renders, c.frames);
        // The fade's start and its 20 ticks, each taken, however they fall into frames.
        EXPECT_EQ(steps, 21);
        // Never longer than the fade's ticks at 0.02 s, plus the frame that ends in it.
        EXPECT_LE(host.clock - start, 20 * 0.02f + c.frame + 1e-4f);

        // The steps draw their frames all the same.
        bar->Step(u"InitPlain");
        EXPECT_EQ(renders, c.frames + 2);
        bar->Close();
        for (int32 i = 0; i < 25; ++i)
            manager->UpdateGui(Event(evtTimer));
        ASSERT_TRUE(bar->IsClosed());
    }
}

TEST_F(LoadBarTest, EveryStepDrawsTwoFramesAndRevealsTheBarWithinItsWidth)
{
    struct Case
    {
        int32 steps, taken;
        int32 width, textureRight;
    };
    const Case cases[] = {
        {4, 1, 100, 16}, {4, 3, 300, 48}, {4, 4, 400, 64},
        {4, 6, 400, 64}, // more steps than announced keep the bar full
        {3, 1, 133, 21}, // truncated
        {0, 2, 0, 0},    // Begin(0): the bar stays empty, the steps still draw
    };
    gui::LoadBar* bar = Bar();
    for (const Case& c : cases)
    {
        bar->Begin(c.steps);
        advances = renders = 0;
        for (int32 i = 0; i < c.taken; ++i)
            bar->Step(u"InitPlain");
        EXPECT_EQ(advances, 2 * c.taken) << c.steps << " " << c.taken;
        EXPECT_EQ(renders, 2 * c.taken);
        EXPECT_EQ(bar->GetCurrentStep(), c.taken);
        EXPECT_EQ(BarPicture()->GetPixelWidth(), c.width) << c.steps << " " << c.taken;
        EXPECT_EQ(BarPicture()->GetPixelHeight(), 20);
        EXPECT_EQ(Describe(*BarPicture()->GetTextureRect()), "(0 0 " + std::to_string(c.textureRight) + " 64)");
        bar->Close();
        for (int32 i = 0; i < 25; ++i)
            manager->UpdateGui(Event(evtTimer));
    }
}

TEST_F(LoadBarTest, StepTextsComeFromTheLoadScreenFolder)
{
    struct Case
    {
        const char16_t* label;
        const char16_t* parameter;
        const char* text;
    };
    const Case cases[] = {
        {u"InitMaps", u"maps", "Loading maps."},
        {u"InitMaps", u"", "Loading ."}, // an empty parameter removes the "#"
        {u"InitPlain", u"x", "Plain text"},
        {u"Unknown", u"", "Unknown"},
    };
    gui::LoadBar* bar = Bar();
    bar->Begin(4);
    EXPECT_EQ(Narrow(bar->GetLoadingText()), "");
    LANGUAGE()->SetFolder(u"global");
    for (const Case& c : cases)
    {
        bar->Step(c.label, c.parameter);
        EXPECT_EQ(Narrow(bar->GetLoadingText()), c.text);
    }
    EXPECT_EQ(Narrow(LANGUAGE()->GetFolderName()), "loadscreen");
    // A new run empties the text.
    bar->Begin(2);
    EXPECT_EQ(Narrow(bar->GetLoadingText()), "");
}

TEST_F(LoadBarTest, WithoutItsLayoutTheBarOnlyCountsAndTheStartGoesOn)
{
    std::filesystem::remove(m_folder + "/init/menu/loadscreen.txt");
    IndexMenus();
    gui::LoadBar* bar = nullptr;
    const auto records = DebugRecords([&] { bar = Bar(); });
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsBuilt());
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const std::string& r) {
        return r.find("Could not load the container") != std::string::npos;
    }));
    EXPECT_EQ(manager->GetLoadBar(), bar);

    bar->Begin(3);
    EXPECT_EQ(advances, 0);
    EXPECT_FALSE(bar->IsOpen());
    EXPECT_EQ(bar->GetStepCount(), 3);
    bar->Step(u"InitMaps", u"maps");
    EXPECT_EQ(bar->GetCurrentStep(), 1);
    EXPECT_EQ(advances, 2);
    EXPECT_EQ(Narrow(bar->GetLoadingText()), "");
    bar->Close();
    EXPECT_TRUE(bar->IsClosed());

    // No bar before the manager is initialised or after it is cleared.
    manager->Clear();
    EXPECT_EQ(manager->GetLoadBar(), nullptr);
}
} // namespace loadbartest
