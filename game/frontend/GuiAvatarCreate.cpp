#include "game/frontend/GuiAvatarCreate.h"

#include "base/application/Application.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

namespace
{
const char kEscapeHandler[] = "GuiAvatarCreate::OnKeyEscape";
const char kEnterHandler[] = "GuiAvatarCreate::OnKeyEnter";
constexpr int32 kKeyEscape = 27;
constexpr int32 kKeyEnter = 13;
constexpr int32 kCursorNormal = 2;
constexpr int32 kCursorBusy = 5;

void SetAvatarCursor(int32 cursor)
{
    if (CursorSystemImpl::Exists())
        CURSORSYSTEM()->SetCursor(cursor, false);
}

// The presets in the order of "avatarlist": each path's lower-case title and folder.
STDvector<AvatarPreset> ReadPresets()
{
    STDvector<AvatarPreset> presets;
    GameObject* avatar = DATA()->GetEntryPrototype(DataEntryName(u"avatar"), DataFolderName(u"."));
    if (!avatar || !avatar->HasVariable<STDvector<String>>("avatarlist"))
        return presets;
    for (const String& path : avatar->GetVariable<STDvector<String>>("avatarlist"))
    {
        AvatarPreset preset;
        SplitPath(ToWide(path), preset.name, preset.folder);
        presets.push_back(preset);
    }
    return presets;
}
} // namespace

GuiAvatarCreate* GUIAVATARCREATE()
{
    return GuiAvatarCreate::Instance();
}

GuiAvatarCreate::GuiAvatarCreate()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"avatarcreate"), m_presets(ReadPresets())
{
}

GuiAvatarCreate::~GuiAvatarCreate()
{
    if (m_bEscapeHandler && EventSystem::Exists())
    {
        EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kEscapeHandler);
        EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kEnterHandler);
    }
}

bool GuiAvatarCreate::BuildControls()
{
    m_bLayoutFound = Find(u"back", gui::Button::TYPE, false, false) != nullptr;
    gui::Button* back = nullptr;
    gui::Button* forward = nullptr;
    bool built = InitButton(this, u"previous", m_pPrevious,
                            NewCallback<MethodCallback<GuiAvatarCreate>>(this, &GuiAvatarCreate::OnPrevious),
                            gui::evtClicked, m_bLayoutFound);
    built &= InitButton(this, u"next", m_pNext,
                        NewCallback<MethodCallback<GuiAvatarCreate>>(this, &GuiAvatarCreate::OnNext),
                        gui::evtClicked, m_bLayoutFound);
    built &= InitButton(this, u"back", back,
                        NewCallback<MethodCallback<GuiAvatarCreate>>(this, &GuiAvatarCreate::OnBack),
                        gui::evtClicked, m_bLayoutFound);
    built &= InitButton(this, u"continue", forward,
                        NewCallback<MethodCallback<GuiAvatarCreate>>(this, &GuiAvatarCreate::OnContinue),
                        gui::evtClicked, m_bLayoutFound);
    if (back)
        back->AddHotKey(kKeyEscape, back);
    if (forward)
        forward->AddHotKey(kKeyEnter, forward);
    return built;
}

void GuiAvatarCreate::Show()
{
    if (!m_bInitialised)
        return;
    CreateAvatar();
    if (!IsOpening() && !IsOpen())
        GuiAppContainer::Show();
    m_bShown = true;
    // The stand-in buttons of a missing layout cannot be pressed: Escape goes back, Enter on.
    if (!m_bLayoutFound && !m_bEscapeHandler)
    {
        using KeyCallback = MethodCallback1Param<GuiAvatarCreate, bool, const EventData&>;
        // Level 1: ahead of the developer's keys, which take Return in every state.
        m_bEscapeHandler = EVENTSYSTEM()->RegisterCallback(
            kEscapeHandler, NewCallback<KeyCallback>(this, &GuiAvatarCreate::OnKeyEscape), evtKeyPress, kKeyEscape, 0,
            0, 1);
        EVENTSYSTEM()->RegisterCallback(kEnterHandler, NewCallback<KeyCallback>(this, &GuiAvatarCreate::OnKeyEnter),
                                        evtKeyPress, kKeyEnter, 0, 0, 1);
    }
}

