// The process entry: the game runs through the application frame and tears its
// singletons down newest first.
#include "game/app/Game.h"

int main()
{
    return RunApplication([]() -> BaseApplication* { return CreateApplication(); });
}
