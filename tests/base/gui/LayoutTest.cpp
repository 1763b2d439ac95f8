// Style defaults from the data objects and windows built from layout tables: finding the
// table and the textures, rows, grids, colours, parents, cut numbers, refused and damaged
// tables.
#include "GuiTestSupport.h"

#include <cstring>
#include <filesystem>

#include "../../support/DamageSweep.h"
#include "../../support/TestSupport.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/Picture.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/DataImpl.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

using namespace guitest;

namespace
{
// Turns a narrow test path into the WString that the gui, data and language code takes.
WString Sys(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

// ASCII text as a UTF-16LE file with its byte-order mark.
std::vector<uint8_t> Utf16(const std::string& text)
{
    // FF FE is the little-endian byte-order mark, so the bytes pushed below must come low half
    // first.
    std::vector<uint8_t> bytes{0xFF, 0xFE};
    for (char c : text)
    {
        // Right for ASCII only: the character becomes the low byte and the high byte is zero, so
        // 'T' is written as 54 00.
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
    }
    return bytes;
}

// Makes the parent folders first, so a test can write to a nested path without preparing it.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The string is built from iterators and not from a C string, because UTF-16 text is full of
    // zero bytes that would otherwise end it early.
    testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// The 18 columns of the placement tests. Cells are matched by position, so a row must keep its
// empty cells up to its last filled one. A row may stop short: the box row of the grid table has
// 17 cells and is still placed.
const char* const kHeader = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|UVPosX|UVPosY|PixelSizeX|PixelSizeY|"
                            "UVSizeX|UVSizeY|VecNumX|VecNumY|VecUVOffsetX|VecUVOffsetY|VecPixelOffsetX|"
                            "VecPixelOffsetY\n";

// Gives each test its own temporary folder, with tables under init/menu, textures under cast and
// texts under text, and points the test application at it. The usual order is Table to write and
// index a layout, Load to build it, then Named and Rect to look at the result.
class LayoutTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        // The size counts twice: it is the rectangle of a root container, and it names the
        // 1024x768 folders whose tables and textures win over the general ones.
        application.width = 1024;
        application.height = 768;
        GuiFixture::SetUp();
        m_folder = testsupport::MakeTempFolder("layout");
        application.cast = {Sys(m_folder + "/cast")};
        IndexMenus();
    }
    void TearDown() override
    {
        // The data, style and language objects are shared singletons that would outlive the test.
        // Exists is asked first because many tests never use the data or the language.
        if (DataImpl::Exists())
            DATA()->Destroy();
        // Without this, a style written by one test, such as the grey text colour of the colour
        // test, would still hold in the next one.
        gui::StdValues::Instance()->Destroy();
        if (LanguageImpl::Exists())
            LANGUAGE()->Destroy();
        GuiFixture::TearDown();
    }
    // Replaces the whole index instead of adding to it, so a table deleted since the last call is
    // no longer found. The general folder is listed before the resolution folder, yet the
    // resolution's table is the one that wins.
    void IndexMenus()
    {
        application.menu = FileIndex(u"");
        application.menu.SetFolders({Sys(m_folder + "/init/menu"), Sys(m_folder + "/init/menu/1024x768")});
        application.menu.Build();
    }
    // Writes a table and indexes the menu folders again, as a start of the program would.
    void Table(const std::string& relative, const std::string& text)
    {
        WriteBytes(m_folder + "/" + relative, Utf16(text));
        IndexMenus();
    }
    // A one-byte file, for cases where only its presence counts or where it must fail as a table.
    // It does not index the menu folders, so a test that puts one there calls IndexMenus itself.
    void File(const std::string& relative) { WriteBytes(m_folder + "/" + relative, {0}); }
    // Builds a layout by its name without folder or extension. The result belongs to m_root, so
    // callers must not delete it, and a further Load frees the former tree together with every
    // pointer taken from it. A refused layout leaves m_root empty.
    gui::Container* Load(const std::string& layout)
    {
        m_root.reset(gui::LoadContainer(nullptr, ToWString16(std::u16string(layout.begin(), layout.end())), true));
        return m_root.get();
    }
    // Both name and type must match, which is how a text and a picture of the same name are told
    // apart. Gives null without a loaded layout as well as without a match.
    gui::Component* Named(const char16_t* name, int32 type) const
    {
        return m_root ? m_root->Find(name, type, false, false) : nullptr;
    }
    // Writes the rectangle as "x,y WxH". The position is that on the screen, with the parents'
    // offsets added: a cell at 10 in a box at 100 reads 110.
    std::string Rect(const gui::Component* c) const
    {
        return std::to_string(c->GetPixelX()) + "," + std::to_string(c->GetPixelY()) + " " +
            std::to_string(c->GetPixelWidth()) + "x" + std::to_string(c->GetPixelHeight());
    }

