/*
 * Lists the screenshot files and shows them a page at a time; every change of page sets m_iPage,
 * then runs BuildPage, then UpdatePaging. BuildPage turns the page number and m_files into at most
 * six new thumbnails, so the list has to be read before it runs. File index, page and slot are
 * tied by index = page * kSlots + slot, which the click handler uses in one direction and the
 * index lookups in the other. The picture view is given the clicked index, and is updated or
 * closed after a deletion.
 */
#include "game/frontend/GuiGallery.h"

#include <algorithm>

#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/Picture.h"
#include "base/gui/StdValues.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/ToWString.h"
#include "base/utils/UserFolders.h"
#include "game/frontend/GuiGalleryPic.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiPictureView.h"
#include "game/frontend/ButtonEffects.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr int32 kZoomInCursor = 7;
constexpr int32 kEscapeKey = 27;
// The frame texture's part a thumbnail's frame shows, from its top-left corner.
constexpr float kFrameScaleU = 0.607422f;
constexpr float kFrameScaleV = 0.925781f;

// "screen_1_0" for slot 1: two columns, filled row by row.
WString SlotName(const char16_t* prefix, int32 slot)
{
    // Column first, then row: slot 5 gives 5 % 2 = 1 and 5 / 2 = 2, so the name ends in "1_2".
    return WString(prefix) + ToWString(slot % 2) + u"_" + ToWString(slot / 2);
}

gui::Picture* FindSlotPicture(gui::Container* window, const char16_t* prefix, int32 slot)
{
    return static_cast<gui::Picture*>(window->Find(SlotName(prefix, slot), gui::Picture::TYPE, true, true));
}

// A parentless picture of no hit test showing the cut-out of a texture, when there is one.
gui::Picture* ThumbnailPicture(gui::IGuiTexture* texture, float scaleU, float scaleV)
{
    auto* picture = new gui::Picture();
    if (texture)
        picture->SetTextureFrom(texture, scaleU, scaleV);
    picture->m_bExactHitTest = false;
    return picture;
}

void ShowGalleryCursor(int32 cursor)
{
    gui::GuiHost::Get()->SetCursor(cursor);
}
} // namespace

GuiGallery* GUIGALLERY()
{
    return GuiGallery::Instance();
}

GuiGallery::GuiGallery() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"gallery") {}

GuiGallery::~GuiGallery()
{
    // Covers a gallery destroyed while still open; after Hide the slots are already null, and
    // deleting null does nothing.
    DestroyThumbnails();
}

bool GuiGallery::BuildControls()
{
    using Handler = void (GuiGallery::*)();
    const struct
    {
        const char16_t* name;
        gui::Button* GuiGallery::*field;
        Handler handler;
    } buttons[] = {
        {u"previous", &GuiGallery::m_pPrevious, &GuiGallery::PreviousPage},
        {u"next", &GuiGallery::m_pNext, &GuiGallery::NextPage},
        {u"exitgallery", &GuiGallery::m_pExit, &GuiGallery::OnExit},
    };
    // Each member is passed by reference, so InitButton stores the button it finds there, or null.
    // It also takes over the callback and frees it when the button is missing.
    for (const auto& row : buttons)
        InitButton(this, row.name, this->*row.field, NewCallback<MethodCallback<GuiGallery>>(this, row.handler),
                   gui::evtClicked, true);
    AddHotKey(kEscapeKey, m_pExit);

    const struct
    {
        const char16_t* prefix;
        gui::Picture* (GuiGallery::*pictures)[kSlots];
    } slots[] = {
        {u"screen_", &GuiGallery::m_apScreens},
        {u"frame_", &GuiGallery::m_apFrames},
        {u"frameback_", &GuiGallery::m_apFrameBacks},
    };
    for (const auto& row : slots)
        for (int32 slot = 0; slot < kSlots; ++slot)
        {
            gui::Picture* picture = FindSlotPicture(this, row.prefix, slot);
            (this->*row.pictures)[slot] = picture;
            // The laid-out pictures are templates for the thumbnails. ShowAll makes the screens
            // visible again but not the frames, whose rectangle and texture MakeThumbnail copies.
            if (picture)
                picture->SetVisible(false);
        }
    return true;
}

