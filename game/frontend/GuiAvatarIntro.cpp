/*
 * Runs the avatar introduction as a page counter that one full-window button moves on. Show sets
 * the counter to 0 and calls ShowNextPage, the same method the button calls, so the first page and
 * each later one take one path. Every call adds one, builds the picture's path from the avatar's
 * name and the number, and ends the introduction when no picture loads. The background picture is
 * shared state: it holds either the layout's texture or a page's, and SetBackgroundTexture tells
 * them apart by comparing with m_pLayoutTexture.
 */
#include "game/frontend/GuiAvatarIntro.h"

#include <cstdio>

#include "base/gameobject/GameObject.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiTexture.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/application/audio/AudioSystem.h"
#include "base/utils/Callback.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiMissionSelection.h"
#include "game/users/UserManager.h"

namespace
{
// Gives an empty pointer without a user manager; ShowNextPage treats that like an avatar without
// pages.
GameObjectPtr IntroAvatar()
{
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar;
}

// Does nothing when no speech sound is held, so it can run before the first page has spoken.
void ReleaseIntroSpeech()
{
    if (AudioSystem::Exists() && AUDIOSYSTEM()->m_SpeechSound)
        AUDIOSYSTEM()->ReleaseSound(AUDIOSYSTEM()->m_SpeechSound);
}

gui::IGuiTextureManager* IntroTextures()
{
    return gui::GuiHost::Get()->GetTextureManager();
}
} // namespace

GuiAvatarIntro* GUIAVATARINTRO()
{
    return GuiAvatarIntro::Instance();
}

GuiAvatarIntro::GuiAvatarIntro() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"avatarintro") {}

GuiAvatarIntro::~GuiAvatarIntro()
{
    // A page's texture is the window's to give back; the layout's stays with the layout.
    if (m_pBackground && m_pBackground->GetTexture() && m_pBackground->GetTexture() != m_pLayoutTexture)
        if (gui::IGuiTextureManager* textures = IntroTextures())
            textures->ReleaseTexture(m_pBackground->GetTexture());
}

// Pads to two digits: page 3 gives "intro_03", page 12 "intro_12". The label names both the
// picture file and the language entry, so the two must stay in step.
WString GuiAvatarIntro::PageLabel(uint32 page)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "intro_%02u", static_cast<unsigned>(page));
    return WString(digits, digits + std::char_traits<char>::length(digits));
}

// When no cast folder has the file, the path returned still names a missing file. LoadPagePicture
// checks again, and its failure is what ends the introduction.
WString GuiAvatarIntro::PagePicturePath(const WString& avatar, uint32 page)
{
    const WStringList& casts = gui::GuiHost::Get()->GetCastFolders();
    const WString file = u"\\menu\\Avatarintroback\\" + avatar + u"\\" + PageLabel(page) + u".png";
    for (const WString& cast : casts)
        if (FileExists(cast + file))
            return cast + file;
    return casts.empty() ? WString() : casts.front() + file;
}

bool GuiAvatarIntro::BuildControls()
{
    if (!GetGuiComponent(u"avatarintroback", this, m_pBackground) ||
        !GetGuiComponent(u"avatarintrotext", this, m_pText))
        return false;
    for (gui::Component* part : {static_cast<gui::Component*>(m_pBackground), static_cast<gui::Component*>(m_pText)})
    {
        part->m_bRelativePosRules = true;
        part->m_bRelativeSizeRules = true;
    }
    SendToBack(m_pBackground);
    // Must be taken before the first page replaces it: from here on, a texture that differs from
    // this one counts as a page's and is released.
    m_pLayoutTexture = m_pBackground->GetTexture();
    m_pPageButton = new gui::Button(this, gui::Button::TYPE);
    // The button covers the whole background and is brought to the front, so a click anywhere on
    // it turns the page.
    m_pPageButton->CopyRect(m_pBackground, true);
    m_pPageButton->AddEventCallback(gui::evtClicked,
                                    NewCallback<MethodCallback<GuiAvatarIntro>>(this, &GuiAvatarIntro::ShowNextPage));
    BringToFront(m_pPageButton);
    return true;
}

