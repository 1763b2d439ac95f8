/*
 * Entering loads the test location, stops the AI time and shows the mirror's reflection in the
 * texture view. Leaving closes the view and saves the current user, with a load bar step at either
 * end.
 */
#include "game/app/StateDebug.h"

#include "base/ai/AITime.h"
#include "base/graphics/MirrorWater.h"
#include "base/gui/GuiTextureView.h"
#include "base/utils/ErrorLog.h"
#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiTexture.h"
#include "game/app/Game.h"
#include "game/app/StateServices.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"
#include "platform/d3d9/D3D9.h"

namespace
{
const char16_t kTestLocation[] = u"perftest.loc";

// The device texture behind the mirror's reflection; null before the first mirror pass.
IDirect3DTexture9* ReflectionTexture()
{
    // Asking whether the mirror exists first keeps this lookup from touching it when there is
    // none; each later step passes null on.
    NiTexture* texture = MirrorWater::Exists() ? static_cast<NiTexture*>(MIRRORWATER()->m_spRenderTarget) : nullptr;
    const auto* data = texture ? dynamic_cast<const NiDX9TextureData*>(texture->GetRendererData()) : nullptr;
    IDirect3DBaseTexture9* base = data ? data->GetD3DTexture() : nullptr;
    // The device's type is checked before the cast, since a base texture may also be a cube or
    // volume texture.
    return base && base->GetType() == D3DRTYPE_TEXTURE ? static_cast<IDirect3DTexture9*>(base) : nullptr;
}
} // namespace

void StateDebug::SetLocation(const WString& location)
{
    m_sLocation = WithLocationExtension(location);
}

void StateDebug::OnStateEnter(const String& /*previous*/)
{
    if (m_sLocation.empty())
        SetLocation(u"camp");
    StepStateLoadBar(FetchStateLoadBar(), u"LoadingLocation");
    // The test location, whatever location the state was given.
    Game* game = GetGame();
    // Without a game the folder is empty, and the load is still called.
    const WString folder = game ? game->m_levelIndex.FindFolder(kTestLocation) : WString();
    LOADSAVE()->LoadLocation(folder, false, kTestLocation);
    AITIME()->SetTimeSpeed(0);
    GuiTextureView* view = GUITEXTUREVIEW();
    // Fetched after the load and handed over once; a null texture is passed on as it is.
    view->ShowTexture(ReflectionTexture());
    view->Open();
}

void StateDebug::OnStateLeave(const String& /*next*/)
{
    // Leaving must not call up a view that is already gone.
    if (GuiTextureView::Exists())
        GUITEXTUREVIEW()->Close();
    StepStateLoadBar(FetchStateLoadBar(), u"SavingUserProfile");
    // A failed save is only logged; the state is left all the same.
    if (!USERMANAGER()->SaveCurrentUser())
        ErrorAt(u"StateDebug", __LINE__)->Debug(u"Could not store user objects");
}
