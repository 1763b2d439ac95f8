#pragma once
// The export of a location for the handheld edition: its view of the scene.
class DSManager
{
public:
    static void SetHandheldView(bool on);
    static bool IsHandheldView();
};
