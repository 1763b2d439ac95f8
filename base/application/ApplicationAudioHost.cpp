#include "base/application/ApplicationAudioHost.h"

#include <algorithm>
#include <cmath>

#include "base/application/Application.h"
#include "base/application/audio/AudioHost.h"
#include "base/graphics/CameraSystemImpl.h"
#include "engine/main/NiCamera.h"

namespace
{
class ApplicationAudioHost final : public AudioHost
{
public:
    explicit ApplicationAudioHost(Application& application) : m_application(application) {}

    // The master camera's world position, view direction and up vector after its last
    // world update; false without a camera system or a master camera.
    bool GetMasterCamera(NiPoint3& position, NiPoint3& direction, NiPoint3& up) override
    {
        const NiCamera* camera = CameraSystemImpl::Exists() ? CAMERASYSTEM()->GetMasterCamera() : nullptr;
        if (!camera)
            return false;
        position = camera->GetWorldLocation();
        direction = camera->GetWorldDirection();
        up = camera->GetWorldUpVector();
        return true;
    }

    // Wrapping, as the fade's clock may: only differences count.
    uint32 GetMilliseconds() override
    {
        const double milliseconds = std::floor(static_cast<double>(m_application.ReadClock()) * 1000.0);
        return static_cast<uint32>(static_cast<uint64>(std::max(milliseconds, 0.0)));
    }

private:
    Application& m_application;
};
} // namespace

std::unique_ptr<AudioHost> MakeApplicationAudioHost(Application& application)
{
    return std::make_unique<ApplicationAudioHost>(application);
}
