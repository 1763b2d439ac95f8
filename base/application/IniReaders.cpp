/*
 * Selects a key in an open ini file and converts its items to the type of the target, which is
 * left untouched when the key is missing.
 */
#include "base/application/IniReaders.h"

#include <sstream>

#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"

bool ReadIniList(const String& key, IniFile& file, WStringList& list)
{
    if (!file.SetKey(key))
        return false;
    // A key without items therefore empties the list and still returns false.
    list.clear();
    for (const String& item : file.GetItems())
        list.push_back(ToWide(item));
    return !list.empty();
}

bool ReadIniBool(const String& key, IniFile& file, bool& value)
{
    if (!file.SetKey(key))
        return false;
    // Reset first, so a present key holding "0" turns a preset true into false.
    value = false;
    for (const String& item : file.GetItems())
        if (item == "1")
            value = true;
    return !file.GetItems().empty();
}

bool ReadIniFirstItem(const String& key, IniFile& file, String& value)
{
    if (!file.SetKey(key))
        return false;
    value = file.GetItem(0);
    return true;
}

bool ReadIniFirstItem(const String& key, IniFile& file, WString& value)
{
    String narrow;
    if (!ReadIniFirstItem(key, file, narrow))
        return false;
    value = ToWide(narrow);
    return true;
}

bool ReadIniFloat(const String& key, IniFile& file, float& value)
{
    if (!file.SetKey(key))
        return false;
    value = 0.0f;
    if (file.GetItems().empty())
        return false;
    // Reads the leading number: "2.5" gives 2.5, and text without one leaves 0 yet still returns
    // true.
    StringStream in(file.GetItem(0));
    in >> value;
    return true;
}
