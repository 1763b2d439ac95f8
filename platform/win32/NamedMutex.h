#pragma once
// Named mutexes between the processes of one user, as a locked file: the lock file
// "<name>.lock" lies in the user's per-machine data folder (GetCommonDataFolder) and is
// held with an exclusive, non-blocking flock for as long as the handle lives. The lock
// dies with the process, so a crashed holder never blocks the next start.
#include <string_view>

namespace win32
{
struct MutexObject;
using HANDLE = MutexObject*;

// Opens the mutex of that name. alreadyExists becomes true when another holder has it;
// the handle then holds nothing. Null when the lock file cannot be opened. Characters
// other than letters, digits, '.', '-' and '_' in name stand as '_' in the file name.
HANDLE CreateMutex(std::u16string_view name, bool& alreadyExists);
// Releases the lock (when held) and frees the handle; null is ignored.
void CloseHandle(HANDLE handle);
} // namespace win32
