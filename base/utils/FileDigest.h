#pragma once
// SHA-1 digests of whole files, or of a text, as text: 20 bytes as upper-case hex pairs separated by
// single blanks ("DA 39 A3 ..."), 59 characters. False, with digest untouched, when the
// path is empty or the file cannot be opened.
#include <string_view>

#include "base/utils/Types.h"

bool GetFileDigest(const String& path, String& digest);
bool GetFileDigestW(const WString& path, String& digest);
// The digest of the text's bytes, in the same form.
String GetTextDigest(std::string_view text);
