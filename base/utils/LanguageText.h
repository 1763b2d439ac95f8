#pragma once
// Label texts with values put in, for news, objectives and windows: each "<value>" of the
// label's text in the language's current folder (the caller selects it) is replaced by the
// next value, first occurrence first, the search starting over at the front each time.
// Values past the text's placeholders are dropped. Numbers are written as ToWString writes
// them, narrow texts as their Windows-1252 wide form, wide texts as they stand.
#include <string_view>

#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "base/utils/Types.h"

namespace languagetext
{
void FillFirstPlaceholder(WString& text, const WString& value);
} // namespace languagetext

template <class... Values>
WString GetTextWithParameter(LanguageImpl* language, const WString& label, const Values&... values)
{
    static_assert(sizeof...(Values) <= 3, "a label text takes at most three values");
    WString text = language->GetEntry(label).textual;
    (languagetext::FillFirstPlaceholder(text, ToWString(values)), ...);
    return text;
}

// Character by character over the shorter length; on a tie the shorter text comes first.
// Negative, 0 or positive, as for object names sorted by the objectives.
int CompareWString(std::u16string_view a, std::u16string_view b);
