/*
 * Builds an index of the cast folders' files and loads, counts and drops their content on request.
 * A scan lists each cast folder once, sorts the files into passes by extension and enters the
 * first file found for a folder key and name. Lookups go through one map keyed by both texts, with
 * a second try below the quality sub-folder. LoadResource raises an entry's count, reads the
 * content on the first request and then calls the handler of its kind; UnloadResource drops the
 * content when the count is back at zero. The m_Loading flag, set while a model is read, keeps
 * loads from nesting.
 */
#include "base/graphics/GraphicData.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/graphics/GraphicDataImageConverter.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPngFileReader.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSourceTexture.h"

namespace
{
// Models, actors and animations are checked against the language tables; textures never.
struct ScanPass
{
    std::u16string_view extension;
    bool checked;
};
// A KFM file wins over a NIF or KF file of the same name, a BMP file over the other images.
constexpr ScanPass kScanPasses[] = {
    {u"KFM", true}, {u"NIF", true}, {u"KF", true}, {u"BMP", false}, {u"TGA", false}, {u"PNG", false}, {u"DDS", false},
};

// Red, green, blue and alpha of the built-in textures' pixels.
constexpr uint8 kDefaultPixels[GraphicData::kDefaultTextureCount][4] = {
    {255, 255, 255, 0}, {0, 0, 0, 0}, {255, 255, 255, 255}, {0, 0, 0, 255}, {127, 127, 255, 255},
};

// Independent of any locale: u'Ä' stays as it is, so names that differ in the case of such letters
// remain different keys.
char16_t LowerAZ(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The index key of folder and name, lower-cased (A to Z only), in a buffer that needs no
// allocation for the usual lengths: lookups are frequent and their texts short. A zero
// character cannot come from a file name, so a text that holds one finds nothing.
class IndexKey
{
public:
    IndexKey(std::u16string_view folder, std::u16string_view quality, std::u16string_view name)
    {
        // One extra character for the zero between folder and name, and one for the backslash when
        // a quality is given: "npc", "low" and "guard" need 3 + 4 + 1 + 5 = 13. The buffer is
        // written without further checks, so this sum has to match the writes below.
        const std::size_t size = folder.size() + (quality.empty() ? 0 : quality.size() + 1) + 1 + name.size();
        char16_t* out = m_short;
        if (size > std::size(m_short))
        {
            m_long.resize(size);
            out = m_long.data();
        }
        char16_t* at = Lower(folder, out);
        if (!quality.empty())
        {
            *at++ = u'\\';
            at = Lower(quality, at);
        }
        *at++ = u'\0';
        at = Lower(name, at);
        m_view = std::u16string_view(out, size);
    }
    // m_view points into the object's own buffer; a copied key would still refer to the buffer of
    // its source.
    IndexKey(const IndexKey&) = delete;
    IndexKey& operator=(const IndexKey&) = delete;

    bool IsValid() const { return m_bValid; }
    std::u16string_view View() const { return m_view; }

private:
    char16_t* Lower(std::u16string_view text, char16_t* out)
    {
        for (char16_t c : text)
        {
            // Once false, the flag stays false for the rest of the key, whichever of the texts
            // held the zero.
            m_bValid = m_bValid && c != u'\0';
            *out++ = LowerAZ(c);
        }
        return out;
    }

    char16_t m_short[96];
    WString m_long;
    std::u16string_view m_view;
    bool m_bValid = true;
};

// Joins the texts as they are, without lowering them as IndexKey does; the scan passes names cut
// from lower-cased paths.
WString MakeIndexKey(const WString& folderKey, const WString& name)
{
    WString key = folderKey;
    key += u'\0';
    key += name;
    return key;
}

struct CastFile
{
    WString path;
    int64 stamp;
    // Index into kScanPasses, so a lower number means a higher priority.
    uint32 pass;
};

// The index of the scan pass of a file name's extension; none for other files.
int32 PassOf(std::u16string_view name)
{
    // Only the text after the last dot counts: "rock.nif.bak" has the extension "bak" and is left
    // out, and "rock." has an empty one that matches no pass.
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos)
        return -1;
    const std::u16string_view extension = name.substr(dot + 1);
    for (std::size_t pass = 0; pass < std::size(kScanPasses); ++pass)
    {
        const std::u16string_view wanted = kScanPasses[pass].extension;
        if (extension.size() == wanted.size() &&
            std::equal(extension.begin(), extension.end(), wanted.begin(),
                       [](char16_t a, char16_t b) { return LowerAZ(a) == LowerAZ(b); }))
            return static_cast<int32>(pass);
    }
    return -1;
}

// The files of folder (ending in a backslash) that a pass takes, with lower-cased paths and
// their stamps, in listing order (sorted, each sub-folder searched where it is listed).
// One listing serves all passes: it already carries every file's time.
void ListCastFiles(const WString& folder, bool recursive, STDvector<CastFile>& out)
{
    std::vector<win32::FindData> entries;
    // A folder that cannot be listed adds nothing and is not reported, so the other folders are
    // still scanned.
    if (!win32::FindFiles(folder + u"*", entries))
        return;
    for (const win32::FindData& entry : entries)
    {
        WString path = folder;
        path.append(entry.name.begin(), entry.name.end());
        if (entry.isFolder)
        {
            if (recursive)
                ListCastFiles(path + u"\\", true, out);
            continue;
        }
        const int32 pass = PassOf(entry.name);
        if (pass >= 0)
            out.push_back({ToLowerAZ(path), FileTimeToStamp(entry.writeTime), static_cast<uint32>(pass)});
    }
}

ErrorLog* GraphicDataLog(int32 line)
{
    return ErrorAt(u"GraphicData", line);
}
} // namespace

