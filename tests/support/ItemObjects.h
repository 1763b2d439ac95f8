#pragma once
// Objects made from a test's data tree as the game's standard set gives them: link and
// inventory lists, parent and owner ids, a place and the activity flag, so that the
// inventory can give, equip and list items on them. Install AddItemLinks as the object
// host double's newObject.
#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"

namespace itemobjects
{
inline bool AddItemLinks(GameObject* object)
{
    using Ids = STDvector<uint32>;
    for (const char* list : {"childidlist", "limbidlist", "layeridlist", "inventorylist", "useractorlist"})
        if (!object->HasVariable<Ids>(list))
            object->AddVariable<Ids>(list, Ids());
    for (const char* id : {"parentid", "ownerid"})
        if (!object->HasVariable<uint32>(id))
            object->AddVariable<uint32>(id, 0u);
    object->AddVariable<NiPoint3>("translation", NiPoint3(1.0f, 2.0f, 3.0f));
    if (!object->HasVariable<bool>("active"))
        object->AddVariable<bool>("active", false);
    return true;
}

inline GameObjectPtr MakeItemObject(const WString& name, const WString& folder)
{
    GameObjectPtr object;
    AppGameObject::CreateObject(object, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    EXPECT_TRUE(object) << ToNarrow(name);
    return object;
}

// An application that only answers that it runs.
class QuietApplication : public BaseApplication
{
public:
    bool Initialize() override { return true; }
    void Shutdown() override {}
    void Tick() override {}
};
} // namespace itemobjects
