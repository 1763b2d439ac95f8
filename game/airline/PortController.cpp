/*
 * Answers questions about airports by name, ignoring the case of A to Z, from one registry that
 * Clear replaces as a whole. Most lookups go through FindPort, which checks that the stored id
 * still belongs to that airport and registers or forgets the entry as needed, so even a plain
 * query can change the registry. RegisterPort fills in climate, continent and the curves to the
 * airport's targets; GetDistance adds missing curves when first asked. CreatePorts makes the
 * airports of the data folder and then gathers the statistics over all airports and their targets.
 */
#include "game/airline/PortController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/RouteManager.h"
#include "game/objects/AppGameObject.h"

namespace
{
// Airport names are keyed with A-Z folded to a-z. The keys are folded once when entered;
// queries are hashed and compared folded as they come, so a lookup copies no name.
char FoldAZ(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Has to fold exactly as FoldedEqual does: names that compare equal must hash equal, or a lookup
// would search the wrong bucket. The transparent tag lets the map be searched with a string_view.
struct FoldedHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const
    {
        std::size_t h = 14695981039346656037ull;
        // The cast to unsigned char keeps bytes above 127 from being sign-extended into the upper
        // bits.
        for (const char c : name)
            h = (h ^ static_cast<unsigned char>(FoldAZ(c))) * 1099511628211ull;
        return h;
    }
};

// Only A to Z are folded; other bytes, such as those of accented letters, must match exactly.
bool SameFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAZ(a[i]) != FoldAZ(b[i]))
            return false;
    return true;
}

struct FoldedEqual
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return SameFolded(a, b); }
};

// Keys are expected to be entered through PortKey; searches may use the name in any case.
template <class T> using FoldedMap = std::unordered_map<std::string, T, FoldedHash, FoldedEqual>;

struct PortRegistry
{
    // An unordered_map keeps references to its entries valid while others are added, which GetPort
    // and FindPort rely on when they hand entries out.
    FoldedMap<PortController::Port> ports;
    // The position of a name is its code, so the list may only grow at the end while entries hold
    // codes.
    STDvector<String> climates;
    STDvector<String> continents;
    // Sets by name, so every walk over a continent's airports is in one order.
    std::unordered_map<uint16, std::set<String>> continentPorts;
    // Keyed by start, then target; the way back is an entry of its own.
    FoldedMap<FoldedMap<PortController::Curve>> curves;
    PortController::Statistics statistics;
};

PortRegistry& Registry()
{
    static PortRegistry s_registry;
    return s_registry;
}

std::string PortKey(const String& name)
{
    const String lower = ToLowerAZ(std::string_view(name.data(), name.size()));
    return std::string(lower.data(), lower.size());
}

// The position of the object's name value in the list, appended when new.
uint16 NameCode(const GameObjectPtr& object, HashKey key, STDvector<String>& names)
{
    // An airport without the variable gets kNone and adds nothing to the list.
    if (!object || !object->HasVariable<String>(key))
        return PortController::kNone;
    const String& name = object->GetVariable<String>(key);
    // Compared with case, unlike airport names: two spellings of one name get two codes.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<uint16>(i);
    names.push_back(name);
    return static_cast<uint16>(names.size() - 1);
}

