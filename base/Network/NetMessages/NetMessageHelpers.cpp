/*
 * Turns game object variables and ground cells into stream fields and back. A variable's type code
 * indexes two tables: kTypeCodecs has the functions that write, read and weigh a value, kTypeOps
 * those that look up, clear and print it. Values go out without type tags, so writer and reader
 * must walk the same list in the same order, and a reader must take a value's bits even when it
 * has no place for them. IsListed decides what WriteObjectVariables sends; reading marks the
 * stored values as changed, and ClearChangedFlags removes the marks.
 */
#include "base/Network/NetMessages/NetMessageHelpers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <ostream>
#include <type_traits>

#include "base/ai/CollisionSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "base/Network/NetMessage.h"
#include "base/Network/NetMessageStream.h"
#include "platform/pathengine/cPosition.h"

namespace
{
// A 16-bit length field counts the terminating zero of a text and the bytes of a path.
constexpr std::size_t kMaxFieldBytes = 0xFFFFu;

// Longs, ulongs and animation codes are the same 32-bit field.
template <class T> void WriteWordValue(NetMessageStream& stream, const T& value)
{
    // The cast keeps the bits: an int32 of -1 goes out as 0xFFFFFFFF and ReadWordValue's cast
    // makes it -1 again.
    stream.WriteU32(static_cast<uint32>(value));
}

template <class T> bool ReadWordValue(NetMessageStream& stream, T* out)
{
    // Read into a local, so a failure leaves the caller's value as it was.
    uint32 value = 0;
    if (!stream.ReadU32(&value))
        return false;
    *out = static_cast<T>(value);
    return true;
}

// Floats are never compressed.
void WriteFloatValue(NetMessageStream& stream, const float& value)
{
    // WriteUInt32, because WriteU32 would compress in a compressed stream. The exact bits travel:
    // 1.0 goes out as 0x3F800000.
    stream.WriteUInt32(std::bit_cast<uint32>(value));
}

bool ReadFloatValue(NetMessageStream& stream, float* out)
{
    uint32 bits = 0;
    if (!stream.ReadUInt32(&bits))
        return false;
    *out = std::bit_cast<float>(bits);
    return true;
}

// A plain 16-bit length that counts the terminating zero, then the characters and the zero.
// Written alike in compressed streams: a text left out there could never be read back.
void WriteTextValue(NetMessageStream& stream, const String& value)
{
    // One byte of the range is kept for the zero: a text of 70,000 characters is cut to 65,534,
    // and its length field is then 65,535.
    const std::size_t characters = std::min(value.size(), kMaxFieldBytes - 1);
    const std::size_t length = characters + 1;
    // Low byte first: "abc" has length 4, so 04 00 goes out, then the three characters and the
    // zero.
    stream.WriteByte(static_cast<uint8>(length));
    stream.WriteByte(static_cast<uint8>(length >> 8));
    for (std::size_t i = 0; i < characters; ++i)
        stream.WriteByte(static_cast<uint8>(value[i]));
    stream.WriteByte(0);
}

// The text is the bytes up to the first zero; a length of 0 is an empty text.
bool ReadTextValue(NetMessageStream& stream, String* out)
{
    // Both failures below put the stream back here, in front of the length.
    const uint32 start = stream.GetReadPosition();
    uint8 low = 0;
    uint8 high = 0;
    if (!stream.ReadByte(&low) || !stream.ReadByte(&high))
    {
        stream.SetReadPosition(start);
        return false;
    }
    const uint32 length = low | (static_cast<uint32>(high) << 8);
    // Tested before the loop, so the reads in it cannot run out: a length of 10 with 9 bytes left
    // fails here, before any text is built.
    if (stream.GetNumberOfUnreadBits() / 8 < length)
    {
        stream.SetReadPosition(start);
        return false;
    }
    String text;
    bool ended = false;
    for (uint32 i = 0; i < length; ++i)
    {
        uint8 byte = 0;
        stream.ReadByte(&byte);
        // Bytes after the first zero are still read but dropped, so the stream ends behind the
        // full length: 'a', 0, 'b', 0 gives "a" and uses up four bytes.
        ended = ended || byte == 0;
        if (!ended)
            text.push_back(static_cast<char>(byte));
    }
    *out = std::move(text);
    return true;
}

// The object's variable of that key, or null: one lookup for the value and its flag.
template <class T> auto EntryOf(GameObject& object, HashKey key)
{
    // T picks the table, so a key that the object holds under another type is not found.
    auto& table = object.GetTable<VariableTypeOf<T>()>();
    const auto found = table.find(key);
    return found != table.end() ? &found->second : nullptr;
}

// The object's value, or T's default when the object or its variable is missing.
template <class T> const T& ValueOf(GameObject* object, HashKey key)
{
    // Static because a reference is returned: a default made in each call would be gone before the
    // caller used it.
    static const T kDefault{};
    if (object)
        if (const auto* entry = EntryOf<T>(*object, key))
            return entry->m_Value;
    return kDefault;
}

// Write and Read are the stream's own field operations or the functions above.
template <class T, auto Write> void WriteVariable(NetMessageStream& stream, HashKey key, GameObject* object)
{
    // std::invoke calls a member function of the stream and a free function that takes the stream
    // in the same way, which lets the codec table mix both.
    std::invoke(Write, stream, ValueOf<T>(object, key));
}

// Takes one value off the stream and stores it if the object has the variable. False means that
// the stream failed, not that the value had no place.
template <class T, auto Read> bool ReadVariable(NetMessageStream& stream, HashKey key, GameObject* object)
{
    // A local takes the value first: a failed read then leaves the object's entry alone, and a
    // value without an entry still uses up its bits.
    T value{};
    if (!std::invoke(Read, stream, &value))
        return false;
    if (object)
        if (auto* entry = EntryOf<T>(*object, key))
        {
            // The flag is set even when the new value equals the old one.
            entry->m_Value = std::move(value);
            entry->m_bChanged = true;
        }
    return true;
}

bool HasCollisionMesh()
{
    return CollisionSystemImpl::Exists() && COLLISIONSYSTEM()->m_pMesh;
}

// The object's own path, else the path of the object registered under the same id, else null.
PathEnginePath* PathOf(GameObject* object)
{
    if (!object)
        return nullptr;
    if (object->GetPath())
        return object->GetPath();
    GameObjectPtr registered;
    GameObjectManager::GetInstance()->GetObject(object->GetId(), &registered);
    return registered ? registered->GetPath() : nullptr;
}

// The path's points as the mesh saves them, after their 16-bit byte count. Without a path
// or a mesh the count is 0 ("no path"), and so is it for a path too long for the count:
// leaving the entry out would put the reader out of step.
void WritePathValue(NetMessageStream& stream, HashKey /*key*/, GameObject* object)
{
    String saved;
    // Clearing in both cases keeps count and bytes in agreement: 65,536 bytes would cast to a
    // count of 0 with all the bytes still behind it.
    if (!CollisionSystemImpl::WritePathText(PathOf(object), saved) || saved.size() > kMaxFieldBytes)
        saved.clear();
    stream.WriteU16(static_cast<uint16>(saved.size()));
    for (const char byte : saved)
        stream.WriteByte(static_cast<uint8>(byte));
}

// The bytes are read whether or not there is a mesh or an object to load them into, so the
// stream stays in step; a count of 0 drops the object's path.
bool ReadPathValue(NetMessageStream& stream, HashKey /*key*/, GameObject* object)
{
    // A missing count and a count larger than the bytes left both return the stream to this point.
    const uint32 start = stream.GetReadPosition();
    uint16 count = 0;
    if (!stream.ReadU16(&count) || stream.GetNumberOfUnreadBits() / 8 < count)
    {
        stream.SetReadPosition(start);
        return false;
    }
    String bytes(count, '\0');
    for (char& element : bytes)
    {
        uint8 byte = 0;
        stream.ReadByte(&byte);
        element = static_cast<char>(byte);
    }
    // Success, because the bytes are used up: false would end the read of the whole message over a
    // path that merely has no place here.
    if (!object || !HasCollisionMesh())
        return true;
    if (count == 0)
    {
        object->SetPath(nullptr);
        return true;
    }
    // Bytes the mesh refuses leave the object without a path.
    object->SetPath(CollisionSystemImpl::ReadPathText(bytes));
    // A path is not in a variable table, so its changed flag is a member of the object;
    // ClearChangedFlags resets it there.
    object->m_bPathChanged = true;
    return true;
}

// Shorts travel as the unsigned 16-bit field.
void WriteShortValue(NetMessageStream& stream, const int16& value)
{
    // -2 travels as 0xFFFE, and the cast in ReadShortValue turns it back into -2.
    stream.WriteU16(static_cast<uint16>(value));
}

bool ReadShortValue(NetMessageStream& stream, int16* out)
{
    uint16 value = 0;
    if (!stream.ReadU16(&value))
        return false;
    *out = static_cast<int16>(value);
    return true;
}

void WriteInt64Value(NetMessageStream& stream, const int64& value)
{
    stream.WriteInteger(value);
}

// Unsigned chars are 8 plain bits in every stream.
void WriteUCharValue(NetMessageStream& stream, const uint8& value)
{
    stream.WriteByte(value);
}

// A list element of positions: cell, x and y plain, or in a compressed stream one value of
// twelve bytes, x lowest, then y and cell.
void WritePositionElement(NetMessageStream& stream, const cPosition& position)
{
    if (!stream.m_bCompressed)
    {
        // The cell goes first here, but last in the compressed form below; ReadPositionElement
        // follows both orders.
        for (const int32 value : {position.cell, position.x, position.y})
            stream.WriteUInt32(static_cast<uint32>(value));
        return;
    }
    uint8 bytes[12];
    const int32 fields[3] = {position.x, position.y, position.cell};
    // Byte i holds 8 bits of field i / 4, lowest byte first: byte 5 is bits 8 to 15 of y. Shifting
    // instead of copying memory gives the same bytes on any machine.
    for (uint32 i = 0; i < 12; ++i)
        bytes[i] = static_cast<uint8>(static_cast<uint32>(fields[i / 4]) >> (8 * (i % 4)));
    stream.WriteCompressedBytes(bytes, 12);
}

bool ReadPositionElement(NetMessageStream& stream, cPosition* out)
{
    // Both branches fill this as x, y, cell, so one constructor call serves them. It starts at
    // zero because the compressed branch only ors bits in.
    uint32 fields[3] = {};
    if (!stream.m_bCompressed)
    {
        // Cell, x, y.
        if (!stream.ReadUInt32(&fields[2]) || !stream.ReadUInt32(&fields[0]) || !stream.ReadUInt32(&fields[1]))
            return false;
    }
    else
    {
        uint8 bytes[12] = {};
        if (!stream.ReadCompressedBytes(bytes, 12))
            return false;
        // Undoes the writer's split: byte 5 goes back to bits 8 to 15 of fields[1], which is y.
        for (uint32 i = 0; i < 12; ++i)
            fields[i / 4] |= static_cast<uint32>(bytes[i]) << (8 * (i % 4));
    }
    *out = cPosition(static_cast<int32>(fields[0]), static_cast<int32>(fields[1]), static_cast<int32>(fields[2]));
    return true;
}

// A list value: its count, then each element as Write or Read (a field operation of the
// stream or one of the functions above) puts it.
template <class T, auto Write> void WriteListValue(NetMessageStream& stream, const STDvector<T>& values)
{
    stream.WriteList(values, [](NetMessageStream& out, const T& value) { std::invoke(Write, out, value); });
}

template <class T, auto Read> bool ReadListValue(NetMessageStream& stream, STDvector<T>* out)
{
    // A failure can leave the list resized and partly filled. ReadVariable passes its own local,
    // so the object does not get such a list.
    return stream.ReadList(out, [](NetMessageStream& in, T* value) { return std::invoke(Read, in, value); });
}

// The object holds the variable, and a list of it fits its 16-bit count.
template <class T> bool HoldsVariable(GameObject& object, HashKey key)
{
    const auto* entry = EntryOf<T>(object, key);
    // Lists are recognised by their size(); the two text types have one as well and are excluded
    // by name. A list of 65,536 elements counts as not held and is not sent, where WriteList alone
    // would cut it to 65,535.
    if constexpr (requires { entry->m_Value.size(); } && !std::is_same_v<T, String> && !std::is_same_v<T, WString>)
        return entry && entry->m_Value.size() <= kMaxFieldBytes;
    else
        return entry != nullptr;
}

// A path whose saved points outgrow the 16-bit count is not listed; no path is.
bool HoldsPath(GameObject& object, HashKey /*key*/)
{
    // An object without a path passes: its entry goes out with a count of 0, which makes the
    // receiver drop its own path. The path is saved here only to measure it; WritePathValue saves
    // it again.
    PathEnginePath* path = PathOf(&object);
    String saved;
    return !path || !CollisionSystemImpl::WritePathText(path, saved) || saved.size() <= kMaxFieldBytes;
}

// One type code's row. The write and read functions take a null object, but held takes a
// reference, so its caller must have an object first.
struct TypeCodec
{
    // Repeats the row's index, so that the order of the table can be checked at build time.
    int32 type;
    void (*write)(NetMessageStream&, HashKey, GameObject*);
    bool (*read)(NetMessageStream&, HashKey, GameObject*);
    bool (*held)(GameObject&, HashKey);
};

// Makes a row for a value type from its two field operations. They are template arguments, so each
// row gets plain functions without state and the table can be constexpr.
template <class T, auto Write, auto Read> constexpr TypeCodec Codec(int32 type)
{
    return {type, &WriteVariable<T, Write>, &ReadVariable<T, Read>, &HoldsVariable<T>};
}

// Turns operations on one element into a row for the whole list; the object must hold the variable
// as an STDvector<T>.
template <class T, auto Write, auto Read> constexpr TypeCodec ListCodec(int32 type)
{
    return Codec<STDvector<T>, &WriteListValue<T, Write>, &ReadListValue<T, Read>>(type);
}

// Indexed by type code: every code up to the path has its value's form.
constexpr TypeCodec kTypeCodecs[] = {
    Codec<bool, &BitStream::WriteBit, &BitStream::ReadBit>(NetMessage::kBool),
    Codec<int8, &NetMessageStream::WriteChar, &NetMessageStream::ReadChar>(NetMessage::kChar),
    Codec<uint8, &WriteUCharValue, &BitStream::ReadByte>(NetMessage::kUChar),
    Codec<int16, &WriteShortValue, &ReadShortValue>(NetMessage::kShort),
    Codec<uint16, &NetMessageStream::WriteU16, &NetMessageStream::ReadU16>(NetMessage::kUShort),
    Codec<int32, &WriteWordValue<int32>, &ReadWordValue<int32>>(NetMessage::kLong),
    Codec<uint32, &WriteWordValue<uint32>, &ReadWordValue<uint32>>(NetMessage::kULong),
    Codec<int64, &WriteInt64Value, &NetMessageStream::ReadInteger>(NetMessage::kInt64),
    Codec<float, &WriteFloatValue, &ReadFloatValue>(NetMessage::kFloat),
    Codec<double, &NetMessageStream::WriteDouble, &NetMessageStream::ReadDouble>(NetMessage::kDouble),
    Codec<AnimCode, &WriteWordValue<AnimCode>, &ReadWordValue<AnimCode>>(NetMessage::kAnimCode),
    Codec<NeedCode, &WriteWordValue<NeedCode>, &ReadWordValue<NeedCode>>(NetMessage::kNeedCode),
    Codec<NiPoint3, &NetMessageStream::WritePoint3, &NetMessageStream::ReadPoint3>(NetMessage::kPoint3),
    Codec<cPosition, &NetMessageStream::WritePosition, &NetMessageStream::ReadPosition>(NetMessage::kPosition),
    Codec<String, &WriteTextValue, &ReadTextValue>(NetMessage::kString),
    Codec<WString, &NetMessageStream::WriteWString, &NetMessageStream::ReadWString>(NetMessage::kWString),
    ListCodec<bool, &BitStream::WriteBit, &BitStream::ReadBit>(NetMessage::kBoolVector),
    ListCodec<int8, &NetMessageStream::WriteChar, &NetMessageStream::ReadChar>(NetMessage::kCharVector),
    ListCodec<uint8, &WriteUCharValue, &BitStream::ReadByte>(NetMessage::kUCharVector),
    ListCodec<int16, &WriteShortValue, &ReadShortValue>(NetMessage::kShortVector),
    ListCodec<uint16, &NetMessageStream::WriteU16, &NetMessageStream::ReadU16>(NetMessage::kUShortVector),
    ListCodec<int32, &WriteWordValue<int32>, &ReadWordValue<int32>>(NetMessage::kLongVector),
    Codec<STDvector<uint32>, &NetMessageStream::WriteU32Vector, &NetMessageStream::ReadU32Vector>(
        NetMessage::kULongVector),
    ListCodec<int64, &WriteInt64Value, &NetMessageStream::ReadInteger>(NetMessage::kInt64Vector),
    Codec<STDvector<float>, &NetMessageStream::WriteFloatVector, &NetMessageStream::ReadFloatVector>(
        NetMessage::kFloatVector),
    ListCodec<double, &NetMessageStream::WriteDouble, &NetMessageStream::ReadDouble>(NetMessage::kDoubleVector),
    ListCodec<AnimCode, &WriteWordValue<AnimCode>, &ReadWordValue<AnimCode>>(NetMessage::kAnimCodeVector),
    ListCodec<NeedCode, &WriteWordValue<NeedCode>, &ReadWordValue<NeedCode>>(NetMessage::kNeedCodeVector),
    ListCodec<cPosition, &WritePositionElement, &ReadPositionElement>(NetMessage::kPositionVector),
    Codec<STDvector<String>, &NetMessageStream::WriteStringVector, &NetMessageStream::ReadStringVector>(
        NetMessage::kStringVector),
    ListCodec<WString, &NetMessageStream::WriteWString, &NetMessageStream::ReadWString>(NetMessage::kWStringVector),
    {NetMessage::kPath, &WritePathValue, &ReadPathValue, &HoldsPath},
};
// Codes run from 0 to kLastValueType, hence the + 1: a new code without a row stops the build.
static_assert(std::size(kTypeCodecs) == NetMessage::kLastValueType + 1);
// The lookup goes by position alone, so two swapped rows would send values in each other's form;
// this makes that a build error.
static_assert([] {
    for (std::size_t i = 0; i < std::size(kTypeCodecs); ++i)
        if (kTypeCodecs[i].type != static_cast<int32>(i))
            return false;
    return true;
}());

// Null for a negative code or one above kLastValueType, so the result needs a test unless the code
// has already been checked.
const TypeCodec* CodecOf(int32 type)
{
    return type >= 0 && type <= NetMessage::kLastValueType ? &kTypeCodecs[type] : nullptr;
}
} // namespace

