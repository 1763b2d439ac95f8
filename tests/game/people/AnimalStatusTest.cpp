// How an animal shows its state: the indication chosen over it, the reasons and causes of
// death listed for it, and its overall satisfaction.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AppAI.h"
#include "game/people/AnimalAIController.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace animalstatustest
{
using namespace peopletest;

// The animal's reasons as the message system would keep them.
class ReasonHost : public RecordingPeopleHost
{
public:
    // A parameter is joined to its label with one space and an empty one adds nothing, so a whole
    // list of reasons can be compared as plain strings, as in "riskdeadofsenility Dolly".
    void AddObjectMessage(uint32 objectId, const String& label, const WString& parameter) override
    {
        reasons[objectId].push_back(parameter.empty() ? std::string(label)
                                                      : std::string(label) + " " + Narrow(parameter));
    }
    // Erasing the entry, instead of emptying it, lets a test tell by count() that nothing was
    // listed since the last clear.
    void ClearObjectMessages(uint32 objectId) override { reasons.erase(objectId); }
    std::map<uint32, std::vector<std::string>> reasons;
};

// Each test builds sheep with Sheep(), changes a few variables and runs the controller over them.
// Indication() and Reasons() both go through ReportStatus and differ in the limit and in what they
// read back.
class AnimalStatusTest : public PeopleTest
{
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        NeedCodes::InitializeTables();
        // Installed after the base SetUp, so that m_host is the host in force when the controller
        // reports.
        PeopleHost::Install(&m_host);
    }
    void TearDown() override
    {
        // Only a test that used APPAI() leaves an instance behind. Destroying it keeps disease
        // categories from reaching the next test.
        if (AppAI::Exists())
            APPAI()->Destroy();
        PeopleTest::TearDown();
    }

public:
    // An active, living sheep outdoors with the needs given (code, level), all in NEEDLIST.
    GameObjectPtr Sheep(std::initializer_list<std::pair<int32, float>> levels)
    {
        // Variables for heat, disease and herd size are absent here. The test rows therefore add
        // those with AddVariable, but change what the sheep already has by assigning through
        // GetVariable.
        GameObjectPtr sheep = AddActor(u"sheep");
        sheep->AddVariable<bool>("active", true);
        sheep->AddVariable<bool>("indoor", false);
        sheep->AddVariable<int32>("aistate", 2);
        sheep->AddVariable<int32>("aistatetarget", 2);
        sheep->AddVariable<int64>("lifecount", 0);
        sheep->AddVariable<int32>("agedead", 10);
        sheep->AddVariable<String>("kind", "sheep");
        sheep->AddVariable<float>("strength", 1.0f);
        sheep->AddVariable<float>("escapedistance", 50.0f);
        sheep->AddVariable<AnimCode>("animation", AnimCode(110));
        sheep->AddVariable<WString>("objectname", u"Dolly");
        // Starts as "old", so a row that expects an empty indication passes only if the controller
        // really overwrote the text.
        sheep->AddVariable<WString>("indicationobjectvisualisation", u"old");
        sheep->AddVariable<float>("satisfaction", 1.0f);
        STDvector<NeedCode> needs;
        for (const auto& [need, level] : levels)
        {
            needs.push_back(NeedCode(need));
            // The rate is the same small number for each need given; only the satisfaction level
            // differs between the tests.
            sheep->AddVariable<float>(NeedCodes::NeedKeyName(NeedCode(need)).c_str(), 0.01f);
            sheep->AddVariable<float>(NeedCodes::SatisfactionKeyName(NeedCode(need)).c_str(), level);
        }
        sheep->AddVariable<STDvector<NeedCode>>("needlist", needs);
        return sheep;
    }
    // A stronger fox beside the sheep, in its escape list.
    void Threaten(const GameObjectPtr& sheep) { MakeThreat(sheep, AddActor(u"fox")); }
    WString Indication(const GameObjectPtr& sheep)
    {
        // A limit of 0 asks for the indication without any reasons.
        m_controller.ReportStatus(sheep, 0);
        return sheep->GetVariable<WString>(INDICATIONOBJECTVISUALISATION);
    }
    std::vector<std::string> Reasons(const GameObjectPtr& sheep, int32 limit)
    {
        // The seeded "stale" entry must be gone afterwards. If the controller clears and adds
        // nothing, the lookup below creates an empty list, which compares equal to List{}.
        m_host.reasons[sheep->GetId()] = {"stale"};
        m_controller.ReportStatus(sheep, limit);
        return m_host.reasons[sheep->GetId()];
    }

    AnimalAIController m_controller;
    ReasonHost m_host;
};

