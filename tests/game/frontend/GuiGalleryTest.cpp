// The gallery and its picture view on a temporary Screenshots folder of PNG files: pages
// and page buttons, thumbnails and their textures, stepping, deleting, Escape, damaged
// files; and on the headless OpenGL device, the screenshots' colours on screen.
#include "FrontendFixture.h"
#include "MenuScreen.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "base/GuiDX/GuiDevice.h"
#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/GuiDX/GuiTransformPool.h"
#include "base/gui/Button.h"
#include "base/gui/IGuiTexture.h"
#include "base/gui/Picture.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/UserFolders.h"
#include "game/frontend/GuiGallery.h"
#include "game/frontend/GuiGalleryPic.h"
#include "game/frontend/GuiPictureView.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/d3d9/RecordingDirect3D9.h"

using namespace frontendtest;

namespace guigallerytest
{
// An 8 x 8 RGB PNG of one colour (0xRRGGBB), written with libpng.
void WritePng(const std::string& path, uint32 rgb)
{
    // The same eight-pixel row is written eight times, so one row buffer is enough. A failed
    // assertion returns from this helper alone; the calling test goes on.
    constexpr int kSide = 8;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::array<png_byte, kSide * 3> row;
    for (int x = 0; x < kSide; ++x)
    {
        // The casts keep the low eight bits of each shifted value: 0xFF8000 gives the bytes FF, 80
        // and 00, in the red, green, blue order that PNG_COLOR_TYPE_RGB asks for.
        row[x * 3] = static_cast<png_byte>(rgb >> 16);
        row[x * 3 + 1] = static_cast<png_byte>(rgb >> 8);
        row[x * 3 + 2] = static_cast<png_byte>(rgb);
    }
    for (int y = 0; y < kSide; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Distinct colours, one per file index.
uint32 ShotColour(int32 index)
{
    // The seven colours differ in channels that are almost all fully on or off, so a mixed-up
    // channel or picture misses by far more than the pixel tests' tolerance. From index 7 on they
    // repeat: file 7 is red like file 0. A test that tells files apart by colour may therefore use
    // seven at most.
    static const uint32 kColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFF8000};
    return kColours[index % 7];
}

// Two digits keep alphabetical and numerical order the same up to 99: shot02.png comes before
// shot10.png. The tests count on a file's index in the gallery being the number in its name.
std::string ShotName(int32 index)
{
    char name[16];
    std::snprintf(name, sizeof name, "shot%02d.png", index);
    return name;
}

// Compares by file name alone, so that expectations need not spell out the folder part of the
// gallery's paths.
std::string FileOf(const WString& path)
{
    return guitest::Narrow(GetFileNameWithExtension(path));
}

// Opening takes several timer ticks, so a window asked right after Open() is not yet IsOpen().
// Counting the opening state lets tests check without ticking. A window that has begun to close
// counts as not showing.
bool Showing(const gui::Container* window)
{
    return window->IsOpening() || window->IsOpen();
}

// The user folders below the test's folder, "Screenshots" among them; cwd restored.
std::string MakeUserFolders(const std::string& root)
{
    // The folder names are relative, so the process steps into the root while they are created and
    // then back to where it was. The returned path repeats the names set here: Co, Game and the
    // Screenshots entry.
    char current[4096];
    EXPECT_TRUE(getcwd(current, sizeof current));
    EXPECT_EQ(chdir(root.c_str()), 0);
    const char16_t* names[] = {u"Co", u"Game", nullptr, nullptr, u"Settings", u"Log", u"Save", u"Screenshots",
                               u"Photoalbum"};
    // The position in the array is the slot number, so the array must have an entry for each of
    // the kUserFolderCount slots. Slots with a null name are passed over and keep the name they
    // have.
    for (uint32 slot = 0; slot < kUserFolderCount; ++slot)
        if (names[slot])
            SetUserFolderName(names[slot], slot);
    EXPECT_TRUE(CreateUserFolders(false));
    EXPECT_EQ(chdir(current), 0);
    return root + "/Co/Game/Screenshots";
}

// Slot pictures 200 x 150 in two columns and three rows, frames 10 pixels around them.
std::string GalleryTable(int32 x0, int32 y0, int32 step)
{
    std::string table = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                        "Button||previous||100|700|100|40\n"
                        "Button||next||300|700|100|40\n"
                        "Button||exitgallery||500|700|100|40\n";
    for (int32 slot = 0; slot < 6; ++slot)
    {
        // The suffix is column_row, and slots run along a row first. With origin 100, 60 and step
        // 300, slot 3 is 1_1: its screen picture lies at 400, 360 and is 150 by 150, its frame at
        // 396, 356 and is 158 by 158.
        const std::string suffix = std::to_string(slot % 2) + "_" + std::to_string(slot / 2);
        const int32 x = x0 + (slot % 2) * step, y = y0 + (slot / 2) * step;
        const std::string screen = std::to_string(x) + "|" + std::to_string(y) + "|" + std::to_string(step / 2) +
            "|" + std::to_string(step / 2);
        const std::string frame = std::to_string(x - 4) + "|" + std::to_string(y - 4) + "|" +
            std::to_string(step / 2 + 8) + "|" + std::to_string(step / 2 + 8);
        table += "Picture||screen_" + suffix + "||" + screen + "\n";
        table += "Picture||frame_" + suffix + "||" + frame + "\n";
        table += "Picture||frameback_" + suffix + "||" + frame + "\n";
    }
    return table;
}

std::string ViewTable(int32 x, int32 y, int32 side)
{
    // The screenshot and its frame share one rectangle. The four buttons stand in a strip along
    // the top edge, ten pixels high, so the picture stays clear of them as long as y is 10 or
    // more.
    const std::string rect = std::to_string(x) + "|" + std::to_string(y) + "|" + std::to_string(side) + "|" +
        std::to_string(side);
    return "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
           "Picture||screenshot||" + rect + "\n"
           "Picture||frame||" + rect + "\n"
           "Button||deletepicture||0|0|20|10\n"
           "Button||exit||30|0|20|10\n"
           "Button||previouspicture||60|0|20|10\n"
           "Button||nextpicture||90|0|20|10\n";
}

// Runs the real gallery, picture view and texture manager on a recording device, without drawing a
// frame. Tests drive the windows by firing button events directly, or through the manager's key
// and pointer input where the routing itself matters, and then read the windows' state.
class GalleryTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because the steps below use its host and its folder. The tables
        // must be in place before a test calls LoadGuiLayer, which happens in the test bodies.
        FrontendFixture::SetUp();
        m_adapter.reset(new RecordingDirect3D9(d3d9::ShaderModel3Profile()));
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = 64;
        p.BackBufferHeight = 64;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = true;
        IDirect3DDevice9* made = nullptr;
        ASSERT_EQ(m_adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made),
                  D3D_OK);
        m_device.reset(made);
        GUIDEVICE()->SetDevice(made);
        // The real texture manager, so that the PNG files are read: it takes the fake's place.
        host.textures = GUITEXTUREMANAGER();
        m_shots = MakeUserFolders(m_folder);
        Table("gallery", GalleryTable(100, 60, 300));
        Table("pictureview", ViewTable(100, 100, 400));
    }
    void TearDown() override
    {
        // The accessor creates the window when there is none, so Exists() is asked first; a test
        // may have destroyed the view already. Both windows go before the texture manager because
        // they hold references to its textures, and the device goes after everything that uses it.
        if (GuiPictureView::Exists())
            GUIPICTUREVIEW()->Destroy();
        if (GuiGallery::Exists())
            GUIGALLERY()->Destroy();
        GUITEXTUREMANAGER()->Destroy();
        host.textures = nullptr;
        GUIDEVICE()->Destroy();
        m_device.reset();
        m_adapter.reset();
        // Restores the write permission that the test of an undeletable file takes from the
        // folder. Without it, files in the folder could no longer be removed. For the other tests
        // it changes nothing of note.
        chmod(m_shots.c_str(), 0755);
        FrontendFixture::TearDown();
    }
    void Shots(int32 count)
    {
        // A count of zero or below writes nothing, which the case without a Screenshots folder
        // relies on when it passes -1.
        for (int32 i = 0; i < count; ++i)
            WritePng(m_shots + "/" + ShotName(i), ShotColour(i));
    }
    GuiGallery* OpenGallery()
    {
        // Both layers are loaded before the gallery opens, because a click on a thumbnail opens
        // the view. On return the gallery has had no timer tick yet, so it may still be opening.
        GuiGallery* gallery = GUIGALLERY();
        gallery->LoadGuiLayer(true);
        GUIPICTUREVIEW()->LoadGuiLayer(true);
        gallery->Open();
        return gallery;
    }
    int32 Thumbnails(const GuiGallery* gallery) const
    {
        int32 count = 0;
        for (int32 slot = 0; slot < GuiGallery::kSlots; ++slot)
            count += gallery->GetThumbnail(slot) != nullptr;
        return count;
    }
    // The picture view opened by a click on the thumbnail of that file.
    GuiPictureView* ClickFile(GuiGallery* gallery, int32 index)
    {
        // Pages are turned forward only, so the file must lie on the current page or a later one,
        // and it must exist, or the loop would not end. From page 0, file 12 takes two clicks, as
        // 12 / 6 is 2, and then sits in slot 12 % 6 = 0.
        while (gallery->GetPage() < index / GuiGallery::kSlots)
            gallery->m_pNext->FireEvent(gui::evtClicked);
        GuiGalleryPic* thumbnail = gallery->GetThumbnail(index % GuiGallery::kSlots);
        EXPECT_TRUE(thumbnail) << index;
        // An empty slot is reported as a failure but not dereferenced, and the view is returned
        // either way, so the caller's own checks still run.
        if (thumbnail)
            thumbnail->FireEvent(gui::evtClicked);
        return GUIPICTUREVIEW();
    }
    void Tick(int32 count)
    {
        for (int32 i = 0; i < count; ++i)
            manager->UpdateGui(Event(evtTimer));
    }
    void Key(int32 key)
    {
        // Press and release go through the manager, which picks the window that receives them.
        // That is what the Escape test is about.
        manager->KeyPress(Event(evtKeyPress, key));
        manager->KeyRelease(Event(evtKeyRelease, key));
    }
    // The file the view shows: its path, and its picture on the texture of that file.
    void ExpectViewShows(const GuiPictureView* view, int32 index)
    {
        EXPECT_EQ(view->m_iIndex, index);
        EXPECT_EQ(FileOf(view->m_sPath), ShotName(index));
        // The checks below dereference the texture, so a missing one ends the helper here.
        ASSERT_TRUE(view->m_pTexture);
        EXPECT_EQ(view->m_pScreenshot->GetTexture(), view->m_pTexture);
        EXPECT_TRUE(view->m_pTexture->HasName(view->m_sPath));
    }

    // Declared before the device, so that the device is destroyed first even without the resets in
    // TearDown.
    d3d9::UniquePtr<IDirect3D9> m_adapter;
    d3d9::UniquePtr<IDirect3DDevice9> m_device;
    std::string m_shots;
};
} // namespace guigallerytest

