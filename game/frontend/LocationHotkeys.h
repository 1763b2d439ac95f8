#pragma once
// The places a player jumps to by a letter: the key, the language label of the list of
// places, the state and location entered and the sign object a jump within the airport hall
// walks to. The location list shows these rows; the test environment's letter keys make the
// same jumps from them.
#include "base/utils/Types.h"

struct LocationHotkey
{
    char16_t key; // 0: no row
    const char16_t* label;
    const char* state;
    const char16_t* location;
    const char16_t* targetObject; // null: none
};

constexpr int32 kLocationHotkeyCount = 20;
extern const LocationHotkey kLocationHotkeys[kLocationHotkeyCount];

// The first row whose key is set, equals key and has a state; index may be null.
bool FindLocationHotkey(char16_t key, int32* index);
