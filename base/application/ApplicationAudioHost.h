#pragma once
// The audio's host in the running application: the listener follows the camera system's
// master camera, and the music fade is timed with the application's clock (real time, which
// tests drive). Only the application makes it, so its class stays in the source.
#include <memory>

class Application;
class AudioHost;

std::unique_ptr<AudioHost> MakeApplicationAudioHost(Application& application);
