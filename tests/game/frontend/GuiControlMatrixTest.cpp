// The vector and grid helpers on real layout tables: the copies in index order per direction,
// the refusals with and without their records, the lone 1 x 1 copy, the button row, and the
// grid measured from placeholders that are gone afterwards.
#include "FrontendFixture.h"

#include <algorithm>

#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiControlMatrix.h"

using namespace frontendtest;
using guitest::Narrow;

namespace
{
// Checks the helpers that collect the copies of a layout vector into a list and set up a
// scrollable list's grid. A test writes table rows under this header, loads them into an otherwise
// empty window and calls InitGuiVector or InitGuiGrid on it. It then compares the returned flag,
// the names or measures found and the records written. Records are cleared after loading, so what
// is counted comes from the helper call and not from the layout.
const char* const kMatrixHeader = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|VecNumX|VecNumY|"
                            "VecUVOffsetX|VecUVOffsetY|VecPixelOffsetX|VecPixelOffsetY\n";

// Adds no controls and no move controllers of its own, so the window's controls come from the
// table. Its name "matrix" is also the name of the table the fixture writes.
class MatrixWindow : public GuiAppContainer
{
public:
    MatrixWindow() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"matrix") {}
    bool BuildControls() override { return true; }
    void CreateMoveControllers() override {}
};

class ControlMatrixTest : public FrontendFixture
{
protected:
    // The fixture owns the returned window, and the next call destroys it, so a pointer from an
    // earlier call must not be used afterwards.
    MatrixWindow* Window(const std::string& rows)
    {
        Table("matrix", std::string(kMatrixHeader) + rows);
        window = std::make_unique<MatrixWindow>();
        EXPECT_TRUE(window->LoadGuiLayer(false));
        records.Texts().clear();
        return window.get();
    }
    // Counts only records holding one of two phrases from the helper's own messages, so a record
    // of another origin, such as a failed lookup, does not change the number.
    int HelperRecords() const
    {
        return static_cast<int>(std::count_if(records.Texts().begin(), records.Texts().end(), [](const auto& text) {
            return text.find("dim in both") != std::string::npos || text.find("only vectors") != std::string::npos;
        }));
    }
    std::unique_ptr<MatrixWindow> window;
};

// A missing element appears as "null" in the comparison instead of crashing the test.
template <class T>
std::vector<std::string> Names(const STDvector<T*>& elements)
{
    std::vector<std::string> names;
    for (const T* element : elements)
        names.push_back(element ? Narrow(element->GetName()) : "null");
    return names;
}
} // namespace

