// "objectsetparameter": values as text into typed variables, lists into vectors, the number
// of objects, the kind filter, and the keys with a step of their own (OBJECTNAME, DISEASE).
#include <gtest/gtest.h>

#include "QuestCommandTestSupport.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectVariableText.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/TextFileTestSupport.h"
#include "game/economy/EconomyHost.h"
#include "game/hud/GuiRadarMap.h"
#include "../hud/HudWindowsForTests.h"
#include "game/quests/ObjectSetParameter.h"

namespace
{
template <class T> WString ValueOf(const GameObjectPtr& object, const char* name)
{
    WString out = u"<none>";
    GetVariableAsWString<T>(HashKeyCache::GetKey(name), out, object);
    return out;
}

// Like the raw tags elsewhere, the value is inserted unescaped, so a blank has to be passed as
// "%20". Extra tags such as an object kind go in through the last argument and land after the
// object's name and folder.
std::string SetTags(const char* key, const char* type, const char* value, const char* more = "")
{
    return std::string("<hashkey.st>") + key + "</hashkey.st><datatype.st>" + type + "</datatype.st><value.st>" +
           value + "</value.st><objectname.st>plane</objectname.st><objectfolder.st>airplane</objectfolder.st>" +
           more;
}

// Takes the place of the economy host and keeps each message as one line made of label, object id
// and first parameter. The second argument is ignored, so tests cannot check it through this
// recorder.
struct MessageRecorder : EconomyHost
{
    std::vector<std::string> messages;
    void AddMessageWithParameters(const WString& label, const WString&, uint32 objectId,
                                  const STDvector<WString>& parameters) override
    {
        // An empty parameter list yields an empty last part instead of an access to a missing
        // element.
        messages.push_back(std::string(ToNarrow(label)) + " " + std::to_string(objectId) + " " +
                           std::string(ToNarrow(parameters.empty() ? WString() : parameters[0])));
    }
};

class ObjectSetParameterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_plane = questtest::AddObject(u"plane", u"airplane");
        // Starts at 7 rather than 0, so that "left unchanged" cannot be mistaken for "set to
        // zero".
        m_plane->AddVariable<int32>("v_long", 7);
        m_plane->AddVariable<int8>("v_char", 0);
        m_plane->AddVariable<uint16>("v_ushort", 0);
        m_plane->AddVariable<int16>("v_short", 0);
        m_plane->AddVariable<bool>("v_bool", false);
        m_plane->AddVariable<float>("v_float", 0.0f);
        m_plane->AddVariable<int64>("v_int64", 0);
        m_plane->AddVariable<String>("v_string", "");
        m_plane->AddVariable<WString>("v_wstring", WString());
        // Five elements, more than the lists set later, so that a write that only overwrote the
        // front would leave a visible tail.
        m_plane->AddVariable<STDvector<float>>("v_floats", STDvector<float>(5, 1.0f));
    }

    GameObjectPtr m_plane;
};

