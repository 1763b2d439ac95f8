#include "base/gameobject/AvatarSet.h"

#include "base/gameobject/HashKeyVocabulary.h"

void AvatarSet::NoteWrite(HashKey key)
{
    if (key == AVATAR || key == PLAYERNUMBER)
        Changed();
}
