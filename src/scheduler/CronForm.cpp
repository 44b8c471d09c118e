#include "scheduler/CronForm.h"

#include <optional>

#include "scheduler/Cron.h"
#include "scheduler/CronFormPictures.h"
#include "scheduler/History.h"
#include "scheduler/NextDue.h"

namespace {

const ui::FontSpec kDialogFont{"MS Sans Serif", 11};
const ui::FontSpec kMonthsFont{"Courier", 13};
const COLORREF kBlack = RGB(0, 0, 0);
const int kItemHeight = 13;
const int kMonths = 12;
const int kWeekdays = 7;

}  // namespace

TCron::TCron(ui::Form* ownerForm, Cron& cron) : ui::Form(ownerForm, ui::BorderStyle::Sizeable, ownerForm), cron_(cron) {
  SetCaption("Quarlo");
  SetFont(kDialogFont);  // before the controls, which take it on
  SetDesignSize(437, 305);
  SetCentered(true);
  BuildControls();
  // Comes after BuildControls, since it writes through the control pointers set there. Until then
  // no handler is bound, so selecting an item of rType while rStart does not exist yet cannot run
  // rTypeClick.
  BindEvents();
}

// The hook's lambda holds `this`, so it must not outlive the dialog, even when FormClose did not
// run. After FormClose has unhooked, the second call does nothing.
TCron::~TCron() { UnhookLineRemoved(); }