using List = std::vector<std::string>;

// Days of 100 ticks: a life span of 10 years is 360000 ticks, its last 30 days from 357000.
TEST_F(AnimalStatusTest, TheIndicationIsTheFirstProblemInOrder)
{
    // The needs are copulate (34), water (16) and forage (17), in that list order and all well
    // satisfied, so whatever a row changes is the only problem.
    const auto fresh = [this] { return Sheep({{34, 0.9f}, {16, 0.9f}, {17, 0.9f}}); };
    const struct
    {
        const char* what;
        // A plain function pointer takes only lambdas without captures, hence the fixture comes in
        // as an argument. Threaten has to be public for this: a test class derived from the
        // fixture may not reach a protected member through a reference to the base.
        void (*arrange)(AnimalStatusTest&, const GameObjectPtr&);
        const char16_t* indication;
    } rows[] = {
        {"nothing amiss", [](AnimalStatusTest&, const GameObjectPtr&) {}, u""},
        {"threatened and thirsty",
         [](AnimalStatusTest& test, const GameObjectPtr& s)
         {
             // Water at 0.1 is enough for an indication by itself, as the next row shows; the
             // threat is placed before it.
             test.Threaten(s);
             s->GetVariable<float>("satwater") = 0.1f;
         },
         u"threat"},
        {"thirsty",
         [](AnimalStatusTest&, const GameObjectPtr& s) { s->GetVariable<float>("satwater") = 0.1f; },
         u"water"},
        {"thirsty while drinking, and starving",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         {
             // Both needs stand at 0.1 and water comes first in the list, but animation 204 takes
             // the thirst out of the running, which leaves forage.
             s->GetVariable<float>("satwater") = 0.1f;
             s->GetVariable<float>("satforage") = 0.1f;
             s->GetVariable<AnimCode>(ANIMATION) = AnimCode(204);
         },
         u"forage"},
        {"ill and hot",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         {
             // Heat of 0.8 would show as "hightemperature" by itself, so this row fixes that the
             // disease is judged first.
             s->AddVariable<String>("disease", "scab");
             s->AddVariable<float>("heat", 0.8f);
         },
         u"health"},
        {"hot", [](AnimalStatusTest&, const GameObjectPtr& s) { s->AddVariable<float>("heat", 0.8f); },
         u"hightemperature"},
        {"cold", [](AnimalStatusTest&, const GameObjectPtr& s) { s->AddVariable<float>("heat", -0.8f); },
         u"lowtemperature"},
        {"hot but inactive",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         {
             s->AddVariable<float>("heat", 0.8f);
             s->GetVariable<bool>(ACTIVE) = false;
         },
         u""},
        {"near the end of its life and hungry",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         {
             // Exactly the first tick of the last 30 days: 360000 - 30 * 100 = 357000. From here
             // on a forage level of 0.4 is no longer indicated.
             s->GetVariable<int64>(LIFECOUNT) = 357000;
             s->GetVariable<float>("satforage") = 0.4f;
         },
         u""},
        {"hungry a day before",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         {
             // One day of 100 ticks earlier the same level of 0.4 still counts, so the two rows
             // enclose the limit.
             s->GetVariable<int64>(LIFECOUNT) = 356900;
             s->GetVariable<float>("satforage") = 0.4f;
         },
         u"forage"},
        {"eating while thirsty in part",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         {
             // While the animal eats, a water level of 0.4 brings no indication, whereas the row
             // with animation 204 shows that a level of 0.1 still does for a need not being met.
             s->GetVariable<AnimCode>(ANIMATION) = AnimCode(170);
             s->GetVariable<float>("satwater") = 0.4f;
         },
         u""},
        {"wanting a partner",
         [](AnimalStatusTest&, const GameObjectPtr& s) { s->GetVariable<float>("satcopulate") = 0.1f; }, u""},
        {"a partner before the forage",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         {
             // Copulate stands before forage in the need list. Its shortage is met first and shows
             // as nothing, and the forage level of 0.4, which is indicated when alone, is not
             // reached.
             s->GetVariable<float>("satcopulate") = 0.1f;
             s->GetVariable<float>("satforage") = 0.4f;
         },
         u""},
        {"too few of its kind",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         {
             // The satisfaction level only says that the herd size is wrong. The flag
             // "lowherdsize" gives the direction, and without it the same 0.2 reads as too many.
             s->AddVariable<float>("satherdsize", 0.2f);
             s->AddVariable<bool>("lowherdsize", true);
         },
         u"lowherdsize"},
        {"too many of its kind",
         [](AnimalStatusTest&, const GameObjectPtr& s) { s->AddVariable<float>("satherdsize", 0.2f); },
         u"highherdsize"},
        {"no place to relax",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         {
             s->AddVariable<String>("relaxtype", "cellwater");
             s->AddVariable<float>("satrelax", 0.2f);
             // The 1.0 in second place does not make up for the 0.0 at the front, so the water
             // counts as missing. The next row has 1.0 at the front and gets no indication.
             s->AddVariable<STDvector<float>>("listswimwatervalue", {0.0f, 1.0f});
         },
         u"missrelaxcellwater"},
        {"a known water to relax in",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         {
             s->AddVariable<String>("relaxtype", "cellwater");
             s->AddVariable<float>("satrelax", 0.2f);
             s->AddVariable<STDvector<float>>("listswimwatervalue", {1.0f});
         },
         u""},
        {"a wild animal, threatened",
         [](AnimalStatusTest& test, const GameObjectPtr& s)
         {
             test.Threaten(s);
             s->AddVariable<bool>("environmentanimal", true);
         },
         u""},
    };
    for (const auto& row : rows)
    {
        // Each row gets its own sheep, since variables such as heat would otherwise carry over to
        // the rows below.
        const GameObjectPtr sheep = fresh();
        row.arrange(*this, sheep);
        EXPECT_EQ(Indication(sheep), WString(row.indication)) << row.what;
        // Asked with count(), because operator[] would create the very entry whose absence is
        // checked.
        EXPECT_EQ(m_host.reasons.count(sheep->GetId()), 0u) << row.what << ": limit 0 lists nothing";
    }

    const GameObjectPtr wild = fresh();
    wild->AddVariable<bool>("environmentanimal", true);
    EXPECT_EQ(Reasons(wild, 5), List{}) << "a wild animal's reasons are only cleared";
}

