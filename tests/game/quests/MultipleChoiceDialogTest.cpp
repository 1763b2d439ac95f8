// The multiple-choice dialogs that quest files define: the command's keys, every entry type
// with its class and defaults, the keys all entries share, damaged definitions, and opening
// the dialog window with entries it shares with the command.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>

#include "QuestCommandTestSupport.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/dialogs/DialogEntryBuyCabin.h"
#include "game/dialogs/DialogEntryBuyItem.h"
#include "game/dialogs/DialogEntryBuyPlane.h"
#include "game/dialogs/DialogEntryCalculateCabinCost.h"
#include "game/dialogs/DialogEntryCalculatePlaneCost.h"
#include "game/dialogs/DialogEntryCheckForEntities.h"
#include "game/dialogs/DialogEntryCheckQuestLevel.h"
#include "game/dialogs/DialogEntryChoice.h"
#include "game/dialogs/DialogEntryConfigureCabin.h"
#include "game/dialogs/DialogEntryCopyAirplane.h"
#include "game/dialogs/DialogEntryCountermeasure.h"
#include "game/dialogs/DialogEntryCountermeasureCost.h"
#include "game/dialogs/DialogEntryCountermeasureEnd.h"
#include "game/dialogs/DialogEntryCustomizeCabin.h"
#include "game/dialogs/DialogEntryDialog.h"
#include "game/dialogs/DialogEntryEquipment.h"
#include "game/dialogs/DialogEntryEquipmentCost.h"
#include "game/dialogs/DialogEntryEquipmentEnd.h"
#include "game/dialogs/DialogEntryEvents.h"
#include "game/dialogs/DialogEntryGetItemCost.h"
#include "game/dialogs/DialogEntryLoanCost.h"
#include "game/dialogs/DialogEntryLoanEnd.h"
#include "game/dialogs/DialogEntryLoanStatus.h"
#include "game/dialogs/DialogEntryMarketing.h"
#include "game/dialogs/DialogEntryMissionDetails.h"
#include "game/dialogs/DialogEntryMissionStatistic.h"
#include "game/dialogs/DialogEntryPlayerChoice.h"
#include "game/dialogs/DialogEntryQuest.h"
#include "game/dialogs/DialogEntryRandomTip.h"
#include "game/dialogs/DialogEntrySabotage.h"
#include "game/dialogs/DialogEntrySabotageCost.h"
#include "game/dialogs/DialogEntrySabotageEnd.h"
#include "game/dialogs/DialogEntrySetParameter.h"
#include "game/dialogs/DialogEntryText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/quests/OpenMultipleChoiceDialog.h"
#include "platform/win32/Win32.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"

