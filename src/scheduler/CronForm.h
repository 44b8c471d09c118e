#pragma once
// The schedule editor: the schedule's lines in a list, one of them loaded
// into the controls by a click, changed or composed anew and saved; or
// deleted. Every Save and Delete applies its change to the schedule file as
// it stands, shows the list as the file then reads, and re-arms the
// scheduler. Schedule::OpenEditor (the main window's
// bCronClick) creates it, shows it modally and deletes it when it returns.
#include <functional>
#include <string>

#include "scheduler/CronEditor.h"
#include "ui/Controls.h"
#include "ui/FileDialogs.h"
#include "ui/Forms.h"

class Cron;

class TCron : public ui::Form {
 public:
  // `ownerForm` owns the dialog's window and the dialog; `cron` is the
  // scheduler whose file it edits, which must outlive it.
  TCron(ui::Form* ownerForm, Cron& cron);
  ~TCron() override;

  ui::ListBox* lCronLines;
  ui::Label* Label1;
  ui::Edit* eProgram;
  ui::BitBtn* BitBtn4;
  ui::RadioGroup* rType;
  ui::RadioGroup* rStart;
  ui::Label* Label2;
  ui::Edit* eDays;
  ui::Label* Label3;
  ui::Edit* eHours;
  ui::Label* Label4;
  ui::Edit* eMinutes;
  ui::Label* Label5;
  ui::ListBox* lMonths;
  ui::ListBox* lDays;
  ui::BitBtn* BitBtn2;
  ui::BitBtn* BitBtn1;
  ui::BitBtn* BitBtn3;
  ui::OpenDialog* OpenDialog1;
  // Below the list: when the line in the controls is next due, and what the
  // selected line last came to, from the schedule's history.
  ui::Label* lNextDue;

  void FormShow(ui::Object* sender);
  void FormClose(ui::Object* sender, ui::CloseAction& action);
  void lCronLinesClick(ui::Object* sender);
  void bSaveClick(ui::Object* sender);
  void bDeleteClick(ui::Object* sender);
  void bNewClick(ui::Object* sender);
  void bBrowseClick(ui::Object* sender);
  void eBoxExit(ui::Object* sender);
  void rTypeClick(ui::Object* sender);

 private:
  void BuildControls();
  void BindEvents();

  // The controls as values, and back.
  CronFields Fields() const;
  void ShowFields(const CronFields& fields);
  EditorList List() const;
  void ShowList(const EditorList& list);

  // lNextDue: when `line` is next due, and the last result of the line
  // clicked, read from the history at the click.
  void ShowNextDue(const std::string& line);
  // For the fields as they stand.
  void FieldsChanged();
  std::string LastResultText(const std::string& line) const;

  // A one-shot line the scheduler carried out: the list follows the file.
  void LineRemoved(const std::string& line);
  void HookLineRemoved();
  void UnhookLineRemoved();
  // What a Save or Delete must tell the user, if anything.
  void ReportChange(EditorChange change);
  // Runs a Save or Delete, then re-arms the scheduler when it says so, and
  // always after an error.
  template <class Change>
  void ThenScheduleNext(Change change);

  Cron& cron_;
  std::string lastResult_;
  bool hooked_ = false;
  std::function<void(const std::string&)> previousOnLineRemoved_;
};