using namespace guigallerytest;

TEST_F(GalleryTest, PagesOfSixWithTheirButtonsAndSlots)
{
    struct Case
    {
        int32 files; // -1: no Screenshots folder at all
        int32 pages;
        int32 firstPage; // thumbnails on page 0
        bool nextEnabled;
    };
    // Pages are the file count divided by six, rounded up: 6 gives 1, 7 gives 2, 13 gives 3.
    // Without files there are no pages, yet the current page still reads 0. A missing folder must
    // look the same as an empty one.
    const Case cases[] = {{-1, 0, 0, false}, {0, 0, 0, false}, {6, 1, 6, false}, {7, 2, 6, true}, {13, 3, 6, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.files);
        // Each case starts from an emptied folder, as files of the case before would otherwise be
        // counted too.
        std::filesystem::remove_all(m_shots);
        std::filesystem::create_directories(m_shots);
        if (c.files < 0)
            std::filesystem::remove_all(m_shots);
        Shots(c.files);
        // Only PNG files count.
        testsupport::WriteFile(m_shots + "/notes.txt", "x");
        GuiGallery* gallery = OpenGallery();
        EXPECT_EQ(gallery->GetPageCount(), c.pages);
        EXPECT_EQ(gallery->GetPage(), 0);
        EXPECT_EQ(Thumbnails(gallery), c.firstPage);
        EXPECT_FALSE(gallery->m_pPrevious->IsEnabled());
        EXPECT_EQ(gallery->m_pNext->IsEnabled(), c.nextEnabled);
        for (int32 slot = 0; slot < c.firstPage; ++slot)
        {
            const GuiGalleryPic* thumbnail = gallery->GetThumbnail(slot);
            // The thumbnail's tooltip holds the path of its file, and the same path is the name of
            // its texture. That links the slot, the file and the picture in one comparison.
            EXPECT_EQ(FileOf(thumbnail->GetTooltip()), ShotName(slot));
            ASSERT_TRUE(thumbnail->m_pTexture);
            EXPECT_TRUE(thumbnail->m_pTexture->HasName(thumbnail->GetTooltip()));
            EXPECT_EQ(static_cast<gui::Picture*>(thumbnail->GetOverlay())->GetTexture(), thumbnail->m_pTexture);
        }
        // Closing drops the thumbnails at once, without a tick. The gallery object itself lives on
        // through all the cases, so opening it again has to read the folder anew.
        gallery->Close();
        EXPECT_EQ(Thumbnails(gallery), 0);
    }
}

