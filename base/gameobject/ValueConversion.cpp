/*
 * Turns text into typed values through an input stream, and values into text through to_chars.
 * FromString puts a fresh stream over the narrow form of the text and Read chooses the steps for
 * the type; Write builds narrow text, which ToString returns and ToWString widens. The conversion
 * templates are defined only here, so other files can link only to the types instantiated below.
 * Two lookups in fixed word tables follow, one from kind to name and one from word to number.
 */
#include "base/gameobject/ValueConversion.h"

#include <charconv>

#include "base/utils/StringConversion.h"

template <> s2vstream<String>::s2vstream(const String& text) : basic_istringstream(text) {}

template <> s2vstream<WString>::s2vstream(const WString& text) : basic_istringstream(ToNarrow(text)) {}

template class s2vstream<String>;
template class s2vstream<WString>;

namespace
{
using Stream = std::basic_istringstream<char, std::char_traits<char>, StrAllocator<char>>;

// One number with the standard extraction: a text without a number leaves 0, a number
// out of range the type's nearest limit, and a failed stream leaves value untouched
// (how a composite keeps its preset components).
template <class T> void Extract(Stream& in, T& value)
{
    in >> value;
}

// The separator between two components: white space skipped, then any one character.
void SkipSeparator(Stream& in)
{
    // The character is read only to move the stream on. White space alone is no separator: in "1 2
    // 3" the 2 is swallowed as one, so the second component becomes 3.
    char separator;
    in >> separator;
}

// Reads one value from the front of the stream; what follows it is left unread. After a failed
// extraction the stream stays failed, so later components keep the values they were preset with.
template <class T> T Read(Stream& in)
{
    if constexpr (std::same_as<T, int16> || std::same_as<T, int8>)
    {
        // Extracting straight into an 8-bit type would read a character ("7" as 55), and into
        // int16 would stop at the limit instead of wrapping. Going through 32 bits avoids both:
        // "200" as int8 gives -56.
        int32 wide = 0;
        Extract(in, wide);
        return static_cast<T>(wide);
    }
    else if constexpr (std::same_as<T, uint16> || std::same_as<T, uint8>)
    {
        // Same detour as for the signed types: "300" as uint8 gives 300 - 256 = 44.
        uint32 wide = 0;
        Extract(in, wide);
        return static_cast<T>(wide);
    }
    else if constexpr (std::same_as<T, bool>)
    {
        // Only the numbers 0 and 1 are booleans; anything else reads as false.
        bool value = false;
        Extract(in, value);
        // For a number such as 2 the extraction stores true and sets the fail bit, so the stream
        // has to be checked as well as the value.
        return in.fail() ? false : value;
    }
    else if constexpr (std::same_as<T, NiPoint3> || std::same_as<T, NiColor>)
    {
        T value;
        float* components[3];
        if constexpr (std::same_as<T, NiPoint3>)
        {
            components[0] = &value.x;
            components[1] = &value.y;
            components[2] = &value.z;
        }
        else
        {
            components[0] = &value.r;
            components[1] = &value.g;
            components[2] = &value.b;
        }
        for (int i = 0; i < 3; ++i)
        {
            if (i > 0)
                SkipSeparator(in);
            Extract(in, *components[i]);
        }
        return value;
    }
    else if constexpr (std::same_as<T, NiColorA>)
    {
        // Preset to 0 because missing components are never written: "0.5,1" gives 0.5, 1, 0, 0.
        NiColorA value(0.0f, 0.0f, 0.0f, 0.0f);
        Extract(in, value.r);
        SkipSeparator(in);
        Extract(in, value.g);
        SkipSeparator(in);
        Extract(in, value.b);
        SkipSeparator(in);
        Extract(in, value.a);
        return value;
    }
    else if constexpr (std::same_as<T, cPosition>)
    {
        // The cell's -1 survives only when the text ends before it: "10,20" gives cell -1, but
        // "10,20,x" gives cell 0, since a failed parse stores 0.
        cPosition value(0, 0, -1);
        Extract(in, value.x);
        SkipSeparator(in);
        Extract(in, value.y);
        SkipSeparator(in);
        Extract(in, value.cell);
        return value;
    }
    else
    {
        // The zero matters for empty text, where the extraction stops before it stores anything.
        T value{};
        Extract(in, value);
        return value;
    }
}

// The C locale's printf forms ("%lld", "%llu", "%g") written by to_chars, which gives the same
// characters without printf's format parsing: saves write many numbers.
template <class N> String IntegerText(N value)
{
    // A 64-bit integer needs at most 20 characters, sign included, so the buffer cannot run out.
    // to_chars writes no terminator, hence the text is cut at result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return String(buffer, result.ptr);
}

void AppendFloat(String& out, double value)
{
    char buffer[64];
    // Six significant digits do not keep every value exactly: 1234567 becomes "1.23457e+06" and
    // reads back as 1234570.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    out.append(buffer, result.ptr);
}

// Joins the values with commas and puts none before the first: 1, 0.5, 2 gives "1,0.5,2", and a
// single value stands alone.
template <class... F> String FloatsText(F... values)
{
    String text;
    bool first = true;
    ((first ? void() : void(text += ','), first = false, AppendFloat(text, double(values))), ...);
    return text;
}

// The one place that decides the text form of a type. The last branch takes whatever the others
// leave, so a new type that does not convert to an integer needs a branch of its own before it.
template <class T> String Write(const T& value)
{
    if constexpr (std::same_as<T, String>)
        return value;
    else if constexpr (std::same_as<T, bool>)
        return value ? String("1") : String("0");
    else if constexpr (std::same_as<T, float> || std::same_as<T, double>)
        return FloatsText(value);
    else if constexpr (std::same_as<T, uint32> || std::same_as<T, uint64>)
        return IntegerText(static_cast<unsigned long long>(value));
    else if constexpr (std::same_as<T, NiPoint3>)
        return FloatsText(value.x, value.y, value.z);
    else if constexpr (std::same_as<T, NiColor>)
        return FloatsText(value.r, value.g, value.b);
    else if constexpr (std::same_as<T, NiColorA>)
        return FloatsText(value.r, value.g, value.b, value.a);
    else if constexpr (std::same_as<T, cPosition>)
        return IntegerText(static_cast<int>(value.x)) + ',' + IntegerText(static_cast<int>(value.y)) + ',' +
               IntegerText(static_cast<int>(value.cell));
    else // signed integers, codes, and the 8- and 16-bit types widened with their sign
        return IntegerText(static_cast<long long>(value));
}

// Numbers and separators are ASCII, so widening byte by byte is exact.
WString Widen(const String& text)
{
    return WString(text.begin(), text.end());
}
} // namespace

