// The sample data as the data service reads it, for the tests of the build tools' entries.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/gameobject/Config.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "game/build/CFenceBuildController.h"
#include "platform/win32/Win32.h"

namespace buildtest
{
class SampleDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (DataImpl::Exists())
            DATA()->Destroy();
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(ToWString16(win32::FromFileSystemPath(std::string(SKYROUTE_SOURCE_DIR) + "/data")));
        data->m_scanPaths.push_back(u"init");
        data->m_typePaths.push_back(u"init");
        ASSERT_TRUE(data->Init());
    }
    void TearDown() override { DATA()->Destroy(); }
    // An entry of the folder the fence tools make their posts and parts from.
    static bool HasPart(const WString& name) { return Config::Exists(name, CFenceBuildController::FenceFolder()); }
};
} // namespace buildtest
