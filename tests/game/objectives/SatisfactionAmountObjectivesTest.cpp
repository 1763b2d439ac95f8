// The satisfaction, need and amount objectives, on objects of the location the tests make.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AITime.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/graphics/CameraSystemImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/economy/Statistic.h"
#include "game/objectives/AmountReached.h"
#include "game/objectives/AnimalNeedSatisfaction.h"
#include "game/objectives/PlantNeedSatisfaction.h"
#include "game/objectives/SatisfactionReached.h"
#include "game/objectives/VisitorNeedSatisfaction.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// Tests objectives that judge placed objects by their satisfaction, by one need or by their
// number. The fixture registers the objective classes, writes a small language table and resets
// the statistics. A test then places objects, builds an objective from a string of tags, sends it
// a day event and reads the verdict with IsFulfilled before it reads the progress. Objects,
// statistics, clock speed and camera master are shared state, so the helper clears the objects and
// the tests put changed settings back. The last test leaves out required keys and expects a null
// objective and a log record.
struct SatDayEvent : DayChange
{
    // True stands for a passed day, after which the amount objective waits for its check delay;
    // false stands for an object's activation, which it answers with a count at the next poll.
    explicit SatDayEvent(bool check = true) { m_bCheck = check; }
};

// One object of the location: its role flag, kind, activity and values.
struct SatObject
{
    // Name of the bool variable set to true on the object, the same word that the specialtype tag
    // uses, such as "visitor" or "airplane".
    const char* role;
    const char16_t* name;
    // An empty string adds no kind variable. The plant rows rely on this: their plants are matched
    // by name, so "palm" finds them without a kind.
    const char* kind;
    bool active;
    float satisfaction;
    // Name of the float variable that receives the satisfaction value. An empty string adds none,
    // and that differs from a value of 0 by objective: a visitor without the variable counts as
    // satisfied for a need, but enters a satisfaction average as 0.
    const char* variable = "satisfaction";
};

class SatisfactionAmountObjectives : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        // Register and m_root belong to the base fixture, so its set-up runs before they are used,
        // and its tear-down runs last.
        ObjectivesFixture::SetUp();
        Register<SatisfactionReached>(kObjSatisfactionReached);
        Register<VisitorNeedSatisfaction>(kObjVisitorNeedSatisfaction);
        Register<AnimalNeedSatisfaction>(kObjAnimalNeedSatisfaction);
        Register<PlantNeedSatisfaction>(kObjPlantNeedSatisfaction);
        Register<AmountReached>(kObjAmountReached);
        // Need names such as "eat" are resolved through these tables. A name that is not in them
        // takes another path, which the cleanness and nonsense cases cover. TearDown releases the
        // tables again.
        NeedCodes::InitializeTables();
        // The file has to exist before LoadLanguage reads the directory. Its columns are separated
        // by tabs: folder, label, singular, plural, audio. The pilot stands in two folders with
        // different words, "pilots" and "captains", so that a text shows which folder an objective
        // looked in.
        testsupport::WriteFile(m_root + "/text/en.txt",
                               textfiles::Utf16File(u"folder\tlabel\ttextual\ttextualplural\taudio\n"
                                                    u"quest\ttwo\t<value>: <value>\t\t\n"
                                                    u"quest\tthree\t<value>, <value>, <value>\t\t\n"
                                                    u"global\tvisitor\tvisitors\t\t\n"
                                                    u"global\tanimal\tanimals\t\t\n"
                                                    u"global\tairplane\tairplanes\t\t\n"
                                                    u"need\teat\tfood\t\t\n"
                                                    u"kind\tlion\tlion\tlions\t\n"
                                                    u"kind\twidebody\twidebody\twidebodies\t\n"
                                                    u"plant\tpalm\tpalm\tpalms\t\n"
                                                    u"visitor\ttourist\ttourist\ttourists\t\n"
                                                    u"kind\tpilot\tpilot\tpilots\t\n"
                                                    u"staff\\pilot\tpilot\tcaptain\tcaptains\t\n"));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {textfiles::Sys(m_root + "/text")}, false));
        // Reset here and again in TearDown, so that a visitor satisfaction set by one test, such
        // as 0.8, does not decide the verdict of another.
        STATISTIC()->Reset();
    }
    void TearDown() override
    {
        NeedCodes::Release();
        STATISTIC()->Reset();
        ObjectivesFixture::TearDown();
    }

    // Gives the object its variables first and then hands it to AddObject. Unlike Place it leaves
    // earlier objects standing, and the returned pointer lets a test change the object later.
    static GameObjectPtr PlaceOne(const SatObject& made)
    {
        GameObject* object = GameObject::New(made.name, u"test", false);
        object->AddVariable<bool>(made.role, true);
        object->AddVariable<bool>("active", made.active);
        if (*made.kind)
            object->AddVariable<String>("kind", String(made.kind));
        if (*made.variable)
            object->AddVariable<float>(made.variable, made.satisfaction);
        return AddObject(object);
    }
    static void Place(const std::vector<SatObject>& objects)
    {
        // Starts from an empty location, so that the counts of one table row do not include the
        // objects of the row before.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        for (const SatObject& object : objects)
            PlaceOne(object);
    }
    // The order matters: the amount objective counts inside IsFulfilled, so progress read between
    // the two calls would still be the old text. One poll is enough only when no check delay is
    // left to wait for, which is why the amount rows set theirs to 0.
    static bool AfterDay(Objective& objective)
    {
        objective.Check(SatDayEvent());
        return objective.IsFulfilled();
    }
    // The std::string copies the characters while the narrow temporary still exists, so the result
    // does not point into a destroyed string.
    static std::string Text(const Objective& objective) { return ToNarrow(objective.GetText()).c_str(); }
};

