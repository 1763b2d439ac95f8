#pragma once
// Value texts of the typed XML tags, shared by the tree writer, the streaming writer and
// the parser: decimal numbers, floats in the shortest text that reads back to the same
// bits, escaped narrow strings, and lower-case hex dumps of wide strings and vectors.
#include <cstddef>
#include <string_view>

#include "base/utils/Types.h"

namespace xmltext
{
// Room that FormatNumber needs at most.
constexpr std::size_t kNumberChars = 40;

// Writes the value text of a number or bool (8-bit types as numbers, bool as 1 or 0)
// and returns the end of what it wrote.
template <class T> char* FormatNumber(char* out, T value);

// Reads a number or bool the way a stream extraction does: leading white space
// skipped, optional sign, digits up to the first other character. Text that holds no
// number gives 0; a number out of range gives the nearest value of the type.
template <class T> void ParseNumber(std::string_view text, T& out);

// Narrow strings: every byte that would cut the value text or break the line (control
// bytes, blank, "<") and "%" itself are written as "%" and two lower-case hex digits.
void AppendString(String& out, std::string_view text);
// The same into out, which has room for three bytes per byte of text; returns the end.
char* FormatString(char* out, std::string_view text);
// The first blank-delimited word of text with the escapes undone.
void ParseString(std::string_view text, String& out);

// Wide strings: four hex digits per code unit, low byte first.
void AppendWide(String& out, std::u16string_view text);
// The same into out, which has room for four bytes per unit of text; returns the end.
char* FormatWide(char* out, std::u16string_view text);
void ParseWide(std::string_view text, WString& out);

// Bytes in memory order, two lower-case hex digits each.
void AppendHex(String& out, const void* bytes, std::size_t size);
char* FormatHex(char* out, const void* bytes, std::size_t size);

// Vectors: the hex dump of the elements back to back; a bool element is one byte 0 or 1.
// Reading takes as many whole elements as the text holds.
template <class T> void AppendVector(String& out, const STDvector<T>& values);
template <class T> void ParseVector(std::string_view text, STDvector<T>& out);
} // namespace xmltext

// Every typed tag as (value type, tag type), for the explicit instantiations of the typed
// operations; the element list leaves out the string types, which have no vectors.
#define XML_FOR_EACH_ELEMENT(X)                                                                              \
    X(int32, XML::TAG_LONG)                                                                                  \
    X(int16, XML::TAG_SHORT)                                                                                 \
    X(int8, XML::TAG_CHAR)                                                                                   \
    X(float, XML::TAG_FLOAT)                                                                                 \
    X(double, XML::TAG_DOUBLE)                                                                               \
    X(bool, XML::TAG_BOOL)                                                                                   \
    X(uint32, XML::TAG_ULONG)                                                                                \
    X(uint16, XML::TAG_USHORT)                                                                               \
    X(uint8, XML::TAG_UCHAR)                                                                                 \
    X(int32, XML::TAG_INT)                                                                                   \
    X(uint32, XML::TAG_UINT)                                                                                 \
    X(int64, XML::TAG_INT64)                                                                                 \
    X(uint64, XML::TAG_UINT64)
#define XML_FOR_EACH_VALUE(X)                                                                                \
    XML_FOR_EACH_ELEMENT(X)                                                                                  \
    X(String, XML::TAG_STRING)                                                                               \
    X(WString, XML::TAG_WSTRING)
