/*
 * Keeps a small panel in step with what the avatar is doing to another object. Open registers a
 * timer whose handler runs ChooseNeed, which reads animation codes and interaction partners and
 * then either calls ShowNeed, closes the panel or leaves it as it is. ShowNeed passes the need and
 * object to SetNeed, which stores both, picks the icon and name and lets UpdateValue move the bar.
 * Icons come from a map that BuildControls fills once, with the layout's own picture as the
 * fallback.
 */
#include "game/hud/GuiNeedStatus.h"

#include <algorithm>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/hud/StatusPageRows.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

namespace
{
bool IsFeedOrPraise(int32 animation)
{
    // ChooseNeed looks at the avatar's partner only while the avatar plays one of these
    // animations.
    return animation == 119 || animation == 426 || animation == 430 || animation == 431 || animation == 432;
}

bool IsFoodNeed(int32 need)
{
    // Both ends of the ranges belong to them: 32 and 54 are food needs, 33 and 53 are not.
    return (need >= 16 && need <= 32) || need == 36 || need == 37 || (need >= 54 && need <= 68);
}

// The rider's tricks are no training of their own.
bool IsTrainingCode(int32 code)
{
    // The range 250 to 274 has two gaps: 260 and 265 pass, while 262 and 269 do not.
    return code >= 250 && code <= 274 && !(code >= 261 && code <= 264) && !(code >= 268 && code <= 270);
}

int32 AnimationOf(const GameObject& object)
{
    // An object without the variable yields -1, which matches none of the animation codes tested
    // in this code.
    const AnimCode* animation = FindVariable<AnimCode>(object, HashKey(String("ANIMATION")));
    return animation ? static_cast<int32>(*animation) : -1;
}
} // namespace

GuiNeedStatus* GUINEEDSTATUS()
{
    return GuiNeedStatus::Instance();
}

GuiNeedStatus::GuiNeedStatus() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"needstatus")
{
    m_afStartPos[0] = 1.5f;
    m_afStartPos[1] = 0.0f;
}

GuiNeedStatus::~GuiNeedStatus()
{
    // The timer callback is bound to this object, so it has to go before the object does.
    if (m_bRegistered)
        UnregisterStatusTimer(kUpdateHandler);
    m_pObject.Release();
}

bool GuiNeedStatus::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!(m_pNeedName = dynamic_cast<gui::Text*>(Find(u"needname", gui::Text::TYPE, true, true))))
        return false;
    m_pNeedName->SetTextColors(m_kTextColor, m_kTextShadowColor);
    auto* green = dynamic_cast<gui::Picture*>(Find(u"bargreen", gui::Picture::TYPE, true, true));
    if (!green || !(m_pLifeBar = InitLifeBar(this, u"barred", green, true)))
        return false;
    if (!(m_pBackground =
              dynamic_cast<gui::Picture*>(Find(u"needstatusback", gui::Picture::TYPE, true, true))) ||
        !(m_pItemPicture = dynamic_cast<gui::Picture*>(Find(u"item", gui::Picture::TYPE, true, true))))
        return false;
    // The layout's own picture and scale are kept before SetNeed can replace them. A need without
    // an icon falls back to these.
    m_pDefaultTexture = m_pItemPicture->GetTexture();
    m_fDefaultScaleU = m_pItemPicture->m_fTextureScaleU;
    m_fDefaultScaleV = m_pItemPicture->m_fTextureScaleV;

    m_IconTextures.clear();
    for (int32 code = 0; code < NeedCodes::kCount; ++code)
    {
        // Codes without a name have no icon file to look for, so they are left out of the map.
        const String name = NeedCodes::GetName(static_cast<NeedCode>(code));
        if (name.empty())
            continue;
        if (gui::IGuiTexture* icon =
                LoadGuiIcon(u"icon", m_sNeedIconFolder, ToWide(name), m_fIconScaleU, m_fIconScaleV))
        {
            m_IconTextures[code] = icon;
            continue;
        }
        // A code without an icon of its own may borrow one from an item that offers the need. Code
        // 30 counts as food here but 29 does not, and a code outside the three groups stays
        // without an icon.
        const WString* folder = nullptr;
        if ((code >= 16 && code <= 28) || code == 30)
            folder = &m_sFoodItemFolder;
        else if (IsTrainingCode(code))
            folder = &m_sTrainItemFolder;
        else if (code >= 200 && code <= 205)
            folder = &m_sCareItemFolder;
        if (!folder)
            continue;
        if (gui::IGuiTexture* icon = FindItemIcon(*folder, name))
            m_IconTextures[code] = icon;
    }
    m_bInitialised = true;
    return true;
}

gui::IGuiTexture* GuiNeedStatus::FindItemIcon(const WString& folder, const String& needName)
{
    DataImpl* data = DATA();
    const DataFolderName folderName(folder);
    const uint32 count = data->GetEntryCount(folderName);
    // The need's name is appended to "offer" to form the key. An entry counts as soon as it has a
    // float under that key, whatever the value.
    const String offer = "offer" + needName;
    for (uint32 i = 0; i < count; ++i)
    {
        const WString entry = data->GetEntryName(folderName, i);
        if (entry.empty() || !Config::Exists(entry, folder))
            continue;
        Config config(entry, folder);
        if (!config.HasValue<float>(offer.c_str()))
            continue;
        float scaleU = 1.0f;
        float scaleV = 1.0f;
        // An entry that offers the need but has no icon does not end the search; the next entry is
        // tried.
        if (gui::IGuiTexture* icon = LoadGuiIcon(u"icon", folder, entry, scaleU, scaleV))
            return icon;
    }
    return nullptr;
}

