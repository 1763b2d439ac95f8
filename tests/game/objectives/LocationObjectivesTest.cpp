// Where the player is: the change of location as the game reports it, the state and
// location held, and the portal the quest points at to get there.
#include <gtest/gtest.h>

#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/utils/BaseApplication.h"
#include "game/objectives/ActorChangeLocation.h"
#include "game/objectives/ActorInStateAndLocation.h"
#include "game/objectives/ExecuteCommands.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// An application in one network role, installed while it lives.
struct LocNetworkApplication : BaseApplication
{
    explicit LocNetworkApplication(uint32_t mode) : previous(GetBaseApplication())
    {
        m_uNetworkMode = mode;
        SetBaseApplication(this);
    }
    ~LocNetworkApplication() override { SetBaseApplication(previous); }
    bool Initialize() override { return true; }
    void Shutdown() override {}
    void Tick() override {}
    BaseApplication* previous;
};

class LocationObjectivesTest : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        Register<ActorChangeLocation>(kObjActorChangeLocation);
        Register<ActorInStateAndLocation>(kObjActorInStateAndLocation);
        m_objectives.locations = {{"airport", u"airport_public"}, {"lounge", u"lounge"}};
    }
    static GameObjectPtr Portal(const char* state, const char16_t* location)
    {
        GameObject* made = GameObject::New(u"door", u"building", false);
        made->AddVariable<bool>("portal", true);
        made->AddVariable<String>("targetstate", String(state));
        made->AddVariable<WString>("targetlocation", WString(location));
        return AddObject(made);
    }
    static GameObjectPtr MultiPortal(STDvector<String> states, STDvector<WString> locations)
    {
        GameObject* made = GameObject::New(u"lift", u"building", false);
        made->AddVariable<bool>("multitargetportal", true);
        made->AddVariable<STDvector<String>>("targetstatelist", states);
        made->AddVariable<STDvector<WString>>("targetlocationlist", locations);
        return AddObject(made);
    }
    // A wide text as the file holds it: four hex digits a character, low byte first.
    static std::string Wide(const char* text)
    {
        static const char* const kDigits = "0123456789abcdef";
        std::string hex;
        for (const char* c = text; *c; ++c)
            hex += std::string{kDigits[(*c >> 4) & 15], kDigits[*c & 15], '0', '0'};
        return hex;
    }
    static std::string Places(const char* target, const char* source)
    {
        std::string tags;
        if (*target)
            tags += "<targetlocation.wst>" + Wide(target) + "</targetlocation.wst>\n";
        if (*source)
            tags += "<sourcelocation.wst>" + Wide(source) + "</sourcelocation.wst>\n";
        return tags;
    }
};
} // namespace

// The game's event after a change of state fulfils it when it came from the source and went
// to the target, either empty for any; other events pass it by.
TEST_F(LocationObjectivesTest, AChangeOfLocationMatchesTargetAndSource)
{
    m_objectives.state = "lounge";
    struct Row
    {
        const char* target;
        const char* source;
        const char16_t* to;
        const char16_t* from;
        bool fulfilled;
    };
    const Row rows[] = {
        {"", "", u"worldmap", u"mainmenu", true},
        {"airport_public", "", u"airport_public", u"lounge", true},
        {"airport_public", "", u"Airport_public", u"lounge", false},
        {"airport_public", "lounge", u"airport_public", u"lounge", true},
        {"airport_public", "lounge", u"airport_public", u"worldmap", false},
        {"", "lounge", u"worldmap", u"lounge", true},
    };
    for (const Row& row : rows)
    {
        auto objective = Make("actorchangelocation", Places(row.target, row.source));
        ASSERT_TRUE(objective);
        objective->m_bFullfilled = false;
        EXPECT_EQ(objective->Check(ActorChangeLocation(row.to, row.from)), row.fulfilled)
            << row.target << " from " << row.source;
        EXPECT_EQ(objective->m_bFullfilled, row.fulfilled) << row.target << " from " << row.source;
        EXPECT_FALSE(objective->Check(ExecuteCommands()));
    }
}

