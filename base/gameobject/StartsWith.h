#pragma once
// Prefix test on wide text, used by the name rules of attachments and linked groups.
#include "base/utils/Types.h"

// True when text begins with prefix; an empty prefix matches every text.
bool StartsWith(const WString& prefix, const WString& text);