GameObjectPtr ObjectOfId(uint32 id)
{
    GameObjectPtr object;
    if (id && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// Whether the object's (wide) name is the airport name, folded; a name beyond ASCII takes
// the narrow conversion.
bool NamesPort(const GameObject& object, std::string_view name)
{
    const WString& wide = object.GetName();
    // Below 0x80 every character fits a char, so the comparison further down can cast without loss
    // and without building a converted string.
    if (std::any_of(wide.begin(), wide.end(), [](char16_t c) { return c >= 0x80; }))
        return SameFolded(ToNarrow(wide), name);
    if (wide.size() != name.size())
        return false;
    for (std::size_t i = 0; i < wide.size(); ++i)
        if (FoldAZ(static_cast<char>(wide[i])) != FoldAZ(name[i]))
            return false;
    return true;
}

// The location's airport object of that name with the lowest id, when there is one.
GameObjectPtr FindPortObject(std::string_view name)
{
    GameObject* chosen = nullptr;
    if (GameObjectManager::Exists())
        GameObjectManager::GetInstance()->VisitFlaggedObjects(PORT, [&](GameObject& port) {
            // Taking the lowest id makes the choice independent of the order in which the objects
            // are visited.
            if ((!chosen || port.GetId() < chosen->GetId()) && NamesPort(port, name))
                chosen = &port;
        });
    return GameObjectPtr(chosen);
}

// The entry's id still names that airport: a released airport's id can be given to another
// object, also to another airport.
bool IsPortObject(uint32 id, std::string_view name)
{
    const GameObject* object = id && GameObjectManager::Exists() ? GameObjectManager::GetInstance()->PeekObject(id)
                                                                   : nullptr;
    return object && object->GetBoolVariable(PORT) && NamesPort(*object, name);
}

// The registered entry, entering the location's airport of that name on first use and
// again when a location change replaced its object; null when there is none.
const PortController::Port* FindPort(const String& name)
{
    const std::string_view key(name.data(), name.size());
    auto found = Registry().ports.find(key);
    // A matching entry is not enough, because the object behind its id may be gone or replaced.
    if (found != Registry().ports.end() && IsPortObject(found->second.m_uId, key))
        return &found->second;
    const GameObjectPtr object = FindPortObject(key);
    if (!object)
    {
        // An airport gone with its location is no airport: its stale id could name another object.
        if (found != Registry().ports.end())
            Registry().ports.erase(found);
        return nullptr;
    }
    // The object's name folds to the same key, so the entry is there when it is looked up next.
    PortController::RegisterPort(object->GetId());
    // Searched again instead of using the earlier iterator: registering can add entries, and a
    // rehash makes iterators invalid.
    return &Registry().ports.find(key)->second;
}

GameObjectPtr PortObject(const String& name)
{
    const PortController::Port* port = FindPort(name);
    return port ? ObjectOfId(port->m_uId) : GameObjectPtr();
}

template <class T>
const STDvector<T>* ListOf(const GameObjectPtr& port, HashKey key)
{
    // Points into the object's own variable, so it must not be used once the object is gone or the
    // list has changed.
    return port && port->HasVariable<STDvector<T>>(key) ? &port->GetVariable<STDvector<T>>(key) : nullptr;
}

// The target's entry of one of the airport's lists parallel to its TARGETPORTNAMELIST; 0
// when the target or the entry is missing.
// A route's passenger counts are never below 0: a damaged airport entry's negative count is
// read as 0, told once per airport.
int32 PassengerCount(const String& port, int32 value)
{
    if (value >= 0)
        return value;
    ConsoleOncePerKey(u"PortController", __LINE__, u"Airport #: a negative route passenger count is read as 0",
                      ToWide(std::string_view(port.data(), port.size())));
    return 0;
}

int32 TargetEntry(const String& port, const String& target, HashKey list)
{
    // Kept in a local for the whole search, since both lists belong to this object.
    const GameObjectPtr object = PortObject(port);
    const STDvector<String>* names = ListOf<String>(object, TARGETPORTNAMELIST);
    const STDvector<int32>* values = ListOf<int32>(object, list);
    if (!names || !values)
        return 0;
    const std::string_view key(target.data(), target.size());
    // The lists are matched by position, and the loop stops at the shorter one. The first target
    // with the name decides.
    for (std::size_t i = 0; i < names->size() && i < values->size(); ++i)
        if (SameFolded((*names)[i], key))
            return PassengerCount(port, (*values)[i]);
    return 0;
}

bool GlobePosition(const GameObjectPtr& port, NiPoint3& out)
{
    if (!port || !port->HasVariable<NiPoint3>(GLOBEPOSITION))
        return false;
    out = port->GetVariable<NiPoint3>(GLOBEPOSITION);
    // Only x and y are tested because GetDistance uses only those two, as latitude and longitude.
    // On false the output may already have been written.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

PortController::Curve* FindCurve(const String& start, const String& target)
{
    // Searches with find, not with the index operator, so that asking does not enter empty curves.
    auto& curves = Registry().curves;
    const auto from = curves.find(std::string_view(start.data(), start.size()));
    if (from == curves.end())
        return nullptr;
    const auto to = from->second.find(std::string_view(target.data(), target.size()));
    return to == from->second.end() ? nullptr : &to->second;
}

bool IsWorldMapShown()
{
    return AirlineHost::Get()->GetStateName() == "worldmap";
}

void AddLink(const GameObjectPtr& object, uint32 id)
{
    bool added = false;
    if (!object->HasVariable<STDvector<uint32>>(LINKEDOBJECTS))
        object->AddVariable<STDvector<uint32>>("linkedobjects", &added);
    // Tested again because adding the variable may not have worked.
    if (object->HasVariable<STDvector<uint32>>(LINKEDOBJECTS))
        object->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).push_back(id);
}

// Markers are found by the airport's city in lower case, not by the airport's name.
WString MarkerName(const GameObjectPtr& port)
{
    const String city = port->HasVariable<String>(CITYNAME) ? port->GetVariable<String>(CITYNAME) : String();
    return ToWide(ToLowerAZ(std::string_view(city.data(), city.size())));
}

// The airport takes its marker's place on the world map and the two are linked.
void LinkToMarker(const GameObjectPtr& port)
{
    const GameObjectPtr found = PortController::FindWorldMapMarker(port);
    if (!found)
    {
        const WString marker = MarkerName(port);
        // The game goes on without the marker: a console record, not an error's end.
        ErrorAt(u"PortController", __LINE__)
            ->ConsoleFormat(u"could not get object 'location\\worldmap\\airport\\#' for airport #", marker,
                            port->GetName());
        return;
    }
    // A value is copied only when both objects have it; otherwise the airport keeps its own.
    for (HashKey key : {TRANSLATION, ROTATION})
        if (found->HasVariable<NiPoint3>(key) && port->HasVariable<NiPoint3>(key))
            port->GetVariable<NiPoint3>(key) = found->GetVariable<NiPoint3>(key);
    // Cleared so that the marker becomes the first link, which is the one UpdatePortIndication
    // reads.
    if (port->HasVariable<STDvector<uint32>>(LINKEDOBJECTS))
        port->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).clear();
    AddLink(port, found->GetId());
    AddLink(found, port->GetId());
}
} // namespace

