/*
 * Turns data objects and plain textures into sprite atlases and tells where each sprite lies in
 * them. A caller makes a set, adds sprites by folder or name, then has the set built; building
 * writes the records that the lookups search. Object sprites are rendered from several angles and
 * stages against a key colour, texture sprites keep their loaded picture, and both are copied cell
 * by cell into pages. A sprite index is a place in m_Infos, which spans the sets; its record leads
 * to set, page and pixel offset. Without a renderer at construction, or after Clear, sprites are
 * neither added nor built.
 */
#include "base/graphics/SpriteRepository.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/TextureUtil.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/UserFolders.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiViewRect.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/win32/Win32.h"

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
    // The first vertex inside the range replaces both ends of the inverted box, so no flag for an
    // empty box is needed. A model reaching from -20 to 30 on its longest axis gives 50.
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
    // Only the references are dropped; a texture that the graphic data or another holder still
    // refers to lives on.
    m_spTexture = nullptr;
    m_spRenderTarget = nullptr;
}

// m_bReady is decided once, here: a repository made before the renderer exists refuses sprites
// even if a renderer comes later.
SpriteRepository::SpriteRepository()
    : m_sCachePath(GetUserFolder(kUserFolderSettings, true) + u"sprites.def"),
      m_bReady(NiRenderer::GetRenderer() != nullptr)
{
    m_spCamera = new NiCamera;
    // Only the depth range is set here. PlaceCamera reads this frustum back and replaces its four
    // sides, so near and far stay the same for every image.
    NiViewFrustum frustum = m_spCamera->GetViewFrustum();
    frustum.m_fNear = 100.0f;
    frustum.m_fFar = 20000.0f;
    m_spCamera->SetViewFrustum(frustum);
}

SpriteRepository::~SpriteRepository()
{
    DestroySets();
}

// Gives up the live object and its graphic but keeps the images, so RenderSource can call it as
// soon as the pictures exist. Both members are cleared, which makes a second call harmless.
void SpriteRepository::ReleaseObject(SpriteSource& source)
{
    if (source.m_spGameObject)
    {
        GameObjectManager::GetInstance()->RemoveObject(source.m_spGameObject->GetId());
        source.m_spGameObject = nullptr;
    }
    if (source.m_pGraphic)
    {
        // At shutdown the graphic system may be gone before this repository; the raw pointer is
        // then just forgotten, since there is nothing left to hand it back to.
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->ReleaseGraphicObject(source.m_pGraphic);
        source.m_pGraphic = nullptr;
    }
}

void SpriteRepository::DestroySource(SpriteSource& source)
{
    ReleaseObject(source);
    for (auto& variation : source.m_Images)
        for (auto& image : variation)
            if (image)
                image->Release();
    source.m_Images.clear();
}

// Sources wait in m_Sources until their set is built and in m_Finished afterwards, so both lists
// have to be walked. This must come before the sets are cleared, because objects not yet rendered
// are still registered with the object manager. The records go too, as their set and page numbers
// would point at nothing.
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

// With the camera gone nothing can be rendered, so m_bReady falls with it and later calls to add,
// build or find a sprite are refused.
void SpriteRepository::Clear()
{
    DestroySets();
    m_spCamera = nullptr;
    m_bReady = false;
}

SpriteTextureSet* SpriteRepository::GetSet(uint16 set) const
{
    return set < m_Sets.size() ? m_Sets[set].get() : nullptr;
}

// Sizes must be nonzero powers of two, otherwise no set is made. The returned number is the set's
// place in m_Sets, which stays valid until the sets are destroyed since none is ever taken out
// singly.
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

// The set's type picks where the folder is looked up: type 1 reads data objects, any other type
// reads the graphic data. The result says whether the folder had entries, not whether each became
// a sprite; an entry that fails is passed over and the rest still go in.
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

