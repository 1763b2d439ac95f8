// The profile file: a user's whole game written into one document and read back.
// Records name the lines they have always named, so that logs stay comparable as the code moves.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectVariableXML.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/MarketplaceController.h"
#include "game/events/MessageSystem.h"
#include "game/objects/AppGameObject.h"
#include "game/people/StaffAIController.h"
#include "game/users/InstanceRemap.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"
#include "game/users/UserObjects.h"
#include "game/users/UsersHost.h"

namespace
{
ErrorImpl* ProfileLog(int32 line)
{
    return ErrorAt(u"UserManager", line);
}

// The indices of the elements "0", "1", ... of the current node below size, ascending: a
// damaged size must not send a walk through absent elements.
STDvector<int32> PresentElements(XMLFile& file, int32 size)
{
    // A size of zero or less gives an empty list, since no index is below it. A gap in the
    // numbering is simply left out: elements "0", "2" and "5" with a size of 4 give 0 and 2.
    STDvector<int32> indices;
    const XML::Node* node = file.GetCurrentNode();
    if (!node)
        return indices;
    for (const auto& [name, entry] : *node)
    {
        // Nine digits at most keep the number inside int32, 999999999 being the largest that can
        // reach the conversion. A leading zero is refused because "07" and "7" would otherwise
        // yield the same index twice, and the element would be visited twice.
        if (!entry.GetNode() || name.empty() || name.size() > 9 || (name.size() > 1 && name[0] == '0') ||
            !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int32 index = static_cast<int32>(std::strtol(name.c_str(), nullptr, 10));
        if (index < size)
            indices.push_back(index);
    }
    // Sorted as numbers, whatever order the node hands its entries out in; as text "10" would come
    // before "2". LoadUser relies on element 0 being the player's avatar.
    std::sort(indices.begin(), indices.end());
    return indices;
}

// The number of an object element: "globalid" wins over "id".
bool ReadObjectNumber(XMLFile& file, uint32& number)
{
    // The second name is asked for only when the first cannot be read. SaveUser itself writes
    // "id".
    return file.Read("globalid", &number, true) || file.Read("id", &number, true);
}

// One object element as the check and the load read it.
struct ProfileObject
{
    String name;
    String folder;
    uint32 number = 0;
};

bool ReadObjectHead(XMLFile& file, ProfileObject& out)
{
    // On false the structure may be partly filled, as the fields are read in turn and the first
    // failure ends the reading. LoadUser ignores the result because CheckProfile has already run
    // this same read over the same elements.
    return file.Read("name", &out.name) && file.Read("folder", &out.folder) && ReadObjectNumber(file, out.number);
}

// The player's avatar, always the profile's first object: an avatar of the data and player 0
// (by the number the file stores, else by its entry's). A profile whose own avatar cannot be
// made would load on a rival airline's.
bool ReadsPlayerAvatar(XMLFile& file)
{
    if (!file.EnterTag("objects"))
        return false;
    bool ok = file.EnterTag("0", true);
    if (ok)
    {
        // The player number in the file outranks the one in the data entry, and with neither the
        // number counts as 0. So a stored 2 over an entry's 0 is refused, while nothing stored
        // over an entry's 0 passes. The data entry is selected before a Config is made from it, so
        // an object unknown to the data ends here as false.
        ProfileObject head;
        int32 player = 0;
        const bool numbered = file.Read("playernumber", &player, true);
        ok = ReadObjectHead(file, head);
        file.LeaveTag();
        const WString name = ToWide(head.name);
        const WString folder = ToWide(head.folder);
        ok = ok && DATA()->SelectEntry(DataFolderName(folder), DataEntryName(name));
        if (ok)
        {
            const Config entry(name, folder);
            const bool* avatar = entry.FindValue<bool>("avatar");
            const int32* entryPlayer = entry.FindValue<int32>("playernumber");
            ok = avatar && *avatar && (numbered ? player : entryPlayer ? *entryPlayer : 0) == 0;
        }
    }
    file.LeaveTag();
    return ok;
}

// Every element i of the container name; false when it or its "size" is missing.
template <class Visit> bool ForEachElement(XMLFile& file, const char* name, bool optional, Visit visit)
{
    // The visitor is called with the file standing inside the element and must leave whatever tags
    // it enters. Its first false ends the walk, yet the element and the container are still left,
    // so the caller finds the file where it was. An absent optional container also returns false;
    // a caller that accepts absence has to probe with EnterTag first.
    if (!file.EnterTag(name, optional))
        return false;
    int32 size = 0;
    bool ok = file.Read("size", &size);
    if (ok)
        for (const int32 index : PresentElements(file, size))
        {
            file.EnterTag(std::to_string(index).c_str(), true);
            ok = visit(index) && ok;
            file.LeaveTag();
            if (!ok)
                break;
        }
    file.LeaveTag();
    return ok;
}

// Whether the current location's file was written after the profile: its ids no longer
// match the profile's mappings.
bool LocationIsNewer(const WString& profile)
{
    // Without a profile stamp, a load and save system or a location name the answer is false and
    // the mappings are used. Equal stamps also count as not newer.
    const int64 stamp = GetFileStamp(profile);
    WString location;
    WString folder;
    if (stamp <= 0 || !LoadSaveImpl::Exists())
        return false;
    location = LOADSAVE()->m_sLocationName;
    folder = LOADSAVE()->m_sLocationFolder;
    if (location.empty())
        return false;
    // The stored name is the file's "levelname", without its extension.
    if (GetExtension(location).empty())
        location += u".loc";
    return GetFileStamp(folder + u"\\" + location) > stamp;
}

// A block of another system written with the number map; its failure is only logged.
template <class Write> void LoggedBlock(Write write, const char16_t* failure)
{
    // The callable holds its own arguments, so loading uses this as well as saving. A false result
    // does not stop the caller: the blocks after it are still written or read. They share one
    // record number, so the text alone tells which block failed.
    if (!write())
        ProfileLog(122)->Debug(failure);
}

bool WriteMissionParameters(XMLFile& file)
{
    return UsersHost::Get()->SaveMissionParameters(file);
}

bool ReadMissionParameters(XMLFile& file)
{
    return UsersHost::Get()->LoadMissionParameters(file);
}

String MasterCameraMarker()
{
    // The marker wins, and the object name stands in when the marker is absent or empty. Without a
    // camera system or a master object the result is empty, which LoadUser takes as no camera to
    // restore.
    GameObjectPtr camera;
    if (!CameraSystemImpl::Exists() || !GameObjectManager::GetInstance()->GetObject(CAMERASYSTEM()->m_uiMasterId, &camera))
        return String();
    WString marker = camera->HasVariable<WString>(OBJECTMARKER) ? camera->GetVariable<WString>(OBJECTMARKER) : WString();
    if (marker.empty() && camera->HasVariable<WString>(OBJECTNAME))
        marker = camera->GetVariable<WString>(OBJECTNAME);
    return ToNarrow(marker);
}
} // namespace

// Goes through the structure without building a game object, so that LoadUser can refuse a damaged
// profile before it changes the game. The tags entered here are left again, which lets LoadUser
// read the same elements from the same position afterwards. The fields "game" and "version" have
// to be readable, whatever they hold.
bool UserManager::CheckProfile(XMLFile& file)
{
    String game;
    int32 version = 0;
    if (!file.Read("game", &game) || !file.Read("version", &version))
        return false;
    int32 objects = 0;
    if (!file.EnterTag("objects"))
        return false;
    int32 size = 0;
    const bool sized = file.Read("size", &size);
    file.LeaveTag();
    if (!sized || size < 1)
        return false;
    const bool heads = ForEachElement(file, "objects", false, [&](int32) {
        ProfileObject head;
        ++objects;
        return ReadObjectHead(file, head);
    });
    // The walk passes over absent elements and still succeeds, so a size of 3 with no element
    // behind it gives a true walk and a count of 0. The count is what refuses such a file.
    if (!heads || objects == 0 || !ReadsPlayerAvatar(file))
        return false;
    if (file.EnterTag("locationidmappings", true))
    {
        UserIdMap mapping;
        const bool read = ReadIdMapping(file, mapping);
        file.LeaveTag();
        if (!read)
            return false;
    }
    // The block is probed and left again before the walk, because the walk answers false both for
    // a missing container and for a damaged one. A profile without quests is valid; one whose
    // quest lacks its name, folder or id is not.
    if (file.EnterTag("quests", true))
    {
        file.LeaveTag();
        const bool quests = ForEachElement(file, "quests", false, [&](int32) {
            WString name;
            WString folder;
            uint32 id = 0;
            return file.Read("name", &name) && file.Read("folder", &folder) && file.Read("questid", &id);
        });
        if (!quests)
            return false;
    }
    return true;
}

// Replaced text is not searched again. With a tab as pattern and a comma as replacement, "a\tb\tc"
// is copied piece by piece, from moving 0, 2, 4, and the tail "c" is added after the loop. The
// result must be a different string from the source, since it is cleared before the source is
// read.
void ReplaceAll(String& out, const String& source, const String& pattern, const String& replacement)
{
    out.clear();
    // An empty pattern is found at every position without moving from forward, so the loop below
    // would not end; the source is copied unchanged instead.
    if (pattern.empty())
    {
        out = source;
        return;
    }
    std::size_t from = 0;
    for (std::size_t at = source.find(pattern); at != String::npos; at = source.find(pattern, from))
    {
        out.append(source, from, at - from);
        out += replacement;
        from = at + pattern.size();
    }
    out.append(source, from, String::npos);
}

// Keys and values go into two lists that are paired by index, which holds because both passes walk
// the same unchanged map. For {7: 3, 9: 4} the keys are 0=7 and 1=9, the values 0=3 and 1=4. After
// a failure nothing more is written and the open tags are not left, so the caller has to give up
// the file, as SaveUser does.
bool WriteIdMapping(XMLFile& file, const UserIdMap& map)
{
    bool ok = file.EnterTag("mapping");
    ok = ok && XML::Write<uint32, XML::TAG_UINT>("size", file, static_cast<uint32>(map.size()));
    for (const char* part : {"keys", "values"})
    {
        ok = ok && file.EnterTag(part);
        uint32 index = 0;
        for (const auto& [key, value] : map)
            ok = ok && XML::Write<uint32>(std::to_string(index++).c_str(), file, part[0] == 'k' ? key : value);
        ok = ok && file.LeaveTag();
    }
    return ok && file.LeaveTag();
}

// The pairs are gathered in two lists first, so a damaged block leaves the caller's map untouched.
// On success they are added to what the map already holds, and a repeated key takes the later
// value.
bool ReadIdMapping(XMLFile& file, UserIdMap& map)
{
    if (!file.EnterTag("mapping", true))
        return false;
    uint32 size = 0;
    bool ok = file.Read<uint32, XML::TAG_UINT>("size", &size);
    STDvector<uint32> keys;
    STDvector<uint32> values;
    for (STDvector<uint32>* part : {&keys, &values})
    {
        if (!ok || !file.EnterTag(part == &keys ? "keys" : "values"))
        {
            ok = false;
            break;
        }
        // Only as many pairs as the file holds, whatever its size says.
        for (uint32 index = 0; ok && index < size; ++index)
        {
            uint32 id = 0;
            ok = file.Read(std::to_string(index).c_str(), &id);
            part->push_back(id);
        }
        file.LeaveTag();
    }
    file.LeaveTag();
    if (!ok)
        return false;
    // Both lists have the same length here: each loop ran to the full size, or ok would be false
    // and the method would have returned.
    for (std::size_t i = 0; i < keys.size(); ++i)
        map[keys[i]] = values[i];
    return true;
}

// The inner "vector" exists only for a set that is not empty, and ReadAchievements enters it only
// for a size above 0. Both sides have to keep this agreement.
bool WriteAchievements(XMLFile& file, const std::set<uint16>& ids)
{
    bool ok = file.EnterTag("unlockedachievements");
    ok = ok && XML::Write<uint32, XML::TAG_UINT>("size", file, static_cast<uint32>(ids.size()));
    if (ok && !ids.empty())
    {
        ok = file.EnterTag("vector");
        uint32 index = 0;
        for (const uint16 id : ids)
            ok = ok && XML::Write<uint16>(std::to_string(index++).c_str(), file, id);
        ok = ok && file.LeaveTag();
    }
    return ok && file.LeaveTag();
}

// The ids are swapped in only when the whole block could be read; otherwise the caller's set stays
// as it was. A size of 0 is a valid block and gives an empty set.
bool ReadAchievements(XMLFile& file, std::set<uint16>& ids)
{
    if (!file.EnterTag("unlockedachievements", true))
        return false;
    uint32 size = 0;
    bool ok = file.Read<uint32, XML::TAG_UINT>("size", &size);
    std::set<uint16> read;
    if (ok && size > 0)
    {
        ok = file.EnterTag("vector");
        for (uint32 index = 0; ok && index < size; ++index)
        {
            uint16 id = 0;
            ok = file.Read(std::to_string(index).c_str(), &id);
            read.insert(id);
        }
        if (ok)
            file.LeaveTag();
    }
    file.LeaveTag();
    if (ok)
        ids.swap(read);
    return ok;
}

// Works in two stages: the objects are first collected and numbered, then the file is opened and
// written. What is refused in the first stage, such as an avatar that cannot be kept or an empty
// list, leaves the previous profile alone because nothing has been opened yet.
bool UserManager::SaveUser(const WString& path)
{
    ProfileLog(302)->ConsoleFormat(u"Save user file #", path);
    m_bActivatedPlaceKnown = false;
    if (!m_pProfileFile)
        return false;
    XMLFile& file = *m_pProfileFile;

    // The objects to store, numbered from 1: the user's avatar with what it owns, the rival
    // airlines' avatars, the second-hand market, then the airports, passengers and visitors.
    UserIdMap numbers;
    uint32 counter = 1;
    STDvector<uint32> list;
    GameObjectPtr avatar;
    GetCurrentUserAvatar(avatar);
    // Without its own avatar first the file would load on a rival's.
    if (avatar && !LoadKeepsObject(avatar))
    {
        ProfileLog(__LINE__)->ConsoleFormat(u"Save user file # refused: the player's avatar cannot be saved",
                                            path);
        return false;
    }
    // These calls share the number map, the counter and the list, and their order decides the
    // order in the file. The user's avatar has to come first, as the check and the load take
    // element 0 for the player.
    CollectUserObjects(avatar, numbers, counter, list);
    for (const GameObjectPtr& other : ObjectsFlagged(AVATAR))
        CollectUserObjects(other, numbers, counter, list);
    GameObjectPtr market;
    if (const uint32 marketId = MarketplaceController::GetFirstMarketId();
        marketId && GameObjectManager::GetInstance()->GetObject(marketId, &market) && market)
        FollowUserIds({marketId}, numbers, counter, list);
    // A port that already has a number was collected with its owner and is passed over, or it
    // would be stored twice. The port takes the counter's present value: with the counter at 12 it
    // becomes number 12 and the next object 13.
    for (const GameObjectPtr& port : ObjectsFlagged(PORT))
        if (!port->GetBoolVariable(NOSAVE) && !numbers.count(port->GetId()) && LoadKeepsObject(port))
        {
            list.push_back(port->GetId());
            numbers[port->GetId()] = counter++;
        }
    for (const HashKey key : {PASSENGER, VISITOR})
        for (const GameObjectPtr& person : ObjectsFlagged(key))
            if (!person->GetBoolVariable(NOSAVE))
                FollowUserIds({person->GetId()}, numbers, counter, list);
    if (list.empty())
    {
        ProfileLog(334)->Debug(u"No user objects found, won't save userprofile now");
        return false;
    }

    // The same file object serves saving and loading, so whatever it still has open is closed
    // before the new path is opened.
    file.Close();
    if (!file.Open(path, XMLFile::MODE_STREAM))
        return false;
    // Every early end drops the temporary file: the previous profile stays.
    const auto abandon = [&] {
        file.Abandon();
        return false;
    };
    // Year, month and day share one number, with eight bits each for month and day. The 15th of
    // month 7 in 2003 gives 2003 * 65536 + 7 * 256 + 15 = 131270415, which LoadUser splits again
    // with the same shifts and masks.
    const CalendarLogic* calendar = CALENDARLOGIC();
    const uint32 date = (calendar->m_uStartYear << 16) | (calendar->m_uStartMonth << 8) | calendar->m_uStartDay;
    if (!XML::Write<String>("game", file, "qv2") || !XML::Write<int32>("version", file, m_iUserFileVersion) ||
        !XML::Write<int64>("globalaicount", file, AITIME()->GetCount()) || !XML::Write<uint32>("date", file, date))
        return abandon();

    // Ids the user objects hold are written as numbers; an id of a location object gets the
    // next number and goes into the location map.
    UserIdMap locationMap;
    // Location objects are numbered on from the last stored object. With 40 objects the counter
    // stands at 41, and the first location id met gets 41. Starting lower would give two objects
    // one number, and the load looks both kinds up in a single map.
    RemapIdCounter() = counter;
    if (!file.EnterTag("objects"))
        return abandon();
    int32 written = 0;
    const RemapReportBatch unmapped;
    for (const uint32 id : list)
    {
        const GameObjectPtr stored = FindUserObject(id);
        if (!stored)
            continue;
        // Only actors, ways and way points are reset for the store, so only they are copied;
        // any other object is written as it stands with its links renumbered beside it.
        std::optional<GameObject> copy;
        ObjectVariableXML::Overlay links;
        if (NeedsRuntimeReset(*stored))
        {
            // The reset and the renumbering change the object they work on, so they are done to
            // the copy. The running object keeps its state and its real ids after the save.
            copy.emplace(*stored);
            ResetActorRuntimeState(*copy);
            RemapInstanceEntries(*copy, numbers, false, &locationMap);
        }
        else
        {
            RemapInstanceOverlay(*stored, numbers, locationMap, links);
            links.path = false;
        }
        const auto number = numbers.find(id);
        if (number == numbers.end())
        {
            ProfileLog(370)->DebugFormat(u"failed to get ID for object # \\ #!", stored->GetName(),
                                              stored->GetFolder());
            continue;
        }
        const bool ok = file.EnterTag(std::to_string(written).c_str()) &&
                        XML::Write<String>("name", file, ToNarrow(stored->GetName())) &&
                        XML::Write<String>("folder", file, ToNarrow(stored->GetFolder())) &&
                        XML::Write<uint32>("id", file, number->second) &&
                        (copy ? copy->SaveVariables(file) : ObjectVariableXML::Save(*stored, file, &links)) &&
                        file.LeaveTag();
        if (!ok)
            return abandon();
        ++written;
    }
    // The size is written after the elements because it is known only now: an id whose object is
    // gone, or which has no number, was passed over without using up an index. Five ids with one
    // object gone give elements 0 to 3 and a size of 4.
    if (!XML::Write<int32>("size", file, written) || !file.LeaveTag())
        return abandon();
    // An empty map writes no block at all; the check and the load both treat the block as
    // optional.
    if (!locationMap.empty() &&
        !(file.EnterTag("locationidmappings") && WriteIdMapping(file, locationMap) && file.LeaveTag()))
        return abandon();

    MESSAGESYSTEM()->Save(file, &numbers);
    if (!SaveQuestBlock(file, false))
        return abandon();

    // Tabs in the generator's state are stored as commas, and LoadUser turns every comma back into
    // a tab. The way back is exact as long as the state text has no comma of its own.
    std::ostringstream state;
    MTRAND()->SaveState(state);
    String generator;
    const std::string text = state.str();
    ReplaceAll(generator, String(text.begin(), text.end()), "\t", ",");
    if (!XML::Write<String>("randomgeneratorstate", file, generator) ||
        !XML::Write<WString>("mastercamera", file, ToWide(MasterCameraMarker())) || !WriteAchievements(file, m_Achievements))
        return abandon();

    // From here on a failed block is logged and the save goes on. The map handed over leads from
    // object id to stored number; at load the map of the same role runs the other way, from stored
    // number to new id.
    LoggedBlock([&] { return ROUTEMANAGER()->Save(file, numbers); }, u"routes not saved for user");
    LoggedBlock([&] { return FLIGHTPLANMANAGER()->Save(file, numbers); }, u"flightplans not saved for user");
    LoggedBlock([&] { return ORDERMANAGER()->Save(file); }, u"orders not saved for user");
    XML::Write<int32>("winner", file, m_iWinner);
    LoggedBlock([&] { return WriteMissionParameters(file); }, u"missionparameters not saved for user");
    LoggedBlock([&] { return StaffAIController::SaveRandomStaffNames(file); }, u"random name generation data not saved for user");
    LoggedBlock([&] { return AirplaneCtrl::SaveAirplaneNamePools(file); },
                     u"random planename generation data not saved for user");

    const bool closed = file.Close();
    ProfileLog(412)->ConsoleFormat(closed ? u"Save user file # succeed" : u"Save user file # failed", path);
    // Only a written file restarts the autosave interval.
    if (closed)
        m_iLastSaveTime = UsersHost::Get()->Now();
    return closed;
}

// Works in two halves. Up to the avatar test the objects exist only in a local list, and a refusal
// drops them with it. From the clock onward each step changes the running game, so a false from
// the quest block comes when the loaded objects are already in it.
bool UserManager::LoadUser(const WString& path)
{
    ProfileLog(421)->ConsoleFormat(u"Load user file #", path);
    if (!m_pProfileFile)
        return false;
    XMLFile& file = *m_pProfileFile;
    file.Close();
    if (!file.Open(path, XMLFile::MODE_READ))
        return false;
    const bool skipMappings = LocationIsNewer(path);
    if (!CheckProfile(file))
    {
        ProfileLog(431)->ConsoleFormat(u"Userfile: # is damaged, nothing loaded", path);
        file.Close();
        return false;
    }

    // The objects are built apart from the game first: a profile without an avatar must
    // leave the running game as it was.
    int32 version = 0;
    file.Read("version", &version);
    struct Loaded
    {
        GameObjectPtr object;
        uint32 number;
    };
    STDvector<Loaded> loaded;
    GameObjectPtr player;
    // An object whose data entry no longer exists is skipped and the load goes on, so the list can
    // be shorter than the file. The player is therefore recognised by the element's own index and
    // not by the position in the list.
    ForEachElement(file, "objects", false, [&](int32 index) {
        ProfileObject head;
        ReadObjectHead(file, head);
        const WString name = ToWide(head.name);
        const WString folder = ToWide(head.folder);
        if (!DATA()->SelectEntry(DataFolderName(folder), DataEntryName(name)))
            return true;
        GameObjectPtr object(GameObject::New(name, folder, true));
        object->LoadVariables(file, version);
        loaded.push_back({object, head.number});
        if (index == 0)
            player = object;
        return true;
    });
    // The first object is the player's: its variables may still have made it none.
    if (!player || !player->GetBoolVariable(AVATAR))
    {
        ProfileLog(462)->ConsoleFormat(u"Userfile: # did not contain a avatar, aborting", path);
        file.Close();
        return false;
    }

    // The clock is set before the quests are made again, because AddQuestToUser stamps a quest
    // with the current count. That stamp stays when the save has no creation time for the quest.
    int64 aiCount = 0;
    file.Read("globalaicount", &aiCount, true);
    AITIME()->SetCount(aiCount);
    uint32 date = 0;
    if (file.Read("date", &date, true))
        CALENDARLOGIC()->SetDate(date >> 16, (date >> 8) & 0xff, date & 0xff);
    else
        CALENDARLOGIC()->Update(true);

    // The file pairs location id with number, but the stored links hold numbers, so the pairs are
    // turned round: 900 paired with 41 becomes ids[41] = 900. When the location file is newer than
    // the profile this is left out and the map starts empty.
    UserIdMap ids;
    if (!skipMappings && file.EnterTag("locationidmappings", true))
    {
        UserIdMap mapping;
        ReadIdMapping(file, mapping);
        file.LeaveTag();
        for (const auto& [locationId, number] : mapping)
            ids[number] = locationId;
    }
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    // New ids are given to all the objects before any link is translated. Object 1 may link to
    // number 5, which has no entry until object 5 has passed through this loop. A stored number of
    // 0 gets no entry.
    for (Loaded& entry : loaded)
    {
        entry.object->SetId(manager.NextId());
        manager.AddObject(entry.object);
        if (entry.number != 0)
            ids[entry.number] = entry.object->GetId();
    }
    {
        const RemapReportBatch unmapped;
        for (Loaded& entry : loaded)
            RemapInstanceEntries(*entry.object, ids, true, nullptr);
    }
    // Activation waits for a loop of its own, so that it runs when all loaded objects are in the
    // manager and their links have been translated.
    for (Loaded& entry : loaded)
    {
        GameObject& object = *entry.object;
        if (object.HasVariable<int32, VAR_INT>(CELL))
            object.GetVariable<int32, VAR_INT>(CELL) = -1;
        if (object.GetBoolVariable(ACTIVE))
            AppGameObject::OnObjectActivated(entry.object);
    }

    ProfileLog(506)->Console(u"MESSAGESYSTEM().Load");
    if (!MESSAGESYSTEM()->Load(file, &ids))
        ProfileLog(508)->Console(u"MESSAGESYSTEM().Load failed");
    // The quests are made anew from their files; those the quest system cannot give are
    // skipped. The list then holds exactly the restored quests: an id saved with no quest
    // behind it would make a later quest of that id the user's.
    ClearQuestIds();
    if (file.EnterTag("quests", true))
    {
        file.LeaveTag();
        if (!ForEachElement(file, "quests", false, [&](int32) { return LoadQuestElement(file); }))
        {
            file.Close();
            return false;
        }
    }

    String generator;
    if (file.Read("randomgeneratorstate", &generator, true))
    {
        String text;
        ReplaceAll(text, generator, ",", "\t");
        std::istringstream state(std::string(text.begin(), text.end()));
        MTRAND()->LoadState(state);
    }
    // This comes after ClearQuestIds, which would otherwise drop the id of the quest added here.
    // The result is not asked for, so a camera without a quest of its own does not end the load.
    WString camera;
    if (file.Read("mastercamera", &camera, true) && !camera.empty())
    {
        CAMERASYSTEM()->SetMasterByName(camera);
        CreateQuestForActiveUser(DataFolderName(u"camera"), DataEntryName(camera));
    }
    // Cleared first, since ReadAchievements leaves the set alone when the block is absent or
    // damaged, and the achievements held before the load would remain.
    m_Achievements.clear();
    ReadAchievements(file, m_Achievements);

    LoggedBlock([&] { return ROUTEMANAGER()->Load(file, ids); }, u"routes not loaded for user");
    LoggedBlock([&] { return FLIGHTPLANMANAGER()->Load(file, ids); }, u"flightplans not loaded for user");
    LoggedBlock([&] { return ORDERMANAGER()->Load(file); }, u"orders not loaded for user");
    // -1 stands for no winner, as GetLeadingPlayer reads it. It is set before the optional read so
    // that a profile without the field does not keep the winner of the game played before.
    m_iWinner = -1;
    file.Read("winner", &m_iWinner, true);
    LoggedBlock([&] { return ReadMissionParameters(file); }, u"missionparameters not loaded for user");
    LoggedBlock([&] { return StaffAIController::LoadRandomStaffNames(file); }, u"random name data not loaded for user");
    LoggedBlock([&] { return AirplaneCtrl::LoadAirplaneNamePools(file); }, u"random planename data not loaded for user");
    file.Close();
    MarketplaceController::RebuildSpecials();
    PortController::CreatePorts();
    // The save keeps no world-map list: the airplanes in flight go back on it.
    AirplaneCtrl::RePlaceAirplanes();
    if (player->HasVariable<String>(HOMEPORTNAME))
        UsersHost::Get()->SetHomePortChoice(player->GetVariable<String>(HOMEPORTNAME));

    ProfileLog(549)->ConsoleFormat(u"Load user file # succeed", path);
    return true;
}
