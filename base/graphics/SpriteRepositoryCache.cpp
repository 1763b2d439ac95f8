// SpriteRepository: the cache file "sprites.def" with the records and the texture sets.
#include <string>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/SpriteRepository.h"
#include "base/graphics/TextureUtil.h"
#include "base/utils/UserFolders.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiTexture.h"
#include "platform/win32/Win32.h"

namespace
{
// Stored as the first value of the file. ReadCache refuses a smaller number, so raising it
// whenever the layout changes makes LoadCache turn down files written in the old layout.
constexpr int32 kSpriteCacheVersion = 2;
// Sprites, sets and pages are counted in 16 bits: a larger count is a damaged file, and
// walking it would take for ever.
constexpr uint32 kMostCacheEntries = 0x10000;

// The tag of an index: its decimal digits.
std::string IndexTag(uint32 index)
{
    // Writer and reader both take their tags from here, so they must keep sharing it: entry 12
    // lies under "12", without padding. Callers pass c_str() of the returned temporary, which
    // lives until the end of that call.
    return std::to_string(index);
}

// The nine record fields, in the file's order.
bool WriteSpriteInfo(XMLFile& file, const SpriteInfo& info)
{
    return XML::Write<WString>("name", file, info.name) && XML::Write<WString>("folder", file, info.folder) &&
           XML::Write<uint16>("setidx", file, info.setidx) && XML::Write<uint16>("texidx", file, info.texidx) &&
           XML::Write<uint16>("objinfoidx", file, info.objinfoidx) && XML::Write<uint16>("offx", file, info.offx) &&
           XML::Write<uint16>("offy", file, info.offy) && XML::Write<uint32>("size", file, info.size) &&
           XML::Write<float>("objsize", file, info.objsize);
}

// Reads the keys WriteSpriteInfo writes; a key changed in one must be changed in the other. The
// chain stops at the first field that fails and leaves the info partly filled, so ReadCache drops
// it and gives up the whole load.
bool ReadSpriteInfo(XMLFile& file, SpriteInfo& info)
{
    return file.Read<WString>("name", &info.name, true) && file.Read<WString>("folder", &info.folder, true) &&
           file.Read<uint16>("setidx", &info.setidx, true) && file.Read<uint16>("texidx", &info.texidx, true) &&
           file.Read<uint16>("objinfoidx", &info.objinfoidx, true) && file.Read<uint16>("offx", &info.offx, true) &&
           file.Read<uint16>("offy", &info.offy, true) && file.Read<uint32>("size", &info.size, true) &&
           file.Read<float>("objsize", &info.objsize, true);
}

// Pages lie in the settings folder and nowhere else: a damaged or altered file must not make
// the game read another file.
bool IsAtlasPath(const WString& path)
{
    const WString folder = GetUserFolder(kUserFolderSettings, true);
    // The path has to be longer than the folder and begin with exactly its characters, case
    // included. An empty name fails here already.
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
        return false;
    // What follows the folder must be a bare file name. A separator in this rest fails the path,
    // so the folder string has to bring its own closing separator.
    const WString rest = path.substr(folder.size());
    return rest.find(u'\\') == WString::npos && rest.find(u'/') == WString::npos && rest.find(u"..") == WString::npos;
}
} // namespace

// Leaves the previous cache untouched until the new one is complete: WriteCache fills the ".new"
// file, and its answer decides whether that file takes the place of the old one or is deleted.
void SpriteRepository::SaveCache(int64 newestFileTime)
{
    // Written aside and put in place only whole: a failed write leaves no half a cache that a
    // later start would take for a valid one.
    const WString written = m_sCachePath + u".new";
    // Nor does it wait for the disk: a cache lost with the power is only made again.
    const win32::UnflushedWrites cache;
    XMLFile file;
    if (!file.Open(written, XMLFile::MODE_WRITE))
        return;
    const bool whole = WriteCache(file, newestFileTime);
    // Closed before the move, since Windows does not normally rename a file that is still open.
    file.Close();
    if (whole && win32::MoveFileReplace(written, m_sCachePath))
        return;
    // Reached after an incomplete write and after a failed move alike, so no ".new" file is left
    // lying about.
    win32::DeleteFile(written);
}

bool SpriteRepository::LoadCache(int64 newestFileTime)
{
    XMLFile file;
    const bool loaded = file.Open(m_sCachePath, XMLFile::MODE_READ) && ReadCache(file, newestFileTime);
    file.Close();
    // ReadCache appends records and sets as it goes and may fail halfway, with some of them
    // already in the lists. Clearing here lets its many early returns do without any clean-up of
    // their own.
    if (!loaded)
        DestroySets();
    return loaded;
}

