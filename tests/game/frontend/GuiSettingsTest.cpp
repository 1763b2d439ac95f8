// The settings window on a fixture schema: tabs and their rows, the quality presets from
// the data folders' "config", "ok" with its restart question and shader rebuild, and
// "cancel", "exit" and Escape reading the user's config.ini back.
#include "FrontendFixture.h"

#include <deque>
#include <functional>
#include <sstream>

#include "../../base/gui/GuiDataFixture.h"
#include "base/application/Options.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/IniFile.h"
#include "game/frontend/GuiSettings.h"
#include "tests/support/GoldenFile.h"

using namespace frontendtest;

namespace guisettingstest
{
// The window at 1024 x 768: the option list 700 x 200 at (120, 150); the slider template's
// track starts at x 420 (first column 300 pixels) and is 20 high (ten rows show).
const char* const kLayoutRows = "Picture||settingsback||100|50|800|600\n"
                                "Text||captiontext||120|60|400|30\n"
                                "Button||audiosettings_off||120|100|120|30\n"
                                "Button||audiosettings_on||120|100|120|30\n"
                                "Button||graphicsettings_off||250|100|120|30\n"
                                "Button||graphicsettings_on||250|100|120|30\n"
                                "Button||interfacesettings_off||380|100|120|30\n"
                                "Button||interfacesettings_on||380|100|120|30\n"
                                "Text||text1||120|400|100|20\n"
                                "Text||value1||220|400|100|20\n"
                                "ScrollableContainer||settings||120|150|700|200\n"
                                "Picture||optionsscroll_top||830|150|20|20\n"
                                "Picture||optionsscroll_bottom||830|330|20|20\n"
                                "Picture||optionsscroll_back||830|150|20|200\n"
                                "Picture||scroll_left||420|150|20|20\n"
                                "Picture||scroll_right||800|150|20|20\n"
                                "Picture||scroll_back||420|150|400|20\n"
                                "Picture||scroll_thumb||440|150|20|20\n"
                                "Button||decrease||430|150|20|20\n"
                                "Button||increase||790|150|20|20\n"
                                "Button||disable||430|150|40|20\n"
                                "Button||enable||470|150|40|20\n"
                                "Button||popup||790|150|20|20\n"
                                "Picture||containerback||120|150|700|2\n"
                                "Button||ok||600|600|100|30\n"
                                "Button||cancel||710|600|100|30\n"
                                "Button||exit||870|55|20|20\n";
// Kept apart from kLayoutRows so that a case can build the table without the thumb; the window
// must then refuse to load.
const char* const kThumbRow = "Picture||optionsscroll_thumb||830|170|20|20\n";

// Ordner decides the tab a row appears on: gfx, sound and interface are the ones the tests open.
// Some entries are odd on purpose: the default "true" of Tooltip is not "1", "thick" is missing
// from the Values of Fog, and Knob is a GUIElement without a control. Rows are expected in
// SortIndex order, so a new entry between two others shifts the row numbers that the tests
// compare.
const char* const kSchema = "[GraphicQuality]\nOrdner = gfx\nDefaultvalue = High\n"
                            "Values = Low, Middle, High, Custom\nGUIElement = Combo\nNeedRestart\nSortIndex = 10\n"
                            "[ScreenResolution]\nOrdner = gfx\nDefaultvalue = 800x600\n"
                            "Values = 800x600, 1024x768\nGUIElement = Inc/Dec\nNeedRestart\nSortIndex = 20\n"
                            "[Fullscreen]\nOrdner = gfx\nDefaultvalue = 0\nGUIElement = On/Off\nNeedRestart\n"
                            "SortIndex = 30\n"
                            "[TextureFilter]\nOrdner = gfx\nDefaultvalue = Bilinear\n"
                            "Values = None, Bilinear, Trilinear\nGUIElement = Inc/Dec\nSortIndex = 40\n"
                            "[Fur]\nOrdner = gfx\nDefaultvalue = 0\nGUIElement = On/Off\nNeedShaderUpdate\n"
                            "SortIndex = 50\n"
                            "[LODFarDistance]\nOrdner = sound\nDefaultvalue = 60\nGUIElement = Scrollbar\n"
                            "ValueRange = 0, 100\nSortIndex = 60\n"
                            "[LODHideDistance]\nOrdner = sound\nDefaultvalue = 80\nGUIElement = Scrollbar\n"
                            "ValueRange = 0, 100\nNeedRestart\nSortIndex = 70\n"
                            "[Tooltip]\nOrdner = interface\nDefaultvalue = true\nGUIElement = On/Off\n"
                            "SortIndex = 80\n"
                            "[Gap]\nOrdner = interface\nGUIElement = ClearLine\nSortIndex = 90\n"
                            "[Fog]\nOrdner = interface\nDefaultvalue = thick\nValues = thin, medium\n"
                            "GUIElement = Inc/Dec\nSortIndex = 100\n"
                            "[Mystery]\nOrdner = interface\nDefaultvalue = 1\nGUIElement = Knob\nSortIndex = 110\n"
                            "[Shade]\nOrdner = interface\nDefaultvalue = 0\nGUIElement = On/Off\nSortIndex = 115\n"
                            "[Logging]\nOrdner = system\nDefaultvalue = 1\nGUIElement = On/Off\nSortIndex = 120\n";

// ModalScript supplies the steps that answer a message box while the click that raised it is still
// running; FrontendFixture supplies the manager, the application double and the logs.
class GuiSettingsTest : public FrontendFixture, public guitest::ModalScript
{
protected:
    // Everything the window reads is put in place here, before a test asks for it: data records,
    // texts, the two layout tables, the option schema and the user's config.
    void SetUp() override
    {
        FrontendFixture::SetUp();
        // The resolution record holds nothing but a comment, which is enough for the window to
        // load; what matters to the tests is whether the file can be found.
        UseData({{"config/resolution.ini", "// present\n"},
                 {"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}});
        // Option names get no text on purpose. The row labels then come out as the plain names,
        // which is what Rows() is compared with, for example "GraphicQuality@0".
        Language("settings\tLow\tLow\t\t\n"
                 "settings\tCustom\tCustom\t\t\n"
                 "settings\tgraphicsettings\tGraphics\t\t\n"
                 "settings\tinterfacesettings\tInterface\t\t\n"
                 "settings\tYes\tYes\t\t\n"
                 "settings\tNo\tNo\t\t\n");
        Table("settings", Header() + kLayoutRows + kThumbRow);
        Table("messagebox", Header() + "Picture||messageboxback||0|0|400|200\n" + guitest::kMessageBoxRows);
        WriteRaw("schema/options.ini", kSchema);
        // The schema gives the options their defaults, so Fullscreen starts as "0" and
        // GraphicQuality as "High". The user folder is moved into the test's own folder, so that
        // "ok" writes there and the cancelling paths read from there.
        Options* options = OPTIONS();
        ASSERT_TRUE(options->LoadSchema(Sys(m_folder + "/schema/options.ini")));
        options->m_sUserSettingsFolder = Sys(m_folder + "/settings");
        // Written with spaces around the equals sign, while a saved file has none. Finding
        // "fullscreen=0" later therefore shows that the file was written anew.
        WriteRaw("settings/config.ini", "fullscreen = 0\nfur = 0\n");
        // While a message box waits for its answer the manager calls Pump for the next scripted
        // step and Frame to let the interface advance. Without them a question raised by "ok"
        // would have nobody to answer it.
        manager->SetMessageCallback(NewCallback<MethodCallback<GuiSettingsTest, bool>>(this, &GuiSettingsTest::Pump));
        manager->SetFrameCallback(NewCallback<MethodCallback<GuiSettingsTest>>(this, &GuiSettingsTest::Frame));
    }
    void TearDown() override
    {
        // Tests that loop over cases destroy the window themselves, and calling GUISETTINGS() then
        // would make a new one just to destroy it. Window and options both go before the base
        // fixture takes down what they were built on.
        if (GuiSettings::Exists())
            GUISETTINGS()->Destroy();
        if (Options::Exists())
            OPTIONS()->Destroy();
        FrontendFixture::TearDown();
    }
    // The column order has to match the layout rows. In "Button||ok||600|600|100|30" the empty
    // second and fourth fields are Parent and Texture, followed by position and size.
    static std::string Header() { return "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"; }
    // Writes the rows as a UTF-16 little-endian file and loads it. Each row has five tab-separated
    // fields; "settings\tLow\tLow\t\t" leaves hint and audio empty. It returns void because
    // ASSERT_TRUE cannot be used in a function that returns a value.
    void Language(const std::string& rows)
    {
        // FF FE is the byte order mark of little-endian UTF-16.
        std::string bytes{'\xFF', '\xFE'};
        // Each character becomes its own byte and a zero byte, 'A' for example 41 00, so the rows
        // must stay plain ASCII. The braces append exactly two characters; a string literal would
        // end at the zero.
        for (char c : "folder\tlabel\ttextual\thint\taudio\n" + rows)
            bytes += {c, '\0'};
        WriteRaw("text/en.txt", bytes);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
    }
    // Loads at once instead of waiting for the first opening, then opens. The singleton keeps the
    // window: a test that wants a fresh one must call Destroy() first, otherwise TearDown removes
    // it. A failed load is reported but does not stop the test, since this function returns a
    // value.
    GuiSettings* OpenSettings()
    {
        GuiSettings* window = GUISETTINGS();
        EXPECT_TRUE(window->LoadGuiLayer(false));
        window->Open();
        return window;
    }
    // The name must be a section of kSchema, because the result of the lookup is dereferenced
    // without a check.
    OptionEntry& Option(const char* name) { return *OPTIONS()->FindOption(name); }
    // The list's labels from top to bottom, "name@row" with the grid row.
    std::vector<std::string> Rows(GuiSettings* window) const
    {
        std::vector<std::string> rows;
        const gui::ScrollableContainer* list = window->m_pList;
        // The child list holds the later rows nearer its front, so walking it backwards gives the
        // labels from top to bottom.
        for (auto it = list->GetChildren().rbegin(); it != list->GetChildren().rend(); ++it)
        {
            const gui::Component* child = *it;
            // Labels stand at the left edge of the list. Value texts are of the same type but
            // start in a further column, so their position keeps them out.
            if (child->GetTypeId() != gui::Text::TYPE || child->GetRelX() > 0.01f)
                continue;
            // Adding a half rounds to the nearest row. A quotient of 1.9999 from float positions
            // gives row 2, where plain truncation would give 1.
            const int row = static_cast<int>(child->GetRelY() / list->m_fRowHeight + 0.5f);
            rows.push_back(guitest::Narrow(child->GetText()) + "@" + std::to_string(row));
        }
        return rows;
    }
    // The list's children named after the option, of one type.
    std::vector<gui::Component*> Controls(GuiSettings* window, const char* option, int32 type) const
    {
        // The result follows the child list's order, not the screen's. For an On/Off row, index 1
        // is the button that switches the option on, which several tests rely on. An option
        // without such a control gives an empty vector.
        std::vector<gui::Component*> found;
        for (gui::Component* child : window->m_pList->GetChildren())
            if (child->GetTypeId() == type && child->GetName() == W(option))
                found.push_back(child);
        return found;
    }
    gui::Text* ValueText(GuiSettings* window, const char* option) const
    {
        // The value text is found through its first link, the row's decrease arrow, which carries
        // the option's name. Entries without a link are passed over.
        for (const auto& [text, value] : window->m_rowValues)
            if (text->m_pFirstLink && text->m_pFirstLink->GetName() == W(option))
                return static_cast<gui::Text*>(text);
        // Reached when the option has no such row on the page now shown, so the page must be built
        // before asking.
        return nullptr;
    }
    std::string SavedConfig() const { return testsupport::ReadFile(m_folder + "/settings/config.ini"); }

    // Counts how often the scripted answer ran, and so how often a question was put; the cases
    // reset it to 0 before the click.
    int asked = 0;

private:
    bool Pump() { return RunNextStep(); }
    void Frame() { TickFrame(manager); }
};

TEST_F(GuiSettingsTest, AMissingResolutionRecordOrScrollThumbKeepsTheWindowClosed)
{
    // A null record means that the case makes no claim about the log.
    struct Case
    {
        const char* what;
        bool resolution;
        bool thumb;
        const char* record;
    };
    const Case cases[] = {
        {"no config\\resolution", false, true, "Could not load resolution Ini "},
        {"no optionsscroll_thumb", true, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // SetUp has already put the record into the data folder, and handing UseData an empty list
        // does not take it away, so it is removed by hand.
        if (!c.resolution)
            std::filesystem::remove(m_folder + "/data/config/resolution.ini");
        // The data set is dropped so that the next UseData starts from the files as they are now,
        // not from what SetUp had loaded.
        DATA()->Destroy();
        // Both branches spell out the vector type because the conditional operator cannot choose
        // between bare braced lists.
        UseData(c.resolution ? std::vector<std::pair<std::string, std::string>>{{"config/resolution.ini", "//\n"}}
                             : std::vector<std::pair<std::string, std::string>>{});
        Table("settings", Header() + kLayoutRows + (c.thumb ? kThumbRow : ""));
        // Emptied so that a message found below belongs to this case.
        records.Texts().clear();
        GuiSettings* window = GUISETTINGS();
        EXPECT_FALSE(window->LoadGuiLayer(false));
        // Opening after the failed load must have no effect: the window may be neither open nor on
        // its way there.
        window->Open();
        EXPECT_FALSE(window->IsOpening() || window->IsOpen());
        if (c.record)
        {
            EXPECT_TRUE(records.Has(c.record));
        }
        window->Destroy();
    }
}

// The start registers the window for loading only; the menu's first opening loads it and
// shows it on its graphics tab.
TEST_F(GuiSettingsTest, AWindowLeftForItsFirstOpeningLoadsAndShowsThere)
{
    GuiSettings* window = GUISETTINGS();
    // With true the call succeeds but loads nothing yet, so m_bInitialised stays false until
    // Open() does the work.
    ASSERT_TRUE(window->LoadGuiLayer(true));
    EXPECT_FALSE(window->m_bInitialised);
    window->Open();
    ASSERT_TRUE(window->m_bInitialised);
    // Opening takes time, so right after the call either state is acceptable.
    EXPECT_TRUE(window->IsOpen() || window->IsOpening());
    EXPECT_EQ(window->m_sCurrentFolder, "gfx");
    EXPECT_TRUE(window->m_pGraphicsTab->IsChecked());
}

TEST_F(GuiSettingsTest, EachOpeningStartsOnTheGraphicsTabWithoutAnEarlierRestartNeed)
{
    GuiSettings* window = OpenSettings();
    EXPECT_EQ(window->m_sCurrentFolder, "gfx");
    EXPECT_TRUE(window->m_pGraphicsTab->IsChecked());
    EXPECT_EQ(guitest::Narrow(window->m_pCaption->GetText()), "Graphics");
    // The event is fired directly on the tab, which runs the same handler as a selection without
    // needing a mouse position.
    window->m_pInterfaceTab->FireEvent(gui::evtRadioChecked);
    EXPECT_EQ(window->m_sCurrentFolder, "interface");
    EXPECT_EQ(guitest::Narrow(window->m_pCaption->GetText()), "Interface");
    // Set by hand to stand for a change made during this opening; the next Open() must clear it.
    window->m_bRestartNeeded = true;
    window->Close();
    // Closing is a state of its own that lasts for some updates. The timer events let it run out,
    // so that the second Open() starts from a closed window.
    for (int i = 0; i < 30; ++i)
        manager->UpdateGui(Event(evtTimer));
    window->Open();
    EXPECT_EQ(window->m_sCurrentFolder, "gfx");
    EXPECT_TRUE(window->m_pGraphicsTab->IsChecked());
    EXPECT_FALSE(window->m_bRestartNeeded);
}

TEST_F(GuiSettingsTest, PresetsLoadFromTheFirstDataFolderThatHasThemAtTheNextUpdate)
{
    // The file name is the quality in lower case. Low exists in the first folder and High in the
    // second, while Middle and Custom exist nowhere, which covers each outcome of the search.
    WriteRaw("d1/config/low.ini", "texturefilter = None\n");
    WriteRaw("d2/config/high.ini", "texturefilter = Trilinear\n");
    struct Case
    {
        const char* what;
        void (GuiSettings::*choose)();
        const char* quality;
        const char* filter; // after the update
        bool rebuilt;
        bool restart;
    };
    // Choosing Custom rebuilds the page although no file is read, because Custom shows more rows.
    // Middle has neither a file nor a rebuild, yet it still records the restart need.
    const Case cases[] = {
        {"Custom: no file, the restart need untouched", &GuiSettings::OnPresetCustom, "Custom", "Bilinear", true, false},
        {"High: only in the second folder", &GuiSettings::OnPresetHigh, "High", "Trilinear", true, true},
        {"Low: in the first", &GuiSettings::OnPresetLow, "Low", "None", true, true},
        {"Middle: in no folder, only the quality changes", &GuiSettings::OnPresetMiddle, "Middle", "Bilinear", false,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GuiSettings* window = OpenSettings();
        // The filter is put back for each case, as the options outlive the window. Without this
        // the Trilinear from High would still be there when Middle expects Bilinear.
        Option("TextureFilter").value = Option("TextureFilter").committedValue = "Bilinear";
        // A rebuilt page finds its quality row again.
        window->m_pQualityCombo = nullptr;
        (window->*c.choose)();
        // The choice itself stores the quality and marks the preset as pending. The file is
        // applied in Update(), so the page is not rebuilt inside the handler of one of its own
        // controls.
        EXPECT_TRUE(window->m_bPresetPending);
        EXPECT_EQ(Option("GraphicQuality").value, c.quality);
        EXPECT_EQ(Option("GraphicQuality").committedValue, c.quality);
        EXPECT_EQ(window->m_bRestartNeeded, c.restart);
        EXPECT_EQ(Option("TextureFilter").value, "Bilinear") << "nothing before the update";
        window->Update();
        EXPECT_FALSE(window->m_bPresetPending);
        EXPECT_EQ(Option("TextureFilter").value, c.filter);
        EXPECT_EQ(Option("TextureFilter").committedValue, c.filter);
        // The pointer was cleared before the choice, so a value here can come only from a page
        // built since then.
        EXPECT_EQ(window->m_pQualityCombo != nullptr, c.rebuilt);
        window->Destroy();
    }
}

TEST_F(GuiSettingsTest, OkSavesAndAsksForARestartOrRebuildsTheShaders)
{
    // Each case combines the two kinds of change with an answer, and then checks the rebuild
    // count, the restart flag, the closing and the saved file.
    struct Case
    {
        const char* what;
        bool fullscreen; // a change that needs a restart
        bool fur;        // one that needs the shaders rebuilt
        int32 key;       // the answer's key, 0 when nothing is asked
        int reloads;
        bool restart;
    };
    // Key 13 is Enter and answers Yes, 27 is Escape and answers No. When both needs exist the
    // restart question decides: after No the shaders are not rebuilt either, so the expected count
    // is 0.
    const Case cases[] = {
        {"shader change only: rebuilt without a question", false, true, 0, 1, false},
        {"both, answered No: neither", true, true, 27, 0, false},
        {"restart, answered Yes: the program restarts", true, false, 13, 0, true},
        {"nothing changed", false, false, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_app.m_iShaderReloads = 0;
        m_app.m_bRestart = false;
        // Loading the schema again brings back the defaults. Otherwise the Fullscreen "1" of one
        // case would reach the next, and the last case would not start unchanged.
        ASSERT_TRUE(OPTIONS()->LoadSchema(Sys(m_folder + "/schema/options.ini")));
        OPTIONS()->m_bNeedsShaderUpdate = false;
        GuiSettings* window = OpenSettings();
        if (c.fullscreen)
            Controls(window, "Fullscreen", gui::Button::TYPE)[1]->FireEvent(gui::evtClicked);
        if (c.fur)
        {
            // Under High the Fur row is not on the page. The quality is set directly, which leaves
            // the restart need alone, and the page is built again so that the button exists.
            Option("GraphicQuality").value = "Custom";
            window->BuildPage();
            Controls(window, "Fur", gui::Button::TYPE)[1]->FireEvent(gui::evtClicked);
        }
        asked = 0;
        // The script is set before the click because the question is answered inside it. The step
        // counts itself and sends press and release, as a real key would. With key 0 there is no
        // script and asked must stay 0.
        if (c.key)
            script = {[this, c] {
                ++asked;
                manager->KeyPress(Event(evtKeyPress, c.key));
                manager->KeyRelease(Event(evtKeyRelease, c.key));
            }};
        // A question raised here is over when the call returns, so the results can be checked
        // straight away.
        window->m_pOk->FireEvent(gui::evtClicked);
        EXPECT_EQ(asked, c.key ? 1 : 0);
        EXPECT_EQ(m_app.m_iShaderReloads, c.reloads);
        EXPECT_EQ(m_app.m_bRestart, c.restart);
        EXPECT_TRUE(window->IsClosing() || window->IsClosed());
        // Escape also cancels the settings window. The key that answers No must not reach it, or
        // Fullscreen would fall back from "1" to "0".
        EXPECT_EQ(Option("Fullscreen").value, c.fullscreen ? "1" : "0") << "the answer's key reverts nothing";
        const std::string saved = SavedConfig();
        EXPECT_NE(saved.find(c.fullscreen ? "fullscreen=1" : "fullscreen=0"), std::string::npos) << saved;
        window->Destroy();
    }
}

TEST_F(GuiSettingsTest, AnOkAfterTheShaderRebuildRebuildsNothingMore)
{
    m_app.m_iShaderReloads = 0;
    GuiSettings* window = OpenSettings();
    Option("GraphicQuality").value = "Custom";
    window->BuildPage();
    Controls(window, "Fur", gui::Button::TYPE)[1]->FireEvent(gui::evtClicked);
    window->m_pOk->FireEvent(gui::evtClicked);
    ASSERT_EQ(m_app.m_iShaderReloads, 1);
    window->Destroy();
    // The options live on while the window is destroyed and opened again, so a shader need left
    // set after the rebuild would raise the count to 2 or 3 here.
    for (int again = 0; again < 2; ++again)
    {
        window = OpenSettings();
        window->m_pOk->FireEvent(gui::evtClicked);
        window->Destroy();
    }
    EXPECT_EQ(m_app.m_iShaderReloads, 1);
}

TEST_F(GuiSettingsTest, CancelExitAndEscapeReadTheSavedConfigBackAndClearTheFlags)
{
    struct Case
    {
        const char* what;
        // A std::function, since the Escape case captures the fixture and so cannot be a plain
        // function pointer.
        std::function<void(GuiSettings*)> leave;
    };
    const Case cases[] = {
        {"cancel", [](GuiSettings* window) { window->m_pCancel->FireEvent(gui::evtClicked); }},
        {"exit", [](GuiSettings* window) { window->m_pExit->FireEvent(gui::evtClicked); }},
        {"Escape",
         [this](GuiSettings*) {
             // The key goes through the manager rather than to a button, so this case also covers
             // the way from the keyboard to the window.
             manager->KeyPress(Event(evtKeyPress, 27));
             manager->KeyRelease(Event(evtKeyRelease, 27));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GuiSettings* window = OpenSettings();
        // Lets the opening finish before the window is used and left, which matters for the Escape
        // case, where the window itself has to receive the key.
        for (int i = 0; i < 30; ++i)
            manager->UpdateGui(Event(evtTimer));
        Controls(window, "Fullscreen", gui::Button::TYPE)[1]->FireEvent(gui::evtClicked);
        ASSERT_EQ(Option("Fullscreen").value, "1");
        // Set by hand, because the page for High has no Fur row to click.
        OPTIONS()->m_bNeedsShaderUpdate = true;
        // Leaving without "ok" must not write, so the file is compared as a whole with this copy.
        const std::string before = SavedConfig();
        c.leave(window);
        // The "0" comes from the config written in SetUp. Both the shown and the committed value
        // have to return, or a later opening would still carry the dropped change.
        EXPECT_EQ(Option("Fullscreen").value, "0");
        EXPECT_EQ(Option("Fullscreen").committedValue, "0");
        EXPECT_FALSE(OPTIONS()->m_bNeedsRestart);
        EXPECT_FALSE(OPTIONS()->m_bNeedsShaderUpdate);
        EXPECT_TRUE(window->IsClosing() || window->IsClosed());
        EXPECT_EQ(SavedConfig(), before);
        window->Destroy();
    }
}

TEST_F(GuiSettingsTest, TheGraphicsTabShowsOnlyThePresetIndependentOptionsUnlessCustomOrDeveloper)
{
    struct Case
    {
        const char* what;
        const char* quality;
        bool developer;
        std::vector<std::string> rows;
        // Has meaning only where the Fur row exists. For High without the developer flags
        // Controls() finds nothing and the loop below checks nothing.
        bool greyed;
    };
    const std::vector<std::string> all = {"GraphicQuality@0", "ScreenResolution@1", "Fullscreen@2",
                                          "TextureFilter@3", "Fur@4"};
    const Case cases[] = {
        {"High", "High", false, {"GraphicQuality@0", "ScreenResolution@1", "Fullscreen@2"}, false},
        {"Custom", "Custom", false, all, false},
        {"High for a developer: all, the others disabled", "High", true, all, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both developer flags are set together. The other cases write 0, so that nothing remains
        // from an earlier one.
        m_app.m_uSpecialFlags = c.developer ? kFlagDeveloperA | kFlagDeveloperB : 0;
        // Must come before the window opens, since opening builds the page from the current
        // quality.
        Option("GraphicQuality").value = c.quality;
        GuiSettings* window = OpenSettings();
        EXPECT_EQ(Rows(window), c.rows);
        for (gui::Component* control : Controls(window, "Fur", gui::Button::TYPE))
            EXPECT_EQ(control->IsEnabled(), !c.greyed);
        EXPECT_EQ(window->m_pQualityCombo != nullptr, true);
        window->Destroy();
    }
}

TEST_F(GuiSettingsTest, IncDecStepsThroughTheValuesAndStopsAtBothEnds)
{
    // The TextureFilter row is on the page only for Custom or a developer.
    Option("GraphicQuality").value = "Custom";
    GuiSettings* window = OpenSettings();
    gui::Text* value = ValueText(window, "TextureFilter");
    ASSERT_NE(value, nullptr);
    // An Inc/Dec value text links to its arrows: the first link lowers the value, the second
    // raises it.
    auto* decrease = static_cast<gui::Button*>(value->m_pFirstLink);
    auto* increase = static_cast<gui::Button*>(value->m_pSecondLink);
    // The walk starts at Bilinear, the middle of None, Bilinear, Trilinear. One step down reaches
    // None and greys the decrease arrow; firing that arrow again must leave the value alone. Two
    // steps up reach Trilinear, where the same holds for the increase arrow.
    const struct
    {
        gui::Button* arrow;
        const char* value;
        bool decreaseEnabled;
        bool increaseEnabled;
    } steps[] = {
        {decrease, "None", false, true},     {decrease, "None", false, true},
        {increase, "Bilinear", true, true}, {increase, "Trilinear", true, false},
        {increase, "Trilinear", true, false},
    };
    for (const auto& step : steps)
    {
        step.arrow->FireEvent(gui::evtClicked);
        EXPECT_EQ(Option("TextureFilter").value, step.value);
        EXPECT_EQ(Option("TextureFilter").committedValue, step.value);
        EXPECT_EQ(guitest::Narrow(value->GetText()), step.value);
        EXPECT_EQ(decrease->IsEnabled(), step.decreaseEnabled) << step.value;
        EXPECT_EQ(increase->IsEnabled(), step.increaseEnabled) << step.value;
    }
    EXPECT_FALSE(window->m_bRestartNeeded) << "the filter needs no restart";
    // The first resolution's decrease arrow starts greyed; once enabled it looks enabled.
    gui::Text* resolution = ValueText(window, "ScreenResolution");
    // 800x600 is the first value, so the arrow is already greyed when the page is built, which
    // shows as an alpha below 1.
    EXPECT_LT(resolution->m_pFirstLink->GetColor().a, 1.0f);
    resolution->m_pSecondLink->FireEvent(gui::evtClicked);
    EXPECT_EQ(Option("ScreenResolution").value, "1024x768");
    EXPECT_TRUE(window->m_bRestartNeeded);
    // The colour is checked after some updates, while the enabled state could be read at once.
    for (int i = 0; i < 30; ++i)
        manager->UpdateGui(Event(evtTimer));
    EXPECT_TRUE(resolution->m_pFirstLink->IsEnabled());
    EXPECT_FLOAT_EQ(resolution->m_pFirstLink->GetColor().a, 1.0f);
}

TEST_F(GuiSettingsTest, InterfaceRowsOnOffClearLineUnknownKindAndAValueOutsideItsList)
{
    GuiSettings* window = OpenSettings();
    window->m_pInterfaceTab->FireEvent(gui::evtRadioChecked);
    // "Gap" leaves one empty line; "Mystery" is a label alone.
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"Tooltip@0", "Fog@2", "Mystery@3", "Shade@4"}));
    EXPECT_TRUE(Controls(window, "Mystery", gui::Button::TYPE).empty());

    // Only "1" is on: "true" shows the "disable" button, which switches the option on.
    const auto onOff = Controls(window, "Tooltip", gui::Button::TYPE);
    ASSERT_EQ(onOff.size(), 2u);
    // The two buttons are told apart by position: in the layout "disable" is at x 430 and "enable"
    // at 470, so the one further right is "enable".
    gui::Component* enable = onOff[0]->GetPixelX() > onOff[1]->GetPixelX() ? onOff[0] : onOff[1];
    gui::Component* disable = enable == onOff[0] ? onOff[1] : onOff[0];
    EXPECT_TRUE(disable->IsVisible());
    EXPECT_FALSE(enable->IsVisible());
    // The click stores "1" and not the opposite of the old text, so the value is a regular one
    // from here on.
    disable->FireEvent(gui::evtClicked);
    EXPECT_EQ(Option("Tooltip").value, "1");
    EXPECT_TRUE(enable->IsVisible());
    EXPECT_FALSE(disable->IsVisible());
    enable->FireEvent(gui::evtClicked);
    EXPECT_EQ(Option("Tooltip").value, "0");

    // A value outside its list is shown as it is and the arrows change nothing.
    gui::Text* fog = ValueText(window, "Fog");
    ASSERT_NE(fog, nullptr);
    // "thick" has no place among thin and medium, so there is no neighbour to step to in either
    // direction.
    fog->m_pSecondLink->FireEvent(gui::evtClicked);
    fog->m_pFirstLink->FireEvent(gui::evtClicked);
    EXPECT_EQ(Option("Fog").value, "thick");
    EXPECT_EQ(guitest::Narrow(fog->GetText()), "thick");
}

TEST_F(GuiSettingsTest, SlidersStepByAHundredthOfTheirRangeAndKeepWholeSteps)
{
    GuiSettings* window = OpenSettings();
    window->m_pAudioTab->FireEvent(gui::evtRadioChecked);
    auto* far = static_cast<gui::ScrollBar*>(Controls(window, "LODFarDistance", gui::ScrollBar::TYPE).at(0));
    // The range 0 to 100 divided by one hundred gives a step of 1.
    EXPECT_FLOAT_EQ(far->m_fStep, 1.0f);
    EXPECT_FLOAT_EQ(far->GetPosition(), 60.0f);
    EXPECT_EQ(Option("LODFarDistance").value, "60") << "setting the bar up changes nothing";
    const struct
    {
        float position;
        const char* text;
    } positions[] = {
        {50.0f, "50"}, {12.5f, "13"}, {14.9259f, "15"}, {100.0f, "100"}}; // a dragged thumb stops anywhere
    for (const auto& p : positions)
    {
        far->SetPosition(p.position);
        EXPECT_EQ(Option("LODFarDistance").value, p.text);
        EXPECT_EQ(Option("LODFarDistance").committedValue, p.text);
    }
    EXPECT_FALSE(window->m_bRestartNeeded);
    // A slider of an option that needs a restart asks for it like every other row.
    Controls(window, "LODHideDistance", gui::ScrollBar::TYPE).at(0)->FireEvent(0);
    // LODHideDistance has NeedRestart and LODFarDistance does not, so the flag that was false
    // after all the moves above must come from this one event.
    EXPECT_TRUE(window->m_bRestartNeeded);
}
} // namespace guisettingstest

namespace guisettingstest
{
TEST_F(GuiSettingsTest, TheGraphicsTabOfAllRowsClippedByTheListIsItsGoldenTranscript)
{
    // A list three rows high: the graphics tab's five rows reach past its bottom. Every
    // picture and button shows a texture named after it.
    std::string rows = std::string(kLayoutRows) + kThumbRow;
    // Must equal the row in kLayoutRows character for character: if it is not found, replace()
    // gets npos and throws.
    const std::string list = "ScrollableContainer||settings||120|150|700|200\n";
    rows.replace(rows.find(list), list.size(), "ScrollableContainer||settings||120|150|700|60\n");
    std::string textured;
    std::istringstream lines(rows);
    for (std::string line; std::getline(lines, line);)
    {
        // Parent is empty in all rows, so the name starts right after the first double bar. In
        // "Button||ok||600|600|100|30" it runs from index 8 to the bar at 10, and inserting at 11
        // fills the Texture field: "Button||ok|ok|600|600|100|30".
        const std::size_t name = line.find("||") + 2;
        const std::size_t end = line.find('|', name);
        if (line.starts_with("Picture") || line.starts_with("Button"))
        {
            const std::string texture = line.substr(name, end - name);
            line.insert(end + 1, texture);
            // The content is a placeholder. The path is also entered in the list of the texture
            // double, in the same form in which the window will ask for it.
            WriteRaw("cast/menu/settings/" + texture + ".tga", "tga");
            textures.files.push_back(guitest::Narrow(Sys(m_folder + "/cast/menu/settings/" + texture + ".tga")));
        }
        textured += line + "\n";
    }
    Table("settings", Header() + textured);
    // Custom brings all five graphics rows, two more than the shortened list can show.
    Option("GraphicQuality").value = Option("GraphicQuality").committedValue = "Custom";
    OpenSettings();
    for (int i = 0; i < 30; ++i)
        manager->UpdateGui(Event(evtTimer));
    // Drops what was logged while the window opened, so that the transcript holds exactly one
    // Draw().
    drawLog.clear();
    manager->Draw();
    // The temporary folder's name changes from run to run.
    const std::string folder = guitest::Narrow(Sys(m_folder));
    // Replaces the folder in each line that has it, so that the stored transcript can match on any
    // machine.
    for (std::string& line : drawLog)
        if (const std::size_t at = line.find(folder); at != std::string::npos)
            line.replace(at, folder.size(), "<folder>");
    EXPECT_TRUE(testsupport::MatchesGolden("game/frontend", "settings_graphics.txt", drawLog));
}
} // namespace guisettingstest
