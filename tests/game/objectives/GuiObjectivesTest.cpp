// The player using the interface: a click on a named button, optionally near an object and
// at a location, and a window opening or closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "engine/main/NiPoint3.h"
#include "game/objectives/GuiContainerState.h"
#include "game/objectives/GuiPressButton.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// Each test builds an objective from tag text with Make, hands it events through Check, and reads
// the result from IsFulfilled or the saved text. The same two classes serve as objective and as
// event: GuiPressButton carries a name and a folder, GuiContainerState a name and an open flag.
// SetUp registers both for Make and fills m_objectives, which holds the state, locations and
// avatar id that the optional checks look at. The tests change these values and the avatar's
// position between clicks, so the order of the steps matters.
class GuiObjectivesTest : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        Register<GuiPressButton>(kObjGuiPressButton);
        Register<GuiContainerState>(kObjGuiContainerState);
        // Only "airport" has a location here; "worldmap" and "nosuchstate", used further down,
        // have no entry.
        m_objectives.locations = {{"airport", u"airport_public"}};
        m_objectives.state = "airport";
    }
    // The avatar and the desk are both made this way, in folder "building"; the avatar is then
    // known by its id, the desk by its name and folder.
    static GameObjectPtr GuiPlaced(const char16_t* name, NiPoint3 at)
    {
        GameObject* made = GameObject::New(name, u"building", false);
        made->AddVariable<NiPoint3>("translation", at);
        made->AddVariable<bool>("active", true);
        return AddObject(made);
    }
};

// Ends with a line break, so further tags can be appended directly.
const std::string kGuiCancel =
    "<buttonname.st>cancelbutton</buttonname.st>\n<buttonfolder.st>loadsavemenu</buttonfolder.st>\n";
} // namespace

// The same button in another folder is another button.
TEST_F(GuiObjectivesTest, AClickMatchesNameAndFolder)
{
    auto objective = Make("guipressbutton", kGuiCancel);
    ASSERT_TRUE(objective);
    // Each of these two events has one part right and one wrong, so a match on either part alone
    // would show.
    EXPECT_FALSE(objective->Check(GuiPressButton("cancelbutton", "optionsmenu")));
    EXPECT_FALSE(objective->Check(GuiPressButton("okbutton", "loadsavemenu")));
    EXPECT_FALSE(objective->IsFulfilled());
    EXPECT_TRUE(objective->Check(GuiPressButton("cancelbutton", "loadsavemenu")));
    EXPECT_TRUE(objective->IsFulfilled());
    EXPECT_TRUE(objective->IsFulfilled()) << "without checks it stays";
}

// With checks a click counts only while they hold; one made far away or elsewhere is used
// up; a location check without a location lets every click count.
TEST_F(GuiObjectivesTest, AClickCountsOnlyWhileTheChecksHold)
{
    const GameObjectPtr avatar = GuiPlaced(u"avatar", NiPoint3(0, 0, 0));
    m_objectives.avatarId = avatar->GetId();
    GuiPlaced(u"desk", NiPoint3(30, 0, 0));
    // The desk stands at x 30 and the allowed distance is 10: from x 0 the avatar is 30 away and
    // fails, from x 25 it is 5 away and passes.
    const std::string near = "<checkavatarnearobject.b>1</checkavatarnearobject.b>\n"
                             "<interactorname.st>desk</interactorname.st>\n"
                             "<interactorfolder.st>building</interactorfolder.st>\n<distance.f>10</distance.f>\n";
    const std::string at = "<checkstateandlocation.b>1</checkstateandlocation.b>\n<state.st>airport</state.st>\n"
                           "<location.st>airport_public</location.st>\n";
    auto objective = Make("guipressbutton", kGuiCancel + near + at);
    ASSERT_TRUE(objective);
    const GuiPressButton click("cancelbutton", "loadsavemenu");
    // Check answers true because the click names this button, even though the avatar is too far
    // away; IsFulfilled is what shows the failed condition.
    EXPECT_TRUE(objective->Check(click));
    EXPECT_FALSE(objective->IsFulfilled()) << "far from the desk";
    // Moves the avatar by assigning through the returned reference. No new click follows, so
    // coming near afterwards must not revive the old one.
    avatar->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(25, 0, 0);
    EXPECT_FALSE(objective->IsFulfilled()) << "the far click was used up";
    m_objectives.state = "worldmap";
    objective->Check(click);
    EXPECT_FALSE(objective->IsFulfilled()) << "near, but elsewhere";
    m_objectives.state = "airport";
    // Both conditions hold now, but a fresh click is still needed, as the one made in "worldmap"
    // no longer counts.
    objective->Check(click);
    EXPECT_TRUE(objective->IsFulfilled());

    // The state tag is given but the location is not, so the click counts in "worldmap" although
    // the tag names another state.
    auto anywhere = Make("guipressbutton", kGuiCancel + "<checkstateandlocation.b>1</checkstateandlocation.b>\n"
                                                        "<state.st>nosuchstate</state.st>\n");
    ASSERT_TRUE(anywhere);
    m_objectives.state = "worldmap";
    anywhere->Check(click);
    EXPECT_TRUE(anywhere->IsFulfilled());

    objecttest::LogCapture log;
    // Unlike the objective above, this one lacks the state as well and is refused; the next lacks
    // the object's names and distance, the last the button's folder.
    EXPECT_FALSE(Make("guipressbutton", kGuiCancel + "<checkstateandlocation.b>1</checkstateandlocation.b>\n"));
    EXPECT_FALSE(Make("guipressbutton", kGuiCancel + "<checkavatarnearobject.b>1</checkavatarnearobject.b>\n"));
    EXPECT_FALSE(Make("guipressbutton", "<buttonname.st>cancelbutton</buttonname.st>\n"));
}

