// The graphic data's counts of loaded entries and the memory of their textures.
#include "base/graphics/GraphicData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"

// Walks the folder by index but asks IsLoaded by name, so the registry's own lookup decides what
// counts as loaded.
uint32 GraphicData::CountLoadedInFolder(const WString& folder) const
{
    uint32 count = 0;
    for (uint32 i = 0; i < GetEntryCount(folder); ++i)
        if (IsLoaded(folder, GetEntryName(folder, i), false))
            ++count;
    return count;
}

uint32 GraphicData::CountLoaded() const
{
    uint32 count = 0;
    for (uint32 i = 0; i < GetFolderCount(); ++i)
        count += CountLoadedInFolder(GetFolderName(i));
    return count;
}

// The name is fetched once by index and serves both questions; the kind is compared first, so
// IsLoaded is asked only for matching entries.
uint32 GraphicData::CountLoadedOfKindInFolder(const WString& folder, int32 kind) const
{
    uint32 count = 0;
    for (uint32 i = 0; i < GetEntryCount(folder); ++i)
    {
        const WString name = GetEntryName(folder, i);
        if (GetKind(folder, name) == kind && IsLoaded(folder, name, false))
            ++count;
    }
    return count;
}

uint32 GraphicData::CountLoadedOfKind(int32 kind) const
{
    uint32 count = 0;
    for (uint32 i = 0; i < GetFolderCount(); ++i)
        count += CountLoadedOfKindInFolder(GetFolderName(i), kind);
    return count;
}

// Goes through the entries directly instead of by name and adds up what the helpers report; the
// breakdown map is handed on to them as it came.
uint32 GraphicData::GetTextureMemory(TextureUseMap* breakdown) const
{
    uint32 total = 0;
    for (const GraphicDataFolder* folder : m_FolderList)
        for (uint32 i = 0; i < folder->GetCount(); ++i)
        {
            const GraphicDataEntry* entry = folder->GetEntry(i);
            if (entry->m_LoadCount == 0)
                continue;
            // Cuts the path at its last backslash: "a\b\c.nif" gives "a\b". A path without one is
            // used whole.
            const std::size_t slash = entry->m_Path.rfind(u'\\');
            const WString folderPath = slash == WString::npos ? entry->m_Path : entry->m_Path.substr(0, slash);
            NiAVObject* root = entry->GetRoot();
            // An entry with a texture is counted by that texture alone; otherwise its root must be
            // a node, and any other root adds nothing.
            if (entry->m_Texture)
                total += GetTextureMemoryOf(entry->m_Texture, breakdown, &folderPath);
            else if (NiIsOfClass(NiNode::ms_kClassInfo, root))
                total += GetSceneTextureMemory(static_cast<NiNode*>(root), nullptr, &folderPath, breakdown);
        }
    return total;
}