    std::string m_folder;
    std::unique_ptr<gui::Container> m_root;
};

TEST_F(LayoutTest, HeaderOnlyGivesTheBareRoot)
{
    Table("init/menu/empty.txt", kHeader);
    gui::Container* root = Load("empty");
    // No rows is still a valid layout. The non-null root is what tells it from a refused table.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Narrow(root->GetName()), "empty");
    EXPECT_TRUE(root->GetChildren().empty());
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_FLOAT_EQ(root->GetRelX(), 0.0f);
    EXPECT_FLOAT_EQ(root->GetRelWidth(), 1.0f);
    EXPECT_EQ(Rect(root), "0,0 1024x768");

    // A given root keeps its identity and takes the layout as owner name.
    gui::Container given(nullptr, gui::Container::TYPE);
    // Hidden beforehand, so that the visibility checked at the end can only come from loading.
    given.SetVisible(false);
    // Called directly and not through Load, because m_root would take ownership of this stack
    // object and delete it.
    EXPECT_EQ(gui::LoadContainer(&given, u"empty", true), &given);
    EXPECT_EQ(Narrow(given.GetOwnerName()), "empty");
    EXPECT_TRUE(given.IsVisible());
}

TEST_F(LayoutTest, RefusedLayoutsGiveNull)
{
    // The first two tables each lack one column, Type or Name; the single zero byte of binary.txt
    // holds no table at all.
    Table("init/menu/nokind.txt", "Parent|Name|Texture\n|a|\n");
    Table("init/menu/nonames.txt", "Type|Parent|Texture\nText||\n");
    File("init/menu/binary.txt");
    std::filesystem::create_directories(m_folder + "/init/menu/folder.txt");
    // The last Table call indexed the folders before binary.txt and folder.txt existed.
    IndexMenus();
    for (const char* layout : {"", "absent", "nokind", "nonames", "binary"})
        EXPECT_EQ(Load(layout), nullptr) << layout;

    gui::Container given(nullptr, gui::Container::TYPE);
    EXPECT_EQ(gui::LoadContainer(&given, u"nokind", true), nullptr);
    // A refusal leaves the caller's container without half-built children.
    EXPECT_TRUE(given.GetChildren().empty());
    // A folder where the table should be.
    EXPECT_EQ(gui::LoadContainerTable(Sys(m_folder + "/init/menu/folder.txt"), nullptr, u"folder", {}, false, true),
              nullptr);

    // Without the application there is no screen and no folder.
    host.application = nullptr;
    // The table is valid and gets indexed even now, since IndexMenus fills the fixture's own
    // application object and not the host's pointer. The null below therefore comes from the
    // missing application.
    Table("init/menu/empty.txt", kHeader);
    EXPECT_EQ(Load("empty"), nullptr);
    // Put back so that the tear-down meets the same host as the set-up.
    host.application = &application;
}

