// The windows' shared helpers: the icon table and icon files, the icon names of records and
// objects, the window registry, the windows kept in front, and the controls assembled from
// a layout's children.
#include "FrontendFixture.h"

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/Text.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiGlobals.h"

using namespace frontendtest;
using guitest::Narrow;

namespace
{
// Ten columns, so each row written below this header needs ten cells; a cell left empty still
// needs its bar, as in the text row "Text||label||0|0|8|8||", which gives no texture and no scale.
const char* const kIconHeader = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|"
                                "TextureScaleX|TextureScaleY\n";

// The helpers build two sides that have to agree: a file on disk, which the icon search can find,
// and its full path in the fake texture store's list, which lets it load. Tests call IconTable
// first, because the texture scales of a type come from that layer, and add icon files afterwards.
class GlobalsTest : public FrontendFixture
{
protected:
    // An icon file below data folder d1 or d2; the fake texture store loads it too.
    void Icon(const std::string& root, const std::string& rest)
    {
        // The content is a dummy and no image. What counts is that the file exists and that its
        // name is known to the store.
        WriteRaw(root + "/menu/icon/" + rest, "x");
        textures.files.push_back(IconPath(root, rest));
    }
    // The icon layer of two types: "plane" shows the left half of its icons.
    void IconTable()
    {
        // The layer's pictures name "size" as their texture, so that texture must be loadable as
        // well before the layer is read.
        WriteRaw("cast/menu/iconsize/size.tga", "x");
        textures.files.push_back(Narrow(Sys(m_folder + "/cast/menu/iconsize/size.tga")));
        // The last two cells are the part of the texture that a type shows, across and down: 0.5
        // and 1 for "plane". Two rows share the name "crew" with different scales, so a test can
        // tell which of them counts, and the text row is there to be turned down.
        Table("iconsize", std::string(kIconHeader) + "Picture||plane|size|0|0|8|8|0.5|1\n"
                                                     "Text||label||0|0|8|8||\n"
                                                     "Picture||crew|size|0|0|8|8|0.25|0.25\n"
                                                     "Picture||crew|size|0|0|8|8|1|0.75\n");
        // Emptied right before the load, so that whatever a test finds in the log after this
        // helper comes from reading the icon layer and not from the set-up.
        records.Texts().clear();
        // A fatal assertion leaves only this helper. The test that called it is marked as failed
        // but runs on.
        ASSERT_TRUE(LoadGameIcons());
    }
    // Turns a texture into a path relative to the test's folder, so that expectations don't depend
    // on where that folder lies. A null texture becomes "none", which lets one table column hold
    // both hits and misses. The cast holds because the textures here come from the fake store.
    std::string Loaded(gui::IGuiTexture* texture) const
    {
        if (!texture)
            return "none";
        const std::string name = static_cast<guitest::FakeTexture*>(texture)->name;
        // The added 1 drops the separator behind the folder: a name made of the folder, a
        // backslash and "d1\menu\icon\x.png" becomes "d1\menu\icon\x.png".
        return name.substr(Narrow(Sys(m_folder)).size() + 1);
    }
};

// The least a window needs to be loaded and opened: it reports its controls as built without
// looking for one, and it makes no move controllers. The tests can so choose a layout name freely
// and look at nothing but registration and order.
class GameWindow : public GuiAppContainer
{
public:
    explicit GameWindow(const WString& layout) : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), layout) {}
    bool BuildControls() override { return true; }
    void CreateMoveControllers() override {}
};
} // namespace

