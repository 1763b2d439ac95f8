// The glossary on the GUI's fakes: its style's four keys, turning and zooming the preview,
// and the objects it makes and the existing ones it leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../support/TestSupport.h"
#include "FrontendFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/graphics/ObjectPreview.h"
#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/frontend/GuiGlossary.h"

namespace
{
using namespace frontendtest;

// The glossary is a singleton, and so is the object manager it draws from, so what a test leaves
// in either would reach the next one. The fixture therefore clears them around each test. Tests
// that need a style write it before the glossary reads it.
class GlossaryTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        // The controls of the window under the names the glossary asks for: the field for the
        // preview, the name, the scrolling description with its four scroll pictures, and the
        // buttons for turning and zooming.
        Table(
            "glossary",
            "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
            "Button|exit||0|0|20|20\nPicture|render2texturefield||100|100|200|200\n"
            "Text|itemname||0|30|200|20\nScrollableContainer|description||300|100|200|200\n"
            "Picture|scrolldescription_top||500|100|20|20\nPicture|scrolldescription_bottom||500|280|20|20\n"
            "Picture|scrolldescription_back||500|120|20|160\nPicture|scrolldescription_thumb||500|120|20|20\n"
            "Button|left||100|310|20|20\nButton|right||130|310|20|20\nButton|zoomin||160|310|20|20\n"
            "Button|zoomout||190|310|20|20\n");
        // The tests add their object under the fixed id 5, so no object of an earlier test may
        // still hold it.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        // Asking by GUIGLOSSARY() would make a glossary just to destroy it, hence the question
        // first. It goes before the objects and the other singletons, while what it may still
        // refer to exists.
        if (GuiGlossary::Exists())
            GUIGLOSSARY()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    // Replaces the glossary's data, so it has to come before the style is read. The keys are
    // passed as the text of the ini file, one to a line.
    void Style(const std::string& keys) { UseData({{"menucontrollers/glossary.ini", keys}}); }
    GuiGlossary* OpenGlossary()
    {
        GuiGlossary* glossary = GUIGLOSSARY();
        // A non-fatal check, because the fatal ones can't be used in a function that returns a
        // value. The layer is loaded before the window opens.
        EXPECT_TRUE(glossary->LoadGuiLayer(false));
        glossary->Open();
        return glossary;
    }
    // The text ends with a line break, so that a test can append further keys to it.
    static constexpr const char* kItemKeys = "guiitemsresizetime = 100\nguiitemsresizover = "
                                             "1.1\nguiitemsresizepressed = 0.9\nguiitemsshowing = 200\n";
};

// The first style has a valid key, but none of the four item keys, and is refused for that. The
// second adds them and is accepted, and then its direction and offset arrive in the members.
TEST_F(GlossaryTest, AStyleWithoutItsFourItemKeysIsRefusedAndOneWithThemGivesThePreviewsLook)
{
    Style("objectdirection = 30\n");
    EXPECT_FALSE(GUIGLOSSARY()->InitStyle());
    // Both the glossary and the data go before the new style is written, so that the second try
    // reads the new file and not what was kept from the first.
    GUIGLOSSARY()->Destroy();
    DATA()->Destroy();
    Style(std::string(kItemKeys) + "objectdirection = 30\nobjectoffset = 1.0, 2.0, 3.0\n");
    GuiGlossary* glossary = GUIGLOSSARY();
    EXPECT_TRUE(glossary->InitStyle());
    EXPECT_FLOAT_EQ(glossary->m_fObjectDirection, 30.0f);
    // The third of the values 1.0, 2.0 and 3.0, so the whole list must have been read and in its
    // order.
    EXPECT_FLOAT_EQ(glossary->m_kObjectOffset.z, 3.0f);
}

