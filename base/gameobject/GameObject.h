#pragma once
// The one record type of the simulation: an identity (id, name and folder, which name
// the data it was made from), a count of the handles that hold it, and 36 tables of
// typed variables addressed by HashKey. A key names independent variables in different
// tables. Game code reads and writes variables through the accessors below; a missing
// variable is never fatal: it is logged and answered with the type's default.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyMap.h"
#include "base/gameobject/HashKeySet.h"
#include "base/gameobject/VariableTypes.h"

class FileIndex;
class GameObjectController;
class NiObject;
class PathInterpolator;
class XMLFile;
class iAgent;
class PathEngineContext;
class PathEnginePath;
class PathEngineShape;


namespace gameobject_detail
{
// The tables of all kinds, one base per kind: flat, where a tuple of this many maps cost
// every unit that includes this header its nested instantiations.
template <std::size_t I, class Table>
struct TableSlot
{
    Table m_Table;
};
template <class Sequence>
struct TablesOf;
template <std::size_t... I>
struct TablesOf<std::index_sequence<I...>>
{
    struct type : TableSlot<I, HashKeyMap<GameVariable<VariableStorageT<VariableType(I)>>>>...
    {
    };
};
// The table of kind I, found by its base.
template <std::size_t I, class Table>
Table& TableAt(TableSlot<I, Table>& slot)
{
    return slot.m_Table;
}
template <std::size_t I, class Table>
const Table& TableAt(const TableSlot<I, Table>& slot)
{
    return slot.m_Table;
}

enum class OperatorResult
{
    Done,
    Unknown,
    Refused,
};

// One arithmetic step on a scalar variable. Integers wrap instead of overflowing, and a
// division by zero is refused (the value stays).
template <class T>
OperatorResult ApplyArithmetic(T& value, const T& operand, int32 op)
{
    if constexpr (std::is_integral_v<T>)
    {
        // Unsigned arithmetic at least as wide as unsigned int: wraps, never traps.
        using W = std::common_type_t<std::make_unsigned_t<T>, unsigned int>;
        switch (op)
        {
        case 1:
            value = static_cast<T>(static_cast<W>(value) + static_cast<W>(operand));
            return OperatorResult::Done;
        case 2:
            value = static_cast<T>(static_cast<W>(value) - static_cast<W>(operand));
            return OperatorResult::Done;
        case 3:
            value = static_cast<T>(static_cast<W>(value) * static_cast<W>(operand));
            return OperatorResult::Done;
        case 4:
            if (operand == 0)
                return OperatorResult::Refused;
            if constexpr (std::is_signed_v<T>)
            {
                // The smallest value divided by -1 traps; negating wraps instead.
                if (operand == static_cast<T>(-1))
                {
                    value = static_cast<T>(W(0) - static_cast<W>(value));
                    return OperatorResult::Done;
                }
            }
            value = static_cast<T>(value / operand);
            return OperatorResult::Done;
        case 5:
            value = operand;
            return OperatorResult::Done;
        default:
            return OperatorResult::Unknown;
        }
    }
    else
    {
        switch (op)
        {
        case 1:
            value += operand;
            return OperatorResult::Done;
        case 2:
            value -= operand;
            return OperatorResult::Done;
        case 3:
            value *= operand;
            return OperatorResult::Done;
        case 4:
            value /= operand;
            return OperatorResult::Done;
        case 5:
            value = operand;
            return OperatorResult::Done;
        default:
            return OperatorResult::Unknown;
        }
    }
}
} // namespace gameobject_detail

class GameObject
{
public:
    // Operator codes shared with the object commands and messages.
    enum Operator : int32
    {
        OP_ADD = 1,
        OP_SUBTRACT = 2,
        OP_MULTIPLY = 3,
        OP_DIVIDE = 4,
        OP_ASSIGN = 5,
        OP_APPEND = 6,
        OP_REMOVE = 7,
        OP_CLEAR = 8,
    };

    struct Bound
    {
        NiPoint3 m_kCenter;
        float m_fRadius = 0.0f;
    };

    using VariableTables = gameobject_detail::TablesOf<std::make_index_sequence<VAR_TYPE_COUNT>>::type;

