#include "game/app/Game.h"

#include "base/ai/AITime.h"
#include "base/graphics/GraphicSystemHost.h"

#include "game/airline/AppAI.h"
#include "game/app/GameStateNames.h"

#include "base/application/profiling/FrameProfiler.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/ShadowMapping.h"
#include "base/gui/GuiTextureView.h"
#include "base/gui/Manager.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiColor.h"
#include "game/devtools/GuiBrowserFolder.h"
#include "game/devtools/GuiBrowserObject.h"
#include "game/devtools/GuiEditObject.h"
#include "game/app/GameObjectServicesHost.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/AppGraphicData.h"

Game::Game() : Application(u"Application") {}

Game::~Game() = default;

Game* GetGame()
{
    return dynamic_cast<Game*>(GetBaseApplication());
}

Application* CreateApplication()
{
    return new Game();
}

void Game::SetupGameCallbacks()
{
    m_developerWindows.browserFolder = [] { return GUIBROWSERFOLDER()->Initialize(); };
    m_developerWindows.browserObject = [] { return GUIBROWSEROBJECT()->Initialize(); };
    m_developerWindows.editObject = [] { return GUIEDITOBJECT()->Initialize(); };
    m_developerWindows.textureView = [] { return GUITEXTUREVIEW()->Initialize(); };
    APPGRAPHICDATA()->Initialize();
    AppGameObject::SetServicesHost(GetGameObjectServicesHost());
    AppGameObject::Initialize();
}

namespace
{
bool IsCurrentGameState()
{
    const Game* game = GetGame();
    return game && IsGameStateName(game->GetCurrentState());
}
} // namespace

bool Game::InitializeGame()
{
    m_bGraphicsStarted = true;
    APPGRAPHICDATA()->InstallIndicationHooks();
    APPAI()->SetGameStateQuery(&IsCurrentGameState);
    APPAI()->Initialize();
    return true;
}

void Game::ShutdownGame()
{
    if (AppAI::Exists())
        APPAI()->Shutdown();
}

void Game::ReadGameSpecialFlags(IniFile&) {}

void Game::Update()
{
    UpdateGraphic();
}

void Game::UpdateGraphic()
{
    if (!m_bGraphicsStarted)
        return;
    CAMERASYSTEM()->UpdateCameras();
    NiCamera* master = CAMERASYSTEM()->GetMasterCamera();
    if (!master)
        return;
    GRAPHICSYSTEM()->PrepareFrame();
    // The shadow pass prepares its own frame for the light; the view's comes after it.
    if (ShadowMapping::Exists())
        SHADOWMAPPING()->UpdateShadowMap();
    // Game time: the AI clock's timer events times the event system's tick length.
    const float time = static_cast<float>(static_cast<double>(AITIME()->GetCount()) * GraphicSecondsPerTick());
    GRAPHICSYSTEM()->UpdateFrame(master, time, nullptr);
    GRAPHICSYSTEM()->UpdateGround(master);
}

bool Game::Render()
{
    FrameProfiler::FrameTick();
    // Nothing is drawn before the game's graphics start (the load bar's steps call in here).
    if (!m_bGraphicsStarted || !m_spRenderer)
        return true;
    NiCamera* camera = CAMERASYSTEM()->GetMasterCamera();
    // Without an exterior area the background is black. Every frame still passes the
    // renderer's device test (a lost device is noticed and reset here).
    m_spRenderer->SetClearColor(NiColor(0.0f, 0.0f, 0.0f));
    m_spRenderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    m_spRenderer->BeginScene();
    if (camera)
        GRAPHICSYSTEM()->Draw(camera, nullptr, nullptr);
    // The depth pass draws into its own target, outside the main scene.
    if (camera && DepthMap::Exists() && DEPTHMAP()->m_bNeeded)
    {
        m_spRenderer->EndScene();
        DEPTHMAP()->Update(camera);
        m_spRenderer->BeginScene();
    }
    // The screen elements, then the windows over them, inside the scene.
    if (GuiGraphicSystemImpl::Exists())
        GUIGRAPHICSYSTEM()->Draw();
    if (gui::Manager::Exists())
        GUIMANAGER()->Draw();
    m_spRenderer->EndScene();
    m_spRenderer->PresentFrame();
    return true;
}

bool Game::GetTestLevelName(WString&)
{
    return false;
}

void Game::AddApplicationStates()
{
    m_states["mainmenu"] = &m_mainMenuState;
    m_states["debug"] = &m_debugState;
}