// Does not ask whether the object holds the variable: if it does not, T's default goes out and the
// field is still there for the reader. An unknown code writes nothing.
void NetMessageHelpers::WriteValue(NetMessageStream& stream, int32 type, HashKey key, GameObject* object)
{
    if (const TypeCodec* codec = CodecOf(type))
        codec->write(stream, key, object);
}

// An unknown code takes no bits and counts as success, which matches WriteValue.
bool NetMessageHelpers::ReadValue(NetMessageStream& stream, int32 type, HashKey key, GameObject* object)
{
    const TypeCodec* codec = CodecOf(type);
    return !codec || codec->read(stream, key, object);
}

namespace
{
template <class T> void ClearFlag(GameObject& object, HashKey key)
{
    // The flag is touched only for a variable the object has; what the call returns is not needed
    // here.
    if (object.HasVariable<T>(key))
        object.TestAndClearVariableChanged<T>(key);
}

template <class T> bool HasTyped(const GameObject& object, HashKey key)
{
    return object.HasVariable<T>(key);
}

// One value as the net log shows it: numbers in the stream's default form, the 8-bit types
// as their character (in a list as their number), texts as they are, compounds by commas.
template <class T> void PrintElement(std::ostream& out, const T& value, bool inList)
{
    if constexpr (std::is_same_v<T, bool>)
        out << (value ? '1' : '0');
    else if constexpr (std::is_same_v<T, int8> || std::is_same_v<T, uint8>)
    {
        // A stream prints 8-bit types as characters, so the cast decides the form: a uint8 of 65
        // shows as A on its own and as 65 in a list.
        if (inList)
            out << static_cast<int32>(value);
        else
            out << static_cast<char>(value);
    }
    else if constexpr (std::is_same_v<T, NiPoint3>)
        out << value.x << "," << value.y << "," << value.z;
    else if constexpr (std::is_same_v<T, cPosition>)
        out << value.x << "," << value.y << "," << value.cell;
    else if constexpr (std::is_same_v<T, String>)
        out << value;
    else if constexpr (std::is_same_v<T, WString>)
        out << ToNarrow(value);
    else if constexpr (std::is_enum_v<T>)
        out << static_cast<int32>(value);
    else
        out << value;
}

template <class T> void PrintTyped(std::ostream& out, GameObject& object, HashKey key)
{
    // Fetched without a test, so the caller must have asked the row's has function first, as
    // PrintObjectVariables does.
    const T& value = object.GetVariable<T>(key);
    // Whatever has begin() is printed element by element, apart from the texts, which have it too.
    // An empty list prints nothing.
    if constexpr (requires { value.begin(); } && !std::is_same_v<T, String> && !std::is_same_v<T, WString>)
    {
        bool first = true;
        for (const auto& element : value)
        {
            if (!first)
                out << ",";
            first = false;
            // decay_t strips const and the reference; with them left on, PrintElement's is_same_v
            // tests would match no type.
            PrintElement<std::decay_t<decltype(element)>>(out, element, true);
        }
    }
    else
        PrintElement<T>(out, value, false);
}

// Every code that names a variable map, with the map's value type.
struct TypeOps
{
    bool (*has)(const GameObject&, HashKey);
    void (*clear)(GameObject&, HashKey);
    void (*print)(std::ostream&, GameObject&, HashKey);
};

template <class T> constexpr TypeOps OpsOf()
{
    return {&HasTyped<T>, &ClearFlag<T>, &PrintTyped<T>};
}

// Indexed by type code in the same order as kTypeCodecs, so a new type needs its row at the same
// place in both. The path has no variable map and no row here; the functions below handle it
// apart.
const TypeOps kTypeOps[] = {
    OpsOf<bool>(), OpsOf<int8>(), OpsOf<uint8>(), OpsOf<int16>(), OpsOf<uint16>(), OpsOf<int32>(), OpsOf<uint32>(),
    OpsOf<int64>(), OpsOf<float>(), OpsOf<double>(), OpsOf<AnimCode>(), OpsOf<NeedCode>(), OpsOf<NiPoint3>(),
    OpsOf<cPosition>(), OpsOf<String>(), OpsOf<WString>(), OpsOf<STDvector<bool>>(), OpsOf<STDvector<int8>>(),
    OpsOf<STDvector<uint8>>(), OpsOf<STDvector<int16>>(), OpsOf<STDvector<uint16>>(), OpsOf<STDvector<int32>>(),
    OpsOf<STDvector<uint32>>(), OpsOf<STDvector<int64>>(), OpsOf<STDvector<float>>(), OpsOf<STDvector<double>>(),
    OpsOf<STDvector<AnimCode>>(), OpsOf<STDvector<NeedCode>>(), OpsOf<STDvector<cPosition>>(),
    OpsOf<STDvector<String>>(), OpsOf<STDvector<WString>>(),
};

// The path's code is one past the last row, so it gives null here although CodecOf knows it.
const TypeOps* OpsOfCode(int32 type)
{
    return type >= 0 && type < static_cast<int32>(std::size(kTypeOps)) ? &kTypeOps[type] : nullptr;
}

ErrorLog* HelperRecord(int32 line)
{
    return ErrorAt(u"NetMessageHelpers", line);
}
} // namespace