// An average satisfaction against its share: of the objects of a kind or name (inactive ones
// left out), of the marked one, or the statistics' value; 0.8 meets 0.8, negation does not.
TEST_F(SatisfactionAmountObjectives, SatisfactionAveragesItsObjects)
{
    // By kind, three active tourists take part, and the guide without a satisfaction variable adds
    // 0: (0.6 + 1.0 + 0.0) / 3 is 0.53, below 0.8. By name the guide drops out: (0.6 + 1.0) / 2 is
    // 0.8, which meets the target.
    Place({{"visitor", u"tourist", "tourist", true, 0.6f},
           {"visitor", u"tourist", "tourist", true, 1.0f},
           {"visitor", u"tourist", "tourist", false, 0.0f},
           {"visitor", u"guide", "tourist", true, 0.0f, ""}});
    // Differs from the 53 % of the placed tourists, so the row without kind, name or marker can
    // reach 80 % only from this value and not from an average over the kind.
    STATISTIC()->m_fVisitorSatisfaction = 0.8f;
    struct Row
    {
        const char* what;
        std::string tags;
        bool fulfilled;
        const char* progress;
    };
    // Negation turns the verdict but not the progress, which stays at 80 %. A marker that finds no
    // object gives 0 % and does not fall back on the statistics.
    const Row rows[] = {
        {"kind", "<objectkind.st>tourist</objectkind.st>\n", false, "53 %"},
        {"name", "<objectkind.st>tourist</objectkind.st>\n<objectname.st>tourist</objectname.st>\n", true, "80 %"},
        {"name negated",
         "<objectkind.st>tourist</objectkind.st>\n<objectname.st>tourist</objectname.st>\n<negation.b>1</negation.b>\n",
         false, "80 %"},
        {"statistics", "", true, "80 %"},
        {"missing marked object", "<objectmarker.st>nobody</objectmarker.st>\n<objectfolder.st>test</objectfolder.st>\n",
         false, "0 %"},
    };
    for (const Row& row : rows)
    {
        auto objective = MakeAs<SatisfactionReached>(
            "satisfactionreached", "<value.f>0.8</value.f>\n<specialtype.st>visitor</specialtype.st>\n" + row.tags);
        ASSERT_TRUE(objective) << row.what;
        EXPECT_EQ(AfterDay(*objective), row.fulfilled) << row.what;
        EXPECT_EQ(Progress(*objective), row.progress) << row.what;
    }

    // Sorts the statistics do not keep, and kind "all" with a name, are never judged.
    for (const char* tags : {"<specialtype.st>staff</specialtype.st>\n",
                             "<specialtype.st>visitor</specialtype.st>\n<objectname.st>tourist</objectname.st>\n"})
    {
        // The target is 0, which even the lowest average would meet. A verdict of false therefore
        // means that no judgement took place, and the empty progress text agrees with that.
        auto never = MakeAs<SatisfactionReached>("satisfactionreached", "<value.f>0</value.f>\n" + std::string(tags));
        ASSERT_TRUE(never) << tags;
        EXPECT_FALSE(AfterDay(*never)) << tags;
        EXPECT_TRUE(never->GetProgressText().empty()) << tags;
        EXPECT_TRUE(never->m_bCheck) << "the flag stays set: " << tags;
    }
}

