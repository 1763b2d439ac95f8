// The object list base and its rows on real layout tables: the grid taken from the row
// pictures, rows kept, reused and dropped across rebuilds (also from a row's own handler),
// the comparators and the sort that puts rows they cannot order last, the shared sort
// direction, selection by object id and by index, the timed refresh, names and icons.
#include "FrontendFixture.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/EventData.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiObjectList.h"
#include "game/frontend/GuiObjectListEntry.h"

using namespace frontendtest;
using guitest::Narrow;

namespace
{
// Fourteen columns. A row that is no vector leaves the last six empty, which is why the plain rows
// below end in six separators; a row with fewer would shift or lose cells.
const char* const kListHeader = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|VecNumX|VecNumY|"
                                "VecUVOffsetX|VecUVOffsetY|VecPixelOffsetX|VecPixelOffsetY\n";
// The scroll bar stands at x 400, the right edge of a list that starts at 100 and is 300 wide. The
// bottom button's 324 is 100 + 240 - 16, so the parts fit the default list height of 240.
const char* const kScrollParts = "Picture||scrollitem_top||400|100|16|16||||||\n"
                                 "Picture||scrollitem_bottom||400|324|16|16||||||\n"
                                 "Picture||scrollitem_back||400|100|16|240||||||\n"
                                 "Picture||scrollitem_thumb||400|116|16|20||||||\n";

// Shared by a list and its rows, so that calls to the row and calls to the list end up in one
// sequence and their order can be compared.
struct ListLog
{
    std::vector<std::string> calls;
    int made = 0;
    int deleted = 0;
    int fills = 0;
    // Hands out the calls so far and leaves the log empty. The three counters are not reset, so
    // tests compare them as running totals.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
};

std::string Id(const GuiObjectListEntry* entry)
{
    return std::to_string(entry->GetObjectId());
}

// A row that records what the list does to it. It writes to the log of the list that made it, also
// from its destructor, so the log has to outlive the row.
class ProbeEntry : public GuiObjectListEntry
{
public:
    ProbeEntry(GuiObjectList* list, ListLog* log) : GuiObjectListEntry(u"probelistentry", list), m_pLog(log)
    {
        ++log->made;
    }
    ~ProbeEntry() override { ++m_pLog->deleted; }
    // Adds no controls of its own; the name and icon that the tests read come from the row layout
    // table.
    bool BuildEntryControls() override { return true; }
    void OnObjectAssigned() override { m_pLog->calls.push_back("assigned " + Id(this)); }
    void Select(bool fromClick) override { m_pLog->calls.push_back("select " + Id(this) + (fromClick ? " click" : "")); }
    void Deselect() override { m_pLog->calls.push_back("deselect " + Id(this)); }
    // Counted instead of logged, because refreshes would otherwise fill the call sequences that
    // the tests compare in full.
    void FillValues(const GameObjectPtr&) override { ++m_pLog->fills; }

private:
    ListLog* m_pLog;
};

// A list whose contents a test steers in two ways: refused takes single ids off it, and own
// replaces the table of objects it reads. Its handlers log the row's id, so a test can see which
// row a call was for.
class ProbeList : public GuiObjectList
{
public:
    explicit ProbeList(const WString& layout = u"probelist") : GuiObjectList(layout) {}
    bool BuildListControls() override { return true; }
    // Folder and refusal are both checked on each rebuild, so a change to refused shows after the
    // next UpdateEntries and not before.
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr&) override
    {
        return object->GetFolder() == u"animals" && !refused.count(object->GetId());
    }
    // With own set, the list can offer objects that the manager has already dropped. The table
    // belongs to the test and has to live as long as the list reads it.
    const GameObjectTable& GetObjects() override { return own ? *own : GuiObjectList::GetObjects(); }
    GuiObjectListEntry* CreateEntry() override { return new ProbeEntry(this, &log); }
    void OnEntrySelected(GuiObjectListEntry* entry, bool programmatic) override
    {
        log.calls.push_back("selected " + Id(entry) + (programmatic ? " programmatic" : ""));
    }
    void OnEntryDeselected(GuiObjectListEntry* entry) override { log.calls.push_back("deselected " + Id(entry)); }
    void OnEntryRightDoubleClicked(GuiObjectListEntry* entry) override
    {
        log.calls.push_back("rightdouble " + Id(entry));
    }
    // Takes the row's object off the list from the row's own handler, as a rent or an order
    // taken by a double click does.
    void OnEntryDoubleClicked(GuiObjectListEntry* entry) override
    {
        // The id is refused before the rebuild, so the rebuild drops the very row whose handler is
        // running. The entry is read once more afterwards for the log, which works because the
        // row's deletion is put off; the logged count of deleted rows shows that.
        refused.insert(entry->GetObjectId());
        UpdateEntries();
        log.calls.push_back("double " + Id(entry) + " deleted " + std::to_string(log.deleted));
    }

    ListLog log;
    std::set<uint32> refused;
    const GameObjectTable* own = nullptr;
};

