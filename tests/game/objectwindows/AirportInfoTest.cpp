// The airport information window on the sample layout and texts: opening without an
// airport, the information page line by line with the passenger volume's digit groups,
// layouts of fewer and more rows, the description's scroll position kept and clamped, and
// the tabs (back to the information page on reopening, nothing while opening).
#include <gtest/gtest.h>

#include <initializer_list>

#include "AirportWindowsFixture.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/gui/Text.h"
#include "game/objectwindows/GuiAirportInfo.h"

namespace
{
using namespace airporttest;

// Country and continent are lower-case labels that the tests expect to see as "Thailand" and
// "Asia" once texts are loaded, while the city is expected as written. Seven digits in the volume
// give two separators, one after the first digit: 1,234,567.
AirportData_t Bangkok()
{
    AirportData_t airport;
    airport.name = u"bkk";
    airport.city = u"Bangkok";
    airport.continent = u"asia";
    airport.country = u"thailand";
    airport.passengerVolume = 1234567;
    return airport;
}

// Helpers that build and open the window and turn its rows into plain strings, so that a whole
// page can be compared in one expectation.
class AirportInfoTest : public AirportWindowsFixture
{
protected:
    // An airport that the page should show on opening has to be set before this call. The check
    // inside is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value.
    GuiAirportInfo* OpenInfo()
    {
        GuiAirportInfo* info = GUIAIRPORTINFO();
        info->LoadGuiLayer(false);
        EXPECT_TRUE(info->m_bInitialised);
        info->Open();
        Tick(30); // slid in
        return info;
    }
    // The sample layout with rows rows in each of its vectors.
    void RowsInLayout(int rows)
    {
        std::string layout = testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/menu/airportinfo.txt");
        std::string narrow;
        // The file is taken as two-byte characters after a two-byte mark: starting at 2 skips the
        // mark, and each step keeps the low byte, which is enough for ASCII text. The bound i + 1
        // ignores an odd last byte.
        for (size_t i = 2; i + 1 < layout.size(); i += 2)
            narrow += layout[i];
        // Each search starts again from the front, so the loop ends only because the replacement
        // no longer matches. Rows must therefore not be 8; with 10, "|1|8|" becomes "|1|10|".
        for (size_t at; (at = narrow.find("|1|8|")) != std::string::npos;)
            narrow.replace(at, 5, "|1|" + std::to_string(rows) + "|");
        Table("airportinfo", narrow);
    }
    // A hidden text gives "-" whatever it holds, and a visible header background adds "# ", so one
    // string covers visibility, style and wording.
    static std::string Line(const AirportInfoRow_t& row)
    {
        if (!row.fullText->IsVisible())
            return "-";
        return (row.headerBack->IsVisible() ? "# " : "") + guitest::Narrow(row.fullText->GetText());
    }
    static std::vector<std::string> Lines(const GuiAirportInfo& info)
    {
        std::vector<std::string> lines;
        for (const AirportInfoRow_t& row : info.m_kRows)
            lines.push_back(Line(row));
        return lines;
    }
};

TEST_F(AirportInfoTest, WithoutAnAirportTheWindowOpensUnfilled)
{
    GuiAirportInfo* info = OpenInfo();
    EXPECT_TRUE(info->IsOpen());
    EXPECT_EQ(info->GetAirport(), nullptr);
    EXPECT_FALSE(info->m_pInfoBack->IsVisible());
    EXPECT_EQ(info->m_kRows[1].fullText->GetText(), u"") << "rows keep the layout's texts";
}

TEST_F(AirportInfoTest, TheInformationPageWritesOneLinePerRowUnderItsHeaders)
{
    AirportData_t airport = Bangkok();
    GUIAIRPORTINFO()->SetAirport(airport);
    airport.city = u"changed"; // the window keeps its own copy
    GuiAirportInfo* info = OpenInfo();
    ASSERT_EQ(info->m_kRows.size(), 8u);
    EXPECT_EQ(Lines(*info), (std::vector<std::string>{"# City", "Bangkok", "# Country", "Thailand", "# Continent",
                                                      "Asia", "# Passengers a day", "1,234,567"}));
    // The information page uses only the full-width text and the header background, so the row's
    // other components have to stay hidden.
    for (const AirportInfoRow_t& row : info->m_kRows)
        for (const gui::Component* unused : std::initializer_list<const gui::Component*>{
                 row.text, row.value, row.longValue, row.valueBack, row.fullTextBack})
            EXPECT_FALSE(unused->IsVisible()) << guitest::Narrow(unused->GetName());
    EXPECT_EQ(info->m_pCaption->GetText(), u"Airport");
    EXPECT_TRUE(info->m_pInfoBack->IsVisible());
    EXPECT_FALSE(info->m_pDescription->IsVisible());
}

TEST_F(AirportInfoTest, TheDigitGroupsTakeTheLanguagesSeparator)
{
    // This table has no entry for the country, which is what the label check below relies on.
    Language("global\tnumberseparator\t.\t\t\nairportinfo\tcaption\tAirport\t\t\n");
    GUIAIRPORTINFO()->SetAirport(Bangkok());
    GuiAirportInfo* info = OpenInfo();
    EXPECT_EQ(Line(info->m_kRows[7]), "1.234.567");
    // A missing text shows its label.
    EXPECT_EQ(Line(info->m_kRows[3]), "thailand");
}

TEST_F(AirportInfoTest, ALayoutOfFewerRowsShowsItsFirstLinesAndOneOfMoreLeavesTheRestHidden)
{
    struct Case
    {
        int rows;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {3, {"# City", "Bangkok", "# Country"}},
        {10, {"# City", "Bangkok", "# Country", "Thailand", "# Continent", "Asia", "# Passengers a day",
              "1,234,567", "-", "-"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rows);
        RowsInLayout(c.rows);
        GUIAIRPORTINFO()->SetAirport(Bangkok());
        EXPECT_EQ(Lines(*OpenInfo()), c.lines);
        // Destroyed so that the next case builds its window from its own row count.
        GUIAIRPORTINFO()->Destroy();
    }
}

TEST_F(AirportInfoTest, TheDescriptionKeepsItsScrollPositionClampedToTheBar)
{
    // A description far longer than its page, so that the bar scrolls.
    std::string rows = "folder\tlabel\ttextual\ttextualplural\thint\taudio\tdescription\nport\tbkk\tBangkok\t\t\t\t"
                       "Suvarnabhumi";
    // Adds 300 times 9 characters to the 12 of the name, 2712 in all.
    for (int i = 0; i < 300; ++i)
        rows += " and more";
    // The text file is written as UTF-16 little-endian: the byte order mark, then a zero byte
    // after each ASCII character.
    std::string bytes{'\xFF', '\xFE'};
    for (char c : rows + "\n")
        bytes += {c, '\0'};
    WriteRaw("text/en.txt", bytes);
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
    GUIAIRPORTINFO()->SetAirport(Bangkok());
    GuiAirportInfo* info = OpenInfo();
    info->OnTabChanged(info->m_pDescriptionTab);
    ASSERT_EQ(info->GetPage(), GuiAirportInfo::kDescriptionPage);
    EXPECT_TRUE(info->m_pDescriptionBack->IsVisible());
    EXPECT_TRUE(info->m_pDescription->IsVisible());
    // Stops the test here if the children differ, since the cast below takes the first one to be
    // the text without checking.
    ASSERT_EQ(info->m_pDescription->GetChildren().size(), 2u) << "the bar and the text";
    const auto* text = static_cast<const gui::Text*>(info->m_pDescription->GetChildren().front());
    EXPECT_EQ(text->GetText().substr(0, 12), u"Suvarnabhumi");
    gui::ScrollBar* bar = info->m_pDescription->GetVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    struct Case
    {
        float remembered;
        float kept;
    };
    for (const Case& c : {Case{0.4f, 0.4f}, Case{1.7f, 1.0f}})
    {
        SCOPED_TRACE(c.remembered);
        // Set directly on the slider's field, so that 1.7 can stand there as an out-of-range
        // position. Leaving the page and returning must bring 0.4 back unchanged and 1.7 as 1.0.
        bar->GetSlider()->m_fValue = c.remembered;
        info->OnTabChanged(info->m_pInfoTab);
        info->OnTabChanged(info->m_pDescriptionTab);
        EXPECT_FLOAT_EQ(bar->GetPosition(), c.kept);
    }
    // An airport without a text of its own shows its name.
    AirportData_t unknown = Bangkok();
    unknown.name = u"xyz";
    info->SetAirport(unknown);
    info->Refresh();
    // Taken from the container again, so the check does not depend on the earlier text pointer
    // still being the current child.
    EXPECT_EQ(static_cast<const gui::Text*>(info->m_pDescription->GetChildren().front())->GetText(), u"xyz");
}

TEST_F(AirportInfoTest, ReopeningShowsTheInformationPageAndATabWhileOpeningDoesNothing)
{
    GUIAIRPORTINFO()->SetAirport(Bangkok());
    GuiAirportInfo* info = OpenInfo();
    info->OnTabChanged(info->m_pDescriptionTab);
    info->Close();
    Tick(30);
    info->Open();
    // No Tick follows Open, so the window is still sliding in for the rest of the test.
    EXPECT_TRUE(info->IsOpening());
    EXPECT_EQ(info->GetPage(), GuiAirportInfo::kInfoPage);
    EXPECT_TRUE(info->m_pInfoTab->IsChecked());
    EXPECT_FALSE(info->m_pDescriptionTab->IsChecked());
    info->OnTabChanged(info->m_pDescriptionTab);
    EXPECT_EQ(info->GetPage(), GuiAirportInfo::kInfoPage);
    // The refused tab must not stay checked either, or the buttons would disagree with the page
    // shown.
    EXPECT_FALSE(info->m_pDescriptionTab->IsChecked());
    // A null tab has to be tolerated; the test passes this point simply by not crashing.
    info->OnTabChanged(nullptr);
}
} // namespace
