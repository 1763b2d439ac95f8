#include "base/gameobject/DataObjectFill.h"

#include <type_traits>
#include <variant>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataVariableSink.h"
#include "base/utils/UtilsHost.h"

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

    // The parameter's key is kept in its slot, so that the entry's later objects compare
    // the name rather than look it up; the value is copied once, straight into the object.
    void Fill(const String& name, const DataValue& value, uint32& slot) override
    {
        HashKey kept(slot);
        const HashKey key = HashKeyCache::GetKeptKey(kept, std::string_view(name));
        slot = key.GetKey();
        std::visit(
            [&](const auto& typed)
            {
                using T = std::decay_t<decltype(typed)>;
                m_object.ReplaceVariable<T, VariableTypeOf<T>()>(key, typed);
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

// Entries' prototypes are game objects held by a counted handle.
class ObjectPrototypeHost final : public UtilsHost
{
public:
    bool HasPrototypes() const override { return true; }

    DataPrototype* CreatePrototype(const WString& name, const WString& folder) override
    {
        auto* prototype = new DataPrototype;
        prototype->m_pObject = GameObjectPtr(GameObject::New(name, folder, true));
        return prototype;
    }

    void DestroyPrototype(DataPrototype* prototype) override { delete prototype; }

    GameObject* PrototypeObject(const DataPrototype* prototype) override { return prototype->m_pObject.Get(); }

    void FillHandle(GameObjectPtr& out, GameObject* object) override { out = GameObjectPtr(object); }
};

// Never destroyed: entries released at exit still reach it.
ObjectPrototypeHost& PrototypeHost()
{
    static auto* s_host = new ObjectPrototypeHost;
    return *s_host;
}
} // namespace

UtilsHost* DataObjectFillHost()
{
    return &PrototypeHost();
}

bool IsDataObjectFillInstalled()
{
    return UtilsHost::Get() == &PrototypeHost();
}

bool FillObjectFromData(GameObject* object)
{
    if (!object)
        return false;
    ObjectSink sink(*object);
    // The object's own names, borrowed: a copy of each for every object made cost more than
    // the selection that reads them.
    return DATA()->FillVariables(DataEntryNameView(object->GetName()), sink, DataFolderNameView(object->GetFolder()));
}