// Builds lists on layout tables written by the test itself. The sort direction is a static member
// and the objects sit in a global manager, so both would leak from one test into the next without
// the resets here.
class ObjectListTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        GuiObjectList::s_bSortDescending = false;
        // The name text starts 32 pixels from the row's left edge and is 200 wide. Tests rely on
        // these numbers when they check the name's place and when they click on it.
        Table("probelistentry", std::string(kListHeader) + "Picture||infoback||0|0|280|30||||||\n"
                                                           "Picture||icon||2|2|26|26||||||\n"
                                                           "Text||name||32|2|200|26||||||\n");
    }
    void TearDown() override
    {
        // The lists go before the singletons, so their destructors run while the managers still
        // exist. The direction is reset as well, because a test can end with it still descending.
        lists.clear();
        GuiObjectList::s_bSortDescending = false;
        ClearWindowAccessors();
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    // The list layout with the row pictures of one vector row and the list container's size.
    void ListLayout(const std::string& vector, int listWidth = 300, int listHeight = 240)
    {
        // The vector argument is a complete table row with its line end. Position 100, 100 is
        // fixed, so a first cell at 110, 110 lies 10 pixels inside the list.
        Table("probelist", std::string(kListHeader) + "ScrollableContainer||list||100|100|" +
                               std::to_string(listWidth) + "|" + std::to_string(listHeight) + "||||||\n" + kScrollParts +
                               vector);
    }
    // The result of LoadGuiLayer is left unchecked, because some layouts are meant to fail;
    // callers look at m_bInitialised instead. The returned pointer is good until lists is cleared.
    ProbeList* MakeList(const WString& layout = u"probelist")
    {
        lists.push_back(std::make_unique<ProbeList>(layout));
        lists.back()->LoadGuiLayer(false);
        return lists.back().get();
    }
    // The usual list: one column of six rows, each 280 x 30 pixels, with 35 pixels from one row to
    // the next, which leaves a gap of 5.
    ProbeList* BuiltList()
    {
        ListLayout("Picture_Vector||listentry||110|110|280|30|1|6|||0|35\n");
        ProbeList* list = MakeList();
        EXPECT_TRUE(list->m_bInitialised);
        return list;
    }
    // The default folder is the one ProbeList accepts. With another folder the object exists in
    // the game but gets no row. The name is stored twice, as the object's own name and as the
    // variable objectname.
    GameObjectPtr Add(uint32 id, const std::string& name, const WString& folder = u"animals")
    {
        GameObjectPtr object(new GameObject(W(name), folder, false));
        object->SetId(id);
        object->AddVariable<WString>("objectname", W(name));
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // Reads the ids in row order, so comparing the result checks the contents and the sorting
    // together.
    static std::vector<uint32> Ids(const GuiObjectList* list)
    {
        std::vector<uint32> ids;
        for (const GuiObjectListEntry* entry : list->GetEntries())
            ids.push_back(entry->GetObjectId());
        return ids;
    }
    // Sends the press and release first and then, if asked, the double click event. A double click
    // therefore also runs whatever a single click does, and its calls come first in the log.
    void Click(int32 x, int32 y, int32 button, bool twice)
    {
        MoveTo(x, y);
        manager->KeyPress(Event(evtKeyPress, button));
        manager->KeyRelease(Event(evtKeyRelease, button));
        if (twice)
            button == kInputMouseLeft ? manager->MouseDoubleClickL(Event(evtDoubleClick, button))
                                      : manager->MouseDoubleClickR(Event(evtDoubleClick, button));
    }

    // Owns the lists of a test, so that several can be alive at once and all are destroyed at a
    // known point in TearDown.
    std::vector<std::unique_ptr<ProbeList>> lists;
};
} // namespace