TEST_F(GalleryTest, TheThirdPageOfThirteenHoldsFileTwelveInTheFirstSlot)
{
    Shots(13);
    GuiGallery* gallery = GUIGALLERY();
    gallery->LoadGuiLayer(false);
    // A frame texture of the slot is cut out from its top-left corner for the thumbnail.
    gui::IGuiTexture* frameTexture = GUITEXTUREMANAGER()->AddColourTexture(8, 8, {1.0f, 1.0f, 1.0f, 1.0f});
    gallery->m_apFrames[0]->SetTextureFrom(frameTexture, 1.0f, 1.0f);
    gallery->Open();
    // Two clicks lead from page 0 to page 2, where 13 - 2 * 6 leaves one file. On the middle page
    // there is a way back already; on the last one there is no way on.
    gallery->m_pNext->FireEvent(gui::evtClicked);
    EXPECT_TRUE(gallery->m_pPrevious->IsEnabled());
    gallery->m_pNext->FireEvent(gui::evtClicked);
    EXPECT_EQ(gallery->GetPage(), 2);
    EXPECT_EQ(Thumbnails(gallery), 1);
    EXPECT_FALSE(gallery->m_pNext->IsEnabled());
    EXPECT_TRUE(gallery->m_pPrevious->IsEnabled());
    const GuiGalleryPic* thumbnail = gallery->GetThumbnail(0);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(FileOf(thumbnail->GetTooltip()), ShotName(12));
    const gui::Picture* screen = gallery->m_apScreens[0];
    // The slot's screen picture gives the thumbnail its rectangle and the slot's frame picture
    // gives the thumbnail's frame its own. Comparing with the slot pictures rather than fixed
    // numbers keeps this independent of the table.
    EXPECT_EQ(thumbnail->GetPixelX(), screen->GetPixelX());
    EXPECT_EQ(thumbnail->GetPixelY(), screen->GetPixelY());
    EXPECT_EQ(thumbnail->GetPixelWidth(), screen->GetPixelWidth());
    const gui::Picture* frame = thumbnail->m_pFrame;
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetParent(), thumbnail);
    EXPECT_EQ(frame->GetPixelX(), gallery->m_apFrames[0]->GetPixelX());
    EXPECT_EQ(frame->GetPixelWidth(), gallery->m_apFrames[0]->GetPixelWidth());
    EXPECT_EQ(frame->GetTexture(), frameTexture);
    EXPECT_FLOAT_EQ(frame->m_fTextureScaleU, 0.607422f);
    EXPECT_FLOAT_EQ(frame->m_fTextureScaleV, 0.925781f);
    // The slot pictures are only sources: the frames stay hidden, the screens show.
    EXPECT_FALSE(gallery->m_apFrames[0]->IsVisible());
    EXPECT_FALSE(gallery->m_apFrameBacks[0]->IsVisible());
    EXPECT_TRUE(gallery->m_apScreens[5]->IsVisible());
}