TEST_F(ObjectSetParameterTest, ValueTextsAreReadAsTheVariablesType)
{
    struct Case
    {
        const char* key;
        const char* type;
        const char* value;
        // Reads by the type of the variable, not by the type named in the command. The rows that
        // name "float" or "int" for v_long still read it as int32 to see that it kept its 7.
        WString (*read)(const GameObjectPtr&, const char*);
        const char16_t* expected;
        bool recorded;
    };
    // Values too large for the variable wrap instead of failing: 70000 - 65536 = 4464 for uint16,
    // and 40000 - 65536 = -25536 for int16. A leading blank is skipped and trailing letters are
    // ignored, but a bool takes "2" as no value at all and records it.
    const Case cases[] = {
        {"v_long", "long", "12abc", &ValueOf<int32>, u"12", false},
        {"v_long", "long", " -40", &ValueOf<int32>, u"-40", false},
        // A text that holds no number leaves the variable and says so once.
        {"v_long", "long", "abc", &ValueOf<int32>, u"7", true},
        {"v_char", "char", "65", &ValueOf<int8>, u"65", false},
        {"v_ushort", "ushort", "70000", &ValueOf<uint16>, u"4464", false},
        {"v_short", "short", "40000", &ValueOf<int16>, u"-25536", false},
        {"v_bool", "bool", "1", &ValueOf<bool>, u"1", false},
        {"v_bool", "bool", "2", &ValueOf<bool>, u"0", true},
        {"v_float", "float", "2.5", &ValueOf<float>, u"2.5", false},
        {"v_int64", "__int64", "123456789012", &ValueOf<int64>, u"123456789012", false},
        // The loader lower-cases a file; a blank comes as its "%" escape.
        {"v_string", "string", "hello%20world", &ValueOf<String>, u"hello world", false},
        {"v_wstring", "wstring", "tower", &ValueOf<WString>, u"tower", false},
        // The type must be the variable's own; an unknown type name sets nothing, silently.
        {"v_long", "float", "3", &ValueOf<int32>, u"7", false},
        {"v_long", "int", "3", &ValueOf<int32>, u"7", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        // Only these two variables are reset, because only they have rows that expect the starting
        // value. Otherwise "abc" would find the -40 of the row before, and the bool row with "2"
        // would find the true set by "1".
        m_plane->GetVariable<int32>("v_long") = 7;
        m_plane->GetVariable<bool>("v_bool") = false;
        objecttest::LogCapture log;
        auto command = questtest::LoadCommand<ObjectSetParameter>(SetTags(c.key, c.type, c.value));
        ASSERT_NE(command, nullptr);
        // The result is true even for rows that set nothing, so success here says only that the
        // command ran; the value and the log tell the rest.
        EXPECT_TRUE(command->Execute());
        EXPECT_EQ(c.read(m_plane, c.key), c.expected);
        // Expects the record for unreadable texts only. A wrong or unknown type must stay without
        // one, so those rows check for its absence.
        EXPECT_EQ(questtest::HasRecord(log.Console(), "nothing set"), c.recorded);
    }
}

TEST_F(ObjectSetParameterTest, AListReplacesTheWholeVectorOfItsElementType)
{
    // A list is given as its size followed by elements named by their index from 0, each written
    // as text and converted to the type in "datatype".
    auto command = questtest::LoadCommand<ObjectSetParameter>(
        "<hashkey.st>v_floats</hashkey.st><datatype.st>float</datatype.st><isvector.b>1</isvector.b>"
        "<value><size.ul>3</size.ul><vector><0.st>0.5</0.st><1.st>2</1.st><2.st>-1</2.st></vector></value>"
        "<objectname.st>plane</objectname.st><objectfolder.st>airplane</objectfolder.st>");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->Execute());
    // The vector shrinks from five elements to three, which shows that its old content is dropped
    // and not merged.
    EXPECT_EQ(m_plane->GetVariable<STDvector<float>>("v_floats"), (STDvector<float>{0.5f, 2.0f, -1.0f}));

    // A list for a scalar variable, and a list with a text that is no number, change nothing.
    for (const char* tags :
         {"<hashkey.st>v_float</hashkey.st><datatype.st>float</datatype.st><isvector.b>1</isvector.b>"
          "<value><size.ul>1</size.ul><vector><0.st>4</0.st></vector></value>",
          "<hashkey.st>v_floats</hashkey.st><datatype.st>float</datatype.st><isvector.b>1</isvector.b>"
          "<value><size.ul>2</size.ul><vector><0.st>4</0.st><1.st>x</1.st></vector></value>"})
    {
        // Both tag texts leave out the object, which is added here, so they differ only in
        // variable and list.
        auto other = questtest::LoadCommand<ObjectSetParameter>(
            std::string(tags) + "<objectname.st>plane</objectname.st><objectfolder.st>airplane</objectfolder.st>");
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(other->Execute());
    }
    EXPECT_EQ(m_plane->GetVariable<float>("v_float"), 0.0f);
    // The first element, 4, was readable and only the second, "x", was not. The vector still holds
    // the earlier list, so one bad element rejects the whole list before anything is written.
    EXPECT_EQ(m_plane->GetVariable<STDvector<float>>("v_floats"), (STDvector<float>{0.5f, 2.0f, -1.0f}));
}

