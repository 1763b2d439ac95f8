/*
 * Case-sensitive prefix test; a text shorter than the prefix fails early.
 */
#include "base/gameobject/StartsWith.h"

bool StartsWith(const WString& prefix, const WString& text)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}
