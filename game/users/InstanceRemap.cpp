#include "game/users/InstanceRemap.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"

uint32& RemapIdCounter()
{
    static uint32 s_idCounter = 1;
    return s_idCounter;
}

namespace
{
using IdList = STDvector<uint32>;

// When a row applies: always, or only to objects carrying one of its flags.
enum RemapWhen : uint8
{
    kRemapAlways,
    kRemapRailVehicle,
    kRemapActor,
    kRemapLiving, // animal, environment animal, visitor, staff, vehicle, passenger
    kRemapAnimal,
    kRemapVisitor, // visitor or passenger
    kRemapStaff,
};

struct RemapRow
{
    HashKey key;
    bool list;
    bool alwaysClear;
    RemapWhen when;
};

// The id variables, in the order they are renumbered. The need lists of living objects
// come between LISTPARENTACTOR and LISTESCAPE (RemapNeeds).
const RemapRow kRemapRows[] = {
    {PARENTID, false, true, kRemapAlways},
    {OWNERID, false, true, kRemapAlways},
    {FRONTINTERACTOR, false, false, kRemapRailVehicle},
    {BACKINTERACTOR, false, false, kRemapRailVehicle},
    {CHILDIDLIST, true, true, kRemapAlways},
    {LIMBIDLIST, true, true, kRemapAlways},
    {LAYERIDLIST, true, true, kRemapAlways},
    {LINKEDOBJECTS, true, false, kRemapAlways},
    {COLLIDERLIST, true, false, kRemapAlways},
    {WAYID, false, true, kRemapAlways},
    {LASTWAYPOINTACTIONID, false, true, kRemapAlways},
    {INTERACTORID, false, false, kRemapActor},
    {NEWINTERACTORLIST, true, false, kRemapActor},
    {LISTDOOR, true, false, kRemapActor},
    {LISTROOFING, true, false, kRemapActor},
    {LISTPLAYACTOR, true, false, kRemapLiving},
    {LISTWATERACTOR, true, false, kRemapLiving},
    {LISTFLESHACTOR, true, false, kRemapLiving},
    {LISTFISHACTOR, true, false, kRemapLiving},
    {LISTINSECTACTOR, true, false, kRemapLiving},
    {LISTCLEANOTHERACTOR, true, false, kRemapLiving},
    {LISTCOPULATEACTOR, true, false, kRemapLiving},
    {LISTEATACTOR, true, false, kRemapLiving},
    {LISTSTROKEACTOR, true, false, kRemapLiving},
    {LISTMILKACTOR, true, false, kRemapLiving},
    {LISTPARENTACTOR, true, false, kRemapLiving},
    {LISTESCAPE, true, false, kRemapLiving},
    {LISTHERD, true, false, kRemapAnimal},
    {LISTFENCE, true, false, kRemapAnimal},
    {LISTRIDEACTOR, true, false, kRemapVisitor},
    {LISTFEEDFORAGEACTOR, true, false, kRemapVisitor},
    {LISTWATCHACTOR, true, false, kRemapVisitor},
    {LISTFENCE, true, false, kRemapVisitor},
    {LISTWORKACTOR, true, false, kRemapStaff},
    {INVENTORYLIST, true, true, kRemapAlways},
    {USERACTORLIST, true, false, kRemapAlways},
    {WAYPOINTLIST, true, false, kRemapAlways},
    {WAYPOINTTARGETOBJECTID, false, true, kRemapAlways},
    {WAYPARENTID, false, true, kRemapAlways},
    {PATHINDICATIONOBJECTLIST, true, true, kRemapAlways},
    {PATHINDICATIONCURRENTWAYPOINT, false, true, kRemapAlways},
    {OBJECTSETIDLIST, true, true, kRemapAlways},
    {PILOTIDLIST, true, true, kRemapAlways},
    {STEWARDIDLIST, true, true, kRemapAlways},
};

struct RemapFlags
{
    bool railVehicle, actor, living, animal, visitor, staff;