TEST_F(AnimalStatusTest, ReasonListsAndCausesOfDeath)
{
    // A known disease is listed under its category, so "scab" appears as "severedisease" until the
    // table is cleared further down.
    APPAI()->m_DiseaseCategories["scab"] = "severedisease";

    // Grazing, all well.
    const GameObjectPtr content = Sheep({{16, 0.9f}, {17, 0.6f}, {10, 0.8f}});
    // Animation 170 turns forage at 0.6 into the good reason "forage_ok", and with no complaint
    // listed "happy" closes the list.
    content->GetVariable<AnimCode>(ANIMATION) = AnimCode(170);
    EXPECT_EQ(Reasons(content, 5), (List{"forage_ok", "happy"}));

    // Old, hungry, wanting a partner and alone: five reasons fill the limit, so no "happy".
    const GameObjectPtr old = Sheep({{17, 0.4f}, {34, 0.1f}, {16, 0.45f}, {10, 0.8f}});
    // 358000 lies past 357000 and below 360000, so it is a risk of dying of age and not yet a
    // cause of death. Unlike the indication, the list still names forage at this age.
    old->GetVariable<int64>(LIFECOUNT) = 358000;
    old->AddVariable<float>("satherdsize", 0.2f);
    old->AddVariable<bool>("lowherdsize", true);
    old->AddVariable<float>("satplants", 0.1f);
    // The needs come in the order of this sheep's own list (17, 34, 16), not by how low they are:
    // copulate at 0.1 follows forage at 0.4. Rest at 0.8 is no complaint.
    EXPECT_EQ(Reasons(old, 5),
              (List{"riskdeadofsenility Dolly", "forage", "copulate", "water", "lowherdsize"}));
    // A smaller limit cuts the same sequence short and does not pick other reasons.
    EXPECT_EQ(Reasons(old, 2), (List{"riskdeadofsenility Dolly", "forage"}));

    // Only a partner wanted: listed, but content.
    const GameObjectPtr lonely = Sheep({{34, 0.1f}});
    EXPECT_EQ(Reasons(lonely, 5), (List{"copulate", "happy"}));

    // Ill with a known disease, threatened and thirsty.
    const GameObjectPtr ill = Sheep({{16, 0.2f}});
    Threaten(ill);
    ill->AddVariable<String>("disease", "scab");
    // Water at 0.2 is already a risk of death, while the old sheep's 0.45 was plain "water". The
    // disease comes after the needs here, although the indication puts it before heat.
    EXPECT_EQ(Reasons(ill, 5), (List{"threat", "riskdeadofthirst", "severedisease"}));
    APPAI()->m_DiseaseCategories.clear();
    EXPECT_EQ(Reasons(ill, 5), (List{"threat", "riskdeadofthirst", "health"})) << "an unknown disease";

    // Dead of exhaustion, heat and thirst; a dead animal with rest left lists only "happy".
    const GameObjectPtr dead = Sheep({{10, 0.0f}, {16, 0.0f}, {17, 0.5f}});
    // State 18 is what the controller takes as dead; the list then gives causes in place of
    // complaints.
    dead->GetVariable<int32>(AISTATE) = 18;
    dead->AddVariable<float>("heat", 1.0f);
    // Rest and water at 0.0 and heat at 1.0 each give a cause, but forage at 0.5 gives none.
    EXPECT_EQ(Reasons(dead, 5), (List{"deadofdebility", "deadofsunstroke", "deadofthirst"}));
    EXPECT_EQ(Indication(dead), u"health");
    // Only rest changes, from 0.0 to 0.1, yet the heat and thirst causes vanish with it: causes of
    // death are listed only for a dead animal whose rest is used up.
    dead->GetVariable<float>("satrest") = 0.1f;
    EXPECT_EQ(Reasons(dead, 5), (List{"happy"}));
    EXPECT_EQ(Indication(dead), u"");

    const GameObjectPtr starved = Sheep({{10, 0.0f}, {17, 0.0f}});
    starved->GetVariable<int32>(AISTATE) = 18;
    starved->AddVariable<float>("heat", -1.5f);
    // The full life span of 360000 ticks makes age a cause and no longer a risk. It is listed
    // after the temperature and before the needs.
    starved->GetVariable<int64>(LIFECOUNT) = 360000;
    EXPECT_EQ(Reasons(starved, 5),
              (List{"deadofdebility", "deadoffreeze", "deadofsenility", "deadofstarvation"}));
}

