#pragma once
// What the object parameter commands share: the variable they touch, named in the quest
// file by its hash-key name as written (registered names are lower case), its data type's
// name and a value as text.
#include "base/gameobject/HashKey.h"
#include "game/quests/AppObjectCommand.h"

class ObjectVariableCommand : public AppObjectCommand
{
public:
    explicit ObjectVariableCommand(int32 type);

    // Unresolved (no key) until the first run.
    HashKey m_HashKey;
    String m_sParameterHashKeyString;
    String m_sParameterDatatype;
    String m_sParamterValue = "0";

protected:
    // The key of the name, looked up once.
    void ResolveHashKey();
};