void GuiGallery::Show()
{
    if (!m_bInitialised)
        return;
    ShowAll();
    // The list is read first because BuildPage indexes m_files and UpdatePaging counts pages from
    // it.
    RefreshList();
    m_iPage = 0;
    BuildPage();
    UpdatePaging();
    GuiAppContainer::Show();
}

void GuiGallery::Hide()
{
    if (!m_bInitialised)
        return;
    DestroyThumbnails();
    GuiAppContainer::Hide();
}

void GuiGallery::ShowAll()
{
    for (gui::Component* component : {static_cast<gui::Component*>(m_pPrevious), static_cast<gui::Component*>(m_pNext)})
        if (component)
            component->SetVisible(true);
    for (int32 slot = 0; slot < kSlots; ++slot)
    {
        if (m_apScreens[slot])
            m_apScreens[slot]->SetVisible(true);
        if (m_apThumbnails[slot])
            m_apThumbnails[slot]->SetVisible(true);
    }
}

void GuiGallery::RefreshList()
{
    m_files.clear();
    // A missing folder lists nothing.
    FindFiles(GetUserFolder(kUserFolderScreenshots, false), u".png", false, m_files, false);
}

void GuiGallery::DestroyThumbnails()
{
    // Iterating by reference clears the member array itself, so no slot keeps a pointer to a
    // deleted thumbnail and the call can be repeated.
    for (GuiGalleryPic*& thumbnail : m_apThumbnails)
    {
        delete thumbnail;
        thumbnail = nullptr;
    }
}

GuiGalleryPic* GuiGallery::MakeThumbnail(int32 slot, const WString& path)
{
    auto* thumbnail = new GuiGalleryPic();
    gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager();
    thumbnail->m_pTexture = textures ? textures->CreateFromFile(path) : nullptr;
    // A file that gave no texture still gets its thumbnail, so the slot keeps its path and its
    // click.
    if (thumbnail->m_pTexture)
        textures->AddNamedTexture(thumbnail->m_pTexture);
    thumbnail->CopyRect(m_apScreens[slot], true);
    // The tooltip doubles as storage for the path: GetFileName reads it back, so different text
    // here would change the file name given to the picture view.
    thumbnail->SetTooltip(path);
    thumbnail->m_iHoverCursor = kZoomInCursor;
    thumbnail->m_iPressedCursor = kZoomInCursor;
    thumbnail->AddEventCallback1Param(
        gui::evtClicked,
        NewCallback<MethodCallback1Param<GuiGallery, void, gui::Component*>>(this, &GuiGallery::OnThumbnailClicked));

    // Scales of 1 show the whole screenshot, while the frame below uses only part of its texture.
    gui::Picture* overlay = ThumbnailPicture(thumbnail->m_pTexture, 1.0f, 1.0f);
    overlay->CopyRect(thumbnail, true);
    thumbnail->SetOverlay(overlay);

    gui::Picture* slotFrame = m_apFrames[slot];
    gui::Picture* frame = ThumbnailPicture(slotFrame ? slotFrame->GetTexture() : nullptr, kFrameScaleU, kFrameScaleV);
    frame->CopyRect(slotFrame, true);
    thumbnail->AddChild(frame, true, true);
    thumbnail->m_pFrame = frame;

    AddChild(thumbnail, true, true);
    AddPictureButtonEffects(thumbnail, overlay, frame, STDVALUES()->m_fComponentResizePressed);
    return thumbnail;
}

void GuiGallery::BuildPage()
{
    if (!m_bInitialised)
        return;
    ShowGalleryCursor(gui::cursorLoad);
    // The old thumbnails go first, since the loop overwrites their pointers; slots past the end of
    // the list then stay null.
    DestroyThumbnails();
    for (int32 slot = 0; slot < kSlots; ++slot)
    {
        // With 8 files, page 1 puts files 6 and 7 in slots 0 and 1 and stops at n = 8.
        const int32 n = m_iPage * kSlots + slot;
        if (n < 0 || n >= GetFileCount())
            break;
        m_apThumbnails[slot] = MakeThumbnail(slot, m_files[static_cast<size_t>(n)]);
    }
    ShowGalleryCursor(gui::cursorStandard);
}

