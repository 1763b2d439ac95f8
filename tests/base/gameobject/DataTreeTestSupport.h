#pragma once
// A small data tree for tests of objects made from data: one data path "data" below a
// fresh folder, its "datatypes.ini" and whatever entries a test writes, read by a new
// data service per test.
#include <string>

#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/DataImpl.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace objecttest
{
class DataTreeTest : public ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        DropData();
        m_root = m_folder + "/root";
        UtilsHost::Install(DataObjectFillHost());
    }
    void TearDown() override
    {
        DropData();
        ObjectTest::TearDown();
    }

    // relative below the data path, as in "props/kiosk.ini".
    void WriteData(const std::string& relative, const std::string& text) const
    {
        testsupport::WriteFile(m_root + "/data/" + relative, text);
    }

    // A new data service on the tree as written so far.
    DataImpl* StartData() { return StartDataAt(Sys(m_root), u"data"); }
    // A new data service on the sample data of the source tree, as the game reads it.
    static DataImpl* StartSampleData()
    {
        return StartDataAt(Sys(std::string(SKYROUTE_SOURCE_DIR) + "/data"), u"init");
    }
    static DataImpl* StartDataAt(const WString& root, const char16_t* path)
    {
        DropData();
        DataImpl* data = DATA();
        data->SetRootFolder(root);
        data->m_scanPaths.push_back(path);
        data->m_typePaths.push_back(path);
        EXPECT_TRUE(data->Init());
        return data;
    }

    static void DropData()
    {
        if (DataImpl::Exists())
            DATA()->Destroy();
    }

    // An object of the entry, made by the object manager with id 0; empty when it makes none.
    static GameObjectPtr Make(const char16_t* name, const char16_t* folder)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->CreateObject(&object, name, folder, 0);
        return object;
    }
    static GameObjectPtr Object(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }

    std::string m_root;
};
} // namespace objecttest