GraphicData* GRAPHICDATA()
{
    return GraphicData::Instance();
}

GraphicData::GraphicData()
{
    // Each kind starts with a callback that does nothing, which lets LoadResource call the handler
    // without testing for null.
    for (Handler*& handler : m_Handlers)
        handler = NewCallback<MethodCallback1Param<GraphicData, void, GraphicDataEntry*>>(this, &GraphicData::DoNothing);
}

GraphicData::~GraphicData()
{
    Clear();
    for (Handler*& handler : m_Handlers)
    {
        FreeCallback(handler);
        handler = nullptr;
    }
}

// kind indexes the array unchecked and must lie between 0 and KIND_COUNT - 1. The handler has to
// be a new, non-null one: the old one is freed before the assignment, and LoadResource calls
// whatever is stored.
void GraphicData::ReplaceHandler(int32 kind, Handler* handler)
{
    FreeCallback(m_Handlers[kind]);
    m_Handlers[kind] = handler;
}

// m_CastFolders has to be filled before this call, since the scan runs over it. The result is true
// even when the scan finds no files.
bool GraphicData::Initialize(bool checkDeclarations)
{
    Clear();
    m_ImageConverter = new GraphicDataImageConverter;
    NiImageHandler::SetCurrent(m_ImageConverter);
    m_ImageConverter->AddReader(new NiPngFileReader);
    ScanCastFolders(u".", true, checkDeclarations);
    MakeDefaultTextures();
    return true;
}

// The two maps hold plain pointers into the deleted folders, so they are emptied together with the
// list. Cast folders, quality, handlers and the newest file stamp are kept.
void GraphicData::Clear()
{
    for (GraphicDataFolder* folder : m_FolderList)
        delete folder;
    m_FolderList.clear();
    m_Folders.clear();
    m_Index.clear();
    m_DefaultTextures.clear();
}

// --- scanning ------------------------------------------------------------------------------

void GraphicData::ScanCastFolders(const WString& subFolder, bool recursive, bool checkDeclarations)
{
    // The order of the cast folders is their priority: AddEntry keeps the first entry of a key, so
    // a file in folder 0 hides one with the same folder key and name in folder 1.
    for (std::size_t i = 0; i < m_CastFolders.size(); ++i)
        ScanCastFolder(static_cast<int32>(i), subFolder, recursive, checkDeclarations);
}

