#pragma once
// How the value of one game-object variable travels on a message stream, by its net data
// type (NetMessage's codes): the one place every message that carries values writes and
// reads them, so that a type reads the same in each. The list of variables and how the
// values sit in a message are the messages' own.
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class GameObject;
class NetMessageStream;

class NetMessageHelpers
{
public:
    // Types: NetMessage's codes but the id list, whose form each message keeps. Codes
    // above NetMessage::kLastValueType carry nothing; any other code writes nothing and
    // does not read.

    // Writes the value of object's variable of that type and key. A missing object or
    // variable writes the type's default, so a reader stays in step; the path entry writes
    // the path of the object registered under object's id (a copy of an object has none).
    static void WriteValue(NetMessageStream& stream, int32 type, HashKey key, GameObject* object);

    // Reads one value and, when object holds that variable, stores it and marks it changed
    // (a path entry gives object the path and sets its path-changed flag). False, and the
    // object keeps its variable, when the bits run short or the type is unknown.
    static bool ReadValue(NetMessageStream& stream, int32 type, HashKey key, GameObject* object);
};