TEST_F(ObjectSetParameterTest, TheNumberLimitsTheObjectsAndNoneFoundIsReportedOnlyWithoutANumber)
{
    STDvector<GameObjectPtr> cars;
    // Five equal cars, so that the object number alone decides how many of them change. They are
    // kept in the order they were added.
    for (int i = 0; i < 5; ++i)
    {
        cars.push_back(questtest::AddObject(u"car", u"vehicle"));
        cars.back()->AddVariable<int32>("speed", 0);
    }
    const std::string base =
        "<hashkey.st>speed</hashkey.st><datatype.st>long</datatype.st><objectname.st>car</objectname.st>"
        "<objectfolder.st>vehicle</objectfolder.st>";
    auto two = questtest::LoadCommand<ObjectSetParameter>(base + "<value.st>2</value.st><objectnumber.ul>2</objectnumber.ul>");
    ASSERT_NE(two, nullptr);
    two->Execute();
    // With a number of 2, the two cars added first get the value and the other three keep 0.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cars[i]->GetVariable<int32>("speed"), i < 2 ? 2 : 0) << i;

    // Stays open to the end of the test and collects the records of all following commands.
    objecttest::LogCapture log;
    // A number above the count of matching objects is no error: 7 are asked for, 5 exist, and all
    // 5 are set.
    auto seven = questtest::LoadCommand<ObjectSetParameter>(base + "<value.st>7</value.st><objectnumber.ul>7</objectnumber.ul>");
    ASSERT_NE(seven, nullptr);
    seven->Execute();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cars[i]->GetVariable<int32>("speed"), 7) << i;
    auto missing = questtest::LoadCommand<ObjectSetParameter>(
        "<hashkey.st>speed</hashkey.st><datatype.st>long</datatype.st><value.st>1</value.st>"
        "<objectname.st>bus</objectname.st><objectfolder.st>vehicle</objectfolder.st><objectnumber.ul>3</objectnumber.ul>");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->Execute());
    // Has to come before the loop below, whose commands do write this record into the same log.
    EXPECT_FALSE(questtest::HasRecord(log.Console(), "0 objects found"));

    // Neither command gives an object number, and each must report that nothing was found. The
    // pair switches between a plain value and an empty list, which changes only the end of the
    // record.
    for (const auto& [vector, text] : {std::pair{false, "with no vector data"}, std::pair{true, "with vector data"}})
    {
        auto none = questtest::LoadCommand<ObjectSetParameter>(
            std::string("<hashkey.st>speed</hashkey.st><datatype.st>long</datatype.st>") +
            (vector ? "<isvector.b>1</isvector.b><value><size.ul>0</size.ul></value>" : "<value.st>1</value.st>") +
            "<objectname.st>bus</objectname.st><objectfolder.st>vehicle</objectfolder.st>");
        ASSERT_NE(none, nullptr);
        EXPECT_TRUE(none->Execute());
        EXPECT_TRUE(questtest::HasRecord(log.Console(),
                                         std::string("0 objects found for command with settings folder='vehicle', "
                                                     "name='bus' hashkey='speed' ") + text));
    }
}

TEST_F(ObjectSetParameterTest, AKindSelectsTheFoldersObjectsOfThatKind)
{
    // Three different names in one folder, so that the match cannot come from the name. The
    // command names no object, only the kind "cat" and the folder.
    GameObjectPtr lion = questtest::AddObject(u"a", u"animal");
    GameObjectPtr tiger = questtest::AddObject(u"b", u"animal");
    GameObjectPtr other = questtest::AddObject(u"c", u"animal");
    lion->AddVariable<String>("kind", "cat");
    tiger->AddVariable<String>("kind", "cat");
    other->AddVariable<String>("kind", "dog");
    for (const GameObjectPtr& object : {lion, tiger, other})
        object->AddVariable<int32>("age", 0);
    auto command = questtest::LoadCommand<ObjectSetParameter>(
        "<hashkey.st>age</hashkey.st><datatype.st>long</datatype.st><value.st>3</value.st>"
        "<objectkind.st>cat</objectkind.st><objectfolder.st>animal</objectfolder.st>");
    ASSERT_NE(command, nullptr);
    command->Execute();
    EXPECT_EQ(lion->GetVariable<int32>("age"), 3);
    EXPECT_EQ(tiger->GetVariable<int32>("age"), 3);
    // Same folder and same variable but kind "dog", so the folder alone does not select an object.
    EXPECT_EQ(other->GetVariable<int32>("age"), 0);
}