bool NetMessageHelpers::IsListed(GameObject* object, const NetMessage::Variable& variable)
{
    const TypeCodec* codec = CodecOf(variable.type);
    // The order matters: the object and the codec must be known before held is called through
    // them.
    return object && codec && HashKeyCache::GetWireHash(variable.key) != HashKey::kNone &&
           codec->held(*object, variable.key);
}

// Skips what IsListed refuses. The list sent ahead of the values must leave out the same
// variables, or the reader would take one value for another.
void NetMessageHelpers::WriteObjectVariables(NetMessageStream& stream, GameObject* object,
                                             const STDvector<NetMessage::Variable>& variables)
{
    for (const NetMessage::Variable& variable : variables)
        if (IsListed(object, variable))
            CodecOf(variable.type)->write(stream, variable.key, object);
}

void NetMessageHelpers::WriteObjectVariables(NetMessageStream& stream, uint32 objectId,
                                             const STDvector<NetMessage::Variable>& variables)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(objectId, &object);
    // With a null object nothing is written, since IsListed refuses it.
    WriteObjectVariables(stream, object.Get(), variables);
}

// Reads the values in list order and returns false at the first one the stream cannot supply;
// those before it are already stored and marked as changed.
bool NetMessageHelpers::ReadObjectVariables(NetMessageStream& stream, GameObject* object,
                                            const STDvector<NetMessage::Variable>& variables)
{
    // Dropped values are counted, and the key of the first is kept, so a message logs one line
    // however many there were.
    uint32 dropped = 0;
    HashKey first;
    for (const NetMessage::Variable& variable : variables)
    {
        // Codes above the path's carry nothing.
        const TypeCodec* codec = CodecOf(variable.type);
        // Past this test the code is the path's or one with a row in kTypeOps, so OpsOfCode's
        // result can be used below without a null test.
        if (!codec)
            continue;
        // Every object has a path entry; only the writer weighs sizes.
        if (!object || (variable.type != NetMessage::kPath && !OpsOfCode(variable.type)->has(*object, variable.key)))
            first = dropped++ == 0 ? variable.key : first;
        // Runs for dropped variables as well: if the second of three has no place here, its bits
        // must still go before the third can be read.
        if (!codec->read(stream, variable.key, object))
            return false;
    }
    if (dropped > 0)
        HelperRecord(__LINE__)->DebugFormat(u"# listed variables (the first #) are not at object #: read and dropped",
                                            dropped, ToWide(HashKeyCache::GetName(first)),
                                            object ? object->GetId() : 0u);
    return true;
}