TEST_F(LayoutTest, ResolutionFolderWinsOverTheGeneralOne)
{
    Table("init/menu/win.txt", "Type|Parent|Name|Texture\nText||general|\n");
    Table("init/menu/1024x768/win.txt", "Type|Parent|Name|Texture\nText||special|\n");
    IndexMenus();
    ASSERT_NE(Load("win"), nullptr);
    EXPECT_NE(Named(u"special", gui::Text::TYPE), nullptr);
    EXPECT_EQ(Named(u"general", gui::Text::TYPE), nullptr);

    // With the special table gone from disk and index, the same name falls back to the general
    // one.
    std::filesystem::remove(m_folder + "/init/menu/1024x768/win.txt");
    IndexMenus();
    ASSERT_NE(Load("win"), nullptr);
    EXPECT_NE(Named(u"general", gui::Text::TYPE), nullptr);
}

TEST_F(LayoutTest, RowsPlaceSizeAndRepeat)
{
    // Beside the plain box and the 3 x 2 grid, the rows probe the edges: a 1 x 1 vector, a count
    // of 0, a count that is no number, half a relative position, and relative values within a
    // parent.
    Table("init/menu/grid.txt", std::string(kHeader) +
                                    "Container||box||100|50|||400|300|||||||\n"
                                    "Picture_Vector|box|slot||10|20|||30|30|||3|2|||40|50\n"
                                    "Picture_Vector|box|single||0|0|||5|5|||1|1||||\n"
                                    "Picture_Vector|box|none||0|0|||5|5|||0|2||||\n"
                                    "Picture_Vector|box|word||0|0|||5|5|||abc|2||||\n"
                                    "Layer||half||7|9|0.5||8|8|0.25|0.5||||||\n"
                                    "Text|box|rel||0|0|0.5|0.25|||0.5|0.5||||||\n"
                                    "Button||skipped||0|0|||1|1|||||||\n");
    ASSERT_NE(Load("grid"), nullptr);
    const auto* box = static_cast<gui::Container*>(Named(u"box", gui::Container::TYPE));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Rect(box), "100,50 400x300");

    // Copy (x, y) of the 3 x 2 grid sits at (10 + 40x, 20 + 50y) within the box.
    const char* names[] = {"slot_0_0", "slot_1_0", "slot_2_0", "slot_0_1", "slot_1_1", "slot_2_1"};
    for (int i = 0; i < 6; ++i)
    {
        // The names run along x first, so i = 4 is column 1 of row 1, slot_1_1.
        const int x = i % 3, y = i / 3;
        // The end pointer relies on every name here being exactly eight characters long.
        gui::Component* slot = Named(ToWString16(std::u16string(names[i], names[i] + 8)).c_str(), gui::Picture::TYPE);
        ASSERT_NE(slot, nullptr) << names[i];
        EXPECT_EQ(slot->GetParent(), box);
        EXPECT_EQ(Rect(slot), std::to_string(110 + 40 * x) + "," + std::to_string(70 + 50 * y) + " 30x30");
        int32 vx = 0, vy = 0;
        EXPECT_TRUE(slot->GetVectorSize(vx, vy));
        // Two small numbers are folded into one check: 3 columns and 2 rows give 32, and likewise
        // column 2 of row 1 gives 21 below.
        EXPECT_EQ(vx * 10 + vy, 32);
        EXPECT_EQ(slot->m_iVectorIndexX * 10 + slot->m_iVectorIndexY, x * 10 + y);
    }
    // Later rows lie over earlier ones.
    EXPECT_EQ(Narrow(box->GetChildren().back()->GetName()), "slot_0_0");

    // A 1 x 1 vector keeps its plain name, without the _0_0 that the copies of a larger grid
    // carry.
    gui::Component* single = Named(u"single", gui::Picture::TYPE);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->m_iVectorSizeX * 10 + single->m_iVectorSizeY, 11);
    EXPECT_EQ(single->m_iVectorIndexX, 0);
    // A count of 0, written or read from "abc", makes no copies. The whole tree is searched by
    // prefix, so that numbered names such as none_0_0 would be caught too.
    for (const char16_t* prefix : {u"none", u"word"})
    {
        gui::ComponentList all;
        m_root->CollectByType(all, gui::Picture::TYPE);
        for (gui::Component* c : all)
            EXPECT_NE(c->GetName().rfind(prefix, 0), 0u) << Narrow(c->GetName());
    }
    // UVPosX without UVPosY: placed by pixels, sized relatively.
    gui::Component* half = Named(u"half", gui::Container::TYPE);
    ASSERT_NE(half, nullptr);
    // The lone 0.5 in UVPosX is ignored for want of its partner. The size has both relative cells,
    // which beat the 8 x 8 pixels: 0.25 * 1024 = 256 and 0.5 * 768 = 384.
    EXPECT_EQ(Rect(half), "7,9 256x384");
    gui::Component* rel = Named(u"rel", gui::Text::TYPE);
    ASSERT_NE(rel, nullptr);
    // Relative values refer to the parent, not the screen: 100 + 0.5 * 400 = 300 and 50 + 0.25 *
    // 300 = 125, with half the box as size.
    EXPECT_EQ(Rect(rel), "300,125 200x150");
    EXPECT_EQ(Named(u"skipped", gui::Container::TYPE), nullptr);
}

