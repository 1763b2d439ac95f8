#pragma once
// The player's screenshots: the PNG files of the user folder "Screenshots", six thumbnails
// a page in two columns and three rows, with buttons to the previous and the next page. A
// click on a thumbnail opens the picture view on it. The thumbnails, and their textures,
// exist only while the gallery is open; the file list is read at every opening and after
// every deletion.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class IGuiTexture;
class Picture;
} // namespace gui
class GuiGalleryPic;

class GuiGallery : public GuiAppContainer, public Singleton<GuiGallery>
{
public:
    static constexpr int32 kSlots = 6;

    GuiGallery();
    ~GuiGallery() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;

    // Both turn to the index's page when it is not shown; none (empty) for an index outside
    // the list or a slot without thumbnail.
    gui::IGuiTexture* GetThumbnailTexture(int32 index);
    WString GetFileName(int32 index);
    // Deletes that file from the disk and shows the gallery and the picture view without it.
    void DeletePicture(int32 index);

    void PreviousPage();
    void NextPage();
    void OnExit();
    void OnThumbnailClicked(gui::Component* thumbnail);

    int32 GetPage() const { return m_iPage; }
    int32 GetFileCount() const { return static_cast<int32>(m_files.size()); }
    int32 GetPageCount() const { return (GetFileCount() + kSlots - 1) / kSlots; }
    GuiGalleryPic* GetThumbnail(int32 slot) const { return m_apThumbnails[slot]; }

    int32 m_iPage = 0;
    gui::Button* m_pPrevious = nullptr;
    gui::Button* m_pNext = nullptr;
    gui::Button* m_pExit = nullptr;
    // Slot i uses the pictures whose names end in "<i mod 2>_<i div 2>".
    gui::Picture* m_apFrames[kSlots] = {};
    gui::Picture* m_apFrameBacks[kSlots] = {};
    gui::Picture* m_apScreens[kSlots] = {};
    GuiGalleryPic* m_apThumbnails[kSlots] = {};
    WStringList m_files;

private:
    void ShowAll();
    void RefreshList();
    void BuildPage();
    void UpdatePaging();
    void DestroyThumbnails();
    // Shows page p when it is not shown; true when the index's slot is then on screen.
    bool TurnToPageOf(int32 index);
    GuiGalleryPic* MakeThumbnail(int32 slot, const WString& path);
};

GuiGallery* GUIGALLERY();