// Reads the scales back through LoadGuiIcon, which hands them out by reference beside the texture.
// The values tell which row of the table a type was taken from.
TEST_F(GlobalsTest, TheIconLayerTakesPicturesOnlyAndTheLaterNameWins)
{
    IconTable();
    EXPECT_TRUE(apptest::RecordCapture::Has("only pictures allowed in iconsize layer!"));
    Icon("d1", "planes/jet.png");
    float u = 0.0f, v = 0.0f;
    EXPECT_NE(LoadGuiIcon(u"plane", u"planes", u"jet", u, v), nullptr);
    EXPECT_FLOAT_EQ(u, 0.5f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    Icon("d1", "crew/pilot.tga");
    // Of two pictures of one name the later child defines the type; each row goes to the
    // front of the layer, so that is the earlier row.
    EXPECT_NE(LoadGuiIcon(u"crew", u"crew", u"pilot", u, v), nullptr);
    // Both values come from the first "crew" row, 0.25 and 0.25. Had the second row won, they
    // would be 1 and 0.75.
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    // The text row is no type; an unknown type finds nothing and says nothing.
    records.Texts().clear();
    EXPECT_EQ(LoadGuiIcon(u"label", u"planes", u"jet", u, v), nullptr);
    // The same name with a capital letter is unknown: types are compared with their case. The file
    // jet.png exists, so the null comes from the type alone.
    EXPECT_EQ(LoadGuiIcon(u"Plane", u"planes", u"jet", u, v), nullptr);
    EXPECT_TRUE(records.Texts().empty());
}

// The search goes through the folders on the outside and through the endings on the inside. For
// "early" the tga in d1 therefore beats the png in d2, while for "both", with the two endings in
// one folder, the png is taken.
TEST_F(GlobalsTest, IconFilesPngBeforeTgaButTheEarlierFolderFirst)
{
    IconTable();
    Icon("d1", "planes/both.png");
    Icon("d1", "planes/both.tga");
    Icon("d1", "planes/early.tga");
    Icon("d2", "planes/early.png");
    Icon("d2", "planes/late.tga");
    struct Case
    {
        const char16_t* file;
        const char* loaded;
        // Kept apart from the loaded path because FindIconFile answers from the name alone,
        // without a type, and must agree with what LoadGuiIcon then loads.
        bool found;
    };
    const Case cases[] = {
        {u"both", "d1\\menu\\icon\\planes\\both.png", true},
        {u"early", "d1\\menu\\icon\\planes\\early.tga", true},
        {u"late", "d2\\menu\\icon\\planes\\late.tga", true},
        {u"gone", "none", false},
    };
    for (const Case& c : cases)
    {
        float u = 0.0f, v = 0.0f;
        EXPECT_EQ(Loaded(LoadGuiIcon(u"plane", u"planes", c.file, u, v)), c.loaded) << Narrow(c.file);
        EXPECT_EQ(FindIconFile(u"planes", c.file), c.found) << Narrow(c.file);
    }
    // A texture once loaded is kept and found again, not loaded twice.
    const size_t loads = textures.loads.size();
    // The count was taken after the table had loaded "both" once. Asking for it again has to give
    // the same path and leave the count of loads as it was.
    float u = 0.0f, v = 0.0f;
    EXPECT_EQ(Loaded(LoadGuiIcon(u"plane", u"planes", u"both", u, v)), "d1\\menu\\icon\\planes\\both.png");
    EXPECT_EQ(textures.loads.size(), loads);
}

// Covers the two ways of calling CreateIconPicture: with null it makes a new picture in the
// window, with a picture it works on that one. In the failing calls the result is null, and the
// caller has to keep its own pointer to the picture it passed.
TEST_F(GlobalsTest, IconPicturesTakeTheTypesScaleOrStayUntouched)
{
    IconTable();
    Icon("d2", "planes/jet.png");
    gui::Container* window = Window(0, 0, 200, 200);
    // The placeholder lends its rectangle: the new picture is expected at x 10 with the height 40,
    // though its icon's own size is another.
    gui::Component* place = Child(window, 10, 20, 30, 40);
    gui::Picture* made = CreateIconPicture(nullptr, window, u"planes", u"jet", place, u"plane");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), window);
    EXPECT_EQ(made->GetPixelX(), 10);
    EXPECT_EQ(made->GetPixelHeight(), 40);
    EXPECT_FLOAT_EQ(made->m_fTextureScaleU, 0.5f);
    // The rectangle is in texture pixels: the fake texture is 64 wide, and the scale of 0.5 leaves
    // the right edge at 32.
    EXPECT_EQ(made->GetTextureRect()->right, 32);

    // No file anywhere: nothing made, the given picture keeps its texture.
    gui::IGuiTexture* before = made->GetTexture();
    EXPECT_EQ(CreateIconPicture(made, window, u"planes", u"gone", nullptr, u"plane"), nullptr);
    EXPECT_EQ(made->GetTexture(), before);
    // The file jet.png does exist here, so it is the unknown type that stops the call before a
    // picture is made.
    EXPECT_EQ(CreateIconPicture(nullptr, window, u"planes", u"jet", nullptr, u"unknown"), nullptr);
}