TEST_F(ObjectListTest, TheGridComesFromTheRowPicturesOfTheLayout)
{
    struct Case
    {
        const char* what;
        const char* vector;
        int listWidth, listHeight;
        // When built is false, the grid numbers after it are not looked at: the loop checks the
        // record and goes on to the next case.
        bool built;
        int columns;
        float columnGap, rowGap;
        const char* record;
    };
    // The gaps are the cell offset less the cell size, as a share of the list. Two columns: 150 -
    // 140 leaves 10 of 300 pixels across, and 40 - 30 leaves 10 of 240 down. One column: 35 - 30
    // leaves 5 of 240.
    const Case cases[] = {
        {"one column of six", "Picture_Vector||listentry||110|110|280|30|1|6|||0|35\n", 300, 240, true, 1, 0.0f,
         5.0f / 240.0f, nullptr},
        {"two columns of three", "Picture_Vector||listentry||110|110|140|30|2|3|||150|40\n", 300, 240, true, 2,
         10.0f / 300.0f, 10.0f / 240.0f, nullptr},
        {"no cells: the layout makes no first cell", "Picture_Vector||listentry||110|110|280|30|0|0|||0|35\n", 300,
         240, false, 0, 0.0f, 0.0f, "Could not get [listentry_0_0]"},
        {"a list without a size", "Picture_Vector||listentry||110|110|280|30|1|6|||0|35\n", 0, 240, false, 0, 0.0f,
         0.0f, "Gui problem in Container [probelist]. The list [list] is 0 x 240 pixels"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ListLayout(c.vector, c.listWidth, c.listHeight);
        // Records from the case before would otherwise satisfy the check for this one.
        records.Texts().clear();
        ProbeList* list = MakeList();
        EXPECT_EQ(list->m_bInitialised, c.built);
        if (c.record)
        {
            EXPECT_TRUE(apptest::RecordCapture::Has(c.record));
            // Counts the records about the list's dimensions. The list without a size gives
            // exactly one, while the missing first cell gives none, so a failure is reported once
            // and not followed by a second complaint about the grid.
            EXPECT_EQ(std::count_if(records.Texts().begin(), records.Texts().end(),
                                    [](const std::string& text) { return text.find("dim in") != std::string::npos ||
                                                                         text.find("The list") != std::string::npos; }),
                      std::string(c.record).find("Could not get") == std::string::npos ? 1 : 0);
            continue;
        }
        gui::ScrollableContainer* container = list->GetListContainer();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->GetColumnCount(), c.columns);
        EXPECT_FLOAT_EQ(container->GetColumnWidth(0), static_cast<float>(list->GetEntryWidth()) / 300.0f);
        EXPECT_FLOAT_EQ(container->m_fRowHeight, 30.0f / 240.0f);
        EXPECT_FLOAT_EQ(container->m_fColumnGap, c.columnGap);
        EXPECT_FLOAT_EQ(container->m_fRowGap, c.rowGap);
        // The first cell is at 110 and the list at 100, so the grid begins 10 pixels in, taken as
        // a share of the width here and of the height below.
        EXPECT_FLOAT_EQ(container->m_fGridOriginX, 10.0f / 300.0f);
        EXPECT_FLOAT_EQ(container->m_fGridOriginY, 10.0f / 240.0f);
        EXPECT_EQ(list->GetEntryHeight(), 30);
        // The cells only describe the grid.
        EXPECT_EQ(list->Find(u"listentry_0_0", gui::Picture::TYPE, false, false), nullptr);

        // Rows land on the cells the layout drew, in the window where it stops moving in.
        list->SetRelPos(0.0f, 0.0f, true);
        // Four rows are enough to reach the second line in both grids: with two columns the third
        // row starts it.
        for (uint32 id = 1; id <= 4; ++id)
            Add(id, "animal " + std::to_string(id));
        list->UpdateEntries();
        ASSERT_EQ(list->GetEntries().size(), 4u);
        const GuiObjectListEntry* second = list->GetEntries()[1];
        const GuiObjectListEntry* third = list->GetEntries()[2];
        EXPECT_EQ(second->GetPixelWidth(), list->GetEntryWidth());
        EXPECT_EQ(second->GetPixelHeight(), 30);
        const int32 x0 = container->GetPixelX(), y0 = container->GetPixelY();
        if (c.columns == 1)
        {
            // Without a second column the next row goes below: 10 pixels to the grid's start plus
            // one step of 35 makes 45.
            EXPECT_EQ(second->GetPixelX() - x0, 10);
            EXPECT_EQ(second->GetPixelY() - y0, 45);
        }
        else
        {
            // The second row is in the second column, at 10 + 150 pixels. The third begins the
            // next line, at 10 + 40.
            EXPECT_EQ(second->GetPixelX() - x0, 160);
            EXPECT_EQ(third->GetPixelY() - y0, 50);
        }
        // The row's parts keep their pixel places within it.
        EXPECT_EQ(static_cast<const ProbeEntry*>(second)->GetNameText()->GetPixelX(), second->GetPixelX() + 32);
        // The next case uses the ids 1 to 4 again, so the objects and the list have to be gone by
        // then.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        lists.clear();
    }
}

