#pragma once
// The data store's typed parameter write, kept with the value types it converts: a value
// becomes the narrow texts of one parameter of an entry (one text per list element) under
// the value type's data-type name. Include it where DataImpl::SetParameter is called.
#include <algorithm>

#include "base/gameobject/ValueConversion.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"

namespace gameobject_detail
{
// One value's narrow text: codes as their numbers, wide text narrowed.
template <class T> String ParameterText(const T& value)
{
    if constexpr (std::same_as<T, WString>)
        return ToNarrow(value);
    else
        return ToString<T>(value);
}

// Whether the entry's file gives a text back as it is: its reader splits at ",", ends the
// line at "//" and drops quotes, tabs and line breaks.
inline bool FileHoldsText(const String& text)
{
    return text.find_first_of(",\"\t\r\n") == String::npos && text.find("//") == String::npos;
}

template <class T> struct ElementOf
{
    using type = T;
    static constexpr bool kList = false;
};
template <class E> struct ElementOf<STDvector<E>>
{
    using type = E;
    static constexpr bool kList = true;
};
} // namespace gameobject_detail

template <class T, int32 Kind>
bool DataImpl::SetParameter(const T& value, const String& parameter, const WString& name, const WString& folder)
{
    constexpr VariableType kind = Kind < 0 ? VariableTypeOf<T>() : VariableType(Kind);
    static_assert(VariableOf<T, kind>, "T is not the value type of that kind of variable");
    ParameterItems texts;
    if constexpr (gameobject_detail::ElementOf<T>::kList)
    {
        texts.reserve(value.size());
        for (const auto& element : value)
            texts.push_back(gameobject_detail::ParameterText<typename gameobject_detail::ElementOf<T>::type>(element));
    }
    else
        texts.push_back(gameobject_detail::ParameterText<T>(value));
    // A text the file would give back otherwise is refused before it replaces the old one.
    using Element = typename gameobject_detail::ElementOf<T>::type;
    if constexpr (std::same_as<Element, String> || std::same_as<Element, WString>)
        if (!std::ranges::all_of(texts, gameobject_detail::FileHoldsText))
            return false;
    const DataEntryName entry(ToLowerAZ(std::u16string_view(name)));
    const DataFolderName lowerFolder(ToLowerAZ(std::u16string_view(folder)));
    // The entry's file is read first, so that a save writes its other parameters back too.
    SelectParameters(lowerFolder, entry);
    return StoreParameterTexts(parameter, TypeName<T, kind>(), texts, entry, lowerFolder);
}
