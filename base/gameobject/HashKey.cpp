#include "base/gameobject/HashKey.h"

#include <type_traits>

#include "base/gameobject/HashKeyCache.h"
#include "base/utils/StringConversion.h"

// Keys travel as plain 32-bit numbers in messages and record files.
static_assert(sizeof(HashKey) == sizeof(uint32));
static_assert(std::is_trivially_copyable_v<HashKey>);

HashKey::HashKey(String name) : m_uKey(HashKeyCache::GetKey(ToLowerAZ(name).c_str()).GetKey()) {}