// Creates a real game object and its graphic, which stay alive in the source until BuildSet has
// rendered them. Each failure after the object is created goes through DestroySource, so that the
// object leaves the manager again.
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
    // The size is measured now because it orders the sources in BuildSet, sets the camera distance
    // in PlaceCamera and is kept in the record for GetObjectSize. The model's extent is unscaled,
    // so a model 50 long at scale 2 counts as 100.
    source->m_fObjectSize = LargestExtent(graphic->GetRoot(0)) * graphic->m_fScale;
    // Named as the data object, by which the scene finds the billboard of its objects.
    source->m_sName = name;
    source->m_sFolder = folder;
    target->m_Sources.push_back(std::move(source));
    target->m_iType = 1;
    return true;
}

// The texture is already the finished picture, so the source gets one variation with one image and
// neither object nor graphic. BuildSet then skips rendering for the set, whose type becomes 0
// here.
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
    // Tested only after the load above, which is what fills the entry found earlier.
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
    // The cell is square and takes the longer side, so that a tall or wide picture (a light
    // ray of 16 x 128) is stretched whole into it rather than cut to its top rows.
    target->m_uSpriteSize = std::max(entry->m_Texture->GetWidth(), entry->m_Texture->GetHeight());
    return true;
}

// Spreads the views over half a turn, with the end left out: four variations give 0, 45, 90 and
// 135 degrees. Zero variations give 0 instead of a division by zero.
float SpriteRepository::VariationAngle(uint32 variation, uint32 variations)
{
    return variations ? static_cast<float>(variation) * std::numbers::pi_v<float> / static_cast<float>(variations) : 0.0f;
}

// Spreads the stages evenly from 0 to 1 with both ends included: five stages give 0, 0.25, 0.5,
// 0.75 and 1. A single stage gives 0, and the test for fewer than two keeps the divisor from
// becoming zero.
float SpriteRepository::StageValue(uint32 stage, uint32 stages)
{
    return static_cast<float>(stage) * (stages < 2 ? 1.0f : 1.0f / static_cast<float>(stages - 1));
}

// Copies one row of four-byte pixels in the order blue, green, red, alpha. For a rendered image
// the alpha is made here: pure magenta, the colour RenderImage clears to, becomes 0 and everything
// else 255. The match is exact, so a pixel even one step off magenta stays opaque. Textures keep
// their own alpha.
void SpriteRepository::CopyCellRow(const uint8* source, uint8* destination, uint32 pixels, bool rendered)
{
    for (uint32 x = 0; x < pixels; ++x, source += 4, destination += 4)
    {
        destination[0] = source[0];
        destination[1] = source[1];
        destination[2] = source[2];
        if (!rendered)
            destination[3] = source[3];
        else
            destination[3] = source[2] == 255 && source[1] == 0 && source[0] == 255 ? 0 : 255;
    }
    if (!rendered)
        return;
    // The transparent pixels lose their magenta for a dark green, as texture filtering at the
    // outline blends in the colour of neighbours even where their alpha is 0.
    for (uint32 x = 0; x < pixels; ++x)
    {
        // The first loop has moved destination past the row's end, so pixels are addressed
        // backwards from there: in a row of 64, x = 0 lies 256 bytes back.
        uint8* pixel = destination - 4 * (pixels - x);
        if (pixel[3] == 0)
        {
            pixel[0] = 0;
            pixel[1] = 64;
            pixel[2] = 0;
        }
    }
}

// Sets the camera two object sizes away and half a size up, looking level at the object. The sides
// of 0.25 per unit of distance then span exactly one object size at the object: for size 100 the
// eye is 200 away and 50 up, and the view covers 50 to each side and heights from 0 to 100 above
// the object's position.
void SpriteRepository::PlaceCamera(const GraphicObject& graphic, float objectSize, float angle)
{
    // The added half turn makes the camera look against the object's heading, so it stands on the
    // side the object faces.
    float turn = graphic.m_kAngles.z + angle + std::numbers::pi_v<float>;
    if (graphic.GetKind() == GraphicObject::kKindTree)
    {
        // A tree's own rotation is ignored; it is seen along the master camera's current
        // direction, or along the x axis when there is no master camera.
        NiCamera* master = CAMERASYSTEM()->GetMasterCamera();
        const NiPoint3 direction = master ? master->GetWorldDirection() : NiPoint3(1.0f, 0.0f, 0.0f);
        turn = std::atan2(direction.y, direction.x) + angle;
    }
    const NiPoint3 along(2.0f * objectSize * std::cos(turn), 2.0f * objectSize * std::sin(turn), 0.0f);
    const NiPoint3 eye = graphic.m_kPosition - along + NiPoint3(0.0f, 0.0f, objectSize / 2.0f);
    m_spCamera->SetTranslate(eye);
    m_spCamera->LookAtWorldPoint(eye + along, NiPoint3(0.0f, 0.0f, 1.0f));
    NiViewFrustum frustum = m_spCamera->GetViewFrustum();
    frustum.m_fLeft = -0.25f;
    frustum.m_fRight = 0.25f;
    frustum.m_fTop = 0.25f;
    frustum.m_fBottom = -0.25f;
    m_spCamera->SetViewFrustum(frustum);
    m_spCamera->Update(0.0f);
}