// The text takes the button's hint; the saved form keeps the button only.
TEST_F(GuiObjectivesTest, AButtonsTextIsItsHintAndOnlyTheButtonIsSaved)
{
    auto objective = Make("guipressbutton", kGuiCancel + "<text.st>one</text.st>\n"
                                                         "<checkstateandlocation.b>1</checkstateandlocation.b>\n"
                                                         "<state.st>airport</state.st>\n");
    ASSERT_TRUE(objective);
    // The label "one" reads "Reach <value>", as the window test below shows; here the button's
    // hint takes the place of the value.
    EXPECT_EQ(objectivetest::Narrow(objective->GetText()), "Reach the cancel button");
    const std::string saved = objectivetest::SaveObjective(*objective);
    EXPECT_NE(saved.find("<buttonname.st>cancelbutton</buttonname.st>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<buttonfolder.st>loadsavemenu</buttonfolder.st>"), std::string::npos) << saved;
    // Searching for "check" covers the tags of both checks at once, since both names begin with
    // it.
    EXPECT_EQ(saved.find("check"), std::string::npos) << saved;
}

// Waiting for a window to close, its opening passes it by; the text is the label's as it
// stands; name and state are saved and both are required.
TEST_F(GuiObjectivesTest, AWindowClosingIsNotItsOpening)
{
    auto objective = Make("guicontainerstate", "<containername.st>loadsavemenu</containername.st>\n"
                                               "<containeropen.b>0</containeropen.b>\n<text.st>one</text.st>\n");
    ASSERT_TRUE(objective);
    // The right window moving the wrong way, then the wrong window moving the right way; neither
    // may set the flag.
    EXPECT_FALSE(objective->Check(GuiContainerState("loadsavemenu", true)));
    EXPECT_FALSE(objective->Check(GuiContainerState("optionsmenu", false)));
    EXPECT_FALSE(objective->m_bFullfilled);
    EXPECT_TRUE(objective->Check(GuiContainerState("loadsavemenu", false)));
    EXPECT_TRUE(objective->IsFulfilled());
    EXPECT_EQ(objectivetest::Narrow(objective->GetText()), "Reach <value>");
    const std::string saved = objectivetest::SaveObjective(*objective);
    // The 0 has to be written out, because an objective without this tag is refused, as the last
    // line of the test shows.
    EXPECT_NE(saved.find("<containeropen.b>0</containeropen.b>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<containername.st>loadsavemenu</containername.st>"), std::string::npos) << saved;

    objecttest::LogCapture log;
    EXPECT_FALSE(Make("guicontainerstate", "<containeropen.b>1</containeropen.b>\n"));
    EXPECT_FALSE(Make("guicontainerstate", "<containername.st>loadsavemenu</containername.st>\n"));
}
