#pragma once
// The main window: the process list above the module list, the divider
// between them, and the column of commands on the right. It builds one
// object per subsystem from the controls and services that subsystem needs,
// and each of its handlers forwards to the object it belongs to.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "about/About.h"
#include "control/Commands.h"
#include "control/NotepadReport.h"
#include "monitor/ProcessMonitor.h"
#include "scheduler/Cron.h"
#include "scheduler/Schedule.h"
#include "tray/MinimiseToTray.h"
#include "tray/TrayIcon.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/Timer.h"

// What the subsystems ask of one another, answered through the main window.
class MainWindowServices;

class TForm1 : public ui::Form, public TrayWindow {
 public:
  // The schedule beside the executable, through the Win32 services.
  explicit TForm1(ui::Component* owner);
  // Another schedule through other services (tests).
  TForm1(ui::Component* owner, CronPlatform cronPlatform, std::string scheduleFileName);
  // The controls go first, while the subsystems their events reach still live.
  ~TForm1() override;

  // Command panel.
  ui::Panel* Panel2;
  ui::Button* bHide;
  ui::Button* bCaption;
  ui::Button* bShow;
  ui::Button* bMinimize;
  ui::Button* bTop;
  ui::Button* bBottom;
  ui::Button* bKill;
  ui::Button* bDestroy;
  ui::Button* bCron;
  ui::Button* bSleep;
  ui::SpinEdit* sSleep;
  ui::RadioGroup* rgInput;
  ui::RadioGroup* rgPriority;
  ui::Label* Label2;
  ui::Label* Label1;
  ui::SpinEdit* SpinEdit1;
  ui::Button* bStart;
  ui::Button* bStop;
  ui::Button* bSingle;
  ui::CheckBox* cAutoUpdate;
  ui::Button* bAbout;
  ui::Button* bPad;
  ui::Button* Button2;

  // Lists.
  ui::Panel* Panel1;
  ui::ListView* ListView1;
  ui::ListView* ListView2;
  ui::Panel* pDragger;
  ui::Panel* Panel3;

  ui::Timer* timerUpdate;
  ui::PopupMenu* TrayMenu;
  ui::MenuItem* menuShow;
  ui::MenuItem* N2;
  ui::MenuItem* N1;
  TTrayIcon* Tray;

  // Start-up (app/Form1.cpp).
  void FormCreate(ui::Object* sender);
  void FormActivate(ui::Object* sender);

  // Three of the subsystems, for the tests and benchmarks that look inside.
  ProcessMonitor& Monitor() { return *monitor_; }
  control::NotepadReport& Report() { return *report_; }
  Cron& Scheduler() { return *cron_; }

  // Process list and refresh timer (monitor/ProcessList.h).
  void RefreshProcessList();
  void TimerEvent(ui::Object* sender);
  void bStartClick(ui::Object* sender);
  void bStopClick(ui::Object* sender);
  void SpinEdit1Change(ui::Object* sender);

  // Module list (monitor/ModuleList.h).
  void ListView1Change(ui::Object* sender, ui::ListItem item, ui::ItemChange change);
  // Sorting by column (monitor/ProcessMonitor.h).
  void ListView1ColumnClick(ui::Object* sender, ui::ListColumn column);
  // Divider (monitor/Splitter.h).
  void Panel3MouseDown(ui::Object* sender, ui::MouseButton button, unsigned shift, int x, int y);
  void Panel3MouseMove(ui::Object* sender, unsigned shift, int x, int y);
  void Panel3MouseUp(ui::Object* sender, ui::MouseButton button, unsigned shift, int x, int y);

  // Window and process commands (control/Commands.h).
  // Where the commands' words to the user go: a message box, unless a
  // caller has chosen another sink for a while.
  using NoticeSink = std::function<void(const std::string& text)>;
  void Notify(const std::string& text) const { notices_(text); }
  // While one lives, the commands tell `sink` instead. The dispatcher sends
  // them nowhere (DispatchTarget::WithoutNotices): the schedule runs with
  // nobody there to click OK.
  class NoticesTo {
   public:
    NoticesTo(TForm1& form, NoticeSink sink) : form_(form), previous_(std::exchange(form.notices_, std::move(sink))) {}
    ~NoticesTo() { form_.notices_ = std::move(previous_); }
    NoticesTo(const NoticesTo&) = delete;
    NoticesTo& operator=(const NoticesTo&) = delete;

   private:
    TForm1& form_;
    NoticeSink previous_;
  };
  void bHideClick(ui::Object* sender);
  void HWNDClick(ui::Object* sender);
  void RadioClick(ui::Object* sender);
  void ButtonClick(ui::Object* sender);
  void bSleepClick(ui::Object* sender);
  // Module report in Notepad (control/NotepadReport.h).
  void Notepad(ui::Object* sender);

  // Schedule editor (scheduler/Schedule.h).
  void bCronClick(ui::Object* sender);

  // Minimise to the notification area (tray/MinimiseToTray.h).
  bool HookProc(ui::Message& message) override;
  void menuShowClick(ui::Object* sender);
  // Started with /tray: in the notification area, with no window shown.
  void StartInTray();
  void N1Click(ui::Object* sender);

  // About box (about/About.h).
  void bAboutClick(ui::Object* sender);

  // Carrying out the due lines at a wake-up of CronTimer (scheduler/Schedule.h).
  void CronEvent(ui::Object* sender);

  uint16_t StartShowState = 0;

 private:
  friend class MainWindowServices;  // the dispatcher's Kill needs the command's result
  void BuildCommandPanel();
  void BuildLists();
  void BindEvents();
  void RecordStartShowState();

  // First, so that it outlives every component of the window (the editor
  // among them) and every subsystem that was handed it.
  std::unique_ptr<Cron> cron_;
  std::unique_ptr<MainWindowServices> services_;
  std::unique_ptr<ProcessMonitor> monitor_;
  std::unique_ptr<control::Commands> commands_;
  std::unique_ptr<control::NotepadReport> report_;
  std::unique_ptr<Schedule> schedule_;
  std::unique_ptr<MinimiseToTray> tray_;
  std::unique_ptr<AboutBox> about_;
  bool activated_ = false;
  NoticeSink notices_ = ui::ShowMessage;
};

extern TForm1* Form1;
