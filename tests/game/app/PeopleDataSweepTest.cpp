// Damaged copies of the shipped people's and animals' data entries in a running free game:
// each entry is read again as the data service's reload reads it (the employee table too),
// then an object of it is made and put to work: an employee hired by the player and given
// crews, a passenger or visitor brought into the airport as the profile keeps them, a worker
// or an animal brought into the location, whose save joins the round trip. The frames that
// follow run their controllers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirplaneController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/IndexedObjects.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"
#include "tests/game/app/GameFileSweep.h"

namespace peopledatasweep
{
// An employee of the entry hired by the player, as the staff window hires; then the crews of
// the player's airplanes hired anew from the employee table.
bool Hire(const WString& name, const WString& folder)
{
    const GameObjectPtr player = apptest::CurrentAvatar();
    GameObjectPtr staff;
    AppGameObject::CreateObject(staff, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    if (!staff || !player)
        return false;
    const int32 number = player->GetVariable<int32>(PLAYERNUMBER);
    StaffAIController::NameStaff(staff, number);
    USERMANAGER()->AddUserObject(player->GetId(), staff->GetId(), false);
    if (staff->HasVariable<int32>(PLAYERNUMBER))
        staff->GetVariable<int32>(PLAYERNUMBER) = number;
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
    {
        int32 owner = -1;
        if (AirplaneController::GetOwnerPlayerNumber(airplane, owner) && owner == number)
            for (const int32 kind : {0, 1})
                StaffAIController::HireCrew(kind, airplane, 3, 0.5f);
    }
    return true;
}

// An actor of the entry brought into the airport through one of its entrances.
bool Arrive(const WString& name, const WString& folder)
{
    GameObjectPtr actor;
    AppGameObject::CreateObject(actor, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, 0, 0, 0);
    if (!actor)
        return false;
    GameObjectPtr entrance;
    AppGameObject::EnterPortal(entrance, actor, WString(), false, true, false);
    return true;
}

enum class Use
{
    kHire,
    kArrive
};

apptest::GameFile Entry(const std::string& relative, const char16_t* folder, Use use, bool withLocation)
{
    const std::string stem = std::filesystem::path(relative).stem().string();
    const WString name = ToWide(stem);
    const WString folderName = folder;
    const auto reload = [name, folderName] {
        DATA()->ReloadEntry(DataEntryName(name), DataFolderName(folderName));
        StaffAIController::ReleaseParameters();
        StaffAIController::ReadParameters();
    };
    apptest::GameFile file{relative.substr(5), relative,
                           [reload, name, folderName, use] {
                               reload();
                               return use == Use::kHire ? Hire(name, folderName) : Arrive(name, folderName);
                           },
                           reload};
    file.withLocation = withLocation;
    return file;
}

TEST(PeopleDataSweep, DamagedPeopleAndAnimalEntriesAreReloadedAndPutToWorkAndSaveTheSameBytesTwice)
{
    apptest::GameFileSweep sweep("peopledatasweep");
    ASSERT_TRUE(sweep.Start());
    std::vector<apptest::GameFile> files;
    for (const std::string& relative : apptest::ShippedFiles("staff/employees"))
        files.push_back(Entry(relative, u"staff\\employees", Use::kHire, false));
    for (const char* folder : {"passenger", "visitor"})
        for (const std::string& relative : apptest::ShippedFiles(folder))
            files.push_back(Entry(relative, ToWide(folder).c_str(), Use::kArrive, false));
    for (const char* folder : {"worker", "animal"})
        for (const std::string& relative : apptest::ShippedFiles(folder))
            files.push_back(Entry(relative, ToWide(folder).c_str(), Use::kArrive, true));
    ASSERT_GE(files.size(), 15u);
    const std::size_t cases = sweep.RunAll(files, 1363, 12);
    std::printf("people and animal entry sweep: %zu cases, %zu saved games loaded back\n", cases, sweep.Restarts());
    EXPECT_GT(cases, 0u);
}
} // namespace peopledatasweep
