#include "game/airline/PortController.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"

namespace
{
struct PortRegistry
{
    std::unordered_map<std::string, PortController::Port> ports;
    STDvector<String> climates;
    STDvector<String> continents;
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

// PortKey (a) == PortKey (b), without making either key: asked per line drawn on the map.
bool SamePortName(const String& a, const String& b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The position of the object's name value in the list, appended when new.
uint16 NameCode(const GameObjectPtr& object, HashKey key, STDvector<String>& names)
{
    if (!object->HasVariable<String>(key))
        return PortController::kNone;
    const String& name = object->GetVariable<String>(key);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<uint16>(i);
    names.push_back(name);
    return static_cast<uint16>(names.size() - 1);
}

// The location's airport object of that name, when there is one.
GameObjectPtr FindPortObject(const std::string& key)
{
    STDvector<GameObjectPtr> ports;
    if (GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetFlaggedObjects(ports, PORT);
    for (const GameObjectPtr& port : ports)
        if (PortKey(ToNarrow(port->GetName())) == key)
            return port;
    return GameObjectPtr();
}

// The entry's id still names that airport: a released airport's id can be given to another
// object, also to another airport.
bool IsPortObject(uint32 id, const std::string& key)
{
    GameObjectPtr object;
    return GameObjectManager::Exists() && GameObjectManager::GetInstance()->GetObject(id, &object) && object &&
           object->GetBoolVariable(PORT) && PortKey(ToNarrow(object->GetName())) == key;
}

// The registered entry, registering the location's airport of that name on first use and
// again when a location change replaced its object.
const PortController::Port* FindPort(const String& name)
{
    const std::string key = PortKey(name);
    auto found = Registry().ports.find(key);
    if (found == Registry().ports.end() || !IsPortObject(found->second.m_uId, key))
    {
        if (found != Registry().ports.end())
        {
            // An airport gone with its location is no airport: its stale id could name another object.
            if (PortController::RegisterPort(FindPortObject(key)))
                return &found->second;
            Registry().ports.erase(found);
            return nullptr;
        }
        if (!PortController::RegisterPort(FindPortObject(key)))
            return nullptr;
        found = Registry().ports.find(key);
    }
    return &found->second;
}
} // namespace

bool PortController::RegisterPort(const GameObjectPtr& port)
{
    if (!port)
        return false;
    PortRegistry& registry = Registry();
    Port& entry = registry.ports[PortKey(ToNarrow(port->GetName()))];
    entry.m_uId = port->GetId();
    entry.m_uClimate = NameCode(port, CLIMATE, registry.climates);
    entry.m_uContinent = NameCode(port, CONTINENTNAME, registry.continents);
    return true;
}

uint32 PortController::HasPort(const String& name)
{
    return FindPort(name) ? 1 : 0;
}

GameObjectPtr PortController::GetPortObject(const String& name)
{
    const Port* port = FindPort(name);
    GameObjectPtr object;
    if (port && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(port->m_uId, &object);
    return object;
}

void PortController::GetClimateName(String& out, const String& name)
{
    out.clear();
    const Port* port = FindPort(name);
    if (port && port->m_uClimate < Registry().climates.size())
        out = Registry().climates[port->m_uClimate];
}

void PortController::Clear()
{
    Registry() = PortRegistry();
}

namespace
{
constexpr double kEarthRadiusKm = 6371.0;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

bool GlobePosition(const GameObjectPtr& port, double& longitude, double& latitude)
{
    if (!port || !port->HasVariable<NiPoint3>(GLOBEPOSITION))
        return false;
    const NiPoint3& globe = port->GetVariable<NiPoint3>(GLOBEPOSITION);
    if (!std::isfinite(globe.x) || !std::isfinite(globe.y))
        return false;
    longitude = globe.x * kRadiansPerDegree;
    latitude = globe.y * kRadiansPerDegree;
    return true;
}
} // namespace

float PortController::GetDistance(const String& start, const String& target)
{
    return GetDistance(GetPortObject(start), GetPortObject(target));
}

float PortController::GetDistance(const GameObjectPtr& start, const GameObjectPtr& target)
{
    double lon1 = 0.0, lat1 = 0.0, lon2 = 0.0, lat2 = 0.0;
    if (!GlobePosition(start, lon1, lat1) || !GlobePosition(target, lon2, lat2))
        return 0.0f;
    // Haversine: stable for near and antipodal points alike.
    const double sinLat = std::sin((lat2 - lat1) * 0.5);
    const double sinLon = std::sin((lon2 - lon1) * 0.5);
    const double h = sinLat * sinLat + std::cos(lat1) * std::cos(lat2) * sinLon * sinLon;
    return static_cast<float>(2.0 * kEarthRadiusKm * std::asin(std::sqrt(std::min(1.0, h))));
}

float PortController::GetCurveAmplitude(const String& start, const String& target)
{
    return GetCurveAmplitude(GetPortObject(start), target);
}

float PortController::GetCurveAmplitude(const GameObjectPtr& port, const String& target)
{
    if (!port || !port->HasVariable<STDvector<String>>(TARGETPORTNAMELIST) ||
        !port->HasVariable<STDvector<float>>(TARGETPORTCURVEAMPLITUDELIST))
        return 0.0f;
    const STDvector<String>& names = port->GetVariable<STDvector<String>>(TARGETPORTNAMELIST);
    const STDvector<float>& amplitudes = port->GetVariable<STDvector<float>>(TARGETPORTCURVEAMPLITUDELIST);
    for (std::size_t i = 0; i < names.size() && i < amplitudes.size(); ++i)
        if (SamePortName(names[i], target))
            return std::isfinite(amplitudes[i]) ? amplitudes[i] : 0.0f;
    return 0.0f;
}
