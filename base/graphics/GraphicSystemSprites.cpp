// GraphicSystemImpl: the sprite repository and the billboard batch made at start-up, the
// object icons' sprite ids, and the icons and far billboards of a frame.
#include <algorithm>
#include <array>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/IndicationSystem.h"
#include "base/graphics/SceneGraphHelpers.h"
#include "base/graphics/SpriteRepository.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FolderRegistry.h"

namespace
{
const char16_t kSpritesFile[] = u"GraphicSystemSprites";
constexpr uint32 kSpriteCell = 128;
constexpr uint16 kSpriteAtlas = 1024;
constexpr int32 kIconSlots = 10;
// The icon number whose sprite id the game object gives itself.
constexpr int32 kCustomIcon = 11;
const char16_t kIconFolder[] = u"objecticons";
// The data folders whose objects may be drawn as billboards far away.
constexpr std::array<const char16_t*, 4> kBillboardFolders = {u"animaldevice", u"deco", u"special", u"service"};

// Widens byte by byte, which suits plain ASCII names; a missing shader or name gives an empty
// string.
WString EngineShaderName(NiShader* shader)
{
    const char* name = shader ? shader->GetName() : nullptr;
    return name ? WString(name, name + std::char_traits<char>::length(name)) : WString();
}

// 1.0 up to the last fifth of the distance, then down to 0.0 at it.
float SpriteFade(const GraphicObject& object)
{
    const float last = object.m_afDistances[GraphicObject::kDistanceFourth];
    const float d = object.m_fViewDistance;
    // With a last distance of 1000 the sprite is full up to 800, half at 900 and gone at 1000; max
    // keeps it at 0 beyond. The division is reached only when d is past the start of the fade.
    return d > last - 0.2f * last ? std::max(0.0f, (last - d) / (0.2f * last)) : 1.0f;
}

// Fills the repository when no cache could be loaded. Each set is built only after its sprites
// have been added, and a missing shader leaves out just the sets that use it.
void BuildSpriteSets(SpriteRepository& repository, IndicationSystem* indicationSystem)
{
    CShaderSystem* shaders = SHADERSYSTEM();
    if (NiShader* unlit = shaders->GetShader(kShaderBillboardUnlit))
    {
        const WString name = EngineShaderName(unlit);
        const uint16 icons = repository.AddTextureSet(0, name, kSpriteCell, kSpriteAtlas, kSpriteAtlas);
        if (repository.AddFolder(icons, kIconFolder))
            repository.BuildSet(icons);
        // The deep-sea volumes' light ray and the light rays of the indication kinds.
        const uint16 indications = repository.AddTextureSet(0, name, kSpriteCell, kSpriteAtlas, kSpriteAtlas);
        repository.AddGraphicSprite(indications, u"lightray", u"environment");
        // Stays empty without an indication system, so the loop below never reaches through the
        // null pointer.
        STDvector<LightRaySettings*> rays;
        if (indicationSystem)
            indicationSystem->CollectLightRays(rays);
        for (const LightRaySettings* ray : rays)
            repository.AddGraphicSprite(indications, ray->m_wsTexture, indicationSystem->m_wsObjectFolder);
        repository.BuildSet(indications);
    }
    NiShader* billboard = shaders->GetShader(kShaderBillboard);
    if (!billboard)
        return;
    const uint16 set = repository.AddTextureSet(1, EngineShaderName(billboard), kSpriteCell, kSpriteAtlas,
                                                kSpriteAtlas);
    DataImpl* data = DATA();
    for (const char16_t* alias : kBillboardFolders)
    {
        const WString folder = FolderRegistry::GetFolder(alias);
        const DataFolderName key(folder);
        const uint32 count = data->GetEntryCount(key);
        for (uint32 i = 0; i < count; ++i)
        {
            const WString name = data->GetEntryName(key, i);
            Config config(name, folder);
            // Present is enough, whatever its value.
            if (config.HasValue<bool>("billboard"))
                repository.AddObjectSprite(set, name, folder);
        }
    }
    // The four folders share one set, so it is built once, after the last of them.
    repository.BuildSet(set);
}
} // namespace

// The order matters: the repository is filled before the batch is made on it, and the batch must
// exist before the light rays and the icons ask it for sprite numbers.
bool GraphicSystemImpl::CreateSprites()
{
    // One stamp covers data files, graphics and shaders; the cache is loaded against it and saved
    // with it.
    const int64 newest = std::max({DATA()->GetNewestFileTime(), GRAPHICDATA()->m_NewestFileStamp,
                                   SHADERSYSTEM()->m_NewestShaderFileTime});
    m_pSpriteRepository = std::make_unique<SpriteRepository>();
    if (m_pSpriteRepository->LoadCache(newest))
        ErrorAt(kSpritesFile, __LINE__)->ConsoleFormat(u"sprites loaded from #", m_pSpriteRepository->m_sCachePath);
    else
    {
        BuildSpriteSets(*m_pSpriteRepository, m_pIndicationSystem.get());
        m_pSpriteRepository->SaveCache(newest);
        ErrorAt(kSpritesFile, __LINE__)->ConsoleFormat(u"sprites built and written to #", m_pSpriteRepository->m_sCachePath);
    }
    // The batch is given a bare pointer and does not own the repository, which has to outlive it.
    m_pBillboardBatch = std::make_unique<BillboardBatch>(m_pSpriteRepository.get());
    m_pBillboardBatch->Create(SHADERSYSTEM()->GetShader(kShaderBillboardPick));
    RegisterLightRays();
    return ResolveObjectIcons();
}