    // Objects live in malloc'd blocks and are deleted through the virtual destructor.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    static GameObject* New(const WString& name, const WString& folder, bool fromData);
    // Never fails: a failed Init is only logged.
    GameObject(const WString& name, const WString& folder, bool fromData);
    // A detached copy: same identity and values, every changed flag clear, no bindings.
    GameObject(const GameObject& other);
    GameObject& operator=(const GameObject&) = delete;
    virtual ~GameObject();

    bool Init(bool fromData);
    // Turns the graphic description from data into the variables the graphics system
    // draws from; true when the cast or the dimension changed.
    bool InitGraphic();
    // TEXTUREINDEX := the position of DEFAULTTEXTURE in TEXTURELIST when both exist and
    // the texture is listed; otherwise nothing changes.
    void SelectDefaultTexture();

    // --- saving -------------------------------------------------------------------------
    // The variables as typed tags inside the current tag of xml, which stays current.
    bool SaveVariables(XMLFile& xml) const;
    // Reads back the variables the object has; a path only from version 67 on.
    bool LoadVariables(XMLFile& xml, int32 version);

    // --- identity ---------------------------------------------------------------------
    const WString& GetName() const { return m_sName; }
    const WString& GetFolder() const { return m_sFolder; }
    uint32 GetId() const { return m_uId; }
    void SetId(uint32 id) { m_uId = id; }
    int32 GetRefCount() const { return m_iRefCount; }

    // --- typed variables ----------------------------------------------------------------
    // The table of one kind; open to the data service, which replaces variables that it
    // fills from a parameter entry.
    template <VariableType V>
    HashKeyMap<GameVariable<VariableStorageT<V>>>& GetTable()
    {
        return gameobject_detail::TableAt<V>(m_Tables);
    }
    template <VariableType V>
    const HashKeyMap<GameVariable<VariableStorageT<V>>>& GetTable() const
    {
        return gameobject_detail::TableAt<V>(m_Tables);
    }

    // The value of key; a miss is logged and answers the type's default.
    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    T& GetVariable(HashKey key)
    {
        auto& table = GetTable<V>();
        const auto found = table.find(key);
        if (found != table.end()) [[likely]]
            return found->second.m_Value;
        ReportMissing(key, 283);
        return Fallback<V>();
    }

    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    T& GetVariable(HashKey key, bool* exists)
    {
        auto& table = GetTable<V>();
        const auto found = table.find(key);
        if (found != table.end()) [[likely]]
        {
            if (exists)
                *exists = true;
            return found->second.m_Value;
        }
        if (exists)
            *exists = false;
        ReportMissing(key, 231);
        // Colour callers (the light editors) share one colour across misses, so that a
        // value written after a miss is what the next miss reads.
        if constexpr (V == VAR_COLOR)
            return SharedMissingColor();
        else
            return Fallback<V>();
    }

    // By name, exactly as spelled (no case folding); registers a name not yet known.
    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    T& GetVariable(const char* name, bool* exists)
    {
        const HashKey key = KeyOfName(name);
        auto& table = GetTable<V>();
        const auto found = table.find(key);
        if (found != table.end())
        {
            if (exists)
                *exists = true;
            return found->second.m_Value;
        }
        ReportMissing(key, 231);
        ReportMissingByName(name, 193);
        if (exists)
            *exists = false;
        return Fallback<V>();
    }

    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    T& GetVariable(const char* name)
    {
        const HashKey key = KeyOfName(name);
        auto& table = GetTable<V>();
        const auto found = table.find(key);
        if (found != table.end())
            return found->second.m_Value;
        ReportMissing(key, 283);
        ReportMissingByName(name, 268);
        return Fallback<V>();
    }

    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    bool HasVariable(HashKey key) const
    {
        const auto& table = GetTable<V>();
        return table.find(key) != table.end();
    }

    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    bool HasVariable(const char* name) const
    {
        return HasVariable<T, V>(KeyOfName(name));
    }