TEST_F(ObjectSetParameterTest, ObjectNameIsTranslatedAndTheCommandKeepsTheTranslation)
{
    // The text table has tab-separated columns. Its one row maps label "jumbo" in folder
    // "objectname" to "Jumbo Jet", the translation the later commands are checked against.
    const std::string root = testsupport::MakeTempFolder("texts");
    testsupport::WriteFile(root + "/en.txt", textfiles::Utf16File(u"folder\tlabel\ttextual\n"
                                                                  u"objectname\tjumbo\tJumbo Jet\n"));
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {questtest::SystemPath(root)}, false));
    // Added as "objectname" and read back through the constant OBJECTNAME, which therefore stands
    // for the lower-case key.
    m_plane->AddVariable<WString>("objectname", WString(u"old"));

    // In capitals the name is a key no object carries: nothing changes, nothing is translated.
    // (The loader lower-cases a quest file, so capitals reach a command only from code.)
    auto capitals = questtest::LoadCommand<ObjectSetParameter>(SetTags("objectname", "wstring", "jumbo"));
    ASSERT_NE(capitals, nullptr);
    // Changed after loading, since the tag text would arrive in lower case.
    capitals->m_sParameterHashKeyString = "OBJECTNAME";
    capitals->Execute();
    EXPECT_EQ(m_plane->GetVariable<WString>(OBJECTNAME), u"old");
    // The command's own value is checked as well, because a translation would be stored there, as
    // the saved form further down shows.
    EXPECT_EQ(capitals->m_sParamterValue, "jumbo");
    // Type names are compared exactly too.
    auto typeCapitals = questtest::LoadCommand<ObjectSetParameter>(SetTags("v_wstring", "wstring", "tower"));
    ASSERT_NE(typeCapitals, nullptr);
    // One capital is enough for the type to match nothing, so the variable stays empty.
    typeCapitals->m_sParameterDatatype = "Wstring";
    typeCapitals->Execute();
    EXPECT_TRUE(m_plane->GetVariable<WString>("v_wstring").empty());

    auto command = questtest::LoadCommand<ObjectSetParameter>(SetTags("objectname", "wstring", "jumbo"));
    ASSERT_NE(command, nullptr);
    command->Execute();
    EXPECT_EQ(m_plane->GetVariable<WString>(OBJECTNAME), u"Jumbo Jet");
    // Execute replaces the value inside the command, not just on the object. Saving after a run
    // therefore writes the translated text, with its blank escaped, where saving before it would
    // write "jumbo".
    EXPECT_NE(questtest::SaveCommand(*command).find("<value.st>Jumbo%20Jet</value.st>"), std::string::npos);

    // A value that is no label is set as written.
    auto plain = questtest::LoadCommand<ObjectSetParameter>(SetTags("objectname", "wstring", "spirit"));
    ASSERT_NE(plain, nullptr);
    plain->Execute();
    EXPECT_EQ(m_plane->GetVariable<WString>(OBJECTNAME), u"spirit");
}

TEST_F(ObjectSetParameterTest, SettingADiseaseReportsIt)
{
    MessageRecorder messages;
    // The host is given a pointer to a local object, so it must be removed again before the
    // recorder goes out of scope.
    EconomyHost::Install(&messages);
    m_plane->AddVariable<String>("disease", "");
    // This name is what the report is expected to carry as its first parameter.
    m_plane->AddVariable<WString>("objectname", WString(u"Spirit"));
    for (const char* value : {"", "flu"})
    {
        auto command = questtest::LoadCommand<ObjectSetParameter>(SetTags("disease", "string", value));
        ASSERT_NE(command, nullptr);
        command->Execute();
    }
    EconomyHost::Install(nullptr);
    // Two commands run, but exactly one message is expected. It names the object by id and name
    // and does not contain the disease value.
    EXPECT_EQ(messages.messages, std::vector<std::string>{"disease " + std::to_string(m_plane->GetId()) + " Spirit"});
}

