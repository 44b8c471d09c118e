#pragma once
// The clock the timed kill reads the current local time from.
#include "scheduler/CronScheduler.h"

namespace control {

// The local clock unless another is put in its place (tests, beside the
// scheduler's own). The clock must outlive its use.
const ScheduleClock& TimedKillClock();
void UseTimedKillClock(const ScheduleClock& clock);

}  // namespace control