// Draws the object once into a new square target and returns it, or null when no target could be
// made. The object's decay is left at stageValue, which matters little to RenderSource since it
// sets it for each image and then releases the graphic.
NiRefPtr<NiTexture> SpriteRepository::RenderImage(GraphicObject& graphic, float objectSize, float angle,
                                                  float stageValue, uint32 size)
{
    NiRenderer* renderer = NiRenderer::GetRenderer();
    NiRefPtr<NiRenderedTexture> target = renderer ? NiRenderedTexture::Create(size, size, renderer) : nullptr;
    if (!target)
        return nullptr;
    // A refused target draws nothing; the image keeps what the target holds.
    if (!renderer->SetRenderTargetTexture(target))
        return NiRefPtr<NiTexture>(target.Get());
    NiColorA clear;
    renderer->GetClearColor(clear);
    // This must stay the colour that CopyCellRow tests for, or the background would turn opaque.
    // The renderer's own clear colour is read before and put back right after the clear, so other
    // drawing does not inherit it.
    renderer->SetClearColorA(NiColorA(1.0f, 0.0f, 1.0f, 1.0f));
    renderer->ClearTarget(nullptr, NiRenderer::CLEAR_ALL);
    renderer->SetClearColorA(clear);
    graphic.m_fDecay = stageValue;
    PlaceCamera(graphic, objectSize, angle);
    renderer->SetViewCamera(m_spCamera->GetWorldLocation(), m_spCamera->GetWorldDirection(),
                            m_spCamera->GetWorldUpVector(), m_spCamera->GetWorldRightVector(),
                            m_spCamera->GetViewFrustum(), NiViewRect(0.0f, 1.0f, 1.0f, 0.0f), nullptr);
    renderer->BeginScene();
    graphic.Update(0.0f, m_spCamera);
    graphic.Draw(m_spCamera);
    renderer->EndScene();
    // Takes the image off the renderer again; later drawing would otherwise land in it.
    renderer->SetRenderTargetTexture(nullptr);
    return NiRefPtr<NiTexture>(target.Get());
}

// Fills m_Images as [variation][stage], the order BuildAtlas lays out as columns and rows. The
// live object is released at the end, so a source can be rendered only once: another call would
// clear its images and find no graphic to draw.
void SpriteRepository::RenderSource(const SpriteTextureSet& set, SpriteSource& source)
{
    source.m_Images.clear();
    source.m_Images.resize(set.m_ucVariations);
    for (uint32 i = 0; i < set.m_ucVariations; ++i)
        for (uint32 j = 0; j < set.m_ucStages; ++j)
        {
            if (!source.m_pGraphic)
                continue;
            NiRefPtr<NiTexture> target =
                RenderImage(*source.m_pGraphic, source.m_fObjectSize, VariationAngle(i, set.m_ucVariations),
                            StageValue(j, set.m_ucStages), set.m_uSpriteSize);
            // A target that could not be made leaves the variation without this stage.
            if (!target)
                continue;
            auto image = std::make_unique<SpriteImage>(SpriteImage::kRenderTarget);
            image->m_spRenderTarget = target;
            source.m_Images[i].push_back(std::move(image));
        }
    ReleaseObject(source);
}

