// The balance chart's computing half: the selected airline's account history as one series
// per drawn account type, the point labels, and the painting of the series into the canvas.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/ai/CalendarDate.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/GuiHost.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "engine/main/NiSourceTexture.h"
#include "game/economy/Balance.h"
#include "game/events/PlayerController.h"
#include "game/management/GuiBalanceGraph.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

namespace
{
// Colour of the zero line, and of a series for which no line colour is set.
constexpr RadarColor kChartWhite{255, 255, 255};
// Steps across the full width of the chart. A full window has one point more than this, since n
// steps join n + 1 points.
constexpr int32 kChartPoints = GuiBalance::GuiBalance_Graph::kPointsPerStep * GuiBalance::GuiBalance_Graph::kZoomFactor;
constexpr int32 kDaysPerWeek = 7;

// 0 to 15 for "0" to "9" and "a" to "f"; every other character counts 0.
uint8 HexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return static_cast<uint8>(digit - '0');
    if (digit >= 'a' && digit <= 'f')
        return static_cast<uint8>(digit - 'a' + 10);
    return 0;
}

// The day and month of the date, as "<day>.<month>".
WString DayAndMonth(const CalendarDate& date)
{
    return ToWString(date.m_uDay) + u"." + ToWString(date.m_uMonth);
}
} // namespace

// Reads "rrggbb" without a leading sign: "ff8000" gives 255, 128, 0. Digits missing at the end
// count as 0, so "ff8" gives 255, 128, 0 as well.
void ParseHexColor(const String& text, uint8& red, uint8& green, uint8& blue)
{
    uint8* components[3] = {&red, &green, &blue};
    for (size_t i = 0; i < 3; ++i)
    {
        const size_t high = 2 * i;
        const uint8 upper = high < text.size() ? HexDigitValue(text[high]) : 0;
        const uint8 lower = high + 1 < text.size() ? HexDigitValue(text[high + 1]) : 0;
        *components[i] = static_cast<uint8>(upper * 16 + lower);
    }
}

// --- the canvas ----------------------------------------------------------------------------

bool GuiBalance::GuiBalance_Graph::CreateCanvas()
{
    m_Canvas.Release();
    if (!m_Canvas.Create(kCanvasSize, kCanvasSize))
        return false;
    // The old attachment must go before ShowCanvas. Otherwise a new device texture that happened
    // to get the old one's address would pass for attached already.
    ReleaseChartTexture();
    ShowCanvas();
    return true;
}

void GuiBalance::GuiBalance_Graph::ReleaseChartTexture()
{
    gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager();
    if (m_pChartTexture && textures)
        textures->ReleaseTexture(m_pChartTexture);
    // Both pointers are cleared together, even without a texture manager, because ShowCanvas
    // compares them to decide whether to attach anew.
    m_pChartTexture = nullptr;
    m_pChartDevice = nullptr;
}

void GuiBalance::GuiBalance_Graph::ShowCanvas()
{
    // Prepared again, the device texture takes the new pixels; only a new one is attached anew.
    IDirect3DTexture9* device = RadarTexture::PrepareDeviceTexture(m_Canvas.GetTexture());
    gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager();
    // The usual case after a redraw: the same device texture is still attached and nothing has to
    // change. An attachment that failed earlier left m_pChartTexture null, so it is tried again on
    // the next call.
    if (!m_pChart || !textures || (m_pChartTexture && device == m_pChartDevice))
        return;
    ReleaseChartTexture();
    m_pChartDevice = device;
    m_pChartTexture = device ? textures->AddAttachedTexture(device) : nullptr;
    if (m_pChartTexture)
        m_pChart->SetTextureFrom(m_pChartTexture, 1.0f, 1.0f);
    m_pChart->SetTextureOffset(0.0f, 0.0f);
    m_pChart->SetTextureScale(1.0f, 1.0f, true);
}

// --- the series ----------------------------------------------------------------------------

void GuiBalance::GuiBalance_Graph::MakeDayLabels(int32 first, int32 count, int32 daysBeforeToday)
{
    LanguageImpl* language = LANGUAGE();
    // The folder is state of the shared language object, so it is set anew before the lookup
    // instead of relying on an earlier caller.
    language->SetFolder(u"global");
    const WString prefix = language->GetEntry(u"day").textual + u": ";
    CalendarLogic* calendar = CALENDARLOGIC();
    for (int32 k = 0; k < count; ++k)
    {
        CalendarDate date;
        // The offset runs back from today. With 40 days before today and first at 10, label 0 is
        // 30 days back and label 29 is yesterday.
        calendar->GetDateAfterDays(date, -(daysBeforeToday - first - k));
        m_PointLabels.push_back(prefix + DayAndMonth(date));
    }
}