// At its start it is already fulfilled when the player stands in the target and no source is
// asked for; in a state without a location the empty target is where the player stands.
TEST_F(LocationObjectivesTest, AtItsStartThePlayerMayAlreadyBeThere)
{
    struct Row
    {
        const char* state;
        const char* target;
        const char* source;
        bool fulfilled;
    };
    const Row rows[] = {
        {"mainmenu", "", "", true},          {"lounge", "", "", false},
        {"lounge", "lounge", "", true},      {"airport", "lounge", "", false},
        {"lounge", "lounge", "airport_public", false},
    };
    for (const Row& row : rows)
    {
        m_objectives.state = row.state;
        auto objective = Make("actorchangelocation", Places(row.target, row.source));
        ASSERT_TRUE(objective);
        EXPECT_EQ(objective->m_bFullfilled, row.fulfilled) << row.state << " " << row.target << " " << row.source;
    }
}

// The quest points at the first portal leading to the target: single portals before lists,
// an entry without a location leading to its state's place, a damaged list read as far as
// both lists go; nothing while the player is not yet at the source.
TEST_F(LocationObjectivesTest, TheQuestPointsAtThePortalToTheTarget)
{
    const GameObjectPtr toAirport = Portal("airport", u"");
    const GameObjectPtr toMenu = Portal("mainmenu", u"");
    const GameObjectPtr lift = MultiPortal({"worldmap", "lounge", "runway"}, {u"", u"skybar"});
    m_objectives.state = "lounge";
    struct Row
    {
        const char* target;
        const char* source;
        uint32 portal;
    };
    const Row rows[] = {
        {"airport_public", "", toAirport->GetId()},
        {"mainmenu", "", toMenu->GetId()},
        {"skybar", "", lift->GetId()},
        {"worldmap", "lounge", lift->GetId()},
        {"runway", "", 0},
        {"skybar", "airport_public", 0},
    };
    for (const Row& row : rows)
    {
        auto objective = Make("actorchangelocation", Places(row.target, row.source));
        ASSERT_TRUE(objective);
        EXPECT_EQ(objective->GetTargetObject(), row.portal) << row.target << " from " << row.source;
    }
}

