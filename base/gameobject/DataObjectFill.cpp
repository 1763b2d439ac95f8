#include "base/gameobject/DataObjectFill.h"

#include <type_traits>
#include <variant>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataVariableSink.h"

// The data service's handle on a prototype: the count that keeps it alive.
struct DataPrototype
{
    GameObjectPtr m_pObject;
};

namespace
{
class ObjectSink final : public DataVariableSink
{
public:
    explicit ObjectSink(GameObject& object) : m_object(object) {}

    void Replace(const String& name, DataValue&& value) override
    {
        std::visit(
            [&](auto& typed)
            {
                using T = std::decay_t<decltype(typed)>;
                constexpr VariableType kind = VariableTypeOf<T>();
                m_object.GetTable<kind>().erase(HashKeyCache::GetKey(name.c_str()));
                m_object.AddVariable<T, kind>(name.c_str(), typed);
            },
            value);
    }

    void Remove(const String& name, const DataValue& kind) override
    {
        std::visit(
            [&](const auto& typed)
            {
                using T = std::decay_t<decltype(typed)>;
                m_object.GetTable<VariableTypeOf<T>()>().erase(HashKeyCache::GetKey(name.c_str()));
            },
            kind);
    }

private:
    GameObject& m_object;
};

DataPrototype* CreatePrototype(const WString& name, const WString& folder)
{
    auto* prototype = new DataPrototype;
    prototype->m_pObject = GameObjectPtr(GameObject::New(name, folder, true));
    return prototype;
}

void DestroyPrototype(DataPrototype* prototype)
{
    delete prototype;
}

GameObject* PrototypeObject(const DataPrototype* prototype)
{
    return prototype->m_pObject.Get();
}

void FillHandle(GameObjectPtr& out, GameObject* object)
{
    out = GameObjectPtr(object);
}
} // namespace

void InstallDataObjectFill()
{
    GameObject::SetDataFillCallback(&FillObjectFromData);
    DataPrototypeHooks hooks;
    hooks.create = &CreatePrototype;
    hooks.destroy = &DestroyPrototype;
    hooks.object = &PrototypeObject;
    DataEntry::SetPrototypeHooks(hooks);
    DataImpl::SetHandleFill(&FillHandle);
}

bool FillObjectFromData(GameObject* object)
{
    if (!object)
        return false;
    ObjectSink sink(*object);
    return DATA()->FillVariables(DataEntryName(object->GetName()), sink, DataFolderName(object->GetFolder()));
}
