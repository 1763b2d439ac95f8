#pragma once
// The management windows' test ground: the head-up display's fixture (the GUI's fakes at
// 1024 x 768, layouts, texts and data in a temporary folder, the timed handlers recorded)
// with the four airlines of a game as avatars in the object manager, each with its bosses'
// name, its deposit and its account history; the balance's account types as the sample data
// lists them, the calendar at a chosen day, and an economy host that finds the avatars as the
// game's does and can say that an editor dialog is open; a renderer on the recording device
// and the chart's sample layout and style.
#include "../hud/HudFixture.h"

#include <string>
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiImageProcessor.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/users/UserManager.h"

namespace managementtest
{
using frontendtest::W;

// The sample data's account types with the two the table needs at their end.
inline const char* const kAccountTypeList =
    "salary, routerent, loaninterest, routeincome, catering, transportation, contractincome, contractpenalty, "
    "planesale, planepurchase, planeupgrades, maintenance, fuel, emergencies, sabotage, shopping, misc, marketing, "
    "managerpenalty";
inline const char* const kChartLayout = "statistic_profitloss_chartmode";
inline const char* const kBosses[] = {"brenwick", "valdane", "morostin", "pellagri"};

class ManagementEconomy : public EconomyHost
{
public:
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        GameObjectPtr avatar;
        USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
        return avatar;
    }
    bool IsEditorDialogOpen() override { return editorDialogOpen; }
    bool editorDialogOpen = false;
};