bool GuiBalance::GuiBalance_Graph::CollectSeries()
{
    // Cleared before anything can fail, so an early return leaves an empty chart and not the lines
    // of the player shown before.
    m_Series.clear();
    m_PointLabels.clear();

    // The time window: units S .. N - 1, at most P x Z + 1 of them.
    const int32 days = static_cast<int32>(CALENDARLOGIC()->m_uElapsedDays);
    // A week that has begun counts as a whole one: 15 days give (15 + 6) / 7 = 3 weeks.
    const int32 units = m_iWeekly ? (days + kDaysPerWeek - 1) / kDaysPerWeek : days;
    // The chosen end is used only when it lies within the elapsed units and leaves at least one
    // step's worth of points; in the other cases the window ends at the latest unit.
    const int32 count = (units < m_iEndDay || m_iEndDay < kPointsPerStep) ? units : m_iEndDay;
    // Only the newest kChartPoints + 1 units are kept, as more would not fit the width; a shorter
    // history starts at unit 0.
    const int32 first = count > kChartPoints + 1 ? count - (kChartPoints + 1) : 0;
    if (m_pCaption)
        m_pCaption->SetVisible(false);

    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, m_iSelectedPlayer);
    if (!avatar)
        return false;
    const bool bankrupt = PlayerController::IsBankrupt(avatar);
    const STDvector<int64>* history = FindVariable<STDvector<int64>>(*avatar, ACCOUNT);
    if (!history)
        return false;

    Balance* balance = BALANCE();
    // The history is one flat list: the m account types of period 0, then those of period 1 and so
    // on. Type h of period k therefore lies at k * m + h, and the weekly sums keep the same layout
    // so that the loop below can read either.
    const STDvector<String>& types = balance->GetAccountTypes();
    const size_t m = types.size();
    const STDvector<int64>* source = history;
    // Without account types m is 0 and the divisions below would fail.
    if (m_iWeekly && m > 0)
    {
        // Period k belongs to week k / 7; the sums hold every week of the history.
        const size_t periods = (history->size() + m - 1) / m;
        const size_t weeks = (periods + kDaysPerWeek - 1) / kDaysPerWeek;
        m_WeeklySums.assign(weeks * m, 0);
        for (size_t period = 0; period < periods; ++period)
        {
            const size_t from = period * m;
            // The last period may be incomplete; its end is cut to what the history holds.
            const size_t to = std::min(from + m, history->size());
            // Periods 0 to 6 add into week 0 and period 8 into week 1, which starts m entries
            // further on.
            int64* week = m_WeeklySums.data() + (period / kDaysPerWeek) * m;
            for (size_t j = from; j < to; ++j)
                week[j - from] += (*history)[j];
        }
        source = &m_WeeklySums;
    }

    const int32 points = count - first;
    // One bit of the line mask stands for each type, so types beyond the mask's width cannot be
    // drawn.
    for (size_t i = 0; i < m && i < static_cast<size_t>(kMaskBits); ++i)
    {
        if (!IsLineShown(static_cast<int32>(i)))
            continue;
        // The column in the history comes from the balance and need not equal i, the type's place
        // in the list, which selects the mask bit and the colour.
        const auto h = static_cast<size_t>(balance->GetAccountIndex(types[i]));
        ChartSeries series;
        series.values.resize(static_cast<size_t>(std::max(points, 0)), 0.0);
        // A bankrupt airline keeps the zeros from the resize: its lines are flat but as long as
        // those of other airlines.
        if (!bankrupt)
            for (int32 k = first; k < count; ++k)
            {
                const size_t at = static_cast<size_t>(k) * m + h;
                // The window follows the calendar and not the history, so units without an entry
                // stay 0.
                if (at < source->size())
                    series.values[static_cast<size_t>(k - first)] = static_cast<double>((*source)[at]);
            }
        series.colour = i < m_LineColours.size() ? m_LineColours[i] : kChartWhite;
        m_Series.push_back(std::move(series));
        // Tested after the push, because the first line drawn need not belong to the first type;
        // later series must not add the labels again.
        if (m_Series.size() > 1)
            continue;
        // The labels come with the first series: the dates of the periods, or the week numbers.
        if (!m_iWeekly)
        {
            MakeDayLabels(first, points, days);
            continue;
        }
        LanguageImpl* language = LANGUAGE();
        language->SetFolder(u"global");
        const WString prefix = language->GetEntry(u"week").textual + u": ";
        for (int32 k = first; k < count; ++k)
            m_PointLabels.push_back(prefix + ToWString(k));
    }
    // Without a line the empty chart still reads its days, counted from the window's end.
    if (m_Series.empty())
        MakeDayLabels(first, points, count);
    // Tells DrawChart to show the word for bankruptcy in place of amounts. The early returns above
    // give false, so a missing avatar or history draws as an empty chart.
    return bankrupt;
}

// --- the drawing ---------------------------------------------------------------------------

