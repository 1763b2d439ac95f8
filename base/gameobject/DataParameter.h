#pragma once
// The data store's typed parameter write, kept with the value types it converts: a value
// becomes the narrow texts of one parameter of an entry (one text per list element) under
// the value type's data-type name. Include it where DataImpl::SetParameter is called.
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
    const DataEntryName entry(ToLowerAZ(std::u16string_view(name)));
    const DataFolderName lowerFolder(ToLowerAZ(std::u16string_view(folder)));
    // The entry's file is read first, so that a save writes its other parameters back too.
    SelectParameters(lowerFolder, entry);
    return StoreParameterTexts(parameter, TypeName<T, kind>(), texts, entry, lowerFolder);
}
