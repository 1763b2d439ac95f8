#pragma once
// The process-wide registry of interned names. A name's key is its position in the name
// list; names are only ever appended, so keys stay valid for the whole run. The 1,125
// names of the vocabulary are registered first, in their fixed order, whenever the
// registry is created (also at start-up, before main), so they keep the same numbers
// in every run.
#include <memory>
#include <string_view>

#include "base/gameobject/HashKey.h"
#include "base/utils/Singleton.h"

class HashKeyCache : public Singleton<HashKeyCache>
{
public:
    // Creates the registry on first use; "bad allocation" when memory runs out.
    static HashKeyCache* GetInstance();

    // Exact, case-sensitive lookup; an unknown name is appended and gets the next key.
    static HashKey GetKey(const char* name);
    static HashKey GetKey(std::string_view name);
    // The registered name of key; the empty string for a key that names nothing.
    static const String& GetName(HashKey key);
    // The key of name through kept, a key found for it before: kept is used again while it
    // still names name, which costs a comparison where a lookup hashes the name; else it is
    // looked up and kept anew (a registry made again numbers the later names afresh).
    static HashKey GetKeptKey(HashKey& kept, std::string_view name);
    // The registries made so far in the process: keys kept from one hold while this stays.
    static uint32 GetRegistryCount() { return s_uRegistries; }
    // A key as it travels between processes, which number their names each in their own
    // order: the FNV-1a hash of its name with the letters A to Z lower-cased. kNone for the
    // key of no name and for a name refused at registration because another name (not one
    // differing only in case) took its hash first, or whose hash is kNone.
    static uint32 GetWireHash(HashKey key);
    // The key whose name travels as hash (of names differing only in case, the lower-case
    // one, else the first); false for a hash no registered name has, and for kNone.
    static bool FindWireHash(uint32 hash, HashKey* out);
    // Bytes held for the names and their keys, for the start-up log.
    static uint32 GetSize();
    static uint32 GetSizeInBytes() { return GetSize(); }

private:
    friend class Singleton<HashKeyCache>;
    HashKeyCache();
    ~HashKeyCache() override;

    HashKey Register(std::string_view name);

    static inline uint32 s_uRegistries = 0;

    struct Names;
    std::unique_ptr<Names> m_pNames;
};