namespace
{
// Pages of the run, named in order whatever their set.
uint32 g_atlasCounter = 0;

// An image's pixels as a locked system-memory A8R8G8B8 surface (render targets read back).
IDirect3DSurface9* ReadableCopy(NiTexture* texture, uint32& width, uint32& height)
{
    // A render target in video memory cannot be locked, so level 0 is copied to a system-memory
    // surface. The copy also converts compressed or other formats to four bytes a pixel, which
    // CopyCellRow relies on. The surface is returned unlocked, and the caller must release it;
    // width and height are set only on success.
    IDirect3DTexture9* d3d = TextureUtil::D3DTextureOf(texture);
    IDirect3DDevice9* device = nullptr;
    D3DSURFACE_DESC desc;
    if (!d3d || FAILED(d3d->GetLevelDesc(0, &desc)) || FAILED(d3d->GetDevice(&device)) || !device)
        return nullptr;
    // GetDevice and GetSurfaceLevel each add a reference, which these holders give back on every
    // way out.
    d3d9::UniquePtr<IDirect3DDevice9> heldDevice(device);
    IDirect3DSurface9* level = nullptr;
    IDirect3DSurface9* plain = nullptr;
    if (FAILED(d3d->GetSurfaceLevel(0, &level)) || !level)
        return nullptr;
    d3d9::UniquePtr<IDirect3DSurface9> heldLevel(level);
    if (FAILED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                   &plain, nullptr)))
        return nullptr;
    if (FAILED(D3DXLoadSurfaceFromSurface(plain, nullptr, nullptr, level, nullptr, nullptr, D3DX_DEFAULT, 0)))
    {
        plain->Release();
        return nullptr;
    }
    width = desc.Width;
    height = desc.Height;
    return plain;
}

// The image into the cell at (left, top) of a locked page; a cell that cannot be read stays.
// A texture of another size than the cell is stretched into it, nearest pixel.
void CopyImage(const SpriteImage& image, uint32 size, const D3DLOCKED_RECT& page, uint32 left, uint32 top,
               uint32 pageWidth, uint32 pageHeight)
{
    const bool rendered = image.m_iKind == SpriteImage::kRenderTarget;
    NiTexture* texture = rendered ? image.m_spRenderTarget.Get() : image.m_spTexture.Get();
    uint32 width = 0, height = 0;
    IDirect3DSurface9* plain = texture ? ReadableCopy(texture, width, height) : nullptr;
    if (!plain)
        return;
    d3d9::UniquePtr<IDirect3DSurface9> held(plain);
    D3DLOCKED_RECT locked{};
    if (FAILED(plain->LockRect(&locked, nullptr, D3DLOCK_READONLY)) || !locked.pBits)
        return;
    // Rendered images are made at the cell's size, so only textures are stretched.
    const bool stretch = !rendered && (width != size || height != size);
    const uint32 cellWidth = stretch ? size : std::min(size, width);
    const uint32 cellHeight = stretch ? size : std::min(size, height);
    // The inner minimum keeps the unsigned subtraction from wrapping: a cell that starts beyond
    // the page's edge gets zero columns, and one that crosses it is cut at the edge.
    const uint32 columns = std::min(cellWidth, pageWidth - std::min(left, pageWidth));
    const uint32 rows = std::min(cellHeight, pageHeight - std::min(top, pageHeight));
    const auto* source = static_cast<const uint8*>(locked.pBits);
    STDvector<uint8> row(stretch ? 4u * columns : 0u);
    for (uint32 y = 0; y < rows; ++y)
    {
        uint8* destination = static_cast<uint8*>(page.pBits) + std::size_t(top + y) * page.Pitch + 4u * left;
        if (!stretch)
        {
            SpriteRepository::CopyCellRow(source + std::size_t{y} * locked.Pitch, destination, columns, rendered);
            continue;
        }
        // Integer scaling picks the nearest source pixel at or before the exact place. For a 16 x
        // 128 texture in a cell of 128, column 127 reads 127 * 16 / 128 = 15, so each source
        // column is repeated eight times and the rows map one to one.
        const uint8* from = source + std::size_t{y * height / size} * locked.Pitch;
        for (uint32 x = 0; x < columns; ++x)
            std::copy_n(from + 4u * (x * width / size), 4, row.data() + 4u * x);
        SpriteRepository::CopyCellRow(row.data(), destination, columns, false);
    }
    plain->UnlockRect();
}

