#pragma once
// Who plays: the profiles found in the save folder (user name, "-", id, ".usr"), the
// current user, the avatar of each player number, the actors an avatar owns, and the
// profile file that holds a user's whole game. Saved games (".qv2") share the profile's
// layout; their dialogs and the autosave rule live here too. The blocks of the other
// systems inside a profile are written and read by those systems.
#include <map>
#include <memory>
#include <set>

#include "base/QuestSystem/Quest.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GameObject;
class GameObjectPtr;
class NiColorA;
class XMLFile;
struct DataEntryName;
struct DataFolderName;

// Object id to number in a file, or back.
using UserIdMap = std::map<uint32, uint32>;

class UserManager : public Singleton<UserManager>
{
public:
    UserManager();
    ~UserManager() override;

    // --- the registry of users ---
    // Reads the configuration and, outside the online modes, the profiles on disk. False
    // without the configuration "usermanager".
    bool Initialize();
    bool LoadConfig();
    // Registers the profiles and makes the newest one current; always true.
    bool ScanUsers();
    // Registers the profiles; the id of the newest file, 1 when there is none.
    uint32 FindLastUsedUser();
    // Registers name (the user "default" is always 1), makes it current and reseeds the
    // random generator from the name.
    uint32 CreateUserId(const WString& name);
    bool FindUserId(const WString& name, uint32& id) const;
    // Empty when the id is unknown.
    WString GetUserName(uint32 id) const;
    // Names that cannot become a file name of their own in the save folder.
    static bool IsUserNameAllowed(const WString& name);
    // A new user with an avatar from the template "user\default", saved at once.
    bool CreateUser(const WString& name);
    // The profile, the user's save games and its last-save record.
    bool DeleteUser(uint32 id);
    void SetDefaultUser();
    bool CreateDefaultUser();
    bool SaveCurrentUserAs(const WString& name);
    bool SaveCurrentUser();
    bool LoadCurrentUser();
    // The user the next load reads (the profile chooser's and the avatar selection's choice).
    void SetCurrentUserId(uint32 id) { m_uCurrentUserId = id; }

    // --- avatars ---
    // Single play: the avatar of player 0; none in the online modes.
    void GetCurrentUserAvatar(GameObjectPtr& out);
    // Its object id, 0 without one.
    uint32 GetCurrentUserAvatarId();
    // The client id the login service gave the current user; 0 offline.
    void SetCurrentUserNetworkId(uint32 id) { m_uNetworkId = id; }
    uint32 GetCurrentUserNetworkId() const { return m_uNetworkId; }
    int32 GetCurrentUserPlayernumber();
    // Whether the current avatar carries the current user's id.
    bool IsCurrentUserAvatar();
    bool HasUserAvatar() { return IsCurrentUserAvatar(); }
    // The first avatar, by ascending id, whose variable matches.
    void GetAvatarByPlayernumber(GameObjectPtr& out, int32 playerNumber);
    void GetAvatarByUserId(GameObjectPtr& out, uint32 userId);
    void GetAvatarByName(GameObjectPtr& out, const WString& name);
    // The player whose airline the information windows show.
    int32 GetDisplayedPlayer() const;

    // --- owned actors ---
    bool AddUserObject(uint32 ownerId, uint32 objectId, bool animalList);
    void RemoveUserObject(uint32 ownerId, uint32 objectId);
    bool IsUserActor(uint32 ownerId, uint32 actorId);
    // -1 for an owner that owns nothing, and when no actor matches; a key of HashKey()
    // tests no flag.
    int32 CountUserActors(uint32 ownerId, const WString& name, const WString& folder, HashKey key);
    // The owner has at least "maxnumanimal" animals among its actors (never with no limit).
    bool IsAnimalLimitReached(uint32 ownerId);
    void GetCurrentUserActor(GameObjectPtr& out, bool noFallback);
    uint32 GetActorOwnerAvatarId(uint32 actorId);
    void ReplicateUserLinks(const GameObjectPtr& object);
    // Appends the avatar and everything that hangs on it to list, numbering them.
    void CollectUserObjects(const GameObjectPtr& avatar, UserIdMap& numbers, uint32& counter,
                            STDvector<uint32>& list);
    // Appends and numbers the objects of ids not listed yet, then, round by round, what
    // hangs on them.
    void FollowUserIds(STDvector<uint32> ids, UserIdMap& numbers, uint32& counter, STDvector<uint32>& list);

    // --- the profile file ---
    bool SaveUser(const WString& path);
    bool LoadUser(const WString& path);
    // The whole open document before anything changes: the header, "objects" with at
    // least one element whose name, folder and number are there, the first of them the
    // player's avatar (an avatar of the data, player 0), a readable location map and the
    // quests' required tags. A profile that fails here changes nothing.
    static bool CheckProfile(XMLFile& file);

