#include "base/graphics/SpriteRepository.h"

#include <algorithm>
#include <bit>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/UserFolders.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSourceTexture.h"

namespace
{
const char16_t kSpriteRepositoryFile[] = u"SpriteRepository";

bool IsPowerOfTwo(uint32 value)
{
    return value != 0 && std::has_single_bit(value);
}

// The largest extent of the model's geometry, from a box that starts inside out.
float LargestExtent(NiAVObject* root)
{
    NiPoint3 low(1000.0f, 1000.0f, 1000.0f);
    NiPoint3 high(-1000.0f, -1000.0f, -1000.0f);
    STDvector<NiGeometry*> geometry;
    if (root)
        CollectVisibleGeometry(root, geometry, false);
    GrowModelBounds(geometry, low, high);
    return std::max({high.x - low.x, high.y - low.y, high.z - low.z});
}
} // namespace

void SpriteImage::Release()
{
    m_spTexture = nullptr;
    m_spRenderTarget = nullptr;
}

SpriteRepository::SpriteRepository()
    : m_sCachePath(GetUserFolder(kUserFolderSettings, true) + u"sprites.def"),
      m_bReady(NiRenderer::GetRenderer() != nullptr)
{
}

SpriteRepository::~SpriteRepository()
{
    DestroySets();
}

void SpriteRepository::DestroySource(SpriteSource& source)
{
    if (source.m_spGameObject)
    {
        GameObjectManager::GetInstance()->RemoveObject(source.m_spGameObject->GetId());
        source.m_spGameObject = nullptr;
    }
    if (source.m_pGraphic)
    {
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->ReleaseGraphicObject(source.m_pGraphic);
        source.m_pGraphic = nullptr;
    }
    for (auto& variation : source.m_Images)
        for (auto& image : variation)
            if (image)
                image->Release();
    source.m_Images.clear();
}

void SpriteRepository::DestroySets()
{
    for (auto& set : m_Sets)
    {
        for (auto& source : set->m_Sources)
            DestroySource(*source);
        for (auto& source : set->m_Finished)
            DestroySource(*source);
    }
    m_Sets.clear();
    m_Infos.clear();
}

void SpriteRepository::Clear()
{
    DestroySets();
    m_bReady = false;
}

SpriteTextureSet* SpriteRepository::GetSet(uint16 set) const
{
    return set < m_Sets.size() ? m_Sets[set].get() : nullptr;
}

uint16 SpriteRepository::AddTextureSet(int32 type, const WString& shaderName, uint32 spriteSize, uint16 atlasWidth,
                                       uint16 atlasHeight)
{
    if (!IsPowerOfTwo(spriteSize) || !IsPowerOfTwo(atlasWidth) || !IsPowerOfTwo(atlasHeight))
        return 0;
    auto set = std::make_unique<SpriteTextureSet>();
    set->m_iType = type;
    set->m_sShaderName = shaderName;
    set->m_uSpriteSize = spriteSize;
    set->m_usAtlasWidth = atlasWidth;
    set->m_usAtlasHeight = atlasHeight;
    m_Sets.push_back(std::move(set));
    return static_cast<uint16>(m_Sets.size() - 1);
}

bool SpriteRepository::AddFolder(uint16 set, const WString& folder)
{
    SpriteTextureSet* target = GetSet(set);
    if (!m_bReady || !target)
        return false;
    if (target->m_iType == 1)
    {
        const DataFolderName key(folder);
        const uint32 count = DATA()->GetEntryCount(key);
        for (uint32 i = 0; i < count; ++i)
            AddObjectSprite(set, DATA()->GetEntryName(key, i), folder);
        return count > 0;
    }
    GraphicData* data = GRAPHICDATA();
    const uint32 count = data->GetEntryCount(folder);
    for (uint32 i = 0; i < count; ++i)
        AddGraphicSprite(set, data->GetEntryName(folder, i), folder);
    return count > 0;
}

