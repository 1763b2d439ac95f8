#pragma once
// What the game's quest commands share when they read and write their tags: the console
// record of a failed key, and lists in the XML list layout ("size", then "vector" with one
// value per element under its decimal index).
#include "base/utils/Types.h"

class XMLFile;

// One console record from the command's source, then false, so a load can end with it.
bool QuestCommandFailed(const char16_t* source, int32 line, const char16_t* text);

// An optional narrow text widened into out; false, out unchanged, when the tag is missing.
bool ReadQuestWideText(XMLFile& reader, const char* name, WString& out);
// The text narrowed, written only when it is not empty; false only when the write fails.
bool WriteQuestWideText(XMLFile& writer, const char* name, const WString& text);

// Replaces out only when the list tag, "size" and every element are present; reads no more
// elements than the file holds, so a damaged size cannot run for long. False (out unchanged)
// otherwise; a missing list tag is recorded unless optional.
bool ReadQuestStringList(XMLFile& reader, const char* name, STDvector<String>& out, bool optional = false);
bool ReadQuestIdList(XMLFile& reader, const char* name, STDvector<uint32>& out, bool optional = false);
bool WriteQuestStringList(XMLFile& writer, const char* name, const STDvector<String>& values);