TEST_F(GalleryTest, DeletingKeepsThePageWhileItHasFilesAndTheViewOnTheNextPicture)
{
    struct Case
    {
        const char* what;
        bool fromView;   // deleted by the view's button, else by the gallery with the view never loaded
        int32 files;
        int32 deleted;
        int32 page;      // the gallery's page afterwards
        int32 thumbnails;
        int32 shown;     // the file index the view shows afterwards; -1: the view is not showing
        int32 shownFile; // the original number of the file shown
    };
    // Deleting moves later files down by one index. Of 13 files without number 8, the old number 9
    // now has index 8, so the view keeps its index and shows the next picture. Of 7 files without
    // number 6, index 6 is gone: the view steps back to 5 and the gallery to page 0.
    const Case cases[] = {
        {"the only picture of the last page", true, 7, 6, 0, 6, 5, 5},
        {"the last remaining picture", true, 1, 0, 0, 0, -1, -1},
        {"a picture on the second of three pages", true, 13, 8, 1, 6, 8, 9},
        {"the first picture of a page", true, 13, 6, 1, 6, 6, 7},
        // Twelve files left fill two pages: the second stays shown.
        {"a picture on the second of three pages, no view", false, 13, 8, 1, 6, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_shots);
        std::filesystem::create_directories(m_shots);
        Shots(c.files);
        GuiGallery* gallery = OpenGallery();
        // Fetched anew in each round, because the view is destroyed at the end of the previous
        // one.
        GuiPictureView* view = GUIPICTUREVIEW();
        if (c.fromView)
        {
            ClickFile(gallery, c.deleted);
            ASSERT_TRUE(Showing(view));
            ExpectViewShows(view, c.deleted);
            view->m_pDelete->FireEvent(gui::evtClicked);
        }
        else
        {
            // One click brings up page 1, which holds files 6 to 11 and so the file to delete.
            gallery->m_pNext->FireEvent(gui::evtClicked);
            gallery->DeletePicture(c.deleted);
        }
        EXPECT_FALSE(std::filesystem::exists(m_shots + "/" + ShotName(c.deleted)));
        EXPECT_EQ(gallery->GetFileCount(), c.files - 1);
        EXPECT_EQ(gallery->GetPage(), c.page);
        EXPECT_EQ(Thumbnails(gallery), c.thumbnails);
        EXPECT_EQ(gallery->m_pPrevious->IsEnabled(), c.page > 0);
        // This also holds for an emptied gallery: page 0 of 0 pages gives 1 < 0, so the button is
        // disabled.
        EXPECT_EQ(gallery->m_pNext->IsEnabled(), c.page + 1 < gallery->GetPageCount());
        EXPECT_EQ(Showing(view), c.shown >= 0);
        if (c.shown >= 0)
        {
            EXPECT_EQ(view->m_iIndex, c.shown);
            EXPECT_EQ(FileOf(view->m_sPath), ShotName(c.shownFile));
            EXPECT_EQ(view->m_pScreenshot->GetTexture(), view->m_pTexture);
        }
        gallery->Close();
        // The next case needs a view that is closed and holds no picture, so this one is not
        // carried over. The pointer must not be used after this.
        view->Destroy();
    }
}