WString AtlasName(uint32 counter, uint32 group, uint32 width, uint32 height)
{
    // The running counter keeps pages of different sets apart even when group and size agree. The
    // text is plain ASCII, so widening it character by character is exact.
    const std::string tail = std::to_string(counter) + "_" + std::to_string(group) + "_" + std::to_string(width) +
                             "x" + std::to_string(height) + ".dds";
    return GetUserFolder(kUserFolderSettings, true) + u"BBTex_" + WString(tail.begin(), tail.end());
}
} // namespace

// Lays out one page. Each source gets a block with its variations side by side and its stages
// downwards. BuildSet fills a row before it opens the next, so the first row is the widest and
// sets the page's width; rows must not be empty. With 4 variations, 3 stages and cells of 64, a
// block is 256 x 192, and rows of 4 and 2 sources make a page of 1024 x 384.
void SpriteRepository::BuildAtlas(uint16 setIndex, SpriteTextureSet& set,
                                  const STDvector<STDvector<SpriteSource*>>& rows, uint32 group)
{
    const uint32 s = set.m_uSpriteSize;
    const uint32 blockWidth = set.m_ucVariations * s;
    const uint32 blockHeight = set.m_ucStages * s;
    const uint32 width = blockWidth * static_cast<uint32>(rows.front().size());
    const uint32 height = blockHeight * static_cast<uint32>(rows.size());
    NiRefPtr<NiTexture> atlas = TextureUtil::CreateTexture(width, height);
    IDirect3DTexture9* d3d = TextureUtil::D3DTextureOf(atlas.Get());
    D3DLOCKED_RECT page{};
    // The page is locked once for all its cells. If that fails the records are still written, so
    // the sprites can be found although their cells were not filled.
    const bool locked = d3d && SUCCEEDED(d3d->LockRect(0, &page, nullptr, 0)) && page.pBits;
    for (uint32 r = 0; r < rows.size(); ++r)
        for (uint32 c = 0; c < rows[r].size(); ++c)
        {
            SpriteSource& source = *rows[r][c];
            SpriteInfo info;
            info.name = source.m_sName;
            info.folder = source.m_sFolder;
            info.setidx = setIndex;
            // BuildSet counts groups from 0 and each call here adds one entry to m_Textures, so
            // for a set built once this is the page's place in that list.
            info.texidx = static_cast<uint16>(group);
            info.objinfoidx = static_cast<uint16>(c);
            // In the example above the sixth source has c = 1 and r = 1 and starts at 256, 192.
            info.offx = static_cast<uint16>(blockWidth * c);
            info.offy = static_cast<uint16>(blockHeight * r);
            info.size = s;
            info.objsize = source.m_fObjectSize;
            ++set.m_usObjectCount;
            // A variation without its image leaves its cell empty.
            for (uint32 i = 0; i < source.m_Images.size(); ++i)
                for (uint32 j = 0; j < source.m_Images[i].size(); ++j)
                    if (locked && source.m_Images[i][j])
                        CopyImage(*source.m_Images[i][j], s, page, info.offx + s * i, info.offy + s * j, width,
                                  height);
            // Nothing reads the images after this point, so their textures are let go page by
            // page; the source itself lives on in m_Finished.
            for (auto& variation : source.m_Images)
                for (auto& image : variation)
                    if (image)
                        image->Release();
            source.m_Images.clear();
            m_Infos.push_back(std::move(info));
        }
    // The lock has to end before the page can be saved or drawn with.
    if (locked)
        d3d->UnlockRect(0);
    const WString name = AtlasName(g_atlasCounter++, group, width, height);
    // A page that could not be made keeps its place, so that later records find theirs.
    if (atlas && set.m_bSave)
    {
        // Part of the cache, which is made again when a page of it is missing or damaged.
        const win32::UnflushedWrites cache;
        D3DXSaveTextureToFileW(name.c_str(), D3DXIFF_DDS, d3d, nullptr);
    }
    set.m_Textures.push_back(atlas);
    set.m_TextureNames.push_back(atlas ? name : WString());
}

