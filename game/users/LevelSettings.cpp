/*
 * Holds a location's rules and random-quest values in static members and carries them between
 * those members and the "locationsettings" element. Load resets the members first and then reads
 * over the defaults, so a location without the element does not inherit the rules of the one
 * before; Save writes the same tags back. The two patch writers bypass the members: they open a
 * stored file for update, change a few tags and then close or abandon it. One table of tags and
 * member pointers serves reading, saving and patching.
 */
#include "game/users/LevelSettings.h"

#include <string>

#include "base/utils/StringConversion.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UsersHost.h"

WString LevelSettings::s_sLocationSource;
float LevelSettings::s_fAnimalSellFactor = 1.0f;
LocationFlags LevelSettings::s_Flags;
STDvector<String> LevelSettings::s_BuildCategoriesHidden;
bool LevelSettings::s_bRandomQuestsActive = false;
uint16 LevelSettings::s_usRandomQuestsProbability = 0;
uint32 LevelSettings::s_uRandomQuestsNumber = 0;

namespace
{
constexpr uint16 kMostProbability = 100;

struct FlagTag
{
    const char* tag;
    bool LocationFlags::*flag;
};
// The order counts: WriteNewGameSettings takes rows by index from the front, so a row inserted
// among the first four would change what a new game writes.
const FlagTag kFlagTags[] = {
    {"creditlineislimited", &LocationFlags::creditLineIsLimited},
    {"animalscandie", &LocationFlags::animalsCanDie},
    {"animalscangetdiseases", &LocationFlags::animalsCanGetDiseases},
    {"plantscangetdiseases", &LocationFlags::plantsCanGetDiseases},
    {"globalmarketanimalsenabled", &LocationFlags::globalMarketAnimalsEnabled},
    {"globalmarketstaffenabled", &LocationFlags::globalMarketStaffEnabled},
    {"disposalenabled", &LocationFlags::disposalEnabled},
};
// Covers the rows up to "plantscangetdiseases"; a new game leaves the market and disposal flags as
// its start file has them.
constexpr int32 kNewGameFlags = 4;

// The list as an element with "size" and one value per index, as objects store theirs.
bool WriteNames(XMLFile& file, const char* tag, const STDvector<String>& names)
{
    if (!file.EnterTag(tag))
        return false;
    bool ok = XML::Write<int32>("size", file, static_cast<int32>(names.size()));
    for (std::size_t i = 0; ok && i < names.size(); ++i)
        ok = XML::Write<String>(std::to_string(i).c_str(), file, names[i]);
    // LeaveTag stands first so that the element is left even when a value could not be written.
    return file.LeaveTag() && ok;
}

bool ReadNames(XMLFile& file, const char* tag, STDvector<String>& out)
{
    if (!file.EnterTag(tag))
        return false;
    int32 size = 0;
    bool ok = file.Read<int32>("size", &size);
    // A damaged size is bounded by the values the element holds.
    const XML::Node* node = file.GetCurrentNode();
    // The element holds "size" beside the names, so a whole list has one entry more than its size:
    // three names make four entries and 3 < 4 passes, while a size of 4 in that same element is
    // refused.
    ok = ok && size >= 0 && node && static_cast<std::size_t>(size) < node->size();
    STDvector<String> names(ok ? static_cast<std::size_t>(size) : 0);
    for (std::size_t i = 0; ok && i < names.size(); ++i)
        ok = file.Read<String>(std::to_string(i).c_str(), &names[i]);
    file.LeaveTag();
    // Swapped in only after every name was read; a list that breaks off halfway leaves the
    // caller's as it was.
    if (ok)
        out.swap(names);
    return ok;
}

// Opens path to be patched, with the compression of the location module's documents.
bool OpenForPatch(XMLFile& file, const WString& source, const WString& path)
{
    if (source.empty() || path.empty() || !file.Open(path, XMLFile::MODE_UPDATE))
        return false;
    file.GetDocument().m_bCompress = LOADSAVE()->GetDocument().GetDocument().m_bCompress;
    return true;
}
} // namespace

void LevelSettings::Reset()
{
    WString location;
    // Without a current location name the previous source stays; it is the one member that Reset
    // can leave unchanged.
    if (UsersHost::Get()->GetCurrentLocationName(location) && !location.empty())
        s_sLocationSource = location;
    s_fAnimalSellFactor = 1.0f;
    s_Flags = LocationFlags();
    s_BuildCategoriesHidden.clear();
    s_bRandomQuestsActive = false;
    s_usRandomQuestsProbability = 0;
    s_uRandomQuestsNumber = 0;
}