// Stores in each light ray the sprite number used to draw it. The indication system also gets a
// bare pointer to the batch, so this has to run again if the batch is ever remade.
void GraphicSystemImpl::RegisterLightRays()
{
    if (!m_pIndicationSystem || !m_pBillboardBatch)
        return;
    m_pIndicationSystem->m_pBillboardBatch = m_pBillboardBatch.get();
    STDvector<LightRaySettings*> rays;
    m_pIndicationSystem->CollectLightRays(rays);
    for (LightRaySettings* ray : rays)
        ray->m_usSprite = m_pBillboardBatch->AddSprite(m_pIndicationSystem->m_wsObjectFolder, ray->m_wsTexture);
}

bool GraphicSystemImpl::ResolveObjectIcons()
{
    // Starting from 0 also clears earlier ids; an icon without a name, or a missing batch, leaves
    // its slot at 0.
    m_IconSpriteIds.assign(kIconSlots, 0);
    for (int32 icon = 0; icon < kIconSlots; ++icon)
    {
        const WString name = GetObjectIconName(icon);
        if (!name.empty() && m_pBillboardBatch)
            m_IconSpriteIds[icon] = m_pBillboardBatch->AddSprite(kIconFolder, name);
    }
    return true;
}

// Drawing and picking both choose the sprite here, so they agree on which objects have an icon.
// With ten ids, 1 to 9 come from the table, 11 takes the object's own sprite, and 0 or 10 return
// false with the output untouched.
bool GraphicSystemImpl::GetIconSprite(int32 icon, uint32 customSprite, uint16& sprite) const
{
    // Only the named icons and the custom one: any other number shows no icon (it would
    // index past the ids).
    if (icon == kCustomIcon)
        sprite = static_cast<uint16>(customSprite);
    else if (icon > 0 && icon < static_cast<int32>(m_IconSpriteIds.size()))
        sprite = m_IconSpriteIds[icon];
    else
        return false;
    return true;
}

// Adds the icon's quad to the batch and notes its number in the game object. On an early return
// the object keeps the number it had.
void GraphicSystemImpl::DrawObjectIcon(const DrawEntry& request, const NiPoint3& position)
{
    uint16 sprite = 0;
    if (!GetGraphicSettings().IsEnabled(kFeatureIcons) || m_bIconsHidden || request.m_iIcon == 0 ||
        !m_pBillboardBatch || !request.m_pGraphicObject ||
        !GetIconSprite(request.m_iIcon, request.m_uCustomIconSprite, sprite))
        return;
    const GraphicObject& object = *request.m_pGraphicObject;
    const float fade = SpriteFade(object);
    if (fade <= 0.0f)
        return;
    // Size grows with distance, which holds the icon steady on screen between the limits. With a
    // minimum of 10, a maximum of 50 and a scale of 20, distance 100 gives 10, 600 gives 30 and
    // 2000 gives 50. A maximum of 0 or less means no upper limit.
    float size = std::max(m_fMinIconSize, object.m_fViewDistance / m_fInverseDistanceScale);
    if (m_fMaxIconSize > 0.0f)
        size = std::min(size, m_fMaxIconSize);
    uint16 number = 0xFFFF;
    m_pBillboardBatch->AddQuad(position, size, size, position, NiColorA(1.0f, 1.0f, 1.0f, fade), false, &number,
                               sprite);
    // DrawPickColours passes this number to DrawSpriteAlone to draw the same icon in the object's
    // pick colour.
    if (request.m_pGameObject)
        request.m_pGameObject->m_usRenderData = number;
}

// Stands in for the model once the object is beyond its hide distance; nearer objects return at
// once. The quad is keyed by object id, the key by which the pick pass draws it alone.
void GraphicSystemImpl::DrawFarBillboard(GraphicObject* object, const NiPoint3& cameraPosition)
{
    if (!object || !m_pBillboardBatch || !object->IsBeyondHideDistance())
        return;
    const float fade = SpriteFade(*object);
    if (fade <= 0.0f)
        return;
    // The decay fraction picks the stage. The result is signed and is held at 0 or above, since -1
    // would become 4294967295 in the cast.
    const int32 stage = IndexFromFraction(m_iBillboardStages, object->m_fDecay);
    m_pBillboardBatch->AddFacingQuad(object->m_ulObjectId, object->m_kPosition, cameraPosition,
                                     NiColorA(1.0f, 1.0f, 1.0f, fade), static_cast<uint32>(std::max(stage, 0)));
}
