/*
 * Shows one gallery picture at a time, tracked by an index into the gallery's file list.
 * ShowPicture loads the window, stores the picture and opens it; the step handlers move the index
 * and let UpdatePicture fetch the texture and path again from the gallery. Button clicks go
 * through RunStep, which ignores them until the controls are built. HoldTexture alone changes the
 * held texture, which keeps its reference count balanced.
 */
#include "game/frontend/GuiPictureView.h"

#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiTexture.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/Picture.h"
#include "game/frontend/GuiGallery.h"
#include "game/frontend/GuiGlobals.h"

namespace
{
constexpr int32 kZoomOutCursor = 8;
constexpr int32 kViewEscapeKey = 27;
} // namespace

GuiPictureView* GUIPICTUREVIEW()
{
    return GuiPictureView::Instance();
}

GuiPictureView::GuiPictureView() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"pictureview") {}

GuiPictureView::~GuiPictureView()
{
    // Passing null gives back the last reference without taking a new one.
    HoldTexture(nullptr);
}

bool GuiPictureView::BuildControls()
{
    using Handler = void (GuiPictureView::*)();
    // Each row ties a layout name to the member that holds the button and the method its click
    // runs, so a further button needs only one more row.
    const struct
    {
        const char16_t* name;
        gui::Button* GuiPictureView::*field;
        Handler handler;
    } buttons[] = {
        {u"deletepicture", &GuiPictureView::m_pDelete, &GuiPictureView::OnDelete},
        {u"exit", &GuiPictureView::m_pExit, &GuiPictureView::OnExit},
        {u"previouspicture", &GuiPictureView::m_pPrevious, &GuiPictureView::OnPrevious},
        {u"nextpicture", &GuiPictureView::m_pNext, &GuiPictureView::OnNext},
    };
    for (const auto& row : buttons)
        InitButton(this, row.name, this->*row.field, NewCallback<MethodCallback<GuiPictureView>>(this, row.handler),
                   gui::evtClicked, true);
    // Bound after the loop, because m_pExit is filled there.
    AddHotKey(kViewEscapeKey, m_pExit);

    m_pFrame = static_cast<gui::Picture*>(Find(u"frame", gui::Picture::TYPE, true, true));
    m_pScreenshot = static_cast<gui::Picture*>(Find(u"screenshot", gui::Picture::TYPE, true, true));

    // The picture itself closes the view: a button over it with the picture as its overlay.
    m_pZoomOut = new gui::Button();
    AddChild(m_pZoomOut, true, true);
    if (m_pScreenshot)
    {
        // Without a screenshot picture in the layout the button gets neither its rectangle nor its
        // overlay.
        m_pZoomOut->CopyRect(m_pScreenshot, true);
        m_pZoomOut->SetOverlay(m_pScreenshot);
    }
    m_pZoomOut->AddEventCallback(gui::evtClicked,
                                 NewCallback<MethodCallback<gui::Container>>(this, &gui::Container::Close));
    m_pZoomOut->m_iHoverCursor = kZoomOutCursor;
    m_pZoomOut->m_iPressedCursor = kZoomOutCursor;
    return true;
}

void GuiPictureView::HoldTexture(gui::IGuiTexture* texture)
{
    // The same texture again changes nothing, so stepping onto the picture already held does not
    // add a second reference.
    if (texture == m_pTexture)
        return;
    if (texture)
        texture->AddRef();
    gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager();
    if (m_pTexture && textures)
        textures->ReleaseTexture(m_pTexture);
    m_pTexture = texture;
}

void GuiPictureView::ShowPicture(const WString& path, gui::IGuiTexture* texture, int32 index)
{
    // The controls used below exist only after loading, so a failed load leaves path, index and
    // texture as they were.
    if (!EnsureLoaded())
        return;
    // The picture shown keeps its texture until another one takes its place.
    if (texture)
        HoldTexture(texture);
    m_sPath = path;
    m_iIndex = index;
    // Runs after the index is set, since it looks the picture up by index. If the gallery has a
    // thumbnail there, that texture and the gallery's file name replace the ones passed in.
    UpdatePicture();
    Open();
}

void GuiPictureView::UpdatePicture()
{
    if (!m_bInitialised)
        return;
    GuiGallery* gallery = GUIGALLERY();
    gui::IGuiTexture* texture = gallery->GetThumbnailTexture(m_iIndex);
    const WString path = gallery->GetFileName(m_iIndex);
    // Tested before any member changes, so the held texture, path, tooltip and button states stay
    // together as a set.
    if (!texture)
        return;
    HoldTexture(texture);
    m_sPath = path;
    if (m_pScreenshot)
        m_pScreenshot->SetTextureFrom(texture, 1.0f, 1.0f);
    m_pZoomOut->SetTooltip(path);
    // The frame is drawn over the picture and the button on it.
    if (m_pFrame)
        BringToFront(m_pFrame);
    // Comes last because the end of the list depends on the index just shown.
    UpdateButtons();
}

void GuiPictureView::UpdateButtons()
{
    if (m_pPrevious)
        m_pPrevious->SetEnabled(m_iIndex > 0);
    const GuiGallery* gallery = GUIGALLERY();
    // With 5 files, index 3 gives 4 < 5 and leaves the button enabled, while index 4 gives 5 < 5
    // and disables it. While the gallery is not built the button stays enabled, as its count is
    // not consulted.
    if (m_pNext)
        m_pNext->SetEnabled(!gallery->m_bInitialised || m_iIndex + 1 < gallery->GetFileCount());
}

void GuiPictureView::RunStep(void (GuiPictureView::*step)())
{
    if (!m_bInitialised)
        return;
    // The step runs synchronously between the two cursor calls, so the load cursor lasts exactly
    // as long as the step.
    gui::GuiHost::Get()->SetCursor(gui::cursorLoad);
    (this->*step)();
    gui::GuiHost::Get()->SetCursor(gui::cursorStandard);
}

void GuiPictureView::DeleteShown()
{
    GUIGALLERY()->DeletePicture(m_iIndex);
}

void GuiPictureView::StepBack()
{
    // The index moves first, because UpdatePicture reads it to choose the picture.
    --m_iIndex;
    UpdatePicture();
}

void GuiPictureView::StepForward()
{
    ++m_iIndex;
    UpdatePicture();
}

void GuiPictureView::OnDelete()
{
    RunStep(&GuiPictureView::DeleteShown);
}

void GuiPictureView::OnExit()
{
    RunStep(&GuiPictureView::Close);
}

void GuiPictureView::OnPrevious()
{
    RunStep(&GuiPictureView::StepBack);
}

void GuiPictureView::OnNext()
{
    RunStep(&GuiPictureView::StepForward);
}