// A layout saved with CRLF line ends places every row as its LF copy does: the last column
// (the vector's offset here, the texture in the second table) is not lost to the carriage return.
TEST_F(LayoutTest, CrlfLineEndsReadAsLf)
{
    // Every row ends in a line feed as its last character; the insertion below depends on it.
    const std::string rows[] = {std::string(kHeader),
                                "Container||box||100|50|||400|300|||||||\n",
                                "Picture_Vector|box|slot||10|20|||30|30|||3|2|||40|50\n",
                                "Picture|box|plain||5|5|0.5||8|8||||||||\n"};
    std::vector<std::string> placed[2];
    for (int crlf = 0; crlf < 2; ++crlf)
    {
        std::string text;
        // The loop takes each row by value because insert changes it. Inserting at size - 1 puts
        // the carriage return just before the line feed.
        for (std::string row : rows)
            text += crlf ? row.insert(row.size() - 1, "\r") : row;
        Table("init/menu/grid.txt", text);
        ASSERT_NE(Load("grid"), nullptr);
        gui::ComponentList all;
        m_root->CollectByType(all, gui::Container::TYPE);
        m_root->CollectByType(all, gui::Picture::TYPE);
        for (const gui::Component* c : all)
            placed[crlf].push_back(Narrow(c->GetName()) + " " + Rect(c));
    }
    // Names are compared along with rectangles, and in collecting order, so a lost, renamed or
    // reordered component shows up as well.
    EXPECT_EQ(placed[1], placed[0]);
    // The grid spreads along its offsets rather than stacking on its first cell.
    ASSERT_NE(Named(u"slot_2_1", gui::Picture::TYPE), nullptr);
    // The tree still loaded is the CRLF one from the second pass. Cell (2, 1) sits at 100 + 10 + 2
    // * 40 = 190 and 50 + 20 + 50 = 120.
    EXPECT_EQ(Rect(Named(u"slot_2_1", gui::Picture::TYPE)), "190,120 30x30");

    // A texture in the last column is found by its name, not by the name and the return.
    File("cast/menu/textured/back.tga");
    // Spelled with backslashes, as the loader puts the name together from cast folder, menu,
    // layout name and texture cell.
    const WString path = application.cast.front() + u"\\menu\\textured\\back.tga";
    textures.files = {Narrow(path)};
    Table("init/menu/textured.txt", "Type|Parent|Name|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|Texture\r\n"
                                    "Picture||back|0|0|10|10|back\r\n");
    ASSERT_NE(Load("textured"), nullptr);
    const auto* back = static_cast<gui::Picture*>(Named(u"back", gui::Picture::TYPE));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetTexture(), nullptr);
    EXPECT_TRUE(back->GetTexture()->HasName(path));
}

