/*
 * Applies one operator with a constant operand to a variable of a registered game object, and
 * renders the same operation as text. Execute and ToString both use the data type code to pick a
 * row of kScalars, whose functions decode the raw operand bytes as that type. The arithmetic
 * itself is left to the object.
 */
#include "base/Network/NetMessages/ObjectOperationMessage.h"

#include <sstream>
#include <type_traits>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/ErrorLog.h"

namespace
{
constexpr uint8 kLastScalarType = 9;
constexpr uint8 kLastListType = 30;

// The operand of T from its bytes, low byte first; false when they are too few.
template <class T> bool Operand(const STDvector<uint8>& bytes, T* out)
{
    if (bytes.size() < sizeof(T))
        return false;
    // For int16, bytes 2C 01 give 0x2C | 0x01 << 8 = 300; bytes past sizeof(T) are ignored. The
    // pattern is copied, not converted, so float and double keep their bits.
    uint64 bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<uint64>(bytes[i]) << (8 * i);
    std::memcpy(out, &bits, sizeof(T));
    return true;
}

template <class T> void Apply(const ObjectOperationMessage& operation, GameObject& object)
{
    T operand{};
    // Too few bytes leave the object untouched, without a record.
    if (!Operand(operation.m_Value, &operand))
        return;
    // Integer division by zero is undefined in C++, so it must stop here; float and double
    // operands skip the test.
    if constexpr (std::is_integral_v<T>)
        if (operation.m_uOperator == 4 && operand == 0)
        {
            ErrorAt(u"ObjectOperationMessage", __LINE__)
                ->ConsoleFormat(u"Integer division by 0 refused for object #", operation.m_uTargetId);
            return;
        }
    if (operation.m_uOperator >= 6 && operation.m_uOperator <= 8)
        object.ApplyVectorOperator<T>(operation.m_kKey, operand, operation.m_uOperator);
    else
        object.ApplyOperator<T>(operation.m_kKey, operand, operation.m_uOperator);
}

template <class T> void PrintOperand(std::ostringstream& text, const STDvector<uint8>& bytes)
{
    T operand{};
    if (!Operand(bytes, &operand))
        return;
    // One character for the 8-bit types, numbers for the others.
    if constexpr (sizeof(T) == 1)
        text << static_cast<char>(operand);
    else
        text << operand;
}

using Applier = void (*)(const ObjectOperationMessage&, GameObject&);
using Printer = void (*)(std::ostringstream&, const STDvector<uint8>&);
// Plain function pointers let instantiations for different types share one array.
struct ScalarType
{
    Applier apply;
    Printer print;
};
template <class T> constexpr ScalarType Scalar()
{
    return {&Apply<T>, &PrintOperand<T>};
}
// Index = data type code - 1.
constexpr ScalarType kScalars[kLastScalarType] = {
    Scalar<int8>(),  Scalar<uint8>(), Scalar<int16>(), Scalar<uint16>(), Scalar<int32>(),
    Scalar<uint32>(), Scalar<int64>(), Scalar<float>(), Scalar<double>(),
};
} // namespace

void ObjectOperationMessage::Execute() const
{
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(m_uTargetId, &object))
        return;
    // Codes above 30 end silently; 0 and 10 to 30 are recorded below.
    if (m_uDataType > kLastListType)
        return;
    if (m_uDataType == 0 || m_uDataType > kLastScalarType)
    {
        ErrorAt(u"ObjectOperationMessage", __LINE__)->Console(u"ObjectOperationMessage::Execute: Unsupported datatype!");
        return;
    }
    // Code 5 picks row 4, int32; the checks above keep the index within 0 to 8.
    kScalars[m_uDataType - 1].apply(*this, *object);
}

String ObjectOperationMessage::ToString() const
{
    std::ostringstream text;
    text << "\nObjectID = " << m_uTargetId << "\nHashkey = " << HashKeyCache::GetName(m_kKey)
         << "\nOperator = " << static_cast<uint32>(m_uOperator) << "\nData = ";
    // The object is never looked up, so this also works once it is gone.
    if (m_uDataType >= 1 && m_uDataType <= kLastScalarType)
        kScalars[m_uDataType - 1].print(text, m_Value);
    else
        text << "unsupported type: " << static_cast<uint32>(m_uDataType);
    text << "\n\n";
    return String(text.str().c_str());
}
