#pragma once
// The nine user folders (profiles, saves, settings, logs, screenshots, photos and the
// shared caches): named by the start-up, then created once with CreateUserFolders.
#include "base/utils/Types.h"

enum UserFolderSlot : uint32
{
    kUserFolderCompany = 0,
    kUserFolderApplication = 1,
    kUserFolderShared = 2,
    kUserFolderSharedCache = 3,
    kUserFolderSettings = 4,
    kUserFolderLog = 5,
    kUserFolderSave = 6,
    kUserFolderScreenshots = 7,
    kUserFolderPhotoalbum = 8,
    kUserFolderCount = 9,
};

void SetUserFolderName(const WString& name, uint32 slot);
// Builds the full paths below the documents folder (documentsMode) or the current folder
// and creates what is missing. False when the company or application folder cannot be
// made, or when any other folder could not be created (the rest are still made). The
// current folder is left as it was.
bool CreateUserFolders(bool documentsMode);
// The first folder the last CreateUserFolders could not make; empty when it made them all.
WString GetUnmadeUserFolder();
// The full path of a slot (empty before CreateUserFolders), with a backslash appended
// when asked, also to an empty path.
WString GetUserFolder(uint32 slot, bool addBackslash);
WString GetUserFolderPath(uint32 slot);
// Shared folders keep the user's default permissions: nothing is opened to everyone.
bool SetFolderAccess(const WString& folder);
