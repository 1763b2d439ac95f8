#pragma once
// A location's ground and objects on their way to a client (0: every client of the table at
// each run), in portions every third tick, so that a large location does not go out in one;
// the run that sends the last portion also tells the client the transfer is complete. A job
// whose client has left sends on: the object service drops what it cannot deliver.
#include "base/application/Job.h"
#include "base/utils/Types.h"

class TransmitLocationJob : public Job
{
public:
    static constexpr std::size_t kCellsPerRun = 32;
    static constexpr std::size_t kObjectsPerRun = 20;

    TransmitLocationJob(uint32 clientId, uint32 locationId);
    ~TransmitLocationJob() override;

    bool Execute() override;

    uint32 m_uClientId = 0;
    uint32 m_uLocationId = 0;
    // Still to send, front first.
    STDvector<uint32> m_ObjectIds;
    STDvector<uint32> m_CellIndexes;
};