TEST_F(GalleryTest, SteppingPastAPagesLastPictureTurnsThePage)
{
    Shots(13);
    GuiGallery* gallery = OpenGallery();
    // File 5 sits in the last slot of page 0, so one step forward crosses to page 1 and one step
    // back crosses again. The gallery has to follow the view both ways.
    GuiPictureView* view = ClickFile(gallery, 5);
    ExpectViewShows(view, 5);
    EXPECT_TRUE(view->m_pPrevious->IsEnabled());
    view->m_pNext->FireEvent(gui::evtClicked);
    EXPECT_EQ(gallery->GetPage(), 1);
    ExpectViewShows(view, 6);
    view->m_pPrevious->FireEvent(gui::evtClicked);
    EXPECT_EQ(gallery->GetPage(), 0);
    ExpectViewShows(view, 5);
    // The last file: no next one.
    ClickFile(gallery, 12);
    ExpectViewShows(view, 12);
    EXPECT_FALSE(view->m_pNext->IsEnabled());
    // The view's handlers show the load cursor around their work.
    host.cursors.clear();
    view->m_pPrevious->FireEvent(gui::evtClicked);
    // front() and back() need a non-empty list, hence the assertion. The list was cleared just
    // before the click, so its first and last entries belong to this one handler.
    ASSERT_GE(host.cursors.size(), 2u);
    EXPECT_EQ(host.cursors.front(), gui::cursorLoad);
    EXPECT_EQ(host.cursors.back(), gui::cursorStandard);
}

TEST_F(GalleryTest, AnUnreadablePngGivesAThumbnailWithoutTextureThatShowsNothingNew)
{
    Shots(3);
    const std::string bytes = testsupport::ReadFile(m_shots + "/" + ShotName(1));
    // Half of the file is missing, so the image data cannot be complete, while the second broken
    // file has no bytes at all. By name zero.png comes after shot02.png, which puts the broken
    // files in slots 1 and 3.
    testsupport::WriteFile(m_shots + "/" + ShotName(1), bytes.substr(0, bytes.size() / 2));
    testsupport::WriteFile(m_shots + "/zero.png", "");
    GuiGallery* gallery = OpenGallery();
    ASSERT_EQ(Thumbnails(gallery), 4);
    for (int32 slot : {1, 3})
    {
        const GuiGalleryPic* broken = gallery->GetThumbnail(slot);
        SCOPED_TRACE(FileOf(broken->GetTooltip()));
        EXPECT_EQ(broken->m_pTexture, nullptr);
        EXPECT_TRUE(broken->m_pFrame);
    }
    // A good picture is shown first, so that the view has a texture to keep when the broken file
    // is opened next.
    GuiPictureView* view = ClickFile(gallery, 2);
    ExpectViewShows(view, 2);
    gui::IGuiTexture* shown = view->m_pTexture;
    // The view opens on the broken one and keeps the picture it had, still held.
    ClickFile(gallery, 1);
    EXPECT_TRUE(Showing(view));
    EXPECT_EQ(view->m_iIndex, 1);
    EXPECT_EQ(view->m_pTexture, shown);
    EXPECT_EQ(view->m_pScreenshot->GetTexture(), shown);
    gallery->Close();
    // With the gallery closed its thumbnails have let go of their textures, so the texture is
    // valid here because the view still holds it.
    EXPECT_TRUE(shown->IsValid());
}

