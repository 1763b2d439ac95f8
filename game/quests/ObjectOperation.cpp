/*
 * Applies one operator with one operand to a variable of each addressed object. LoadParameters
 * turns the operator's name into m_Operator, and Execute uses only that code. Execute finds the
 * C++ type for the data type's name through VisitOperationType, reads the operand text once as
 * that type, or as the element type for a vector, and then walks the objects. The object itself
 * does the calculation; OperateOnScalar only holds back one division that would overflow.
 */
#include "game/quests/ObjectOperation.h"

#include <limits>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ObjectVariableText.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/XMLFile.h"
#include "game/quests/ObjectCommandTypes.h"
#include "game/quests/QuestCommandTags.h"

namespace
{
// The operators by name, case-sensitive; their position + 1 is their code.
const char* const kOperatorNames[] = {"add", "subtract", "multiply", "divide", "set", "append", "erase", "clear"};

// The result is handed to GameObject as its operator code, so the order of the names must agree
// with GameObject's codes: "divide" at index 3 gives 4, "set" gives 5. 0 means no such name. The
// bound 8 is the table's length and has to change with it.
int32 OperatorCode(const String& name)
{
    for (int32 i = 0; i < 8; ++i)
        if (name == kOperatorNames[i])
            return i + 1;
    return 0;
}

// The types an operation is done on, in the order they are tested: numbers, then vectors.
template <class Visit> bool VisitOperationType(const String& name, Visit&& visit)
{
    // bool and single strings are not in the list, so Execute reports them as having no operation;
    // strings appear only as vector elements.
    return VisitObjectValueType<float, uint32, int32, uint16, int16, double, int8, uint8, int64, STDvector<float>,
                                STDvector<uint32>, STDvector<int32>, STDvector<uint16>, STDvector<int16>,
                                STDvector<double>, STDvector<int8>, STDvector<uint8>, STDvector<int64>,
                                STDvector<String>, STDvector<WString>>(name, visit);
}

// Gives the element type of a vector and void for other types, which lets Execute tell the two
// apart at compile time.
template <class T> struct VectorElement
{
    using type = void;
};
template <class E> struct VectorElement<STDvector<E>>
{
    using type = E;
};

// One object's step on its scalar variable of T.
template <class T> bool OperateOnScalar(GameObject& object, HashKey key, const T& operand, int32 op)
{
    // For int8, -128 / -1 would be 128, beyond the largest value 127. HasVariable is asked first
    // so that GetVariable is not reached for an object without the variable.
    if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
    {
        // The smallest value has no positive counterpart: the quotient is refused, as a
        // division by 0 is.
        if (op == GameObject::OP_DIVIDE && operand == static_cast<T>(-1) && object.HasVariable<T>(key) &&
            object.GetVariable<T>(key) == std::numeric_limits<T>::lowest())
            return false;
    }
    return object.ApplyOperator<T>(key, operand, op);
}
} // namespace

ObjectOperation::ObjectOperation() : ObjectVariableCommand(kCmdObjectOperation) {}

bool ObjectOperation::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("hashkey", &m_sParameterHashKeyString))
        return QuestCommandFailed(u"ObjectOperation", __LINE__, u"Could not load object m_sParameterHashKeyString");
    if (!reader.Read("datatype", &m_sParameterDatatype))
        return QuestCommandFailed(u"ObjectOperation", __LINE__, u"Could not load object m_sParameterDatatype");
    // Optional at load; whether the text suits the data type is only checked in Execute.
    reader.Read("value", &m_sParamterValue, true);
    if (!reader.Read("operator", &m_sCompareOperator))
        return QuestCommandFailed(u"ObjectOperation", __LINE__, u"Could not load object m_sCompareOperator");
    m_Operator = OperatorCode(m_sCompareOperator);
    if (m_Operator == 0)
    {
        ErrorAt(u"ObjectOperation", __LINE__)->DebugFormat(u"operator # is not valid!", ToWide(m_sCompareOperator));
        return false;
    }
    return true;
}

bool ObjectOperation::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("hashkey", writer, m_sParameterHashKeyString))
        return QuestCommandFailed(u"ObjectOperation", __LINE__, u"Could not save Object m_sParameterHashKeyString");
    if (!XML::Write<String>("datatype", writer, m_sParameterDatatype))
        return QuestCommandFailed(u"ObjectOperation", __LINE__, u"Could not save Object m_sParameterDatatype");
    if (!XML::Write<String>("value", writer, m_sParamterValue))
        return QuestCommandFailed(u"ObjectOperation", __LINE__, u"Could not save Object m_sParamterValue");
    // The name is saved and not the code, because loading derives the code from the name.
    if (!XML::Write<String>("operator", writer, m_sCompareOperator))
        return QuestCommandFailed(u"ObjectOperation", __LINE__, u"Could not save Object m_sCompareOperator");
    return true;
}

bool ObjectOperation::Execute()
{
    const STDvector<uint32> ids = FindAddressedIds();
    const std::size_t limit = TargetLimit(ids.size());
    ResolveHashKey();

    bool result = true;
    const bool known = VisitOperationType(m_sParameterDatatype, [&]<class V>(ObjectValueType<V>) {
        using Element = typename VectorElement<V>::type;
        constexpr bool isVector = !std::is_void_v<Element>;
        using Operand = std::conditional_t<isVector, Element, V>;
        // Checked before any object is touched, so a refused operand changes none of them: "abc"
        // is refused for int32 and for a vector of int32, whose operand is a single element.
        if (!ValueTextParses<Operand>(m_sParamterValue))
        {
            ErrorAt(u"ObjectOperation", __LINE__)
                ->ConsoleFormat(u"ObjectOperation: operand '#' is no #, nothing changed", ToWide(m_sParamterValue),
                                ToWide(m_sParameterDatatype));
            result = false;
            return;
        }
        const Operand operand = ValueFromText<Operand>(m_sParamterValue);
        GameObjectManager* objects = GameObjectManager::GetInstance();
        for (std::size_t i = 0; i < limit; ++i)
        {
            GameObjectPtr object;
            if (!objects->GetObject(ids[i], &object))
                continue;
            // The call stands left of && so that it still runs after an earlier object has failed:
            // true, false, true visits all three objects and gives false.
            if constexpr (isVector)
                result = object->ApplyVectorOperator<Element>(m_HashKey, operand, m_Operator) && result;
            else
                result = OperateOnScalar<V>(*object, m_HashKey, operand, m_Operator) && result;
        }
    });
    if (!known)
    {
        ErrorAt(u"ObjectOperation", __LINE__)
            ->ConsoleFormat(u"Found no valid operation for operator # on datatype #", m_Operator,
                            ToWide(m_sParameterDatatype));
        return false;
    }
    return result;
}