TEST_F(ObjectListTest, RowsAreKeptReusedAndDroppedAcrossRebuilds)
{
    ProbeList* list = BuiltList();
    Add(30, "cat");
    Add(10, "ant");
    Add(20, "bee");
    // A different folder, so this object gets no row: three rows are made for four objects.
    Add(40, "dog", u"plants");
    list->UpdateEntries();
    EXPECT_EQ(Ids(list), (std::vector<uint32>{10, 20, 30}));
    EXPECT_EQ(list->log.made, 3);
    // A copy of the row pointers, so the comparison after the rebuilds shows that the same rows
    // are still in use and not equal ones made anew.
    const std::vector<GuiObjectListEntry*> rows = list->GetEntries();

    // An unchanged set: the same rows, refreshed, none made or deleted.
    const int fills = list->log.fills;
    // Three rebuilds of three rows give nine fills: a kept row still has its values refreshed.
    for (int i = 0; i < 3; ++i)
        list->UpdateEntries();
    EXPECT_EQ(list->GetEntries(), rows);
    EXPECT_EQ(list->log.made, 3);
    EXPECT_EQ(list->log.deleted, 0);
    EXPECT_EQ(list->log.fills, fills + 9);

    // The selected object leaves the game: its row goes without a selection call, and
    // the row is reused for the newcomer.
    list->SelectEntryByObject(20, true);
    // Empties the log of the selection just made, so what is read below belongs to the rebuild.
    list->log.Take();
    // One object goes and one comes before the same rebuild. That is why the count of rows made
    // stays at 3: the freed row takes object 5, and its name aardvark puts it first.
    GameObjectManager::GetInstance()->RemoveObject(20);
    Add(5, "aardvark");
    list->UpdateEntries();
    EXPECT_EQ(Ids(list), (std::vector<uint32>{5, 10, 30}));
    EXPECT_EQ(list->GetSelectedEntry(), nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_EQ(list->log.Take(), (std::vector<std::string>{"assigned 5"}));
    EXPECT_EQ(list->log.made, 3);

    // A refused selection goes too and is not taken up again when the object comes back.
    list->SelectEntryByObject(30, true);
    // Unlike the removal above, no newcomer needs the freed row in this rebuild, so it is deleted.
    // When object 30 returns, a fourth row has to be made for it.
    list->refused.insert(30);
    list->UpdateEntries();
    EXPECT_EQ(list->GetSelectedEntry(), nullptr);
    list->refused.clear();
    list->UpdateEntries();
    EXPECT_EQ(list->GetSelectedEntry(), nullptr);
    EXPECT_EQ(Ids(list), (std::vector<uint32>{5, 10, 30}));

    // The row dropped with the refusal was deleted, so the return took a new one.
    EXPECT_EQ(list->log.deleted, 1);
    EXPECT_EQ(list->log.made, 4);
    // Two more rows go without a newcomer, which brings the running total of deleted rows from 1
    // to 3.
    list->refused = {5, 10};
    list->UpdateEntries();
    EXPECT_EQ(Ids(list), (std::vector<uint32>{30}));
    EXPECT_EQ(list->log.deleted, 3);
}

TEST_F(ObjectListTest, ARefreshKeepsTheScrollPositionAndTheRowsPlaces)
{
    ProbeList* list = BuiltList();
    list->SetRelPos(0.0f, 0.0f, true);
    // The names end in the letters b to m, so name order equals id order; numbers would put 10
    // before 2. The letter a stays free for the object that is to come first later on.
    for (uint32 id = 1; id <= 12; ++id)
        Add(id, "animal " + std::string(1, static_cast<char>('a' + id)));
    list->UpdateEntries();
    gui::ScrollableContainer* container = list->GetListContainer();
    container->SetScrollPosition(0.5f);
    // Reads the list's present rows on each call, so it also fits after a newcomer has been added.
    const auto places = [&] {
        std::vector<int32> ys;
        for (const GuiObjectListEntry* entry : list->GetEntries())
            ys.push_back(entry->GetPixelY());
        return ys;
    };
    const std::vector<int32> scrolled = places();
    // Half of the twelve rows' overflow: 12 x 35 - 5 + 10 against 240 pixels.
    EXPECT_EQ(container->GetPixelY() + 10 - scrolled[0], (12 * 35 - 5 + 10 - 240) / 2);
    list->UpdateEntries();
    // The position is a share of the overflow and not a pixel offset. Here the overflow is 425 -
    // 240 = 185 pixels, and half of it, 92 in whole pixels, is how far the rows have moved up.
    EXPECT_FLOAT_EQ(container->GetScrollPosition(), 0.5f);
    EXPECT_EQ(places(), scrolled);
    // A newcomer sorted first moves every row one cell down, at the same scroll position.
    Add(13, "animal a");
    list->UpdateEntries();
    EXPECT_FLOAT_EQ(container->GetScrollPosition(), 0.5f);
    const std::vector<int32> moved = places();
    // The size is asserted before the first two elements are read, since a shorter vector would be
    // read past its end.
    ASSERT_EQ(moved.size(), 13u);
    EXPECT_EQ(list->GetEntries()[0]->GetObjectId(), 13u);
    EXPECT_EQ(moved[1] - moved[0], 35);
}

TEST_F(ObjectListTest, ARefreshPlacesAndSizesTheRowsAgainAfterTheListOrItsGridChanged)
{
    ProbeList* list = BuiltList();
    list->SetRelPos(0.0f, 0.0f, true);
    for (uint32 id = 1; id <= 3; ++id)
        Add(id, "animal " + std::to_string(id));
    list->UpdateEntries();
    // The second pass finds the same objects as the first, so the checks below start from rows
    // that a refresh has already gone over.
    list->UpdateEntries();
    gui::ScrollableContainer* container = list->GetListContainer();
    const GuiObjectListEntry* second = list->GetEntries()[1];
    ASSERT_EQ(second->GetPixelWidth(), list->GetEntryWidth());

    // A resolution change resizes the list, and its rows with it; the refresh gives them the
    // cell's size back.
    container->SetPixelSize(600, 480, true);
    // Makes sure that the resize really changed the row. Without this the comparison after the
    // refresh would pass even if the refresh did nothing.
    ASSERT_NE(second->GetPixelWidth(), list->GetEntryWidth());
    list->UpdateEntries();
    EXPECT_EQ(second->GetPixelWidth(), list->GetEntryWidth());
    EXPECT_EQ(second->GetPixelHeight(), list->GetEntryHeight());

    // Taller grid rows move every row but the first.
    const float y = second->GetRelY();
    // Changed directly in the container, with the set of objects left as it is. The row step grows
    // from 35 to 65 pixels' worth of the old height, so the second row has to move down although
    // no row came or went.
    container->m_fRowHeight *= 2.0f;
    list->UpdateEntries();
    EXPECT_GT(second->GetRelY(), y);
}

TEST_F(ObjectListTest, ARowDroppedFromItsOwnHandlerLivesUntilTheEventsAreDelivered)
{
    ProbeList* list = BuiltList();
    Add(1, "ant");
    Add(2, "bee");
    list->Open();
    // The window moves in over several timer events, and the clicks need it at rest. Forty rounds
    // are the limit, and the assertion after the loop reports a window that did not get there.
    for (int i = 0; i < 40; ++i)
        manager->UpdateGui(Event(evtTimer));
    ASSERT_TRUE(list->IsOpen());
    ASSERT_EQ(list->GetEntries().size(), 2u);
    const GuiObjectListEntry* first = list->GetEntries()[0];
    // Over the row's name: the click button lies on top of it.
    const int32 x = first->GetPixelX() + 40, y = first->GetPixelY() + 10;
    // Opening the list can leave calls of its own in the log; they are discarded, so the next
    // comparison holds the click alone.
    list->log.Take();
    Click(x, y, kInputMouseLeft, false);
    EXPECT_EQ(list->log.Take(), (std::vector<std::string>{"select 1 click", "selected 1"}));

    // The press and release of the right button leave no selection call, so the double click is
    // the sole entry.
    Click(x, y, kInputMouseRight, true);
    EXPECT_EQ(list->log.Take(), (std::vector<std::string>{"rightdouble 1"}));

    // The single click part logs its own calls ahead of the double click, so the test searches the
    // log for the one entry and does not compare the whole.
    Click(x, y, kInputMouseLeft, true);
    const std::vector<std::string> calls = list->log.Take();
    // The handler still had its row after the rebuild; the row went after the delivery.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "double 1 deleted 0"), calls.end());
    // Zero deleted inside the handler and one after Click has returned: the row was taken off the
    // list at once but destroyed later. Deleting it at once would leave the handler with a
    // dangling pointer.
    EXPECT_EQ(list->log.deleted, 1);
    EXPECT_EQ(Ids(list), (std::vector<uint32>{2}));
}

TEST_F(ObjectListTest, ComparatorsAnswerByTheirValuesAndCannotOrderRowsWithout)
{
    using Comparator = GuiObjectList::Comparator;
    ProbeList* list = BuiltList();
    // One variable to put on an object. The number is held as a double, which represents the small
    // integers used here exactly, and kind picks the type it is stored with.
    struct Value
    {
        const char* name;
        char kind; // f float, i int32, u uint32, s uint16
        double value;
    };
    struct Case
    {
        const char* what;
        Comparator compare;
        std::vector<Value> a, b;
        bool descending;
        // The expected answers of compare(a, b) and compare(b, a). Both are false for equal values
        // and also when a row cannot be ordered, so these two alone do not tell the cases apart.
        bool aFirst, bFirst;
        // Whether CanOrder accepts the row for this comparator. This is what separates a missing
        // value from a tie.
        bool aPlaced, bPlaced;
    };
    const Comparator bySat = &GuiObjectList::CompareBySatisfaction;
    const Comparator bySeat = &GuiObjectList::CompareBySeatLoad;
    // A missing value is treated in two ways. Without satisfaction a row cannot be ordered, in
    // either direction. Without an attractiveness level or a salary it counts as 0, so -50 comes
    // before it. Seat load and motivation put the larger value first while ascending. Profit
    // compares 100 - 250 = -150 with 0.
    const Case cases[] = {
        {"satisfaction", bySat, {{"satisfaction", 'f', 0.2}}, {{"satisfaction", 'f', 0.7}}, false, true, false, true,
         true},
        {"satisfaction descending", bySat, {{"satisfaction", 'f', 0.2}}, {{"satisfaction", 'f', 0.7}}, true, false,
         true, true, true},
        {"satisfaction equal", bySat, {{"satisfaction", 'f', 0.5}}, {{"satisfaction", 'f', 0.5}}, false, false, false,
         true, true},
        {"satisfaction missing", bySat, {}, {{"satisfaction", 'f', 0.7}}, false, false, false, false, true},
        {"satisfaction missing descending", bySat, {}, {{"satisfaction", 'f', 0.7}}, true, false, false, false, true},
        {"seat load reversed", bySeat, {{"overallseatload", 'f', 0.2}}, {{"overallseatload", 'f', 0.7}}, false, false,
         true, true, true},
        {"seat load reversed descending", bySeat, {{"overallseatload", 'f', 0.2}}, {{"overallseatload", 'f', 0.7}},
         true, true, false, true, true},
        {"motivation reversed", &GuiObjectList::CompareByMotivation, {{"motivation", 'f', 0.9}},
         {{"motivation", 'f', 0.1}}, false, true, false, true, true},
        {"maintenance condition missing", &GuiObjectList::CompareByMaintenanceCondition,
         {{"maintenancecondition", 'f', 0.3}}, {}, false, false, false, true, false},
        {"attractiveness level missing is 0", &GuiObjectList::CompareByAttractivenessLevel, {},
         {{"attractivenesslevel", 'u', 2}}, false, true, false, true, true},
        {"salary signed", &GuiObjectList::CompareBySalary, {{"salary", 'i', -50}}, {}, false, true, false, true, true},
        {"skill level", &GuiObjectList::CompareBySkillLevel, {{"skilllevel", 's', 4}}, {{"skilllevel", 's', 3}},
         false, false, true, true, true},
        {"default salary", &GuiObjectList::CompareByDefaultSalary, {{"defaultsalary", 'i', 900}},
         {{"defaultsalary", 'i', 1200}}, false, true, false, true, true},
        {"profit after the running cost", &GuiObjectList::CompareByProfit,
         {{"income", 'i', 100}, {"maintenance", 'i', 250}}, {{"income", 'i', 0}}, false, true, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // New objects for each case, so no variable from the case before is left on them.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GameObjectPtr objects[2] = {Add(1, "a"), Add(2, "b")};
        const std::vector<Value>* values[2] = {&c.a, &c.b};
        for (int i = 0; i < 2; ++i)
            for (const Value& v : *values[i])
                switch (v.kind)
                {
                case 'f': objects[i]->AddVariable<float>(v.name, static_cast<float>(v.value)); break;
                case 'i': objects[i]->AddVariable<int32>(v.name, static_cast<int32>(v.value)); break;
                case 'u': objects[i]->AddVariable<uint32>(v.name, static_cast<uint32>(v.value)); break;
                default: objects[i]->AddVariable<uint16>(v.name, static_cast<uint16>(v.value)); break;
                }
        // Rebuilt while the direction is still ascending: the names a and b then give rows 0 and
        // 1. Setting the case's direction any earlier would swap the two rows and with them the
        // expected answers.
        list->UpdateEntries();
        ASSERT_EQ(list->GetEntries().size(), 2u);
        const GuiObjectListEntry* a = list->GetEntries()[0];
        const GuiObjectListEntry* b = list->GetEntries()[1];
        GuiObjectList::s_bSortDescending = c.descending;
        EXPECT_EQ(c.compare(a, b), c.aFirst);
        EXPECT_EQ(c.compare(b, a), c.bFirst);
        // A null row is answered with false and not dereferenced.
        EXPECT_FALSE(c.compare(a, nullptr));
        EXPECT_EQ(GuiObjectList::CanOrder(c.compare, a), c.aPlaced);
        EXPECT_EQ(GuiObjectList::CanOrder(c.compare, b), c.bPlaced);
        GuiObjectList::s_bSortDescending = false;
    }

    // Staff by airplane: none first while ascending, last while descending, then by id.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    // The airplane ids run against everything else: the jet has 900 and the prop 800, so the
    // steward comes before the pilot. Ordering by the airplane's name or by the staff's own id
    // would give the opposite.
    GameObjectPtr pilot = Add(1, "pilot"), steward = Add(2, "steward"), idle = Add(3, "idle");
    GameObjectPtr planes[2] = {Add(900, "jet", u"airplanes"), Add(800, "prop", u"airplanes")};
    for (GameObjectPtr& plane : planes)
        plane->AddVariable<bool>("airplane", true);
    ObjectLinkManager::GetInstance()->Link(pilot, planes[0]);
    ObjectLinkManager::GetInstance()->Link(steward, planes[1]);
    list->m_pComparator = &GuiObjectList::CompareByAirplane;
    list->UpdateEntries();
    EXPECT_EQ(Ids(list), (std::vector<uint32>{3, 2, 1}));
    GuiObjectList::s_bSortDescending = true;
    list->UpdateEntries();
    EXPECT_EQ(Ids(list), (std::vector<uint32>{1, 2, 3}));
    GuiObjectList::s_bSortDescending = false;

    // A vanished object: only the name order still places its row, as an empty name.
    const GuiObjectListEntry* row = list->GetEntries()[0];
    // No rebuild follows the removal, so the row stays in the list with an id that no longer leads
    // to an object.
    GameObjectManager::GetInstance()->RemoveObject(row->GetObjectId());
    const GuiObjectListEntry* other = list->GetEntries()[1];
    EXPECT_FALSE(GuiObjectList::CompareByAirplane(row, other));
    EXPECT_FALSE(GuiObjectList::CompareByAirplane(other, row));
    EXPECT_FALSE(GuiObjectList::CanOrder(&GuiObjectList::CompareBySalary, row));
    EXPECT_TRUE(GuiObjectList::CanOrder(&GuiObjectList::CompareByName, row));
    EXPECT_TRUE(GuiObjectList::CompareByName(row, other));
    // Checked before the name is asked for: the comparators above met the vanished object without
    // writing the record. GetDisplayName is what writes it, and it returns an empty text.
    EXPECT_TRUE(apptest::RecordCapture::Has("Can't get animal entry!") == false);
    EXPECT_EQ(Narrow(row->GetDisplayName()), "");
    EXPECT_TRUE(apptest::RecordCapture::Has("Can't get animal entry!"));
}

TEST_F(ObjectListTest, RowsTheComparatorCannotOrderGoLastInTheirOrderBothWays)
{
    ProbeList* list = BuiltList();
    // 200 objects: every third without a satisfaction, values with many ties, and ten
    // that the list's own source has but the game no longer does.
    GameObjectTable source;
    // The test's own copy of the values, from which the expected order is worked out without
    // asking the list.
    std::map<uint32, float> value;
    for (uint32 id = 1; id <= 200; ++id)
    {
        GameObjectPtr object = Add(id, "animal");
        // The values run from 0.0 to 1.0 in eleven steps, so ties are certain. Ids 1 and 23 both
        // get 0.4, since 37 and 851 leave the remainder 4 when divided by 11.
        if (id % 3 != 0)
            object->AddVariable<float>("satisfaction", value[id] = static_cast<float>((id * 37) % 11) / 10.0f);
        source[id] = object;
    }
    // Done after source was filled, so the list still offers these ten. They count as rows without
    // a value, even those whose object carries a satisfaction.
    for (uint32 id = 50; id < 60; ++id)
        GameObjectManager::GetInstance()->RemoveObject(id);
    list->own = &source;
    list->m_pComparator = &GuiObjectList::CompareBySatisfaction;
    // The descending run starts from the rows as the ascending run left them. Ties and unordered
    // rows have to come out by rising id all the same, so the direction turns the values alone.
    for (const bool descending : {false, true})
    {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        GuiObjectList::s_bSortDescending = descending;
        list->UpdateEntries();
        // Expected: the valued rows of present objects by value, ties by id; then the rest by id.
        std::vector<uint32> valued, rest;
        for (uint32 id = 1; id <= 200; ++id)
            (value.count(id) && (id < 50 || id >= 60) ? valued : rest).push_back(id);
        // A stable sort over ids that are already rising keeps ties in id order. For the
        // descending case the operands are swapped; negating the result instead would call equal
        // values less than each other, which a sort does not allow.
        std::stable_sort(valued.begin(), valued.end(), [&](uint32 a, uint32 b) {
            return descending ? value[b] < value[a] : value[a] < value[b];
        });
        valued.insert(valued.end(), rest.begin(), rest.end());
        EXPECT_EQ(Ids(list), valued);
    }
}

TEST_F(ObjectListTest, TheSortDirectionIsSharedByEveryList)
{
    ProbeList* first = BuiltList();
    // Uses the layout table that BuiltList has just written, so both lists are built alike and
    // differ in nothing but their rows.
    ProbeList* second = MakeList();
    Add(1, "bee");
    Add(2, "ant");
    Add(3, "cat");
    Add(4, "an");
    first->UpdateEntries();
    second->UpdateEntries();
    // By name: an, ant, bee, cat. The shorter text comes before the longer one that begins with
    // it.
    EXPECT_EQ(Ids(first), (std::vector<uint32>{4, 2, 1, 3}));
    // The first list's toggle turns the next sort of both.
    GuiObjectList::s_bSortDescending = true;
    first->UpdateEntries();
    second->UpdateEntries();
    EXPECT_EQ(Ids(first), (std::vector<uint32>{3, 1, 2, 4}));
    EXPECT_EQ(Ids(second), Ids(first));
    // Without a comparator the rebuild's order stays: kept rows, then new ones by id.
    second->m_pComparator = nullptr;
    // The four kept rows are not sorted again, neither by name nor by id, and the new object is
    // placed behind them.
    Add(0x7000, "aaa");
    second->UpdateEntries();
    EXPECT_EQ(Ids(second), (std::vector<uint32>{3, 1, 2, 4, 0x7000}));
}

TEST_F(ObjectListTest, SelectingByIndexTakesTheLastRowPastTheEnd)
{
    ProbeList* list = BuiltList();
    // With no rows there is no last one to fall back on, so the call leaves the selection empty.
    list->SelectEntryByIndex(0);
    EXPECT_EQ(list->GetSelectedEntry(), nullptr);
    Add(1, "ant");
    Add(2, "bee");
    Add(3, "cat");
    list->UpdateEntries();
    list->log.Take();
    // Three rows, so 99 ends up at index 2, the cat with id 3.
    list->SelectEntryByIndex(99);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    list->SelectEntryByIndex(0);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    // When selecting, the row is told before the list; when deselecting, the list is told before
    // the row. The old selection is taken back completely before the new one begins.
    EXPECT_EQ(list->log.Take(), (std::vector<std::string>{"select 3", "selected 3", "deselected 3", "deselect 3",
                                                          "select 1", "selected 1"}));
    // A rebuild keeps the selection by its object, with a programmatic call.
    list->UpdateEntries();
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    // The selection is announced again after a rebuild without a deselection first, so a handler
    // has to cope with repeated calls for the same object.
    EXPECT_EQ(list->log.Take(), (std::vector<std::string>{"select 1", "selected 1 programmatic"}));
}

TEST_F(ObjectListTest, ShowingRefreshesOnTheTimerAndMarksTheGamesSelectionFromTheSecondShowing)
{
    ProbeList* list = BuiltList();
    list->m_fUpdateInterval = 5.0f;
    Add(1, "ant");
    Add(2, "bee");
    // Set before the first showing, so the empty selection below is the list's doing and not a
    // lack of something to select.
    FOCUSSYSTEM()->m_uiFocusId = 2;
    // The start position lies half a unit above the place of rest, which is why the relative y is
    // below zero while the window opens and 0 at the end.
    EXPECT_FLOAT_EQ(list->m_afStartPos[1], -0.5f);

    // Cleared so that the comparison sees just the cursors set by opening: the loading cursor
    // first, then the standard one again.
    host.cursors.clear();
    list->Open();
    EXPECT_EQ(host.cursors, (std::vector<int32>{gui::cursorLoad, gui::cursorStandard}));
    ASSERT_FALSE(host.handlers.empty());
    EXPECT_EQ(host.handlers.back().name, "probelist::UpdateValues");
    EXPECT_EQ(host.handlers.back().interval, 250);
    // The interval of 5 becomes 250 ticks, 50 for each unit, and the same number is passed on when
    // the handler is registered.
    EXPECT_EQ(list->GetUpdateTicks(), 250);
    EXPECT_EQ(list->GetEntries().size(), 2u);
    EXPECT_EQ(list->GetSelectedEntry(), nullptr);
    // It moves in from above.
    EXPECT_TRUE(list->IsOpening());
    EXPECT_LT(list->GetRelY(), 0.0f);
    // Runs until the list is open, but at most 60 times, so a window that does not arrive fails
    // the check below instead of looping without end.
    for (int i = 0; i < 60 && !list->IsOpen(); ++i)
        manager->UpdateGui(Event(evtTimer));
    EXPECT_TRUE(list->IsOpen());
    EXPECT_FLOAT_EQ(list->GetRelY(), 0.0f);

    // The timed refresh picks up a newcomer while shown, and does nothing once hidden.
    Add(3, "cat");
    // The pointer is kept so that the same callback can be run once more after the list has
    // closed.
    EventCallback* refresh = host.handlers.back().callback;
    EXPECT_FALSE((*refresh)(Event(evtTimer)));
    EXPECT_EQ(Ids(list), (std::vector<uint32>{1, 2, 3}));
    list->Close();
    for (int i = 0; i < 60 && !list->IsClosed(); ++i)
        manager->UpdateGui(Event(evtTimer));
    Add(4, "dog");
    (*refresh)(Event(evtTimer));
    // The dog with id 4 exists by now, but the callback left the rows as they were. The next Open
    // brings them up to date.
    EXPECT_EQ(Ids(list), (std::vector<uint32>{1, 2, 3}));

    list->log.Take();
    list->Open();
    // The game's selection is object 2, the bee, which is second by name behind the ant; hence
    // index 1.
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    const std::vector<std::string> calls = list->log.Take();
    // Other calls may follow, so the test asks for at least two and compares the first two.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "select 2");
    EXPECT_EQ(calls[1], "selected 2 programmatic");
    // Hiding drops the row's mark but not the game's selection.
    list->Close();
    // The two selections are separate: the row mark belongs to the list, while the id in the focus
    // system survives the hiding, so a later showing can mark it again.
    EXPECT_EQ(list->GetSelectedEntry(), nullptr);
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 2u);
}

TEST_F(ObjectListTest, RowsShowTheirObjectsNameAndTheFirstIconFound)
{
    // Nothing found at all, not even a layout icon: a record, and the icon stays.
    ProbeList* bare = BuiltList();
    // The object has no texture list, no icon file exists under its name, and the row layout names
    // no texture, so every source of an icon tried in this test comes up empty.
    Add(9, "ghost");
    records.Texts().clear();
    bare->UpdateEntries();
    ASSERT_EQ(bare->GetEntries().size(), 1u);
    EXPECT_TRUE(apptest::RecordCapture::Has("Icon for Objectlistentry (ghost) not found"));
    EXPECT_EQ(bare->GetEntries()[0]->GetIcon()->GetTexture(), nullptr);
    // The first list was built on a row layout without an icon texture. It is dropped before that
    // table is replaced below.
    lists.clear();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);

    // The icon type "icon", the row layout's own icon, icon files of the folder "animals".
    WriteRaw("cast/menu/iconsize/size.tga", "x");
    // The file's single byte is no real picture. The textures here are fakes that the test tells
    // apart by name, so they have to be listed by path as well.
    textures.files.push_back(Narrow(Sys(m_folder + "/cast/menu/iconsize/size.tga")));
    Table("iconsize", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                      "Picture||icon|size|0|0|8|8\n");
    ASSERT_TRUE(LoadGameIcons());
    WriteRaw("cast/menu/probelistentry/rowicon.tga", "x");
    textures.files.push_back(Narrow(Sys(m_folder + "/cast/menu/probelistentry/rowicon.tga")));
    Table("probelistentry", std::string(kListHeader) + "Picture||infoback||0|0|280|30||||||\n"
                                                       "Picture||icon|rowicon|2|2|26|26||||||\n"
                                                       "Text||name||32|2|200|26||||||\n");
    // There is a file for blue but none for red, and one for owl but none for nameless, so each
    // case below can end at just one icon.
    for (const char* file : {"blue", "owl"})
    {
        WriteRaw(std::string("d1/menu/icon/animals/") + file + ".png", "x");
        textures.files.push_back(IconPath("d1", std::string("animals/") + file + ".png"));
    }
    // Has labels for nameless and owl but none for lion, so the name Leo can come from nowhere but
    // the object's variable. The byte order mark and the zero bytes make it UTF-16 little endian.
    std::string language{'\xFF', '\xFE'};
    for (char c : std::string("folder\tlabel\ttextual\thint\taudio\nanimals\tnameless\tNo Name\t\t\nanimals\towl\tOwl\t\t\n"))
        language += {c, '\0'};
    WriteRaw("text/en.txt", language);
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));

    struct Case
    {
        const char* what;
        const char* name;
        const char* objectName;
        int32 textureIndex;
        const char* icon;
    };
    // The three cases walk down the search for an icon. Index 1 of red and blue is blue. Index 3
    // is past the two entries, so the object's own name is tried, which finds the owl. For
    // nameless that fails too, and the icon of the row layout remains.
    const Case cases[] = {
        {"own name, listed texture", "lion", "Leo", 1, "animals\\blue.png"},
        {"index past the list: named icon", "owl", "", 3, "animals\\owl.png"},
        {"index past the list, no named icon: layout icon", "nameless", nullptr, 3, "rowicon.tga"},
    };
    ProbeList* list = BuiltList();
    uint32 id = 1;
    for (const Case& c : cases)
    {
        GameObjectPtr object(new GameObject(W(c.name), u"animals", false));
        object->SetId(id++);
        // A null pointer leaves the variable out, while an empty text adds it with no content.
        // These are two different states of the object, and both lead to the language text.
        if (c.objectName)
            object->AddVariable<WString>("objectname", W(c.objectName));
        object->AddVariable<STDvector<String>>("texturelist", STDvector<String>{"red", "blue"});
        object->AddVariable<int32>("textureindex", c.textureIndex);
        GameObjectManager::GetInstance()->AddObject(object);
    }
    // Without a comparator the new rows come by id, and the ids were given in case order, so row i
    // belongs to cases[i]. By name, No Name would come before Owl.
    list->m_pComparator = nullptr;
    list->UpdateEntries();
    ASSERT_EQ(list->GetEntries().size(), 3u);
    const char* shown[] = {"Leo", "Owl", "No Name"};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const GuiObjectListEntry* row = list->GetEntries()[i];
        // With an empty or no OBJECTNAME the language text of the object's name shows.
        EXPECT_EQ(Narrow(row->GetNameText()->GetText()), shown[i]);
        // Asserted before the cast, because the next line reads the texture's name through this
        // pointer.
        ASSERT_NE(row->GetIcon()->GetTexture(), nullptr);
        const std::string texture = static_cast<guitest::FakeTexture*>(row->GetIcon()->GetTexture())->name;
        // The texture's name may carry a folder path in front, so the test looks for the ending
        // part inside it and prints the full name on failure.
        EXPECT_NE(texture.find(cases[i].icon), std::string::npos) << texture;
    }
}
