/*
 * Defines the virtual destructor that lets jobs be deleted as Job pointers.
 */
#include "base/application/Job.h"

Job::~Job() = default;