// The texts name the judged objects and the target in percent.
TEST_F(SatisfactionAmountObjectives, SatisfactionTextsNameTheirObjects)
{
    // Starts inactive on purpose: its name still goes into the text, but the camera must ignore it
    // until it is activated further down. The objectname variable takes precedence over the
    // object's own name, so the text says "Ms Star" and not "tourist".
    const GameObjectPtr marked = PlaceOne({"visitor", u"tourist", "tourist", false, 1.0f});
    marked->AddVariable<WString>("objectmarker", WString(u"star"));
    marked->AddVariable<WString>("objectname", WString(u"Ms Star"));
    struct Row
    {
        std::string tags;
        const char* text;
    };
    // A kind gives its plural, no kind gives the plural of the whole sort, and a marker without an
    // object is printed itself. For staff the word comes from the folder of the kind, hence
    // "captains". Rows 1 and 3 are used again by index for the camera, so their positions must not
    // change.
    const Row rows[] = {
        {"<specialtype.st>visitor</specialtype.st>\n<objectkind.st>tourist</objectkind.st>\n", "tourists: 75"},
        {"<specialtype.st>visitor</specialtype.st>\n", "visitors: 75"},
        {"<specialtype.st>staff</specialtype.st>\n<objectkind.st>pilot</objectkind.st>\n", "captains: 75"},
        {"<specialtype.st>visitor</specialtype.st>\n<objectmarker.st>star</objectmarker.st>\n"
         "<objectfolder.st>test</objectfolder.st>\n",
         "Ms Star: 75"},
        {"<specialtype.st>visitor</specialtype.st>\n<objectmarker.st>gone</objectmarker.st>\n"
         "<objectfolder.st>test</objectfolder.st>\n",
         "gone: 75"},
    };
    for (const Row& row : rows)
    {
        auto objective = MakeAs<SatisfactionReached>("satisfactionreached",
                                                   "<text.st>two</text.st>\n<value.f>0.75</value.f>\n" + row.tags);
        ASSERT_TRUE(objective) << row.tags;
        EXPECT_EQ(Text(*objective), row.text) << row.tags;
    }
    // The camera goes to the marked object only while it is active, and nowhere without a marker.
    GameObject* camera = GameObject::New(u"camera", u"test", false);
    // Starts at 0 so that any change of x reveals a jump; the marked object's x of 30 lies clearly
    // away from it.
    camera->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
    camera->AddVariable<bool>("gravitymode", true);
    CAMERASYSTEM()->SetMaster(AddObject(camera)->GetId());
    marked->AddVariable<NiPoint3>("translation", NiPoint3(30.0f, 40.0f, 0.0f));
    auto showing = MakeAs<SatisfactionReached>("satisfactionreached", "<value.f>0.75</value.f>\n" + rows[3].tags);
    auto unmarked = MakeAs<SatisfactionReached>("satisfactionreached", "<value.f>0.75</value.f>\n" + rows[1].tags);
    showing->ShowTarget();
    unmarked->ShowTarget();
    EXPECT_EQ(camera->GetVariable<NiPoint3>("translation").x, 0.0f) << "inactive";
    // GetVariable returns a reference, so the assignment changes the placed object itself, and the
    // objective built earlier sees it as active.
    marked->GetVariable<bool>("active") = true;
    unmarked->ShowTarget();
    EXPECT_EQ(camera->GetVariable<NiPoint3>("translation").x, 0.0f) << "no marker";
    showing->ShowTarget();
    // Where it lands is the camera's own business (its height, the world's bounds).
    EXPECT_NE(camera->GetVariable<NiPoint3>("translation").x, 0.0f) << "active: the camera jumps";
    // The camera system would otherwise keep the id of this test's camera object as its master.
    CAMERASYSTEM()->SetMaster(0);
}