namespace
{
using questtest::HasRecord;
using questtest::LoadCommand;

// The three keys the command needs besides the dialog itself. The cases that leave one of them out
// write their tags by hand.
const std::string kKeys = "<text.st>t</text.st><caption.st>c</caption.st><folder.st>meeting</folder.st>";

// The index becomes part of the tag name, so entry 0 is "dialogentry0". The loader looks entries
// up by these names, and a gap in the numbers is a missing entry.
std::string Entry(int index, const std::string& body)
{
    const std::string tag = "dialogentry" + std::to_string(index);
    return "<" + tag + ">" + body + "</" + tag + ">";
}

// The size is free text and is not counted from the entries, so a test can announce three entries
// and supply two, or announce a billion.
std::string Dialog(const std::string& size, const std::string& entries)
{
    return kKeys + "<dialog><size.ul>" + size + "</size.ul>" + entries + "</dialog>";
}

// A dialog of one entry of that type with its own keys and id 1.
std::unique_ptr<OpenMultipleChoiceDialog> One(const std::string& type, const std::string& keys = {})
{
    // The id is always supplied so that a missing one adds no record of its own. The keys of the
    // type go behind it. The result is null when the command refuses to load.
    return LoadCommand<OpenMultipleChoiceDialog>(
        Dialog("1", Entry(0, "<type.st>" + type + "</type.st><id.ul>1</id.ul>" + keys)));
}

// The single entry of a loaded dialog as its class, null otherwise; the entry stays held
// until the test ends.
template <class T> const T* Only(std::unique_ptr<OpenMultipleChoiceDialog> command)
{
    // The command is taken by value and dies when this returns, so the raw pointer handed out
    // needs another owner. Each class T has its own list, and nothing is taken out of it, so
    // earlier pointers stay good when a test loads further dialogs.
    static std::vector<std::shared_ptr<DialogEntry>> s_held;
    // A refused load and a dialog with any other number of entries both give null, so a test has a
    // single check to make.
    if (!command || command->m_Entries.size() != 1)
        return nullptr;
    s_held.push_back(command->m_Entries[0]);
    // Null also for an empty slot or an entry of another class. With T as DialogEntry any entry
    // passes.
    return dynamic_cast<const T*>(s_held.back().get());
}

// Fixture with a user who can receive quests, a temporary quest folder and no dialog window yet.
// The quest tests read the user's quest list to see which quest was given, so it has to exist and
// start out empty.
class MultipleChoiceDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GameObjectManager* objects = GameObjectManager::GetInstance();
        m_avatar = GameObjectPtr(GameObject::New(u"anne", u"user", false));
        m_avatar->AddVariable<bool>("avatar", true);
        m_avatar->AddVariable<int32>("playernumber", 0);
        // Ids of the quests the user holds. A quest given when a dialog is replaced appears here.
        m_avatar->AddVariable<STDvector<uint32>>("questidlist", STDvector<uint32>{});
        m_avatar->SetId(objects->NextId());
        objects->AddObject(m_avatar);
        m_init = testsupport::MakeTempFolder("dialogs");
        // The same name as the folder key in kKeys, so quests named by these dialogs are looked
        // for in this directory.
        std::filesystem::create_directories(m_init + "/quest/meeting");
        QUESTSYSTEM()->Initialize(ToWString16(win32::FromFileSystemPath(m_init)));
        // The window is a singleton that keeps its entries and its quest for closing. One left
        // from an earlier test would bring those along and could give a quest in this one.
        if (GuiMultipleChoiceDialog::Exists())
            GUIMULTIPLECHOICEDIALOG()->Destroy();
    }

    GameObjectPtr m_avatar;
    std::string m_init;
};

TEST_F(MultipleChoiceDialogTest, TheCommandsKeysAndWhatItsLoadNeeds)
{
    // A dialog without entries is valid. It also shows the defaults of the two optional keys: not
    // forced open and no quest on closing.
    auto empty = LoadCommand<OpenMultipleChoiceDialog>(Dialog("0", ""));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->m_Entries.empty());
    EXPECT_FALSE(empty->m_bForceOpen);
    EXPECT_TRUE(empty->m_sQuestOnClose.empty());
    EXPECT_EQ(empty->m_sFolder, u"meeting");

    auto full = LoadCommand<OpenMultipleChoiceDialog>(
        "<forceopen.b>1</forceopen.b><questonclose.st>bye</questonclose.st>" + Dialog("0", ""));
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->m_bForceOpen);
    EXPECT_EQ(full->m_sQuestOnClose, u"bye");
    EXPECT_EQ(full->m_sText, u"t");
    EXPECT_EQ(full->m_sCaption, u"c");

    // One way to make the load fail, with the record it leaves. The three plain keys are refused
    // in silence, while a damaged dialog tag is reported.
    struct Case
    {
        const char* what;
        std::string tags;
        const char* record; // null: refused without a record
    };
    // A valid empty dialog, so that in the first three cases the missing key is the sole reason
    // for the refusal.
    const std::string dialog = "<dialog><size.ul>0</size.ul></dialog>";
    // Entries are read in turn and the load stops at the first gap. With a size of 3 and entries 0
    // and 2, entry 1 is reported. A size of 10^9 with one entry ends at the same place, so the
    // announced number is not believed beforehand.
    const Case cases[] = {
        {"no text", "<caption.st>c</caption.st><folder.st>f</folder.st>" + dialog, nullptr},
        {"no caption", "<text.st>t</text.st><folder.st>f</folder.st>" + dialog, nullptr},
        {"no folder", "<text.st>t</text.st><caption.st>c</caption.st>" + dialog, nullptr},
        {"no dialog", kKeys, "xml-tag dialog not found"},
        {"no size", kKeys + "<dialog><count.ul>0</count.ul></dialog>", "xml-tag size not found"},
        {"entry 1 of 3 missing", Dialog("3", Entry(0, "<type.st>quest</type.st><id.ul>1</id.ul>") +
                                                 Entry(2, "<type.st>quest</type.st><id.ul>3</id.ul>")),
         "xml-tag dialogentry1 not found"},
        {"a size of 10^9", Dialog("1000000000", Entry(0, "<type.st>quest</type.st><id.ul>1</id.ul>")),
         "xml-tag dialogentry1 not found"},
    };
    for (const Case& c : cases)
    {
        objecttest::LogCapture log;
        EXPECT_EQ(LoadCommand<OpenMultipleChoiceDialog>(c.tags), nullptr) << c.what;
        // Without an expected record the log must be empty, so a message added to one of the
        // silent refusals shows up here.
        if (c.record)
            EXPECT_TRUE(HasRecord(objecttest::LogCapture::Console(), c.record)) << c.what;
        else
            EXPECT_TRUE(objecttest::LogCapture::Console().empty()) << c.what;
    }
}

