#include "game/airline/PortController.h"

#include <unordered_map>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"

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

bool ObjectExists(uint32 id)
{
    return GameObjectManager::Exists() && GameObjectManager::GetInstance()->GetObject(id, nullptr);
}

// The registered entry, registering the location's airport of that name on first use and
// again when a location change replaced its object.
const PortController::Port* FindPort(const String& name)
{
    const std::string key = PortKey(name);
    auto found = Registry().ports.find(key);
    if (found == Registry().ports.end() || !ObjectExists(found->second.m_uId))
    {
        if (found != Registry().ports.end())
        {
            PortController::RegisterPort(FindPortObject(key));
            return &found->second;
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
    return Registry().ports.count(PortKey(name)) ? 1 : 0;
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