void GuiGallery::UpdatePaging()
{
    if (!m_bInitialised)
        return;
    // The page handlers step by one and rely on these states to stop at either end. With 13 files
    // there are 3 pages, so "next" is enabled on pages 0 and 1; an empty list has 0 pages and
    // disables both.
    if (m_pPrevious)
        m_pPrevious->SetEnabled(m_iPage > 0);
    if (m_pNext)
        m_pNext->SetEnabled(m_iPage + 1 < GetPageCount());
}

void GuiGallery::PreviousPage()
{
    if (!m_bInitialised)
        return;
    --m_iPage;
    BuildPage();
    UpdatePaging();
}

void GuiGallery::NextPage()
{
    if (!m_bInitialised)
        return;
    ++m_iPage;
    BuildPage();
    UpdatePaging();
}

void GuiGallery::OnExit()
{
    if (m_bInitialised)
        Close();
}

void GuiGallery::OnThumbnailClicked(gui::Component* thumbnail)
{
    if (!m_bInitialised)
        return;
    int32 slot = 0;
    // The sender is matched by address to find its slot: slot 3 on page 2 is file 2 * 6 + 3 = 15.
    while (slot < kSlots && m_apThumbnails[slot] != thumbnail)
        ++slot;
    if (slot == kSlots)
        return;
    const int32 n = m_iPage * kSlots + slot;
    const WString path = GetFileName(n);
    GUIPICTUREVIEW()->ShowPicture(path, GetThumbnailTexture(n), n);
}

bool GuiGallery::TurnToPageOf(int32 index)
{
    if (!m_bInitialised || index < 0 || index >= GetFileCount())
        return false;
    const int32 page = index / kSlots;
    // Straight to the page, also when it is not a neighbour: the slot must be the index's.
    if (page != m_iPage)
    {
        // Set before BuildPage, which picks its files by m_iPage.
        m_iPage = page;
        BuildPage();
        UpdatePaging();
    }
    return true;
}

gui::IGuiTexture* GuiGallery::GetThumbnailTexture(int32 index)
{
    if (!TurnToPageOf(index))
        return nullptr;
    // The remainder is the right slot only because the index's page is now shown: index 14 is slot
    // 2 of page 2.
    const GuiGalleryPic* thumbnail = m_apThumbnails[index % kSlots];
    return thumbnail ? thumbnail->m_pTexture : nullptr;
}

WString GuiGallery::GetFileName(int32 index)
{
    if (!TurnToPageOf(index))
        return WString();
    const GuiGalleryPic* thumbnail = m_apThumbnails[index % kSlots];
    return thumbnail ? thumbnail->GetTooltip() : WString();
}

void GuiGallery::DeletePicture(int32 index)
{
    if (!m_bInitialised)
        return;
    GuiPictureView* view = GUIPICTUREVIEW();
    if (index < 0 || index >= GetFileCount())
    {
        view->Close();
        return;
    }
    // A file that cannot be deleted stays listed, and the view shows it again.
    win32::DeleteFile(m_files[static_cast<size_t>(index)]);
    // With 13 files and page 2 shown, deleting index 12 leaves 12 files on 2 pages, so the page
    // becomes min(2, 1) = 1. For an empty list the minimum is -1, which is raised to 0.
    RefreshList();
    const int32 count = GetFileCount();
    // The page shown stays while it still has files; otherwise the last page is shown.
    m_iPage = std::max(0, std::min(m_iPage, GetPageCount() - 1));
    BuildPage();
    UpdatePaging();
    if (count == 0)
    {
        view->Close();
        return;
    }
    // Deleting the last file moves the view to the new last one, as from 12 to 11; otherwise the
    // index stays and names whatever the new list holds there.
    if (index >= count)
        index = count - 1;
    if (view->m_bInitialised)
    {
        view->m_iIndex = index;
        view->UpdatePicture();
    }
}
