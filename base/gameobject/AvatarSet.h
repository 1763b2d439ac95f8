#pragma once
// A running version of the avatar set: which registered objects carry AVATAR and which
// PLAYERNUMBER each has, and so which object is player N's avatar. It moves with every change
// that can alter that answer: an avatar entering or leaving the object manager, AVATAR or
// PLAYERNUMBER declared or written through the generic paths (operators, text, files), any
// variable removed or object destroyed, and the game's own direct writes of an avatar's
// number, which call Changed. Code that keeps an avatar found by number, and pointers to its
// variables, may use them again while the version stands.
#include "base/gameobject/HashKey.h"
#include "base/gameobject/VariableRemovals.h"
#include "base/utils/Types.h"

class HashKeySet;

class AvatarSet
{
public:
    // Removals count as well: both only ever grow, so their sum moves whenever either does.
    static uint64 Version() { return s_uChanges + VariableRemovals::Count(); }
    static void Changed() { ++s_uChanges; }
    // A generic write of the key: a change when the key is AVATAR or PLAYERNUMBER.
    static void NoteWrite(HashKey key);
    // Generic writes of every key of the set.
    static void NoteWrites(const HashKeySet& keys);

private:
    static inline uint64 s_uChanges = 0;
};
