#include "base/gameobject/HashKeyCache.h"

#include <bit>
#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"

namespace
{
// The FNV-1a hash of name with A to Z lower-cased, and whether name has no such capital.
uint32 WireHashOf(std::string_view name, bool* lowerCase)
{
    uint32 hash = 2166136261u;
    *lowerCase = true;
    for (char c : name)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
            *lowerCase = false;
        }
        hash = (hash ^ static_cast<uint8>(c)) * 16777619u;
    }
    return hash;
}

bool SameLowerCased(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// Created before main so that the registry is registered for teardown ahead of every
// system and is destroyed after all of them.
[[maybe_unused]] const HashKeyCache* const s_pStartUpCache = HashKeyCache::GetInstance();
} // namespace

// The list is a deque so that a name handed out by GetName stays valid while later
// names are appended. The index is open addressing over the names' keys: a slot holds a
// key + 1 (0 when empty), and each name's hash is kept beside the list, so that a lookup
// hashes once, compares only names of its hash, and growing hashes nothing again.
struct HashKeyCache::Names
{
    std::deque<String, StrAllocator<String>> list;
    std::vector<std::size_t> hashes; // by key
    // By key: the list's names, for the kept-key test, which a fill runs for every variable.
    std::vector<std::string_view> views;
    std::vector<uint32> slots;       // a power of two in size, at most half full
    std::vector<uint32> wire;        // by key: its wire hash, or kNone when refused
    std::unordered_map<uint32, uint32> byWire;

    void Rehash(std::size_t size)
    {
        std::vector<uint32> grown(size, 0);
        const std::size_t mask = size - 1;
        for (std::size_t key = 0; key < hashes.size(); ++key)
        {
            std::size_t at = hashes[key] & mask;
            while (grown[at] != 0)
                at = (at + 1) & mask;
            grown[at] = static_cast<uint32>(key + 1);
        }
        slots.swap(grown);
    }
};

HashKeyCache::HashKeyCache() : m_pNames(std::make_unique<Names>())
{
    ++s_uRegistries;
    // The code tables register several thousand more names at start-up; room for them up front
    // spares the index its growth on the way.
    constexpr std::size_t kStartUpNames = 8192;
    m_pNames->hashes.reserve(kHashKeyVocabularySize + kStartUpNames);
    m_pNames->views.reserve(kHashKeyVocabularySize + kStartUpNames);
    m_pNames->wire.reserve(kHashKeyVocabularySize + kStartUpNames);
    m_pNames->byWire.reserve(kHashKeyVocabularySize + kStartUpNames);
    m_pNames->Rehash(std::bit_ceil(2 * (kHashKeyVocabularySize + kStartUpNames)));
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
    Names& names = *m_pNames;
    const std::size_t hash = std::hash<std::string_view>{}(name);
    std::size_t mask = names.slots.size() - 1;
    std::size_t at = hash & mask;
    for (; names.slots[at] != 0; at = (at + 1) & mask)
    {
        const uint32 key = names.slots[at] - 1;
        if (names.hashes[key] == hash && names.list[key] == name)
            return HashKey(key);
    }
    const std::size_t key = names.list.size();
    // Everything that may fail comes before the name is added: the registry stays as it was.
    if (2 * (key + 1) > names.slots.size())
    {
        names.Rehash(2 * names.slots.size());
        mask = names.slots.size() - 1;
        for (at = hash & mask; names.slots[at] != 0;)
            at = (at + 1) & mask;
    }
    if (names.hashes.size() == names.hashes.capacity())
    {
        names.hashes.reserve(2 * names.hashes.size() + 1);
        names.views.reserve(2 * names.views.size() + 1);
        names.wire.reserve(2 * names.wire.size() + 1);
    }
    bool lowerCase = true;
    uint32 wire = WireHashOf(name, &lowerCase);
    bool taken = false;
    if (wire != HashKey::kNone)
    {
        const auto [found, added] = names.byWire.try_emplace(wire, static_cast<uint32>(key));
        if (!added && SameLowerCased(names.list[found->second], name))
        {
            // The same name on the wire: it arrives as its lower-case spelling.
            if (lowerCase)
                found->second = static_cast<uint32>(key);
        }
        else if (!added)
            taken = true;
    }
    else
        taken = true;
    if (taken)
    {
        // A peer would read the other name: this one does not travel.
        ErrorAt(u"HashKeyCache", __LINE__)
            ->ConsoleFormat(u"The name # cannot travel: its hash # is taken", ToWide(String(name)), wire);
        wire = HashKey::kNone;
    }
    names.list.emplace_back(name);
    names.views.push_back(names.list.back());
    names.hashes.push_back(hash);
    names.wire.push_back(wire);
    names.slots[at] = static_cast<uint32>(key + 1);
    return HashKey(static_cast<uint32>(key));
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

HashKey HashKeyCache::GetKeptKey(HashKey& kept, std::string_view name)
{
    const auto& views = GetInstance()->m_pNames->views;
    if (kept.GetKey() < views.size() && views[kept.GetKey()] == name)
        return kept;
    kept = GetKey(name);
    return kept;
}

uint32 HashKeyCache::GetWireHash(HashKey key)
{
    const auto& wire = GetInstance()->m_pNames->wire;
    return key.GetKey() < wire.size() ? wire[key.GetKey()] : HashKey::kNone;
}

bool HashKeyCache::FindWireHash(uint32 hash, HashKey* out)
{
    const auto& byWire = GetInstance()->m_pNames->byWire;
    const auto found = byWire.find(hash);
    if (found == byWire.end())
        return false;
    *out = HashKey(found->second);
    return true;
}

uint32 HashKeyCache::GetSize()
{
    uint32 bytes = 0;
    for (const String& name : GetInstance()->m_pNames->list)
        bytes += static_cast<uint32>(name.size() + sizeof(uint32));
    return bytes;
}