    // The bool variable of key; false when it is missing, without a record.
    bool GetBoolVariable(HashKey key) const
    {
        const auto& table = GetTable<VAR_BOOL>();
        const auto found = table.find(key);
        return found != table.end() && found->second.m_Value;
    }

    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    void SetVariableChanged(HashKey key)
    {
        auto& table = GetTable<V>();
        const auto found = table.find(key);
        if (found != table.end())
            found->second.m_bChanged = true;
        else
            ReportMissing(key, 373);
    }

    // The changed flag of key; false, without a record, for a missing variable.
    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    bool IsVariableChanged(HashKey key) const
    {
        const auto& table = GetTable<V>();
        const auto found = table.find(key);
        return found != table.end() && found->second.m_bChanged;
    }

    // The changed flag of key, cleared; false (and a record) for a missing variable.
    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    bool TestAndClearVariableChanged(HashKey key)
    {
        auto& table = GetTable<V>();
        const auto found = table.find(key);
        if (found == table.end())
        {
            ReportMissing(key, 399);
            return false;
        }
        const bool changed = found->second.m_bChanged;
        found->second.m_bChanged = false;
        return changed;
    }

    // Declares name with a value; false (and a record) when this table has it already,
    // which keeps its value.
    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    bool AddVariable(const char* name, const T& initial)
    {
        return AddVariable<T, V>(KeyOfName(name), name, initial);
    }
    // The same with the name's key found before (tables of declarations keep theirs).
    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    bool AddVariable(HashKey key, const char* name, const T& initial)
    {
        m_DeclaredKeys.insert(key);
        auto& table = GetTable<V>();
        if (table.find(key) != table.end())
        {
            ReportAlreadyDeclared(name, 48);
            return false;
        }
        table.emplace(key, GameVariable<T>{false, initial});
        AvatarSet::NoteWrite(key);
        return true;
    }

    // Declares key with value in place of any variable of this type under it, its changed
    // flag clear: a fill from data, which knows its keys, and hands each value over once.
    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    void ReplaceVariable(HashKey key, T value)
    {
        auto& table = GetTable<V>();
        table.erase(key);
        m_DeclaredKeys.insert(key);
        table.emplace(key, GameVariable<T>{false, std::move(value)});
        AvatarSet::NoteWrite(key);
    }

    // The fill from data of an object that holds no variable yet, from the tables and keys
    // of one filled before from the same entry: the same variables in the same order, each
    // with a value of its own.
    void TakeFill(const VariableTables& tables, const HashKeySet& declared);
    // Whether the object holds no variable and has declared no key.
    bool IsBlank() const;

    // Get-or-declare: the new variable's value with *added true. A name declared before
    // in any table (logged), or a variable this table already holds (from data, say),
    // answers the fallback with *added false.
    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    T& AddVariable(const char* name, bool* added)
    {
        return AddVariable<T, V>(KeyOfName(name), name, added);
    }
    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    T& AddVariable(HashKey key, const char* name, bool* added)
    {
        if (!m_DeclaredKeys.insert(key))
        {
            ReportAlreadyDeclared(name, 316);
            if (added)
                *added = false;
            return Fallback<V>();
        }
        const auto [entry, inserted] = GetTable<V>().try_emplace(key);
        if (inserted)
            AvatarSet::NoteWrite(key);
        if (added)
            *added = inserted;
        return inserted ? entry->second.m_Value : Fallback<V>();
    }

    // Takes the variable of that type and name away; the key stays declared. False, without
    // a record, when there was none.
    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V>
    bool RemoveVariable(const char* name)
    {
        return GetTable<V>().erase(KeyOfName(name)) > 0;
    }

    // Declares a point or colour from its components (3, or 4 for NiColorA); a wrong
    // count is refused without a record.
    template <class T>
        requires std::same_as<T, NiPoint3> || std::same_as<T, NiColor> || std::same_as<T, NiColorA>
    bool AddVariable(const char* name, const STDvector<float>& components)
    {
        constexpr std::size_t count = std::same_as<T, NiColorA> ? 4 : 3;
        constexpr int32 line = std::same_as<T, NiPoint3> ? 82 : std::same_as<T, NiColor> ? 116 : 150;
        if (components.size() != count)
            return false;
        const HashKey key = KeyOfName(name);
        m_DeclaredKeys.insert(key);
        auto& table = GetTable<VariableTypeOf<T>()>();
        if (table.find(key) != table.end())
        {
            ReportAlreadyExists(name, line);
            return false;
        }
        T value;
        if constexpr (std::same_as<T, NiPoint3>)
            value = T(components[0], components[1], components[2]);
        else if constexpr (std::same_as<T, NiColor>)
            value = T(components[0], components[1], components[2]);
        else
            value = T(components[0], components[1], components[2], components[3]);
        table.emplace(key, GameVariable<T>{false, value});
        return true;
    }

