#pragma once
// The body of an object in location, user and object-set files: every variable as a typed
// tag named by the variable, inside the tag the caller has made current. Variables whose
// names the data types declare are left out both ways, since they come from the
// parameter files when the object is made; loading fills only the variables the object
// already has.
#include <utility>

#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class GameObject;
class XMLFile;

class ObjectVariableXML
{
public:
    // Files older than this carry no path.
    static constexpr int32 kPathVersion = 67;

    // Values written in place of the object's own, so that a writer renumbering the links
    // need not copy the object to change them; a variable not listed is written as it stands.
    struct Overlay
    {
        STDvector<std::pair<HashKey, uint32>> ids;
        STDvector<std::pair<HashKey, STDvector<uint32>>> idLists;
        // Off: the path is left out, as for a copy of the object (a copy has none).
        bool path = true;
    };

    // False when a write failed; what was written stays, and the object's tag is current again.
    static bool Save(const GameObject& object, XMLFile& xml, const Overlay* overlay = nullptr);
    // Always true. Damaged parts are logged with the file's name and leave the variables
    // they concern as they were.
    static bool Load(GameObject& object, XMLFile& xml, int32 version);
};
