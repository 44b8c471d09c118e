#pragma once
// How many system objects of each kind the program holds right now, counted
// where it creates and releases them. The emulator the program is tested
// under reports 0 for the system's own counts (GetGuiResources,
// GetProcessHandleCount), so a leak shows only here. Cheap enough to stay in
// every build: one atomic add per object.
#include <atomic>

enum class LiveObject {
  Timer,     // a running timer of the message loop
  Font,      // a font the class library created
  Bitmap,    // a bitmap a control of the class library holds
  Icon,      // an icon the class library holds
  Menu,      // a popup menu being shown
  Process,   // a process handle opened for a command
  Snapshot,  // a tool-help snapshot
};
constexpr int kLiveObjectKinds = 7;

namespace live_objects {
inline std::atomic<long> counts[kLiveObjectKinds];
}

inline void CountCreated(LiveObject kind) { ++live_objects::counts[static_cast<int>(kind)]; }
inline void CountReleased(LiveObject kind) { --live_objects::counts[static_cast<int>(kind)]; }
inline long LiveCount(LiveObject kind) { return live_objects::counts[static_cast<int>(kind)].load(); }

inline const char* LiveObjectName(LiveObject kind) {
  static const char* const names[kLiveObjectKinds] = {"timers", "fonts",     "bitmaps",  "icons",
                                                      "menus",  "processes", "snapshots"};
  return names[static_cast<int>(kind)];
}
