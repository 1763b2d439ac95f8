/*
 * Builds the entries of a multiple-choice dialog from a quest's tags and later hands them to the
 * dialog window. LoadParameters reads the command's own texts and ends with ReadDialog, which
 * walks the numbered entry tags and passes each to ReadEntry. There the "type" text picks a maker
 * from a table; the maker creates the entry and reads the keys special to it, and the keys common
 * to the entry types, the child ids and a player's name follow. Execute does no reading: it passes
 * on the entries that the load left in m_Entries.
 */
#include "game/quests/OpenMultipleChoiceDialog.h"

#include <algorithm>
#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/DataNames.h"
#include "base/utils/XMLFile.h"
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
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

namespace
{
using EntryPtr = std::shared_ptr<DialogEntry>;
// Makes the entry of one type and reads its own keys; false for a required key that is missing.
using EntryMaker = bool (*)(XMLFile& reader, EntryPtr& out);

constexpr const char16_t* kDialogSource = u"OpenMultipleChoiceDialog";
constexpr const char16_t* kNoDatatype = u"OpenMultipleChoicedialog: Could not load Object m_sParameterDatatype";
constexpr const char16_t* kNoValue = u"OpenMultipleChoicedialog: Could not load Object m_sParameterValue";
constexpr const char16_t* kNoHashKey = u"OpenMultipleChoicedialog:Could not load Object m_sParameterHashKeyString";

// For types without keys of their own; the unused reader parameter is there so that the function
// fits EntryMaker.
template <class T> bool Plain(XMLFile&, EntryPtr& out)
{
    out = std::make_shared<T>();
    return true;
}

// Types whose only key is optional.
template <class T, class V> bool WithKey(XMLFile& reader, EntryPtr& out, const char* key, V T::*field)
{
    // The member pointer tells which field the key fills, so one template serves texts, flags and
    // numbers: "randomtip" reads "amount" into m_uAmount, "loanend" reads "action" into m_sAction.
    // A missing key is no failure, so this returns true in either case.
    auto entry = std::make_shared<T>();
    reader.Read(key, &(entry.get()->*field), true);
    out = entry;
    return true;
}

// The marker, else name, folder, kind and number.
void ReadObject(XMLFile& reader, DialogEntryObject& object)
{
    // A marker settles the object alone: once "objectmarker" is read, the name, folder, kind and
    // number are not looked at, even when the tag holds them too.
    if (ReadQuestWideText(reader, "objectmarker", object.m_sMarker))
        return;
    ReadQuestWideText(reader, "objectname", object.m_sName);
    ReadQuestWideText(reader, "objectfolder", object.m_sFolder);
    reader.Read("objectkind", &object.m_sKind, true);
    reader.Read("objectnumber", &object.m_uNumber, true);
}

// Reads the key as optional, so that the record of its absence is the message given here, written
// only when the read fails. The caller passes its own __LINE__, which makes the record point at
// the maker and not at this helper.
bool Required(XMLFile& reader, const char* key, String& out, const char16_t* message, int32 line)
{
    return reader.Read(key, &out, true) || QuestCommandFailed(kDialogSource, line, message);
}

bool MakeText(XMLFile& reader, EntryPtr& out)
{
    auto entry = std::make_shared<DialogEntryText>();
    out = entry;
    // Without "hashkey" the entry is plain text and complete at this point. With it the entry
    // shows a variable, so the data type becomes required and the object that owns the variable is
    // read as well.
    if (!reader.Read("hashkey", &entry->m_sParameterHashKeyString, true))
        return true;
    if (!Required(reader, "datatype", entry->m_sParameterDatatype, kNoDatatype, __LINE__))
        return false;
    ReadObject(reader, entry->m_Object);
    return true;
}

bool MakeCountermeasure(XMLFile& reader, EntryPtr& out)
{
    // Both keys are optional, so this maker cannot fail the load.
    auto entry = std::make_shared<DialogEntryCountermeasure>();
    reader.Read("stop", &entry->m_bStop, true);
    reader.Read("kind", &entry->m_sKind, true);
    out = entry;
    return true;
}

bool MakeCheckForEntities(XMLFile& reader, EntryPtr& out)
{
    // With "hashkey" and the three message box keys all optional, an entry holding none of them
    // still loads.
    auto entry = std::make_shared<DialogEntryCheckForEntities>();
    reader.Read("hashkey", &entry->m_sHashKey, true);
    reader.Read("messagebox", &entry->m_bMessageBox, true);
    reader.Read("boxcaption", &entry->m_sBoxCaption, true);
    reader.Read("boxtext", &entry->m_sBoxText, true);
    out = entry;
    return true;
}

bool MakeCheckQuestLevel(XMLFile& reader, EntryPtr& out)
{
    // A missing level or item does not stop the load.
    auto entry = std::make_shared<DialogEntryCheckQuestLevel>();
    reader.Read("questlevel", &entry->m_uQuestLevel, true);
    reader.Read("item", &entry->m_sItem, true);
    out = entry;
    return true;
}

bool MakeChoice(XMLFile& reader, EntryPtr& out)
{
    auto entry = std::make_shared<DialogEntryChoice>();
    out = entry;
    reader.Read("save", &entry->m_bSave, true);
    reader.Read("choicetype", &entry->m_sChoiceType, true);
    reader.Read("closelist", &entry->m_bCloseList, true);
    // The && stops at the first missing key, so an entry lacking both "datatype" and "value"
    // writes one record, the one for the data type. The entry is already in out by then, but
    // ReadEntry drops it when the maker returns false.
    return Required(reader, "datatype", entry->m_sParameterDatatype, kNoDatatype, __LINE__) &&
           Required(reader, "value", entry->m_sParameterValue, kNoValue, __LINE__);
}

bool MakePlayerChoice(XMLFile& reader, EntryPtr& out)
{
    auto entry = std::make_shared<DialogEntryPlayerChoice>();
    out = entry;
    // The number is required because ReadEntry looks up the avatar with it to label the button.
    return reader.Read("playernumber", &entry->m_iPlayerNumber, true) ||
           QuestCommandFailed(kDialogSource, __LINE__, u"OpenMultipleChoicedialog: Could not load playernumber");
}

bool MakeSetParameter(XMLFile& reader, EntryPtr& out)
{
    auto entry = std::make_shared<DialogEntrySetParameter>();
    out = entry;
    ReadObject(reader, entry->m_Object);
    // Checked in the order hash key, data type, value; the first one missing writes its record and
    // ends the load of the whole dialog. The object's keys are optional and are read before these,
    // so an absent object writes no record here.
    return Required(reader, "hashkey", entry->m_sParameterHashKeyString, kNoHashKey, __LINE__) &&
           Required(reader, "datatype", entry->m_sParameterDatatype, kNoDatatype, __LINE__) &&
           Required(reader, "value", entry->m_sParameterValue, kNoValue, __LINE__);
}

// Ties a type name to its maker. Makers that need a key and a field besides the reader are wrapped
// in lambdas without captures, since only those convert to the plain function pointer. A new entry
// type needs a row in the table below, or its entries load as empty slots.
struct EntryType
{
    const char* name;
    EntryMaker make;
};

// The type names are compared exactly; any other name makes no entry.
constexpr EntryType kEntryTypes[] = {
    {"dialog", &Plain<DialogEntryDialog>},
    {"text", &MakeText},
    {"quest", &Plain<DialogEntryQuest>},
    {"randomtip",
     [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "amount", &DialogEntryRandomTip::m_uAmount); }},
    {"sabotage",
     [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "sabotage", &DialogEntrySabotage::m_bSabotage); }},
    {"sabotagecost",
     [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "sabotage", &DialogEntrySabotageCost::m_bSabotage); }},
    {"sabotageend",
     [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "sabotage", &DialogEntrySabotageEnd::m_bSabotage); }},
    {"marketing",
     [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "marketing", &DialogEntryMarketing::m_bMarketing); }},
    {"equipment", [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "slot", &DialogEntryEquipment::m_sSlot); }},
    {"equipmentcost",
     [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "slot", &DialogEntryEquipmentCost::m_sSlot); }},
    {"equipmentend", &Plain<DialogEntryEquipmentEnd>},
    {"loanstatus",
     [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "action", &DialogEntryLoanStatus::m_sAction); }},
    {"loancost", [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "action", &DialogEntryLoanCost::m_sAction); }},
    {"loanend", [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "action", &DialogEntryLoanEnd::m_sAction); }},
    {"countermeasure", &MakeCountermeasure},
    {"countermeasurecost", &Plain<DialogEntryCountermeasureCost>},
    {"countermeasureend",
     [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "stop", &DialogEntryCountermeasureEnd::m_bStop); }},
    {"calculateplanecost",
     [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "sell", &DialogEntryCalculatePlaneCost::m_bSell); }},
    {"buyplane", [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "sell", &DialogEntryBuyPlane::m_bSell); }},
    {"copyairplane", &Plain<DialogEntryCopyAirplane>},
    {"checkforentities", &MakeCheckForEntities},
    {"check", &MakeCheckQuestLevel},
    {"getitemcost", &Plain<DialogEntryGetItemCost>},
    {"buyitem", &Plain<DialogEntryBuyItem>},
    {"choice", &MakeChoice},
    {"playerchoice", &MakePlayerChoice},
    {"setparameter", &MakeSetParameter},
    {"events", &Plain<DialogEntryEvents>},
    {"missiondetails", &Plain<DialogEntryMissionDetails>},
    {"missionstatistic", &Plain<DialogEntryMissionStatistic>},
    {"configurecabin", &Plain<DialogEntryConfigureCabin>},
    {"customizecabin", &Plain<DialogEntryCustomizeCabin>},
    {"calculatecabincost", &Plain<DialogEntryCalculateCabinCost>},
    {"buycabin", [](XMLFile& r, EntryPtr& out) { return WithKey(r, out, "buy", &DialogEntryBuyCabin::m_bBuy); }},
};

