#include <gtest/gtest.h>

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "game/devtools/TestImpl.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
using IdList = STDvector<uint32>;

class AttachmentCheck : public objecttest::ObjectTest
{
protected:
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }
    // An object of the table; a node attachment when it names the node it hangs at.
    static GameObject& Add(uint32 id, bool nodeAttachment, uint32 parent)
    {
        GameObject* object = GameObject::New(u"part", u"plane", false);
        object->SetId(id);
        object->AddVariable<uint32>("parentid", parent);
        if (nodeAttachment)
            object->AddVariable<String>("parentnodename", String("wing"));
        GameObjectManager::GetInstance()->AddObject(GameObjectPtr(object));
        return *object;
    }
    static std::vector<std::string> Records()
    {
        std::vector<std::string> out;
        for (const WString& record : objecttest::LogCapture::Console())
        {
            const std::string text = objecttest::LogCapture::Narrow(record);
            // The record quotes its message: "...".
            if (text.find("CheckForInvalidAttachments") != std::string::npos)
                out.push_back(text.substr(text.find("TestImpl::"), text.rfind('"') - text.find("TestImpl::")));
        }
        return out;
    }
};

// Only a node attachment without parent that no object lists counts; a layer, a linked
// attachment and one held in an inventory do not.
TEST_F(AttachmentCheck, ReportsNodeAttachmentsNobodyHolds)
{
    Add(2, true, 0);                                            // orphan
    Add(3, true, 1);                                            // has its parent
    Add(4, false, 0);                                           // no node attachment
    Add(5, true, 0);                                            // a limb of 6
    Add(6, false, 0).AddVariable<IdList>("limbidlist", IdList{5});
    Add(7, true, 0);                                            // in 8's inventory
    Add(8, false, 0).AddVariable<IdList>("inventorylist", IdList{7});
    Add(9, true, 0);                                            // orphan
    const std::size_t objects = GameObjectManager::GetInstance()->m_Objects.size();
    objecttest::LogCapture log;
    EXPECT_TRUE(TestImpl::CheckForInvalidAttachments());
    const std::vector<std::string> expected = {
        "TestImpl::CheckForInvalidAttachments - Name: part Folder: plane",
        "TestImpl::CheckForInvalidAttachments - InstanceId: 2",
        "TestImpl::CheckForInvalidAttachments - ParentId: 0 ",
        "TestImpl::CheckForInvalidAttachments - Name: part Folder: plane",
        "TestImpl::CheckForInvalidAttachments - InstanceId: 9",
        "TestImpl::CheckForInvalidAttachments - ParentId: 0 ",
        "TestImpl::CheckForInvalidAttachments - number of AttachmentWOParent: 2",
    };
    EXPECT_EQ(Records(), expected);
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects) << "the check changes nothing";
}
} // namespace
