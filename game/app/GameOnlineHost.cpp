/*
 * Carries out what the online layer asks of the game: load bar and message boxes, the scene's
 * clock, date, panorama and water, and the objects that network messages create, move or destroy.
 * Most calls check that their manager exists and otherwise do nothing or return 0, false or null.
 * The scene travels through a matching pair, one method filling a message from the managers and
 * the other applying it, so both must agree on its packing. A new client's avatar is created, led
 * through a portal, moved clear of other avatars, given its owner and name, and only then has its
 * state sent.
 */
#include "game/app/GameOnlineHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "base/Network/NetMessages/ClientCreateLocation.h"
#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorController.h"
#include "game/hud/GuiInventory.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/objects/ObjectsHost.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/online/LocationServiceLocationManager.h"
#include "game/terrain/AppTerrain.h"

#include "base/gui/LoadBar.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "game/app/Game.h"
#include "game/hud/GuiNotice.h"
#include "game/online/OnlineHost.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"

namespace
{
// The free-place search takes no avatar for an obstacle (avatars never block one another's
// paths), so an avatar that arrives where another client's stands steps along +y until it
// stands clear of all of them: otherwise the two would stand in one another, and every
// client would see one.
void StepClearOfOtherAvatars(const GameObjectPtr& avatar)
{
    const NiPoint3 half = avatar->GetVariable<NiPoint3>(DIMENSION);
    const NiPoint3 space =
        avatar->HasVariable<NiPoint3>(STANDSPACE) ? avatar->GetVariable<NiPoint3>(STANDSPACE) : NiPoint3::ZERO;
    // The larger horizontal side counts for both axes, so the spacing does not depend on the
    // avatar's heading. With half sizes of 0.5 and a stand space of 0.25 the result is 2 * 0.5 +
    // 0.25 = 1.25.
    const float clear = 2.0f * std::max(half.x, half.y) + std::max(space.x, space.y);
    // The negated comparison also catches NaN. A zero step would never move the avatar, and an
    // infinite one would throw it out of the world.
    if (!(clear > 0.0f) || !std::isfinite(clear))
        return;
    const GameObjectManager* objects = GameObjectManager::GetInstance();
    const auto& clients = LOCATIONSERVICELOCATIONMANAGER()->m_Clients;
    const auto standsInAnother = [&](const NiPoint3& at) {
        // The avatar's own entry is skipped, since it would block itself at every place, and so
        // are clients whose avatar is not among the objects.
        for (const auto& [client, id] : clients)
            if (GameObject* other = id != avatar->GetId() ? objects->PeekObject(id) : nullptr)
            {
                const NiPoint3 there = other->GetVariable<NiPoint3>(TRANSLATION);
                // Two avatars overlap only when they are too close on both axes; height is
                // ignored. A distance of exactly the spacing already counts as clear, which lets a
                // single step be enough.
                if (std::fabs(there.x - at.x) < clear && std::fabs(there.y - at.y) < clear)
                    return true;
            }
        return false;
    };
    const NiPoint3 arrived = avatar->GetVariable<NiPoint3>(TRANSLATION);
    // With a spacing of 1.25 and others at y 0 and 1.25 on the same x, an arrival at 0 is blocked
    // there and at 1.25, and comes to rest at 2.5.
    NiPoint3 at = arrived;
    // One step more than there are avatars always finds a clear place.
    for (std::size_t step = 0; step <= clients.size() && standsInAnother(at); ++step)
        at.y += clear;
    // Only y ever changes, so comparing it exactly is enough to skip the move for an avatar that
    // arrived clear.
    if (at.y != arrived.y)
        ObjectsHost::Get()->SetTranslation(avatar, at);
}

// Null unless the bar is open or opening, so stepping or closing a hidden bar has no effect.
// BeginLoadBar must not use this, as its bar is usually not shown yet.
gui::LoadBar* ShownLoadBar()
{
    gui::LoadBar* bar = gui::Manager::Exists() ? GUIMANAGER()->GetLoadBar() : nullptr;
    return bar && (bar->IsOpen() || bar->IsOpening()) ? bar : nullptr;
}

class GameOnlineHost : public OnlineHost
{
public:
    void SetUserNetworkId(uint32 id) override
    {
        if (UserManager::Exists())
            USERMANAGER()->SetCurrentUserNetworkId(id);
    }
    bool IsLoadBarShown() override { return ShownLoadBar() != nullptr; }
    void BeginLoadBar(int32 steps) override
    {
        if (gui::Manager::Exists())
            if (gui::LoadBar* bar = GUIMANAGER()->GetLoadBar())
                bar->Begin(steps);
    }
    void StepLoadBar(const WString& label) override
    {
        if (gui::LoadBar* bar = ShownLoadBar())
            bar->Step(label);
    }
    void CloseLoadBar() override
    {
        if (gui::LoadBar* bar = ShownLoadBar())
            bar->Close();
    }
    bool IsNoticeShowing() override { return GuiNotice::Exists() && GUINOTICE()->IsShowing(String()); }
    void ShowPortLockedNotice(const WString& location) override
    {
        if (GuiNotice::Exists())
            GUINOTICE()->AddNotice(NoticeData("portallocked"), LANGUAGE()->GetEntry(location).textual);
    }
    void ShowLoginError(const WString& text) override
    {
        // Modeless: the error may come from the link's tick, which must not stop for it.
        if (gui::Manager::Exists())
            GUIMANAGER()->ShowMessageBoxModeless(u"LoginError", text, gui::codeNone, gui::codeNone, gui::codeOk,
                                                 nullptr, gui::kNoTranslation);
    }
    void CloseLoginError() override
    {
        if (!gui::Manager::Exists())
            return;
        gui::MessageBoxW* box = GUIMANAGER()->GetModelessBox();
        // The modeless box may be showing something else, such as the text of ShowWarning, so only
        // one with the login error's caption is closed. The literal must stay equal to the caption
        // passed in ShowLoginError.
        if (box && box->IsOpen() && box->GetCaptionText() && box->GetCaptionText()->GetText() == u"LoginError")
            box->Close();
    }
    String GetCurrentStateName() override
    {
        const Game* game = GetGame();
        return game ? game->GetCurrentState() : String();
    }
    void ReopenLoginWindow() override {}
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        if (Game* game = GetGame())
            game->SetStateAndLocation(state, location);
    }
    void ShowWarning(const WString& text) override
    {
        if (gui::Manager::Exists())
            GUIMANAGER()->ShowMessageBoxModeless(u"Warning", text, gui::codeNone, gui::codeNone, gui::codeOk, nullptr,
                                                 gui::kNoTranslation);
    }