// Unlike the overload that takes an object, this fails on an unknown id, before any bits are
// taken.
bool NetMessageHelpers::ReadObjectVariables(uint32 objectId, const STDvector<NetMessage::Variable>& variables,
                                            NetMessageStream& stream)
{
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(objectId, &object))
        return false;
    return ReadObjectVariables(stream, object.Get(), variables);
}

void NetMessageHelpers::ClearChangedFlags(uint32 objectId, const STDvector<NetMessage::Variable>& variables)
{
    // Called from a message's destructor, when the manager or the object may no longer be there,
    // so both are tested.
    GameObject* object = GameObjectManager::Exists() ? GameObjectManager::GetInstance()->PeekObject(objectId) : nullptr;
    if (!object)
        return;
    for (const NetMessage::Variable& variable : variables)
    {
        // The path comes first because OpsOfCode has no row for it. Codes that neither branch
        // knows are ignored.
        if (variable.type == NetMessage::kPath)
            object->m_bPathChanged = false;
        else if (const TypeOps* ops = OpsOfCode(variable.type))
            ops->clear(*object, variable.key);
    }
}

// Writes six fields for each cell, without a count or an index, so ReadGroundCells must be given
// the same cells in the same order.
void NetMessageHelpers::WriteGroundCells(const STDvector<uint32>& cells, NetMessageStream& stream)
{
    const TerrainImpl* terrain = TerrainImpl::Exists() ? TERRAINIMPL() : nullptr;
    const STDvector<float>* heights = terrain ? &terrain->m_kGroundGrid.Heights().GetCells() : nullptr;
    const STDvector<SurfaceData>* surfaces = terrain ? &terrain->m_kGroundGrid.Surfaces().GetCells() : nullptr;
    // The two list pointers are null only when terrain is, and the || stops there before they are
    // used.
    if (!terrain || heights->empty() || surfaces->empty() || cells.empty())
    {
        stream.Reset();
        return;
    }
    for (const uint32 index : cells)
    {
        // Nothing marks a skipped cell on the wire. ReadGroundCells skips an index outside its own
        // grid without taking bits, so both sides need grids of the same size to stay in step.
        if (index >= heights->size() || index >= surfaces->size())
            continue;
        const SurfaceData& cell = (*surfaces)[index];
        WriteFloatValue(stream, (*heights)[index]);
        stream.WriteU32(cell.m_uBaseSurface);
        WriteFloatValue(stream, cell.m_fSnow);
        stream.WriteU32(cell.m_uFlags);
        WriteFloatValue(stream, cell.m_fWetness);
        WriteFloatValue(stream, cell.m_fDecay);
    }
}