bool SpriteRepository::AddObjectSprite(uint16 set, const WString& name, const WString& folder)
{
    SpriteTextureSet* target = GetSet(set);
    if (!m_bReady || !target)
        return false;
    auto source = std::make_unique<SpriteSource>();
    GameObjectManager::GetInstance()->CreateObject(&source->m_spGameObject, name, folder, 0);
    if (!source->m_spGameObject)
    {
        ErrorAt(kSpriteRepositoryFile, __LINE__)->DebugFormat(u"# in # not found", name, folder);
        return false;
    }
    if (!source->m_spGameObject->GetBoolVariable(GRAPHIC) || !GraphicSystemImpl::Exists())
    {
        DestroySource(*source);
        return false;
    }
    GraphicObject* graphic = GRAPHICSYSTEM()->SetUpGraphicObject(source->m_spGameObject);
    if (!graphic)
    {
        DestroySource(*source);
        return false;
    }
    source->m_pGraphic = graphic;
    source->m_fObjectSize = LargestExtent(graphic->GetRoot(0)) * graphic->m_fScale;
    // Named as the data object, by which the scene finds the billboard of its objects.
    source->m_sName = name;
    source->m_sFolder = folder;
    target->m_Sources.push_back(std::move(source));
    target->m_iType = 1;
    return true;
}

bool SpriteRepository::AddGraphicSprite(uint16 set, const WString& name, const WString& folder)
{
    SpriteTextureSet* target = GetSet(set);
    if (!m_bReady || !target)
        return false;
    // Loaded once for the repository unless it is loaded already. A resource the cast lacks
    // fails here with the sprite's own record, not the registry's.
    GraphicData* data = GRAPHICDATA();
    const GraphicDataEntry* entry = data->FindTexture(folder, name);
    if (!entry || (entry->m_LoadCount == 0 && !data->LoadResource(folder, name, true)))
    {
        ErrorAt(kSpriteRepositoryFile, __LINE__)->DebugFormat(u"load graphic data (#/#) failed", folder, name);
        return false;
    }
    if (!entry->m_Texture)
        return false;
    auto source = std::make_unique<SpriteSource>();
    source->m_sName = name;
    source->m_sFolder = folder;
    auto image = std::make_unique<SpriteImage>(SpriteImage::kTexture);
    image->m_spTexture = entry->m_Texture.Get();
    source->m_Images.emplace_back();
    source->m_Images.back().push_back(std::move(image));
    target->m_Sources.push_back(std::move(source));
    target->m_iType = 0;
    target->m_uSpriteSize = entry->m_Texture->GetWidth();
    return true;
}

void SpriteRepository::BuildSet(uint16 set)
{
    SpriteTextureSet* target = GetSet(set);
    if (!m_bReady || !target)
        return;
    auto& sources = target->m_Sources;
    if (target->m_iType == 1)
    {
        std::stable_sort(sources.begin(), sources.end(),
                         [](const auto& a, const auto& b) { return a->m_fObjectSize < b->m_fObjectSize; });
        // Rendering the cells comes with the atlas pages; the objects are given up as after it.
        for (auto& source : sources)
        {
            if (source->m_spGameObject)
            {
                GameObjectManager::GetInstance()->RemoveObject(source->m_spGameObject->GetId());
                source->m_spGameObject = nullptr;
            }
            if (source->m_pGraphic && GraphicSystemImpl::Exists())
                GRAPHICSYSTEM()->ReleaseGraphicObject(source->m_pGraphic);
            source->m_pGraphic = nullptr;
        }
    }

    // Rows of up to C blocks, pages of up to R rows. A cell wider or taller than the page
    // still takes one place, so the packing always ends.
    const uint32 blockWidth = target->m_ucVariations * target->m_uSpriteSize;
    const uint32 blockHeight = target->m_ucStages * target->m_uSpriteSize;
    const uint32 columns = std::max<uint32>(1, blockWidth ? target->m_usAtlasWidth / blockWidth : 1);
    const uint32 rows = std::max<uint32>(1, blockHeight ? target->m_usAtlasHeight / blockHeight : 1);
    for (size_t i = 0; i < sources.size(); ++i)
    {
        SpriteSource& source = *sources[i];
        const uint32 page = static_cast<uint32>(i / (columns * rows));
        const uint32 row = static_cast<uint32>(i / columns % rows);
        const uint32 column = static_cast<uint32>(i % columns);
        SpriteInfo info;
        info.name = source.m_sName;
        info.folder = source.m_sFolder;
        info.setidx = set;
        info.texidx = static_cast<uint16>(page);
        info.objinfoidx = static_cast<uint16>(column);
        info.offx = static_cast<uint16>(blockWidth * column);
        info.offy = static_cast<uint16>(blockHeight * row);
        info.size = target->m_uSpriteSize;
        info.objsize = source.m_fObjectSize;
        ++target->m_usObjectCount;
        for (auto& variation : source.m_Images)
            for (auto& image : variation)
                if (image)
                    image->Release();
        source.m_Images.clear();
        m_Infos.push_back(std::move(info));
    }
    for (auto& source : sources)
        target->m_Finished.push_back(std::move(source));
    sources.clear();
}

