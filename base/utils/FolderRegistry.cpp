/*
 * Keeps two process-wide name maps, one for folder aliases and one for GUI names, and answers
 * lookups from them. Initialize empties both, fills in the built-in aliases and lets ReadFolderIni
 * write over them; while the maps are empty, a lookup returns the name it was given. Keys are
 * stored lower-case and Lookup lower-cases its argument, so the case of A to Z does not matter.
 */
#include "base/utils/FolderRegistry.h"

#include <unordered_map>

#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"

namespace
{
struct NameHash
{
    std::size_t operator()(const WString& name) const { return std::hash<std::u16string_view>{}(name); }
};
using NameMap = std::unordered_map<WString, WString, NameHash>;

NameMap& Folders()
{
    static NameMap map;
    return map;
}

NameMap& GuiRelations()
{
    static NameMap map;
    return map;
}

WString Lookup(const NameMap& map, const WString& name)
{
    // One step only: the result is not looked up again, so an entry leading to another alias does
    // not chain. An unknown name comes back in its own spelling.
    auto found = map.find(ToLowerAZ(name));
    return found == map.end() ? name : found->second;
}

const char16_t* const kBuiltIn[][2] = {
    {u"default", u"."},
    {u"animal", u"animal"},
    {u"animaldevice", u"animaldevice"},
    {u"animalhome", u"animalhome"},
    {u"cursor", u"cursor"},
    {u"deco", u"decoration"},
    {u"environment", u"environment"},
    {u"fence", u"fence"},
    {u"fencetool", u"fencetool"},
    {u"font", u"font"},
    {u"ground", u"ground"},
    {u"light", u"light"},
    {u"menue", u"menue"},
    {u"particle", u"particle"},
    {u"plant", u"plant"},
    {u"service", u"service"},
    {u"staff", u"staff"},
    {u"staffhome", u"staffhome"},
    {u"terraform", u"terraform"},
    {u"vehicle", u"vehicle"},
    {u"visitor", u"visitor"},
    {u"water", u"water"},
    {u"special", u"special"},
    {u"marketing", u"marketing"},
    {u"music", u"music"},
    {u"sound", u"sound"},
    {u"speech", u"speech"},
    {u"foodproduction", u"foodproduction"},
};
} // namespace

bool FolderRegistry::Initialize()
{
    // Start over, so a second set-up does not keep names of an earlier file.
    Folders().clear();
    GuiRelations().clear();
    for (const auto& entry : kBuiltIn)
        Folders()[WString(entry[0])] = entry[1];
    return ReadFolderIni();
}

bool FolderRegistry::ReadFolderIni()
{
    IniFile ini(true);
    // On failure the maps stay as they are, so the built-in aliases remain usable.
    if (!ini.Open(u"init\\folder.ini", false, true, false))
        return false;
    String section, key;
    while (ini.NextSection(section))
    {
        // The section with the empty name holds folder aliases, "guirelation" the GUI names;
        // others are skipped.
        NameMap* map = section.empty() ? &Folders() : section == "guirelation" ? &GuiRelations() : nullptr;
        if (!map)
            continue;
        while (ini.NextKey(key))
            (*map)[ToWide(ToLowerAZ(key))] = ToLowerAZ(ToWide(ini.GetItem(0)));
    }
    return true;
}

WString FolderRegistry::GetFolder(const WString& alias)
{
    return Lookup(Folders(), alias);
}

WString FolderRegistry::GetFolderNarrow(std::string_view alias)
{
    return GetFolder(ToWide(alias));
}

WString FolderRegistry::GetGuiRelation(const WString& name)
{
    return Lookup(GuiRelations(), name);
}
