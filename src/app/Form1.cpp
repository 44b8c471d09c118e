#include "app/Form1.h"

#include "control/CommandTags.h"
#include "monitor/Toolhelp.h"
#include "monitor/Win32ProcessImages.h"
#include "platform/PathName.h"
#include "platform/Win32Platform.h"
#include "scheduler/Cron.h"
#include "scheduler/CronEditor.h"
#include "tray/MinimiseToTray.h"
#include "ui/Application.h"

TForm1* Form1 = nullptr;

namespace {

const ui::FontSpec kListFont{"Times New Roman", 11};
const ui::FontSpec kCommandFont{"Arial", 11};
const ui::FontSpec kWindowFont{"Arial", 12};
const ui::FontSpec kTitleFont{"Arial", 12, true, true};
const COLORREF kBlack = RGB(0, 0, 0);
const int kCommandColumnHeight = 374;  // the command panel's controls end at 368
const int kMinimumListWidth = 160;
const char kCaption[] = "Vantor";

// A process of this program: its executable has this one's file name,
// wherever it was copied to.
bool RunsThisProgram(DWORD processId) {
  const std::optional<std::string> image = Win32ProcessImages().ImagePath(processId);
  if (!image) return false;
  const std::string own = Win32ModulePath().ExecutablePath();
  return !own.empty() && lstrcmpiA(std::string(FileNameOf(*image)).c_str(), std::string(FileNameOf(own)).c_str()) == 0;
}

}  // namespace

class MainWindowServices : public control::ProcessSelection,
                           public control::TimedKillSchedule,
                           public control::ReportSource,
                           public DispatchTarget {
 public:
  explicit MainWindowServices(TForm1& form) : form_(form) {}

  // What the buttons act on: the selected row's process.
  std::optional<control::SelectedProcess> Selected() {
    ui::ListItem row = form_.ListView1->Selected();
    if (!row) return std::nullopt;
    return control::SelectedProcess{row.Data(), row.Caption()};
  }
  void RefreshProcessList() override { form_.RefreshProcessList(); }

  LocalMoment Now() const override { return form_.cron_->LocalClock().Now(); }
  bool Append(const std::string& line) override { return form_.cron_->AppendScheduleLine(line); }
  std::string NotWrittenMessage() const override { return ScheduleNotWrittenMessage(form_.cron_->ScheduleFileName()); }
  void ScheduleNext() override { form_.cron_->ScheduleNext(); }

  std::string FullName() override { return form_.Monitor().modules.FullName(); }
  std::vector<ModuleRowTexts> ModuleRows() override { return form_.Monitor().modules.Rows(); }
  std::optional<ProcessIdentity> ListedProcess() override { return form_.Monitor().modules.ListedProcess(); }

  std::vector<std::string> Captions() override { return form_.Monitor().processes.Captions(); }
  std::vector<std::string> CaptionsInSnapshotOrder() override {
    return form_.Monitor().processes.CaptionsInSnapshotOrder();
  }
  std::optional<uint32_t> SelectOnlyInSnapshotOrder(size_t position) override {
    return form_.Monitor().processes.SelectOnlyInSnapshotOrder(position);
  }
  // The process the dispatcher found; these commands go by its identifier alone.
  uint32_t Kill(uint32_t processId) override { return form_.commands_->Kill(Found(processId)); }
  std::string Hide(uint32_t processId) override {
    return Told([&] { form_.commands_->HideOrShow(form_.bHide, Found(processId)); });
  }
  std::string Show(uint32_t processId) override {
    return Told([&] { form_.commands_->HideOrShow(form_.bShow, Found(processId)); });
  }
  // The schedule runs with nobody there to click OK.
  void WithoutNotices(const std::function<void()>& step) override {
    TForm1::NoticesTo nobody(form_, [](const std::string&) {});
    step();
  }

 private:
  // What the command told the user while it ran, for the schedule's history.
  template <class Step>
  std::string Told(Step&& step) {
    std::string told;
    TForm1::NoticesTo into(form_, [&told](const std::string& text) { told = text; });
    step();
    return told;
  }
  static control::SelectedProcess Found(uint32_t processId) { return control::SelectedProcess{processId, {}}; }

  TForm1& form_;
};