TEST_F(MultipleChoiceDialogTest, EveryTypeNameMakesItsClassAndOthersLeaveTheSlotEmpty)
{
    // Type names in quest files with the exact class each must produce. A new entry type needs a
    // line here. Some names begin alike, such as "loancost" and "loanend", and have to be matched
    // whole.
    const std::pair<const char*, std::type_index> types[] = {
        {"dialog", typeid(DialogEntryDialog)},
        {"text", typeid(DialogEntryText)},
        {"quest", typeid(DialogEntryQuest)},
        {"randomtip", typeid(DialogEntryRandomTip)},
        {"sabotage", typeid(DialogEntrySabotage)},
        {"sabotagecost", typeid(DialogEntrySabotageCost)},
        {"sabotageend", typeid(DialogEntrySabotageEnd)},
        {"marketing", typeid(DialogEntryMarketing)},
        {"equipment", typeid(DialogEntryEquipment)},
        {"equipmentcost", typeid(DialogEntryEquipmentCost)},
        {"equipmentend", typeid(DialogEntryEquipmentEnd)},
        {"loanstatus", typeid(DialogEntryLoanStatus)},
        {"loancost", typeid(DialogEntryLoanCost)},
        {"loanend", typeid(DialogEntryLoanEnd)},
        {"countermeasure", typeid(DialogEntryCountermeasure)},
        {"countermeasurecost", typeid(DialogEntryCountermeasureCost)},
        {"countermeasureend", typeid(DialogEntryCountermeasureEnd)},
        {"calculateplanecost", typeid(DialogEntryCalculatePlaneCost)},
        {"buyplane", typeid(DialogEntryBuyPlane)},
        {"copyairplane", typeid(DialogEntryCopyAirplane)},
        {"checkforentities", typeid(DialogEntryCheckForEntities)},
        {"check", typeid(DialogEntryCheckQuestLevel)},
        {"getitemcost", typeid(DialogEntryGetItemCost)},
        {"buyitem", typeid(DialogEntryBuyItem)},
        {"choice", typeid(DialogEntryChoice)},
        {"playerchoice", typeid(DialogEntryPlayerChoice)},
        {"setparameter", typeid(DialogEntrySetParameter)},
        {"events", typeid(DialogEntryEvents)},
        {"missiondetails", typeid(DialogEntryMissionDetails)},
        {"missionstatistic", typeid(DialogEntryMissionStatistic)},
        {"configurecabin", typeid(DialogEntryConfigureCabin)},
        {"customizecabin", typeid(DialogEntryCustomizeCabin)},
        {"calculatecabincost", typeid(DialogEntryCalculateCabinCost)},
        {"buycabin", typeid(DialogEntryBuyCabin)},
    };
    // The keys the choices, player choices and parameters need.
    const std::string needed = "<datatype.st>long</datatype.st><value.st>1</value.st><playernumber.l>2</playernumber.l>"
                               "<hashkey.st>fee</hashkey.st>";
    for (const auto& [name, type] : types)
    {
        auto command = One(name, needed);
        // Both the command and its slot are checked before the entry is dereferenced below, since
        // an unknown type would leave a null slot in a loaded command.
        ASSERT_NE(command, nullptr) << name;
        ASSERT_EQ(command->m_Entries.size(), 1u);
        ASSERT_NE(command->m_Entries[0], nullptr) << name;
        // The typeid of the dereferenced entry is its real class, not the base. Unlike a cast,
        // this comparison also fails when a class derived from the expected one was made.
        EXPECT_EQ(std::type_index(typeid(*command->m_Entries[0])), type) << name;
    }

    // An unknown and an absent type: empty slots, and the next entry is read. The file's
    // text is lower-cased as it loads, so a capitalised type is the lower-case one.
    objecttest::LogCapture log;
    // Four slots are announced and four remain: an entry that cannot be made keeps its place as
    // null, so the positions of the others do not shift. Code that walks the entries has to expect
    // null.
    auto mixed = LoadCommand<OpenMultipleChoiceDialog>(
        Dialog("4", Entry(0, "<type.st>juggle</type.st>") + Entry(1, "<buttontext.st>x</buttontext.st>") +
                        Entry(2, "<type.st>Text</type.st><id.ul>8</id.ul>") +
                        Entry(3, "<type.st>quest</type.st><id.ul>9</id.ul>")));
    ASSERT_NE(mixed, nullptr);
    ASSERT_EQ(mixed->m_Entries.size(), 4u);
    EXPECT_EQ(mixed->m_Entries[0], nullptr);
    EXPECT_EQ(mixed->m_Entries[1], nullptr);
    EXPECT_NE(dynamic_cast<const DialogEntryText*>(mixed->m_Entries[2].get()), nullptr);
    ASSERT_NE(mixed->m_Entries[3], nullptr);
    // The id 9 shows that reading went on correctly behind the two empty slots.
    EXPECT_EQ(mixed->m_Entries[3]->GetId(), 9u);
    // The empty slots read none of the keys every entry has.
    EXPECT_FALSE(HasRecord(objecttest::LogCapture::Console(), "xml-tag id not found"));
}