// Pins the order in which an icon name is chosen: the iconname variable first, then the object's
// own name in the subfolder, then the import as a file of the subfolder, then the import as a
// path. The first that applies wins, and an empty string is the answer when none does.
TEST_F(GlobalsTest, IconNamesOfObjectsAndRecords)
{
    // These four files decide the cases below. Icons named by iconname, such as "special" or
    // "other/one", are left out on purpose: such a name is returned without a file behind it.
    Icon("d1", "planes/jet.png");
    Icon("d2", "planes/imported.tga");
    Icon("d1", "models/boeing.png");
    Icon("d1", "airplanes/a320.png");
    struct Case
    {
        const char* what;
        const char* name;
        const char* iconname;
        const char* import;
        const char* expected;
    };
    // The third row is named "jet" and would have an icon of its own, yet its iconname wins. In
    // the sixth row the import comes back as it was written, with its ending and capitals,
    // although the icon found for it is boeing.png; the seventh has no such file and ends empty.
    const Case cases[] = {
        {"iconname without a slash takes the subfolder", "x", "special", nullptr, "planes\\special"},
        {"iconname with a slash stays", "x", "other/one", nullptr, "other/one"},
        {"iconname with a backslash stays", "jet", "other\\one", nullptr, "other\\one"},
        {"the object's own icon", "jet", nullptr, "imported", "planes\\jet"},
        {"import as a file of the subfolder", "x", nullptr, "imported", "planes\\imported"},
        {"import as a path", "x", nullptr, "Models\\Boeing.nif", "Models\\Boeing.nif"},
        {"import path without an icon", "x", nullptr, "models\\airbus.nif", ""},
        {"nothing at all", "x", nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObjectPtr object(new GameObject(W(c.name), u"objects", false));
        // A null in the table means that the variable isn't added to the object at all, which is
        // another case than a variable holding an empty text.
        if (c.iconname)
            object->AddVariable<String>("iconname", String(c.iconname));
        if (c.import)
            object->AddVariable<String>("import", String(c.import));
        WString out;
        EXPECT_EQ(Narrow(GetObjectIconName(out, object.Get(), u"planes")), c.expected);
    }

    // A record's own icon lies in its own folder; one that is not loaded goes straight there.
    const std::string types =
        testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/datatypes.ini") +
        "\niconname = string\nimport = string\n";
    // The two variables are declared as strings behind the project's own type list, so that the
    // records' keys are read with that type.
    UseData({{"datatypes.ini", types},
             {"airplanes/a320.ini", "import = planes\\jet.nif\n"},
             {"airplanes/b737.ini", "iconname = jet\n"}});
    // This record also has an import that leads to an existing icon, planes\jet. The expected
    // "airplanes\a320" shows that the own icon, looked up in the record's folder and not in the
    // subfolder passed in, comes before it.
    Config own(u"a320", u"airplanes");
    WString out;
    EXPECT_EQ(Narrow(GetConfigIconName(out, own, u"planes")), "airplanes\\a320");
    Config named(u"b737", u"airplanes");
    // Emptied between the calls, so that a name left over from the last record can't pass for the
    // answer to the next.
    out.clear();
    EXPECT_EQ(Narrow(GetConfigIconName(out, named, u"planes")), "planes\\jet");
    // The icon of a320 lies below airplanes. With the folder "nowhere" the same name finds no
    // file, and there is no data to offer an iconname or an import.
    Config missing(u"a320", u"nowhere");
    out.clear();
    EXPECT_EQ(Narrow(GetConfigIconName(out, missing, u"planes")), "");
}

// Two windows of one layout name compete for one registry entry. The one loaded last holds it, and
// the end of the other must not take that entry away.
TEST_F(GlobalsTest, TheRegistryFollowsTheLastWindowAndForgetsDeletedOnes)
{
    // On the heap, so that it can be destroyed in the middle of the test while the second window
    // lives on.
    auto first = std::make_unique<GameWindow>(u"piemenu");
    GameWindow second(u"piemenu");
    first->LoadGuiLayer(true);
    EXPECT_EQ(FindGameWindow(u"piemenu"), first.get());
    second.LoadGuiLayer(true);
    EXPECT_EQ(FindGameWindow(u"piemenu"), &second);
    first.reset();
    // This would fail if a dying window removed the entry by its name alone, without looking
    // whether the entry is still its own.
    EXPECT_EQ(FindGameWindow(u"piemenu"), &second);
    // The lookup respects case.
    EXPECT_EQ(FindGameWindow(u"PieMenu"), nullptr);
}

namespace
{
// An accessor is a plain function without arguments, so the window it returns has to be reachable
// from file scope. The test sets both pointers to its local windows before it registers the
// accessors.
GameWindow* s_pDayChange = nullptr;
GameWindow* s_pPieMenu = nullptr;
GuiAppContainer* DayChange()
{
    return s_pDayChange;
}
GuiAppContainer* PieMenu()
{
    return s_pPieMenu;
}
} // namespace

// The front of the manager's child list is the topmost window. Each step shows a window and then
// looks at the front, first without registered accessors and then with them, since showing a
// window is what brings the overlays forward again.
TEST_F(GlobalsTest, OverlayWindowsStayInFrontOfEveryShownWindow)
{
    GameWindow dayChange(u"daychange");
    GameWindow pieMenu(u"piemenu");
    GameWindow list(u"list");
    GameWindow other(u"other");
    s_pDayChange = &dayChange;
    s_pPieMenu = &pieMenu;
    for (GameWindow* window : {&dayChange, &pieMenu, &list, &other})
        window->LoadGuiLayer(false);
    // None registered yet: a shown window is simply on top.
    dayChange.Open();
    list.Open();
    EXPECT_EQ(manager->GetChildren().front(), &list);

    RegisterWindowAccessor("GuiDayChange", &DayChange);
    RegisterWindowAccessor("GuiPieMenu", &PieMenu);
    // Showing this window would put it on top, but the open day change window is moved in front of
    // it. The pie menu is loaded and registered too, yet not open, and so it isn't moved.
    other.Open();
    EXPECT_EQ(manager->GetChildren().front(), &dayChange);
    // A closed overlay is left where it is.
    pieMenu.Open();
    pieMenu.Close();
    list.Open();
    // The list has been open since the start of the test. Closing it and opening it again makes it
    // a freshly shown window, which then ends right behind the one overlay that is open.
    list.Close();
    list.Open();
    EXPECT_EQ(manager->GetChildren()[0], &dayChange);
    EXPECT_EQ(manager->GetChildren()[1], &list);
    // The accessors lead to windows that are locals of this test, so they are withdrawn before
    // those windows go out of scope.
    RegisterWindowAccessor("GuiDayChange", nullptr);
    RegisterWindowAccessor("GuiPieMenu", nullptr);
}

namespace
{
// A free function as callback can't carry state, so the count lives here. It outlasts a test,
// which is why the tests set it to zero before they fire an event.
int s_iClicks = 0;
void CountClick()
{
    ++s_iClicks;
}

// A laid-out button with a picture and a tooltip, as a layout row makes one.
gui::Button* Template(gui::Container* window, const char16_t* name, const char16_t* tooltip)
{
    auto* button = new gui::Button(window, gui::Button::TYPE);
    button->SetName(name);
    button->SetTooltip(tooltip);
    button->SetPixelRect(10, 10, 40, 20, true);
    // Made without a parent, because it reaches the button by SetStatePictures and not as a child
    // of the window. The name made from the button's own tells in a failure which picture was
    // meant.
    auto* picture = new gui::Picture(nullptr, gui::Picture::TYPE);
    picture->SetName(WString(name) + u"_picture");
    button->SetStatePictures(picture);
    return button;
}
} // namespace

// InitButton succeeds for a missing button too: it makes a blank one, and the report flag decides
// only whether that is logged. A null window is the one case here that returns false.
TEST_F(GlobalsTest, ButtonsGetTheHighlightTheCallbackAndTheFront)
{
    struct Case
    {
        const char* what;
        bool laidOut, callback, report;
        bool logged;
    };
    const Case cases[] = {
        {"a laid-out button", true, true, true, false},
        {"no callback", true, false, true, false},
        {"missing and reported: a blank button", false, true, true, true},
        {"missing and quiet", false, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gui::Container* window = Window(0, 0, 200, 200);
        window->SetName(u"win");
        if (c.laidOut)
            Template(window, u"ok", u"");
        // Another child beside the button, so that finding the button at the front says something
        // about its order.
        Child(window, 0, 0, 5, 5);
        records.Texts().clear();
        s_iClicks = 0;
        gui::Button* button = nullptr;
        ASSERT_TRUE(InitButton(window, u"ok", button,
                               c.callback ? NewCallback<FunctionCallbackN<void>>(&CountClick) : nullptr,
                               gui::evtClicked, c.report));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetParent(), window);
        EXPECT_EQ(window->GetChildren().front(), button);
        // Four for a blank button and for one without a callback as well: the button's own
        // controllers depend neither on a picture nor on the callback.
        EXPECT_EQ(button->GetControllers().size(), 4u);
        // The size controllers sit on the picture; a blank button has none.
        gui::Component* picture = button->GetStatePicture(0);
        // A blank button has no picture to ask, so null counts as no controllers instead of being
        // followed.
        EXPECT_EQ(picture ? picture->GetControllers().size() : 0u, c.laidOut ? 3u : 0u);
        // Fired directly, without mouse input: what is tested is that the callback hangs on the
        // event that was passed in, and that a missing callback does no harm.
        button->FireEvent(gui::evtClicked);
        EXPECT_EQ(s_iClicks, c.callback ? 1 : 0);
        EXPECT_EQ(!records.Texts().empty(), c.logged);
        // Each case gets a window of its own; a button left from an earlier case would be found by
        // the same name "ok".
        delete window;
    }
    gui::Button* none = nullptr;
    EXPECT_FALSE(InitButton(nullptr, u"ok", none, NewCallback<FunctionCallbackN<void>>(&CountClick),
                            gui::evtClicked, true));
    EXPECT_EQ(none, nullptr);
}

// A radio button has four states, and the two templates are spread over them by turns: even states
// show the off button's picture and tooltip, odd states those of the on button. The templates are
// used up on the way, so nothing may go through their pointers afterwards.
TEST_F(GlobalsTest, ATogglePairBecomesOneRadioButton)
{
    gui::Container* window = Window(0, 0, 200, 200);
    window->SetName(u"options");
    gui::Button* off = Template(window, u"info_off", u"show info");
    gui::Button* on = Template(window, u"info_on", u"hide info");
    // Fetched before the call, since both buttons are gone after it while their pictures live on
    // in the toggle.
    gui::Component* offPicture = off->GetStatePicture(0);
    gui::Component* onPicture = on->GetStatePicture(0);
    gui::RadiobuttonGroup group;
    gui::Radiobutton* toggle = InitToggleButton(window, u"info_off", u"info_on", &group,
                                                NewCallback<FunctionCallbackN<void>>(&CountClick));
    ASSERT_NE(toggle, nullptr);
    // The templates are gone; the toggle has their name, the window as owner, both pictures
    // and both tooltips, and the manager knows it by them.
    EXPECT_EQ(window->Find(u"info_off", gui::Button::TYPE, false, false), nullptr);
    EXPECT_EQ(window->Find(u"info_on", gui::Button::TYPE, false, false), nullptr);
    EXPECT_EQ(Narrow(toggle->GetName()), "info_off");
    EXPECT_EQ(Narrow(toggle->GetOwnerName()), "options");
    // Found by the window's name and the button's name together, which is why the window was named
    // "options" at the start.
    EXPECT_EQ(manager->FindButton("options", "info_off"), toggle);
    EXPECT_EQ(toggle->GetGroup(), &group);
    const char* tooltips[4] = {"show info", "hide info", "show info", "hide info"};
    for (int32 state = 0; state < 4; ++state)
    {
        EXPECT_EQ(toggle->GetStatePicture(state), state % 2 ? onPicture : offPicture) << state;
        EXPECT_EQ(Narrow(toggle->GetStateTooltip(state)), tooltips[state]) << state;
    }
    EXPECT_EQ(onPicture->GetParent(), toggle);
    s_iClicks = 0;
    // The callback was passed without naming an event; it answers to the one for a checked radio
    // button.
    toggle->FireEvent(gui::evtRadioChecked);
    EXPECT_EQ(s_iClicks, 1);

    // Without the on button: reported, and the toggle has no on picture and no on tooltip.
    Template(window, u"decay_off", u"decay");
    records.Texts().clear();
    gui::Radiobutton* half = InitToggleButton1Param(window, u"decay_off", u"decay_on", nullptr, nullptr);
    ASSERT_NE(half, nullptr);
    EXPECT_FALSE(records.Texts().empty());
    EXPECT_EQ(half->GetStatePicture(1), nullptr);
    // State 3 is odd and belongs to the on button that is missing, so its text is empty. State 0
    // is even and keeps the "decay" of the off button.
    EXPECT_EQ(Narrow(half->GetStateTooltip(3)), "");
    EXPECT_EQ(Narrow(half->GetStateTooltip(0)), "decay");
    EXPECT_EQ(InitToggleButton(nullptr, u"a", u"b", nullptr, nullptr), nullptr);
    // The toggle holds the address of the local group, so the window is deleted here while the
    // group still exists.
    delete window;
}

// Builds the controls from loose pictures that a layout has put in place. The names find the
// pictures, and the pictures' rectangles give the geometry, so the numbers checked below follow
// from the six lines that lay out the parts and the list.
TEST_F(GlobalsTest, ScrollBarsAndLifeBarsFromLaidOutPictures)
{
    gui::Container* window = Window(0, 0, 300, 300);
    auto picture = [&](const char16_t* name, int32 x, int32 y, int32 w, int32 h)
    {
        auto* made = new gui::Picture(window, gui::Picture::TYPE);
        made->SetName(name);
        made->SetPixelRect(x, y, w, h, true);
        return made;
    };
    // The up picture covers y 10 to 26 and the down picture 190 to 206. The track runs behind
    // both, from 10 to 206.
    picture(u"up", 200, 10, 16, 16);
    picture(u"down", 200, 190, 16, 16);
    gui::Picture* track = picture(u"track", 200, 10, 16, 196);
    picture(u"thumb", 200, 30, 16, 20);
    auto* list = new gui::ScrollableContainer(window, gui::ScrollableContainer::TYPE);
    list->SetPixelRect(10, 10, 180, 196, true);
    // Without a bar the empty list lets a point inside it fall through; compare the same point
    // after the bar is attached.
    EXPECT_EQ(list->HitTest(50, 50), nullptr);

    // The name for down comes before the one for up. Swapping them would put the pictures on the
    // wrong buttons, which the names checked below would show.
    ASSERT_TRUE(InitScrollBar(window, list, u"down", u"up", u"track", u"thumb"));
    gui::ScrollBar* bar = list->GetVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_iVertical, 1);
    EXPECT_EQ(bar->GetPixelHeight(), 196);
    // The slider lies between the buttons; each button shows its picture, the thumb its own.
    gui::Slider* slider = bar->GetSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->m_iVertical, 1);
    // The slider starts where the up picture ends, 10 + 16 = 26, and reaches to the top of the
    // down picture at 190, so its height is 164.
    EXPECT_EQ(slider->GetPixelY(), 26);
    EXPECT_EQ(slider->GetPixelHeight(), 190 - 26);
    EXPECT_EQ(Narrow(bar->GetBackButton()->GetStatePicture(0)->GetName()), "up");
    // State 3 is asked here and state 0 for the other button, because one laid-out picture has to
    // serve in several states.
    EXPECT_EQ(Narrow(bar->GetForwardButton()->GetStatePicture(3)->GetName()), "down");
    ASSERT_NE(slider->GetThumb(), nullptr);
    EXPECT_EQ(Narrow(slider->GetThumb()->GetStatePicture(0)->GetName()), "thumb");
    // The track is the very picture from the layout, not a copy of it.
    EXPECT_EQ(slider->GetTrack(), track);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    // With its bar the list answers every point inside it.
    EXPECT_EQ(list->HitTest(50, 50), list);

    // Any empty name refuses; a missing picture stands in blank.
    EXPECT_FALSE(InitScrollBar(window, list, u"down", u"", u"track", u"thumb"));
    EXPECT_EQ(CreateScrollBar(window, u"down", u"up", u"track", u"", false, false), nullptr);
    records.Texts().clear();
    // None of these four names exists in the window. The bar is made all the same, with blank
    // parts and a log entry, which sets a missing picture apart from an empty name, where nothing
    // is made.
    gui::ScrollBar* flat = CreateScrollBar(window, u"right", u"left", u"rail", u"knob", false, true);
    ASSERT_NE(flat, nullptr);
    EXPECT_FALSE(records.Texts().empty());
    EXPECT_EQ(flat->m_iVertical, 0);
    EXPECT_EQ(window->GetChildren().front(), flat);

    // The life bar takes the first bar's place and both bars.
    gui::Picture* first = picture(u"health", 20, 250, 100, 10);
    gui::Picture* second = picture(u"health_back", 20, 250, 100, 10);
    gui::LifeBar* life = InitLifeBar(window, u"health_back", first, false);
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->GetFirstBar(), first);
    EXPECT_EQ(life->GetSecondBar(), second);
    // The picture now belongs to the life bar and is no longer a direct child of the window.
    EXPECT_EQ(first->GetParent(), life);
    EXPECT_EQ(life->GetPixelX(), 20);
    EXPECT_EQ(life->GetPixelWidth(), 100);
    EXPECT_FALSE(life->m_bRelativeSizeRules);
    EXPECT_EQ(InitLifeBar(nullptr, u"health_back", first, true), nullptr);
    delete window;
}

