#pragma once
// The quest command tests' tools: a command loaded from the tags of its quest-file entry, its
// saved form as text, and objects registered by folder and name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/QuestSystem/Command.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace questtest
{
inline WString SystemPath(const std::string& fsPath)
{
    const std::u16string path = win32::FromFileSystemPath(fsPath);
    return WString(path.begin(), path.end());
}

// The command loaded as the factory would, from "<command>tags</command>"; null when its
// load fails.
template <class T> std::unique_ptr<T> LoadCommand(const std::string& tags)
{
    static int s_files = 0;
    const std::string path = testsupport::MakeTempFolder("command" + std::to_string(++s_files)) + "/command.xml";
    testsupport::WriteFile(path, "<command>\n" + tags + "</command>\n");
    XMLFile file;
    EXPECT_TRUE(file.Open(SystemPath(path), XMLFile::MODE_READ));
    EXPECT_TRUE(file.EnterTag("command"));
    auto command = std::make_unique<T>();
    if (!command->Load(&file))
        command.reset();
    file.Close();
    return command;
}

// The command's saved tags, as the file holds them inside "<command>".
inline std::string SaveCommand(const Command& command)
{
    static int s_files = 0;
    const std::string path = testsupport::MakeTempFolder("saved" + std::to_string(++s_files)) + "/saved.xml";
    XMLFile file;
    EXPECT_TRUE(file.Open(SystemPath(path), XMLFile::MODE_WRITE));
    EXPECT_TRUE(file.EnterTag("command"));
    EXPECT_TRUE(command.Save(&file));
    file.LeaveTag();
    EXPECT_TRUE(file.Close());
    return testsupport::ReadFile(path);
}

// A registered object of that name and folder, no variables yet.
inline GameObjectPtr AddObject(const char16_t* name, const char16_t* folder)
{
    GameObjectManager* objects = GameObjectManager::GetInstance();
    GameObjectPtr object(GameObject::New(name, folder, false));
    object->SetId(objects->NextId());
    objects->AddObject(object);
    return object;
}

// The value under the name, declared when the standard variables did not declare it.
template <class T> void Put(GameObject& object, const char* name, const T& value)
{
    const HashKey key = HashKeyCache::GetKey(name);
    if (object.HasVariable<T>(key))
        object.GetVariable<T>(key) = value;
    else
        object.AddVariable<T>(name, value);
}

inline bool HasRecord(const std::vector<WString>& records, const std::string& text)
{
    for (const WString& record : records)
        if (objecttest::LogCapture::Narrow(record).find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace questtest