// Every one has the need satisfied: visitors without it or inactive count as satisfied,
// animals and plants of a kind without it too; none taking part is 0/0 and not fulfilled.
TEST_F(SatisfactionAmountObjectives, NeedsAreSatisfiedByEveryOne)
{
    struct Row
    {
        const char* what;
        std::vector<SatObject> world;
        const char* type;
        const char* tags;
        bool fulfilled;
        const char* progress;
    };
    // Three lions with kind "all" give 1/1, because the inactive one and the one without the
    // variable are left out. With kind "lion" the one without the variable counts as satisfied, so
    // two lions give 2/2 and the zebra is ignored. Plants differ again: with "all" the inactive
    // palm counts as satisfied and the active one at 0.1 does not, which makes 1/2, while with
    // "palm" the inactive one is left out, which makes 1/1.
    const Row rows[] = {
        {"no visitor", {}, "visitorneedsatisfaction", "", false, "0/0"},
        {"visitors",
         {{"visitor", u"v", "", true, 0.6f, "sateat"},
          {"visitor", u"v", "", false, 0.1f, "sateat"},
          {"visitor", u"v", "", true, 0.0f, ""}},
         "visitorneedsatisfaction", "", true, "3/3"},
        {"a hungry visitor", {{"visitor", u"v", "", true, 0.4f, "sateat"}}, "visitorneedsatisfaction", "", false,
         "0/1"},
        {"all animals",
         {{"animal", u"lion", "lion", true, 0.6f, "sateat"},
          {"animal", u"lion", "lion", true, 0.0f, ""},
          {"animal", u"lion", "lion", false, 0.1f, "sateat"}},
         "animalneedsatisfaction", "<objectkind.st>all</objectkind.st>\n", true, "1/1"},
        {"lions",
         {{"animal", u"lion", "lion", true, 0.6f, "sateat"},
          {"animal", u"lion", "lion", true, 0.0f, ""},
          {"animal", u"zebra", "zebra", true, 0.1f, "sateat"}},
         "animalneedsatisfaction", "<objectkind.st>lion</objectkind.st>\n", true, "2/2"},
        {"no lion", {{"animal", u"zebra", "zebra", true, 0.9f, "sateat"}}, "animalneedsatisfaction",
         "<objectkind.st>lion</objectkind.st>\n", false, "0/0"},
        {"all plants",
         {{"plant", u"palm", "", false, 0.1f, "sateat"}, {"plant", u"palm", "", true, 0.1f, "sateat"}},
         "plantneedsatisfaction", "<objectkind.st>all</objectkind.st>\n", false, "1/2"},
        {"palms",
         {{"plant", u"palm", "", true, 0.6f, "sateat"},
          {"plant", u"palm", "", false, 0.1f, "sateat"},
          {"plant", u"fern", "", true, 0.1f, "sateat"}},
         "plantneedsatisfaction", "<objectkind.st>palm</objectkind.st>\n", true, "1/1"},
    };
    for (const Row& row : rows)
    {
        Place(row.world);
        // The need "eat" is read from the variable "sateat". Against the share of 0.5 a value of
        // 0.6 passes, while 0.4 and 0.1 fail.
        auto objective = Make(row.type, "<need.st>eat</need.st>\n<value.f>0.5</value.f>\n" + std::string(row.tags));
        ASSERT_TRUE(objective) << row.what;
        EXPECT_EQ(AfterDay(*objective), row.fulfilled) << row.what;
        EXPECT_EQ(Progress(*objective), row.progress) << row.what;
    }
    // A need name that is no need code reads the class's own variable.
    Place({{"visitor", u"v", "", true, 0.4f, "satcleanness"}, {"visitor", u"v", "", true, 0.4f, "sateat"}});
    // The first visitor's "satcleanness" of 0.4 misses 0.5; the second has no such variable and
    // counts as satisfied, so one of two remains.
    auto cleanness = Make("visitorneedsatisfaction", "<need.st>cleanness</need.st>\n<value.f>0.5</value.f>\n");
    EXPECT_FALSE(AfterDay(*cleanness));
    EXPECT_EQ(Progress(*cleanness), "1/2");
    // A name that is neither reads a variable no visitor has: every one counts as satisfied.
    auto unknown = Make("visitorneedsatisfaction", "<need.st>nonsense</need.st>\n<value.f>0.5</value.f>\n");
    EXPECT_TRUE(AfterDay(*unknown));
    EXPECT_EQ(Progress(*unknown), "2/2");

    // The label "three" has three placeholders, and the classes fill them differently: animals
    // give need, kind and percent, plants give need, the plain fraction and then the kind. The
    // visitor text names no kind and uses the label with two.
    const std::string eat = "<text.st>three</text.st>\n<need.st>eat</need.st>\n<value.f>0.5</value.f>\n";
    EXPECT_EQ(Text(*Make("visitorneedsatisfaction",
                         "<text.st>two</text.st>\n<need.st>eat</need.st>\n<value.f>0.5</value.f>\n")),
              "food: 50");
    EXPECT_EQ(Text(*Make("animalneedsatisfaction", eat + "<objectkind.st>lion</objectkind.st>\n")),
              "food, lions, 50");
    EXPECT_EQ(Text(*Make("animalneedsatisfaction", eat + "<objectkind.st>all</objectkind.st>\n")),
              "food, animals, 50");
    EXPECT_EQ(Text(*Make("plantneedsatisfaction", eat + "<objectkind.st>palm</objectkind.st>\n")),
              "food, 0.5, palms");
}