TEST_F(GalleryTest, TheViewKeepsItsPictureWhenTheGalleryClosesAndGivesItBackAtTheEnd)
{
    Shots(2);
    GuiGallery* gallery = OpenGallery();
    GuiPictureView* view = ClickFile(gallery, 1);
    gui::IGuiTexture* shown = view->m_pTexture;
    // A copy, since the path is needed for the last lookup, after the view and its member are
    // gone.
    const WString path = view->m_sPath;
    gallery->m_pExit->FireEvent(gui::evtClicked);
    EXPECT_FALSE(Showing(gallery));
    EXPECT_TRUE(Showing(view));
    // The thumbnails gave theirs back; the view's reference keeps the texture alive.
    EXPECT_EQ(Thumbnails(gallery), 0);
    EXPECT_EQ(GUITEXTUREMANAGER()->FindTexture(path), shown);
    EXPECT_TRUE(shown->IsValid());
    EXPECT_EQ(view->m_pScreenshot->GetTexture(), shown);
    GUIPICTUREVIEW()->Destroy();
    // The view held the last reference. The lookup finding nothing shows that the texture was
    // released and not merely hidden.
    EXPECT_EQ(GUITEXTUREMANAGER()->FindTexture(path), nullptr);
}

TEST_F(GalleryTest, EscapeClosesTheViewThenTheGalleryAndAClickOnThePictureClosesTheView)
{
    Shots(2);
    GuiGallery* gallery = OpenGallery();
    // Thirty ticks give a window time to finish opening or closing, so that the next key or click
    // meets a settled state.
    Tick(30);
    GuiPictureView* view = ClickFile(gallery, 0);
    Tick(30);
    ASSERT_TRUE(view->IsOpen());
    // With both windows showing, the key reaches the view alone. The second Escape, after the view
    // has closed, then reaches the gallery.
    Key(27);
    EXPECT_FALSE(Showing(view));
    EXPECT_TRUE(Showing(gallery));
    Tick(30);
    // A click on the large picture closes the view too.
    ClickFile(gallery, 1);
    ASSERT_TRUE(Showing(view));
    view->m_pZoomOut->FireEvent(gui::evtClicked);
    EXPECT_FALSE(Showing(view));
    Tick(30);
    Key(27);
    EXPECT_FALSE(Showing(gallery));
}

TEST_F(GalleryTest, AFileThatCannotBeDeletedStaysListedAndShown)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the folder's rights do not bind the superuser";
    Shots(3);
    GuiGallery* gallery = OpenGallery();
    GuiPictureView* view = ClickFile(gallery, 1);
    // On POSIX systems removing a file needs write permission on its folder, not on the file.
    // Taking it from the folder makes the deletion fail while the files stay readable.
    ASSERT_EQ(chmod(m_shots.c_str(), 0555), 0);
    view->m_pDelete->FireEvent(gui::evtClicked);
    EXPECT_EQ(gallery->GetFileCount(), 3);
    EXPECT_TRUE(Showing(view));
    ExpectViewShows(view, 1);
}

