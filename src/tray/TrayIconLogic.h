#pragma once
// The notification-area icon without windows: the record handed to the shell,
// and which request is made when.
#include <cstddef>
#include <cstdint>
#include <string>

// The first, 88-byte version of the shell's notification record
// (little-endian, no gaps); handles are 32 bits wide on the program's platform.
struct NotifyRecord {
  uint32_t cbSize;
  uint32_t hWnd;
  uint32_t uID;
  uint32_t uFlags;
  uint32_t uCallbackMessage;
  uint32_t hIcon;
  char szTip[64];
};
static_assert(sizeof(NotifyRecord) == 88, "the first version of the record is 88 bytes");
static_assert(offsetof(NotifyRecord, cbSize) == 0, "cbSize");
static_assert(offsetof(NotifyRecord, hWnd) == 4, "hWnd");
static_assert(offsetof(NotifyRecord, uID) == 8, "uID");
static_assert(offsetof(NotifyRecord, uFlags) == 12, "uFlags");
static_assert(offsetof(NotifyRecord, uCallbackMessage) == 16, "uCallbackMessage");
static_assert(offsetof(NotifyRecord, hIcon) == 20, "hIcon");
static_assert(offsetof(NotifyRecord, szTip) == 24, "szTip");

constexpr uint32_t TrayCallbackMessage = 1025;  // the shell's mouse reports for the icon
constexpr uint32_t TrayRefreshMessage = 1026;   // posted to our own window
constexpr uint32_t kNotifyFlags = 1 | 2 | 4;    // message, icon and tip are valid
constexpr size_t kToolTipLength = 62;

enum class NotifyRequest : uint32_t { Add = 0, Modify = 1, Delete = 2 };

// The shell's notification area: Shell_NotifyIconA in the program, a recorder in tests.
class NotifyShell {
 public:
  virtual ~NotifyShell() = default;
  // The answer is never examined: a refused request changes nothing here.
  virtual void NotifyIcon(NotifyRequest request, const NotifyRecord& record) = 0;
};

// The hidden window that carries the icon.
class TrayIconWindow {
 public:
  virtual ~TrayIconWindow() = default;
  virtual uint32_t WindowHandle() const = 0;
  // The picture's handle at this moment; 0 while there is none.
  virtual uint32_t IconHandle() const = 0;
  // TrayRefreshMessage to the window itself, handled later by the message loop.
  virtual void PostRefresh() = 0;
};

// Sets every field, clearing the rest of the tip.
void FillNotifyRecord(NotifyRecord& record, uint32_t window, uint32_t icon, const std::string& toolTip);

// What one mouse report of the shell (the lParam of TrayCallbackMessage) asks for.
enum class TrayReport { None, Click, DoubleClick, RightClick };
TrayReport ReportOf(uint32_t mouseMessage);

class TrayIconLogic {
 public:
  // `designing`: the component sits in a form designer (never in this program).
  TrayIconLogic(TrayIconWindow& window, NotifyShell& shell, bool designing = false);

  void SetShell(NotifyShell& shell) { shell_ = &shell; }

  bool Active() const { return active_; }
  void SetActive(bool active);
  bool ShowDesigning() const { return showDesigning_; }
  void SetShowDesigning(bool show);
  const std::string& ToolTip() const { return toolTip_; }
  // Cut to its first 62 bytes.
  void SetToolTip(const std::string& toolTip);
  const NotifyRecord& Record() const { return record_; }
  // The icon is wanted in the notification area right now.
  bool Shown() const { return designing_ ? showDesigning_ : active_; }

  void AddToTray();
  void UpdateTray();
  void RemoveFromTray();

  // TrayRefreshMessage: the tip written again, which re-sends the record while active.
  void HandleRefresh() { SetToolTip(toolTip_); }
  // A restarted shell knows no icon: a shown one is added again.
  void HandleTaskbarCreated();

 private:
  void Fill();

  TrayIconWindow& window_;
  NotifyShell* shell_;
  const bool designing_;
  NotifyRecord record_{};
  std::string toolTip_;
  bool active_ = false;
  bool showDesigning_ = false;
};
