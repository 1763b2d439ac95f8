/*
 * Puts a value into a text's first placeholder and orders names by their plain character codes.
 */
#include "base/utils/LanguageText.h"

#include "base/utils/ErrorLog.h"

namespace languagetext
{
void FillFirstPlaceholder(WString& text, const WString& value)
{
    ReplaceFirst(text, WString(LanguageImpl::kValuePlaceholder), value);
}
} // namespace languagetext

int CompareWString(std::u16string_view a, std::u16string_view b)
{
    return a.compare(b);
}