TEST_F(GalleryTest, APressedThumbnailGreysAndItsPicturesTakeThePressedSize)
{
    Shots(1);
    // The standard values are shared, so the old one is put back at the end. The checks in between
    // are all EXPECT: a failing ASSERT would leave the test before the value is restored.
    const float saved = STDVALUES()->m_fComponentResizePressed;
    STDVALUES()->m_fComponentResizePressed = 0.5f;
    GuiGallery* gallery = OpenGallery();
    Tick(30);
    GuiGalleryPic* thumbnail = gallery->GetThumbnail(0);
    const gui::Component* overlay = thumbnail->GetOverlay();
    // The resting sizes are taken before the press, as the size changes over the following ticks.
    const int32 width = overlay->GetPixelWidth(), frameWidth = thumbnail->m_pFrame->GetPixelWidth();
    // Pointer and mouse button go through the manager here, because the pressed look depends on
    // the button being held over the thumbnail. Aiming at the centre keeps the pointer inside when
    // the pictures shrink to half size.
    MoveTo(thumbnail->GetPixelX() + thumbnail->GetPixelWidth() / 2,
           thumbnail->GetPixelY() + thumbnail->GetPixelHeight() / 2);
    manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
    Tick(20);
    EXPECT_FLOAT_EQ(thumbnail->GetColor().r, 0.5f);
    EXPECT_NEAR(overlay->GetPixelWidth(), width / 2, 1);
    // The frame of slot 0 is 158 wide at rest, so about 79 when pressed. One pixel is allowed for
    // rounding.
    EXPECT_NEAR(thumbnail->m_pFrame->GetPixelWidth(), frameWidth / 2, 1);
    manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    Tick(20);
    EXPECT_FLOAT_EQ(thumbnail->GetColor().r, 1.0f);
    EXPECT_EQ(overlay->GetPixelWidth(), width);
    // The release was a click: the view opened on the picture.
    EXPECT_TRUE(Showing(GUIPICTUREVIEW()));
    STDVALUES()->m_fComponentResizePressed = saved;
}

namespace guigallerytest
{
// The gallery and the view through the GUI renderer on the headless OpenGL device, 256 x
// 256: slots of 64 x 48 at (24 + 128 column, 16 + 80 row), the view's picture 160 wide.
class GalleryPictures : public ::testing::Test
{
protected:
    // The GUI's screen size, the render target and the pixel buffer all use this one size, so a
    // position in the tables is the same position in the pixels.
    static constexpr int32 kSize = menuscreen::kSize;