void GraphicData::ScanCastFolder(int32 castIndex, const WString& subFolder, bool recursive, bool checkDeclarations)
{
    const bool whole = subFolder.empty() || subFolder == u".";
    WString root = m_CastFolders[castIndex] + u"\\";
    if (!whole)
        root += subFolder + u"\\";
    STDvector<CastFile> files;
    ListCastFiles(root, recursive, files);

    LanguageImpl* language = LANGUAGE();
    WString lastKey;
    bool tableFound = false;
    // The passes form the outer loop so that the kind decides before the listing order does. With
    // rock.dds and rock.bmp in one folder, the BMP pass comes first and enters "rock"; the DDS
    // file is then turned away by AddEntry.
    for (uint32 pass = 0; pass < std::size(kScanPasses); ++pass)
        for (const CastFile& file : files)
        {
            if (file.pass != pass)
                continue;
            const WString name = GetFileName(file.path, true);
            WString relative;
            GetRelativeFolder(root, file.path, relative);
            // Taken before the declaration check, so a refused file also moves the newest stamp. A
            // stamp of -1 is passed over.
            if (file.stamp != -1 && file.stamp > m_NewestFileStamp)
                m_NewestFileStamp = file.stamp;
            // The key is relative to the cast folder, not to the scanned sub-folder. When "npc" is
            // scanned, a file directly in it has the relative folder "." and gets the key "npc",
            // while one in its sub-folder "guard" gets "npc\guard". A partial scan thus yields the
            // same keys as a whole one.
            WString key = relative;
            if (!whole)
                key = relative == u"." ? subFolder : subFolder + u"\\" + relative;

            // The language folder is left at the last key; a folder without a table
            // declares nothing (not the previous folder's labels).
            if (lastKey.empty() || key != lastKey)
            {
                tableFound = language->SetFolder(key);
                lastKey = key;
            }
            // A checked file needs both a language table for its folder and an entry for its name
            // in that table. Textures pass in any case, and so does every file when
            // checkDeclarations is off.
            if (checkDeclarations && kScanPasses[pass].checked && !(tableFound && language->HasEntry(name)))
            {
                GraphicDataLog(573)->ConsoleFormat(u"Warning: Security check failed for cast:\t#\t#\t#", key, name,
                                                   file.path);
                continue;
            }
            AddEntry(file.path, key, name, GraphicDataEntry::KindOfExtension(kScanPasses[pass].extension), castIndex);
        }
}

bool GraphicData::AddEntry(const WString& path, const WString& folderKey, const WString& name, int32 kind,
                           int32 castIndex)
{
    // The first file of a key stays: a repeated scan leaves known entries and their loaded content
    // untouched and adds only new names. False means the key was taken.
    WString indexKey = MakeIndexKey(folderKey, name);
    if (m_Index.contains(indexKey))
        return false;
    GraphicDataFolder* folder = FindFolder(folderKey);
    if (!folder)
    {
        // Made only when a first entry is about to go in, so a folder whose files were all refused
        // does not show up in the enumeration.
        folder = new GraphicDataFolder(folderKey);
        m_FolderList.push_back(folder);
        m_Folders.emplace(folderKey, folder);
    }
    auto* entry = new GraphicDataEntry(path, kind, castIndex);
    folder->Add(name, entry);
    m_Index.emplace(std::move(indexKey), entry);
    return true;
}

// Takes out this one key; sub-folders such as "npc\guard" have keys of their own and stay when
// "npc" is removed.
void GraphicData::RemoveFolder(const WString& folder)
{
    const auto found = m_Folders.find(folder);
    if (found == m_Folders.end())
        return;
    GraphicDataFolder* removed = found->second;
    m_Folders.erase(found);
    // The index keys are rebuilt from the folder's own key and names, so this has to happen before
    // the folder is deleted.
    for (uint32 i = 0; i < removed->GetCount(); ++i)
        m_Index.erase(MakeIndexKey(removed->GetKey(), removed->GetName(i)));
    std::erase(m_FolderList, removed);
    delete removed;
}

// --- lookups -------------------------------------------------------------------------------

GraphicDataFolder* GraphicData::FindFolder(std::u16string_view key) const
{
    const auto found = m_Folders.find(key);
    return found == m_Folders.end() ? nullptr : found->second;
}