void GuiAvatarIntro::OpenNextWindow()
{
    if (m_bMissionMode)
        GUIMISSIONSELECTION()->Open();
    else
        GUIFREEPLAYSELECTION()->Open();
}

void GuiAvatarIntro::Open()
{
    // Without its window the introduction has nothing to show: the game goes on.
    if (!EnsureLoaded())
        return OpenNextWindow();
    GuiAppContainer::Open();
}

void GuiAvatarIntro::Show()
{
    if (!m_bInitialised)
        return;
    // Set before ShowNextPage runs, which returns at once while the window does not count as
    // shown.
    m_bShown = true;
    GuiAppContainer::Show();
    SetBackgroundTexture(nullptr);
    // ShowNextPage adds one before it looks for a picture, so 0 leads to page 1.
    m_uPage = 0;
    ShowNextPage();
}

// Gives the current page's texture back and clears m_bShown, so that a click arriving afterwards
// opens no further page or window.
void GuiAvatarIntro::Hide()
{
    if (!m_bInitialised)
        return;
    SetBackgroundTexture(nullptr);
    m_uPage = 0;
    m_bShown = false;
    GuiAppContainer::Hide();
}

void GuiAvatarIntro::ShowNextPage()
{
    if (!m_bInitialised || !m_bShown)
        return;
    const GameObjectPtr avatar = IntroAvatar();
    // The counter also moves on the call that ends the introduction: with three pictures, the
    // fourth call looks for page 4, finds none and opens the next window.
    ++m_uPage;
    // No avatar has no pages; after the last page nothing of a further one is shown or spoken.
    if (!avatar || !LoadPagePicture(PagePicturePath(avatar->GetName(), m_uPage)))
    {
        ReleaseIntroSpeech();
        OpenNextWindow();
        Close();
        return;
    }
    LanguageImpl* language = LANGUAGE();
    // The folder is chosen before the lookups below, which find the page's label among this
    // avatar's texts.
    language->SetFolder(u"avatarintro\\" + avatar->GetName());
    const WString label = PageLabel(m_uPage);
    const LanguageEntry entry = language->GetEntry(label);
    m_pText->SetText(entry.textual, true);
    // The previous page's line stops even when this page has no audio of its own.
    ReleaseIntroSpeech();
    const WString audio = language->FindEntry(label).audio;
    if (!audio.empty())
        MessageSystem::PlayAudioEntry(audio, OneShotSpeech, 1.0f);
    SendToBack(m_pBackground);
}

bool GuiAvatarIntro::LoadPagePicture(const WString& path)
{
    gui::IGuiTexture* texture = nullptr;
    if (!path.empty() && FileExists(path))
        if (gui::IGuiTextureManager* textures = IntroTextures())
            // Kept by the manager, so that its release gives the page back and a lost device
            // reaches it.
            if ((texture = textures->CreateFromFile(path)))
                textures->AddNamedTexture(texture);
    // Runs on failure too: a null texture puts the layout's own back, so the last page's picture
    // does not stay.
    SetBackgroundTexture(texture);
    return texture != nullptr;
}

void GuiAvatarIntro::SetBackgroundTexture(gui::IGuiTexture* texture)
{
    if (!m_bInitialised || !m_pBackground)
        return;
    if (!texture)
        texture = m_pLayoutTexture;
    gui::IGuiTexture* current = m_pBackground->GetTexture();
    // Without a layout texture a page's texture is still given back, not kept to the end.
    if (!texture && (!current || current == m_pLayoutTexture))
        return;
    // Releases a page's texture when another takes its place. The layout's texture is not released
    // here, and neither is one that is about to be shown again.
    if (current && current != m_pLayoutTexture && current != texture)
        if (gui::IGuiTextureManager* textures = IntroTextures())
            textures->ReleaseTexture(current);
    m_pBackground->SetTextureFrom(texture, 1.0f, 1.0f);
    m_pBackground->SetTextureOffset(0.0f, 0.0f);
    m_pBackground->OnLayoutChanged();
}