TEST_F(LayoutTest, ParentsAreEarlierContainersElseTheRoot)
{
    // Rows are read from top to bottom. The orphan names its parent one row too early and so lands
    // on the root, while the child, after that row, finds it.
    Table("init/menu/tree.txt", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                                "Text|later|orphan||1|2|100|16\n"
                                "Container||later||10|10|100|100\n"
                                "Text|later|child||1|2|60|20\n"
                                "Picture|later|icon||1|2|5|5\n"
                                "Text|nothing|lost||3|4|5|5\n"
                                "Text|tree|top||5|6|5|5\n");
    // The folder column must equal the layout's name. The icon has a text but an empty hint;
    // orphan and lost have no entry at all.
    WriteBytes(m_folder + "/text/en.txt", Utf16("folder\tlabel\ttextual\thint\n"
                                                "tree\tchild\tChild text\tChild hint\n"
                                                "tree\ticon\tIcon text\t\n"));
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
    ASSERT_NE(Load("tree"), nullptr);
    const gui::Component* later = Named(u"later", gui::Container::TYPE);
    gui::Component* child = Named(u"child", gui::Text::TYPE);
    EXPECT_EQ(Named(u"orphan", gui::Text::TYPE)->GetParent(), m_root.get());
    EXPECT_EQ(child->GetParent(), later);
    // The position in the row counts from the parent: 10 + 1 and 10 + 2.
    EXPECT_EQ(Rect(child), "11,12 60x20");
    EXPECT_EQ(Named(u"lost", gui::Text::TYPE)->GetParent(), m_root.get());
    // The root itself can be named as parent.
    EXPECT_EQ(Named(u"top", gui::Text::TYPE)->GetParent(), m_root.get());

    // Texts and tooltips come from the layout's language folder; a missing entry gives
    // the name as text and no tooltip.
    EXPECT_EQ(Narrow(child->GetText()), "Child \ntext"); // wrapped at its own width
    EXPECT_EQ(Narrow(child->GetTooltip()), "Child hint");
    EXPECT_EQ(Narrow(Named(u"orphan", gui::Text::TYPE)->GetText()), "orphan");
    EXPECT_FALSE(Named(u"orphan", gui::Text::TYPE)->HasTooltip());
    EXPECT_EQ(Narrow(Named(u"icon", gui::Picture::TYPE)->GetAltText()), "Icon text");
    EXPECT_TRUE(Named(u"lost", gui::Text::TYPE)->GetAltText().empty());

    // In debug mode a missing text shows where it is missing.
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, true));
    manager->m_bDebug = true;
    // Texts are taken over while loading, so the layout is built again. That frees the components
    // behind child and later, which is why they are looked up anew.
    ASSERT_NE(Load("tree"), nullptr);
    EXPECT_EQ(Narrow(Named(u"lost", gui::Text::TYPE)->GetTooltip()), "tree\\[lost]");
    EXPECT_EQ(Narrow(Named(u"later", gui::Container::TYPE)->GetTooltip()), "[later]"); // containers as usual
}

TEST_F(LayoutTest, NumbersAreCutToTheirColumnsWidth)
{
    // Reading skips leading blanks and stops at the first character that does not fit. "1e2" is
    // thus 1 as an integer but 100 as a float, and "1e" stays 1 in both. The digits kept from the
    // longest cell still fit an int64.
    const struct
    {
        const char* cell;
        int64 integer;
        float number;
    } cells[] = {
        {"12", 12, 12.0f}, {"  -7x", -7, -7.0f}, {"+3", 3, 3.0f}, {"", 0, 0.0f}, {"abc", 0, 0.0f},
        {"0.25", 0, 0.25f}, {"1e2", 1, 100.0f}, {"1e", 1, 1.0f}, {".5", 0, 0.5f}, {"-", 0, 0.0f},
        {"99999999999999999999999", 999999999999999999, 1e23f}, // digits past the limit are dropped
    };
    for (const auto& c : cells)
    {
        const WString cell(c.cell, c.cell + std::strlen(c.cell));
        EXPECT_EQ(gui::ParseLayoutInteger(cell), c.integer) << c.cell;
        EXPECT_FLOAT_EQ(gui::ParseLayoutFloat(cell), c.number) << c.cell;
    }

    // Positions are cut to signed 16 bits and sizes to unsigned 16 bits: 40000 becomes 40000 -
    // 65536 = -25536, 65536 becomes 0 and -1 becomes 65535. In the second row the x stands in the
    // width column.
    Table("init/menu/cut.txt", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                               "Container||wide||40000|0|65536|-1\n"
                               "Container||blank||||x|\n");
    ASSERT_NE(Load("cut"), nullptr);
    // (Relative positions come back as trunc(value + 0.5), so -25536 returns as -25535.)
    EXPECT_EQ(Rect(Named(u"wide", gui::Container::TYPE)), "-25535,0 0x65535");
    EXPECT_EQ(Rect(Named(u"blank", gui::Container::TYPE)), "0,0 0x0");
}