TEST_F(GlobalsTest, PartsFoundByNameAndTypeComeToTheFrontAtTheirPixelSize)
{
    gui::Container* window = Window(0, 0, 300, 300);
    auto* panel = new gui::Container(window, gui::Container::TYPE);
    auto* deep = new gui::Picture(panel, gui::Picture::TYPE);
    deep->SetName(u"deep");
    // Made after "deep" in the same panel, to give it a neighbour that it has to pass on its way
    // to the front.
    auto* cover = new gui::Picture(panel, gui::Picture::TYPE);
    cover->SetName(u"cover");
    auto* wrongType = new gui::Picture(window, gui::Picture::TYPE);
    wrongType->SetName(u"label");

    gui::Picture* picture = nullptr;
    ASSERT_TRUE(GetGuiComponent(u"deep", window, picture));
    EXPECT_EQ(picture, deep);
    // A nested part is moved to the front of its own parent. It isn't lifted out into the window
    // that the search began in.
    EXPECT_EQ(panel->GetChildren().front(), deep);
    EXPECT_EQ(deep->GetParent(), panel);
    EXPECT_FALSE(deep->m_bRelativeSizeRules);

    // A text of that name is missing (the picture is no text): reported, and a blank one stands in.
    records.Texts().clear();
    gui::Text* text = nullptr;
    ASSERT_TRUE(GetGuiComponent(u"label", window, text));
    // Compared as the common base class, because pointers to a text and to a picture have no
    // comparison of their own.
    EXPECT_NE(static_cast<gui::Component*>(text), wrongType);
    EXPECT_EQ(text->GetParent(), window);
    EXPECT_TRUE(apptest::RecordCapture::Has("Could not get [label]"));

    // Any pointer other than null would do. It is never followed and serves to show that the
    // failed call itself sets the result to null.
    text = reinterpret_cast<gui::Text*>(window);
    EXPECT_FALSE(GetGuiComponent<gui::Text>(u"label", nullptr, text));
    EXPECT_EQ(text, nullptr);
    delete window;
}