TForm1::TForm1(ui::Component* owner) : TForm1(owner, Win32CronPlatform(), ScheduleFileBesideExecutable()) {}

TForm1::TForm1(ui::Component* owner, CronPlatform cronPlatform, std::string scheduleFileName)
    : ui::Form(owner, ui::FormDesign{kCaption, 585, 401, true}) {
  SetFont(kWindowFont);
  BuildCommandPanel();
  BuildLists();
  // Small enough to tuck away, large enough that the command column and
  // both lists with the divider between them stay whole.
  SetMinimumSize(Width() - ClientWidth() + Panel2->Width() + kMinimumListWidth,
                 Height() - ClientHeight() + kCommandColumnHeight);
  // The arrow keys move through the processes at once.
  SetActiveControl(ListView1);
  // A second copy opens where both can be seen.
  SetCopiesKeptInView(RunsThisProgram);

  timerUpdate = new ui::Timer(this);
  timerUpdate->SetEnabled(false);
  timerUpdate->SetInterval(10);

  TrayMenu = new ui::PopupMenu(this);
  menuShow = TrayMenu->AddItem("Show");
  menuShow->SetDefault(true);
  N2 = TrayMenu->AddItem("-");
  N1 = TrayMenu->AddItem("Close");

  // After its menu, so that it goes first.
  Tray = new TTrayIcon(this);
  Tray->SetToolTip(kCaption);
  Tray->PopupMenu = TrayMenu;

  cron_ = std::make_unique<Cron>(nullptr, std::move(cronPlatform), std::move(scheduleFileName));
  services_ = std::make_unique<MainWindowServices>(*this);
  monitor_ = std::make_unique<ProcessMonitor>(
      *this, MonitorControls{*ListView1, *ListView2, *Panel3, *pDragger, *timerUpdate, *SpinEdit1},
      Win32MonitorPlatform());
  commands_ =
      std::make_unique<control::Commands>(*services_, *services_, control::CommandControls{*cAutoUpdate, *sSleep},
                                          [this](const std::string& text) { Notify(text); });
  report_ = std::make_unique<control::NotepadReport>(*this, *services_);
  schedule_ = std::make_unique<Schedule>(*this, *cron_, *services_, [this](const std::string& caption) {
    SetCaption(caption);
    Tray->SetToolTip(caption);
  });
  tray_ = std::make_unique<MinimiseToTray>(*this, *Tray);
  about_ = std::make_unique<AboutBox>();
  BindEvents();
}

TForm1::~TForm1() {
  // The main window's hook may still see a message while the controls go.
  tray_.reset();
  // Left to the base class this would come too late: C++ destroys the members, and with them the
  // subsystems, before the base.
  DestroyComponents();
}

