/*
 * Checks which variables AppGameObject::AddStandardVariables gives an object, with what type and
 * default, and how it treats what the object already holds. A test case usually goes through Make,
 * which builds an object without data, adds flags and presets, runs the step and hands back its
 * result beside the object. The step reads those flags and presets, so they have to be there
 * before it runs. The fixtures supply the state it depends on: need tables, a fixed calendar date
 * and, for fences, a small data tree on disk. The last test writes the variables of a row of
 * sample objects as text and compares them with a stored golden list, so a changed default or a
 * new variable shows up there even if no single case names it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/GameObjectTestSupport.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/ValueConversion.h"
#include "base/utils/DataImpl.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/TextFileTestSupport.h"
#include "game/objects/AppGameObject.h"
#include "support/GoldenFile.h"

namespace
{
using objecttest::LogCapture;

// Base of the tests here. It brings up the need tables and the calendar that the step consults,
// and offers helpers to build objects, count their variables and search the captured log.
class StandardVariablesTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        NeedCodes::InitializeTables();
        // The calendar is set to a known date because the construction year of an airplane comes
        // from it: the expected 2031, here and in the golden list, would otherwise change with the
        // calendar.
        CALENDARLOGIC()->SetDate(2031, 3, 1);
    }
    void TearDown() override
    {
        // Undoes SetUp in the opposite order: the need tables go first, while the base fixture is
        // still up.
        NeedCodes::Release();
        ObjectTest::TearDown();
    }

    // A fresh object without data, given the flags and whatever else fill declares, then
    // its standard variables.
    template <class Fill>
    GameObjectPtr Make(const std::vector<const char*>& flags, Fill fill, bool* result = nullptr,
                       const char16_t* name = u"thing")
    {
        // The last argument is false for an object built without data files; the sample test
        // further down passes true to load them.
        GameObjectPtr object(GameObject::New(name, u"things", false));
        for (const char* flag : flags)
            object->AddVariable<bool>(flag, true);
        // Presets must be in place before the step runs, since it decides by them which groups
        // apply and which values to keep. Filling afterwards would test nothing but AddVariable.
        fill(*object);
        // The outcome is handed to the caller instead of being asserted, because some cases expect
        // false, as when two groups declare the same name.
        const bool added = AppGameObject::AddStandardVariables(object.Get());
        if (result)
            *result = added;
        return object;
    }
    // Shorthand for cases that need flags alone; it passes an empty fill to the overload above and
    // keeps the default name.
    GameObjectPtr Make(const std::vector<const char*>& flags, bool* result = nullptr)
    {
        return Make(
            flags, [](GameObject&) {}, result);
    }

    // Adds up the sizes of all variable tables. A name that exists with two types sits in two
    // tables and so counts twice.
    static std::size_t CountVariables(GameObject& object)
    {
        // The table's type is a template argument, so a run-time loop can't walk the tables. The
        // index sequence expands to GetTable for 0 up to VAR_TYPE_COUNT - 1 and the fold sums
        // their sizes, which takes in a newly added type without a change here.
        return [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            return (object.GetTable<VariableType(I)>().size() + ...);
        }
        (std::make_index_sequence<VAR_TYPE_COUNT>());
    }

    // Looks for the text anywhere within a single captured debug record. Tests that use it create
    // a LogCapture before the objects whose messages they look for.
    static bool DebugHas(const std::string& text)
    {
        const auto& records = LogCapture::Debug();
        return std::any_of(records.begin(), records.end(),
                           [&](const WString& record)
                           { return LogCapture::Narrow(record).find(text) != std::string::npos; });
    }
    // Same search over the console records, the channel on which the fence messages are expected.
    static bool ConsoleHas(const std::string& text)
    {
        const auto& records = LogCapture::Console();
        return std::any_of(records.begin(), records.end(),
                           [&](const WString& record)
                           { return LogCapture::Narrow(record).find(text) != std::string::npos; });
    }
};

TEST_F(StandardVariablesTest, AnObjectOfNoKindGetsTheThirtyEightCommonVariables)
{
    bool result = false;
    GameObjectPtr object = Make({}, &result);
    EXPECT_TRUE(result);
    // An exact count, so adding or dropping a common variable fails here even when no expectation
    // below names it. Such a change needs this number, the test's name and the golden list updated
    // together.
    EXPECT_EQ(CountVariables(*object), 38u);
    EXPECT_EQ(object->GetVariable<WString>("objectname"), u"thing");
    EXPECT_EQ(object->GetVariable<cPosition>("position").cell, -1);
    EXPECT_EQ(object->GetVariable<int32>("cell", nullptr), 0); // cell is an int, not a long
    // The second template argument picks the table explicitly. Without it int32 leads to the other
    // integer table, which holds no cell and yields 0 as in the line before.
    EXPECT_EQ((object->GetVariable<int32, VAR_INT>("cell")), -1);
    EXPECT_EQ(static_cast<int32>(object->GetVariable<AnimCode>("animation")), 110);
    EXPECT_EQ(object->GetVariable<NiColorA>("colorfortexset0"), NiColorA(1, 1, 1, 1));

    // A null object is refused with false rather than dereferenced.
    EXPECT_FALSE(AppGameObject::AddStandardVariables(nullptr));
}

// The airplane flag alone brings in this group. The year is the one set in SetUp, and -1 as player
// number stands for no owner.
TEST_F(StandardVariablesTest, AnAirplaneIsBuiltThisYearWithoutOwnerOrSchedule)
{
    GameObjectPtr airplane = Make({"airplane"});
    EXPECT_EQ(airplane->GetVariable<uint16>("constructionyear"), 2031);
    EXPECT_EQ(airplane->GetVariable<int32>("schedulestate"), 0);
    EXPECT_EQ(airplane->GetVariable<int32>("playernumber"), -1);
    EXPECT_EQ(airplane->GetVariable<float>("maintenancecondition"), 1.0f);
    EXPECT_EQ(airplane->GetVariable<String>("morphstate"), "default");
}

// Two groups that declare one name: the first keeps its value, the second is refused.
TEST_F(StandardVariablesTest, TheFirstOfTwoGroupsKeepsASharedName)
{
    LogCapture log;
    // Starts as true so that the false expected below can only come from the call.
    bool result = true;
    GameObjectPtr both = Make({"animal", "visitor"}, &result);
    EXPECT_FALSE(result);
    // The animal group declares 0.5 and the visitor group 1.0 for the same name. The value 0.5
    // shows that the animal group runs first and that the later declaration doesn't overwrite it.
    EXPECT_EQ(both->GetVariable<float>("satisfaction"), 0.5f);
    EXPECT_TRUE(DebugHas("variable satisfaction already exists at game object thing!"));

    // The visitor flag alone gives 1.0 and succeeds, so the failure above is due to the
    // combination and not to the visitor group itself.
    GameObjectPtr visitor = Make({"visitor"}, &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(visitor->GetVariable<float>("satisfaction"), 1.0f);
}

// A run-time variable the object's data presets (the user template's player number, a
// model's cast) keeps its value and fails nothing; a second group that declares the same
// name is still refused, and a preset of another type is a variable of its own.
TEST_F(StandardVariablesTest, ADataPresetOfARunTimeVariableIsKeptWithoutARecord)
{
    LogCapture log;
    bool result = false;
    // The presets differ from the usual defaults where it matters: player number 0 would read -1
    // had the step overwritten it.
    GameObjectPtr avatar = Make({"avatar"},
                                [](GameObject& o)
                                {
                                    o.AddVariable<int32>("playernumber", 0);
                                    o.AddVariable<String>("homeportname", "fra");
                                    o.AddVariable<String>("cast", "samples\\cube_lit");
                                },
                                &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(avatar->GetVariable<int32>("playernumber"), 0);
    EXPECT_EQ(avatar->GetVariable<String>("homeportname"), "fra");
    EXPECT_EQ(avatar->GetVariable<String>("cast"), "samples\\cube_lit");
    EXPECT_FALSE(DebugHas("already exists"));

    // Both rules meet in one object. The preset 0.25 silently wins over the first group's 0.5,
    // then the second group's declaration of the same name is refused, logged and turns the result
    // to false.
    GameObjectPtr both = Make({"animal", "visitor"}, [](GameObject& o) { o.AddVariable<float>("satisfaction", 0.25f); },
                              &result);
    EXPECT_FALSE(result);
    EXPECT_EQ(both->GetVariable<float>("satisfaction"), 0.25f);
    EXPECT_TRUE(DebugHas("variable satisfaction already exists at game object thing!"));

    // Variables are kept per type, so an int32 named cast doesn't occupy the String of that name.
    // Both exist afterwards and the result stays true.
    GameObjectPtr typed = Make({}, [](GameObject& o) { o.AddVariable<int32>("cast", 7); }, &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(typed->GetVariable<String>("cast"), "");
    EXPECT_EQ(typed->GetVariable<int32>("cast"), 7);
}

// Flags and parameters of another type than the one asked for count as missing.
TEST_F(StandardVariablesTest, WrongTypedFlagsAndParametersCountAsMissing)
{
    // One flag of the right type is mixed in as a control: camera is a bool and brings zoom,
    // whereas airplane as an int32 brings no schedulestate. The remaining presets have names the
    // step looks for but types it doesn't accept, so nothing is derived from them.
    GameObjectPtr object = Make({},
                                [](GameObject& o)
                                {
                                    o.AddVariable<int32>("airplane", 1);
                                    o.AddVariable<bool>("camera", true);
                                    o.AddVariable<int32>("defaultmargin", 3);
                                    o.AddVariable<int32>("maxinfluenceradius", 30);
                                    o.AddVariable<String>("fencepartlist", "post");
                                });
    EXPECT_FALSE(object->HasVariable<int32>("schedulestate"));
    EXPECT_TRUE(object->HasVariable<float>("zoom"));
    EXPECT_FALSE(object->HasVariable<float>("margin"));
    EXPECT_FALSE(object->HasVariable<float>("influenceradius"));
    EXPECT_FALSE(object->HasVariable<STDvector<float>>("fencestepsizelist"));
}

TEST_F(StandardVariablesTest, TheDefaultTextureIsListedOnceAndSelected)
{
    // The default \"red\" is missing from the list, so it is appended behind \"blue\" and the
    // index points to its new place, 1.
    GameObjectPtr appended =
        Make({},
             [](GameObject& o)
             {
                 o.AddVariable<String>("defaulttexture", "red");
                 o.AddVariable<STDvector<String>>("texturelist", STDvector<String>{"blue"});
             });
    EXPECT_EQ(appended->GetVariable<STDvector<String>>("texturelist"), (STDvector<String>{"blue", "red"}));
    EXPECT_EQ(appended->GetVariable<int32>("textureindex"), 1);

    GameObjectPtr listed =
        Make({},
             [](GameObject& o)
             {
                 o.AddVariable<String>("defaulttexture", "red");
                 o.AddVariable<STDvector<String>>("texturelist", STDvector<String>{"red", "blue"});
                 o.AddVariable<STDvector<String>>("furtexturelist", STDvector<String>{});
             });
    // \"red\" is already at position 0, so the list keeps its two entries and the index is 0.
    EXPECT_EQ(listed->GetVariable<STDvector<String>>("texturelist").size(), 2u);
    EXPECT_EQ(listed->GetVariable<int32>("textureindex"), 0);
    // An empty list without a default to put in it has nothing to select, which the index reports
    // as -1.
    EXPECT_EQ(listed->GetVariable<int32>("furtextureindex"), -1);

    // With a default but no list, the list is created around the default and its single entry
    // selected.
    GameObjectPtr made = Make({}, [](GameObject& o) { o.AddVariable<String>("defaulttexture", "red"); });
    EXPECT_EQ(made->GetVariable<STDvector<String>>("texturelist"), (STDvector<String>{"red"}));
    EXPECT_EQ(made->GetVariable<int32>("textureindex"), 0);
}

TEST_F(StandardVariablesTest, NeedsTheDataNamesEnterInAscendingOrderWithTheirVariables)
{
    // The needs are declared as 16, 10, 425 on purpose: the list must come out as 10, 16, 425,
    // ordered by code and not by declaration.
    GameObjectPtr animal = Make({"animal"},
                                [](GameObject& o)
                                {
                                    o.AddVariable<float>("needwater", 0.1f);     // 16, list need
                                    o.AddVariable<float>("needrest", 0.1f);      // 10, not a list need
                                    o.AddVariable<float>("needemergency", 0.1f); // 425
                                    o.AddVariable<int32>("needrun", 1);          // not a float: no need
                                    o.AddVariable<STDvector<uint32>>("listwateractor", STDvector<uint32>{7});
                                });
    const STDvector<NeedCode>& needs = animal->GetVariable<STDvector<NeedCode>>("needlist");
    ASSERT_EQ(needs.size(), 3u);
    EXPECT_EQ(needs[0], static_cast<NeedCode>(10));
    EXPECT_EQ(needs[1], static_cast<NeedCode>(16));
    EXPECT_EQ(needs[2], static_cast<NeedCode>(425));
    // The int32 needrun is not taken as a need, so neither a list entry nor the satisfaction
    // variable run appears.
    EXPECT_FALSE(animal->HasVariable<float>("run"));

    EXPECT_EQ(animal->GetVariable<cPosition>("restpos").cell, -1);
    // The lists start empty, so it is their reserved room that is checked: 16 entries for the ids
    // and values, and 32 for the sides, two per entry.
    EXPECT_EQ(animal->GetVariable<STDvector<uint32>>("listwater").capacity(), 16u);
    EXPECT_EQ(animal->GetVariable<STDvector<float>>("listwatervalue").capacity(), 16u);
    EXPECT_EQ(animal->GetVariable<uint32>("listwaterpos"), 0u);
    // As with cell, the table is named explicitly, because the side list is stored among the int
    // vectors.
    EXPECT_EQ((animal->GetVariable<STDvector<int32>, VAR_INT_VECTOR>("listwaterside").capacity()), 32u);
    // The data's own list stays and no triple is added beside it.
    EXPECT_EQ(animal->GetVariable<STDvector<uint32>>("listwateractor"), (STDvector<uint32>{7}));
    EXPECT_FALSE(animal->HasVariable<STDvector<float>>("listwateractorvalue"));
    // The experience level is named after the need without its prefix: needemergency leads to
    // experiencelevelemergency.
    EXPECT_EQ(animal->GetVariable<uint16>("experiencelevelemergency"), 0);
}

TEST_F(StandardVariablesTest, ALactatingAnimalStartsFedButNotMilked)
{
    // Shared by both animals so that they differ in age alone. The needs are feeding ones plus
    // needrun, which serves as the control that lactation must not touch.
    const auto needs = [](GameObject& o)
    {
        for (const char* need : {"needforage", "needeat", "needdrink", "needmilk", "needseagras", "needrun"})
            o.AddVariable<float>(need, 0.0f);
    };
    // Lactation lasts 6 months and the age is 0, so this animal still counts as lactating: its
    // other feeding needs start at 1.0 while milk gets its ordinary initial satisfaction.
    GameObjectPtr mother = Make({"animal"},
                                [&](GameObject& o)
                                {
                                    needs(o);
                                    o.AddVariable<int32>("durationlactation", 6);
                                    o.AddVariable<int32>("defaultage", 0);
                                });
    for (const char* fed : {"forage", "eat", "drink", "seagras"})
        EXPECT_EQ(mother->GetVariable<float>(fed), 1.0f) << fed;
    EXPECT_EQ(mother->GetVariable<float>("milk"),
              NeedCodes::GetInitialSatisfaction(static_cast<NeedCode>(54)));
    // Run is no feeding need and keeps its table value even for the lactating animal.
    EXPECT_EQ(mother->GetVariable<float>("run"), NeedCodes::GetInitialSatisfaction(static_cast<NeedCode>(1)));

    // Six months are no longer than an age of one year.
    GameObjectPtr older = Make({"animal"},
                               [&](GameObject& o)
                               {
                                   needs(o);
                                   o.AddVariable<int32>("durationlactation", 6);
                                   o.AddVariable<int32>("defaultage", 1);
                               });
    // The roles swap once lactation is over: milk starts satisfied at 1.0 and forage falls back to
    // its table value.
    EXPECT_EQ(older->GetVariable<float>("milk"), 1.0f);
    EXPECT_EQ(older->GetVariable<float>("forage"),
              NeedCodes::GetInitialSatisfaction(static_cast<NeedCode>(17)));
}

TEST_F(StandardVariablesTest, ValuesTakenFromData)
{
    GameObjectPtr object = Make(
        {"foodproduction", "staff"},
        [](GameObject& o)
        {
            o.AddVariable<float>("defaultinfluenceradius", 50.0f);
            o.AddVariable<float>("maxinfluenceradius", 30.0f);
            o.AddVariable<float>("maxinfluenceangle", 1.5f);
            o.AddVariable<float>("prodfish", 10.0f);
            o.AddVariable<int32>("basesalary", 1200);
            o.AddVariable<STDvector<int32>>("targetportmaxnumroutepassengerlist", STDvector<int32>{5, 6, 7});
            o.AddVariable<STDvector<String>>("skilllist", STDvector<String>{"a", "b"});
        });
    // The radius starts at the default but is held to the maximum: 50 against 30 gives 30. The
    // second object below has 20 against 30 and keeps 20.
    EXPECT_EQ(object->GetVariable<float>("influenceradius"), 30.0f);
    // No maxinfluenceoffset was given, so no offset is declared; the second object has one and
    // gets the variable.
    EXPECT_FALSE(object->HasVariable<NiPoint3>("influenceoffset"));
    EXPECT_EQ(object->GetVariable<float>("influenceangle"), 1.5f);
    // A fifth of the production size, here 2. The expectation repeats the float product because
    // the comparison is exact.
    EXPECT_EQ(object->GetVariable<float>("prodfishpermonth"), 0.2f * 10.0f);
    EXPECT_EQ(object->GetVariable<float>("prodfishsize"), 10.0f);
    EXPECT_EQ(object->GetVariable<int64>("feefishtotal"), 0);
    // Production variables appear for the goods the data names. Only prodfish was preset, so grain
    // gets nothing.
    EXPECT_FALSE(object->HasVariable<float>("prodgrainsize"));
    EXPECT_EQ(object->GetVariable<int32>("salary"), 1200);
    EXPECT_EQ(object->GetVariable<int32>("defaultsalary"), 1200);
    EXPECT_EQ(object->GetVariable<int32>("playernumber"), -1);
    // The run-time list takes its length from the maximum list but not its values: 5, 6, 7 become
    // three zeros. The skill list below likewise yields one false per skill.
    EXPECT_EQ(object->GetVariable<STDvector<int32>>("targetportnumroutepassengerlist"),
              (STDvector<int32>{0, 0, 0}));
    EXPECT_EQ(object->GetVariable<STDvector<bool>>("skillactivelist"), (STDvector<bool>{false, false}));

    GameObjectPtr smaller = Make({},
                                 [](GameObject& o)
                                 {
                                     o.AddVariable<float>("defaultinfluenceradius", 20.0f);
                                     o.AddVariable<float>("maxinfluenceradius", 30.0f);
                                     o.AddVariable<NiPoint3>("maxinfluenceoffset", NiPoint3(1, 2, 3));
                                 });
    EXPECT_EQ(smaller->GetVariable<float>("influenceradius"), 20.0f);
    // The maximum offset decides that the variable exists, not where it starts: it is zero and not
    // (1, 2, 3).
    EXPECT_EQ(smaller->GetVariable<NiPoint3>("influenceoffset"), NiPoint3(0, 0, 0));
}

TEST_F(StandardVariablesTest, MouseKeysComeFromTheKeyNames)
{
    LogCapture log;
    GameObjectPtr known = Make({}, [](GameObject& o) { o.AddVariable<String>("mousekeyname", "Space"); });
    // The key's name is translated to its code, 32 for the space bar.
    EXPECT_EQ(known->GetVariable<int32>("mousekey"), 32);

    bool result = false;
    GameObjectPtr unknown = Make(
        {}, [](GameObject& o) { o.AddVariable<String>("mousekeyname", "nokey"); }, &result);
    // An unknown key name is reported in the debug log and leaves the key at 0, but it doesn't
    // make the step fail.
    EXPECT_TRUE(result);
    EXPECT_EQ(unknown->GetVariable<int32>("mousekey"), 0);
    EXPECT_TRUE(DebugHas("Invalid key (nokey) defined @ object thing"));
}

// An empty node-name or normal-map array declares nothing instead of reading past its end.
TEST_F(StandardVariablesTest, ArraysCompleteOnlyFromAFirstElement)
{
    bool result = false;
    GameObjectPtr empty = Make(
        {},
        [](GameObject& o)
        {
            o.AddVariable<STDvector<String>>("sourcenodenamearray", STDvector<String>{});
            o.AddVariable<STDvector<String>>("normalmaparray", STDvector<String>{});
        },
        &result);
    EXPECT_TRUE(result);
    EXPECT_FALSE(empty->HasVariable<String>("sourcenodename"));
    EXPECT_FALSE(empty->HasVariable<String>("normalmap"));

    GameObjectPtr full =
        Make({},
             [](GameObject& o)
             {
                 o.AddVariable<STDvector<String>>("sourcenodenamearray", STDvector<String>{"hand", "head"});
                 o.AddVariable<STDvector<String>>("normalmaparray", STDvector<String>{"bumps"});
                 // A preset of the target name has priority over the array: normalmap stays
                 // \"own\" and is not replaced by \"bumps\".
                 o.AddVariable<String>("normalmap", "own");
                 o.AddVariable<STDvector<String>>("graphicarray", STDvector<String>{"x"});
                 o.AddVariable<int32>("defaultmoney", 10);
             });
    EXPECT_EQ(full->GetVariable<String>("sourcenodename"), "hand");
    EXPECT_EQ(full->GetVariable<String>("normalmap"), "own");
    EXPECT_EQ(full->GetVariable<String>("morphstate"), "default");
    // The money variable doesn't take over the 10 given as defaultmoney; it starts at 0.
    EXPECT_EQ(full->GetVariable<int32>("money"), 0);
}

TEST_F(StandardVariablesTest, TheDisplayNameComesFromTheFolderTexts)
{
    // The rows are keyed by folder and label. The first matches the folder and name that Make
    // uses; the second exists to be wrongly found if the lookup used the previously selected
    // folder.
    testsupport::WriteFile(m_folder + "/text/en.txt", textfiles::Utf16File(u"folder\tlabel\ttextual\n"
                                                                           u"things\tthing\tA Thing\n"
                                                                           u"others\tplain\tNot this\n"));
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Path("text")}, false));
    EXPECT_EQ(Make({})->GetVariable<WString>("objectname"), u"A Thing");
    // A folder without texts does not borrow the texts selected before.
    LANGUAGE()->SetFolder(u"others");
    // The name matches the label under \"others\", the folder just selected, but the object lives
    // in \"nowhere\". Falling back to its own name shows that the lookup went by the object's
    // folder.
    GameObjectPtr plain(GameObject::New(u"plain", u"nowhere", false));
    AppGameObject::AddStandardVariables(plain.Get());
    EXPECT_EQ(plain->GetVariable<WString>("objectname"), u"plain");
    LANGUAGE()->LoadLanguage(u"en", {}, false);
}

// Adds a data tree with a few fence parts, since the step has to look up the size of each listed
// part in the data.
class FencePartsTest : public StandardVariablesTest
{
protected:
    void SetUp() override
    {
        // The base comes first because it provides the folder the files are written to. The files
        // in turn must exist before Init reads the tree.
        StandardVariablesTest::SetUp();
        // Declares size as a three-float vector, the type the fence files below rely on.
        Write("data/datatypes.ini", "size = vec3float\n");
        // The first component is the length of the part along the fence and the one that counts: 3
        // and 1 are usable, 0 is not, and the last file leaves the size out altogether.
        Write("data/fence/wide.ini", "size = 3, 0.1, 1\n");
        Write("data/fence/narrow.ini", "size = 1, 0.1, 1\n");
        Write("data/fence/flat.ini", "size = 0, 0.1, 1\n");
        Write("data/fence/bare.ini", "// no size\n");
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(Sys(m_folder));
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        // Root folder, scan paths and type paths must be set before this call, which works from
        // them.
        ASSERT_TRUE(data->Init());
    }
    void TearDown() override
    {
        // The data is released before the base fixture is taken down, in reverse of SetUp.
        DATA()->Destroy();
        StandardVariablesTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path path = std::filesystem::path(m_folder) / relative;
        // The data tree has nested folders, and opening a file for writing doesn't create them.
        std::filesystem::create_directories(path.parent_path());
        testsupport::WriteFile(path.string(), text);
    }
};

TEST_F(FencePartsTest, PartsAreSortedBySizeAndUnusableOnesDropped)
{
    LogCapture log;
    bool result = false;
    GameObjectPtr fence = Make(
        {"fence"},
        [](GameObject& o)
        {
            // The order is deliberately unsorted, with the unusable parts between the good ones,
            // so that both the sorting and the dropping have to work.
            o.AddVariable<STDvector<String>>("fencepartlist",
                                             STDvector<String>{"wide", "ghost", "narrow", "bare", "flat"});
        },
        &result);
    // Dropped parts are reported on the console but don't count as a failure of the step.
    EXPECT_TRUE(result);
    EXPECT_EQ(fence->GetVariable<STDvector<String>>("fencepartlist"), (STDvector<String>{"narrow", "wide"}));
    // The step sizes run parallel to the part list: index 0 is narrow with 1, index 1 is wide with
    // 3. Code that changes one list must change the other in the same way.
    EXPECT_EQ(fence->GetVariable<STDvector<float>>("fencestepsizelist"), (STDvector<float>{1.0f, 3.0f}));
    EXPECT_TRUE(ConsoleHas("Fence does not exist fence/ghost"));
    EXPECT_TRUE(ConsoleHas("Fence has no size specified fence/bare"));
    EXPECT_TRUE(ConsoleHas("Invalid dimension specified: 0,0.1,1 (at fence/flat"));
    EXPECT_EQ(fence->GetVariable<NiPoint3>("fronttranslation"), NiPoint3(0, 0, 0));
}

// The shipped airplanes and airports, made from data with the step installed, carry the
// variables of their kind.
TEST_F(StandardVariablesTest, SampleAirplanesAndAirportsCarryTheirKindsVariables)
{
    UtilsHost::Install(DataObjectFillHost());
    ObjectHostScope objectHost;
    // With the step installed as the hook for new objects, GameObject::New runs it by itself. That
    // is why this test never calls AddStandardVariables or Make.
    ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
    DataImpl* data = DATA();
    data->SetRootFolder(Sys(std::string(SKYROUTE_SOURCE_DIR) + "/data"));
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    ASSERT_TRUE(data->Init());

    GameObjectPtr airplane(GameObject::New(u"widebody", u"airplane\\widebody", true));
    EXPECT_EQ(airplane->GetVariable<int32>("playernumber"), -1);
    EXPECT_EQ(airplane->GetVariable<uint16>("constructionyear"), 2031);
    EXPECT_EQ(airplane->GetVariable<float>("maintenancespeed"), 0.04f);
    EXPECT_TRUE(airplane->HasVariable<STDvector<uint32>>("inventorylist"));
    // The data's cruise speed and seats stay; the run-time declarations of the same names
    // give way.
    EXPECT_EQ(airplane->GetVariable<float>("travelspeed"), 864.0f);
    EXPECT_EQ(airplane->GetVariable<int32>("maxnumbookedseat"), 280);

    GameObjectPtr port(GameObject::New(u"fra", u"port", true));
    EXPECT_EQ(port->GetVariable<int32>("portdeparturedelayuser4"), 0);
    EXPECT_TRUE(port->HasVariable<STDvector<String>>("porteventlist"));
    // The port must not pick up variables of the airplane group, for which schedulestate stands
    // here.
    EXPECT_FALSE(port->HasVariable<int32>("schedulestate"));
    data->Destroy();
}

// --- the golden list of what each kind of object carries ---------------------------------

template <class T> std::string ValueText(const T& value);

std::string Number(double value)
{
    char text[32];
    // Six significant digits hide the noise of widening a float: 0.1f prints as 0.1 and not as
    // 0.10000000149. Differences beyond that precision don't show in the golden list.
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

template <class T> std::string ValueText(const T& value)
{
    // The order of the cases matters. A bool is also arithmetic and would print as 1 or 0 further
    // down, and the string types must be caught before the general container case.
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<int32>(value));
    else if constexpr (std::is_arithmetic_v<T>)
        return Number(static_cast<double>(value));
    else if constexpr (std::is_same_v<T, String>)
        return "\"" + std::string(value) + "\"";
    else if constexpr (std::is_same_v<T, WString>)
        return "\"" + std::string(LogCapture::Narrow(value)) + "\"";
    else if constexpr (std::is_same_v<T, NiPoint3>)
        return "(" + Number(value.x) + ", " + Number(value.y) + ", " + Number(value.z) + ")";
    else if constexpr (std::is_same_v<T, NiColorA>)
        return "(" + Number(value.r) + ", " + Number(value.g) + ", " + Number(value.b) + ", " +
               Number(value.a) + ")";
    else if constexpr (std::is_same_v<T, cPosition>)
        return "cell " + std::to_string(value.cell);
    else if constexpr (requires {
                           value.capacity();
                           typename T::value_type;
                       })
    {
        std::string text = "[";
        // The cast turns an element into a plain value first, which matters for bool vectors whose
        // index operator may return a proxy object.
        for (std::size_t i = 0; i < value.size(); ++i)
            text += (i ? ", " : "") + ValueText(static_cast<typename T::value_type>(value[i]));
        text += "]";
        // Reserved room is part of what is compared: an empty list with space for 16 prints as
        // \"[] room 16\", so dropping a reservation changes the golden list.
        if (value.capacity() > value.size())
            text += " room " + std::to_string(value.capacity());
        return text;
    }
    else
        return "?";
}

// name type default, table by table in the order of the object model's types, each table
// in declaration order.
std::vector<std::string> Listing(GameObject& object)
{
    std::vector<std::string> lines;
    // A fold over the comma operator runs the tables strictly from left to right, which keeps the
    // lines in a fixed order.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (
            [&]
            {
                // Has to be a compile-time constant because it serves as the template argument of
                // GetTable.
                constexpr VariableType kind = VariableType(I);
                for (const auto& [key, variable] : object.GetTable<kind>())
                    lines.push_back(std::string(HashKeyCache::GetName(key)) + " " + VariableTypeName(kind) +
                                    " " + ValueText(variable.m_Value));
            }(),
            ...);
    }
    (std::make_index_sequence<VAR_TYPE_COUNT>());
    return lines;
}

TEST_F(StandardVariablesTest, EveryKindCarriesItsGoldenList)
{
    struct Fixture
    {
        const char* name;
        std::vector<const char*> flags;
        // A plain function pointer suffices, since the fills capture nothing.
        void (*fill)(GameObject&);
    };
    // The order of the entries and of their flags is part of the golden file's layout. Some
    // entries combine several groups to cover more of them with one object, and the fills preset
    // values that make further variables appear, such as needs, production or decay.
    const Fixture fixtures[] = {
        {"none", {}, [](GameObject&) {}},
        {"camera", {"camera"}, [](GameObject& o) { o.AddVariable<float>("defaultmargin", 0.25f); }},
        {"port", {"port"}, [](GameObject&) {}},
        {"door",
         {"door"},
         [](GameObject& o) { o.AddVariable<STDvector<String>>("openfor", STDvector<String>{}); }},
        {"railvehicle", {"railvehicle", "vehicle"}, [](GameObject&) {}},
        {"actor", {"actor"}, [](GameObject& o) { o.AddVariable<float>("defaultfurlength", 0.5f); }},
        {"animal",
         {"actor", "animal", "male", "waternavigator"},
         [](GameObject& o)
         {
             o.AddVariable<float>("needforage", 0.0f);
             o.AddVariable<float>("needplay", 0.0f);
             o.AddVariable<float>("minfreespace", 2.0f);
         }},
        {"visitor",
         {"actor", "visitor", "rioter"},
         [](GameObject& o)
         {
             o.AddVariable<float>("needride", 0.0f);
             o.AddVariable<float>("needwatch", 0.0f);
         }},
        {"passenger", {"actor", "passenger"}, [](GameObject& o) { o.AddVariable<float>("needrest", 0.0f); }},
        {"staff", {"actor", "staff"}, [](GameObject& o) { o.AddVariable<int32>("defaultbasesalary", 900); }},
        {"plant", {"plant", "fruit"}, [](GameObject& o) { o.AddVariable<float>("decayspeed", 1.0f); }},
        {"airplane",
         {"airplane", "actor"},
         [](GameObject& o) { o.AddVariable<float>("defaultmaintenancespeed", 0.01f); }},
        {"avatar", {"avatar"}, [](GameObject& o) { o.AddVariable<float>("defaultaddictionquality", 0.5f); }},
        {"way", {"way", "waypoint"}, [](GameObject&) {}},
        {"portal",
         {"portal", "multitargetportal", "locationentrance", "wayguide", "pathindicator", "objectset",
          "cabin"},
         [](GameObject&) {}},
        {"vendor",
         {"vendor", "market", "blog"},
         [](GameObject& o)
         {
             o.AddVariable<int32>("maxfee", 5);
             o.AddVariable<STDvector<String>>("provideitemlist", STDvector<String>{"tea", "cake"});
             o.AddVariable<STDvector<String>>("upgradelist", STDvector<String>{"bigger"});
             o.AddVariable<int32>("maintenance", 100);
             o.AddVariable<bool>("defaultopen", false);
         }},
        {"building",
         {"building", "foodproduction", "ground", "wastecontainer", "cellwater", "jamblessrail",
          "actorowner"},
         [](GameObject& o)
         {
             o.AddVariable<float>("gene", 1.0f);
             o.AddVariable<float>("decayspeed", 1.0f);
             o.AddVariable<float>("prodwater", 5.0f);
             o.AddVariable<uint16>("numlayer", 2);
             o.AddVariable<uint32>("maxamount", 40);
             o.AddVariable<int32>("maxinteractorcount", 3);
             o.AddVariable<bool>("inventory", true);
             o.AddVariable<uint32>("marketingrange", 9);
             o.AddVariable<String>("parentnodename", "hand");
         }},
    };
    std::vector<std::string> lines;
    for (const Fixture& fixture : fixtures)
    {
        lines.push_back(std::string("# ") + fixture.name);
        // The step's result is not asked for, so a name refused because two groups share it
        // doesn't fail this test; the listing shows the value that was kept.
        GameObjectPtr object = Make(fixture.flags, fixture.fill);
        for (std::string& line : Listing(*object))
            lines.push_back(std::move(line));
    }
    // Compared as a whole after all objects are listed, so an intended change of a default or a
    // new variable also needs the stored list updated.
    EXPECT_TRUE(testsupport::MatchesGolden("game/objects", "standard_variables.txt", lines));
}
} // namespace