    // Operators 1 add, 2 subtract, 3 multiply, 4 divide, 5 assign on a numeric variable.
    // False for a missing variable (no record), an unknown operator (logged) and an
    // integer division by zero (the value stays).
    template <class T, VariableType V = VariableTypeOf<T>()>
        requires VariableOf<T, V> && std::is_arithmetic_v<T> && (!std::same_as<T, bool>)
    bool ApplyOperator(HashKey key, const T& operand, int32 op)
    {
        auto& table = GetTable<V>();
        const auto found = table.find(key);
        if (found == table.end())
            return false;
        switch (gameobject_detail::ApplyArithmetic(found->second.m_Value, operand, op))
        {
        case gameobject_detail::OperatorResult::Done:
            AvatarSet::NoteWrite(key);
            return true;
        case gameobject_detail::OperatorResult::Unknown:
            ReportUnknownOperator(op, 765);
            return false;
        default:
            return false;
        }
    }

    // Operators 6 append, 7 remove the first equal element (false when none), 8 empty,
    // on the vector variable of key. A missing vector is logged and answers false.
    template <class T, VariableType V = VariableTypeOf<STDvector<T>>()>
        requires VariableOf<STDvector<T>, V>
    bool ApplyVectorOperator(HashKey key, const T& element, int32 op)
    {
        bool exists = false;
        STDvector<T>& vector = GetVariable<STDvector<T>, V>(key, &exists);
        if (!exists)
            return false;
        switch (op)
        {
        case OP_APPEND:
            vector.push_back(element);
            return true;
        case OP_REMOVE:
            for (auto it = vector.begin(); it != vector.end(); ++it)
            {
                if (*it == element)
                {
                    vector.erase(it);
                    return true;
                }
            }
            return false;
        case OP_CLEAR:
            STDvector<T>().swap(vector);
            return true;
        default:
            ReportUnknownVectorOperator(op, 813);
            return false;
        }
    }

    // Every key an AddVariable form declared on this object.
    const HashKeySet& GetDeclaredKeys() const { return m_DeclaredKeys; }

    // --- object counters ----------------------------------------------------------------
    // The next running number of this object's kind (its KIND, else its name), as text.
    WString NextObjectNumber() const;
    static void ResetObjectCounters();
    static bool SaveObjectCounters(XMLFile& xml);
    static bool LoadObjectCounters(XMLFile& xml);

    // --- bindings -----------------------------------------------------------------------
    // Replaces the path; the old one goes back to the path-finding library.
    void SetPath(PathEnginePath* path);
    PathEnginePath* GetPath() const { return m_pPath; }
    // Holds a count of node; the previous node's count is dropped.
    void SetSceneNode(NiObject* node);
    NiObject* GetSceneNode() const { return m_pSceneNode; }
    // The object's own copy of the motion path; null clears it. The previous copy is
    // released either way.
    void SetAnimationPath(const PathInterpolator* path);
    PathInterpolator* GetAnimationPath() const { return m_pAnimationPath; }
    const Bound* GetBound() const { return m_pBound.get(); }
    // Radius from DIMENSION, center from TRANSLATION raised by DIMENSION.z.
    void UpdateBound();
    void UpdateBoundCenter();

    // --- queries answered by the object's controller when it has one --------------------
    bool HasInfluence();
    cPosition GetPosition();
    float GetInfluenceRadius();
    void SetInfluenceRadius(float radius);
    float GetMaxInfluenceRadius();
    bool IsInInfluence(const cPosition& position);
    bool IsInInfluence(GameObjectPtr other);

