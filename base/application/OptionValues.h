#pragma once
// Whether a value read from a settings file suits its option's declaration, and the form a
// scroll bar's option stores. The lists the display adapter fills at run time are judged by
// their form, "On/Off" options take 0 and 1, listed options their list, ranged options a
// number in their range; an option declared with none of these takes any text. Reporting a
// value that does not suit and choosing what replaces it are the option store's.
#include <optional>

#include "base/utils/Types.h"

struct OptionEntry;

// The value the option takes for text: text itself, or text in the option's own form (a
// listed value as the list spells it, a scroll bar's number in whole steps of its bar);
// nothing when text does not suit the option.
std::optional<String> SuitedOptionValue(const OptionEntry& option, const String& text);

// The change of a scroll bar's value per step: a hundredth of its option's range.
float ScrollbarStep(const OptionEntry& option);
// A scroll bar's position as its option stores it: the nearest whole step within the
// range, written as a text stream writes a float (15, 12.5).
String ScrollbarValue(const OptionEntry& option, float position);