GraphicDataEntry* GraphicData::Find(std::u16string_view folder, std::u16string_view name, bool textureFirst) const
{
    // For folder "npc", name "guard" and quality "low", the first place is "npc" with "guard" and
    // the second "npc\low" with "guard". With textureFirst, a model at the first place is passed
    // over; the second place is returned whatever its kind.
    const IndexKey key(folder, u"", name);
    if (!key.IsValid())
        return nullptr;
    const auto found = m_Index.find(key.View());
    if (found != m_Index.end() && (!textureFirst || GraphicDataEntry::IsTextureKind(found->second->m_Kind)))
        return found->second;
    // Below the texture-quality sub-folder; without a quality that key (folder + "\\") is no
    // folder key.
    if (m_TextureQuality.empty())
        return nullptr;
    const IndexKey quality(folder, m_TextureQuality, name);
    const auto below = m_Index.find(quality.View());
    return below == m_Index.end() ? nullptr : below->second;
}

GraphicDataEntry* GraphicData::FindEntry(std::u16string_view folder, std::u16string_view name) const
{
    return Find(folder, name, false);
}

GraphicDataEntry* GraphicData::FindTexture(std::u16string_view folder, std::u16string_view name) const
{
    return Find(folder, name, true);
}

bool GraphicData::HasEntry(std::u16string_view folder, std::u16string_view name) const
{
    return FindEntry(folder, name) != nullptr;
}

int32 GraphicData::GetKind(const WString& folder, const WString& name) const
{
    if (const GraphicDataEntry* entry = FindEntry(folder, name))
        return entry->m_Kind;
    GraphicDataLog(754)->ConsoleFormat(u"graphicdata: no entry available (#/#)", folder, name);
    return GraphicDataEntry::KIND_NONE;
}

WString GraphicData::GetFolderName(uint32 index) const
{
    return index < m_FolderList.size() ? m_FolderList[index]->GetKey() : WString();
}

uint32 GraphicData::GetEntryCount(const WString& folder) const
{
    const GraphicDataFolder* found = FindFolder(folder);
    return found ? found->GetCount() : 0;
}

WString GraphicData::GetEntryName(const WString& folder, uint32 index) const
{
    const GraphicDataFolder* found = FindFolder(folder);
    return found && index < found->GetCount() ? found->GetName(index) : WString();
}

// --- counted loads -------------------------------------------------------------------------

bool GraphicData::LoadResource(const WString& folder, const WString& name, bool textureOnly)
{
    // Set from SetLoadFolder to ClearLoadFolder, while the engine reads a model or animation. In
    // that span even a resource already loaded is refused and its count stays as it was. Handlers
    // run after the flag is cleared, so they may load further resources.
    if (m_Loading)
    {
        GraphicDataLog(938)->ConsoleFormat(u"graphicdata: recursion in load resource (#/#)", folder, name);
        return false;
    }
    // The handler may change the folders; the entry stays alive through the load.
    NiRefPtr<GraphicDataEntry> entry = textureOnly ? FindTexture(folder, name) : FindEntry(folder, name);
    if (!entry)
    {
        GraphicDataLog(946)->ConsoleFormat(u"graphicdata: graphic resource not available (#/#)", folder, name);
        return false;
    }
    // Counted before the content is read: the first request goes from 0 to 1 and loads, the second
    // from 1 to 2 and returns at once. A handler that asks for its own entry again therefore gets
    // true instead of a second load.
    if (++entry->m_LoadCount >= 2)
        return true;
    bool callHandler = false;
    if (!LoadContent(*entry, folder, name, callHandler))
    {
        // A failed first load is not counted, so a later request tries again.
        --entry->m_LoadCount;
        return false;
    }
    if (callHandler)
        (*m_Handlers[entry->m_Kind])(entry);
    return true;
}