    // --- save games and the location's life ---
    // The profile file of a registered user; empty for an unknown id.
    WString GetProfilePath(uint32 id) const;
    // The save folder, "\" and the user's name; false when the user has no name.
    bool GetUserSaveFolder(WString& out, uint32 id) const;
    bool GetCurrentUserSaveFolder(WString& out) const;
    // The current user's save folder with a trailing "\", made when missing; false
    // without a current user of a usable name.
    bool GetSaveFolder(WString& out) const;
    // The key "lastsave" of the current user's "lastsavedfile.ini"; empty when missing or
    // when it names anything but a file of that folder.
    void ReadLastSavedFile(WString& name) const;
    bool WriteLastSavedFile(const WString& name);
    // A save game or profile that passes the whole profile check.
    static bool IsSaveGameValid(const WString& path);
    // "applocation" and "appstate" of the avatar, the first object of the user's profile.
    bool ReadSaveGameLocation(uint32 userId, WString& location, String& state) const;
    // Copies path over the current user's existing profile; false without one.
    bool ActivateSaveGame(const WString& path);
    // Activates the autosave or the last manual save, whichever is newer (equal: the
    // manual one); false, nothing changed, when there is none or it is damaged.
    bool ContinueLastGame();
    // The dialogs over the current user's save games.
    void SaveGameMenu();
    void LoadGameMenu();
    // The save game of the chosen name (folder and extension dropped) and the record of it.
    bool SaveGameAs(const WString& chosen);
    // Checks the save game and that the user has a profile, then releases the running
    // game, activates the save and loads it; a refused one shows "textloadfailed".
    bool LoadSaveGame(const WString& path);
    // Releases the user and enters the state and location the profile names ("airport"
    // without them); the state's entry loads the location and the profile.
    bool LoadStateAndUser();
    // Puts every USERSAVE object where it belongs in the location just entered: avatars
    // through their entries or onto their seats, passengers spread over the terminal,
    // what belongs elsewhere switched off.
    void OnLocationChanged();
    void PlaceUserObject(const GameObjectPtr& object);
    // The avatar's COLOR with alpha 1; white without an avatar or a colour.
    NiColorA GetPlayerColor(int32 playerNumber);

    // --- a new game ---
    // Makes the current avatar the first of the airlines: its name, the rivals, the clock
    // at 09:00, every airline's home airport (when one is given) and start money, the
    // user's home routes and start airplane when asked, the empty countermeasure bookings.
    void StartNewGame(const String& homePortName, bool giveStartAirplane, bool rentHomeRoutes);
    // Players 1 to m_iPlayerCount - 1 from the templates the user did not choose, each
    // drawn at random from those left.
    void CreateRivalAvatars(uint16 difficulty);
    void CreateStartAirplane(const GameObjectPtr& avatar);
    // Rents, both ways, every main route that starts or ends at the avatar's home airport.
    void RentHomeRoutes(const GameObjectPtr& avatar);

    // --- the user's quests and the airlines' standing ---
    // Loads the quest for the current user (pre-commands run), gives it to the user and shows
    // it by its type; a quest not given is removed from the quest system again.
    bool CreateQuestForActiveUser(const DataFolderName& folder, const DataEntryName& name);
    bool CreateQuestForActiveUser(const DataFolderName& folder, const DataEntryName& name, bool runPreCommands,
                                  uint32& questId);
    // questId: the new quest, or -1 when it was not added.
    bool CreateQuestForActiveUser(const DataFolderName& folder, const DataEntryName& name, int32& questId);
    // A quest that a step of the game cannot go on without (a new game's, a mission's, a
    // location's), made as above. When the quest system cannot make it from its file, a box
    // names the file ("... could not be loaded: the file is damaged", or missing) and the
    // caller stops its step; an optional quest's missing file is no fault and shows nothing.
    bool CreateNeededQuest(const DataFolderName& folder, const DataEntryName& name, bool optional = false);
    // True also when the user already has a quest of that name (the id is then not added).
    bool AddQuestToUser(uint32 questId);
    // The user's quests that the quest system still holds, in list order; false without an
    // avatar or its quest list.
    bool GetCurrentUserQuests(STDvector<QuestPtr>& out);
    bool FindUserQuest(const WString& name, QuestPtr& out);
    // The first of the user's quests whose text label is the label; false for an empty one.
    bool FindActiveUserQuest(const WString& label, QuestPtr& out);
    bool HasQuestNamed(const WString& name);
    void RemoveQuestFromUser(uint32 questId, bool alsoFromQuestSystem);
    void RemoveQuestByName(const WString& name);
    bool RemoveQuestsOfLocation(const String& location);
    void AddAchievement(uint16 id) { m_Achievements.insert(id); }
    void RemoveAchievement(uint16 id) { m_Achievements.erase(id); }
    // The user's quests that belong to a location, into "quests" of a location file.
    void SaveLocationQuests(XMLFile& file);
    // The first objective of the user's first mission quest of that player; none without.
    const Objective* GetMissionObjective(int32 playerNumber);
    // The winner, else the one airline strictly ahead; -1 on a tie or when all are bankrupt.
    int32 GetLeadingPlayer();
    // Player numbers, best first; equal values keep the order of their numbers.
    void GetPlayerRanking(STDvector<int32>& out);
    // An interval is set and that many minutes have passed since the last save, and the game
    // was not given up.
    bool IsAutosaveDue() const;
    // A game that could not start is the player's to forget: nothing of it is autosaved until
    // the user is released.
    void GiveUpGame() { m_bGameGivenUp = true; }
    // The autosave of the current user; restarts the interval when written.
    bool Autosave();
    void DestroyLocationObjects();
    void DestroyTemporaryObjects();
    void ReleaseUser();