    explicit RemapFlags(const GameObject& o)
        : railVehicle(o.GetBoolVariable(RAILVEHICLE)), actor(o.GetBoolVariable(ACTOR)),
          living(o.GetBoolVariable(ANIMAL) || o.GetBoolVariable(ENVIRONMENTANIMAL) || o.GetBoolVariable(VISITOR) ||
                 o.GetBoolVariable(STAFF) || o.GetBoolVariable(VEHICLE) || o.GetBoolVariable(PASSENGER)),
          animal(o.GetBoolVariable(ANIMAL)), visitor(o.GetBoolVariable(VISITOR) || o.GetBoolVariable(PASSENGER)),
          staff(o.GetBoolVariable(STAFF))
    {
    }
    bool Applies(RemapWhen when) const
    {
        switch (when)
        {
        case kRemapRailVehicle:
            return railVehicle;
        case kRemapActor:
            return actor;
        case kRemapLiving:
            return living;
        case kRemapAnimal:
            return animal;
        case kRemapVisitor:
            return visitor;
        case kRemapStaff:
            return staff;
        default:
            return true;
        }
    }
};

// "folder\name.ini'."
WString RemapObjectText(const GameObject& object)
{
    return object.GetFolder() + u"\\" + object.GetName() + u".ini'.";
}

struct UnmappedBatch
{
    bool active = false;
    WString first;
    uint32 more = 0;
    uint32 lastObject = 0;
    uint32 objects = 0;
};

UnmappedBatch& Batch()
{
    static UnmappedBatch s_batch;
    return s_batch;
}

void ReportUnmapped(const char16_t* function, uint32 id, const GameObject& object)
{
    UnmappedBatch& batch = Batch();
    if (batch.active && !batch.first.empty())
    {
        ++batch.more;
        if (batch.lastObject != object.GetId())
            ++batch.objects;
        batch.lastObject = object.GetId();
        return;
    }
    WString text = WString(function) + u"(): couldn't find the id '" + ToWide(std::to_string(id)) +
                   u"' you want to remap @ object '" + RemapObjectText(object);
    GameObjectPtr target;
    if (GameObjectManager::GetInstance()->GetObject(id, &target) && target)
    {
        text += u"\nThe object which you tried to remap was: '" + RemapObjectText(*target);
        if (target->GetBoolVariable(NOSAVE) || target->GetBoolVariable(USERSAVE))
            text += u" this object has a NOSAVE/USERSAVE flag!";
    }
    if (batch.active)
    {
        batch.first = std::move(text);
        batch.lastObject = object.GetId();
        batch.objects = 1;
        return;
    }
    ErrorAt(u"InstanceRemap", __LINE__)->Console(text);
}

// Whether the profile writer's location map may hold a link to id: an object of the location
// file, which the load finds again under its id. A link to an object the location does not
// keep (gone, not saved, made while playing) would name whatever next takes the id.
bool IsKeptLocationObject(uint32 id)
{
    const GameObject* target =
        id < GameObjectManager::kFirstId ? GameObjectManager::GetInstance()->PeekObject(id) : nullptr;
    return target && !target->GetBoolVariable(NOSAVE) && !target->GetBoolVariable(USERSAVE);
}

// The renumbered id; absent or 0 gives nothing.
std::optional<uint32> RemappedEntry(const GameObject& object, HashKey key, const InstanceIdMap& map, bool clear,
                                    InstanceIdMap* extra)
{
    const uint32* value = FindVariable<uint32>(object, key);
    if (!value || *value == 0)
        return std::nullopt;
    const auto found = map.find(*value);
    if (found != map.end())
        return found->second;
    if (extra && !clear && IsKeptLocationObject(*value))
        return RemapId(*value, *extra);
    ReportUnmapped(u"RemapInstanceEntry", *value, object);
    return clear || extra ? 0 : *value;
}

// The renumbered list; absent gives nothing.
std::optional<IdList> RemappedVectorEntry(const GameObject& object, HashKey key, const InstanceIdMap& map,
                                          bool clear, InstanceIdMap* extra)
{
    const IdList* list = FindVariable<IdList>(object, key);
    if (!list)
        return std::nullopt;
    IdList kept;
    kept.reserve(list->size());
    for (const uint32 id : *list)
    {
        const auto found = id ? map.find(id) : map.end();
        if (found != map.end())
        {
            kept.push_back(found->second);
            continue;
        }
        if (id && extra && !clear && IsKeptLocationObject(id))
        {
            kept.push_back(RemapId(id, *extra));
            continue;
        }
        if (id)
            ReportUnmapped(u"RemapInstanceVectorEntry", id, object);
        if (clear || (id && extra))
            continue;
        kept.push_back(id);
    }
    return kept;
}

// Where the renumbered values go: back into the object, or into the writer's overlay.
struct RemapSink
{
    GameObject* object = nullptr;
    ObjectVariableXML::Overlay* overlay = nullptr;