    // The application's index of its init data files ("distance.ini"); null until the
    // start-up has built it.
    static const FileIndex* s_pDataFileIndex;

public:
    // Members the collision, AI and graphics layers keep on the object.
    // Reach of an octagon-shaped object, beyond its collision radius.
    float m_fOuterRadius = 0.0f;
    bool m_bPathChanged = false;
    // An actor's private context of its colliders; destroyed with the object.
    PathEngineContext* m_pCollisionContext = nullptr;
    iAgent* m_pAgent = nullptr;              // destroyed with the object
    PathEngineShape* m_pOwnShape = nullptr;  // an obstacle's own footprint; destroyed with the object
    // The registry name of the actor controller driving the object; empty when none does.
    // The influence queries and the actors' hooks find their controller by it.
    String m_sActorControllerName;
    uint32 m_uRenderData[2] = {0, 0};
    uint16 m_usRenderData = 0;
    float m_fShowDistance = 0.0f;
    float m_fNearDistance = 0.0f;
    float m_fFarDistance = 0.0f;
    float m_fHideDistance = 0.0f;
    float m_fShadowCullDistance = 0.0f;
    // 0 no show distance given, 1 a non-zero one, 2 a zero one.
    uint32 m_uVisibilityMode = 0;

private:
    friend class GameObjectPtr;

    // The type's default, fresh for every miss: writing through it changes no object.
    template <VariableType V>
    static VariableStorageT<V>& Fallback()
    {
        static VariableStorageT<V> s_value;
        s_value = VariableStorageT<V>();
        return s_value;
    }

    // (0, 0, 0) when first used; kept across misses.
    static NiColor& SharedMissingColor();
    static HashKey KeyOfName(const char* name);
    // Declares the texture variables an object lacks: "defaulttexture", "textureindex"
    // (-1) and "texturelist".
    void EnsureTextureVariables();
    // Lists DEFAULTTEXTURE in TEXTURELIST once and selects it.
    void RegisterDefaultTexture();
    GameObjectController* FindController() const;
    void ReportMissing(HashKey key, int32 line) const;
    void ReportMissingByName(const char* name, int32 line) const;
    void ReportAlreadyDeclared(const char* name, int32 line) const;
    void ReportAlreadyExists(const char* name, int32 line) const;
    static void ReportUnknownOperator(int32 op, int32 line);
    static void ReportUnknownVectorOperator(int32 op, int32 line);

    VariableTables m_Tables;
    int32 m_iRefCount = 0;
    WString m_sName;
    WString m_sFolder;
    uint32 m_uId = 0;
    std::unique_ptr<Bound> m_pBound;
    NiObject* m_pSceneNode = nullptr;
    PathInterpolator* m_pAnimationPath = nullptr; // counted
    PathEnginePath* m_pPath = nullptr;
    HashKeySet m_DeclaredKeys;
};

// The handle's counting (declared in GameObjectPtr.h), here where the count is known.
inline GameObjectPtr::GameObjectPtr(GameObject* object) : m_pObject(object)
{
    if (m_pObject)
        ++m_pObject->m_iRefCount;
}

inline GameObjectPtr::GameObjectPtr(const GameObjectPtr& other) : m_pObject(other.m_pObject)
{
    if (m_pObject)
        ++m_pObject->m_iRefCount;
}

inline GameObjectPtr& GameObjectPtr::operator=(const GameObjectPtr& other)
{
    if (other.m_pObject == m_pObject)
        return *this;
    // Count the new object first: the old one may be what keeps it alive.
    GameObject* object = other.m_pObject;
    if (object)
        ++object->m_iRefCount;
    Release();
    m_pObject = object;
    return *this;
}

inline GameObjectPtr& GameObjectPtr::operator=(GameObjectPtr&& other) noexcept
{
    if (this != &other)
    {
        GameObject* object = other.m_pObject;
        other.m_pObject = nullptr;
        if (object == m_pObject && object)
            --object->m_iRefCount; // both counted the same object; one count goes
        else
            Release();
        m_pObject = object;
    }
    return *this;
}

inline void GameObjectPtr::Release()
{
    GameObject* object = m_pObject;
    if (!object)
        return;
    m_pObject = nullptr;
    if (--object->m_iRefCount < 1)
        Destroy(object);
}