// The count waits for the check delay at the clock's speed (none while paused); an object's
// activation asks for a count at the next poll; inactive objects count with "nonactive".
TEST_F(SatisfactionAmountObjectives, AmountsAreCountedAfterTheDelay)
{
    Place({{"airplane", u"widebody", "widebody", true, 0.0f, ""}, {"airplane", u"widebody", "widebody", false, 0.0f, ""}});
    auto amount = MakeAs<AmountReached>("amountreached", "<specialtype.st>airplane</specialtype.st>\n"
                                                       "<objectkind.st>all</objectkind.st>\n<value.ul>2</value.ul>\n");
    ASSERT_TRUE(amount);
    // A poll advances the wait by the clock's speed. At speed 1 a delay of 3 therefore takes three
    // polls, and at speed 0 no number of polls ends it.
    amount->m_iCheckDelay = 3;
    amount->Check(SatDayEvent());
    AITIME()->SetTimeSpeed(0);
    for (int i = 0; i < 5; ++i)
        amount->IsFulfilled();
    EXPECT_TRUE(amount->GetProgressText().empty()) << "paused: no count";
    AITIME()->SetTimeSpeed(1);
    amount->IsFulfilled();
    amount->IsFulfilled();
    EXPECT_TRUE(amount->GetProgressText().empty()) << "2 of 3 ticks";
    EXPECT_FALSE(amount->IsFulfilled());
    // The inactive widebody is not counted, so 1 of 2 is reached. The count also clears m_bCheck,
    // and without a new event later polls keep this result.
    EXPECT_EQ(Progress(*amount), "1/2");
    EXPECT_FALSE(amount->m_bCheck);

    // Both airplanes are active now, and a fresh count would give 2 of 2. The verdict of false
    // that follows shows that the old result is kept.
    Place({{"airplane", u"widebody", "widebody", true, 0.0f, ""}, {"airplane", u"widebody", "widebody", true, 0.0f, ""}});
    EXPECT_FALSE(amount->IsFulfilled()) << "no count without an event";
    // The fastest speed the clock holds ends the wait at once instead of overflowing it.
    amount->m_iCheckDelay = 49;
    amount->Check(SatDayEvent());
    AITIME()->SetTimeSpeed(48);
    amount->IsFulfilled();
    AITIME()->SetTimeSpeed(std::numeric_limits<int32>::max());
    EXPECT_TRUE(amount->IsFulfilled());
    EXPECT_FALSE(amount->m_bCheck);
    AITIME()->SetTimeSpeed(1);
    // The verdict was already true before this event, so the cleared m_bRecheck is what shows that
    // the poll took up the activation. The delay is still 49, and one poll at speed 1 would not
    // have ended it.
    amount->Check(SatDayEvent(false));
    EXPECT_TRUE(amount->IsFulfilled()) << "an activation: counted at once";
    EXPECT_FALSE(amount->m_bRecheck);

    struct Row
    {
        const char* what;
        std::string tags;
        bool fulfilled;
        const char* progress;
    };
    Place({{"airplane", u"widebody", "widebody", true, 0.0f, ""},
           {"airplane", u"widebody", "widebody", false, 0.0f, ""},
           {"airplane", u"jet", "narrow", true, 0.0f, ""}});
    // Two of the three airplanes are active. "all" therefore finds 2, which misses 3 and is turned
    // into true by negation; the name "jet" finds 1 of 2. With a target of 0 an empty selection is
    // fulfilled, unlike the need objectives, where 0/0 is not.
    const Row rows[] = {
        {"kind", "<objectkind.st>widebody</objectkind.st>\n<value.ul>1</value.ul>\n", true, "1/1"},
        {"nonactive", "<objectkind.st>widebody</objectkind.st>\n<value.ul>2</value.ul>\n<nonactive.b>1</nonactive.b>\n",
         true, "2/2"},
        {"name", "<objectkind.st>all</objectkind.st>\n<value.ul>2</value.ul>\n<objectname.st>jet</objectname.st>\n",
         false, "1/2"},
        {"negation", "<objectkind.st>all</objectkind.st>\n<value.ul>3</value.ul>\n<negation.b>1</negation.b>\n", true,
         "2/3"},
        {"marker of nothing",
         "<objectkind.st>all</objectkind.st>\n<value.ul>0</value.ul>\n<objectmarker.st>none</objectmarker.st>\n"
         "<objectfolder.st>test</objectfolder.st>\n",
         true, "0/0"},
    };
    for (const Row& row : rows)
    {
        auto counted = MakeAs<AmountReached>("amountreached", "<specialtype.st>airplane</specialtype.st>\n" + row.tags);
        ASSERT_TRUE(counted) << row.what;
        // Without a delay the single poll in AfterDay already counts.
        counted->m_iCheckDelay = 0;
        EXPECT_EQ(AfterDay(*counted), row.fulfilled) << row.what;
        EXPECT_EQ(Progress(*counted), row.progress) << row.what;
    }

    // The target value chooses the form: 1 takes the singular, 2 the plural. The word comes from
    // the "kind" folder here, so it is "pilot" and not the "captain" that the satisfaction text
    // uses.
    const std::string text = "<text.st>two</text.st>\n<specialtype.st>staff</specialtype.st>\n<objectkind.st>pilot</objectkind.st>\n";
    EXPECT_EQ(Text(*Make("amountreached", text + "<value.ul>1</value.ul>\n")), "1: pilot");
    EXPECT_EQ(Text(*Make("amountreached", text + "<value.ul>2</value.ul>\n")), "2: pilots");
    EXPECT_EQ(Text(*Make("amountreached", "<text.st>two</text.st>\n<specialtype.st>airplane</specialtype.st>\n"
                                          "<objectkind.st>all</objectkind.st>\n<value.ul>2</value.ul>\n")),
              "2: airplanes");
}

