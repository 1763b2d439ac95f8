#include "base/terrain/Grid.h"

#include "base/utils/ErrorLog.h"

namespace grid_detail
{
void ReportInvalidCell(int64 index)
{
    ErrorAt(u"Grid", 103)->DebugFormat(u"Access to invalid cell[#] was tried!", index);
}
} // namespace grid_detail