    bool NewTerrain(int32 tiles, int32 tileVertices, float cellSize) override
    {
        return AppTerrain::Exists() && TERRAIN()->NewTerrain(tiles, tileVertices, cellSize);
    }
    void ApplyLocationScene(const ClientCreateLocation& scene) override
    {
        if (AITime::Exists())
            AITIME()->SetCount(static_cast<int64>(scene.m_uGameTime));
        // The date is packed with the year in the upper 16 bits, the month in the next 8 and the
        // day in the lowest 8: 0x07E8030F gives year 2024, month 3, day 15.
        if (CDateImpl::Exists())
            GLOBALDATE()->SetDate(static_cast<int32>(scene.m_uGameDate >> 16),
                                  static_cast<int32>((scene.m_uGameDate >> 8) & 0xFF),
                                  static_cast<int32>(scene.m_uGameDate & 0xFF));
        if (CExteriorAreaImpl::Exists())
            EXTERIORAREA()->SetPanoramaTexture(scene.m_sPanoramaName, scene.m_sPanoramaFolder);
    }
    void FillLocationScene(ClientCreateLocation& scene) override
    {
        // A field whose manager is absent keeps the value the caller put into the message.
        if (AITime::Exists())
            scene.m_uGameTime = static_cast<uint64>(AITIME()->GetCount());
        if (CDateImpl::Exists())
        {
            const CDateImpl* date = GLOBALDATE();
            // The masks keep one part from spilling into its neighbour, and the casts come before
            // the shifts so that a large year is not shifted into a sign bit. ApplyLocationScene
            // undoes exactly this layout.
            scene.m_uGameDate = static_cast<uint32>(date->m_iDay & 0xFF) |
                                static_cast<uint32>(date->m_iMonth & 0xFF) << 8 |
                                static_cast<uint32>(date->m_iYear & 0xFFFF) << 16;
        }
        if (CExteriorAreaImpl::Exists())
        {
            scene.m_sPanoramaName = EXTERIORAREA()->m_sPanoramaTexture;
            scene.m_sPanoramaFolder = EXTERIORAREA()->m_sPanoramaFolder;
        }
    }
    void SetWaterHeight(float height) override
    {
        if (AppTerrain::Exists())
            TERRAIN()->SetWaterLevel(height, false);
    }
    // Reading needs only the base terrain, while setting needs the game's own. A result of 0 can
    // mean a level of 0 or no terrain.
    float GetWaterHeight() override { return TerrainImpl::Exists() ? TERRAINIMPL()->GetWaterLevel() : 0.0f; }
    void RefreshAllCells() override
    {
        if (AppTerrain::Exists())
            for (const int32 kind : {1, 4, 0})
                TERRAIN()->UpdateAllCells(kind);
    }
    void StandViewOnGround() override { AppTerrain::StandViewOnGround(); }