bool SpriteRepository::FindSprite(const WString& name, const WString& folder, uint16& index) const
{
    if (!m_bReady)
        return false;
    for (size_t i = 0; i < m_Infos.size(); ++i)
        if (m_Infos[i].name == name && m_Infos[i].folder == folder)
        {
            index = static_cast<uint16>(i);
            return true;
        }
    return false;
}

float SpriteRepository::GetObjectSize(uint16 index) const
{
    return m_bReady && index < m_Infos.size() ? m_Infos[index].objsize : 0.0f;
}

NiTexture* SpriteRepository::GetSetTexture(uint16 set, uint16 atlas) const
{
    const SpriteTextureSet* target = GetSet(set);
    return target && atlas < target->m_Textures.size() ? target->m_Textures[atlas].Get() : nullptr;
}

NiTexture* SpriteRepository::GetAtlas(uint16 index) const
{
    if (!m_bReady || index >= m_Infos.size())
        return nullptr;
    return GetSetTexture(m_Infos[index].setidx, m_Infos[index].texidx);
}

WString SpriteRepository::GetSetShaderName(uint16 set) const
{
    const SpriteTextureSet* target = GetSet(set);
    return target ? target->m_sShaderName : WString();
}

bool SpriteRepository::GetSpriteUV(uint16 index, uint32 stage, float& u0, float& v0, float& u1, float& v1) const
{
    NiTexture* atlas = GetAtlas(index);
    if (!atlas || atlas->GetWidth() == 0 || atlas->GetHeight() == 0)
        return false;
    const SpriteInfo& info = m_Infos[index];
    const float width = static_cast<float>(atlas->GetWidth());
    const float height = static_cast<float>(atlas->GetHeight());
    const float size = static_cast<float>(m_Sets[info.setidx]->m_uSpriteSize);
    u0 = info.offx / width;
    v0 = (info.offy + stage * size) / height;
    u1 = u0 + size / width;
    v1 = v0 + size / height;
    return true;
}

uint32 SpriteRepository::GetMemorySize() const
{
    uint32 bytes = sizeof(SpriteRepository);
    for (const auto& set : m_Sets)
    {
        bytes += sizeof(SpriteTextureSet) + static_cast<uint32>(set->m_Textures.size() * sizeof(void*));
        for (const auto* list : {&set->m_Sources, &set->m_Finished})
            for (const auto& source : *list)
            {
                bytes += sizeof(SpriteSource);
                for (const auto& variation : source->m_Images)
                    bytes += static_cast<uint32>(sizeof(variation) + variation.size() * sizeof(SpriteImage));
            }
    }
    bytes += static_cast<uint32>(m_Infos.size() * sizeof(SpriteInfo));
    return bytes;
}

SpriteRepository* SPRITEREPOSITORY()
{
    return GraphicSystemImpl::Exists() ? GRAPHICSYSTEM()->m_pSpriteRepository.get() : nullptr;
}