// Stores each cell's six fields in the terrain's grids, then refreshes what is derived from the
// heights. When a field fails, the cells read before it keep their new values.
bool NetMessageHelpers::ReadGroundCells(const STDvector<uint32>& cells, NetMessageStream& stream)
{
    TerrainImpl* terrain = TerrainImpl::Exists() ? TERRAINIMPL() : nullptr;
    // A world size of 1 or less counts as no terrain, like an empty grid.
    if (!terrain || terrain->GetWorldSize() <= 1.0f || terrain->m_kGroundGrid.Heights().GetCells().empty() ||
        terrain->m_kGroundGrid.Surfaces().GetCells().empty())
    {
        HelperRecord(__LINE__)->Console(u"receiving terrain data but no terrain initialized?!");
        return false;
    }
    STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
    STDvector<SurfaceData>& surfaces = terrain->m_kGroundGrid.Surfaces().GetCells();
    // Refused before any cell is touched: a list of 5 cells for a grid of 4 stops here.
    if (cells.size() > heights.size() || cells.size() > surfaces.size())
    {
        HelperRecord(__LINE__)->ConsoleFormat(u"inconsistent vector sizes, whats wrong? (#,#,#)", uint32(cells.size()),
                                              uint32(heights.size()), uint32(surfaces.size()));
        return false;
    }
    // Gathered and taken in one batch: the cells come in the sender's order.
    STDvector<int32> changed;
    for (const uint32 index : cells)
    {
        if (index >= heights.size() || index >= surfaces.size())
        {
            HelperRecord(__LINE__)->ConsoleFormat(u"invalid cell index detected (#)", index);
            continue;
        }
        SurfaceData& cell = surfaces[index];
        // The snow value waits in this local until the whole cell has been read; the other five
        // fields go straight into the grids.
        float weight = 0.0f;
        // A peer's NaN or infinity would reach the heights and normals: it fails the read
        // before it is stored.
        if (!stream.ReadFiniteFloat(&heights[index]) || !stream.ReadU32(&cell.m_uBaseSurface) ||
            !stream.ReadFiniteFloat(&weight) || !stream.ReadU32(&cell.m_uFlags) ||
            !stream.ReadFiniteFloat(&cell.m_fWetness) || !stream.ReadFiniteFloat(&cell.m_fDecay))
            return false;
        cell.m_fSnow = weight;
        // Reached only by cells that were read in full, so a skipped index does not get into the
        // batch.
        changed.push_back(static_cast<int32>(index));
    }
    // Both work from the stored heights, so they wait until the last cell is in.
    terrain->m_kGroundGrid.UpdateHeightRange();
    terrain->m_kGroundGrid.UpdateNormals(CellSet(changed.begin(), changed.end()));
    return true;
}

