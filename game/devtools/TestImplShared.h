#pragma once
// What the test environment's files share: the running application and its state.
#include "base/utils/Types.h"

class Application;

Application* DevApplication();
const Application* CurrentApplication();
String TestCurrentState();
bool TestEditorActive();
bool TestPointerOverGui();
// The developer's object or folder browser shows.
bool TestBrowserShown();