void TForm1::BuildCommandPanel() {
  // Each control is made with its caption, place and font.
  Panel2 = new ui::Panel(this, this, ui::Initial{"", 489, 0, 96, 374, &kCommandFont});
  Panel2->SetBevels(ui::Bevel::Raised, ui::Bevel::Lowered);
  Panel2->SetAlign(ui::Align::Right);

  // Uses Panel2 as the parent, so the panel has to exist first. The tag travels with the sender
  // into the handlers that serve several buttons.
  auto button = [this](const char* caption, int left, int top, int width, int height, int tag) {
    auto* created = new ui::Button(this, Panel2, ui::Initial{caption, left, top, width, height});
    created->SetTag(tag);
    return created;
  };
  // Created in tab order.
  bHide = button("&Hide", 3, 4, 39, 20, control::kHideTag);
  bCaption = button("&Caption", 43, 4, 49, 20, control::kCaptionTag);
  bShow = button("Sho&w", 3, 24, 39, 20, control::kShowTag);
  bMinimize = button("&Minimize", 43, 24, 49, 20, control::kMinimizeTag);
  bTop = button("&Top", 3, 44, 39, 20, control::kTopTag);
  bTop->SetHint("Bring to front", true);
  bBottom = button("Bottom", 43, 44, 49, 20, control::kBottomTag);
  bBottom->SetHint("Send to back", false);
  bKill = button("&Kill", 3, 64, 39, 20, control::kKillTag);
  bDestroy = button("&Destroy", 43, 64, 49, 20, control::kDestroyTag);
  bDestroy->SetFontColor(kBlack);
  bCron = button("C &r o n", 3, 105, 89, 20, control::kNoCommandTag);
  bCron->SetHint("Cron Setup", true);
  bCron->SetFontColor(kBlack);
  bSleep = button("Sl&eep", 3, 126, 32, 24, control::kNoCommandTag);

  // Its value, 0, is its first text.
  sSleep = new ui::SpinEdit(this, Panel2, ui::Initial{"0", 35, 126, 58, 24, &kWindowFont});
  // The largest value has five digits, the same as the length set below, so every allowed number
  // can be typed.
  sSleep->SetLimits(0, 99999);
  sSleep->SetIncrement(10);
  sSleep->SetMaxLength(5);
  sSleep->SetHint("Minutes to live", true);

  rgInput = new ui::RadioGroup(this, Panel2, ui::Initial{"Allow Inp&ut", 4, 151, 88, 33}, {"Yes", "No"}, 2);
  rgInput->SetTag(control::kInputGroupTag);
  rgInput->SetFontColor(kBlack);

  rgPriority =
      new ui::RadioGroup(this, Panel2, ui::Initial{"P&riority", -4, 183, 102, 47}, {"Real", "High", "Norm", "Idle"}, 2);
  rgPriority->SetTag(control::kPriorityGroupTag);
  rgPriority->SetFontColor(kBlack);

  // Works as a button too: BindEvents gives it the refresh handler that bSingle and the timer use.
  Label2 = new ui::Label(this, Panel2, ui::Initial{"   U p d a t e :   ", 10, 230, 79, 15, &kTitleFont});
  // The laid-out widths fit the designer's fonts; another one must not cut the text.
  Label2->FitWidthToText();

  // Right before SpinEdit1, so that its accelerator moves the focus there.
  Label1 = new ui::Label(this, Panel2, ui::Initial{"&Interval (sec.) :", 10, 246, 79, 15, &kWindowFont});
  Label1->FitWidthToText();

  SpinEdit1 = new ui::SpinEdit(this, Panel2, ui::Initial{"0", 22, 262, 57, 23, &kWindowFont});
  SpinEdit1->SetLimits(0, 99999);
  SpinEdit1->SetIncrement(1);
  SpinEdit1->SetMaxLength(5);

  bStart = button("&Start", 8, 286, 41, 22, control::kNoCommandTag);
  bStop = button("Sto&p", 8, 307, 41, 22, control::kNoCommandTag);
  bSingle = button("S&ingle", 48, 286, 41, 43, control::kNoCommandTag);

  cAutoUpdate = new ui::CheckBox(this, Panel2, ui::Initial{"&AutoUpdate", 8, 330, 78, 17});
  cAutoUpdate->FitWidthToText();
  cAutoUpdate->SetChecked(true);

  bAbout = button("A&bout", 8, 350, 81, 18, control::kNoCommandTag);
  // These two stand in the gap between the Kill row and bCron (64 + 20 = 84, and 84 + 20 = 104,
  // just above 105), but are made last, so the Tab key reaches them last.
  bPad = button("Pad", 3, 84, 39, 20, control::kPadTag);
  Button2 = button("Init", 43, 84, 49, 20, control::kInitTag);
}

