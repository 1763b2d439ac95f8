#pragma once
// Typed reads of the keys of an open ini file without sections (the start-up definition
// and the flag files). A key that is missing leaves the target as it was.
#include "base/utils/Types.h"

class IniFile;

// Replaces list by the key's items, widened; true when the list then holds any.
bool ReadIniList(const String& key, IniFile& file, WStringList& list);
// The target becomes true when any item is exactly "1", else false; true when the key
// has an item.
bool ReadIniBool(const String& key, IniFile& file, bool& value);
// The first item (empty when the key has none); true when the key exists.
bool ReadIniFirstItem(const String& key, IniFile& file, String& value);
bool ReadIniFirstItem(const String& key, IniFile& file, WString& value);
// The first item read as a float (0 when it holds none); true when the key has an item.
bool ReadIniFloat(const String& key, IniFile& file, float& value);