    void SetUp() override
    {
        std::string why;
        if (!d3d9::UseOpenGL(nullptr, &why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        // Set as soon as the switch to OpenGL has worked, so that TearDown switches back even if a
        // later step fails. After a skip it stays false and nothing is undone.
        m_bOpenGL = true;
        m_adapter.reset(Direct3DCreate9(D3D_SDK_VERSION));
        ASSERT_TRUE(m_adapter);
        IDirect3DDevice9* made = menuscreen::CreateScreenDevice(m_adapter.get());
        ASSERT_NE(made, nullptr);
        m_device.reset(made);

        const std::string folder = testsupport::MakeTempFolder("gallerypictures");
        m_shots = MakeUserFolders(folder);
        for (int32 i = 0; i < 7; ++i)
            WritePng(m_shots + "/" + ShotName(i), ShotColour(i));
        std::string table = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                            "Button||previous||0|240|16|16\n"
                            "Button||next||32|240|16|16\n"
                            "Button||exitgallery||64|240|16|16\n";
        for (int32 slot = 0; slot < 6; ++slot)
        {
            const std::string suffix = std::to_string(slot % 2) + "_" + std::to_string(slot / 2);
            // Slot 3, column 1 and row 1, comes out at 152, 96. The screen, frame and frame back
            // pictures of a slot share this rectangle.
            const std::string rect = std::to_string(24 + (slot % 2) * 128) + "|" + std::to_string(16 + (slot / 2) * 80) +
                "|64|48\n";
            for (const char* prefix : {"screen_", "frame_", "frameback_"})
                table += std::string("Picture||") + prefix + suffix + "||" + rect;
        }
        WriteTable(folder + "/menu/gallery.txt", table);
        WriteTable(folder + "/menu/pictureview.txt",
                   "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                   "Picture||screenshot||48|48|160|160\n"
                   "Picture||frame||40|40|176|176\n"
                   "Button||deletepicture||0|240|16|16\n"
                   "Button||exit||32|240|16|16\n"
                   "Button||previouspicture||64|240|16|16\n"
                   "Button||nextpicture||96|240|16|16\n");
        m_application.width = kSize;
        m_application.height = kSize;
        // The index is built after both tables are on disk and after its folder is set, so that
        // the layers can be found by name when the test loads them.
        m_application.menu = FileIndex(u"");
        m_application.menu.SetFolders({Sys(folder + "/menu")});
        m_application.menu.Build();
        GUIDEVICE()->SetDevice(made);
        m_host.application = &m_application;
        m_host.transforms = GUITRANSFORMPOOL();
        m_host.textures = GUITEXTUREMANAGER();
        m_host.renderer = GUIRENDERERDX();
        // The host is installed by address and belongs to the fixture. It is filled in before this
        // and uninstalled in TearDown, before the fixture is destroyed. The renderer and the
        // manager are initialised after it.
        gui::GuiHost::Install(&m_host);
        ASSERT_TRUE(GUIRENDERERDX()->Initialize(made, u"DejaVu Sans Mono", 12));
        GUIMANAGER()->Initialize(u"DejaVu Sans Mono", kSize, kSize);
    }
    void TearDown() override
    {
        // The GUI's singletons go before the device.
        SingletonRegistry::DestroyAll();
        SingletonRegistry::ForgetEmptyEntries();
        gui::GuiHost::Install(nullptr);
        m_device.reset();
        m_adapter.reset();
        // The choice of device outlives the fixture, so it is set back for the tests that expect
        // the recording device.
        if (m_bOpenGL)
            d3d9::UseRecordingDevice();
    }
    static void WriteTable(const std::string& path, const std::string& text)
    {
        // The table is written as UTF-16, little endian, behind its byte order mark. A zero byte
        // after each character is enough because the tables are plain ASCII: T becomes 54 00.
        std::string bytes{'\xFF', '\xFE'};
        for (char c : text)
            bytes += {c, '\0'};
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        testsupport::WriteFile(path, bytes);
    }
    void Tick(int32 count)
    {
        EventData event;
        event.type = evtTimer;
        for (int32 i = 0; i < count; ++i)
            GUIMANAGER()->UpdateGui(event);
    }
    void Shoot()
    {
        // Clearing to opaque black keeps the previous frame from showing through where the GUI
        // draws nothing.
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        m_device->BeginScene();
        GUIMANAGER()->Draw();
        m_device->EndScene();
        IDirect3DSurface9* target = nullptr;
        ASSERT_EQ(m_device->GetRenderTarget(0, &target), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(target->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        m_pixels.assign(kSize * kSize, 0);
        // Rows are copied one by one because the surface's pitch may be larger than the 1024 bytes
        // of a row.
        for (int32 y = 0; y < kSize; ++y)
            std::memcpy(&m_pixels[y * kSize], static_cast<const uint8*>(locked.pBits) + y * locked.Pitch, kSize * 4);
        target->UnlockRect();
        // GetRenderTarget added a reference to the surface, which is given back here.
        target->Release();
    }
    void ExpectColour(int32 x, int32 y, uint32 rgb, const std::string& what) const
    {
        // The pixel's low 24 bits are laid out like the expected 0xRRGGBB, so one shift serves
        // both and alpha is ignored. Each channel may be off by 3 of 255.
        const uint32 p = m_pixels[y * kSize + x];
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((rgb >> shift) & 0xFF), 3)
                << what << " at " << x << ", " << y << " shift " << shift;
    }

    guitest::FakeApplication m_application;
    guitest::FakeHost m_host;
    d3d9::UniquePtr<IDirect3D9> m_adapter;
    d3d9::UniquePtr<IDirect3DDevice9> m_device;
    std::vector<uint32> m_pixels;
    std::string m_shots;

private:
    bool m_bOpenGL = false;
};
} // namespace guigallerytest

TEST_F(GalleryPictures, EachScreenshotShowsItsColourInItsSlotAndLargeInTheView)
{
    if (IsSkipped())
        return;
    GuiGallery* gallery = GUIGALLERY();
    ASSERT_TRUE(gallery->LoadGuiLayer(false));
    ASSERT_TRUE(GUIPICTUREVIEW()->LoadGuiLayer(true));
    gallery->Open();
    // The windows need ticks to finish opening before their colours can be compared.
    Tick(100);
    Shoot();
    // The probe is the centre of each slot. For slot 3 that is 24 + 128 + 32 = 184 across and 16 +
    // 80 + 24 = 120 down, where yellow is expected.
    for (int32 slot = 0; slot < 6; ++slot)
        ExpectColour(24 + (slot % 2) * 128 + 32, 16 + (slot / 2) * 80 + 24, ShotColour(slot),
                     "slot " + std::to_string(slot));

    // The seventh, on the second page, reached from the sixth in the view.
    gallery->GetThumbnail(5)->FireEvent(gui::evtClicked);
    GUIPICTUREVIEW()->m_pNext->FireEvent(gui::evtClicked);
    Tick(100);
    Shoot();
    // The view's picture covers 48 to 208 both ways. A point near one corner, the centre and a
    // point near the opposite corner show that it fills the rectangle.
    for (const auto& [x, y] : {std::pair{60, 60}, std::pair{128, 128}, std::pair{196, 196}})
        ExpectColour(x, y, ShotColour(6), "the view");
    // Beside the view's picture the gallery's page 1 shows its only thumbnail, file 6 too.
    ExpectColour(24 + 4, 16 + 4, ShotColour(6), "slot 0 of page 1");
}