TEST_F(AnimalStatusTest, SatisfactionIsTheProductOfWhatIsLacking)
{
    // Each row states the factor one shortage contributes, and 1.0 means that it is left out of
    // the product.
    const struct
    {
        const char* what;
        void (*arrange)(AnimalStatusTest&, const GameObjectPtr&);
        float expected;
    } rows[] = {
        {"nothing lacking", [](AnimalStatusTest&, const GameObjectPtr&) {}, 1.0f},
        {"forage at a quarter",
         [](AnimalStatusTest&, const GameObjectPtr& s) { s->GetVariable<float>("satforage") = 0.25f; }, 0.5f},
        {"a weaker need at 0.2",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         { s->GetVariable<float>(NeedCodes::SatisfactionKeyName(NeedCode(24)).c_str()) = 0.2f; },
         0.85f},
        {"no partner",
         [](AnimalStatusTest&, const GameObjectPtr& s) { s->GetVariable<float>("satcopulate") = 0.0f; },
         1.0f},
        {"threatened", [](AnimalStatusTest& test, const GameObjectPtr& s) { test.Threaten(s); }, 0.5f},
        {"alone, hot, hungry",
         [](AnimalStatusTest&, const GameObjectPtr& s)
         {
             // The three factors multiply: 0.5 for forage, 0.85 for the herd and 0.8 for the heat
             // make 0.34.
             s->GetVariable<float>("satforage") = 0.25f;
             s->AddVariable<float>("satherdsize", 0.2f);
             s->AddVariable<float>("heat", 0.8f);
         },
         0.5f * 0.85f * 0.8f},
        {"cold", [](AnimalStatusTest&, const GameObjectPtr& s) { s->AddVariable<float>("heat", -0.6f); },
         0.6f},
        {"heat that is no number",
         [](AnimalStatusTest&, const GameObjectPtr& s) { s->AddVariable<float>("heat", std::nanf("")); }, 1.0f},
        {"mild heat", [](AnimalStatusTest&, const GameObjectPtr& s) { s->AddVariable<float>("heat", 0.5f); },
         1.0f},
        {"dead", [](AnimalStatusTest&, const GameObjectPtr& s) { s->GetVariable<int32>(AISTATETARGET) = 18; },
         0.0f},
        {"ill", [](AnimalStatusTest&, const GameObjectPtr& s) { s->AddVariable<String>("disease", "scab"); },
         0.0f},
    };
    // The NaN row relies on such a heat counting as neither hot nor cold, so it leaves the product
    // at 1.0. The dead row sets only the state target, which is enough to bring the result to 0.
    for (const auto& row : rows)
    {
        const GameObjectPtr sheep = Sheep({{17, 0.9f}, {24, 0.9f}, {34, 0.9f}});
        row.arrange(*this, sheep);
        m_controller.UpdateSatisfaction(sheep);
        // The product of several floats is rounded at each step, so it is compared with a small
        // tolerance.
        EXPECT_NEAR(sheep->GetVariable<float>(SATISFACTION), row.expected, 1e-5f) << row.what;
    }
}
} // namespace animalstatustest