void TCron::BuildControls() {
  // Created in tab order; the labels, which take no focus, last.
  lCronLines = new ui::ListBox(this, this, ui::ListSelection::Single);
  // Shorter than laid out by one row, for lNextDue below it.
  lCronLines->SetBounds(6, 8, 417, 100);
  lCronLines->SetItemHeight(kItemHeight);

  eProgram = new ui::Edit(this, this);
  eProgram->SetBounds(56, 132, 281, 21);

  rType = new ui::RadioGroup(this, this);
  rType->SetCaption("Function:");
  rType->SetItems({"Kill", "Start", "Log", "Hide", "Show"});
  rType->SetBounds(6, 159, 57, 81);
  rType->SetItemIndex(kStartItem);

  auto fieldBox = [this](int top) {
    auto* box = new ui::Edit(this, this);
    box->SetBounds(184, top, 121, 21);
    return box;
  };
  eDays = fieldBox(168);
  eHours = fieldBox(192);
  eHours->SetHint("Hour in 24hr format", false);
  eMinutes = fieldBox(216);

  // Two columns of six, widened into the free pixels before lDays: three
  // columns in the designed 31 pixels leave no room for "10" to "12".
  lMonths = new ui::ListBox(this, this, ui::ListSelection::Multiple, 2);
  lMonths->SetFont(kMonthsFont);
  lMonths->SetFontColor(kBlack);
  lMonths->SetBounds(316, 181, 42, 84);
  for (int month = 1; month <= kMonths; ++month) lMonths->Add(std::to_string(month));
  lMonths->SetItemHeight(kItemHeight);

  lDays = new ui::ListBox(this, this, ui::ListSelection::Multiple);
  lDays->SetBounds(360, 168, 66, 97);
  for (const char* day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
    lDays->Add(day);
  lDays->SetItemHeight(kItemHeight);

  rStart = new ui::RadioGroup(this, this);
  rStart->SetCaption("Show");
  rStart->SetItems({"Normal", "Back", "Hidden", "Max-d", "Min-d"});
  rStart->SetBounds(62, 159, 67, 81);
  rStart->SetItemIndex(0);

  auto button = [this](const char* caption, int left, int top, int width, HBITMAP (*picture)(int dpi)) {
    auto* created = new ui::BitBtn(this, this);
    created->SetCaption(caption);
    created->SetBounds(left, top, width, 25);
    created->SetScaledGlyph(picture);
    return created;
  };
  BitBtn1 = button("&Delete", 120, 248, 75, DeletePicture);
  BitBtn2 = button("Save", 16, 248, 75, SavePicture);
  BitBtn3 = button("New", 224, 248, 75, NewPicture);
  BitBtn4 = button("&Browse ...", 345, 130, 80, BrowsePicture);
  SetCancelButton(BitBtn1);

  auto label = [this](const char* caption, int left, int top, int width) {
    auto* created = new ui::Label(this, this);
    created->SetCaption(caption);
    created->SetBounds(left, top, width, 13);
    // The laid-out widths fit the designer's font; another one must not cut the text.
    created->FitWidthToText();
    return created;
  };
  Label1 = label("Program:", 8, 134, 42);
  Label2 = label("Day(s)", 136, 172, 30);
  Label3 = label("Hour(s)", 136, 195, 34);
  Label4 = label("Minute(s)", 136, 220, 43);
  Label5 = label("Month(s)", 312, 167, 41);
  lNextDue = label("", 8, 110, 415);

  OpenDialog1 = new ui::OpenDialog(this);
}

void TCron::BindEvents() {
  OnShow = [this](ui::Object* sender) { FormShow(sender); };
  OnClose = [this](ui::Object* sender, ui::CloseAction& action) { FormClose(sender, action); };
  lCronLines->OnClick = [this](ui::Object* sender) { lCronLinesClick(sender); };
  BitBtn4->OnClick = [this](ui::Object* sender) { bBrowseClick(sender); };
  rType->OnClick = [this](ui::Object* sender) { rTypeClick(sender); };
  auto exit = [this](ui::Object* sender) { eBoxExit(sender); };
  for (ui::Edit* box : {eDays, eHours, eMinutes}) box->OnExit = exit;
  BitBtn2->OnClick = [this](ui::Object* sender) { bSaveClick(sender); };
  BitBtn1->OnClick = [this](ui::Object* sender) { bDeleteClick(sender); };
  BitBtn3->OnClick = [this](ui::Object* sender) { bNewClick(sender); };
  // The next due minute follows the fields as they are changed.
  for (ui::Edit* box : {eDays, eHours, eMinutes}) box->OnChange = [this](ui::Object*) { FieldsChanged(); };
  for (ui::ListBox* list : {lMonths, lDays}) list->OnClick = [this](ui::Object*) { FieldsChanged(); };
}

void TCron::FormShow(ui::Object*) {
  ShowList(LoadEditorList(cron_.FileAccess(), cron_.ScheduleCodePages(), cron_.ScheduleFileName()));
  HookLineRemoved();
  FieldsChanged();
}

void TCron::FormClose(ui::Object*, ui::CloseAction& action) {
  UnhookLineRemoved();
  action = ui::CloseAction::Free;
}

void TCron::lCronLinesClick(ui::Object*) {
  const int selected = lCronLines->ItemIndex();
  if (selected < 0) return;
  const std::string line = lCronLines->Item(selected);
  if (line.empty()) return;
  lastResult_ = LastResultText(line);
  CronFields fields = Fields();
  if (!LoadScheduleLine(line, fields)) {
    ShowNextDue(line);  // a one-shot line: loaded or not, it is due
    return;
  }
  ShowFields(fields);
  FieldsChanged();
}

std::string TCron::LastResultText(const std::string& line) const {
  const History& history = cron_.ScheduleHistory();
  std::string bytes;
  std::optional<std::string> last;
  if (cron_.FileAccess().Read(history.FileName(), bytes)) last = LastResultOf(bytes, line);
  if (!last && cron_.FileAccess().Read(history.OlderFileName(), bytes)) last = LastResultOf(bytes, line);
  return last ? *last : std::string();
}

void TCron::FieldsChanged() {
  // As Save will write them, once the focus has left each box.
  CronFields fields = Fields();
  for (std::string* box : {&fields.days, &fields.hours, &fields.minutes}) *box = FilterFieldText(*box);
  ShowNextDue(ComposeScheduleLine(fields));
}

void TCron::ShowNextDue(const std::string& line) {
  std::string text = NextDueText(NextDueMinute(line, cron_.LocalClock().Now()), cron_.DateTimeFormats());
  if (!lastResult_.empty()) text += "    last: " + lastResult_;
  lNextDue->SetCaption(text);
}

template <class Change>
void TCron::ThenScheduleNext(Change change) {
  bool rearm = true;
  try {
    rearm = change();
  } catch (...) {
    // The change may have reached the file before the error, as when ShowList fails after a
    // Delete, so the scheduler must look again before the error goes on to the caller.
    cron_.ScheduleNext();
    throw;
  }
  if (rearm) cron_.ScheduleNext();
}

void TCron::bSaveClick(ui::Object*) {
  ThenScheduleNext([this] {
    EditorList list = List();
    const EditorChange saved =
        SaveEditorLine(cron_.FileAccess(), cron_.ScheduleCodePages(), cron_.ScheduleFileName(), Fields(), list);
    if (saved == EditorChange::MissingProgram) {
      ui::ShowMessage(kMustHaveProgramMessage);
      return false;
    }
    ShowList(list);  // the boxes keep what was typed, written or not
    ReportChange(saved);
    return true;
  });
}

void TCron::bDeleteClick(ui::Object* sender) {
  ThenScheduleNext([this, sender] {
    EditorList list = List();
    const EditorChange deleted =
        DeleteEditorLine(cron_.FileAccess(), cron_.ScheduleCodePages(), cron_.ScheduleFileName(), list);
    ShowList(list);
    // Not written: the line stays selected, so that Delete can be tried again.
    if (deleted != EditorChange::NotWritten) bNewClick(sender);
    ReportChange(deleted);
    return true;
  });
}

void TCron::ReportChange(EditorChange change) {
  const std::string message = EditorChangeMessage(change, cron_.ScheduleFileName());
  if (!message.empty()) ui::ShowMessage(message);
}

void TCron::bNewClick(ui::Object*) {
  CronFields fields = Fields();
  ClearFields(fields);
  ShowFields(fields);
  lCronLines->SetItemIndex(-1);
  lastResult_.clear();
  FieldsChanged();
}

void TCron::bBrowseClick(ui::Object*) {
  const std::string program = eProgram->Text();
  // An empty box leaves the file name the dialog already has, and eProgram changes only if Execute
  // reports a choice.
  if (!program.empty()) OpenDialog1->SetFileName(program);
  if (OpenDialog1->Execute()) eProgram->SetText(OpenDialog1->FileName());
}

void TCron::eBoxExit(ui::Object* sender) {
  auto* box = dynamic_cast<ui::Edit*>(sender);
  if (!box) return;
  const std::string text = box->Text();
  const std::string kept = FilterFieldText(text);
  // Written back only if the filter changed something, so that leaving a box with acceptable text
  // does not touch it.
  if (kept != text) box->SetText(kept);
}

void TCron::rTypeClick(ui::Object*) {
  const bool enabled = ShowModeEnabled(rType->ItemIndex());
  rStart->SetEnabled(enabled);
  // The items too, so that they look disabled and Tab passes them by.
  for (int item = 0; item < rStart->Count(); ++item) EnableWindow(rStart->ItemHandle(item), enabled);
}

CronFields TCron::Fields() const {
  CronFields fields;
  fields.action = rType->ItemIndex();
  fields.showMode = rStart->ItemIndex();
  fields.days = eDays->Text();
  fields.hours = eHours->Text();
  fields.minutes = eMinutes->Text();
  for (int k = 0; k < kMonths; ++k) fields.months[k] = lMonths->Selected(k);
  for (int k = 0; k < kWeekdays; ++k) fields.weekdays[k] = lDays->Selected(k);
  fields.program = eProgram->Text();
  return fields;
}

void TCron::ShowFields(const CronFields& fields) {
  rType->SetItemIndex(fields.action);
  rStart->SetItemIndex(fields.showMode);
  // Called directly, so that rStart is enabled or disabled to match the new action whether or not
  // SetItemIndex raises OnClick.
  rTypeClick(rType);
  eDays->SetText(fields.days);
  eHours->SetText(fields.hours);
  eMinutes->SetText(fields.minutes);
  for (int k = 0; k < kMonths; ++k) lMonths->SetSelected(k, fields.months[k]);
  for (int k = 0; k < kWeekdays; ++k) lDays->SetSelected(k, fields.weekdays[k]);
  eProgram->SetText(fields.program);
}

// Reads the schedule back out of the list box, so a handler that changes the result has to pass it
// to ShowList for the change to stay.
EditorList TCron::List() const {
  EditorList list;
  for (int i = 0; i < lCronLines->Count(); ++i) list.lines.push_back(lCronLines->Item(i));
  list.selected = lCronLines->ItemIndex();
  return list;
}

void TCron::ShowList(const EditorList& list) {
  lCronLines->SetItems(list.lines);
  lCronLines->SetItemIndex(list.selected);
}

void TCron::LineRemoved(const std::string&) {
  const EditorList before = List();
  const EditorList now =
      FollowScheduleFile(cron_.FileAccess(), cron_.ScheduleCodePages(), cron_.ScheduleFileName(), before);
  if (now.lines != before.lines || now.selected != before.selected) ShowList(now);
}

void TCron::HookLineRemoved() {
  // A second hook would store the dialog's own lambda as the previous handler, which would then
  // call itself without end.
  if (hooked_) return;
  previousOnLineRemoved_ = cron_.OnLineRemoved;
  cron_.OnLineRemoved = [this](const std::string& line) {
    LineRemoved(line);
    if (previousOnLineRemoved_) previousOnLineRemoved_(line);
  };
  hooked_ = true;
}

void TCron::UnhookLineRemoved() {
  if (!hooked_) return;
  cron_.OnLineRemoved = previousOnLineRemoved_;
  hooked_ = false;
}