    void StartObject(GameObjectPtr object, bool start) override
    {
        if (start)
            AppGameObject::StartEffects(object);
        else
            AppGameObject::StopEffects(object);
    }
    void AttachObject(GameObjectPtr object, bool attach) override
    {
        if (attach)
            AppGameObject::OnObjectActivated(object);
        else
            AppGameObject::RunDeactivationHooks(object);
    }
    void RefreshInventory() override
    {
        if (GuiInventory::Exists())
            GUIINVENTORY()->Refresh();
    }
    // The message has set the move's values already: it is played, not commanded. A command
    // would find nothing new to start and replicate the marks the message left, so that each
    // side sent back what it got, and the location service's broadcast multiplied it.
    void PlayTargetMove(GameObjectPtr actor, AnimCode anim, const NiPoint3& translation,
                        const NiPoint3& rotation) override
    {
        if (actor && actor->GetBoolVariable(ACTOR))
            ActorController::BeginTargetMove(actor, translation, rotation, anim);
    }
    void ApplyMoveOrder(GameObjectPtr actor, const NiPoint3& /*first*/, const NiPoint3& /*second*/,
                        uint16 /*code*/) override
    {
        // The order reaches the actor's movement with its next update; the path is new.
        if (actor && actor->GetBoolVariable(ACTOR))
            actor->m_bPathChanged = true;
    }
    void NotifyNeed(GameObjectPtr object, int32 need, int32 slot, float amount) override
    {
        if (!object || !AISystemImpl::Exists())
            return;
        // The controller is looked up by the name the object carries; an object without a matching
        // actor controller ignores the message.
        auto* controller = AISYSTEM()->FindControllerAs<ActorController>(object->m_sActorControllerName);
        if (!controller)
            return;
        // Slot 0 reports a need as satisfied and drops the amount, slot 1 an increase; every other
        // value, negative ones included, is taken as a decrease.
        if (slot == 0)
            controller->OnNeedSatisfied(object, need);
        else if (slot == 1)
            controller->OnSatisfactionIncreased(object, need, amount);
        else
            controller->OnSatisfactionDecreased(object, need, amount);
    }
    void DeselectObject(uint32 id) override
    {
        // Only the selected object is deselected, so a message about another one leaves the
        // player's selection alone. Id 0 is ruled out so that it cannot match a focus id of 0.
        if (CFocusSystemImpl::Exists() && id != 0 && FOCUSSYSTEM()->GetFocusId() == id)
            ObjectAction::DeselectObject(false);
    }
    uint32 CreateAvatar(uint32 clientId, const String& userName) override
    {
        GameObjectPtr avatar;
        AppGameObject::CreateObject(avatar, u"default", u"user", NiPoint3::ZERO, -1.0f, true, 0, 0, 0);
        // 0 tells the caller that no avatar came into being, and nothing has been sent yet.
        if (!avatar)
            return 0;
        GameObjectPtr entrance;
        AppGameObject::EnterPortal(entrance, avatar, WString(), false, true, false);
        // This has to follow the portal, because it starts from the position where the avatar
        // arrived; before that the avatar stands at the origin it was created at.
        StepClearOfOtherAvatars(avatar);
        // A variable the avatar already has is overwritten in place and added only if missing,
        // here and for the name below.
        if (avatar->HasVariable<uint32>(USERID))
            avatar->GetVariable<uint32>(USERID) = clientId;
        else
            avatar->AddVariable<uint32>("userid", clientId);
        if (avatar->HasVariable<WString>(OBJECTNAME))
            avatar->GetVariable<WString>(OBJECTNAME) = ToWide(userName);
        else
            avatar->AddVariable<WString>("objectname", ToWide(userName));
        // Its owner and name follow the creation every client has had.
        LOCATIONSERVICELOCATIONMANAGER()->SendObjectState(avatar->GetId(), 0);
        return avatar->GetId();
    }
    uint32 CreateGameObject(const WString& name, const WString& folder) override
    {
        // A name without a data entry is turned down before creation, so an unknown request
        // returns 0 and leaves no object behind.
        if (!DataImpl::Exists() || !DATA()->SelectEntry(DataFolderName(folder), DataEntryName(name)))
            return 0;
        GameObjectPtr object;
        AppGameObject::CreateObject(object, name, folder, NiPoint3::ZERO, -1.0f, true, 0, 0, 0);
        return object ? object->GetId() : 0;
    }
    void DestroyGameObject(uint32 id) override { AppGameObject::DestroyObject(id, false, 0); }
    void PutIntoInventory(uint32 avatarId, uint32 objectId) override
    {
        // The object is deactivated only once the inventory has taken it; if that fails, it stays
        // as it was instead of vanishing from both places.
        if (Inventory::AddItemToInventory(avatarId, objectId, true))
            AppGameObject::Deactivate(objectId, true);
    }

    uint32 NowMs() override
    {
        const int64 frequency = win32::QueryPerformanceFrequency();
        // Multiplying before dividing keeps the milliseconds: 25,000,000 ticks at 10,000,000 per
        // second give 2500. The cast wraps after about 49.7 days, so compare times by unsigned
        // difference, not by size. A frequency of 0 would divide by zero and yields 0.
        return frequency > 0 ? static_cast<uint32>(win32::QueryPerformanceCounter() * 1000 / frequency) : 0;
    }
    // Blocks the calling thread for at least the given time, so nothing else on that thread runs
    // meanwhile.
    void Wait(uint32 ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};
} // namespace

OnlineHost* GetGameOnlineHost()
{
    // Built on the first call and kept until the program ends; callers share this one object and
    // must not delete it.
    static GameOnlineHost s_host;
    return &s_host;
}