TEST_F(MultipleChoiceDialogTest, TheTypesDefaultsAndOwnKeys)
{
    // A choice by default does not save and does close the list. Its value is kept as text, "3",
    // although the data type says long.
    const DialogEntryChoice* choice =
        Only<DialogEntryChoice>(One("choice", "<datatype.st>long</datatype.st><value.st>3</value.st>"));
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->m_bSave);
    EXPECT_TRUE(choice->m_bCloseList);
    EXPECT_EQ(choice->m_sParameterValue, "3");
    // The three checks from here use entries with no keys of their own, so the flags seen are the
    // defaults: true for the sabotage cost, false for the other two.
    const DialogEntrySabotageCost* cost = Only<DialogEntrySabotageCost>(One("sabotagecost"));
    ASSERT_NE(cost, nullptr);
    EXPECT_TRUE(cost->m_bSabotage);
    const DialogEntryCountermeasureEnd* end = Only<DialogEntryCountermeasureEnd>(One("countermeasureend"));
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->m_bStop);
    const DialogEntryBuyCabin* cabin = Only<DialogEntryBuyCabin>(One("buycabin"));
    ASSERT_NE(cabin, nullptr);
    EXPECT_FALSE(cabin->m_bBuy);
    const DialogEntryRandomTip* tip = Only<DialogEntryRandomTip>(One("randomtip", "<amount.us>12</amount.us>"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->m_uAmount, 12u);
    // Two optional keys given together; the stop flag, when present, is read from the file.
    const DialogEntryCountermeasure* measure =
        Only<DialogEntryCountermeasure>(One("countermeasure", "<stop.b>1</stop.b><kind.st>guard</kind.st>"));
    ASSERT_NE(measure, nullptr);
    EXPECT_TRUE(measure->m_bStop);
    EXPECT_EQ(measure->m_sKind, "guard");
    const DialogEntryCheckQuestLevel* check =
        Only<DialogEntryCheckQuestLevel>(One("check", "<questlevel.ul>4</questlevel.ul><item.st>cap</item.st>"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->m_uQuestLevel, 4u);
    EXPECT_EQ(check->m_sItem, "cap");

    // A text reads its object only with a hash key; the marker wins over the name.
    const std::string object = "<objectmarker.st>gate</objectmarker.st><objectname.st>shop</objectname.st>"
                               "<objectfolder.st>building</objectfolder.st><objectnumber.ul>2</objectnumber.ul>";
    // The object keys are all present but there is no hash key, so they are skipped and the marker
    // stays empty.
    const DialogEntryText* plain = Only<DialogEntryText>(One("text", object));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->m_sParameterHashKeyString.empty());
    EXPECT_TRUE(plain->m_Object.m_sMarker.empty());
    // Adding the hash key makes the object count. The data type has to come with it, because a
    // text with a hash key and no data type is refused.
    const DialogEntryText* keyed =
        Only<DialogEntryText>(One("text", "<hashkey.st>fee</hashkey.st><datatype.st>long</datatype.st>" + object));
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed->m_sParameterDatatype, "long");
    EXPECT_EQ(keyed->m_Object.m_sMarker, u"gate");
    // With a marker the other object keys are not read: the name stays empty and the number 0,
    // although the tags say "shop" and 2.
    EXPECT_TRUE(keyed->m_Object.m_sName.empty());
    EXPECT_EQ(keyed->m_Object.m_uNumber, 0u);
    // The same object described without a marker, so name, folder, kind and number are all taken
    // over.
    const DialogEntrySetParameter* set = Only<DialogEntrySetParameter>(
        One("setparameter", "<hashkey.st>fee</hashkey.st><datatype.st>long</datatype.st><value.st>5</value.st>"
                            "<objectname.st>shop</objectname.st><objectfolder.st>building</objectfolder.st>"
                            "<objectkind.st>kiosk</objectkind.st><objectnumber.ul>2</objectnumber.ul>"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_Object.m_sName, u"shop");
    EXPECT_EQ(set->m_Object.m_sFolder, u"building");
    EXPECT_EQ(set->m_Object.m_sKind, "kiosk");
    EXPECT_EQ(set->m_Object.m_uNumber, 2u);
    EXPECT_EQ(set->m_sParameterValue, "5");
}

