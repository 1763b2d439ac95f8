#pragma once
// The hash map keyed by HashKey that holds the typed variables of game objects and other
// per-key tables. A key's bucket is its value modulo the (prime) bucket count; a lookup
// that misses yields end(), and indexing a missing key inserts a default value.
#include <unordered_map>

#include "base/gameobject/HashKey.h"
#include "base/utils/StrAllocator.h"

template <class T>
using HashKeyMap = std::unordered_map<HashKey, T, std::hash<HashKey>, std::equal_to<HashKey>,
                                      StrAllocator<std::pair<const HashKey, T>>>;
