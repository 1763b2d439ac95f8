#pragma once
// Typed values as text and back, and the names of the value types. Numbers are written
// in decimal, booleans as 0 and 1, floats with 6 significant digits; reading never
// fails: text that holds no number gives 0 (false for bool), a number beyond the range
// of the type read gives that type's nearest limit, and trailing text is ignored.
// The log's overloads of ToWString (base/utils/ToWString.h) stay in force; the template
// forms below add the explicit ToWString<T> spelling and the composite types.
#include <concepts>
#include <sstream>

#include "base/gameobject/VariableTypes.h"
#include "base/utils/ToWString.h"

// The input stream over one text that FromString reads from: standard defaults (white
// space skipped, decimal integers, "." as the decimal point, booleans as numbers).
// Wide text is read through its narrow form; every character that can belong to a
// number or separate components is plain ASCII.
template <class S>
class s2vstream : public std::basic_istringstream<char, std::char_traits<char>, StrAllocator<char>>
{
public:
    explicit s2vstream(const S& text);
    ~s2vstream() override = default;
};
template <> s2vstream<String>::s2vstream(const String& text);
template <> s2vstream<WString>::s2vstream(const WString& text);

// The types FromString reads. Composite values are read component by component with
// one separator character between components (any character: "1;2;3" reads like
// "1,2,3"); NiColorA components not given stay 0, a cPosition's cell stays -1.
template <class T>
concept FromStringValue = std::same_as<T, int32> || std::same_as<T, uint32> || std::same_as<T, int16> ||
    std::same_as<T, uint16> || std::same_as<T, int8> || std::same_as<T, uint8> || std::same_as<T, bool> ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int64> || std::same_as<T, String> ||
    std::same_as<T, NiPoint3> || std::same_as<T, NiColor> || std::same_as<T, NiColorA> ||
    std::same_as<T, cPosition>;

// The types ToString and ToWString write as numbers; composite values are written as
// their components joined by ",".
template <class T>
concept NumericTextValue = std::same_as<T, int32> || std::same_as<T, uint32> || std::same_as<T, int16> ||
    std::same_as<T, uint16> || std::same_as<T, int8> || std::same_as<T, uint8> || std::same_as<T, bool> ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int64> || std::same_as<T, uint64> ||
    std::same_as<T, AnimCode> || std::same_as<T, NeedCode> || std::same_as<T, NiPoint3> ||
    std::same_as<T, NiColor> || std::same_as<T, NiColorA> || std::same_as<T, cPosition>;
// Besides, ToString copies a String and ToWString a WString.
template <class T>
concept ToStringValue = NumericTextValue<T> || std::same_as<T, String>;
template <class T>
concept ToWStringValue = NumericTextValue<T> || std::same_as<T, WString>;

// Text to value. The 16- and 8-bit types are read as 32-bit numbers of the same
// signedness and keep their low bits ("40000" as int16 is -25536, "-1" as uint8 is 255);
// unsigned types wrap a leading minus ("-1" as uint32 is 4294967295). String is a copy
// of the narrow text, or the narrow form of the wide text.
template <FromStringValue T> T FromString(const String& text);
template <FromStringValue T> T FromString(const WString& text);

// Value to text: decimal numbers (int8 and uint8 as numbers, not characters), booleans
// as "1" and "0", floats with 6 significant digits in the shortest of fixed and
// exponent form.
template <ToStringValue T> String ToString(const T& value);
template <ToWStringValue T> WString ToWString(const T& value);

// The system's name of a value type, as data files and quest commands spell it.
// int32 is the system's "long"; its "int" is named by giving the kind:
// TypeName<int32, VAR_INT>() is "int". The 3x3 matrix has no name (empty).
const char* VariableTypeName(VariableType kind);
template <class T, VariableType V = VariableTypeOf<T>()> String TypeName()
{
    static_assert(VariableOf<T, V>, "T is not the value type of that kind of variable");
    return String(VariableTypeName(V));
}

// The comparison named by a word of a data file: "lesser" 1, "lesserequal" 2, "equal" 3,
// "greaterequal" 4, "greater" 5; anything else (no case folding, no trimming) 0.
int32 CompareOperatorFromString(const String& word);