TEST_F(MultipleChoiceDialogTest, ATypeMissingAKeyItNeedsFailsTheLoadWithItsRecord)
{
    // Each body lacks exactly one key that its type needs. The text entry is in the list because
    // its hash key makes the data type necessary. The record for a missing hash key has no blank
    // after the colon, and the expected text must match that.
    const std::pair<std::string, const char*> cases[] = {
        {"<type.st>text</type.st><hashkey.st>fee</hashkey.st>",
         "OpenMultipleChoicedialog: Could not load Object m_sParameterDatatype"},
        {"<type.st>choice</type.st><value.st>1</value.st>",
         "OpenMultipleChoicedialog: Could not load Object m_sParameterDatatype"},
        {"<type.st>choice</type.st><datatype.st>long</datatype.st>",
         "OpenMultipleChoicedialog: Could not load Object m_sParameterValue"},
        {"<type.st>playerchoice</type.st>", "OpenMultipleChoicedialog: Could not load playernumber"},
        {"<type.st>setparameter</type.st><datatype.st>long</datatype.st><value.st>1</value.st>",
         "OpenMultipleChoicedialog:Could not load Object m_sParameterHashKeyString"},
        {"<type.st>setparameter</type.st><hashkey.st>fee</hashkey.st><value.st>1</value.st>",
         "OpenMultipleChoicedialog: Could not load Object m_sParameterDatatype"},
        {"<type.st>setparameter</type.st><hashkey.st>fee</hashkey.st><datatype.st>long</datatype.st>",
         "OpenMultipleChoicedialog: Could not load Object m_sParameterValue"},
    };
    for (const auto& [body, record] : cases)
    {
        objecttest::LogCapture log;
        // The whole command is refused, not just the entry. That differs from an unknown type,
        // which leaves an empty slot and lets the dialog load. The id is supplied so that nothing
        // else is missing.
        EXPECT_EQ(LoadCommand<OpenMultipleChoiceDialog>(Dialog("1", Entry(0, body + "<id.ul>1</id.ul>"))), nullptr)
            << body;
        EXPECT_TRUE(HasRecord(objecttest::LogCapture::Console(), record)) << body;
    }
}