// callHandler is raised only on success. An actor or texture already in place leaves it false, so
// its handler does not run again for the same content.
bool GraphicData::LoadContent(GraphicDataEntry& entry, const WString& folder, const WString& name, bool& callHandler)
{
    switch (entry.m_Kind)
    {
    case GraphicDataEntry::KIND_KFM:
    {
        if (entry.m_ActorManager)
            return true;
        SetLoadFolder(folder, entry.m_CastIndex);
        NiRefPtr<NiCharacterAnimator> actor =
            NiCharacterAnimator::Create(ToNarrow(entry.m_Path).c_str(), false, m_PreloadAnimation, nullptr);
        // Must come before any return: with m_Loading left set, LoadResource would refuse every
        // later request.
        ClearLoadFolder();
        if (!actor)
            return false;
        entry.m_ActorManager = actor;
        entry.UpdateRoot();
        callHandler = true;
        return true;
    }
    case GraphicDataEntry::KIND_NIF:
    case GraphicDataEntry::KIND_KF:
    {
        SetLoadFolder(folder, entry.m_CastIndex);
        const bool loaded = LoadNif(folder, name);
        ClearLoadFolder();
        if (!loaded)
            return false;
        if (entry.m_Kind == GraphicDataEntry::KIND_NIF)
            entry.UpdateRoot();
        callHandler = true;
        return true;
    }
    case GraphicDataEntry::KIND_SPT:
        // Nothing is read here and no handler is called; the entry is only counted as loaded.
        return true;
    // Every kind not named above is read as a texture.
    default:
    {
        if (entry.m_Texture)
            return true;
        const NiTexture::FormatPrefs prefs(NiTexture::FormatPrefs::PIX_DEFAULT, NiTexture::FormatPrefs::YES,
                                           NiTexture::FormatPrefs::ALPHA_DEFAULT);
        NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(ToNarrow(entry.m_Path).c_str(), prefs, false);
        // Without a renderer nothing has read the file yet: a file that cannot be read
        // is no texture.
        if (!texture || (!texture->GetRendererData() && !texture->LoadPixelsFromFile()))
            return false;
        entry.m_Texture = texture;
        callHandler = true;
        return true;
    }
    }
}

bool GraphicData::LoadNif(const WString& folder, const WString& name)
{
    GraphicDataEntry* entry = FindEntry(folder, name);
    if (!entry || (entry->m_Kind != GraphicDataEntry::KIND_NIF && entry->m_Kind != GraphicDataEntry::KIND_KF))
        return false;
    // The stream may be here without a count when LoadNif was called directly. A later
    // LoadResource then reuses it and still calls the handler.
    if (entry->m_Stream)
        return true;
    auto* stream = new NiSceneStream;
    if (!stream->Load(ToNarrow(entry->m_Path).c_str()))
    {
        // m_Stream is set only after a successful read, so a failed file leaves the entry empty
        // and the next request reads it again.
        delete stream;
        return false;
    }
    entry->m_Stream = stream;
    return true;
}

// Pass the same textureOnly as for the load: when a model and a texture of the quality sub-folder
// share a name, the two lookups find different entries, and the wrong count would drop.
bool GraphicData::UnloadResource(const WString& folder, const WString& name, bool textureOnly)
{
    GraphicDataEntry* entry = textureOnly ? FindTexture(folder, name) : FindEntry(folder, name);
    // An entry with a count of 0 is refused, which keeps the unsigned count from wrapping.
    if (!entry || entry->m_LoadCount == 0)
        return false;
    if (--entry->m_LoadCount == 0)
        entry->DropContent();
    return true;
}

bool GraphicData::IsLoaded(const WString& folder, const WString& name, bool textureOnly) const
{
    const GraphicDataEntry* entry = textureOnly ? FindTexture(folder, name) : FindEntry(folder, name);
    if (!entry)
    {
        GraphicDataLog(1099)->DebugFormat(u"graphic resource not available (#/#)", folder, name);
        return false;
    }
    return entry->m_LoadCount != 0;
}

void GraphicData::LoadFolder(const WString& folder)
{
    // The count is read anew each round, because a handler may change the folder. Failed loads are
    // skipped, and each entry that succeeds gains one count that has to be released by its own
    // unload.
    for (uint32 i = 0; i < GetEntryCount(folder); ++i)
        LoadResource(folder, GetEntryName(folder, i), false);
}

NiRefPtr<NiSourceTexture> GraphicData::AcquireTexture(const WString& folder, const WString& name)
{
    if (!LoadResource(folder, name, false))
        return nullptr;
    // Looked up again because LoadResource reports only success, and its handler may have changed
    // the folders meanwhile.
    GraphicDataEntry* entry = FindEntry(folder, name);
    if (!entry || !entry->m_Texture)
    {
        // Not a texture: the caller gets nothing to release, so the load is undone here.
        UnloadResource(folder, name, false);
        return nullptr;
    }
    return entry->m_Texture;
}

NiRefPtr<NiSourceTexture> GraphicData::GetTexture(uint32 index) const
{
    // Null as well for a built-in texture that could not be made.
    return index < m_DefaultTextures.size() ? m_DefaultTextures[index] : nullptr;
}