void GuiNeedStatus::SetNeed(int32 need, const GameObjectPtr& object)
{
    if (!m_bInitialised)
        return;
    // The object and code are stored first because UpdateValue at the end reads them from the
    // members.
    m_pObject = object;
    m_nNeedCode = need;
    gui::IGuiTexture* texture = m_pDefaultTexture;
    float scaleU = m_fDefaultScaleU;
    float scaleV = m_fDefaultScaleV;
    if (const auto found = m_IconTextures.find(need); found != m_IconTextures.end())
    {
        texture = found->second;
        scaleU = m_fIconScaleU;
        scaleV = m_fIconScaleV;
    }
    else if (std::find(m_ReportedCodes.begin(), m_ReportedCodes.end(), need) == m_ReportedCodes.end())
    {
        // Once per code: the panel sets its need every 0.1 s of an interaction.
        m_ReportedCodes.push_back(need);
        ErrorAt(u"GuiNeedStatus", __LINE__)->Console(u"Need Picture not found");
    }
    // This runs on every timer tick of an interaction, so the picture is touched only when the
    // texture really changes.
    if (texture && texture != m_pItemPicture->GetTexture())
    {
        m_pItemPicture->SetTextureFrom(texture, scaleU, scaleV);
        m_pItemPicture->SetTextureOffset(0.0f, 0.0f);
        m_pItemPicture->SetTextureScale(scaleU, scaleV, true);
        m_pItemPicture->OnLayoutChanged();
    }
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"need");
    m_pNeedName->SetText(language->GetEntry(ToWide(NeedCodes::GetName(static_cast<NeedCode>(need)))).textual,
                         true);
    UpdateValue();
}

void GuiNeedStatus::UpdateValue()
{
    if (!m_bInitialised || !m_pObject)
        return;
    float value = 0.0f;
    // When the object has no satisfaction for this need, the bar keeps its last value.
    if (FindSatisfaction(*m_pObject, m_nNeedCode, value))
        m_pLifeBar->SetValue(ClampSatisfaction(value));
}

bool GuiNeedStatus::UpdateValueTimed(const EventData&)
{
    if (!m_bInitialised || !gui::Manager::Exists() || !GUIMANAGER()->IsInputEnabled())
        return false;
    // ChooseNeed may close the window and release the object, so the state is tested again before
    // the value is read.
    ChooseNeed();
    if (IsVisible() && !IsClosing() && !IsClosed() && m_pObject)
        UpdateValue();
    return false;
}

void GuiNeedStatus::ShowNeed(int32 need, const GameObjectPtr& object)
{
    SetNeed(need, object);
    // A panel that is already up only changes its content. Opening it again would register the
    // timer anew.
    if (!IsHudWindowUp(this))
        Open();
}

void GuiNeedStatus::ChooseNeed()
{
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (avatar && IsFeedOrPraise(AnimationOf(*avatar)))
        if (const GameObjectPtr target = ActorController::GetInteractor(avatar))
        {
            // A code outside the animation table serves no need.
            const int32 need = NeedCodes::GetNeedOfAnimation(static_cast<AnimCode>(AnimationOf(*target)));
            // Need 400 is shown without asking whether the target interacts back. A food need has
            // to pass the partner test below.
            if (need == 400)
            {
                ShowNeed(need, target);
                return;
            }
            if (IsFoodNeed(need))
            {
                const GameObjectPtr partner = ActorController::GetInteractor(target);
                // The interaction has to be mutual: a target that is busy with someone else does
                // not count as fed by the avatar. Comparing ids identifies the avatar.
                if (partner && partner->GetId() == avatar->GetId())
                {
                    ShowNeed(need, target);
                    return;
                }
            }
        }
    const String state = CurrentHudState();
    if (state == "outdoor" && GameObjectManager::Exists())
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        {
            if (!object || object->GetFolder() != u"npc" || object->GetName() != u"shaman" ||
                AnimationOf(*object) != 302)
                continue;
            if (const GameObjectPtr partner = ActorController::GetInteractor(object))
            {
                // The panel shows the one who interacts with the shaman, not the shaman. The first
                // match ends the search.
                ShowNeed(500, partner);
                return;
            }
        }
    // In these states the panel stays as it is even though no interaction was found. In any other
    // state it is closed below.
    if (state == "medicroom" || state == "stabling" || state == "training")
        return;
    if (IsHudWindowUp(this))
        Close();
}

void GuiNeedStatus::Open()
{
    if (!m_bInitialised)
        return;
    const uint32 ticks = HudTicks(0.1f);
    // The handler's period is a 16-bit number. Without the limit, 70000 ticks would wrap to 4464
    // and the timer would run far too often.
    m_bRegistered = RegisterStatusTimer(this, kUpdateHandler, &GuiNeedStatus::UpdateValueTimed,
                                        static_cast<uint16>(std::min<uint32>(ticks, 0xFFFFu)), 1);
    gui::Container::Open();
    // With no controllers to play, the opening is completed at once.
    if (IsOpening() && GetControllers().empty())
        OnOpened();
}

void GuiNeedStatus::Close()
{
    if (!m_bInitialised)
        return;
    // The timer goes first, then the object. With m_pObject released, UpdateValue returns at its
    // first test until SetNeed stores a new object.
    UnregisterStatusTimer(kUpdateHandler);
    m_bRegistered = false;
    m_pObject.Release();
    GuiAppContainer::Hide();
}