// Renders the sources where needed, packs them into pages and retires them to m_Finished. Sprites
// added to the set cannot be found before this has run.
void SpriteRepository::BuildSet(uint16 set)
{
    SpriteTextureSet* target = GetSet(set);
    if (!m_bReady || !target)
        return;
    auto& sources = target->m_Sources;
    if (target->m_iType == 1)
    {
        // Sorting by size puts objects of similar size on the same page, and the stable sort keeps
        // equal ones in the order they were added. Texture sprites are not sorted.
        std::stable_sort(sources.begin(), sources.end(),
                         [](const auto& a, const auto& b) { return a->m_fObjectSize < b->m_fObjectSize; });
        for (auto& source : sources)
            RenderSource(*target, *source);
    }

    // Rows of up to C blocks, pages of up to R rows. A cell wider or taller than the page
    // still takes one place, so the packing always ends.
    const uint32 blockWidth = target->m_ucVariations * target->m_uSpriteSize;
    const uint32 blockHeight = target->m_ucStages * target->m_uSpriteSize;
    // An atlas of 1024 x 1024 with blocks of 256 x 192 takes 4 columns and 5 rows, or 20 sources a
    // page. The minimum of 1 covers blocks larger than the atlas, and the inner tests avoid
    // dividing by an empty block.
    const uint32 columns = std::max<uint32>(1, blockWidth ? target->m_usAtlasWidth / blockWidth : 1);
    const uint32 rowsPerPage = std::max<uint32>(1, blockHeight ? target->m_usAtlasHeight / blockHeight : 1);
    STDvector<STDvector<SpriteSource*>> rows;
    uint32 group = 0;
    for (size_t i = 0; i < sources.size(); ++i)
    {
        if (i % columns == 0)
            rows.emplace_back();
        // The rows borrow raw pointers, so sources may only be moved out after the last page is
        // built.
        rows.back().push_back(sources[i].get());
        const bool pageFull = rows.size() == rowsPerPage && rows.back().size() == columns;
        // The last source closes a page that is not full, which BuildAtlas then makes only as
        // large as its rows need.
        if (pageFull || i + 1 == sources.size())
        {
            BuildAtlas(set, *target, rows, group++);
            rows.clear();
        }
    }
    for (auto& source : sources)
        target->m_Finished.push_back(std::move(source));
    // Moving left null pointers behind; they must go, since DestroySets and GetMemorySize
    // dereference each entry.
    sources.clear();
}

// Searches in build order and takes the first match, so of two sprites with the same name and
// folder the earlier one is found. The index is left untouched on failure, and it becomes invalid
// once the sets are destroyed.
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

// Null for an unknown set or page, and also for a page that kept its place without a texture.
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

// Gives the rectangle of the first variation at the given stage. In the 1024 x 384 page above, the
// sprite at 256, 192 with stage 2 has u from 0.25 to 0.3125 and v from 320 / 384 = 0.833 to 1. The
// stage must be below the set's stage count; it is not checked, and a larger one reaches into the
// block below or off the page.
bool SpriteRepository::GetSpriteUV(uint16 index, uint32 stage, float& u0, float& v0, float& u1, float& v1) const
{
    NiTexture* atlas = GetAtlas(index);
    if (!atlas || atlas->GetWidth() == 0 || atlas->GetHeight() == 0)
        return false;
    // GetAtlas has returned a page, which proves both the index and the record's set number, so
    // neither is tested again.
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

// An estimate of the bookkeeping only: the pixels of pages and images and the characters of the
// names are not counted.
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

// Null while there is no graphic system, so callers have to test the result.
SpriteRepository* SPRITEREPOSITORY()
{
    return GraphicSystemImpl::Exists() ? GRAPHICSYSTEM()->m_pSpriteRepository.get() : nullptr;
}