// Only the places given are saved.
TEST_F(LocationObjectivesTest, AChangeOfLocationSavesThePlacesGiven)
{
    m_objectives.state = "mainmenu";
    auto target = Make("actorchangelocation", Places("lounge", ""));
    ASSERT_TRUE(target);
    const std::string saved = objectivetest::SaveObjective(*target);
    EXPECT_NE(saved.find("<targetlocation.wst>" + Wide("lounge") + "</targetlocation.wst>"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("sourcelocation"), std::string::npos) << saved;
}

// In the state and, when given, at the location; negated anywhere but there in any state
// that has a location; in client mode the client's location counts; a location service
// stands nowhere.
TEST_F(LocationObjectivesTest, StateAndLocationHoldByNetworkMode)
{
    struct Row
    {
        const char* what;
        uint32_t mode;
        const char* state;
        std::string tags;
        bool holds;
    };
    const std::string atLounge = "<state.st>lounge</state.st>\n<location.st>lounge</location.st>\n";
    const std::string notAtLounge = atLounge + "<negation.b>1</negation.b>\n";
    const Row rows[] = {
        {"state only", BaseApplication::kNoNetwork, "worldmap", "<state.st>worldmap</state.st>\n", true},
        {"another state", BaseApplication::kNoNetwork, "lounge", "<state.st>worldmap</state.st>\n", false},
        {"there", BaseApplication::kNoNetwork, "lounge", atLounge, true},
        {"elsewhere", BaseApplication::kNoNetwork, "airport", atLounge, false},
        {"negated elsewhere, any state", BaseApplication::kNoNetwork, "airport", notAtLounge, true},
        {"negated there", BaseApplication::kNoNetwork, "lounge", notAtLounge, false},
        {"negated, no location state", BaseApplication::kNoNetwork, "worldmap", notAtLounge, false},
        {"client there", BaseApplication::kClient, "lounge", atLounge, true},
        {"client elsewhere", BaseApplication::kClient, "airport", notAtLounge, true},
        {"location service", BaseApplication::kLocationService, "lounge", atLounge, false},
        {"location service, state only", BaseApplication::kLocationService, "lounge",
         "<state.st>lounge</state.st>\n", true},
    };
    for (const Row& row : rows)
    {
        LocNetworkApplication application(row.mode);
        m_objectives.state = row.state;
        m_objectives.clientManager = true;
        m_objectives.clientLocation = row.state == std::string("lounge") ? "lounge" : "skybar";
        auto objective = Make("actorinstateandlocation", row.tags);
        ASSERT_TRUE(objective) << row.what;
        EXPECT_EQ(static_cast<ActorInStateAndLocation&>(*objective).Holds(), row.holds) << row.what;
    }
    LocNetworkApplication client(BaseApplication::kClient);
    m_objectives.state = "lounge";
    m_objectives.clientManager = false;
    auto objective = Make("actorinstateandlocation", atLounge);
    EXPECT_FALSE(static_cast<ActorInStateAndLocation&>(*objective).Holds()) << "no client location manager";
}

// Reported by its handler it stays fulfilled; polled with "repeatcheck" it follows the
// condition. Neither switch is saved, nor the default interval.
TEST_F(LocationObjectivesTest, RepeatCheckFollowsTheConditionAndNeitherSwitchIsSaved)
{
    m_objectives.state = "lounge";
    auto* reported = Give<ActorInStateAndLocation>("actorinstateandlocation", "<state.st>lounge</state.st>\n");
    auto* polled = Give<ActorInStateAndLocation>(
        "actorinstateandlocation", "<state.st>lounge</state.st>\n<repeatcheck.b>1</repeatcheck.b>\n"
                                   "<negation.b>0</negation.b>\n<updateticks.us>4</updateticks.us>\n");
    ASSERT_TRUE(reported && polled);
    reported->OnUpdate(EventData());
    polled->OnUpdate(EventData());
    EXPECT_TRUE(reported->IsFulfilled());
    EXPECT_TRUE(polled->IsFulfilled());
    EXPECT_FALSE(polled->m_bFullfilled) << "polling leaves the flag alone";
    m_objectives.state = "airport";
    EXPECT_TRUE(reported->IsFulfilled());
    EXPECT_FALSE(polled->IsFulfilled());

    const std::string saved = objectivetest::SaveObjective(*polled);
    EXPECT_NE(saved.find("<state.st>lounge</state.st>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<updateticks.us>4</updateticks.us>"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("repeatcheck"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("negation"), std::string::npos) << saved;
    EXPECT_EQ(objectivetest::SaveObjective(*reported).find("updateticks"), std::string::npos);

    objecttest::LogCapture log;
    EXPECT_FALSE(Make("actorinstateandlocation", "<location.st>lounge</location.st>\n"));
}

// Pointed at the portal into the state and location, at nothing when already there; its
// text names the location.
TEST_F(LocationObjectivesTest, StateAndLocationPointAtTheWayInAndNameTheLocation)
{
    const GameObjectPtr toLounge = Portal("lounge", u"");
    Portal("airport", u"");
    m_objectives.state = "airport";
    auto objective = Make("actorinstateandlocation", "<state.st>lounge</state.st>\n<location.st>lounge</location.st>\n"
                                                     "<text.st>one</text.st>\n");
    ASSERT_TRUE(objective);
    EXPECT_EQ(objective->GetTargetObject(), toLounge->GetId());
    m_objectives.state = "lounge";
    EXPECT_EQ(objective->GetTargetObject(), 0u);
    EXPECT_EQ(objectivetest::Narrow(objective->GetText()), "Reach the lounge");
}