TEST_F(MultipleChoiceDialogTest, TheKeysEveryEntryHas)
{
    // Each value differs from its default, so a key that was not read cannot pass unnoticed. That
    // is why the continue button, shown by default, is switched off here.
    const std::string all = "<type.st>dialog</type.st><text.st>hello</text.st><buttontext.st>go</buttontext.st>"
                            "<restart.b>1</restart.b><buybutton.b>1</buybutton.b><sellbutton.b>1</sellbutton.b>"
                            "<id.ul>7</id.ul><quest.st>q1</quest.st><questonsetentries.st>q2</questonsetentries.st>"
                            "<continuebutton.b>0</continuebutton.b>"
                            "<children><size.ul>2</size.ul><vector><0.ul>3</0.ul><1.ul>4</1.ul></vector></children>";
    // Asked for as the base class, since the values checked are those all entries share.
    const DialogEntry* entry = Only<DialogEntry>(LoadCommand<OpenMultipleChoiceDialog>(Dialog("1", Entry(0, all))));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetId(), 7u);
    EXPECT_EQ(entry->GetText(), u"hello");
    EXPECT_EQ(entry->GetButtonText(), u"go");
    EXPECT_TRUE(entry->GetRestart());
    EXPECT_TRUE(entry->m_bBuyButton);
    EXPECT_TRUE(entry->m_bSellButton);
    EXPECT_FALSE(entry->m_bContinueButton);
    EXPECT_EQ(entry->m_sQuest, u"q1");
    EXPECT_EQ(entry->m_sQuestOnSetEntries, u"q2");
    // The children are ids of other entries, in the order of the file. No entries 3 and 4 exist in
    // this dialog, and the load does not mind.
    EXPECT_EQ(entry->GetChildren(), (STDvector<uint32>{3, 4}));

    // Without the optional keys: the defaults, the continue button shown; a missing id is
    // recorded and 0, missing children are recorded and none.
    objecttest::LogCapture log;
    // An entry with nothing but its type still loads. Missing id and children are recorded, while
    // the other missing keys simply take their defaults.
    const DialogEntry* bare = Only<DialogEntry>(LoadCommand<OpenMultipleChoiceDialog>(
        Dialog("1", Entry(0, "<type.st>dialog</type.st>"))));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetId(), 0u);
    EXPECT_TRUE(bare->m_bContinueButton);
    EXPECT_FALSE(bare->GetRestart());
    EXPECT_TRUE(bare->GetChildren().empty());
    EXPECT_TRUE(HasRecord(objecttest::LogCapture::Console(), "xml-tag id not found"));
    EXPECT_TRUE(HasRecord(objecttest::LogCapture::Console(), "xml-tag children not found"));

    // Partial children lists give no children and keep the entry.
    for (const char* children : {"<children><size.ul>2</size.ul><vector><0.ul>3</0.ul></vector></children>",
                                 "<children><size.ul>2</size.ul></children>", "<children></children>",
                                 "<children><size.ul>1000000000</size.ul><vector><0.ul>3</0.ul></vector></children>"})
    {
        // In these cases the size and the vector do not agree or are missing. The child 3 that
        // could be read is dropped too, so the list is either complete or empty, and the size of
        // 10^9 ends at the first missing element.
        const DialogEntry* partial = Only<DialogEntry>(LoadCommand<OpenMultipleChoiceDialog>(
            Dialog("1", Entry(0, std::string("<type.st>dialog</type.st><id.ul>1</id.ul>") + children))));
        ASSERT_NE(partial, nullptr) << children;
        EXPECT_TRUE(partial->GetChildren().empty()) << children;
    }
}