class ManagementFixture : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        std::vector<std::pair<std::string, std::string>> data = MoreData();
        data.push_back({"balance/..ini", std::string("accounttypelist = ") + kAccountTypeList + "\n" + MoreBalance()});
        data.push_back({std::string("menucontrollers/") + kChartLayout + ".ini",
                        testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menucontrollers/" +
                                              kChartLayout + ".ini")});
        UseData(data);
        ASSERT_TRUE(BALANCE()->Init());
        EconomyHost::Install(&economy);
        // The chart, in its sample layout and style, paints on the recording device; its pixels
        // reach the texture through the engine's image conversion.
        WriteRaw(std::string("init/menu/") + kChartLayout + ".txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + kChartLayout + ".txt"));
        IndexMenus();
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        renderer = rendertest::Create({});
        NiImageHandler::SetCurrent(new NiImageProcessor);
    }
    // Further data files and balance settings of a fixture built on this one.
    virtual std::vector<std::pair<std::string, std::string>> MoreData() const { return {}; }
    virtual std::string MoreBalance() const { return std::string(); }
    void TearDown() override
    {
        EconomyHost::Remove(&economy);
        HudFixture::TearDown();
        NiImageHandler::SetCurrent(nullptr);
        renderer = nullptr;
    }
    // The index of an account type in the balance's list.
    static size_t Account(const char* name) { return static_cast<size_t>(BALANCE()->GetAccountIndex(name)); }
    static size_t AccountCount() { return BALANCE()->GetAccountTypes().size(); }

    // An airline's avatar: the boss's name, its player number, its deposit, and one account
    // block per day of days (the last the current day), each block's entries as given.
    GameObjectPtr Airline(int32 player, const std::string& boss, const std::vector<std::vector<int64>>& days,
                          int64 deposit = 0)
    {
        GameObjectPtr avatar(new GameObject(W(boss), u"user", false));
        avatar->SetId(static_cast<uint32>(100 + player));
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", player);
        avatar->AddVariable<STDvector<int64>>("deposit", STDvector<int64>{deposit});
        STDvector<int64> account;
        for (const std::vector<int64>& day : days)
        {
            STDvector<int64> block(AccountCount(), 0);
            std::copy_n(day.begin(), std::min(day.size(), block.size()), block.begin());
            account.insert(account.end(), block.begin(), block.end());
        }
        avatar->AddVariable<STDvector<int64>>("account", account);
        // An id of its own: objects under one id replace each other in the manager.
        avatar->SetId(GameObjectManager::GetInstance()->NextId());
        GameObjectManager::GetInstance()->AddObject(avatar);
        return avatar;
    }
    // One account block with amounts on the named account types.
    static std::vector<int64> Day(std::initializer_list<std::pair<const char*, int64>> amounts)
    {
        std::vector<int64> block(AccountCount(), 0);
        for (const auto& [name, amount] : amounts)
            block[Account(name)] = amount;
        return block;
    }
    static void SetBankrupt(const GameObjectPtr& avatar) { avatar->AddVariable<bool>("bankrupt", true); }
    // The calendar days elapsed since the game's start, 1 June 2026.
    static void SetDay(uint32 elapsed)
    {
        CalendarLogic* calendar = CALENDARLOGIC();
        calendar->SetDate(2026, 6, 1);
        CalendarDate date = calendar->m_Date;
        bool leap = CalendarDate::IsLeapYear(date.m_uYear);
        date.StepDays(elapsed, leap);
        calendar->m_Date = date;
        calendar->m_uElapsedDays = elapsed;
    }
    // Rows "folder\tlabel\ttext" of the windows' texts, added to the given ones.
    void Texts(const std::string& more = "")
    {
        std::string rows;
        const char* global[] = {"current day", "day", "total", "sumincome", "sumexpenses", "sum", "bankrupt", "deposit"};
        for (const char* label : global)
            rows += std::string("global\t") + label + "\t<" + label + ">\t\t\n";
        for (int days = 2; days <= 28; ++days)
            rows += "global\tlast " + std::to_string(days) + " days\t<" + std::to_string(days) + ">\t\t\n";
        std::string types = kAccountTypeList;
        for (size_t at = 0; at != std::string::npos;)
        {
            const size_t end = types.find(',', at);
            const std::string name = types.substr(at, end == std::string::npos ? end : end - at);
            rows += "global\t" + name + "\t<" + name + ">\t\t\n";
            at = end == std::string::npos ? end : end + 2;
        }
        rows += "statistic_profitloss\tperiodlabel\tPeriod\tPeriod hint\t\n";
        Language(rows + more);
    }
    // A layout table in pixels: rows "Type|Name|Texture|x|y|w|h|vx|vy|dx|dy", the last four
    // the vector's counts and its copies' pixel offsets (empty for a single control).
    void PixelLayout(const std::string& name, const std::string& rows)
    {
        std::string table = "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|VecNumX|VecNumY|"
                            "VecPixelOffsetX|VecPixelOffsetY|Parent\n";
        std::istringstream lines(rows);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                table += line + "|\n";
        Table(name, table);
    }
    // The balance window's frame.
    void FrameLayout()
    {
        PixelLayout("statistic", "Picture|statisticback||100|50|820|640||||\n"
                                 "Picture|depositback||120|640|300|30||||\n"
                                 "Text|captiontext||120|60|300|20||||\n"
                                 "Button|profit_loss||120|90|80|20||||\nButton|profit_loss_selected||120|90|80|20||||\n"
                                 "Button|tab||210|90|80|20||||\nButton|tab_selected||210|90|80|20||||\n"
                                 "Button|chart||300|90|80|20||||\nButton|chart_selected||300|90|80|20||||\n"
                                 "Button|exit||880|60|30|20||||\n");
    }
    // The table with rows rows of row headers, columns columns (headers and the four vectors
    // above them) and cells cells in each of the four cell columns.
    void TableLayout(int rows = 24, int columns = 4, int cells = 24, int portraits = 4)
    {
        std::string text = "Text|captiontext||120|60|300|20||||\nText|deposit||140|645|200|20||||\n"
                           "Text|deposittext||130|645|100|20||||\nText|tabheader||300|120|300|20||||\n"
                           "Picture|tabmodeback||120|110|780|30||||\nText|periodlabel||120|120|100|20||||\n";
        for (const char* boss : {"brenwick", "valdane", "tarrabo", "morostin"})
            for (const char* suffix : {"", "back", "backmirror"})
                text += std::string("Picture|") + boss + suffix + "||0|0|10|10||||\n";
        const std::string portraitsText = std::to_string(portraits);
        for (const char* vector : {"avatar", "avatarback", "avatarbackmirror", "selectedcolumn"})
            text += std::string("Picture_Vector|") + vector + "||300|150|150|60|" + portraitsText + "|1|150|0\n";
        for (int c = 1; c <= 4; ++c)
            text += "Text_Vector|tabcol" + std::to_string(c) + "cell||" + std::to_string(150 + 150 * c) +
                "|220|140|18|1|" + std::to_string(cells) + "|0|18\n";
        text += "Text_Vector|tabcolheader||300|200|140|18|" + std::to_string(columns) + "|1|150|0\n";
        text += "Text_Vector|tabrowfull||120|220|780|18|1|" + std::to_string(rows) + "|0|18\n";
        text += "Text_Vector|tabrowheader||120|220|170|18|1|" + std::to_string(rows) + "|0|18\n";
        for (const char* button : {"start", "back", "next", "end", "zoomin", "zoomout"})
            text += std::string("Button|") + button + "||600|650|30|20||||\n";
        PixelLayout("statistic_profitloss", text);
    }

    ManagementEconomy economy;
    NiRefPtr<NiDX9Renderer> renderer;
};
} // namespace managementtest