void GuiBalance::GuiBalance_Graph::DrawChart(bool bankrupt)
{
    if (!m_pChart || !m_Canvas.IsValid())
        return;
    m_Canvas.Clear(0);

    // The points shown of each series: the last B of the first series' length L.
    constexpr int32 capacity = kChartPoints + 1;
    // CollectSeries gives all series the same length, so the first one can stand for the others.
    const int32 length = m_Series.empty() ? 0 : static_cast<int32>(m_Series.front().values.size());
    const int32 shown = std::min(capacity, length);
    const int32 first = length - shown;
    const int32 last = length - 1;

    // The extremes start crossed over, so that low > high still holds afterwards when no value was
    // met; both then become 0.
    double low = DBL_MAX;
    double high = -DBL_MAX;
    for (const ChartSeries& series : m_Series)
    {
        // A window not yet full starts on the zero line, so 0 is on the scale.
        if (shown < capacity)
        {
            low = std::min(low, 0.0);
            high = std::max(high, 0.0);
        }
        const int32 reach = std::min(last, static_cast<int32>(series.values.size()) - 1);
        for (int32 k = first; k <= reach; ++k)
        {
            low = std::min(low, series.values[static_cast<size_t>(k)]);
            high = std::max(high, series.values[static_cast<size_t>(k)]);
        }
    }
    if (m_Series.empty() || low > high)
        low = high = 0.0;

    LanguageImpl* language = LANGUAGE();
    if (bankrupt)
    {
        language->SetFolder(u"global");
        const WString& word = language->GetEntry(u"bankrupt").textual;
        m_pMinValue->SetText(word, true);
        m_pMaxValue->SetText(word, true);
    }
    else
    {
        const Balance* balance = BALANCE();
        m_pMinValue->SetText(u"Min: " + balance->FormatMoney(static_cast<int64>(low)), true);
        m_pMaxValue->SetText(u"Max: " + balance->FormatMoney(static_cast<int64>(high)), true);
    }

    // Rows count from the top: the largest value lies highest.
    const double tenth = static_cast<double>(0.1f);
    // Room above and below the curve: a tenth of the larger extreme, but at least 0.05, so that
    // yScale never divides by 0 for a flat zero line. With low = -200 and high = 1000 the margin
    // is about 100, bottom about -300 and the height about 1400.
    const double margin = std::max({std::fabs(tenth * high), std::fabs(tenth * low), 0.05});
    const double bottom = low - margin;
    const double yScale = static_cast<double>(kCanvasSize - 1) / (high - low + 2.0 * margin);
    // Position 0 falls on the first column and position kChartPoints on the last.
    const double xScale = static_cast<double>(kCanvasSize - 1) / static_cast<double>(kChartPoints);
    // With the numbers above, 1000 lies 1300 / 1400 of the scaled height above the bottom and 0
    // lies 300 / 1400 above it.
    auto row = [&](double value) { return kCanvasSize - static_cast<int32>(0.5 + (value - bottom) * yScale); };
    auto column = [&](int32 position) { return static_cast<int32>(0.5 + position * xScale); };
    // The same formula as row for the value 0.
    const int32 zeroRow = kCanvasSize - static_cast<int32>(0.5 - bottom * yScale);

    // Drawn first, so that the series are painted over it.
    m_Canvas.DrawLine(0, zeroRow, kCanvasSize - 1, zeroRow, kChartWhite);
    for (const ChartSeries& series : m_Series)
    {
        const int32 size = static_cast<int32>(series.values.size());
        // A series ending before the window has nothing to show, and values[first] below would be
        // read past its end.
        if (shown >= capacity && size <= first)
            continue;
        const int32 reach = std::min(last, size - 1);
        int32 x = 0;
        int32 y = zeroRow;
        // For a full window: unit first lands on position 0 and the pen starts at that unit's
        // value.
        int32 offset = -first;
        if (shown >= capacity)
            y = row(series.values[static_cast<size_t>(first)]);
        else
        {
            // Aligned to the right: the zero line leads up to the first value.
            offset = capacity - size - first;
            const int32 to = column(capacity - size - 1);
            m_Canvas.DrawLine(x, y, to, y, series.colour);
            x = to;
        }
        // In a full window the pen already stands on the first value, so the lines begin with the
        // next one.
        for (int32 k = shown >= capacity ? first + 1 : first; k <= reach; ++k)
        {
            const int32 toX = column(k + offset);
            const int32 toY = row(series.values[static_cast<size_t>(k)]);
            m_Canvas.DrawLine(x, y, toX, toY, series.colour);
            x = toX;
            y = toY;
        }
    }
    // The pixels must be uploaded before ShowCanvas prepares the device texture from them.
    m_Canvas.Upload();
    ShowCanvas();

    // The labels under the chart from the right: one point label per column label, Z apart.
    int32 label = static_cast<int32>(m_PointLabels.size()) - 1;
    // Walking backwards ties the newest point to the last column label. With 10 points and
    // kZoomFactor z, the labels take points 9, 9 - z, 9 - 2z and so on; columns left without a
    // point are hidden.
    for (auto it = m_ColumnLabels.rbegin(); it != m_ColumnLabels.rend(); ++it)
    {
        if (label >= 0)
        {
            (*it)->SetText(m_PointLabels[static_cast<size_t>(label)], true);
            (*it)->SetVisible(true);
        }
        else
            (*it)->SetVisible(false);
        label -= kZoomFactor;
    }
}
