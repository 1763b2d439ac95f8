#pragma once
// What the foundation asks of the object layer above it: a data entry's prototype is a game
// object, which only that layer can make, hold and hand out. The object layer's
// DataObjectFillHost answers, installed while the application starts; tests install
// doubles. Without a host data entries hold no prototypes and hand out no handles.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class GameObject;
class GameObjectPtr;
struct DataPrototype; // defined by the object layer: a counted handle on the object

class UtilsHost : public HostDoor<UtilsHost>
{
public:
    virtual ~UtilsHost() = default;

    // Whether entries hold prototype objects at all.
    virtual bool HasPrototypes() const { return false; }
    // Makes a new object from the entry's data and a handle that counts it; null when it cannot.
    virtual DataPrototype* CreatePrototype(const WString& /*name*/, const WString& /*folder*/) { return nullptr; }
    // Drops the handle and with it the entry's count.
    virtual void DestroyPrototype(DataPrototype* /*prototype*/) {}
    // The object a handle holds.
    virtual GameObject* PrototypeObject(const DataPrototype* /*prototype*/) { return nullptr; }
    // Makes out a counted reference to object (empty for null).
    virtual void FillHandle(GameObjectPtr& /*out*/, GameObject* /*object*/) {}
};