void TForm1::BuildLists() {
  Panel1 = new ui::Panel(this, this, ui::Initial{"Panel1", 0, 0, 481, 374, &kListFont});
  Panel1->SetAlign(ui::Align::Client);
  Panel1->SetFontColor(kBlack);

  ListView1 = new ui::ListView(this, Panel1, ui::Initial{"", 1, 1, 479, 221});
  ListView1->AddColumn("Process Name", 100, ui::ColumnAlign::Left);
  ListView1->AddColumn("Process ID", 66, ui::ColumnAlign::Left);
  ListView1->AddColumn("Module ID", 66, ui::ColumnAlign::Left);
  ListView1->AddColumn("Priority", 50, ui::ColumnAlign::Left);
  ListView1->AddColumn("Full Name", -2, ui::ColumnAlign::Left);  // fills the rest of the width

  ListView2 = new ui::ListView(this, Panel1, ui::Initial{"", 1, 244, 479, 129});
  ListView2->AddColumn("Module Name", 110, ui::ColumnAlign::Left);
  ListView2->AddColumn("Global Count", 72, ui::ColumnAlign::Right);
  ListView2->AddColumn("Process Count", 78, ui::ColumnAlign::Right);
  ListView2->AddColumn("Size", 60, ui::ColumnAlign::Right);
  ListView2->AddColumn("Path", 135, ui::ColumnAlign::Left);
  // Both lists' last columns fill what is left, so that no needless
  // horizontal scroll bar appears, and one does where the columns do not fit.
  ListView1->FillLastColumn();
  ListView2->FillLastColumn();

  pDragger = new ui::Panel(this, Panel1, ui::Initial{"pDragger", 1, 200, 479, 17});
  pDragger->SetBevels(ui::Bevel::Lowered, ui::Bevel::Lowered);
  pDragger->SetVisible(false);

  Panel3 = new ui::Panel(this, Panel1, ui::Initial{"", 1, 222, 479, 22});
  Panel3->SetSingleBorder(true);
  Panel3->SetSplitCursor(true);

  // At every size of the window each list keeps its headings and a row in
  // sight, and the divider its whole height.
  ListView1->SetMinimumHeight(ListView1->HeadingsAndRowHeight());
  ListView2->SetMinimumHeight(ListView2->HeadingsAndRowHeight());
  Panel3->SetMinimumHeight(Panel3->Height());

  // Aligned last, once each has its design size: the module list sits at
  // the bottom, the divider right above it, the process list takes the rest.
  ListView2->SetAlign(ui::Align::Bottom);
  Panel3->SetAlign(ui::Align::Bottom);
  ListView1->SetAlign(ui::Align::Client);
}

// Runs at the end of the constructor, when the controls already have their first values, so
// setting those calls no handler. The lambdas capture this and are valid only while the form
// lives.
void TForm1::BindEvents() {
  OnCreate = [this](ui::Object* sender) { FormCreate(sender); };
  OnActivate = [this](ui::Object* sender) { FormActivate(sender); };

  ListView1->OnChange = [this](ui::Object* sender, ui::ListItem item, ui::ItemChange change) {
    ListView1Change(sender, item, change);
  };
  auto columnClick = [this](ui::Object* sender, ui::ListColumn column) { ListView1ColumnClick(sender, column); };
  ListView1->OnColumnClick = columnClick;
  ListView2->OnColumnClick = columnClick;
  Panel3->OnMouseDown = [this](ui::Object* sender, ui::MouseButton button, unsigned shift, int x, int y) {
    Panel3MouseDown(sender, button, shift, x, y);
  };
  Panel3->OnMouseMove = [this](ui::Object* sender, unsigned shift, int x, int y) {
    Panel3MouseMove(sender, shift, x, y);
  };
  Panel3->OnMouseUp = [this](ui::Object* sender, ui::MouseButton button, unsigned shift, int x, int y) {
    Panel3MouseUp(sender, button, shift, x, y);
  };

  auto hide = [this](ui::Object* sender) { bHideClick(sender); };
  bHide->OnClick = hide;
  bShow->OnClick = hide;
  auto window = [this](ui::Object* sender) { HWNDClick(sender); };
  // All six share one handler, which passes the button on so that WindowCommand can tell which was
  // pressed.
  for (ui::Button* command : {bCaption, bMinimize, bTop, bBottom, bDestroy, Button2}) command->OnClick = window;
  bKill->OnClick = [this](ui::Object* sender) { ButtonClick(sender); };
  bSleep->OnClick = [this](ui::Object* sender) { bSleepClick(sender); };
  bCron->OnClick = [this](ui::Object* sender) { bCronClick(sender); };
  bPad->OnClick = [this](ui::Object* sender) { Notepad(sender); };
  auto radio = [this](ui::Object* sender) { RadioClick(sender); };
  rgInput->OnClick = radio;
  rgPriority->OnClick = radio;

  auto refresh = [this](ui::Object* sender) { TimerEvent(sender); };
  timerUpdate->OnTimer = refresh;
  Label2->OnClick = refresh;
  bSingle->OnClick = refresh;
  bStart->OnClick = [this](ui::Object* sender) { bStartClick(sender); };
  bStop->OnClick = [this](ui::Object* sender) { bStopClick(sender); };
  SpinEdit1->OnChange = [this](ui::Object* sender) { SpinEdit1Change(sender); };
  bAbout->OnClick = [this](ui::Object* sender) { bAboutClick(sender); };

  auto show = [this](ui::Object* sender) { menuShowClick(sender); };
  Tray->OnClick = show;
  menuShow->OnClick = show;
  N1->OnClick = [this](ui::Object* sender) { N1Click(sender); };
}

