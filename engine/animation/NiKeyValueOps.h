#pragma once
// What the key classes' kinds share, for a key record Key whose value is the member Field:
// the interpolation output, a key's value, step interpolation and the key comparison.
#include <type_traits>
#include <utility>

#include "engine/animation/NiKeyRegistry.h"

template <class Key, auto Field> struct NiKeyValueOps
{
    using Value = std::remove_cvref_t<decltype(std::declval<Key&>().*Field)>;

    static Value& Out(void* value) { return *static_cast<Value*>(value); }
    static Value& Of(NiAnimationKey* key) { return static_cast<Key*>(key)->*Field; }
    static const Value& Of(const NiAnimationKey* key) { return static_cast<const Key*>(key)->*Field; }

    // The first key's value until the second key's time.
    static void InterpolateStep(float r, NiAnimationKey* key0, NiAnimationKey* key1, void* value)
    {
        Out(value) = r < 1.0f ? Of(key0) : Of(key1);
    }

    static bool ValuesEqual(const NiAnimationKey& a, const NiAnimationKey& b)
    {
        return NiKeyRegistry::KeyTimesEqual(a, b) && Of(&a) == Of(&b);
    }
};
