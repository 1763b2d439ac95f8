#pragma once
// One listed variable of the object editor, and the editor's table of them by name.
#include <map>

#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

struct EditObjectRow
{
    WString value;    // the value as text, or what the developer typed since
    String typeName;  // the type tag of the value type (of the element type for a list)
    HashKey key;
    bool dataDefined = false; // declared in "datatypes.ini": saved into the parameter file
    bool isVector = false;
    bool edited = false;
};

using EditObjectRows =
    std::map<WString, EditObjectRow, std::less<WString>, StrAllocator<std::pair<const WString, EditObjectRow>>>;
