#pragma once
// The 25 declared type names of parameters and the conversion of a parameter's text
// items into a value of its type. A number is read the way a text stream with default
// settings reads it: leading blanks skipped, the longest prefix that forms a number
// taken, the rest ignored ("12abc" reads 12).
#include "base/utils/DataVariableSink.h"
#include "base/utils/ParameterSet.h"

enum class DataConversionResult
{
    UnknownType, // the type name is none of the 25; out is unchanged
    Made,        // out holds the value
    Dropped,     // a point or colour without exactly its number of items: out holds the
                 // value kind only, and no variable of that name may remain
};

bool IsDataTypeName(const String& typeName);

// Converts items (an empty list counts as the single item "0") under typeName. An item
// that does not begin with a number of its kind (or overflows it) reads as 0 and its
// index goes to badItems when given; a "bool" reads true unless the item is the integer 0.
DataConversionResult ConvertParameterItems(const String& typeName, const ParameterItems& items,
                                           DataValue& out, STDvector<uint32>* badItems = nullptr);