TEST_F(MultipleChoiceDialogTest, APlayerChoiceNamesTheAvatarsAirlineWhenThereIsOne)
{
    // A second avatar with player number 1. The one from the fixture has number 0, so the choice
    // has to search by number and cannot just take the first avatar.
    GameObjectPtr rival = questtest::AddObject(u"A", u"user");
    rival->AddVariable<bool>("avatar", true);
    rival->AddVariable<int32>("playernumber", 1);
    const std::string button = "<buttontext.st>pick</buttontext.st>";
    const DialogEntryPlayerChoice* found =
        Only<DialogEntryPlayerChoice>(One("playerchoice", "<playernumber.l>1</playernumber.l>" + button));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_iPlayerNumber, 1);
    // The button text is built from "avatar_airline" and the object's name "A". It replaces the
    // "pick" from the file, which is used only when no avatar has the number.
    EXPECT_EQ(found->GetButtonText(), u"avatar_airlineA");
    // No avatar has number 3. The entry is not refused for that and keeps its own text.
    const DialogEntryPlayerChoice* none =
        Only<DialogEntryPlayerChoice>(One("playerchoice", "<playernumber.l>3</playernumber.l>" + button));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetButtonText(), u"pick");
}

TEST_F(MultipleChoiceDialogTest, TheWindowSharesTheEntriesAndOutlivesTheCommand)
{
    // Cyclic and dangling children are only ids: they load and open like any other.
    auto command = LoadCommand<OpenMultipleChoiceDialog>(
        "<forceopen.b>1</forceopen.b><questonclose.st>bye</questonclose.st>" +
        Dialog("2", Entry(0, "<type.st>dialog</type.st><id.ul>1</id.ul><text.st>hi</text.st>"
                             "<children><size.ul>2</size.ul><vector><0.ul>2</0.ul><1.ul>99</1.ul></vector></children>") +
                        Entry(1, "<type.st>quest</type.st><id.ul>2</id.ul>"
                                 "<children><size.ul>1</size.ul><vector><0.ul>1</0.ul></vector></children>")));
    ASSERT_NE(command, nullptr);
    // Execute returns true even though the window cannot show without a layout. The window still
    // takes over the entries and settings, which the checks below read.
    ASSERT_TRUE(command->Execute());
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    EXPECT_FALSE(dialog->IsShown()) << "no layout to show it with";
    EXPECT_TRUE(dialog->m_bForceOpen);
    EXPECT_EQ(dialog->m_sQuestOnClose, u"bye");
    EXPECT_EQ(dialog->m_sTextFolder, u"meeting");
    EXPECT_EQ(dialog->m_sQuestFolder, u"meeting");
    ASSERT_EQ(dialog->GetEntries().size(), 2u);
    // Compares the pointers: window and command hold the same entry, not two equal ones.
    EXPECT_EQ(dialog->GetEntries()[0], command->m_Entries[0]);

    // A weak pointer watches the entry without owning it. A shared one would keep the entry alive
    // and the last check could never succeed.
    const std::weak_ptr<DialogEntry> first = command->m_Entries[0];
    // Destroys the command while the window goes on using its entries, as happens when a quest is
    // finished before its dialog is closed.
    command.reset();
    ASSERT_FALSE(first.expired()) << "the window still shows it";
    EXPECT_EQ(dialog->GetEntries()[0]->GetText(), u"hi");
    EXPECT_EQ(dialog->GetEntries()[1]->GetChildren(), (STDvector<uint32>{1}));
    // Replacing the window's list drops its hold. With the command gone no owner is left, so the
    // entry must be freed at this point.
    dialog->SetEntries({});
    EXPECT_TRUE(first.expired()) << "the last holder frees it";
}

TEST_F(MultipleChoiceDialogTest, ADialogThatShowsGivesItsQuestOnCloseFirst)
{
    // The smallest quest that can be given: no objectives, in the folder the window names. The
    // file name without its ending is the quest's name.
    testsupport::WriteFile(m_init + "/quest/meeting/farewell.qst",
                           "<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
    // The new dialog has its own quest for closing, "next", so the old one and the new one can be
    // told apart afterwards.
    auto command = LoadCommand<OpenMultipleChoiceDialog>("<questonclose.st>next</questonclose.st>" + Dialog("0", ""));
    ASSERT_NE(command, nullptr);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    // Closed: nothing is given.
    dialog->m_sQuestFolder = u"meeting";
    // The window is not showing, so replacing this dialog does not count as closing it and the
    // quest is lost without being given.
    dialog->m_sQuestOnClose = u"farewell";
    ASSERT_TRUE(command->Execute());
    EXPECT_TRUE(m_avatar->GetVariable<STDvector<uint32>>(QUESTIDLIST).empty());
    // Showing: the replaced dialog's quest comes before the new dialog takes the window.
    dialog->gui::Container::Open();
    // Has to be set again, because the first Execute put the new dialog's values into the window.
    dialog->m_sQuestOnClose = u"farewell";
    ASSERT_TRUE(command->Execute());
    const STDvector<uint32>& quests = m_avatar->GetVariable<STDvector<uint32>>(QUESTIDLIST);
    // Exactly one quest: that of the dialog being replaced. The new dialog's "next" must wait
    // until that dialog closes in its turn.
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(quests[0])->m_sName, u"farewell");
    // Seen together with the quest above, this shows the order: "farewell" was given before the
    // field was overwritten. The other way round it would have been lost.
    EXPECT_EQ(dialog->m_sQuestOnClose, u"next");
}