// Takes the first row whose name matches, so names in the table must stay unique. Null means an
// unknown type, which the caller treats as an empty slot and not as an error.
EntryMaker FindEntryMaker(const String& type)
{
    for (const EntryType& row : kEntryTypes)
        if (type == row.name)
            return row.make;
    return nullptr;
}

// The keys every entry has; a missing "id" is recorded and counts as 0.
void ReadCommonKeys(XMLFile& reader, DialogEntry& entry)
{
    WString text, buttonText;
    bool restart = false;
    uint32 id = 0;
    ReadQuestWideText(reader, "text", text);
    ReadQuestWideText(reader, "buttontext", buttonText);
    reader.Read("restart", &restart, true);
    reader.Read("buybutton", &entry.m_bBuyButton, true);
    reader.Read("sellbutton", &entry.m_bSellButton, true);
    reader.Read("id", &id);
    ReadQuestWideText(reader, "quest", entry.m_sQuest);
    ReadQuestWideText(reader, "questonsetentries", entry.m_sQuestOnSetEntries);
    reader.Read("continuebutton", &entry.m_bContinueButton, true);
    // The setters run for missing keys too: an entry without "text" is given an empty text, and
    // one without "restart" is given false, whatever its constructor had set.
    entry.SetId(id);
    entry.SetText(text);
    entry.SetButtonText(buttonText);
    entry.SetRestart(restart);
}

