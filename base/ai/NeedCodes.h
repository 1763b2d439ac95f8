#pragma once
// The need codes and their names; set up once at start-up.
class NeedCodes
{
public:
    static void Initialize() {}
    static void Release() {}
};