TEST_F(ObjectSetParameterTest, SettingTheQuestHighlightShowsOrRemovesTheRadarsQuestIcon)
{
    GuiRadarMap* map = hudtest::UsableRadarMap();
    // Checked first, so that a map that is not set up fails here and not as a confusing icon count
    // later.
    ASSERT_TRUE(map->m_bInitialised);
    m_plane->AddVariable<bool>("questhighlight", false);
    // The order matters: "1" adds the icon that "0" then has to remove. The other way round, the
    // removal would be checked on a map that never held it.
    for (const auto& [value, shown] : {std::pair{"1", true}, std::pair{"0", false}})
    {
        auto command = questtest::LoadCommand<ObjectSetParameter>(SetTags("questhighlight", "bool", value));
        ASSERT_NE(command, nullptr);
        command->Execute();
        // Icons are looked up by object id, so the count is either 1 or 0 for this plane whatever
        // other icons exist.
        EXPECT_EQ(map->GetIcons().count(m_plane->GetId()), shown ? 1u : 0u) << value;
    }
}

TEST_F(ObjectSetParameterTest, MissingKeysFailTheLoadWithTheirRecord)
{
    struct Case
    {
        const char* tags;
        const char* record;
    };
    // A missing value and an unusable list share one record. The last row claims 1000000000
    // elements but holds one, so the load has to fail on the mismatch instead of trusting the
    // size.
    const Case cases[] = {
        {"<datatype.st>long</datatype.st><value.st>1</value.st>", "Could not load Object m_sParameterHashKeyString"},
        {"<hashkey.st>v</hashkey.st><value.st>1</value.st>", "Could not load Object m_sParameterDatatype"},
        {"<hashkey.st>v</hashkey.st><datatype.st>long</datatype.st>",
         "Could not load Object m_sParamterValue or m_vParameterValueList"},
        // A list that promises more elements than it holds.
        {"<hashkey.st>v</hashkey.st><datatype.st>long</datatype.st><isvector.b>1</isvector.b>"
         "<value><size.ul>1000000000</size.ul><vector><0.st>1</0.st></vector></value>",
         "Could not load Object m_sParamterValue or m_vParameterValueList"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tags);
        objecttest::LogCapture log;
        EXPECT_EQ(questtest::LoadCommand<ObjectSetParameter>(c.tags), nullptr);
        EXPECT_TRUE(questtest::HasRecord(log.Console(), c.record));
    }
}

TEST_F(ObjectSetParameterTest, TheSavedFormLoadsToTheSameCommand)
{
    // One scalar command and one list command, since the two store their value differently. The
    // second text is wrapped in std::string because a braced list in a range-for needs a single
    // element type, and SetTags returns std::string.
    for (const std::string& tags :
         {SetTags("v_long", "long", "5", "<objectkind.st>big</objectkind.st>"),
          std::string("<hashkey.st>v_floats</hashkey.st><datatype.st>float</datatype.st><isvector.b>1</isvector.b>"
                      "<value><size.ul>2</size.ul><vector><0.st>1</0.st><1.st>2</1.st></vector></value>")})
    {
        auto command = questtest::LoadCommand<ObjectSetParameter>(tags);
        ASSERT_NE(command, nullptr);
        // Saved without a run in between, so the text shows what was loaded and not something
        // Execute changed.
        const std::string saved = questtest::SaveCommand(*command);
        auto again = questtest::LoadCommand<ObjectSetParameter>(saved.substr(saved.find("<command>") + 9));
        ASSERT_NE(again, nullptr);
        // Equal texts prove equality only for the keys that are saved. The first command loses its
        // kind on the way, so the reloaded one no longer filters by it.
        EXPECT_EQ(questtest::SaveCommand(*again), saved);
        // Compared directly as well; for the scalar command both lists have to match too.
        EXPECT_EQ(again->m_vParameterValueList, command->m_vParameterValueList);
        // The kind is not saved.
        EXPECT_EQ(saved.find("objectkind"), std::string::npos);
    }
}
} // namespace