// Prints the values the object has now. The list holds only types and keys, so a value changed
// since the message was written shows its new state.
void NetMessageHelpers::PrintObjectVariables(std::ostream& out, uint32 objectId,
                                             const STDvector<NetMessage::Variable>& variables)
{
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(objectId, &object))
    {
        out << "Could not get object with id: " << static_cast<int32>(objectId);
        return;
    }
    if (variables.empty())
    {
        out << "NO Gameobject data added! Please check sending!";
        return;
    }
    // The cast shows large ids as negative numbers: 0xFFFFFFFF prints as -1.
    out << "\n" << std::flush << "[" << static_cast<int32>(objectId) << "] " << ToNarrow(object->GetFolder()) << "\\"
        << ToNarrow(object->GetName()) << "\n" << std::flush;
    for (std::size_t i = 0; i < variables.size(); ++i)
    {
        const NetMessage::Variable& variable = variables[i];
        const String& name = HashKeyCache::GetName(variable.key);
        // Must come before the OpsOfCode branch, which would give null for the path and report an
        // invalid type.
        if (variable.type == NetMessage::kPath)
        {
            out << "path = ";
            cPosition end;
            bool found = false;
            if (object->GetPath())
            {
                // The end point stands for the whole path; an object without one prints "path =
                // 0".
                CollisionSystemImpl::GetPathEndPosition(object->GetPath(), end, found);
                out << "->" << end.x << "," << end.y << "," << end.cell;
            }
            else
                out << "0";
        }
        else if (const TypeOps* ops = OpsOfCode(variable.type))
        {
            // A variable the object lacks adds no text, only the line break between entries.
            if (ops->has(*object, variable.key))
            {
                out << name << " = ";
                ops->print(out, *object, variable.key);
            }
        }
        else
            out << "Object doesn't have data (" << name << ") or invalid datatype ("
                << static_cast<char>(variable.type) << ")";
        // Breaks go between entries and not after the last: three variables give two.
        if (i + 1 < variables.size())
            out << "\n";
    }
}