// Rows lack a key that their type requires, so Make has to return null and log which one. The
// folder becomes required through another key: the rows with an objectmarker fail without
// objectfolder, although an objective without a marker needs neither.
TEST_F(SatisfactionAmountObjectives, AMissingRequiredKeyMakesNoObjective)
{
    struct Row
    {
        const char* type;
        const char* tags;
        const char* record;
    };
    const Row rows[] = {
        {"satisfactionreached", "<specialtype.st>visitor</specialtype.st>\n", "Could not load c_sValue parameter"},
        {"satisfactionreached", "<value.f>1</value.f>\n", "Could not load c_sSpecialTypeTag parameter"},
        {"satisfactionreached",
         "<value.f>1</value.f>\n<specialtype.st>visitor</specialtype.st>\n<objectmarker.st>m</objectmarker.st>\n",
         "Could not load objectfolder"},
        {"visitorneedsatisfaction", "<value.f>1</value.f>\n", "Could not load need type parameter"},
        {"animalneedsatisfaction", "<need.st>eat</need.st>\n<value.f>1</value.f>\n",
         "Could not load ObjectKindparameter"},
        {"plantneedsatisfaction", "<need.st>eat</need.st>\n<objectkind.st>all</objectkind.st>\n",
         "Could not load value parameter"},
        {"amountreached", "<specialtype.st>visitor</specialtype.st>\n<value.ul>1</value.ul>\n",
         "Could not load target kind parameter"},
        {"amountreached",
         "<specialtype.st>visitor</specialtype.st>\n<objectkind.st>all</objectkind.st>\n<value.ul>1</value.ul>\n"
         "<objectmarker.st>m</objectmarker.st>\n",
         "Could not load objectfolder parameter"},
    };
    for (const Row& row : rows)
    {
        // Created before Make and anew for each row, so that a record can come only from the
        // objective that this row tries to build.
        questtest::LogRecords records;
        EXPECT_EQ(Make(row.type, row.tags), nullptr) << row.type << " " << row.tags;
        EXPECT_TRUE(records.Contains(row.record)) << row.type << " " << row.tags;
    }
}
} // namespace
