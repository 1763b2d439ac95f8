/*
 * Turns an object's variables into rows of editable text and back by running one template per
 * operation over compile-time lists of value kinds. Listing fills a table keyed by variable name
 * and leaves a type tag and a list flag in each row. Applying and saving find the row's kind again
 * from those two, parse the text and hand the value to the object or to the data store. Saving
 * reads the row and not the object's variable, so neither of the two depends on the other having
 * run.
 */
#include "base/gui/EditObjectOperations.h"

#include "base/gameobject/DataParameter.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/ValueConversion.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"

namespace gui
{
namespace
{
// Carries a set of kinds purely as a type, so that a function taking it by value can deduce the
// pack K and expand one call per kind.
template <VariableType... K> struct KindList
{
};

using ListedKinds = KindList<VAR_LONG, VAR_SHORT, VAR_CHAR, VAR_ULONG, VAR_USHORT, VAR_UCHAR, VAR_FLOAT, VAR_DOUBLE,
                             VAR_STRING, VAR_WSTRING, VAR_BOOL, VAR_INT64, VAR_POINT3, VAR_INT, VAR_ANIMCODE,
                             VAR_NEEDCODE, VAR_COLOR, VAR_COLORA, VAR_POSITION>;
using AppliedKinds = KindList<VAR_LONG, VAR_SHORT, VAR_CHAR, VAR_ULONG, VAR_USHORT, VAR_UCHAR, VAR_FLOAT, VAR_DOUBLE,
                              VAR_STRING, VAR_WSTRING, VAR_BOOL, VAR_INT64, VAR_POINT3, VAR_INT, VAR_ANIMCODE,
                              VAR_NEEDCODE, VAR_POSITION, VAR_COLOR, VAR_COLORA>;
using SavedKinds = KindList<VAR_LONG, VAR_SHORT, VAR_CHAR, VAR_ULONG, VAR_USHORT, VAR_UCHAR, VAR_FLOAT, VAR_DOUBLE,
                            VAR_STRING, VAR_WSTRING, VAR_BOOL, VAR_POINT3, VAR_INT, VAR_ANIMCODE, VAR_NEEDCODE,
                            VAR_POSITION, VAR_COLOR>;
using ListKinds = KindList<VAR_LONG_VECTOR, VAR_SHORT_VECTOR, VAR_CHAR_VECTOR, VAR_ULONG_VECTOR, VAR_USHORT_VECTOR,
                           VAR_UCHAR_VECTOR, VAR_FLOAT_VECTOR, VAR_DOUBLE_VECTOR, VAR_STRING_VECTOR,
                           VAR_WSTRING_VECTOR, VAR_BOOL_VECTOR, VAR_INT64_VECTOR, VAR_INT_VECTOR,
                           VAR_ANIMCODE_VECTOR, VAR_NEEDCODE_VECTOR, VAR_POSITION_VECTOR>;
using SavedListKinds = KindList<VAR_LONG_VECTOR, VAR_SHORT_VECTOR, VAR_CHAR_VECTOR, VAR_ULONG_VECTOR,
                                VAR_USHORT_VECTOR, VAR_UCHAR_VECTOR, VAR_FLOAT_VECTOR, VAR_DOUBLE_VECTOR,
                                VAR_STRING_VECTOR, VAR_WSTRING_VECTOR, VAR_BOOL_VECTOR, VAR_INT_VECTOR,
                                VAR_ANIMCODE_VECTOR, VAR_NEEDCODE_VECTOR, VAR_POSITION_VECTOR>;

// Relies on the enum keeping the list kinds together at its end, from VAR_LONG_VECTOR up to
// VAR_TYPE_COUNT.
constexpr bool IsListKind(VariableType kind)
{
    return kind >= VAR_LONG_VECTOR && kind < VAR_TYPE_COUNT;
}

// The kind of a list kind's elements; a scalar kind is its own.
constexpr VariableType ElementKind(VariableType kind)
{
    // Indexed by distance from VAR_LONG_VECTOR, so the order here has to be the enum's order of
    // list kinds: offset 0 gives VAR_LONG. A new list kind needs its element at the same offset.
    // VAR_POINT3 is absent because no list kind here holds it.
    constexpr VariableType kElements[] = {VAR_LONG,   VAR_SHORT,  VAR_CHAR,     VAR_ULONG,    VAR_USHORT, VAR_UCHAR,
                                          VAR_FLOAT,  VAR_DOUBLE, VAR_STRING,   VAR_WSTRING,  VAR_BOOL,   VAR_INT64,
                                          VAR_INT,    VAR_ANIMCODE, VAR_NEEDCODE, VAR_POSITION};
    return IsListKind(kind) ? kElements[kind - VAR_LONG_VECTOR] : kind;
}

// A position's own text holds ",", so a list of them is joined by ";" to read back as written.
constexpr char16_t ListSeparator(VariableType kind)
{
    return kind == VAR_POSITION_VECTOR ? u';' : u',';
}

template <class E> WString ElementText(const E& value)
{
    if constexpr (std::same_as<E, WString>)
        return value;
    else if constexpr (std::same_as<E, String>)
        return ToWide(value);
    else
        return ToWString<E>(value);
}

// Reverse of ElementText. The two code types go through int32 and a cast, while String, like the
// numbers, is left to FromString.
template <class E> E ElementFromText(const WString& text)
{
    if constexpr (std::same_as<E, WString>)
        return text;
    else if constexpr (std::same_as<E, AnimCode> || std::same_as<E, NeedCode>)
        return static_cast<E>(FromString<int32>(text));
    else
        return FromString<E>(text);
}

// The pieces between separators: a leading separator gives an empty first piece, a
// trailing one no further piece, the empty text none.
template <class Each> void ForEachPiece(const WString& text, char16_t separator, Each each)
{
    size_t start = 0;
    // With "1,,2," the pieces are "1", "" and "2": after the last separator start is 5, the text's
    // size, and the loop ends without a fourth piece.
    while (start < text.size())
    {
        const size_t end = text.find(separator, start);
        if (end == WString::npos)
        {
            each(text.substr(start));
            return;
        }
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

template <VariableType V> VariableStorageT<V> ValueFromText(const WString& text)
{
    using T = VariableStorageT<V>;
    // For a list kind the text is split and each piece is parsed on its own, so empty text gives
    // an empty list. A scalar is parsed whole, separators included.
    if constexpr (IsListKind(V))
    {
        using E = typename gameobject_detail::ElementOf<T>::type;
        T list;
        ForEachPiece(text, ListSeparator(V), [&list](const WString& piece) { list.push_back(ElementFromText<E>(piece)); });
        return list;
    }
    else
        return ElementFromText<T>(text);
}

// Whether the row is one of kind V's.
template <VariableType V> bool RowIsOfKind(const EditObjectRow& row)
{
    // Both tests are needed: VAR_LONG and VAR_LONG_VECTOR share one type name, and only isVector
    // tells their rows apart.
    return row.isVector == IsListKind(V) && row.typeName == VariableTypeName(ElementKind(V));
}

template <VariableType... K> void ListEach(KindList<K...>, EditObjectRows& rows, const GameObject& object)
{
    (ListVariables<K>(rows, object), ...);
}
template <VariableType... K> bool ApplyEach(KindList<K...>, const EditObjectRow& row, GameObject& object)
{
    // The single | does not short-circuit, so ApplyRow runs for every kind in the list. Kinds
    // other than the row's return false before they touch the object.
    return (ApplyRow<K>(row, object) | ...);
}
template <VariableType... K>
bool SaveEach(KindList<K...>, const EditObjectRow& row, const GameObject& object, DataImpl& data)
{
    return (SaveRow<K>(row, object, data) | ...);
}
} // namespace

String RowTypeTag(VariableType kind)
{
    // RowIsOfKind compares against this same name, so a change to the tag has to be made in both
    // places.
    return String(VariableTypeName(ElementKind(kind)));
}

template <VariableType V> void ListVariables(EditObjectRows& rows, const GameObject& object)
{
    DataImpl* data = DATA();
    for (const auto& [key, variable] : object.GetTable<V>())
    {
        const String& name = HashKeyCache::GetName(key);
        // Indexing creates the row when the name is new and otherwise reuses it.
        EditObjectRow& row = rows[ToWide(name)];
        row.key = key;
        row.dataDefined = !data->GetDataType(name).empty();
        if constexpr (IsListKind(V))
        {
            bool first = true;
            for (const auto& element : variable.m_Value)
            {
                // The separator goes before every element but the first, so 1, 2 and 3 become
                // "1,2,3" with nothing at either end.
                if (!first)
                    row.value += ListSeparator(V);
                first = false;
                using E = typename gameobject_detail::ElementOf<VariableStorageT<V>>::type;
                // The cast fixes the element as E, whatever type iterating the container yields,
                // so the conversion chosen is E's.
                row.value += ElementText<E>(static_cast<const E&>(element));
            }
        }
        else
            row.value = ElementText<VariableStorageT<V>>(variable.m_Value);
        row.isVector = IsListKind(V);
        row.typeName = RowTypeTag(V);
        row.edited = false;
    }
}

template <VariableType V> bool ApplyRow(const EditObjectRow& row, GameObject& object)
{
    // Checked before the lookup, because row.key should only be looked up as the kind it was
    // listed under.
    if (!RowIsOfKind<V>(row))
        return false;
    bool exists = false;
    auto& variable = object.GetVariable<VariableStorageT<V>, V>(row.key, &exists);
    if (!exists)
        return false;
    // Written straight through: the changed mark stays as it was.
    variable = ValueFromText<V>(row.value);
    // A list built by push_back can carry spare capacity into the variable; this asks for it to be
    // released.
    if constexpr (IsListKind(V))
        variable.shrink_to_fit();
    return true;
}

template <VariableType V> bool SaveRow(const EditObjectRow& row, const GameObject& object, DataImpl& data)
{
    if (!RowIsOfKind<V>(row))
        return false;
    // The object supplies only its name and folder here; the value comes from the row's text.
    return data.SetParameter<VariableStorageT<V>, V>(ValueFromText<V>(row.value), HashKeyCache::GetName(row.key),
                                                     object.GetName(), object.GetFolder());
}

void ListAllVariables(EditObjectRows& rows, const GameObject& object)
{
    ListEach(ListedKinds(), rows, object);
    ListEach(ListKinds(), rows, object);
}

bool ApplyEditRow(const EditObjectRow& row, GameObject& object)
{
    return row.isVector ? ApplyEach(ListKinds(), row, object) : ApplyEach(AppliedKinds(), row, object);
}

bool SaveEditRow(const EditObjectRow& row, const GameObject& object, DataImpl& data)
{
    // A 64-bit integer or VAR_COLORA row matches no kind in the saved lists, so the result is
    // false although ApplyEditRow accepts the same row.
    return row.isVector ? SaveEach(SavedListKinds(), row, object, data) : SaveEach(SavedKinds(), row, object, data);
}
} // namespace gui
