#pragma once
// How the value of one game-object variable travels on a message stream, by its net data
// type (NetMessage's codes): the one place every message that carries values writes and
// reads them, so that a type reads the same in each. The list of variables and how the
// values sit in a message are the messages' own.
#include <iosfwd>

#include "base/Network/NetMessage.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class GameObject;
class NetMessageStream;

class NetMessageHelpers
{
public:
    // Types: NetMessage's codes, each with its value's form; codes above
    // NetMessage::kLastValueType carry nothing.

    // Writes the value of object's variable of that type and key. A missing object or
    // variable writes the type's default, so a reader stays in step; the path entry writes
    // the path of the object registered under object's id (a copy of an object has none).
    static void WriteValue(NetMessageStream& stream, int32 type, HashKey key, GameObject* object);

    // Reads one value and, when object holds that variable, stores it and marks it changed
    // (a path entry gives object the path and sets its path-changed flag). False, and the
    // object keeps its variable, when the bits run short or the value is refused.
    static bool ReadValue(NetMessageStream& stream, int32 type, HashKey key, GameObject* object);

    // Whether a message lists the entry for object: it writes a value for it. Not without an
    // object, for a code it has no value for, a key whose name cannot travel, a variable
    // the object lacks, a list of more than 65,535 elements or a path of more than 65,535
    // bytes; the path entry otherwise always (no path travels as none).
    static bool IsListed(GameObject* object, const NetMessage::Variable& variable);

    // The values of the listed entries (IsListed) of object, or of the registered object of
    // id, in list order.
    static void WriteObjectVariables(NetMessageStream& stream, GameObject* object,
                                     const STDvector<NetMessage::Variable>& variables);
    static void WriteObjectVariables(NetMessageStream& stream, uint32 objectId,
                                     const STDvector<NetMessage::Variable>& variables);
    // Reads a value for every entry into object (which may be null): a variable the object
    // lacks is read into a scratch value of its type and dropped, with one debug record for
    // the lot, so the values after it still land where they belong. False when a value
    // cannot be read (the values read before it stay).
    static bool ReadObjectVariables(NetMessageStream& stream, GameObject* object,
                                    const STDvector<NetMessage::Variable>& variables);
    // The same into the registered object of id; false when there is none.
    static bool ReadObjectVariables(uint32 objectId, const STDvector<NetMessage::Variable>& variables,
                                    NetMessageStream& stream);
    // The changed flags of the listed variables, cleared (the path's for a path entry).
    static void ClearChangedFlags(uint32 objectId, const STDvector<NetMessage::Variable>& variables);

    // Height and five surface values of each listed terrain vertex; nothing at all
    // without a terrain or with an empty list.
    static void WriteGroundCells(const STDvector<uint32>& cells, NetMessageStream& stream);
    // Into the terrain; false without a terrain, with more cells than it has, when the bits
    // run short or at a float that is not finite. An index outside the grid is passed over
    // with a record.
    static bool ReadGroundCells(const STDvector<uint32>& cells, NetMessageStream& stream);

    // The listing of the net log: "[id] folder\name", then one line per listed variable with
    // the object's value now (a variable it lacks leaves its line empty).
    static void PrintObjectVariables(std::ostream& out, uint32 objectId,
                                     const STDvector<NetMessage::Variable>& variables);
};
