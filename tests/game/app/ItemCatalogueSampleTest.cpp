// The sample data's item catalogue as the game reads it: the cafe's items and upgrade, the
// passenger kinds, the location level; the objects' fees and the report's message and level
// through the game's hosts.
#include <gtest/gtest.h>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppAI.h"
#include "game/app/GameAirlineHost.h"
#include "game/app/GameObjectsHost.h"
#include "game/economy/Statistic.h"
#include "game/events/MessageSystem.h"
#include "game/objects/ObjectsHost.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

// Runs the sample data through the same path as the game and checks what comes out at the other
// end. The root folder and both path lists are set before Init reads them, then the need tables
// are set up, and only then does AppAI load its items. The checks go through the hosts and AppAI's
// static lookups instead of the raw data, and the cleanup undoes the setup in reverse.
TEST(ItemCatalogueSample, TheCafeItsItemsAndTheKindsReachTheGame)
{
    UtilsHost::Install(DataObjectFillHost());
    DataImpl* data = DATA();
    data->SetRootFolder(ToWString16(win32::FromFileSystemPath(SKYROUTE_SOURCE_DIR "/data")));
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    ASSERT_TRUE(data->Init());
    NeedCodes::InitializeTables();
    APPAI()->LoadItemData();

    const struct
    {
        const char* key;
        int32 defaultFee;
        int32 need;
    } items[] = {{"item\\coffee", 3, 37}, {"item\\cake", 4, 36}, {"service\\cafeterrace", 0, 0}};
    for (const auto& item : items)
    {
        // Starting at -1 tells a written zero from an untouched variable: service\cafeterrace
        // expects fee 0 and need 0, so a lookup that returned true without writing would still
        // fail.
        int32 fee = -1;
        EXPECT_TRUE(GetGameObjectsHost()->GetItemDefaultFee(item.key, fee)) << item.key;
        EXPECT_EQ(fee, item.defaultFee) << item.key;
        NeedCode need = NeedCode(-1);
        EXPECT_TRUE(AppAI::GetItemNeed(item.key, need)) << item.key;
        EXPECT_EQ(need, item.need) << item.key;
    }
    int32 fee = -1;
    EXPECT_FALSE(GetGameObjectsHost()->GetItemDefaultFee("item\\tea", fee));
    EXPECT_EQ(AppAI::GetPassengerKind(0), u"businessman");
    EXPECT_EQ(AppAI::GetPassengerKind(1), u"tourist");
    EXPECT_TRUE(AppAI::GetPassengerKind(2).empty()) << "the vip is no ordinary kind";
    // Starts at 0 so that the expected 1 can only come from the lookup.
    uint32 level = 0;
    EXPECT_TRUE(AppAI::GetLocationMinLevel(u"airport_public", level));
    EXPECT_EQ(level, 1u);

    // The report's two calls reach the statistics and the news list.
    AirlineHost* host = GetGameAirlineHost();
    // Set on the singleton and read through the host, so both must reach the same statistics.
    STATISTIC()->SetParkLevel(4);
    EXPECT_EQ(host->GetStatisticsLevel(), 4);
    host->AddMessage("reporter", "unattractive_service", {"Cafes"});
    // Fatal, because front() on an empty container is undefined.
    ASSERT_FALSE(MESSAGESYSTEM()->GetMessages().empty());
    const MessageSystem::tMessage& message = MESSAGESYSTEM()->GetMessages().front();
    EXPECT_EQ(message.m_sReporter, u"reporter");
    EXPECT_EQ(message.m_sLabel, u"unattractive_service");
    // The host was given narrow strings; the stored message holds them as UTF-16.
    EXPECT_EQ(message.m_Parameters, WStringList{u"Cafes"});

    APPAI()->ClearItemData();
    NeedCodes::Release();
    testsupport::TearDownSingletons();
}
