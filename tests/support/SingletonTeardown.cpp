// Compiled into the tests whose libraries have system singletons: every test ends with
// none alive, as the program does, so no test sees another's systems and the leak
// checker finds nothing left over. The slots of the destroyed systems are given back, at
// each test's end and after each case of a damage sweep, so however many tests and cases
// one process runs, every system it makes is registered.
#include "base/utils/SingletonRegistry.h"

namespace testsupport
{
void DestroyRegisteredSingletons()
{
    SingletonRegistry::DestroyAll();
    SingletonRegistry::ForgetEmptyEntries();
}

void ForgetEmptySingletonEntries()
{
    SingletonRegistry::ForgetEmptyEntries();
}
} // namespace testsupport