template <FromStringValue T> T FromString(const String& text)
{
    // String bypasses the stream, since extraction would stop at the first white space and turn
    // "two words" into "two".
    if constexpr (std::same_as<T, String>)
        return text;
    else
    {
        s2vstream<String> in(text);
        return Read<T>(in);
    }
}

template <FromStringValue T> T FromString(const WString& text)
{
    if constexpr (std::same_as<T, String>)
        return ToNarrow(text);
    else
    {
        s2vstream<WString> in(text);
        return Read<T>(in);
    }
}

template <ToStringValue T> String ToString(const T& value)
{
    return Write(value);
}

template <ToWStringValue T> WString ToWString(const T& value)
{
    if constexpr (std::same_as<T, WString>)
        return value;
    else
        return Widen(Write(value));
}

// A type added to the concepts in the header also needs its line in these lists, or its callers
// fail to link.
#define VALUE_CONVERSION_FROM(T)                                                                             \
    template T FromString<T>(const String&);                                                                 \
    template T FromString<T>(const WString&);
#define VALUE_CONVERSION_TO(T)                                                                               \
    template String ToString<T>(const T&);                                                                   \
    template WString ToWString<T>(const T&);

VALUE_CONVERSION_FROM(int32)
VALUE_CONVERSION_FROM(uint32)
VALUE_CONVERSION_FROM(int16)
VALUE_CONVERSION_FROM(uint16)
VALUE_CONVERSION_FROM(int8)
VALUE_CONVERSION_FROM(uint8)
VALUE_CONVERSION_FROM(bool)
VALUE_CONVERSION_FROM(float)
VALUE_CONVERSION_FROM(double)
VALUE_CONVERSION_FROM(int64)
VALUE_CONVERSION_FROM(String)
VALUE_CONVERSION_FROM(NiPoint3)
VALUE_CONVERSION_FROM(NiColor)
VALUE_CONVERSION_FROM(NiColorA)
VALUE_CONVERSION_FROM(cPosition)

VALUE_CONVERSION_TO(int32)
VALUE_CONVERSION_TO(uint32)
VALUE_CONVERSION_TO(int16)
VALUE_CONVERSION_TO(uint16)
VALUE_CONVERSION_TO(int8)
VALUE_CONVERSION_TO(uint8)
VALUE_CONVERSION_TO(bool)
VALUE_CONVERSION_TO(float)
VALUE_CONVERSION_TO(double)
VALUE_CONVERSION_TO(int64)
VALUE_CONVERSION_TO(uint64)
VALUE_CONVERSION_TO(AnimCode)
VALUE_CONVERSION_TO(NeedCode)
VALUE_CONVERSION_TO(NiPoint3)
VALUE_CONVERSION_TO(NiColor)
VALUE_CONVERSION_TO(NiColorA)
VALUE_CONVERSION_TO(cPosition)
template String ToString<String>(const String&);
// String and WString stand outside the macro because each has only one of the two output forms.
template WString ToWString<WString>(const WString&);

#undef VALUE_CONVERSION_FROM
#undef VALUE_CONVERSION_TO

const char* VariableTypeName(VariableType kind)
{
    // Indexed by VariableType, so the order must follow the enum. A name left out would shift the
    // later ones and leave a null pointer at the end, from which TypeName would build a String.
    static const char* const kNames[VAR_TYPE_COUNT] = {
        "long",
        "short",
        "char",
        "ulong",
        "ushort",
        "uchar",
        "float",
        "double",
        "string",
        "wstring",
        "bool",
        "__int64",
        "vec3float",
        "int",
        "enum AnimCode",
        "enum NeedCode",
        "color3",
        "color4",
        "", // the 3x3 matrix is never named
        "class cPosition",
        "long_vector",
        "short_vector",
        "char_vector",
        "ulong_vector",
        "ushort_vector",
        "uchar_vector",
        "float_vector",
        "double_vector",
        "string_vector",
        "wstring_vector",
        "bool_vector",
        "class STDvector<__int64>",
        "class STDvector<int>",
        "class STDvector<enum AnimCode>",
        "class STDvector<enum NeedCode>",
        "class STDvector<class cPosition>",
    };
    // Negative kinds and VAR_TYPE_COUNT give the same empty text as the matrix.
    return kind >= 0 && kind < VAR_TYPE_COUNT ? kNames[kind] : "";
}

int32 CompareOperatorFromString(const String& word)
{
    static const char* const kWords[] = {"lesser", "lesserequal", "equal", "greaterequal", "greater"};
    // The position in kWords is the result less one: "equal" at index 2 returns 3, which leaves 0
    // free for no match.
    for (int32 i = 0; i < 5; ++i)
        if (word == kWords[i])
            return i + 1;
    return 0;
}