void GraphicData::SetLoadFolder(const WString& folder, int32 castIndex)
{
    // A call made during a load changes nothing: the folder and quality of the load under way stay
    // in force.
    if (m_Loading)
        return;
    m_Loading = true;
    // For cast folder "data" and key "npc" the search folder becomes "data\npc". An index outside
    // the cast folders leaves the previous search folder in place.
    if (m_ImageConverter && castIndex >= 0 && static_cast<std::size_t>(castIndex) < m_CastFolders.size())
        m_ImageConverter->m_SearchFolder = ToNarrow(m_CastFolders[castIndex]) + "\\" + ToNarrow(folder);
    const String quality = ToNarrow(m_TextureQuality);
    NiImageHandler::SetPlatformSubdirectory(quality.empty() ? nullptr : quality.c_str());
}

void GraphicData::ClearLoadFolder()
{
    // The search folder stays: texture reads that follow still find the model's textures.
    NiImageHandler::SetPlatformSubdirectory(nullptr);
    m_Loading = false;
}

void GraphicData::MakeDefaultTextures()
{
    m_DefaultTextures.resize(kDefaultTextureCount);
    const NiTexture::FormatPrefs prefs(NiTexture::FormatPrefs::PIX_DEFAULT, NiTexture::FormatPrefs::NO,
                                       NiTexture::FormatPrefs::ALPHA_DEFAULT);
    for (uint32 i = 0; i < kDefaultTextureCount; ++i)
    {
        auto* pixels = new NiPixelData(2, 2, NiPixelLayout::Rgba8888, 1);
        // Holds a reference of its own, so the pixels outlive the Create call and are released at
        // the end of the round even if no texture comes back.
        NiRefPtr<NiPixelData> holder = pixels;
        NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(pixels, prefs);
        // The slot stays null instead of being closed up, so the other textures keep their fixed
        // indices.
        if (!texture)
            continue;
        // Four pixels of four bytes, all alike; the blue of pixel 2 lies at 2 * 4 + 2 = 10.
        uint8* bytes = pixels->GetPixels();
        for (uint32 p = 0; p < 4; ++p)
            for (uint32 c = 0; c < 4; ++c)
                bytes[p * 4 + c] = kDefaultPixels[i][c];
        // Made from pixels, these textures have no file to be read again from.
        texture->SetStatic(false);
        // The texture was created before the pixels were filled, so the change has to be announced
        // for the new values to be picked up.
        pixels->MarkAsChanged();
        m_DefaultTextures[i] = texture;
    }
}

// --- placements and root motion ------------------------------------------------------------

bool GraphicData::GetNodeWorldTransform(const WString& folder, const WString& name, const char* nodeName,
                                        NiPlacement& out)
{
    // Counted reference: the load below may run a handler that removes the folder, and the entry
    // is still needed afterwards.
    NiRefPtr<GraphicDataEntry> entry = FindEntry(folder, name);
    if (!entry)
        return false;
    // A loaded model is asked directly, so the answer follows its present state and not a kept
    // one.
    if (entry->m_LoadCount != 0)
        return entry->GetNodeWorldTransform(nodeName, out);
    // An owner that is not in the scene is asked once for every part it takes: reading its
    // model again for each was most of the making of a market's airplanes.
    bool found = false;
    // A kept answer can also be that the node does not exist; found carries it, so a missing node
    // does not cause another load.
    if (entry->FindKeptPlacement(nodeName, found, out))
        return found;
    const bool loaded = LoadResource(folder, name, false);
    // Has to be read before the unload, which drops the content when no one else has counted the
    // entry.
    found = entry->GetNodeWorldTransform(nodeName, out);
    UnloadResource(folder, name, false);
    // Kept only after a successful load. A failed one says nothing about the node, so the next
    // question tries the file again.
    if (loaded)
        entry->KeepPlacement(nodeName, found, out);
    return found;
}

PathInterpolator* GraphicData::GetRootMotionPath(const WString& folder, const WString& name, int32 sequenceId) const
{
    // Only looks the entry up and does not load it, unlike GetNodeWorldTransform.
    const GraphicDataEntry* entry = FindEntry(folder, name);
    return entry ? entry->GetRootMotionPath(sequenceId) : nullptr;
}
