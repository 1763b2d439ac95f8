#pragma once
// Checks, before each world load, that the path-finding library answers the operations the
// collision system relies on as expected, on a small fixed mesh. The first wrong answer is
// reported to the error handler as "NonFatal" with its text and the test answers false;
// the objects made until then are left to the root's next deletion of all objects.
class iErrorHandler;
class PathEngineRoot;

bool SelfTestPathEngine(PathEngineRoot* root, iErrorHandler* handler);
