#pragma once
// Numbers in the editor's edit fields and labels: read as a wide stream reads them (leading
// blanks skipped, the longest number prefix; a text that starts with no number reads 0),
// written in the stream's default or fixed notation.
#include <optional>

#include "base/utils/Types.h"

float ParseEditorFloat(const WString& text);
// A whole number, saturated at the 64-bit range; 0 for a text that is no number.
int64 ParseEditorInteger(const WString& text);
// An unsigned 16-bit decimal; none for a text that is no number or beyond 65535.
std::optional<uint16> ParseEditorUInt16(const WString& text);
WString FixedText(float value, int decimals);
WString DefaultText(double value);
WString DefaultText(int64 value);
inline WString DefaultText(int32 value) { return DefaultText(static_cast<int64>(value)); }
inline WString DefaultText(uint32 value) { return DefaultText(static_cast<int64>(value)); }
