#pragma once
// One screenshot of the gallery shown large: steps to the previous and the next one (the
// gallery turns its page along), deletes it from the disk, or closes, also by a click on
// the picture. It keeps its own reference to the texture shown, so the picture stays
// valid when the gallery closes and destroys its thumbnails.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class IGuiTexture;
class Picture;
} // namespace gui

class GuiPictureView : public GuiAppContainer, public Singleton<GuiPictureView>
{
public:
    GuiPictureView();
    ~GuiPictureView() override;

    bool BuildControls() override;

    // Loads the view when it is deferred, shows that picture and opens.
    void ShowPicture(const WString& path, gui::IGuiTexture* texture, int32 index);
    // Takes the picture of the current index from the gallery and shows it; a picture
    // without texture leaves the view as it was.
    void UpdatePicture();
    void UpdateButtons();

    void OnDelete();
    void OnExit();
    void OnPrevious();
    void OnNext();

    gui::IGuiTexture* m_pTexture = nullptr;
    WString m_sPath;
    int32 m_iIndex = 0;
    gui::Picture* m_pFrame = nullptr;
    gui::Picture* m_pScreenshot = nullptr;
    gui::Button* m_pZoomOut = nullptr;
    gui::Button* m_pDelete = nullptr;
    gui::Button* m_pExit = nullptr;
    gui::Button* m_pPrevious = nullptr;
    gui::Button* m_pNext = nullptr;

private:
    // Holds one reference to the texture and gives back the one held before.
    void HoldTexture(gui::IGuiTexture* texture);
    // The handlers' shared frame: the load cursor around the step.
    void RunStep(void (GuiPictureView::*step)());
    void StepBack();
    void StepForward();
    void DeleteShown();
};

GuiPictureView* GUIPICTUREVIEW();
