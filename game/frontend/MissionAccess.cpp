/*
 * Keeps the state of the game being played and the campaign's progress in static members, and
 * moves both to and from files. The parameters go through an XML block, while the mission order
 * and the access map come from ini files found in the user's save folder or through the data
 * index. Finishing a mission uses both campaign parts: the order tells which mission follows, and
 * the map records what is open. LoadMissionOrder and Load must therefore have run before
 * UnlockNextMission, which writes the map back at its end.
 */
#include "game/frontend/MissionAccess.h"

#include <algorithm>
#include <string_view>

#include "base/gameobject/GameObject.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/FileIndex.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AppAI.h"
#include "game/users/UserManager.h"

// The starting values here and those in ResetParameters are the same and have to be changed
// together.
WString MissionAccess::s_sCurrentMission;
WString MissionAccess::s_sCurrentBriefing = u"meetingstandard";
bool MissionAccess::s_bMissionStarted = true;
bool MissionAccess::s_bMissionIsTutorial = false;
bool MissionAccess::s_bIsFreePlay = false;
STDvector<WString> MissionAccess::s_Order;
// Keyed by lower-case names, so a caller must ask in that form. While it is empty, IsAccessible
// answers false for any name.
std::map<WString, bool> MissionAccess::s_Access;

namespace
{
constexpr char16_t kMissionOrderFile[] = u"Mission.ini";
constexpr char16_t kAccessFile[] = u"MissionAccess.ini";

// Everything from the last "." on goes, the rest is lower-cased.
String CutMissionName(std::string_view name)
{
    // Just the last dot counts: "M1.Part.ini" becomes "m1.part". A name without a dot is kept
    // whole.
    const size_t dot = name.rfind('.');
    return ToLowerAZ(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// The data folder whose index holds the file, then the file; empty without a data index.
WString DataFilePath(const WString& name)
{
    const WString folder = GameObject::s_pDataFileIndex ? GameObject::s_pDataFileIndex->FindFolder(name) : WString();
    return folder.empty() ? WString() : folder + u"\\" + name;
}

// A bool number: exactly the number 1 is true; anything that is no number is false.
bool ReadAccessFlag(std::string_view text)
{
    // One leading plus and any leading zeros are ignored, so "1", "+1" and "001" are true. "10",
    // "-1" and "000" are false, the last because no digit other than 0 is found.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const size_t first = text.find_first_not_of('0');
    return first != std::string_view::npos && text.substr(first) == "1";
}
} // namespace

bool MissionAccess::IsNoDayChange()
{
    return AppAI::IsNoDayChange();
}

void MissionAccess::SetNoDayChange(bool on)
{
    AppAI::SetNoDayChange(on);
}

void MissionAccess::ResetParameters()
{
    s_sCurrentMission.clear();
    s_sCurrentBriefing = u"meetingstandard";
    s_bMissionStarted = true;
    s_bMissionIsTutorial = false;
    SetNoDayChange(false);
    s_bIsFreePlay = false;
}

bool MissionAccess::LoadParameters(XMLFile& file)
{
    ResetParameters();
    if (!file.EnterTag("missionparameters", true))
        return true;
    // Read into a local because the flag itself lives in AppAI and can be set only through its
    // setter. It starts as false, the value ResetParameters has just set, so a missing tag changes
    // nothing.
    bool noDayChange = false;
    file.Read("currentmission", &s_sCurrentMission);
    file.Read("currentbriefing", &s_sCurrentBriefing);
    file.Read("missionstarted", &s_bMissionStarted);
    file.Read("missionistutorial", &s_bMissionIsTutorial);
    file.Read("nodaychange", &noDayChange);
    file.Read("isfreeplay", &s_bIsFreePlay);
    SetNoDayChange(noDayChange);
    file.LeaveTag();
    return true;
}

bool MissionAccess::SaveParameters(XMLFile& file)
{
    if (!file.EnterTag("missionparameters"))
        return true;
    XML::Write<WString>("currentmission", file, s_sCurrentMission);
    XML::Write<WString>("currentbriefing", file, s_sCurrentBriefing);
    XML::Write<bool>("missionstarted", file, s_bMissionStarted);
    XML::Write<bool>("missionistutorial", file, s_bMissionIsTutorial);
    XML::Write<bool>("nodaychange", file, IsNoDayChange());
    XML::Write<bool>("isfreeplay", file, s_bIsFreePlay);
    file.LeaveTag();
    return true;
}

void MissionAccess::LoadMissionOrder()
{
    s_Order.clear();
    STDvector<uint8> bytes;
    if (!ReadWholeFile(DataFilePath(kMissionOrderFile), bytes))
        return;
    // The view points into bytes and copies nothing, so bytes must outlive the loop.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t start = 0;
    while (start < text.size())
    {
        // Lines may end in "\n" or "\r\n", blank ones are skipped, and the last needs no line end:
        // "A.ini\r\n\r\nB.ini" gives "a" and "b". In that last case end is the text's size, so
        // start moves past it and the loop stops.
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            s_Order.push_back(ToWide(CutMissionName(line)));
        start = end + 1;
    }
}

void MissionAccess::Load()
{
    s_Access.clear();
    WString folder;
    if (USERMANAGER()->GetCurrentUserSaveFolder(folder))
    {
        // Once the user has a copy, the default file is not merged in: the map then holds the
        // names of that copy alone.
        const WString own = folder + u"\\" + kAccessFile;
        if (FileExists(own))
        {
            ReadFile(own, false);
            return;
        }
    }
    ReadFile(DataFilePath(kAccessFile));
}

void MissionAccess::ReadFile(const WString& path, bool cutNames)
{
    IniFile file;
    if (!file.Load(path, false))
        return;
    file.SetSection(String());
    String key;
    // A key read twice, or two keys that become equal after cutting and lower-casing, end as one
    // entry with the later value. Entries already in the map under other names stay, which is why
    // Load clears it first.
    while (file.NextKey(key))
        s_Access[ToWide(cutNames ? CutMissionName(key) : ToLowerAZ(std::string_view(key)))] =
            ReadAccessFlag(file.GetItem(0));
}

void MissionAccess::Save()
{
    IniFile file;
    file.SetSection(String());
    for (const auto& [name, accessible] : s_Access)
    {
        // The names in the map are already cut and lower-cased, and the values are written as the
        // "1" and "0" that ReadAccessFlag understands, so Load gets the same map back.
        file.AddKey(ToNarrow(name));
        file.GetItems() = {accessible ? "1" : "0"};
    }
    WString folder;
    if (!USERMANAGER()->GetSaveFolder(folder) || !file.Save(folder + kAccessFile, false))
        ErrorAt(u"MissionAccess", __LINE__)->Debug(u"Save MissionAccess.ini failed!");
}

void MissionAccess::ClearAll()
{
    s_Access.clear();
    s_Order.clear();
}

void MissionAccess::GetNextMission(WString& out)
{
    out.clear();
    // If a name stands in the order twice, its first place decides which mission follows.
    const auto found = std::find(s_Order.begin(), s_Order.end(), s_sCurrentMission);
    if (found != s_Order.end() && found + 1 != s_Order.end())
        out = *(found + 1);
}

void MissionAccess::UnlockNextMission()
{
    if (s_sCurrentMission.empty())
        return;
    // The order and the map hold lower-case names and are compared exactly, so without this step a
    // mission set as "M1" would not be found as "m1".
    s_sCurrentMission = ToLowerAZ(std::u16string_view(s_sCurrentMission));
    // The finished mission is added if the map lacks it, but the following one is opened only if
    // it is listed. With the order a, b, c and a map naming a and b, finishing a opens b, while
    // finishing b leaves c out of the map.
    s_Access[s_sCurrentMission] = true;
    WString next;
    GetNextMission(next);
    if (!next.empty())
        if (const auto entry = s_Access.find(next); entry != s_Access.end())
            entry->second = true;
    Save();
}

bool MissionAccess::IsAccessible(const WString& name)
{
    // Looked up with find, since the index operator would insert the unknown name and the next
    // Save would write it to the file.
    const auto entry = s_Access.find(name);
    return entry != s_Access.end() && entry->second;
}
