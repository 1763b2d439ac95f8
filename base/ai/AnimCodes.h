#pragma once
// The animation codes and their names; set up once at start-up.
class AnimCodes
{
public:
    static void Initialize() {}
    static void Release() {}
};