    void Value(HashKey key, uint32 value) const
    {
        if (object)
            *FindVariable<uint32>(*object, key) = value;
        else
            overlay->ids.emplace_back(key, value);
    }
    void List(HashKey key, IdList&& list) const
    {
        if (object)
            FindVariable<IdList>(*object, key)->swap(list);
        else
            overlay->idLists.emplace_back(key, std::move(list));
    }
};

void RemapInstanceVectorEntry(const GameObject& object, HashKey key, const InstanceIdMap& map, bool clear,
                              InstanceIdMap* extra, const RemapSink& sink)
{
    if (std::optional<IdList> list = RemappedVectorEntry(object, key, map, clear, extra))
        sink.List(key, std::move(*list));
}

// The variables one renumbering has done, by key: a mark per key with the renumbering's
// round, so that a look-up costs the same however many are done. A key beyond any name
// list's likely length (no name's key) goes into a short list instead.
class DoneKeys
{
public:
    void NextRound()
    {
        m_Others.clear();
        if (++m_uRound == 0)
        {
            std::fill(m_Rounds.begin(), m_Rounds.end(), 0);
            m_uRound = 1;
        }
    }
    // False when key was done already this round.
    bool Add(HashKey key)
    {
        const uint32 index = key.GetKey();
        if (index >= kMarkedKeys)
        {
            if (std::find(m_Others.begin(), m_Others.end(), key) != m_Others.end())
                return false;
            m_Others.push_back(key);
            return true;
        }
        if (index >= m_Rounds.size())
            m_Rounds.resize(static_cast<std::size_t>(index) + 1, 0);
        if (m_Rounds[index] == m_uRound)
            return false;
        m_Rounds[index] = m_uRound;
        return true;
    }

private:
    static constexpr uint32 kMarkedKeys = 1u << 20;
    STDvector<uint32> m_Rounds;
    STDvector<HashKey> m_Others;
    uint32 m_uRound = 0;
};

// The object lists of the need codes the object carries that point at objects.
void RemapNeeds(const GameObject& object, const InstanceIdMap& map, bool clear, InstanceIdMap* extra,
                DoneKeys& done, const RemapSink& sink)
{
    for (int32 code = 1; code < NeedCodes::kCount; ++code)
    {
        const NeedCode need = static_cast<NeedCode>(code);
        if (!NeedCodes::IsListNeed(need) ||
            !object.HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, need)))
            continue;
        const HashKey list = NeedCodes::GetKey(NeedCodes::kKeyList, need);
        if (!done.Add(list))
            continue;
        RemapInstanceVectorEntry(object, list, map, clear, extra, sink);
    }
}
} // namespace

bool HoldsInstanceIds(const GameObject& object, HashKey key)
{
    const RemapFlags flags(object);
    for (const RemapRow& row : kRemapRows)
    {
        if (!flags.Applies(row.when))
            continue;
        if (row.key == key)
            return true;
        if (row.key != LISTPLAYACTOR)
            continue;
        for (int32 code = 1; code < NeedCodes::kCount; ++code)
        {
            const NeedCode need = static_cast<NeedCode>(code);
            if (NeedCodes::IsListNeed(need) && NeedCodes::GetKey(NeedCodes::kKeyList, need) == key &&
                object.HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, need)))
                return true;
        }
    }
    return false;
}

