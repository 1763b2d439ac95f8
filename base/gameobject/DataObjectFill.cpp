#include "base/gameobject/DataObjectFill.h"

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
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
// A blank object's variables after the fill from its entry, and the registry their keys
// are numbered in.
struct KeptFill final : DataFillCopy
{
    GameObject::VariableTables tables;
    HashKeySet declared;
    uint32 registry = 0;
};

template <std::size_t... I>
void CopyTablesOf(const GameObject& object, GameObject::VariableTables& to, std::index_sequence<I...>)
{
    ((std::get<I>(to) = object.GetTable<VariableType(I)>()), ...);
}

class ObjectSink final : public DataVariableSink
{
public:
    // Only a blank object's fill is what every object of the entry gets: a refill replaces
    // some of the variables an object holds and leaves the others.
    explicit ObjectSink(GameObject& object) : m_object(object), m_bBlank(object.IsBlank()) {}

    bool FillFromCopy(const DataFillCopy& copy) override
    {
        if (!m_bBlank || typeid(copy) != typeid(KeptFill))
            return false;
        const auto& kept = static_cast<const KeptFill&>(copy);
        if (kept.registry != HashKeyCache::GetRegistryCount())
            return false;
        m_object.TakeFill(kept.tables, kept.declared);
        return true;
    }

    std::unique_ptr<DataFillCopy> KeepFill() override
    {
        if (!m_bBlank)
            return nullptr;
        auto kept = std::make_unique<KeptFill>();
        CopyTablesOf(m_object, kept->tables, std::make_index_sequence<VAR_TYPE_COUNT>());
        kept->declared = m_object.GetDeclaredKeys();
        kept->registry = HashKeyCache::GetRegistryCount();
        return kept;
    }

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
    const bool m_bBlank;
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
