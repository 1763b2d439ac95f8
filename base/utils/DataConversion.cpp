/*
 * Turns the text items of a parameter into a typed DataValue chosen by type name.
 * ConvertParameterItems picks one of three shapes (a single value, a list or a fixed set of float
 * components) and hands it a reader for the element type. An unreadable item does not stop the
 * conversion: it takes a fallback value and its index is appended to bad, if the caller passed
 * one.
 */
#include "base/utils/DataConversion.h"

#include <array>
#include <sstream>
#include <string_view>

namespace
{
// One stream per item, as the conversion is defined; the value is 0 when the item does
// not begin with a number or the number does not fit.
template <class T> bool ReadNumber(const String& item, T& value)
{
    // Leading blanks are skipped and text after the number is ignored, so "12abc" reads as 12.
    StringStream in(item);
    T read{};
    if (in >> read)
    {
        value = read;
        return true;
    }
    // Extraction into a local keeps the stream's own failure value from the caller: "40000" read
    // as a 16-bit signed number leaves 32767 in read, but value becomes 0.
    value = T{};
    return false;
}

// "char" and "uchar" are read as 16-bit numbers and keep their low 8 bits.
template <class Narrow, class Wide> bool ReadByte(const String& item, Narrow& value)
{
    // Streams treat 8-bit types as characters and would read "65" as the character 6, hence the
    // wider type. "300" as uchar gives 300 - 256 = 44 and still counts as read.
    Wide wide{};
    const bool ok = ReadNumber(item, wide);
    value = static_cast<Narrow>(wide);
    return ok;
}

// A word such as "true" is no number: it yields notNumber and is reported as bad. Numbers beyond
// 32 bits go the same way.
bool ReadBool(const String& item, bool& value, bool notNumber)
{
    int32 number = 0;
    if (ReadNumber(item, number))
    {
        value = number != 0;
        return true;
    }
    value = notNumber;
    return false;
}

String FirstWord(const String& item)
{
    const std::size_t start = item.find_first_not_of(" \t");
    if (start == String::npos)
        return String();
    const std::size_t end = item.find_first_of(" \t", start);
    return item.substr(start, end == String::npos ? String::npos : end - start);
}

// Uses the first item and ignores the rest; items must not be empty, which ConvertParameterItems
// ensures.
template <class T, class Read>
DataConversionResult Scalar(const ParameterItems& items, DataValue& out, STDvector<uint32>* bad, Read read)
{
    T value{};
    // read stands first in the condition because it must run even when bad is null.
    if (!read(items.front(), value) && bad)
        bad->push_back(0);
    out = std::move(value);
    return DataConversionResult::Made;
}

template <class T, class Read>
DataConversionResult List(const ParameterItems& items, DataValue& out, STDvector<uint32>* bad, Read read)
{
    STDvector<T> values;
    values.reserve(items.size());
    for (uint32 i = 0; i < items.size(); ++i)
    {
        // Read into a local first, since the elements of a vector of bool cannot be bound to a
        // bool reference.
        T value{};
        if (!read(items[i], value) && bad)
            bad->push_back(i);
        values.push_back(value);
    }
    out = std::move(values);
    return DataConversionResult::Made;
}

template <class T, std::size_t N>
DataConversionResult Components(const ParameterItems& items, DataValue& out, STDvector<uint32>* bad)
{
    if (items.size() != N)
    {
        // A wrong item count still leaves a default value of the right type in out, and bad is not
        // touched.
        out = T();
        return DataConversionResult::Dropped;
    }
    // Every component gets written, as ReadNumber stores 0 on failure.
    float c[N];
    for (uint32 i = 0; i < N; ++i)
        if (!ReadNumber(items[i], c[i]) && bad)
            bad->push_back(i);
    if constexpr (N == 3)
        out = T(c[0], c[1], c[2]);
    else
        out = T(c[0], c[1], c[2], c[3]);
    return DataConversionResult::Made;
}

constexpr auto kNumber = [](const String& item, auto& value) { return ReadNumber(item, value); };
constexpr auto kChar = [](const String& item, int8& value) { return ReadByte<int8, int16>(item, value); };
constexpr auto kUChar = [](const String& item, uint8& value) { return ReadByte<uint8, uint16>(item, value); };

// Must stay in step with the chain of comparisons in ConvertParameterItems, or IsDataTypeName
// would disagree with what can be converted.
constexpr std::array<std::string_view, 25> kTypeNames = {
    "long",         "short",         "char",          "float",         "double",
    "string",       "bool",          "ulong",         "ushort",        "uchar",
    "vec3float",    "color3",        "color4",        "long_vector",   "short_vector",
    "char_vector",  "float_vector",  "double_vector", "string_vector", "bool_vector",
    "ulong_vector", "ushort_vector", "uchar_vector",  "nicolor",       "nicolora"};
} // namespace

