#include "game/app/Game.h"

#include <algorithm>
#include <iterator>

#include "base/ai/AITime.h"
#include "base/graphics/GraphicSystemHost.h"

#include "game/airline/AppAI.h"
#include "game/app/GameStateNames.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiMissionSelection.h"

#include "base/application/profiling/FrameProfiler.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/ShadowMapping.h"
#include "base/gui/GuiTextureView.h"
#include "base/gui/GuiInterfaces.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/Manager.h"
#include "base/gui/ToolTip.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiColor.h"
#include "game/devtools/GuiBrowserFolder.h"
#include "game/devtools/GuiBrowserObject.h"
#include "game/devtools/GuiEditObject.h"
#include "game/devtools/TestImpl.h"
#include "game/frontend/GuiCredits.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/UserManager.h"
#include "base/utils/ErrorImpl.h"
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
    RegisterGameWindows();
}

namespace
{
struct WindowAccessorRow
{
    const char* className;
    GameWindowAccessor accessor;
};
// The front end's windows by class name; the window creation skips the rest.
const WindowAccessorRow kWindowAccessors[] = {
    {"GuiMainMenu", [] { return static_cast<GuiAppContainer*>(GUIMAINMENU()); }},
    {"GuiCredits", [] { return static_cast<GuiAppContainer*>(GUICREDITS()); }},
    {"GuiAvatarCreate", [] { return static_cast<GuiAppContainer*>(GUIAVATARCREATE()); }},
    {"GuiMissionSelection", [] { return static_cast<GuiAppContainer*>(GUIMISSIONSELECTION()); }},
};

bool LoadUserCommand()
{
    return TestImpl::Instance()->LoadUser();
}
} // namespace

void Game::RegisterGameWindows()
{
    for (const WindowAccessorRow& row : kWindowAccessors)
        RegisterWindowAccessor(row.className, row.accessor);
    GuiMainMenu::SetLoadCommand(&LoadUserCommand);
}

namespace
{
bool IsCurrentGameState()
{
    const Game* game = GetGame();
    return game && IsGameStateName(game->GetCurrentState());
}

// One of the game's start-up rows: its console line, then the load bar's step, then the
// action. A failing row with a message stops the start-up.
struct GameInitRow
{
    const char16_t* console;
    const char16_t* step;
    void (*beforeStep)();
    bool (*action)();
    const char16_t* failure;
};

// The game's tooltip: dark brown box, yellow text.
void SetTooltipColours()
{
    gui::ToolTip* tooltip = TOOLTIP();
    const uint8 background[4] = {118, 74, 35, 255};
    const uint8 text[4] = {255, 242, 76, 255};
    const uint8 shadow[4] = {47, 31, 9, 255};
    std::copy(std::begin(background), std::end(background), tooltip->m_aBackground);
    std::copy(std::begin(text), std::end(text), tooltip->m_aTextColor);
    std::copy(std::begin(shadow), std::end(shadow), tooltip->m_aShadowColor);
    if (gui::IGuiTextureManager* textures = gui::GetGuiTextureManager())
    {
        const gui::GuiColor colour = {118.0f / 255.0f, 74.0f / 255.0f, 35.0f / 255.0f, 1.0f};
        tooltip->SetBackgroundTexture(textures->AddColourTexture(2, 2, colour));
    }
}

const GameInitRow kGameInitRows[] = {
    {u"Init Usermanager.", u"InitUsermanager", nullptr, [] { return USERMANAGER()->Initialize(); },
     u"USERMANAGER().Initialize() failed!"},
    {u"Init GUI.", u"InitGUI", &SetTooltipColours, [] { CreateGameWindows(); return true; }, nullptr},
};

bool RunGameInitRow(const GameInitRow& row)
{
    ErrorAt(u"Game", __LINE__)->Console(row.console);
    if (row.beforeStep)
        row.beforeStep();
    if (gui::Manager::Exists())
        if (gui::LoadBar* bar = GUIMANAGER()->GetLoadBar())
            bar->Step(row.step);
    if (row.action() || !row.failure)
        return true;
    ErrorAt(u"Game", __LINE__)->Error(row.failure);
    return false;
}
} // namespace

bool Game::InitializeGame()
{
    m_bGraphicsStarted = true;
    APPGRAPHICDATA()->InstallIndicationHooks();
    APPAI()->SetGameStateQuery(&IsCurrentGameState);
    APPAI()->Initialize();
    for (const GameInitRow& row : kGameInitRows)
        if (!RunGameInitRow(row))
            return false;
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