TEST_F(GlossaryTest, ZoomingStopsAtATenthAndTurningMovesByFive)
{
    GameObjectPtr object(new GameObject(u"goat", u"animal", false));
    object->SetId(5);
    GameObjectManager::GetInstance()->AddObject(object);
    GuiGlossary* glossary = OpenGlossary();
    // Called without an object on purpose: zooming must neither fail nor make a preview.
    glossary->OnZoomIn();
    EXPECT_EQ(glossary->GetPreview(), nullptr) << "nothing to zoom before an object shows";
    glossary->ShowExistingObject(5);
    ObjectPreview* preview = glossary->GetPreview();
    ASSERT_NE(preview, nullptr);
    // Sixty steps are more than enough to get down to the limit, so the exact number doesn't
    // matter, and the steps after it must not go lower.
    for (int i = 0; i < 60; ++i)
        glossary->OnZoomOut();
    EXPECT_FLOAT_EQ(preview->m_fZoom, 0.1f);
    glossary->OnZoomIn();
    // A step in divides by what a step out multiplies with: 0.1 / 0.9 = 0.1111 lies within the
    // tolerance, whereas 0.1 * 1.1 = 0.110 would not.
    EXPECT_NEAR(preview->m_fZoom, 0.111f, 0.0005f);
    // Taken as the base, since the starting angle isn't what is tested. One step left gives +5,
    // and two steps right from there end at -5.
    const float angle = preview->m_fAngle;
    glossary->OnLeft();
    EXPECT_FLOAT_EQ(preview->m_fAngle, angle + 5.0f);
    glossary->OnRight();
    glossary->OnRight();
    EXPECT_FLOAT_EQ(preview->m_fAngle, angle - 5.0f);
    EXPECT_EQ(guitest::Narrow(glossary->GetShownName()), "goat");
}

// The glossary keeps a list of the objects it made itself, and that list decides what it may
// remove when something else is shown. An object that was there before is shown but not entered.
TEST_F(GlossaryTest, AnEntryAfterAnExistingObjectLeavesTheExistingOneAndClosingEmptiesTheWindow)
{
    GameObjectPtr object(new GameObject(u"goat", u"animal", false));
    object->SetId(5);
    GameObjectManager::GetInstance()->AddObject(object);
    GuiGlossary* glossary = OpenGlossary();
    glossary->ShowExistingObject(5);
    EXPECT_TRUE(glossary->GetMadeObjects().empty());
    glossary->ShowEntry(u"nosuchanimal", u"animal");
    EXPECT_TRUE(GameObjectManager::GetInstance()->GetObject(5, nullptr)) << "an existing object stays";
    EXPECT_TRUE(glossary->GetMadeObjects().empty()) << "an entry without its data makes nothing";
    // The name is set although the entry has no data, so the window shows what was asked for.
    EXPECT_EQ(guitest::Narrow(glossary->GetShownName()), "nosuchanimal");
    glossary->Close();
    // Closing takes away the preview, the remembered name and the text on the control, so that the
    // next opening doesn't begin with the last entry.
    EXPECT_EQ(glossary->GetPreview(), nullptr);
    EXPECT_TRUE(glossary->GetShownName().empty());
    EXPECT_TRUE(glossary->m_pItemName->GetText().empty());
}

TEST_F(GlossaryTest, ThePreviewDrawsOverTheSampleWindowsPaneAndUnderItsButtons)
{
    GameObjectPtr object(new GameObject(u"goat", u"animal", false));
    object->SetId(5);
    GameObjectManager::GetInstance()->AddObject(object);
    // Replaces the fixture's table, which has no "glossaryback" pane, and so must come before the
    // window is loaded.
    SampleTables({"glossary"});
    GuiGlossary* glossary = OpenGlossary();
    // The first front-to-back place of the component among the window's children.
    const auto place = [glossary](const gui::Component* component)
    {
        const gui::ComponentList& children = glossary->GetChildren();
        return std::find(children.begin(), children.end(), component) - children.begin();
    };
    const gui::Component* pane = glossary->Find(u"glossaryback", gui::Picture::TYPE, false, false);
    const gui::Component* zoom = glossary->Find(u"zoomin", gui::Button::TYPE, false, false);
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(zoom, nullptr);
    // Reads the preview picture from the glossary on each call, since showing another object may
    // put a new picture there. The wanted order from front to back is button, preview, pane.
    const auto inItsPlace = [&]
    {
        ASSERT_NE(glossary->m_pPreviewPicture, nullptr);
        EXPECT_LT(place(glossary->m_pPreviewPicture), place(pane)) << "the pane would hide the preview";
        EXPECT_GT(place(glossary->m_pPreviewPicture), place(zoom)) << "the preview would hide the buttons";
        EXPECT_EQ(glossary->m_pPreviewPicture->GetPixelX(), glossary->m_pField->GetPixelX());
    };
    glossary->ShowExistingObject(5);
    inItsPlace();
    // The next shown object's picture takes the same place.
    glossary->ShowEntry(u"nosuchanimal", u"animal");
    inItsPlace();
}

} // namespace