    const std::map<uint32, WString>& GetUsers() const { return m_users; }

    // Minutes between autosaves; 0 switches autosave off.
    void SetAutosaveInterval(uint32 minutes) { m_uAutosaveInterval = minutes; }
    // The player who won the game; -1 for none yet.
    void SetWinner(int32 playerNumber) { m_iWinner = playerNumber; }
    // Whether the open profile's document tree is packed when written; nothing without one.
    void SetProfileCompressed(bool compress);

    // --- the dealer's new airplanes ---
    // The ids of the airplanes offered new; not saved, the offers are made anew each run.
    void AddNewAirplane(uint32 id) { m_NewAirplanes.insert(id); }
    void RemoveNewAirplane(uint32 id) { m_NewAirplanes.erase(id); }
    const std::set<uint32>& GetNewAirplanes() const { return m_NewAirplanes; }

    uint32 m_uCurrentUserId = 0;
    uint32 m_uNetworkId = 0;
    std::unique_ptr<XMLFile> m_pProfileFile;
    int32 m_iUserFileVersion = 2;
    WString m_sDefaultAvatarFolder;
    WString m_sDefaultAvatar;
    uint16 m_uMaxNumAnimal = 0;
    std::set<uint16> m_Achievements;
    int32 m_iPlayerCount = 4;
    void SetDisplayedPlayer(int32 player) { m_iDisplayedPlayer = player; }
    int32 m_iDisplayedPlayer = -1;
    int32 m_iWinner = -1;
    std::set<uint32> m_TemporaryObjects;
    std::set<uint32> m_NewAirplanes;
    // Minutes; 0 switches autosave off.
    uint32 m_uAutosaveInterval = 0;
    // Seconds since 1970 of the last successful profile write or autosave.
    int64 m_iLastSaveTime = 0;

private:
    // Where a save game's avatar is: "applocation" and "appstate", when both were there.
    struct SavedPlace
    {
        bool read = false;
        WString location;
        String state;
    };
    // The whole profile check of a save game, and where its avatar is.
    static bool CheckSaveGame(const WString& path, SavedPlace& place);
    // The place of the save just activated over the profile, for the load sequence that
    // follows; any later write of a profile forgets it.
    void RememberActivatedPlace(const SavedPlace& place);
    SavedPlace m_ActivatedPlace;
    bool m_bActivatedPlaceKnown = false;
    bool m_bGameGivenUp = false;

    // "quests": the user's quests of no location (a profile) or of one (a location file),
    // each with its id, whether its pre-commands ran, and its saved form.
    bool SaveQuestBlock(XMLFile& file, bool locationQuests);
    // One saved quest of "quests" made again from its file for the current avatar; false
    // when there is no quest list or the quest's objectives no longer match its file.
    bool LoadQuestElement(XMLFile& file);
    // CreateQuestForActiveUser's work; a quest restored from a save does not put its news
    // into the messages again, which hold it from the save.
    bool GiveQuest(const DataFolderName& folder, const DataEntryName& name, bool runPreCommands, bool restored,
                   uint32& questId);
    // Empties the avatar's quest list before the saved quests come back.
    void ClearQuestIds();
    // The user's objects that the release did not reach: logged and destroyed.
    void DestroyLeftovers();

    // The avatar found for a player number, with the avatar set's version it was found under
    // (AvatarSet): while the version stands the object is still registered, alive and the
    // answer. Null when the player had none.
    struct KeptAvatar
    {
        bool kept = false;
        uint64 version = 0;
        GameObject* avatar = nullptr;
    };
    // The players whose answers are kept; others are looked up every time.
    static constexpr int32 kKeptAvatars = 16;
    KeptAvatar m_KeptAvatars[kKeptAvatars];

    std::map<uint32, WString> m_users;
};

UserManager* USERMANAGER();
// The folder of the profiles and saved games: the application's first save folder.
WString GetProfileFolder();
// A file's last write in seconds since 1970; -1 when it is missing.
int64 GetFileStamp(const WString& path);
// out := source with every pattern replaced, scanning on after each replacement.
void ReplaceAll(String& out, const String& source, const String& pattern, const String& replacement);
// The block "mapping" ("size", "keys", "values") of a map of ids.
bool WriteIdMapping(XMLFile& file, const UserIdMap& map);
bool ReadIdMapping(XMLFile& file, UserIdMap& map);
// The block "unlockedachievements"; no "vector" when there is none.
bool WriteAchievements(XMLFile& file, const std::set<uint16>& ids);
bool ReadAchievements(XMLFile& file, std::set<uint16>& ids);