TEST_F(LayoutTest, TextRowsTakeTheirColourCell)
{
    // A grey that no cell below spells out, so the style's colour cannot be mistaken for one read
    // from a table.
    STDVALUES()->m_kTextColor = {0.5f, 0.5f, 0.5f, 1.0f};
    // Two hex digits each for red, green, blue and alpha, divided by 255: 80 is 128 / 255 =
    // 0.501961. Missing digits leave colours at 0 and alpha at 1. In "zz1" the 1 is the high digit
    // of green, so 16 / 255 = 0.0627451.
    Table("init/menu/colours.txt", "Type|Parent|Name|Texture|Color\n"
                                   "Text||red||ff0000\n"
                                   "Text||empty||\n"
                                   "Text||upper||00FF0080\n"
                                   "Text||long||0000ff40ffffff\n"
                                   "Text||odd||zz1\n");
    Table("init/menu/plain.txt", "Type|Parent|Name|Texture\nText||plain|\n");
    ASSERT_NE(Load("colours"), nullptr);
    const struct
    {
        const char16_t* name;
        const char* colour;
    } cases[] = {
        {u"red", "(1 0 0 1)"},
        {u"empty", "(0 0 0 1)"},
        {u"upper", "(0 1 0 0.501961)"},
        {u"long", "(0 0 1 0.25098)"},  // characters past the eighth are ignored
        {u"odd", "(0 0.0627451 0 1)"}, // other characters count as 0 but keep their place
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(Named(c.name, gui::Text::TYPE)->GetColor()), c.colour) << Narrow(c.name);

    ASSERT_NE(Load("plain"), nullptr);
    // The style's colour applies when the table has no Color column. An empty cell in an existing
    // column gives opaque black instead, as the case "empty" shows.
    EXPECT_EQ(Describe(Named(u"plain", gui::Text::TYPE)->GetColor()), "(0.5 0.5 0.5 1)");
}

