/*
 * Filters generic key writes so that only two keys move the version.
 */
#include "base/gameobject/AvatarSet.h"

#include "base/gameobject/HashKeySet.h"
#include "base/gameobject/HashKeyVocabulary.h"

void AvatarSet::NoteWrite(HashKey key)
{
    if (key == AVATAR || key == PLAYERNUMBER)
        Changed();
}

void AvatarSet::NoteWrites(const HashKeySet& keys)
{
    // Both keys together still count as one change.
    if (keys.contains(AVATAR) || keys.contains(PLAYERNUMBER))
        Changed();
}
