#include "base/gameobject/HashKeyCache.h"

#include <deque>
#include <string_view>
#include <unordered_map>

#include "base/gameobject/HashKeyVocabulary.h"

namespace
{
// Created before main so that the registry is registered for teardown ahead of every
// system and is destroyed after all of them.
[[maybe_unused]] const HashKeyCache* const s_pStartUpCache = HashKeyCache::GetInstance();
} // namespace

// The list is a deque so that a name handed out by GetName stays valid while later
// names are appended; the index views the list's own texts.
struct HashKeyCache::Names
{
    std::deque<String, StrAllocator<String>> list;
    std::unordered_map<std::string_view, uint32, std::hash<std::string_view>, std::equal_to<std::string_view>,
                       StrAllocator<std::pair<const std::string_view, uint32>>>
        index;
};

HashKeyCache::HashKeyCache() : m_pNames(std::make_unique<Names>())
{
    // The code tables register several thousand more names at start-up; room for them up front
    // spares the index its rehashes on the way.
    constexpr std::size_t kStartUpNames = 8192;
    m_pNames->index.reserve(kHashKeyVocabularySize + kStartUpNames);
    for (const char* name : g_hashKeyVocabulary)
        Register(name);
}

HashKeyCache::~HashKeyCache() = default;

HashKeyCache* HashKeyCache::GetInstance()
{
    return Instance();
}

HashKey HashKeyCache::Register(std::string_view name)
{
    const auto found = m_pNames->index.find(name);
    if (found != m_pNames->index.end())
        return HashKey(found->second);
    const uint32 key = static_cast<uint32>(m_pNames->list.size());
    m_pNames->list.emplace_back(name);
    try
    {
        m_pNames->index.emplace(std::string_view(m_pNames->list.back()), key);
    }
    catch (...)
    {
        m_pNames->list.pop_back();
        throw;
    }
    return HashKey(key);
}

HashKey HashKeyCache::GetKey(const char* name)
{
    return GetInstance()->Register(name ? std::string_view(name) : std::string_view());
}

HashKey HashKeyCache::GetKey(std::string_view name)
{
    return GetInstance()->Register(name);
}

const String& HashKeyCache::GetName(HashKey key)
{
    // Never destroyed, so names can still be asked for while the process exits.
    static const String* const s_pEmpty = new String();
    const auto& list = GetInstance()->m_pNames->list;
    return key.GetKey() < list.size() ? list[key.GetKey()] : *s_pEmpty;
}

uint32 HashKeyCache::GetSize()
{
    uint32 bytes = 0;
    for (const String& name : GetInstance()->m_pNames->list)
        bytes += static_cast<uint32>(name.size() + sizeof(uint32));
    return bytes;
}