TEST_F(LayoutTest, TexturesComeFromTheLayoutsFolders)
{
    const std::string cast = "cast/menu/";
    // The same name lies in both folders, so the path that gets loaded tells which one is searched
    // first.
    File(cast + "1024x768/tex/both.tga");
    File(cast + "tex/both.tga");
    File(cast + "tex/general.tga");
    // The first texture cell carries a folder and a .png ending. Both are dropped: the file is
    // looked up by its bare name as .tga in the layout's own folders.
    Table("init/menu/tex.txt", "Type|Parent|Name|Texture|TextureOffsetX|TextureOffsetY|TextureScaleX|TextureScaleY\n"
                               "Picture||both|art\\both.png|0.5|0|1|1\n"
                               "Picture||general|general|||||\n"
                               "Picture||missing|missing|0|0|1|1\n"
                               "ScrollBar||bar|missing|0|0|1|1\n"
                               "Container||frame|general|0|0|1|1\n");
    const WString castFolder = application.cast.front();
    const std::string resolutionPath = Narrow(castFolder + u"\\menu\\1024x768\\tex\\both.tga");
    const std::string generalPath = Narrow(castFolder + u"\\menu\\tex\\general.tga");
    const std::string missingPath = Narrow(castFolder + u"\\menu\\tex\\missing.tga");
    textures.files = {resolutionPath, generalPath};
    ASSERT_NE(Load("tex"), nullptr);

    const auto* both = static_cast<gui::Picture*>(Named(u"both", gui::Picture::TYPE));
    ASSERT_NE(both->GetTexture(), nullptr);
    EXPECT_TRUE(both->GetTexture()->HasName(castFolder + u"\\menu\\1024x768\\tex\\both.tga"));
    // Offset and scale are fractions of the 64 pixel texture: 0.5 * 64 = 32 and 1 * 64 = 64.
    EXPECT_EQ(Describe(*both->GetTextureRect()), "(32 0 64 64)");
    // Present but empty offset and scale cells read as 0.
    const auto* general = static_cast<gui::Picture*>(Named(u"general", gui::Picture::TYPE));
    ASSERT_NE(general->GetTexture(), nullptr);
    EXPECT_EQ(Describe(*general->GetTextureRect()), "(0 0 0 0)");
    // A missing picture texture is not even tried; a scroll bar part tries the last candidate.
    EXPECT_EQ(static_cast<gui::Picture*>(Named(u"missing", gui::Picture::TYPE))->GetTexture(), nullptr);
    EXPECT_EQ(static_cast<gui::Picture*>(Named(u"bar", gui::Picture::TYPE))->GetTexture(), nullptr);
    // The one attempt at the missing file is the scroll bar's. The container row names the general
    // texture too, but adds no second load of it.
    EXPECT_EQ(textures.loads, (std::vector<std::string>{resolutionPath, generalPath, missingPath}));

    EXPECT_EQ(gui::GetLayoutTextureFolders(u"", u"tex"), (WStringList{castFolder + u"\\menu\\tex"}));
}

// Damaged copies of a table never crash the loader or read past it; what it refuses is null.
TEST_F(LayoutTest, DamagedTablesAreRefusedOrLoaded)
{
    // One row each of a container, a grid and a relatively placed text, so that damage can hit
    // counts, offsets, fractions and parent names.
    const std::vector<uint8_t> table = Utf16(std::string(kHeader) + "Container||box||100|50|||400|300|||||||\n"
                                             "Picture_Vector|box|slot|x.tga|10|20|||30|30|||3|2|||40|50\n"
                                             "Text|box|label||0|0|0.5|0.25|||0.5|0.5||||||\n");
    const std::string path = m_folder + "/damaged.txt";
    size_t refused = 0;
    const size_t cases = testsupport::RunDamageSweep(
        table, {}, [&](const testsupport::DamageCase&, const std::vector<uint8_t>& bytes) {
            WriteBytes(path, bytes);
            // Loads by path and so needs no new index for each case. The unique_ptr frees whatever
            // tree a damaged table still yields before the next case.
            std::unique_ptr<gui::Container> root(
                gui::LoadContainerTable(Sys(path), nullptr, u"damaged", {Sys(m_folder + "/cast")}, true, true));
            if (!root)
                ++refused;
        });
    // Keeps the test from passing on a sweep that ran hardly any cases, or on a loader that
    // refused none of them.
    EXPECT_GT(cases, 100u);
    EXPECT_GT(refused, 0u);
    std::printf("layout table sweep: %zu cases, %zu refused\n", cases, refused);
}

// Adds a small data folder to the layout fixture and starts the data system on it. Each test calls
// UseData first and then Load on the style values, which reads the object stdvalues from
// menucontrollers or its resolution folder.
class StdValuesTest : public LayoutTest
{
protected:
    // The sample data's parameter types with the given entries.
    void UseData(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        const std::string types = testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/datatypes.ini");
        testsupport::WriteFile(m_folder + "/data/datatypes.ini", types);
        for (const auto& [relative, text] : entries)
        {
            std::filesystem::create_directories(std::filesystem::path(m_folder + "/data/" + relative).parent_path());
            testsupport::WriteFile(m_folder + "/data/" + relative, text);
        }
        // The host with the fill functions is installed before the data system is set up and reads
        // its objects in Init.
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(Sys(m_folder));
        // Scan and type paths are relative to the root folder set above, so both lead to the data
        // folder just written.
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        ASSERT_TRUE(data->Init());
    }
};