RemapReportBatch::RemapReportBatch() : m_bOuter(!Batch().active)
{
    if (m_bOuter)
    {
        Batch() = UnmappedBatch{};
        Batch().active = true;
    }
}

RemapReportBatch::~RemapReportBatch()
{
    if (!m_bOuter)
        return;
    UnmappedBatch batch = std::move(Batch());
    Batch() = UnmappedBatch{};
    if (batch.first.empty())
        return;
    if (batch.more > 0)
        batch.first += u"\n" + ToWide(std::to_string(batch.more)) + u" more ids could not be remapped (" +
                       ToWide(std::to_string(batch.objects)) + u" objects in all).";
    ErrorAt(u"InstanceRemap", __LINE__)->Console(batch.first);
}

uint32 RemapId(uint32 id, InstanceIdMap& extra)
{
    if (id == 0)
        return 0;
    const auto found = extra.find(id);
    if (found != extra.end())
        return found->second;
    const uint32 number = RemapIdCounter()++;
    extra.emplace(id, number);
    return number;
}

namespace
{
// Each row's variable is read once and written once, so the values may go back into the
// object they are read from.
void RemapRows(const GameObject& object, const InstanceIdMap& map, bool clear, InstanceIdMap* extra,
               const RemapSink& sink)
{
    const RemapFlags flags(object);
    // A list named twice (the fence list of an animal that is a visitor too) is renumbered
    // once: a second pass would map the new numbers again. Kept from call to call: a save
    // renumbers every object it writes.
    thread_local DoneKeys done;
    done.NextRound();
    for (const RemapRow& row : kRemapRows)
    {
        if (!flags.Applies(row.when))
            continue;
        if (row.key == LISTPLAYACTOR)
            RemapNeeds(object, map, clear, extra, done, sink);
        if (!done.Add(row.key))
            continue;
        // The profile writer (an extra map given) numbers the links to the location's kept
        // objects, so that the load finds them again, and drops every other id it cannot
        // map; elsewhere the marked variables lose an id without a mapping.
        const bool clearing = clear || (row.alwaysClear && !extra);
        if (row.list)
            RemapInstanceVectorEntry(object, row.key, map, clearing, extra, sink);
        else if (const std::optional<uint32> value = RemappedEntry(object, row.key, map, clearing, extra))
            sink.Value(row.key, *value);
    }
}
} // namespace

void RemapInstanceEntries(GameObject& object, const InstanceIdMap& map, bool clear, InstanceIdMap* extra)
{
    RemapRows(object, map, clear, extra, RemapSink{&object, nullptr});
}

void RemapInstanceOverlay(const GameObject& object, const InstanceIdMap& map, InstanceIdMap& extra,
                          ObjectVariableXML::Overlay& overlay)
{
    RemapRows(object, map, false, &extra, RemapSink{nullptr, &overlay});
}

bool NeedsRuntimeReset(const GameObject& object)
{
    return object.GetBoolVariable(ACTOR) || object.GetBoolVariable(WAY) || object.GetBoolVariable(WAYPOINT);
}

