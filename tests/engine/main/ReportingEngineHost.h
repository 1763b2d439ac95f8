#pragma once
// An engine host whose shader reports go to a test's function, installed while it lives.
// Base is the host whose libraries and parsers it keeps (the engine's own by default, the
// graphics' where a test sets shaders up as the start-up does).
#include <cstdint>

#include "engine/main/EngineHost.h"

namespace testsupport
{
template <class Base = EngineHost> class ReportingEngineHost final : public Base
{
public:
    using Report = int (*)(const char* message, std::uint32_t errorCode, bool recoverable);

    explicit ReportingEngineHost(Report report) : m_pReport(report) { EngineHost::Install(this); }
    ~ReportingEngineHost() override
    {
        EngineHost::Remove(this);
    }
    ReportingEngineHost(const ReportingEngineHost&) = delete;
    ReportingEngineHost& operator=(const ReportingEngineHost&) = delete;

    int ReportShaderError(const char* message, std::uint32_t errorCode, bool recoverable) override
    {
        return m_pReport(message, errorCode, recoverable);
    }

private:
    Report m_pReport;
};
} // namespace testsupport