void PortController::CreatePorts()
{
    PortRegistry& registry = Registry();
    GameObjectManager* manager = GameObjectManager::GetInstance();
    if (DataImpl::Exists())
    {
        const DataFolderName folder(u"port");
        for (uint32 i = 0, count = DATA()->GetEntryCount(folder); i < count; ++i)
        {
            const WString name = DATA()->GetEntryName(folder, i);
            // An airport that already exists is left alone, so a repeated call does not make it
            // twice.
            if (name.empty() || manager->FindObject(nullptr, u"port", name))
                continue;
            GameObjectPtr port;
            AppGameObject::CreateObject(port, name, u"port", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
            if (port)
                RegisterPort(port->GetId());
        }
    }
    STDvector<GameObjectPtr> ports;
    manager->GetFlaggedObjects(ports, PORT);
    // Ascending names: the reports and the running maxima come in one order whatever the ids.
    std::sort(ports.begin(), ports.end(),
              [](const GameObjectPtr& a, const GameObjectPtr& b) { return a->GetName() < b->GetName(); });
    // Summed in 64 bits, as many counts of up to 2147483647 would overflow 32.
    int64 sum = 0, pairs = 0;
    Statistics& statistics = registry.statistics;
    for (const GameObjectPtr& port : ports)
    {
        if (!port->GetBoolVariable(PORT))
            continue;
        const STDvector<String>* targets = ListOf<String>(port, TARGETPORTNAMELIST);
        if (!targets)
            continue;
        const String name = ToNarrow(port->GetName());
        for (const String& target : *targets)
        {
            const int32 there = GetMaxRoutePassengers(name, target);
            // A difference between the two directions is only reported; the statistics go on with
            // the count seen from this airport.
            if (there != GetMaxRoutePassengers(target, name))
                ErrorAt(u"PortController", __LINE__)
                    ->ConsoleFormat(u"targetportmaxnumroutepassengerlist inconsistency between ports # and #!",
                                    port->GetName(), ToWide(target));
            statistics.maxRoutePassengers = std::max(statistics.maxRoutePassengers, there);
            // A pair listed by both airports counts twice, once for each direction.
            sum += there;
            ++pairs;
            statistics.maxDistance = std::max(statistics.maxDistance, GetDistance(name, target));
            const RouteManager::MainRoute_t& pair = ROUTEMANAGER()->GetMainRoute(name, target);
            // An empty start airport marks a pair without a main route, which has no rent to
            // compare.
            if (!pair.startport.empty())
                statistics.maxRent = std::max(
                    statistics.maxRent,
                    RouteManager::CalcRent(ROUTEMANAGER()->GetMainRouteMaxPassengers(
                                               const_cast<RouteManager::MainRoute_t&>(pair)),
                                           pair.distance));
        }
    }
    // The average is rounded up: 10 passengers over 3 pairs give 3 plus 1, so 4. Without pairs the
    // earlier value stays.
    statistics.averageRoutePassengers =
        pairs ? static_cast<int32>(sum / pairs + (sum % pairs ? 1 : 0)) : statistics.averageRoutePassengers;
}

void PortController::RegisterPort(uint32 id)
{
    const GameObjectPtr port = ObjectOfId(id);
    if (!port)
        return;
    PortRegistry& registry = Registry();
    const String name = ToNarrow(port->GetName());
    // Enters the airport when it is new; otherwise the existing entry is updated in place.
    Port& entry = GetPort(name);
    // Must be set before the curves below. GetDistance looks up both airports and may register the
    // target, whose own targets can lead back here; with the id in place that lookup finds this
    // entry and the recursion ends.
    entry.m_uId = id;
    entry.m_uClimate = GetClimateCode(port);
    entry.m_uContinent = GetContinentCode(port);
    registry.continentPorts[entry.m_uContinent].insert(name);

    const STDvector<String>* targets = ListOf<String>(port, TARGETPORTNAMELIST);
    const STDvector<float>* amplitudes = ListOf<float>(port, TARGETPORTCURVEAMPLITUDELIST);
    for (std::size_t i = 0; targets && i < targets->size(); ++i)
    {
        const String& target = (*targets)[i];
        // May already have entered curves with a default bend in both directions; an amplitude of
        // the airport's list then replaces the one for this direction.
        const float distance = GetDistance(name, target);
        Curve& curve = registry.curves[PortKey(name)][PortKey(target)];
        curve.distance = distance;
        // A bend that is not a number draws a straight line.
        if (amplitudes && i < amplitudes->size())
            curve.amplitude = std::isfinite((*amplitudes)[i]) ? (*amplitudes)[i] : 0.0f;
    }

    if (!IsWorldMapShown())
        return;
    // Linking comes first, because the indication is written to the object the link names.
    LinkToMarker(port);
    UpdatePortIndication(port);
}

// Asking is enough to register an airport of the current location, or to drop an entry whose
// airport is gone.
uint32 PortController::HasPort(const String& name)
{
    return FindPort(name) ? 1 : 0;
}

// Unlike FindPort this checks no object and enters a blank entry for an unknown name, so HasPort
// is the way to ask whether an airport exists.
PortController::Port& PortController::GetPort(const String& name)
{
    return Registry().ports[PortKey(name)];
}

// The id holds only as long as the airport's object does; after a location change the name has to
// be asked again. 0 means no airport.
uint32 PortController::GetPortId(const String& name)
{
    const Port* port = FindPort(name);
    return port ? port->m_uId : 0;
}

void PortController::GetPortName(const GameObjectPtr& port, String& out)
{
    out = port ? ToNarrow(port->GetName()) : String();
}

// Codes are given in the order in which names are first seen, so a code says nothing once Clear
// has run.
uint16 PortController::GetClimateCode(const GameObjectPtr& port)
{
    return NameCode(port, CLIMATE, Registry().climates);
}

uint16 PortController::GetContinentCode(const GameObjectPtr& port)
{
    return NameCode(port, CONTINENTNAME, Registry().continents);
}

String PortController::GetClimateName(const String& name)
{
    const Port* port = FindPort(name);
    // The size check keeps a code without a list entry from reading past the end; the result is
    // then an empty name.
    return port && port->m_uClimate < Registry().climates.size() ? Registry().climates[port->m_uClimate] : String();
}

String PortController::GetContinentName(const String& name)
{
    const Port* port = FindPort(name);
    return port && port->m_uContinent < Registry().continents.size() ? Registry().continents[port->m_uContinent]
                                                                       : String();
}

const std::set<String>& PortController::GetContinentPorts(uint16 continent)
{
    // A shared empty set allows returning a reference for a continent nobody has registered.
    static const std::set<String> s_none;
    const auto found = Registry().continentPorts.find(continent);
    return found == Registry().continentPorts.end() ? s_none : found->second;
}

STDvector<String> PortController::GetPortNames()
{
    STDvector<String> names;
    // Entries whose airport is gone are passed over, not erased, as erasing inside this loop would
    // invalidate it. The names come from the objects, so they keep their original case. Only
    // airports registered so far are listed.
    for (const auto& [key, port] : Registry().ports)
        if (IsPortObject(port.m_uId, key))
            names.push_back(ToNarrow(ObjectOfId(port.m_uId)->GetName()));
    // The map has no fixed order; sorting makes a random index mean the same airport each time.
    std::sort(names.begin(), names.end());
    return names;
}

// The set includes the airport itself, so a caller looking for a neighbour has to skip it.
const std::set<String>& PortController::GetPortsOnContinent(const String& name)
{
    const Port* port = FindPort(name);
    return GetContinentPorts(port ? port->m_uContinent : kNone);
}

int32 PortController::GetMaxRoutePassengers(const String& port, const String& target)
{
    return TargetEntry(port, target, TARGETPORTMAXNUMROUTEPASSENGERLIST);
}

int32 PortController::GetNumRoutePassengers(const String& port, const String& target)
{
    return TargetEntry(port, target, TARGETPORTNUMROUTEPASSENGERLIST);
}

int32 PortController::GetTotalMaxRoutePassengers(const String& port)
{
    const STDvector<int32>* maxima = ListOf<int32>(PortObject(port), TARGETPORTMAXNUMROUTEPASSENGERLIST);
    // Added up in 64 bits and capped at the end: two counts of 2000000000 give 2147483647 instead
    // of a negative total.
    int64 sum = 0;
    for (std::size_t i = 0; maxima && i < maxima->size(); ++i)
        sum += PassengerCount(port, (*maxima)[i]);
    return static_cast<int32>(std::min<int64>(sum, std::numeric_limits<int32>::max()));
}

int32 PortController::GetPortDepartureDelay(const String& port, int32 playerNumber, STDvector<String>* events)
{
    // Player numbers 0 to 3 pick the variables of users 1 to 4.
    static const HashKey kDelays[] = {PORTDEPARTUREDELAYUSER1, PORTDEPARTUREDELAYUSER2, PORTDEPARTUREDELAYUSER3,
                                      PORTDEPARTUREDELAYUSER4};
    const GameObjectPtr object = PortObject(port);
    // The events are filled in before the player is checked, so a caller with player -1 still gets
    // them, along with a delay of 0. An airport that is not found empties the list.
    if (events)
    {
        const STDvector<String>* list = ListOf<String>(object, PORTEVENTLIST);
        *events = list ? *list : STDvector<String>();
    }
    if (!object || playerNumber < 0 || playerNumber > 3 || !object->HasVariable<int32>(kDelays[playerNumber]))
        return 0;
    // A negative stored delay counts as none.
    return std::max(0, object->GetVariable<int32>(kDelays[playerNumber]));
}

float PortController::GreatCircleDistance(float latitude1, float longitude1, float latitude2, float longitude2)
{
    // A position that is not a number would pass through every step below, since clamp does not
    // remove a NaN.
    if (!std::isfinite(latitude1) || !std::isfinite(longitude1) || !std::isfinite(latitude2) ||
        !std::isfinite(longitude2))
        return 0.0f;
    constexpr float kPi = 3.14159265358979323846f;
    constexpr float kOver180 = 0.0055555557f;
    const auto radians = [](float degrees) { return degrees * kPi * kOver180; };
    // Sine and cosine are computed in double and rounded to float at once, so the sums that follow
    // work on float values.
    const auto sinf = [](float v) { return static_cast<float>(std::sin(static_cast<double>(v))); };
    const auto cosf = [](float v) { return static_cast<float>(std::cos(static_cast<double>(v))); };
    const float phi1 = radians(latitude1), phi2 = radians(latitude2);
    const float lambda = radians(longitude1) - radians(longitude2);
    // The cosine of the angle between the two positions, by the spherical law of cosines.
    float cosine = sinf(phi1) * sinf(phi2) + cosf(phi1) * cosf(phi2) * cosf(lambda);
    // Rounding can leave -1..1 for equal or antipodal positions, where acos has no value.
    cosine = std::clamp(cosine, -1.0f, 1.0f);
    // The angle in radians times the radius 6370 is the arc length: opposite points are about
    // 20012 apart, and points a quarter circle apart about 10006.
    return 6370.0f * static_cast<float>(std::acos(static_cast<double>(cosine)));
}

float PortController::GetDistance(const String& start, const String& target)
{
    // The main route's distance comes first, then a curve already entered, and only then the globe
    // positions.
    const RouteManager::MainRoute_t& pair = ROUTEMANAGER()->GetMainRoute(start, target);
    if (!pair.startport.empty())
        return pair.distance;
    if (const Curve* curve = FindCurve(start, target))
        return curve->distance;
    NiPoint3 a, b;
    // Returns before a curve is entered here, so a missing position does not leave a made-up
    // distance behind in this step.
    if (!GlobePosition(PortObject(start), a) || !GlobePosition(PortObject(target), b))
        return 0.0f;
    const float distance = GreatCircleDistance(a.x, a.y, b.x, b.y);
    // A bend the data gave either way stays: only new entries take the default one.
    auto& curves = Registry().curves;
    // The two directions get opposite bends, because left and right swap when the line is followed
    // from the other end.
    for (const auto& [from, to, bend] : {std::tuple(PortKey(start), PortKey(target), 0.05f),
                                         std::tuple(PortKey(target), PortKey(start), -0.05f)})
    {
        // try_emplace leaves an existing curve as it is; the next line then updates just its
        // distance, so both directions agree.
        const auto [curve, added] = curves[from].try_emplace(to, Curve{distance, bend});
        curve->second.distance = distance;
    }
    return distance;
}

// Returns a copy, or a default curve for a pair not entered yet. Nothing is computed here, so
// GetDistance has to have run for the pair if its distance matters.
PortController::Curve PortController::GetCurve(const String& start, const String& target)
{
    const Curve* curve = FindCurve(start, target);
    return curve ? *curve : Curve();
}

GameObjectPtr PortController::FindWorldMapMarker(const GameObjectPtr& port)
{
    GameObjectPtr marker;
    if (port && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->FindObject(&marker, u"location\\worldmap\\airport", MarkerName(port));
    return marker;
}

void PortController::UpdatePortIndication(const GameObjectPtr& port)
{
    // Every airport update asks: the airport's own lists first, the state's name last.
    const STDvector<String>* events = ListOf<String>(port, PORTEVENTLIST);
    const STDvector<uint32>* links = ListOf<uint32>(port, LINKEDOBJECTS);
    if (!events || events->empty() || !links || links->empty())
        return;
    // The airport flag is checked again, and a server is skipped because only a shown world map
    // has use for the text.
    if (!port->GetBoolVariable(PORT) || AirlineHost::Get()->IsServer() || !IsWorldMapShown())
        return;
    // The first link is the marker, as LinkToMarker cleared the list before adding it.
    const GameObjectPtr marker = ObjectOfId(links->front());
    // The event added last is the one shown: of two events, the second.
    if (marker && marker->HasVariable<WString>(INDICATIONOBJECTVISUALISATION))
        marker->GetVariable<WString>(INDICATIONOBJECTVISUALISATION) = ToWide(events->back());
}

const PortController::Statistics& PortController::GetPortStatistics()
{
    return Registry().statistics;
}

// Ends every reference and pointer handed out from the registry. The airport objects stay, so the
// next lookup by name registers them afresh.
void PortController::Clear()
{
    Registry() = PortRegistry();
}