TEST_F(MultipleChoiceDialogTest, DamagedDialogsLoadOrAreRefusedAndOpenWhenTheyLoad)
{
    // The id 1 belongs to an entry of the sample and 7 to none, so dangling children are part of
    // the sweep from the start.
    const std::string children = "<children><size.ul>2</size.ul><vector><0.ul>1</0.ul><1.ul>7</1.ul></vector></children>";
    // The undamaged text from which the sweep makes its cases. Its five types need different keys,
    // so damage can hit required, optional and shared ones. The outer tag is the one the loader
    // below enters first.
    const std::string sample =
        "<command>" +
        Dialog("5", Entry(0, "<type.st>dialog</type.st><id.ul>0</id.ul><text.st>hi</text.st>" + children) +
                        Entry(1, "<type.st>text</type.st><id.ul>1</id.ul><hashkey.st>fee</hashkey.st>"
                                 "<datatype.st>long</datatype.st><objectname.st>shop</objectname.st>" + children) +
                        Entry(2, "<type.st>playerchoice</type.st><id.ul>2</id.ul><playernumber.l>0</playernumber.l>") +
                        Entry(3, "<type.st>setparameter</type.st><id.ul>3</id.ul><hashkey.st>fee</hashkey.st>"
                                 "<datatype.st>long</datatype.st><value.st>5</value.st>") +
                        Entry(4, "<type.st>randomtip</type.st><id.ul>4</id.ul><amount.us>3</amount.us>")) +
        "</command>\n";
    const std::string folder = testsupport::MakeTempFolder("dialogsweep");
    const WString path = questtest::SystemPath(folder + "/dialog.xml");
    testsupport::SweepFormat format("multiple-choice dialog", std::vector<std::uint8_t>(sample.begin(), sample.end()));
    format.options.text = true;
    // Called with the bytes of one case; the result says whether they were accepted. The captures
    // are references, which is sound because the sweep runs inside this test.
    format.load = [&](const std::vector<std::uint8_t>& bytes) {
        // The XML reader opens a path and not a buffer, so every case is written over the same
        // file first.
        testsupport::WriteFile(folder + "/dialog.xml", std::string(bytes.begin(), bytes.end()));
        XMLFile file;
        // A text the reader cannot even open counts as refused, which is an allowed outcome for
        // damage.
        if (!file.Open(path, XMLFile::MODE_READ))
            return false;
        OpenMultipleChoiceDialog command;
        // Load runs only when the command tag was found, since without it the reader would not
        // stand inside the command.
        const bool loaded = file.EnterTag("command", true) && command.Load(&file);
        // Closed before the command is executed and before the next case writes to the same path.
        // The command has read all it needs by then.
        file.Close();
        if (loaded)
        {
            // Whatever loads must also open. Damage to a type name leaves an empty slot in a
            // dialog that loads, so the window is given such lists here.
            EXPECT_TRUE(command.Execute());
        }
        return loaded;
    };
    const testsupport::SweepTally tally = testsupport::RunFormatSweep(format);
    // Guards against a sweep that tests nothing: more than 100 cases must have run, and at least
    // one must have loaded, or the Execute check above would never have been reached.
    EXPECT_GT(tally.cases, 100u);
    EXPECT_GT(tally.loaded, 0u);
}
} // namespace
