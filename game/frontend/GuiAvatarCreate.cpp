/*
 * Lets the player leaf through the avatar presets and makes the one shown the current user's
 * avatar. Show creates the avatar at m_uSelected, opens the window if it is not open yet, and then
 * fills portrait, texts and description from the current user's avatar. Next and Previous move the
 * index and open the window again, which runs the same path. Back destroys the avatar and returns
 * to the main menu; Continue keeps it and opens the introduction. A control missing in
 * BuildControls leaves the window uninitialised, and its handlers then do nothing.
 */
#include "game/frontend/GuiAvatarCreate.h"

#include "base/application/Application.h"
#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiDescriptionText.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/NewGameWindowHelpers.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

// The order is shared with kOffices, m_apPortraits and m_apOffices, which use the same index. The
// names are lower-case because ShowPortrait compares them with a lower-case avatar name.
const char16_t* const GuiAvatarCreate::kPortraitNames[kPortraits] = {u"brenwick", u"valdane",  u"morostin",
                                                                      u"pellagri", u"tarrabo", u"quenfeld"};

namespace
{
constexpr int32 kAvatarKeyEscape = 27;
constexpr int32 kAvatarKeyEnter = 13;
// The five texts of a preset: its language entry's prefix is the element's name and "_".
const char16_t* const kPresetTexts[] = {u"avatarname", u"airlinename", u"skilldescription", u"skilltype", u"slogan"};
// Only four presets have an office picture.
const char16_t* const kOffices[] = {u"brenwick_office", u"valdane_office", u"morostin_office", nullptr,
                                    u"tarrabo_office", nullptr};

// The presets in the order of "avatarlist": each path's lower-case title and folder.
STDvector<AvatarPreset> ReadPresets()
{
    STDvector<AvatarPreset> presets;
    // The list comes from the prototype of the "avatar" data entry. If the entry or its list is
    // missing, the result is empty and the window has no avatar to create.
    GameObject* avatar = DATA()->GetEntryPrototype(DataEntryName(u"avatar"), DataFolderName(u"."));
    if (!avatar || !avatar->HasVariable<STDvector<String>>("avatarlist"))
        return presets;
    for (const String& path : avatar->GetVariable<STDvector<String>>("avatarlist"))
    {
        AvatarPreset preset;
        // One path yields both parts AppGameObject::CreateObject needs later, the name and the
        // folder.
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

GuiAvatarCreate::~GuiAvatarCreate() = default;

bool GuiAvatarCreate::BuildControls()
{
    using Handler = MethodCallback<GuiAvatarCreate>;
    // These two are needed just for their hot keys. Previous and Next are members because
    // CreateAvatar enables and disables them later.
    gui::Button* back = nullptr;
    gui::Button* forward = nullptr;
    // The tests stop at the first missing button, so all four are present once the build succeeds
    // and CreateAvatar can use its two without a null test.
    if (!InitButton(this, u"previous", m_pPrevious, NewCallback<Handler>(this, &GuiAvatarCreate::OnPrevious),
                    gui::evtClicked, true) ||
        !InitButton(this, u"next", m_pNext, NewCallback<Handler>(this, &GuiAvatarCreate::OnNext), gui::evtClicked,
                    true) ||
        !InitButton(this, u"back", back, NewCallback<Handler>(this, &GuiAvatarCreate::OnBack), gui::evtClicked,
                    true) ||
        !InitButton(this, u"continue", forward, NewCallback<Handler>(this, &GuiAvatarCreate::OnContinue),
                    gui::evtClicked, true))
        return false;
    back->AddHotKey(kAvatarKeyEscape, back);
    forward->AddHotKey(kAvatarKeyEnter, forward);
    SetTextColors(m_kTextColor, m_kTextShadowColor);

    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"avatarcreate");
    for (size_t i = 0; i < std::size(kPresetTexts); ++i)
    {
        // All five texts are required, which is why ShowTexts writes to them unchecked. Portraits
        // and offices may be missing and are tested at each use.
        if (!GetGuiComponent<gui::Text>(kPresetTexts[i], this, m_apTexts[i]))
            return false;
        // The tooltips stay the first preset's whichever is shown.
        m_apTexts[i]->SetTooltip(language->GetEntry(WString(kPresetTexts[i]) + u"_brenwick").hint);
    }
    for (int i = 0; i < kPortraits; ++i)
    {
        m_apPortraits[i] = dynamic_cast<gui::Picture*>(Find(kPortraitNames[i], gui::Picture::TYPE, true, true));
        // Every portrait starts hidden; ShowPortrait turns on the one that matches.
        if (m_apPortraits[i])
            m_apPortraits[i]->SetVisible(false);
        // A missing office is none.
        m_apOffices[i] = kOffices[i] ? dynamic_cast<gui::Picture*>(Find(kOffices[i], gui::Picture::TYPE, false, false))
                                     : nullptr;
    }
    if (auto* logo = Find(u"logo", gui::Picture::TYPE, true, true))
        logo->SetVisible(false);

    m_pDescription =
        dynamic_cast<gui::ScrollableContainer*>(Find(u"avatardescription", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pDescription)
        return false;
    m_pDescription->SetColumns(1);
    if (!InitScrollBar(this, m_pDescription, u"scroll_top", u"scroll_bottom", u"scroll_back", u"scroll_thumb"))
        return false;
    // Made after the columns and the scroll bar are set, and kept so that ShowDescription can fill
    // the same text for each preset.
    m_pDescriptionText = CreateDescriptionText(m_pDescription, *this);
    return true;
}

void GuiAvatarCreate::Show()
{
    if (!m_bInitialised)
        return;
    // The avatar comes before the texts, because UpdateAvatarInfo asks the user manager for the
    // current avatar and shows what it finds.
    CreateAvatar();
    // When Next or Previous open the window again it is open already, so it does not slide in a
    // second time.
    if (!IsOpening() && !IsOpen())
        GuiAppContainer::Show();
    UpdateAvatarInfo();
}

void GuiAvatarCreate::MakePlayerAvatar(const GameObjectPtr& avatar)
{
    // The two modes are set just where the avatar has them, while the player number below is added
    // when it is absent.
    if (avatar->HasVariable<bool>(GRAVITYMODE))
        avatar->GetVariable<bool>(GRAVITYMODE) = true;
    if (avatar->HasVariable<int32>(SMOOTHMODE))
        avatar->GetVariable<int32>(SMOOTHMODE) = 2;
    // Player 0's avatar is the current user's.
    if (!avatar->HasVariable<int32>(PLAYERNUMBER))
        avatar->AddVariable("PLAYERNUMBER", int32{0});
    avatar->GetVariable<int32>(PLAYERNUMBER) = 0;
    // Announced once the number is written, so that a look at the avatars from here on finds this
    // one as player 0.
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
    SetWindowCursor(gui::cursorLoad);
    // The user is released before the new avatar exists, so the release cannot touch the avatar
    // made below.
    USERMANAGER()->ReleaseUser();
    GameObjectPtr avatar;
    // An empty preset list fails this test at index 0, which leaves the avatar null and leads to
    // the error below.
    if (m_uSelected < m_presets.size())
    {
        const AvatarPreset& preset = m_presets[m_uSelected];
        AppGameObject::CreateObject(avatar, preset.name, preset.folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, 0,
                                    0, 0);
    }
    if (avatar)
    {
        MakePlayerAvatar(avatar);
        // Of six presets, index 0 disables Previous and index 5 disables Next, since 5 + 1 is not
        // below 6.
        m_pPrevious->SetEnabled(m_uSelected > 0);
        m_pNext->SetEnabled(m_uSelected + 1 < m_presets.size());
    }
    else
        ErrorAt(u"GuiAvatarCreate", __LINE__)->Debug(u"Avatar could not be created!");
    GameObjectPtr portal;
    AppGameObject::EnterPortal(portal, avatar, WString(), true, true, false);
    SetWindowCursor(gui::cursorStandard);
}

void GuiAvatarCreate::UpdateAvatarInfo()
{
    if (!m_bInitialised)
        return;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    // With no avatar the window keeps showing what it showed before.
    if (!avatar)
        return;
    // The lower-case name is the key to everything shown: "Brenwick" becomes "brenwick", which
    // finds the portrait and language entries such as "slogan_brenwick".
    const WString preset = ToLowerAZ(std::u16string_view(avatar->GetName()));
    ShowPortrait(preset);
    ShowTexts(preset);
    ShowDescription(preset);
}

void GuiAvatarCreate::ShowPortrait(const WString& preset)
{
    // Hidden first and without regard to the name, so a preset outside kPortraitNames shows no
    // portrait instead of the previous one.
    for (gui::Picture* portrait : m_apPortraits)
        if (portrait)
            portrait->SetVisible(false);
    for (int i = 0; i < kPortraits; ++i)
        if (preset == kPortraitNames[i])
        {
            if (m_apPortraits[i])
                m_apPortraits[i]->SetVisible(true);
            // Without an office of its own the one shown last stays in front.
            if (m_apOffices[i])
                BringToFront(m_apOffices[i]);
            return;
        }
}

void GuiAvatarCreate::ShowTexts(const WString& preset)
{
    LanguageImpl* language = LANGUAGE();
    // Set again at each use, because the language folder is shared and each window that loads a
    // layout points it at its own.
    language->SetFolder(u"avatarcreate");
    for (size_t i = 0; i < std::size(kPresetTexts); ++i)
        m_apTexts[i]->SetText(language->GetEntry(WString(kPresetTexts[i]) + u"_" + preset).textual, true);
}

void GuiAvatarCreate::ShowDescription(const WString& preset)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"avatarcreate");
    SetDescriptionText(m_pDescription, m_pDescriptionText, *this,
                       language->GetEntry(u"avatardescription_" + preset).textual);
}

void GuiAvatarCreate::OnNext()
{
    // The test for an empty list has to come before size() - 1, which is unsigned and would wrap
    // to a huge number. With six presets the index stops at 5.
    if (!m_bInitialised || m_presets.empty() || m_uSelected >= m_presets.size() - 1)
        return;
    ++m_uSelected;
    // Opened again: Show makes the avatar of the new index in the window already open.
    GuiAppContainer::Open();
}

void GuiAvatarCreate::OnPrevious()
{
    // Index 0 has nothing before it; the last test also covers an index beyond the list.
    if (!m_bInitialised || m_uSelected == 0 || m_uSelected >= m_presets.size())
        return;
    --m_uSelected;
    GuiAppContainer::Open();
}

void GuiAvatarCreate::OnBack()
{
    if (!m_bInitialised)
        return;
    SetWindowCursor(gui::cursorLoad);
    // The avatar was made merely for showing, so it is destroyed before the main menu takes over.
    DestroyCurrentUserAvatar();
    Close();
    ChangeToMainMenu();
    SetWindowCursor(gui::cursorStandard);
}

void GuiAvatarCreate::OnContinue()
{
    // Return or a second click may arrive while the window slides out; the test keeps the
    // introduction from being opened again.
    if (!m_bInitialised || IsClosing() || IsClosed())
        return;
    SetWindowCursor(gui::cursorLoad);
    SetWindowCursor(gui::cursorStandard);
    // The introduction's mode, set by the main menu, chooses the selection after its pages.
    GUIAVATARINTRO()->Open();
    Close();
}
