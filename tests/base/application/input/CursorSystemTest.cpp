/*
 * Tests how the cursor system picks, caches and falls back between cursor files, how it hides the
 * cursor, and how the render cursor moves and draws. The byte builders make tiny cursor files
 * whose hot spot x serves as a label, so a test can read from the platform's current cursor which
 * file was loaded. The fixture supplies two folders, A before B, and resets the shared cursor and
 * graphic objects around each test. The last test covers the show count of NiCursor alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/application/input/CursorSystemImpl.h"
#include "base/graphics/Cursor.h"
#include "base/graphics/GraphicData.h"
#include "engine/main/NiSourceTexture.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Window32.h"
#include "support/TestSupport.h"
#include "tests/base/application/TestApplication.h"

using apptest::RecordCapture;

namespace
{
namespace fs = std::filesystem;

// Appends the low byte first, the byte order of the cursor, RIFF and bitmap fields built below.
void Put16(std::string& out, uint32 value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32 value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A 2 x 2 cursor file of one colour; the hot spot tells the files apart.
std::string CursorBytes(int hotX, int hotY)
{
    std::string out;
    // File header: reserved 0, type 2 for a cursor, one image. In the directory entry that
    // follows, a cursor stores its hot spot where an icon has planes and bit count.
    Put16(out, 0);
    Put16(out, 2);
    Put16(out, 1);
    out += std::string{2, 2, 0, 0};
    Put16(out, uint32(hotX));
    Put16(out, uint32(hotY));
    // Size of the image data: 40 bytes of bitmap header, 2 x 2 pixels of 4 bytes and a mask of two
    // 4-byte rows, 64 in all. It starts at 22, after the 6-byte header and the 16-byte entry.
    Put32(out, 40 + 16 + 8);
    Put32(out, 22);
    // The bitmap height is 4 for a 2-pixel image, because the format counts the colour rows and
    // the mask rows together.
    for (uint32 value : {40u, 2u, 4u})
        Put32(out, value);
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0xFF102030u);
    // Mask rows are padded to 4 bytes, so two rows take 8; all bits are clear.
    out += std::string(8, '\0');
    return out;
}

// An animated cursor of the given frames (whole cursor files), one step each.
std::string AnimatedBytes(const std::vector<std::string>& frames)
{
    std::string header;
    // The nine values fill the 36 bytes announced by the first one. Frame and step counts are
    // equal, so without a sequence chunk the steps run through the frames in order.
    for (uint32 value : {36u, uint32(frames.size()), uint32(frames.size()), 2u, 2u, 32u, 1u, 6u, 1u})
        Put32(header, value);
    std::string list = "fram";
    for (const std::string& frame : frames)
    {
        // RIFF chunks of odd length need a pad byte, which is not written here. Frames from
        // CursorBytes are 22 + 64 = 86 bytes long, so none is due; a frame of odd size would need
        // one.
        list += "icon";
        Put32(list, uint32(frame.size()));
        list += frame;
    }
    std::string body = "ACONanih";
    Put32(body, uint32(header.size()));
    body += header + "LIST";
    Put32(body, uint32(list.size()));
    body += list;
    std::string out = "RIFF";
    Put32(out, uint32(body.size()));
    return out + body;
}

// The platform cursor's display count is left as it was.
bool IsShown()
{
    // The platform reports the count only after changing it, so it is raised and lowered again: 0
    // goes to 1 and back to 0, shown; -1 goes to 0 and back to -1, hidden.
    win32::ShowCursor(true);
    return win32::ShowCursor(false) >= 0;
}

void Hide()
{
    while (win32::ShowCursor(false) >= 0)
    {
    }
}

int HotSpotX(win32::HCURSOR cursor)
{
    // Reads the frame of the first step, as steps refer to frames by index; -1 stands for no
    // cursor and matches no hot spot used here.
    return cursor ? cursor->frames[cursor->steps.front().frame].hotSpotX : -1;
}

class CursorSystem : public testing::Test
{
protected:
    void SetUp() override
    {
        Fresh();
        m_root = testsupport::MakeTempFolder("cursors");
        m_a = m_root + "/A";
        m_b = m_root + "/B";
        fs::create_directories(m_a + "/cursor");
        fs::create_directories(m_b + "/cursor");
    }
    void TearDown() override
    {
        Fresh();
        // The display count belongs to the platform and outlives the cursor system, so a test that
        // ends hidden would otherwise pass its negative count on to the next.
        while (win32::ShowCursor(true) < 0)
        {
        }
    }
    // Drops both shared objects, each only if it exists, so that every test starts without cached
    // cursors or folders.
    static void Fresh()
    {
        if (CursorSystemImpl::Exists())
            CURSORSYSTEM()->Destroy();
        if (GraphicData::Exists())
            GRAPHICDATA()->Destroy();
        ReleaseRenderCursor();
    }
    void Write(const std::string& folder, const std::string& file, const std::string& bytes)
    {
        testsupport::WriteFile(folder + "/cursor/" + file, bytes);
    }
    WStringList Folders() const { return {ToWide(m_a), ToWide(m_b)}; }

    std::string m_root, m_a, m_b;
};
} // namespace

// Folders in order, ".cur" before ".ani" in each; a file that does not load is passed over.
TEST_F(CursorSystem, LooksUpFilesInFolderOrder)
{
    Write(m_a, "standard.cur", CursorBytes(2, 0));
    Write(m_a, "rotate.cur", "not a cursor");
    Write(m_b, "rotate.cur", CursorBytes(12, 0));
    Write(m_b, "zoomin.ani", AnimatedBytes({CursorBytes(7, 0), CursorBytes(8, 0)}));
    Write(m_a, "zoomout.ani", AnimatedBytes({CursorBytes(9, 0)}));
    Write(m_b, "zoomout.cur", CursorBytes(10, 0));

    ASSERT_TRUE(CURSORSYSTEM()->Initialize(nullptr, Folders()));
    EXPECT_EQ(CURSORSYSTEM()->GetCursor(), 2);
    EXPECT_EQ(HotSpotX(win32::GetCursor()), 2);
    // Id 12 skips the unreadable file in A and takes B's. Id 7 shows the first frame of B's
    // animation. Id 8 has an .ani in A and a .cur in B: the folder order outranks the extension,
    // so 9 is expected, not 10.
    const struct
    {
        int32 id;
        int hotSpot;
    } cases[] = {{12, 12}, {7, 7}, {8, 9}};
    for (const auto& c : cases)
    {
        CURSORSYSTEM()->SetCursor(c.id, false);
        EXPECT_EQ(CURSORSYSTEM()->GetCursor(), c.id);
        EXPECT_EQ(HotSpotX(win32::GetCursor()), c.hotSpot) << "id " << c.id;
    }
    EXPECT_EQ(win32::GetCursor()->frames.size(), 1u);
    CURSORSYSTEM()->SetCursor(7, false);
    EXPECT_EQ(win32::GetCursor()->steps.size(), 2u); // the animated one
}

TEST_F(CursorSystem, LoadsEachFileOnceAndFallsBackToStandard)
{
    Write(m_b, "zoomin.cur", CursorBytes(7, 0));
    CURSORSYSTEM()->Initialize(nullptr, Folders());
    // No standard cursor yet: a missing file only makes the cursor visible.
    EXPECT_EQ(CURSORSYSTEM()->GetCursor(), CursorSystemImpl::kNoCursor);
    // Hidden first, so that the visible cursor below can only come from the SetCursor call.
    Hide();
    CURSORSYSTEM()->SetCursor(6, false);
    EXPECT_EQ(CURSORSYSTEM()->GetCursor(), CursorSystemImpl::kNoCursor);
    EXPECT_TRUE(IsShown());

    CURSORSYSTEM()->SetCursor(7, false);
    win32::HCURSOR zoomin = win32::GetCursor();
    EXPECT_EQ(HotSpotX(zoomin), 7);
    // Cached: gone from the disk, it still shows, and a second request changes nothing.
    fs::remove(m_b + "/cursor/zoomin.cur");
    CURSORSYSTEM()->SetCursor(7, false);
    // Had the repeated request counted as a change, the previous id would now be 7.
    EXPECT_EQ(CURSORSYSTEM()->GetPreviousCursor(), CursorSystemImpl::kNoCursor);

    // Written only after Initialize: asking for id 2 is enough to load it, and from then on it can
    // stand in for missing files.
    Write(m_a, "standard.cur", CursorBytes(2, 0));
    CURSORSYSTEM()->SetCursor(2, false);
    win32::HCURSOR standard = win32::GetCursor();
    CURSORSYSTEM()->SetCursor(7, false);
    EXPECT_EQ(win32::GetCursor(), zoomin);
    // Missing files now take the standard cursor.
    for (int32 id : {6, 19})
    {
        CURSORSYSTEM()->SetCursor(id, false);
        EXPECT_EQ(CURSORSYSTEM()->GetCursor(), id);
        EXPECT_EQ(win32::GetCursor(), standard);
    }
    // Ids without a name change nothing but the previous id.
    for (int32 id : {1, 21, -4})
    {
        CURSORSYSTEM()->SetCursor(id, true);
        // The current id stays 19, while the previous one moves from 6 to 19 even though the
        // request is refused.
        EXPECT_EQ(CURSORSYSTEM()->GetCursor(), 19);
        EXPECT_EQ(CURSORSYSTEM()->GetPreviousCursor(), 19);
    }
    // The shared standard cursor is destroyed once.
    CURSORSYSTEM()->ReleaseCursors();
    // Releasing also takes the cursor off the platform, so no destroyed handle stays selected.
    EXPECT_EQ(win32::GetCursor(), nullptr);
}

TEST_F(CursorSystem, HiddenCursorNeedsForce)
{
    Write(m_a, "standard.cur", CursorBytes(2, 0));
    Write(m_a, "over.cur", CursorBytes(3, 0));
    CURSORSYSTEM()->Initialize(nullptr, Folders());
    // Id 0 hides the cursor. While it is current, an unforced request is ignored altogether:
    // neither the id nor the visibility changes.
    CURSORSYSTEM()->SetCursor(0, false);
    EXPECT_FALSE(IsShown());
    CURSORSYSTEM()->SetCursor(3, false);
    EXPECT_EQ(CURSORSYSTEM()->GetCursor(), 0);
    EXPECT_FALSE(IsShown());
    CURSORSYSTEM()->SetCursor(3, true);
    EXPECT_EQ(CURSORSYSTEM()->GetCursor(), 3);
    EXPECT_EQ(CURSORSYSTEM()->GetPreviousCursor(), 0);
    EXPECT_EQ(HotSpotX(win32::GetCursor()), 3);
    EXPECT_TRUE(IsShown());
}

// The generated sample cursors load, the busy one animated.
TEST_F(CursorSystem, SampleCursorsLoad)
{
    CURSORSYSTEM()->Initialize(nullptr, {ToWide(SKYROUTE_BINARY_DIR "/data/cast")});
    ASSERT_NE(win32::GetCursor(), nullptr);
    EXPECT_EQ(win32::GetCursor()->frames[0].image.width, 32);
    win32::HCURSOR standard = win32::GetCursor();
    for (int32 id : {3, 4})
    {
        CURSORSYSTEM()->SetCursor(id, false);
        // A sample that failed to load would silently show the standard cursor, so a different
        // handle proves that the file was found.
        EXPECT_NE(win32::GetCursor(), standard) << id;
    }
    CURSORSYSTEM()->SetCursor(5, false);
    EXPECT_EQ(win32::GetCursor()->frames.size(), 8u);
}

TEST_F(CursorSystem, RenderCursorDrawsOnlyWhileSwitchedOn)
{
    {
        RecordCapture records;
        GRAPHICDATA()->m_CastFolders = {ToWide(m_a)};
        // A cursor file is no longer enough: the render cursor is cut from the graphic sheet.
        Write(m_a, "standard.cur", CursorBytes(1, 1));
        EXPECT_FALSE(CURSORSYSTEM()->InitializeRenderCursor(nullptr, 640, 480));
        EXPECT_TRUE(RecordCapture::Has("graphic resource not found (cursor/system)"));
    }
    // A 256 x 256 sheet as an uncompressed 24-bit TGA.
    std::string sheet(18, '\0');
    // Type 2 is uncompressed true colour. Bytes 13 and 15 are the high bytes of width and height,
    // so a 1 in each gives 256; byte 16 holds the bits per pixel.
    sheet[2] = 2;
    sheet[13] = 1;
    sheet[15] = 1;
    sheet[16] = 24;
    sheet.append(256 * 256 * 3, '\x40');
    testsupport::WriteFile(m_a + "/system/cursor.tga", sheet);
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    ASSERT_TRUE(CURSORSYSTEM()->InitializeRenderCursor(nullptr, 640, 480));
    Cursor* cursor = CURSORSYSTEM()->GetRenderCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetFlags(), 4u);
    // The cursor starts in the middle of the 640 x 480 area.
    EXPECT_EQ(cursor->GetX(), 320);
    EXPECT_EQ(cursor->GetY(), 240);
    EXPECT_EQ(cursor->GetImageLeft(), 310); // less the sheet image's hot spot (10, 6)
    EXPECT_EQ(cursor->GetImageTop(), 234);

    CURSORSYSTEM()->DrawRenderCursor(10, 20);
    EXPECT_EQ(cursor->GetDrawCount(), 0u);
    CURSORSYSTEM()->SetRenderCursor(true);
    CURSORSYSTEM()->DrawRenderCursor(10, 20);
    EXPECT_EQ(cursor->GetDrawCount(), 1u);
    EXPECT_EQ(cursor->GetX(), 10);
    // Bounds: the right and bottom edges are outside.
    CURSORSYSTEM()->DrawRenderCursor(640, 479);
    // Each axis is checked by itself: x 640 is refused and keeps 10, while y 479, the last row, is
    // taken.
    EXPECT_EQ(cursor->GetX(), 10);
    EXPECT_EQ(cursor->GetY(), 479);
    // Moves are relative: from (10, 479) this would reach (-1, 480), outside on both axes. The
    // next one lands on x 0, which is still inside.
    EXPECT_FALSE(cursor->Move(0, -11, 1));
    EXPECT_TRUE(cursor->Move(0, -10, 0));
    EXPECT_EQ(cursor->GetX(), 0);
    CURSORSYSTEM()->SetRenderCursor(false);
    CURSORSYSTEM()->DrawRenderCursor(5, 5);
    // The two draws made while switched on count, including the one with x out of bounds; the last
    // call adds nothing.
    EXPECT_EQ(cursor->GetDrawCount(), 2u);
}

TEST(NiCursorShow, CountsUpAndDown)
{
    NiRefPtr<NiCursor> cursor = new NiCursor(nullptr, NiCursor::Rect{0, 10, 0, 10});
    cursor->Show(true);
    cursor->Show(true);
    // The count runs 1, 2, 1, 0, and Show answers the new value. Here 0 already means hidden,
    // whereas the platform cursor is still shown at 0.
    EXPECT_EQ(cursor->Show(false), 1);
    EXPECT_TRUE(cursor->IsVisible());
    EXPECT_EQ(cursor->Show(false), 0);
    EXPECT_FALSE(cursor->IsVisible());
}
