#pragma once
// The scheduler as the rest of the program sees it: the schedule file's
// name, the lines due at the next wake-up and the timer that wakes for them.
//
// Start-up calls CronStartup() before the main window is created. FormCreate
// gives CronTimer its OnTimer handler and then calls ScheduleNext(). That
// handler disables CronTimer, calls TakeDueMinute(), carries out the returned
// lines when it says carryOut, and ends with ScheduleNext().
#include <string>
#include <vector>

#include "scheduler/CronScheduler.h"

namespace ui {
class Timer;
}

extern std::string ScheduleFileName;           // beside the executable, ".sch"
extern std::string ScheduleTemporaryFileName;  // the same with ".tmp"
extern std::vector<std::string> DueList;       // sorted, one entry per line ignoring case
extern ui::Timer* CronTimer;                   // owned by the application object

// Sets ScheduleFileName from the running module's name, empties DueList,
// creates CronTimer disabled, and recomputes the wake-up on WM_TIMECHANGE
// once CronTimer has a handler.
void CronStartup();
// The same with another clock and schedule file (tests). A second call keeps
// CronTimer and the hook.
void CronStartup(const Clock& clock, const std::string& scheduleFileName);

// Refills DueList from the schedule file and arms CronTimer for it; without
// a file CronTimer stays disabled and DueList keeps what it held.
void ScheduleNext();
// At a wake-up of CronTimer: the lines to carry out now, if any.
DueMinute TakeDueMinute();

// The schedule file's own line routines; file errors are not reported.
void AppendScheduleLine(const std::string& line);
void RemoveScheduleLine(const std::string& line);
