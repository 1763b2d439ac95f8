#pragma once
// The progress texts of the calendar objectives, shown under each objective in the quest
// list: "current/target" written with at most four significant digits (12.3456 as 12.35,
// 123456.0 as 1.235e+05; integers stand as they are), or a share as "value %". Each setter
// writes the text into the objective's field and lets the quest list take it in.
#include "base/utils/Types.h"

void SetProgressText(WString& progress, int64 current, int64 target);
void SetProgressText(WString& progress, int32 current, int32 target);
void SetProgressText(WString& progress, int16 current, int16 target);
void SetProgressText(WString& progress, uint32 current, uint32 target);
void SetProgressText(WString& progress, double current, double target);
void SetProgressPercent(WString& progress, int32 value);