TEST_F(ControlMatrixTest, VectorsGiveTheirCopiesInIndexOrderAlongOneDirection)
{
    struct Case
    {
        const char* what;
        const char* row;
        bool alongX;
        bool built;
        std::vector<std::string> names;
        const char* record; // the helper's own record, if any
    };
    // Copies are named by x and then y, so a row counts up in the first number and a column in the
    // second. A 1 x 1 vector has one control with the bare name "cell", which is accepted in
    // either direction. The last two rows are refused silently: a plain text named "cell_0_0" does
    // not pass for a vector.
    const Case cases[] = {
        {"4 x 1 along x", "Text_Vector||cell||0|0|20|10|4|1|||25|0\n", true, true,
         {"cell_0_0", "cell_1_0", "cell_2_0", "cell_3_0"}, nullptr},
        {"1 x 4 along y", "Text_Vector||cell||0|0|20|10|1|4|||0|12\n", false, true,
         {"cell_0_0", "cell_0_1", "cell_0_2", "cell_0_3"}, nullptr},
        {"4 x 1 along y", "Text_Vector||cell||0|0|20|10|4|1|||25|0\n", false, false, {},
         "only vectors with 1 colum are allowed here!"},
        {"1 x 4 along x", "Text_Vector||cell||0|0|20|10|1|4|||0|12\n", true, false, {},
         "only vectors with 1 row are allowed here!"},
        {"1 x 1 along x", "Text_Vector||cell||0|0|20|10|1|1|||0|0\n", true, true, {"cell"}, nullptr},
        {"1 x 1 along y", "Text_Vector||cell||0|0|20|10|1|1|||0|0\n", false, true, {"cell"}, nullptr},
        {"a plain text of the first copy's name", "Text||cell_0_0||0|0|20|10||||||\n", true, false, {}, nullptr},
        {"no first copy", "Text||other||0|0|20|10||||||\n", true, false, {}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MatrixWindow* w = Window(c.row);
        STDvector<gui::Text*> texts;
        // The last argument is false, so the copies keep their place among the window's children.
        EXPECT_EQ(InitGuiVector<gui::Text>(u"cell", texts, w, c.alongX, false), c.built);
        if (c.built)
        {
            EXPECT_EQ(Names(texts), c.names);
        }
        // The cases without an expected text must write no helper record at all, including the two
        // silent refusals.
        EXPECT_EQ(HelperRecords(), c.record ? 1 : 0);
        if (c.record)
        {
            EXPECT_TRUE(apptest::RecordCapture::Has(c.record));
        }
    }
}

TEST_F(ControlMatrixTest, EmptyCountsGiveAnEmptyVectorOrARecord)
{
    // No layout row makes a vector without copies: the counts are set by hand.
    MatrixWindow* w = Window("Picture||dot_0_0||0|0|8|8||||||\n");
    // The plain picture bears the name of a first copy, so the helper finds it and reads the
    // counts set on it below.
    auto* first = dynamic_cast<gui::Picture*>(w->Find(u"dot_0_0", gui::Picture::TYPE, false, false));
    ASSERT_NE(first, nullptr);
    first->m_iVectorSizeX = 0;
    first->m_iVectorSizeY = 1;
    // Starts with two entries, so the check shows that the helper empties the list and does not
    // merely add nothing to it.
    STDvector<gui::Picture*> pictures{nullptr, nullptr};
    EXPECT_TRUE(InitGuiVector<gui::Picture>(u"dot", pictures, w, true, false));
    EXPECT_TRUE(pictures.empty());
    EXPECT_EQ(HelperRecords(), 0);
    // With 0 x 0 neither direction has a copy, which is refused with a record, while 0 x 1 gave an
    // empty list and success.
    first->m_iVectorSizeY = 0;
    EXPECT_FALSE(InitGuiVector<gui::Picture>(u"dot", pictures, w, true, false));
    EXPECT_TRUE(apptest::RecordCapture::Has("dim in both directions smaller than 1"));
    // A missing window is refused and not dereferenced.
    EXPECT_FALSE(InitGuiVector<gui::Picture>(u"dot", pictures, nullptr, true, false));
}

TEST_F(ControlMatrixTest, BroughtToFrontTheCopiesLieOverTheRestInIndexOrder)
{
    // The cover comes after the dots in the table and lies over them, so the order below can only
    // come from the helper's last argument.
    MatrixWindow* w = Window("Picture_Vector||dot||0|0|8|8|3|1|||10|0\nPicture||cover||0|0|40|8||||||\n");
    STDvector<gui::Picture*> pictures;
    ASSERT_TRUE(InitGuiVector<gui::Picture>(u"dot", pictures, w, true, true));
    const auto& children = w->GetChildren();
    // The children are listed from the front backwards. The loop takes the first four and also
    // stops at the list's end, so a window with fewer children fails the comparison instead of
    // reading past it.
    std::vector<std::string> front;
    for (auto it = children.begin(); it != children.end() && front.size() < 4; ++it)
        front.push_back(Narrow((*it)->GetName()));
    // Each found copy went to the front after the one before.
    EXPECT_EQ(front, (std::vector<std::string>{"dot_2_0", "dot_1_0", "dot_0_0", "cover"}));
}

TEST_F(ControlMatrixTest, TheButtonRowIsAlwaysARow)
{
    MatrixWindow* w = Window("Button_Vector||tab||0|0|30|10|3|1|||32|0\n");
    STDvector<gui::Button*> buttons;
    // This overload takes no direction: it accepts 3 x 1 and refuses 1 x 3 just as the general
    // helper does along x.
    ASSERT_TRUE(InitGuiVector(u"tab", buttons, w));
    EXPECT_EQ(Names(buttons), (std::vector<std::string>{"tab_0_0", "tab_1_0", "tab_2_0"}));
    // Replaces the fixture's window, so w is dangling from here on and the next call has to use
    // window.get().
    Window("Button_Vector||tab||0|0|30|10|1|3|||0|12\n");
    EXPECT_FALSE(InitGuiVector(u"tab", buttons, window.get()));
    EXPECT_TRUE(apptest::RecordCapture::Has("only vectors with 1 row are allowed here!"));
}

TEST_F(ControlMatrixTest, TheGridIsMeasuredFromItsPlaceholdersWhichAreThenGone)
{
    struct Case
    {
        const char* what;
        const char* cells;
        int listWidth;
        bool built;
        int columns;
        // Shares of the list's size, not pixels. For 3 x 2 the cell is 120 / 400 = 0.3 wide and 40
        // / 200 = 0.2 high; the gaps are the step less the cell, (130 - 120) / 400 = 0.025 and (50
        // - 40) / 200 = 0.05. With a single column or row there is no second cell to measure from,
        // and that gap is 0.
        float cellWidth, rowHeight, columnGap, rowGap;
    };
    // The list at (100, 100), 400 x 200; cells 120 x 40 from (110, 120).
    const Case cases[] = {
        {"3 x 2", "Picture_Vector||listentry||110|120|120|40|3|2|||130|50\n", 400, true, 3, 0.3f, 0.2f, 0.025f, 0.05f},
        {"one column", "Picture_Vector||listentry||110|120|120|40|1|3|||0|44\n", 400, true, 1, 0.3f, 0.2f, 0.0f,
         0.02f},
        {"one row", "Picture_Vector||listentry||110|120|120|40|3|1|||124|0\n", 400, true, 3, 0.3f, 0.2f, 0.01f, 0.0f},
        {"a list without a width", "Picture_Vector||listentry||110|120|120|40|3|2|||130|50\n", 0, false, 0, 0, 0, 0,
         0},
        {"no placeholders", "Picture||other||110|120|120|40||||||\n", 400, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The width is the part that varies: at 0 no share of it can be formed, and the grid is
        // refused.
        MatrixWindow* w = Window("ScrollableContainer||list||100|100|" + std::to_string(c.listWidth) + "|200||||||\n" +
                                 c.cells);
        auto* list = dynamic_cast<gui::ScrollableContainer*>(w->Find(u"list", gui::ScrollableContainer::TYPE, false, false));
        ASSERT_NE(list, nullptr);
        // The prefix includes the trailing underscore, to which the placeholders' indices are
        // added.
        ASSERT_EQ(InitGuiGrid(u"listentry_", list, w), c.built);
        if (!c.built)
            continue;
        // The first placeholder's distance from the list's corner: 110 - 100 across and 120 - 100
        // down, each divided by the list's size.
        EXPECT_FLOAT_EQ(list->m_fGridOriginX, 10.0f / 400.0f);
        EXPECT_FLOAT_EQ(list->m_fGridOriginY, 20.0f / 200.0f);
        // Filling starts at the grid's origin, so the cursor must already stand there.
        EXPECT_FLOAT_EQ(list->GetGridCursorX(), list->m_fGridOriginX);
        EXPECT_EQ(list->GetColumnCount(), c.columns);
        for (int column = 0; column < c.columns; ++column)
            EXPECT_FLOAT_EQ(list->GetColumnWidth(column), c.cellWidth);
        EXPECT_FLOAT_EQ(list->m_fRowHeight, c.rowHeight);
        EXPECT_NEAR(list->m_fColumnGap, c.columnGap, 1e-6f);
        EXPECT_NEAR(list->m_fRowGap, c.rowGap, 1e-6f);
        // A placeholder left behind would still be found in the window by its name. Where a case
        // has only one column or one row, one of these names never existed and is absent anyway.
        for (const char16_t* name : {u"listentry_0_0", u"listentry_1_0", u"listentry_0_1"})
            EXPECT_EQ(w->Find(name, gui::Picture::TYPE, false, false), nullptr);
    }
}