// Inside the entry's tag: false ends the dialog's load; an unknown type leaves out empty.
bool ReadEntry(XMLFile& reader, EntryPtr& out)
{
    String type;
    reader.Read("type", &type, true);
    const EntryMaker make = FindEntryMaker(type);
    // Returning true with out still empty lets the load go on to the next entry. A missing "type"
    // ends here as well, because no row matches it.
    if (!make)
        return true;
    EntryPtr entry;
    if (!make(reader, entry))
        return false;
    // Runs after the maker because it needs the finished object.
    ReadCommonKeys(reader, *entry);
    STDvector<uint32> children;
    // A missing or damaged list does not fail the entry; it just gets no SetChildren call. The
    // list is not read as optional, so a missing "children" tag is recorded all the same.
    if (OpenMultipleChoiceDialog::ReadIdList(reader, children))
        entry->SetChildren(children);
    // Must follow ReadCommonKeys, which sets the button text from the file and would otherwise
    // overwrite the player's name. When no avatar has that player number, the file's "buttontext"
    // stays. The name is taken while loading, so a later change of it does not reach the entry.
    if (auto* choice = dynamic_cast<DialogEntryPlayerChoice*>(entry.get()))
    {
        GameObjectPtr avatar;
        USERMANAGER()->GetAvatarByPlayernumber(avatar, choice->m_iPlayerNumber);
        if (avatar)
            choice->SetButtonText(u"avatar_airline" + avatar->GetName());
    }
    // Handed over only at the end, so a failed entry leaves the caller's slot empty.
    out = std::move(entry);
    return true;
}
} // namespace