bool SpriteRepository::WriteCache(XMLFile& file, int64 newestFileTime) const
{
    // With no records there is nothing worth keeping; the false answer makes SaveCache delete the
    // new file instead of replacing the old one with it.
    if (m_Infos.empty())
        return false;
    if (!XML::Write<int32>("version", file, kSpriteCacheVersion) ||
        !XML::Write<int64>("newestfiletime", file, newestFileTime))
        return false;

    file.EnterTag("spriteinfos");
    XML::Write<uint32>("numinfos", file, static_cast<uint32>(m_Infos.size()));
    for (uint32 i = 0; i < m_Infos.size(); ++i)
    {
        file.EnterTag(IndexTag(i).c_str());
        WriteSpriteInfo(file, m_Infos[i]);
        file.LeaveTag();
    }
    file.LeaveTag();
    // Records name their set by index, so records without any set would point at nothing; the file
    // is given up although its first half is written.
    if (m_Sets.empty())
        return false;

    file.EnterTag("texsets");
    XML::Write<uint32>("numsets", file, static_cast<uint32>(m_Sets.size()));
    for (uint32 c = 0; c < m_Sets.size(); ++c)
    {
        const SpriteTextureSet& set = *m_Sets[c];
        file.EnterTag(IndexTag(c).c_str());
        XML::Write<int32>("type", file, set.m_iType);
        XML::Write<WString>("shadername", file, set.m_sShaderName);
        XML::Write<uint32>("spritesize", file, set.m_uSpriteSize);
        XML::Write<uint8>("numstages", file, set.m_ucStages);
        XML::Write<uint8>("numvariations", file, set.m_ucVariations);
        XML::Write<uint32>("numtex", file, static_cast<uint32>(set.m_Textures.size()));
        for (uint32 d = 0; d < set.m_Textures.size(); ++d)
        {
            file.EnterTag(IndexTag(d).c_str());
            // The tag is written even for a page without a file name, which keeps the numbering in
            // step with m_Textures. On loading, the empty name fails IsAtlasPath and the whole
            // cache is refused.
            XML::Write<WString>("texname", file, d < set.m_TextureNames.size() ? set.m_TextureNames[d] : WString());
            file.LeaveTag();
        }
        file.LeaveTag();
    }
    file.LeaveTag();
    return true;
}

bool SpriteRepository::ReadCache(XMLFile& file, int64 newestFileTime)
{
    int32 version = 0;
    if (!file.Read<int32>("version", &version, true) || version < kSpriteCacheVersion)
        return false;
    int64 stored = 0;
    // Equal times pass: with 500 stored, a newest file of 500 uses the cache and one of 501
    // refuses it.
    if (!file.Read<int64>("newestfiletime", &stored, true) || stored < newestFileTime)
        return false;

    if (file.EnterTag("spriteinfos", true))
    {
        uint32 count = 0;
        if (!file.Read<uint32>("numinfos", &count, true) || count > kMostCacheEntries)
            return false;
        for (uint32 i = 0; i < count; ++i)
        {
            // A missing index is skipped.
            if (!file.EnterTag(IndexTag(i).c_str(), true))
                continue;
            SpriteInfo info;
            if (!ReadSpriteInfo(file, info))
                return false;
            m_Infos.push_back(info);
            file.LeaveTag();
        }
        file.LeaveTag();
    }
    if (!file.EnterTag("texsets", true))
        return true;
    const bool read = ReadCacheSets(file);
    file.LeaveTag();
    return read;
}

bool SpriteRepository::ReadCacheSets(XMLFile& file)
{
    uint32 count = 0;
    if (!file.Read<uint32>("numsets", &count, true) || count > kMostCacheEntries)
        return false;
    for (uint32 c = 0; c < count; ++c)
    {
        if (!file.EnterTag(IndexTag(c).c_str(), true))
            continue;
        // Atlas size, object count and the save flag are not in the file, so a set read from it
        // keeps their defaults, with both atlas sides 0.
        auto set = std::make_unique<SpriteTextureSet>();
        // The shader is looked up as soon as its name is read: a set whose shader is not known
        // fails the whole load, not just that set.
        if (!file.Read<int32>("type", &set->m_iType, true) ||
            !file.Read<WString>("shadername", &set->m_sShaderName, true) ||
            !SHADERSYSTEM()->FindShaderByName(set->m_sShaderName) ||
            !file.Read<uint32>("spritesize", &set->m_uSpriteSize, true) ||
            !file.Read<uint8>("numstages", &set->m_ucStages, true) ||
            !file.Read<uint8>("numvariations", &set->m_ucVariations, true))
            return false;
        // Taken before the move, which leaves the local pointer null. The set itself stays where
        // it is on the heap, so the reference holds even when m_Sets grows.
        SpriteTextureSet& added = *set;
        m_Sets.push_back(std::move(set));
        uint32 textures = 0;
        if (!file.Read<uint32>("numtex", &textures, true) || textures > kMostCacheEntries)
            return false;
        for (uint32 d = 0; d < textures; ++d)
        {
            if (!file.EnterTag(IndexTag(d).c_str(), true))
                continue;
            WString name;
            if (!file.Read<WString>("texname", &name, true))
                return false;
            // The path is checked before the loader sees it. A refused path and a page that does
            // not load end the same way, with the whole cache given up.
            NiRefPtr<NiTexture> texture = IsAtlasPath(name) ? TextureUtil::LoadTexture(name) : nullptr;
            if (!texture)
                return false;
            // Texture and name are appended together, so one index serves both lists.
            added.m_Textures.push_back(texture);
            added.m_TextureNames.push_back(name);
            file.LeaveTag();
        }
        file.LeaveTag();
    }
    return true;
}