void GuiAvatarCreate::Hide()
{
    m_bShown = false;
    if (m_bEscapeHandler && EventSystem::Exists())
    {
        EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kEscapeHandler);
        EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kEnterHandler);
    }
    m_bEscapeHandler = false;
    GuiAppContainer::Hide();
}

bool GuiAvatarCreate::OnKeyEscape(const EventData& /*event*/)
{
    if (!m_bShown)
        return false;
    OnBack();
    return true;
}

bool GuiAvatarCreate::OnKeyEnter(const EventData& /*event*/)
{
    if (!m_bShown)
        return false;
    OnContinue();
    return true;
}

void GuiAvatarCreate::MakePlayerAvatar(const GameObjectPtr& avatar)
{
    if (avatar->HasVariable<bool>(GRAVITYMODE))
        avatar->GetVariable<bool>(GRAVITYMODE) = true;
    if (avatar->HasVariable<int32>(SMOOTHMODE))
        avatar->GetVariable<int32>(SMOOTHMODE) = 2;
    // Player 0's avatar is the current user's.
    if (!avatar->HasVariable<int32>(PLAYERNUMBER))
        avatar->AddVariable("PLAYERNUMBER", int32{0});
    avatar->GetVariable<int32>(PLAYERNUMBER) = 0;
    AvatarSet::Changed();
    // It carries the current user's id, so that the location entered next places it
    // instead of loading the user's stored game over it.
    if (avatar->HasVariable<uint32>(USERID))
        avatar->GetVariable<uint32>(USERID) = USERMANAGER()->m_uCurrentUserId;
}

void GuiAvatarCreate::CreateAvatar()
{
    if (!m_bInitialised)
        return;
    SetAvatarCursor(kCursorBusy);
    USERMANAGER()->ReleaseUser();
    GameObjectPtr avatar;
    if (m_uSelected < m_presets.size())
    {
        const AvatarPreset& preset = m_presets[m_uSelected];
        AppGameObject::CreateObject(avatar, preset.name, preset.folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, 0,
                                    0, 0);
    }
    if (avatar)
    {
        MakePlayerAvatar(avatar);
        if (m_pPrevious)
            m_pPrevious->SetEnabled(m_uSelected > 0);
        if (m_pNext)
            m_pNext->SetEnabled(m_uSelected + 1 < m_presets.size());
    }
    else
        ErrorAt(u"GuiAvatarCreate", __LINE__)->Debug(u"Avatar could not be created!");
    GameObjectPtr portal;
    AppGameObject::EnterPortal(portal, avatar, WString(), true, true, false);
    SetAvatarCursor(kCursorNormal);
}

void GuiAvatarCreate::ReopenAtSelection()
{
    // Open again: Show makes the avatar of the new index in the window already open.
    GuiAppContainer::Open();
}

void GuiAvatarCreate::OnNext()
{
    if (!m_bInitialised || m_presets.empty() || m_uSelected >= m_presets.size() - 1)
        return;
    ++m_uSelected;
    ReopenAtSelection();
}

void GuiAvatarCreate::OnPrevious()
{
    if (!m_bInitialised || m_uSelected == 0 || m_uSelected >= m_presets.size())
        return;
    --m_uSelected;
    ReopenAtSelection();
}

void GuiAvatarCreate::OnBack()
{
    if (!m_bInitialised)
        return;
    SetAvatarCursor(kCursorBusy);
    if (const uint32 id = USERMANAGER()->GetCurrentUserAvatarId())
        AppGameObject::DestroyObject(id, false, 0);
    Close();
    if (auto* application = dynamic_cast<Application*>(GetBaseApplication()))
        application->SetNextState("mainmenu", false);
    SetAvatarCursor(kCursorNormal);
}

void GuiAvatarCreate::OnContinue()
{
    // Enter reaches both the key handler and the button's hot key: the window goes on once.
    if (!m_bInitialised || !m_bShown)
        return;
    SetAvatarCursor(kCursorBusy);
    SetAvatarCursor(kCursorNormal);
    if (GameWindowAccessor intro = FindWindowAccessor("GuiAvatarIntro"))
        if (GuiAppContainer* window = intro())
            window->Open();
    Close();
}