OpenMultipleChoiceDialog::OpenMultipleChoiceDialog() : Command(kCmdOpenMultipleChoiceDialog) {}

// The || ends at the first missing text, and texts read before it stay in their members. The
// dialog comes last, so its result decides the load once the three texts are there.
bool OpenMultipleChoiceDialog::LoadParameters(XMLFile& reader)
{
    // The three texts fail the load without a record of their own.
    if (!ReadQuestWideText(reader, "text", m_sText) || !ReadQuestWideText(reader, "caption", m_sCaption) ||
        !ReadQuestWideText(reader, "folder", m_sFolder))
        return false;
    reader.Read("forceopen", &m_bForceOpen, true);
    ReadQuestWideText(reader, "questonclose", m_sQuestOnClose);
    return ReadDialog(reader);
}

bool OpenMultipleChoiceDialog::ReadDialog(XMLFile& reader)
{
    // A tag that could not be entered must not be left, so this return has no LeaveTag, unlike the
    // one below.
    if (!reader.EnterTag("dialog"))
        return false;
    uint32 size = 0;
    if (!reader.Read("size", &size))
    {
        reader.LeaveTag();
        return false;
    }
    // The list grows with the entries found, so a damaged size costs no memory: the first
    // entry the file lacks ends the load.
    m_Entries.clear();
    // Reserves the smaller of the stated size and the number of child nodes: a size of 4000000000
    // in a tag with 5 children reserves 5, and without a node nothing is reserved.
    const XML::Node* node = reader.GetCurrentNode();
    m_Entries.reserve(std::min<std::size_t>(size, node ? node->size() : 0));
    bool ok = true;
    for (uint32 i = 0; ok && i < size; ++i)
    {
        // The break skips the LeaveTag below, which belongs only to an entry tag that was really
        // entered.
        ok = reader.EnterTag(("dialogentry" + std::to_string(i)).c_str());
        if (!ok)
            break;
        EntryPtr entry;
        ok = ReadEntry(reader, entry);
        // Pushed even when empty, so that a slot's index equals its tag number: if "dialogentry1"
        // has an unknown type, slot 1 is empty and "dialogentry2" still lands in slot 2. After a
        // failure the entries read so far remain in the list, with an empty slot for the failed
        // one, so callers must go by the return value.
        m_Entries.push_back(std::move(entry));
        reader.LeaveTag();
    }
    reader.LeaveTag();
    return ok;
}

// Static, so that the file's free function ReadEntry can use it without a command object.
bool OpenMultipleChoiceDialog::ReadIdList(XMLFile& reader, STDvector<uint32>& ids)
{
    return ReadQuestIdList(reader, "children", ids);
}

bool OpenMultipleChoiceDialog::Execute()
{
    // The folder and quest used below are the window's own, left by the dialog it still shows, not
    // this command's. They have to be read before OpenForQuest, which gives the window this
    // command's folder and close quest.
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    // Replacing a dialog that shows gives its quest on close first.
    if (dialog->IsShown() && !dialog->m_sQuestOnClose.empty())
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(dialog->m_sQuestFolder),
                                                DataEntryName(dialog->m_sQuestOnClose));
    dialog->OpenForQuest(m_sFolder, m_Entries, m_sQuestOnClose, m_bForceOpen);
    return true;
}