bool IsDataTypeName(const String& typeName)
{
    for (const std::string_view name : kTypeNames)
        if (name == typeName)
            return true;
    return false;
}

DataConversionResult ConvertParameterItems(const String& typeName, const ParameterItems& given,
                                           DataValue& out, STDvector<uint32>* bad)
{
    // An empty parameter counts as the single item "0": a long becomes 0, a string becomes "0", a
    // long_vector holds one zero, and a vec3float is Dropped because it needs three items.
    static const ParameterItems s_zero{String("0")};
    const ParameterItems& items = given.empty() ? s_zero : given;
    const std::string_view type(typeName);

    if (type == "long")
        return Scalar<int32>(items, out, bad, kNumber);
    if (type == "short")
        return Scalar<int16>(items, out, bad, kNumber);
    if (type == "char")
        return Scalar<int8>(items, out, bad, kChar);
    if (type == "float")
        return Scalar<float>(items, out, bad, kNumber);
    if (type == "double")
        return Scalar<double>(items, out, bad, kNumber);
    // Takes the whole first item, blanks included, whereas string_vector keeps only the first word
    // of each item.
    if (type == "string")
    {
        out = items.front();
        return DataConversionResult::Made;
    }
    // The fallback differs by shape: a lone bool that is no number becomes true, an element of
    // bool_vector false.
    if (type == "bool")
        return Scalar<bool>(items, out, bad,
                            [](const String& item, bool& value) { return ReadBool(item, value, true); });
    if (type == "ulong")
        return Scalar<uint32>(items, out, bad, kNumber);
    if (type == "ushort")
        return Scalar<uint16>(items, out, bad, kNumber);
    if (type == "uchar")
        return Scalar<uint8>(items, out, bad, kUChar);
    if (type == "vec3float")
        return Components<NiPoint3, 3>(items, out, bad);
    if (type == "color3" || type == "nicolor")
        return Components<NiColor, 3>(items, out, bad);
    if (type == "color4" || type == "nicolora")
        return Components<NiColorA, 4>(items, out, bad);
    if (type == "long_vector")
        return List<int32>(items, out, bad, kNumber);
    if (type == "short_vector")
        return List<int16>(items, out, bad, kNumber);
    if (type == "char_vector")
        return List<int8>(items, out, bad, kChar);
    if (type == "float_vector")
        return List<float>(items, out, bad, kNumber);
    if (type == "double_vector")
        return List<double>(items, out, bad, kNumber);
    if (type == "string_vector")
    {
        STDvector<String> words;
        words.reserve(items.size());
        for (const String& item : items)
            words.push_back(FirstWord(item));
        out = std::move(words);
        return DataConversionResult::Made;
    }
    if (type == "bool_vector")
        return List<bool>(items, out, bad,
                          [](const String& item, bool& value) { return ReadBool(item, value, false); });
    if (type == "ulong_vector")
        return List<uint32>(items, out, bad, kNumber);
    if (type == "ushort_vector")
        return List<uint16>(items, out, bad, kNumber);
    if (type == "uchar_vector")
        return List<uint8>(items, out, bad, kUChar);
    // Reached with out and bad untouched.
    return DataConversionResult::UnknownType;
}