TEST_F(StdValuesTest, WithoutDataTheBuiltInValuesStay)
{
    UseData({});
    gui::StdValues* values = STDVALUES();
    // False tells that no object was found; the values checked below are then the built-in ones.
    EXPECT_FALSE(values->Load());
    EXPECT_EQ(values->GetTextAlignmentFlags(), 76u);
    EXPECT_EQ(Narrow(values->GetFont()), "Arial");
    EXPECT_EQ(values->m_uFontSize, 10);
    EXPECT_EQ(Describe(values->m_kTextColor), "(0 0 0 1)");
    EXPECT_EQ(values->m_uTimeMovingIn, 12);
    EXPECT_EQ(values->m_uComponentResizeTime, 7);
    EXPECT_EQ(values->m_uBlinkInterval, 50u);
}

TEST_F(StdValuesTest, TheResolutionsObjectWinsAndMissingKeysKeepDefaults)
{
    // The two objects overlap only in the font size. Font and moving-out time stand in the general
    // one alone, which shows whether the objects are merged.
    UseData({{"menucontrollers/stdvalues.ini", "guifont = Verdana\nguifontsize = 20\nguitimemovingout = 1000\n"},
             {"menucontrollers/1024x768/stdvalues.ini",
              "guifontsize = 14\nguitimemovingin = 500\nguitextcolorr = 0.5\nguitextalignment = noclip\n"
              "guitextalignmenthor = right\nguistartposmoveingin = 1, 2, 3\nguiblinkinterval = 7\n"}});
    gui::StdValues* values = STDVALUES();
    EXPECT_TRUE(values->Load());
    EXPECT_EQ(values->m_uFontSize, 14);
    EXPECT_EQ(Narrow(values->GetFont()), "Arial"); // the general object is not consulted
    // Times are divided by 20 on reading: 500 becomes 25, and 1000 becomes 50 further down. The
    // blink interval is taken as written, 7.
    EXPECT_EQ(values->m_uTimeMovingIn, 25);
    // The built-in value, although the general object says 1000.
    EXPECT_EQ(values->m_uTimeMovingOut, 12);
    // Only red is given; green, blue and alpha keep their defaults one by one.
    EXPECT_EQ(Describe(values->m_kTextColor), "(0.5 0 0 1)");
    EXPECT_EQ(values->GetTextAlignmentFlags(), 16u + 4u + 128u);
    EXPECT_FLOAT_EQ(values->m_afStartPosMovingIn[2], 3.0f);
    EXPECT_EQ(values->m_uBlinkInterval, 7u);

    // At another resolution the general object holds.
    application.width = 640;
    // A fresh instance starts from the built-in values again; the old one would still carry the 14
    // and the 25 read before.
    gui::StdValues::Instance()->Destroy();
    values = STDVALUES();
    EXPECT_TRUE(values->Load());
    EXPECT_EQ(Narrow(values->GetFont()), "verdana"); // the data system lower-cases its values
    EXPECT_EQ(values->m_uFontSize, 20);
    EXPECT_EQ(values->m_uTimeMovingOut, 50);
}

TEST_F(StdValuesTest, TheSampleDataGivesArial16)
{
    // Copies the project's own sample file, so a change to that file has to be matched here.
    UseData({{"menucontrollers/stdvalues.ini",
              testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menucontrollers/stdvalues.ini")}});
    gui::StdValues* values = STDVALUES();
    EXPECT_TRUE(values->Load());
    // The small first letter shows that the name was read from the data; the built-in one is
    // "Arial".
    EXPECT_EQ(Narrow(values->GetFont()), "arial");
    EXPECT_EQ(values->m_uFontSize, 16);
    EXPECT_EQ(values->GetTextAlignmentFlags(), 76u);
}
} // namespace