void TForm1::FormCreate(ui::Object*) {
  tray_->Hook(*this);
  schedule_->ShowWhoCarriesItOut();
  monitor_->splitter.Prepare();

  if (!BindToolhelp()) {
    ui::ShowMessage("Unable to init TOOLHELP32 functions");
    return;
  }
  RefreshProcessList();
  // The dispatcher answers the scheduler's timer, armed for the first due line.
  schedule_->Start([this](ui::Object* sender) { CronEvent(sender); });
  tray_->SetProgramIcon();
  RecordStartShowState();
}

void TForm1::RecordStartShowState() {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoA(&startup);
  StartShowState = startup.wShowWindow;
  if (StartShowState == SW_SHOWMAXIMIZED) SetWindowState(ui::WindowState::Maximized);
}

void TForm1::FormActivate(ui::Object*) {
  // Only the first activation: a window brought back from the tray stays.
  if (activated_) return;
  // Set before Minimize(), so that an activation arriving during that call returns at once.
  activated_ = true;
  if (StartShowState == SW_SHOWMINIMIZED || StartShowState == SW_MINIMIZE || StartShowState == SW_SHOWMINNOACTIVE)
    ui::Application::Instance().Minimize();
}

void TForm1::RefreshProcessList() { monitor_->processes.Refresh(); }

void TForm1::TimerEvent(ui::Object*) { monitor_->processes.Refresh(); }

void TForm1::bStartClick(ui::Object*) { monitor_->processes.StartTimer(); }

void TForm1::bStopClick(ui::Object*) { monitor_->processes.StopTimer(); }

void TForm1::SpinEdit1Change(ui::Object*) { monitor_->processes.IntervalChange(); }

void TForm1::ListView1Change(ui::Object*, ui::ListItem item, ui::ItemChange change) {
  monitor_->modules.ProcessChange(item, change);
}

void TForm1::ListView1ColumnClick(ui::Object* sender, ui::ListColumn column) { monitor_->ColumnClick(sender, column); }

// The divider moves only up and down, so x is dropped.
void TForm1::Panel3MouseDown(ui::Object*, ui::MouseButton button, unsigned, int, int y) {
  monitor_->splitter.MouseDown(button, y);
}

void TForm1::Panel3MouseMove(ui::Object*, unsigned, int, int y) { monitor_->splitter.MouseMove(y); }

void TForm1::Panel3MouseUp(ui::Object*, ui::MouseButton button, unsigned, int, int) {
  monitor_->splitter.MouseUp(button);
}

void TForm1::bHideClick(ui::Object* sender) { commands_->HideOrShow(sender, services_->Selected()); }

void TForm1::HWNDClick(ui::Object* sender) { commands_->WindowCommand(sender, services_->Selected()); }

void TForm1::RadioClick(ui::Object* sender) { commands_->Radio(sender, services_->Selected()); }

void TForm1::ButtonClick(ui::Object*) { (void)commands_->Kill(services_->Selected()); }  // a click reports nothing

void TForm1::bSleepClick(ui::Object*) { commands_->Sleep(services_->Selected()); }

void TForm1::Notepad(ui::Object*) { report_->Notepad(); }

void TForm1::bCronClick(ui::Object*) { schedule_->OpenEditor(); }

void TForm1::CronEvent(ui::Object*) { schedule_->CronEvent(); }

// tray_ is null until the constructor makes it and again once the destructor resets it; a message
// that arrives in those spans gets false.
bool TForm1::HookProc(ui::Message& message) { return tray_ && tray_->HookProc(message); }

void TForm1::menuShowClick(ui::Object*) { tray_->Show(); }

void TForm1::StartInTray() {
  // The first activation is then a return from the tray: a minimised start
  // has nothing more to do.
  activated_ = true;
  tray_->StartInTray();
}

void TForm1::N1Click(ui::Object*) { tray_->Close(); }

void TForm1::bAboutClick(ui::Object*) { about_->Show(); }
