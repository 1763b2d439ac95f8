#pragma once
// Counts, repetitions and durations that quest files give commands and objectives: each is cut
// to what the game can use before it is kept, so that a damaged number neither runs a loop for
// billions nor overflows the field it is stored in.
#include "base/utils/Types.h"

class XMLFile;

// The value of the file's key cut into least..most; when cut, one console record names the
// file, the key and the value read.
int64 BoundQuestNumber(const XMLFile& reader, const char* name, int64 value, int64 least, int64 most);