namespace
{
template <class T, VariableType V = VariableTypeOf<T>()>
void ResetRuntimeValue(GameObject& object, HashKey key, const T& value)
{
    if (T* variable = FindVariable<T, V>(object, key))
        *variable = value;
}

// Empties the list of key, whatever its element type.
template <std::size_t... I> void ResetRuntimeList(GameObject& object, HashKey key, std::index_sequence<I...>)
{
    auto empty = [&](auto& table)
    {
        const auto found = table.find(key);
        if (found != table.end())
            found->second.m_Value.clear();
    };
    (empty(object.GetTable<static_cast<VariableType>(VAR_LONG_VECTOR + I)>()), ...);
}

void ResetRuntimeList(GameObject& object, HashKey key)
{
    ResetRuntimeList(object, key, std::make_index_sequence<VAR_POSITION_VECTOR - VAR_LONG_VECTOR + 1>());
}

// A working list: the list, its value list (name + "VALUE") and its position (name + "POS").
void ResetWorkingList(GameObject& object, const char* name)
{
    const String list(name);
    ResetRuntimeList(object, HashKey(list));
    ResetRuntimeList(object, HashKey(list + "value"));
    ResetRuntimeValue<uint32>(object, HashKey(list + "pos"), 0);
}

struct ResetRow
{
    RemapWhen when;
    const char* lists[8];
};

// The working lists by the kind of actor they belong to; kRemapAlways means every actor,
// kRemapLiving here the animals, visitors, passengers, staff and vehicles.
const ResetRow kResetRows[] = {
    {kRemapAlways, {"listdoor", "listroofing"}},
    {kRemapLiving,
     {"needlist", "listrockside", "listwaterside", "listswimwater", "listmud", "listlawn", "listwateractor",
      "listfleshactor"}},
    {kRemapLiving,
     {"listfishactor", "listinsectactor", "listmilkactor", "listeatactor", "listplayactor",
      "listcleanotheractor", "liststrokeactor", "listcopulateactor"}},
    {kRemapLiving, {"listparentactor", "newinteractorlist", "listescape", "newcelllist"}},
    {kRemapAnimal, {"listherd", "listfence"}},
    {kRemapVisitor, {"listwayside", "listrideactor", "listfeedforageactor", "listwatchactor", "lastwaycelllist"}},
    {kRemapStaff, {"listworkactor", "listworkcell"}},
};
} // namespace

void ResetActorRuntimeState(GameObject& object)
{
    if (object.GetBoolVariable(ACTOR))
    {
        AppGameObject::SettleStateChange(object);
        ResetRuntimeValue(object, COLLIDING, false);
        ResetRuntimeValue<int32, VAR_INT>(object, OBJECTSCANCENTER, -1);
        ResetRuntimeValue<int32, VAR_INT>(object, COLLIDERSCANCENTER, -1);
        ResetRuntimeList(object, COLLIDERLIST);
        ResetRuntimeValue<uint32>(object, WAYID, 0);
        ResetRuntimeValue<uint16>(object, WAYCURRENTWAYPOINT, 65535);
        ResetRuntimeValue<uint16>(object, WAYLASTWAYPOINT, 65535);
        ResetRuntimeValue(object, INDICATIONLAYERGEOMVISUALISATION, WString());
        ResetRuntimeValue(object, INDICATIONOBJECTVISUALISATION, WString());
        ResetRuntimeValue<uint16>(object, LASTWAYPOINTACTIONKEYRESET, 0);
        ResetRuntimeValue<int32>(object, LASTWAYPOINTACTIONKEY, 0);
        // What the object scan found is found again by the next scan, for every actor: an avatar
        // or an airplane keeps it for no one, and a stored id of an object the store does not
        // hold (one made in the location at run time) would name another object once loaded.
        ResetRuntimeList(object, NEWINTERACTORLIST);
        ResetRuntimeList(object, NEWCELLLIST);
        RemapFlags flags(object);
        flags.living = object.GetBoolVariable(ANIMAL) || flags.visitor || flags.staff ||
                       object.GetBoolVariable(VEHICLE);
        for (const ResetRow& row : kResetRows)
            if (flags.Applies(row.when))
                for (const char* list : row.lists)
                    if (list)
                        ResetWorkingList(object, list);
        if (object.GetBoolVariable(RIOTER))
            ResetWorkingList(object, "listfence");
    }
    if (object.GetBoolVariable(WAY))
        ResetRuntimeList(object, WAYPOINTLIST);
    if (object.GetBoolVariable(WAYPOINT))
        ResetRuntimeValue<uint32>(object, WAYPARENTID, 0);
}