bool LevelSettings::Load(XMLFile& file)
{
    Reset();
    // A location without the element is no error: the defaults that Reset has just set stand.
    if (!file.EnterTag("locationsettings", true))
        return true;
    file.Read<WString>("locationsource", &s_sLocationSource);
    file.Read<float>("animalsellfactor", &s_fAnimalSellFactor);
    for (const FlagTag& row : kFlagTags)
        file.Read<bool>(row.tag, &(s_Flags.*row.flag));
    ReadNames(file, "buildcategorieshidden", s_BuildCategoriesHidden);
    file.Read<bool>("randomquestsactive", &s_bRandomQuestsActive);
    file.Read<uint16>("randomquestsprobability", &s_usRandomQuestsProbability);
    // Limits what a file can ask for to the top of the scale: a stored 250 becomes 100.
    if (s_usRandomQuestsProbability > kMostProbability)
        s_usRandomQuestsProbability = kMostProbability;
    file.Read<uint32>("randomquestsnumber", &s_uRandomQuestsNumber);
    file.LeaveTag();
    return true;
}

bool LevelSettings::Save(XMLFile& file)
{
    if (!file.EnterTag("locationsettings"))
        return false;
    bool ok = XML::Write<WString>("locationsource", file, s_sLocationSource);
    // The write stands to the left of ok here and below, so one failed value does not keep the
    // later ones from being written, yet still makes the result false.
    ok = XML::Write<float>("animalsellfactor", file, s_fAnimalSellFactor) && ok;
    for (const FlagTag& row : kFlagTags)
        ok = XML::Write<bool>(row.tag, file, s_Flags.*row.flag) && ok;
    ok = WriteNames(file, "buildcategorieshidden", s_BuildCategoriesHidden) && ok;
    ok = XML::Write<bool>("randomquestsactive", file, s_bRandomQuestsActive) && ok;
    ok = XML::Write<uint16>("randomquestsprobability", file, s_usRandomQuestsProbability) && ok;
    ok = XML::Write<uint32>("randomquestsnumber", file, s_uRandomQuestsNumber) && ok;
    return file.LeaveTag() && ok;
}

bool LevelSettings::WriteLocationSource(const WString& source, const WString& path)
{
    XMLFile file;
    if (!OpenForPatch(file, source, path))
        return false;
    if (!file.EnterTag("locationsettings"))
    {
        file.Abandon();
        return false;
    }
    const bool ok = XML::Write<WString>("locationsource", file, source);
    file.LeaveTag();
    if (!ok)
    {
        file.Abandon();
        return false;
    }
    return file.Close();
}

bool LevelSettings::WriteNewGameSettings(const WString& source, const WString& path,
                                         const NewGameSettings& settings)
{
    XMLFile file;
    if (!OpenForPatch(file, source, path))
        return false;
    bool ok = file.EnterTag("locationsettings");
    if (ok)
    {
        ok = XML::Write<WString>("locationsource", file, source);
        for (int32 i = 0; ok && i < kNewGameFlags; ++i)
            ok = XML::Write<bool>(kFlagTags[i].tag, file, settings.flags.*kFlagTags[i].flag);
        file.LeaveTag();
    }
    // ok runs through all three elements: a failure in one skips the rest and abandons the whole
    // patch, so that a file does not end up with the new flags but without the deposit that
    // belongs to them.
    if (ok && settings.writeDeposit)
    {
        ok = file.EnterTag("ecosim") && XML::Write<int64>("deposit", file, settings.deposit);
        file.LeaveTag();
    }
    if (ok && settings.writeParkLevel)
    {
        ok = file.EnterTag("monthdata") && XML::Write<int32>("parklevel", file, settings.parkLevel);
        file.LeaveTag();
    }
    if (!ok)
    {
        file.Abandon();
        return false;
    }
    return file.Close();
}

void LevelSettings::GetFlags(LocationFlags& out)
{
    out = s_Flags;
}

String LevelSettings::GetLevelName()
{
    // For "campaign\mission1.loc" the last separator is at 8 and the result is "mission1.loc",
    // with its extension; a source that ends in a separator gives an empty name.
    const size_t slash = s_sLocationSource.find_last_of(u"\\/");
    return ToNarrow(slash == WString::npos ? s_sLocationSource : s_sLocationSource.substr(slash + 1));
}

bool LevelSettings::ReadFlags(XMLFile& file, LocationFlags& out)
{
    if (!file.EnterTag("locationsettings", true))
        return false;
    // Collected in a local structure, so neither the location's own flags nor, on failure, the
    // caller's are touched.
    LocationFlags flags;
    for (const FlagTag& row : kFlagTags)
        file.Read<bool>(row.tag, &(flags.*row.flag), true);
    // The loop has read this tag already; it is read again for its result, which alone decides
    // whether the element counts as complete.
    const bool ok = file.Read<bool>("disposalenabled", &flags.disposalEnabled, true);
    file.LeaveTag();
    if (ok)
        out = flags;
    return ok;
}
