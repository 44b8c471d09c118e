#pragma once
// The platform's file steps with one fault put in at a chosen step: the step
// fails, or the program dies before or after it as a crash would. Steps are
// counted from 0 over every write made through it, so that a test can first
// count the steps of a write and then put each fault at each step in turn.
#include <string>
#include <vector>

#include "platform/FileSteps.h"

// Thrown where the program "dies": nothing after it runs, as after a crash,
// except that open files are closed, as the system does for a dead process.
struct SimulatedCrash {};

enum class FileFault {
  None,
  Fail,        // the step does nothing and reports failure
  StopBefore,  // the program dies before the step
  StopAfter,   // the step is done, then the program dies
  ShortWrite,  // a write puts half its bytes down, then reports failure
  TornWrite,   // a write puts half its bytes down, then the program dies
};

inline const char* FileFaultName(FileFault fault) {
  switch (fault) {
    case FileFault::None:
      return "none";
    case FileFault::Fail:
      return "fail";
    case FileFault::StopBefore:
      return "stop before";
    case FileFault::StopAfter:
      return "stop after";
    case FileFault::ShortWrite:
      return "short write";
    case FileFault::TornWrite:
      return "torn write";
  }
  return "?";
}

// The faults that fit a step: the two half writes only fit a write.
inline std::vector<FileFault> FaultsFor(const std::string& stepName) {
  std::vector<FileFault> faults{FileFault::Fail, FileFault::StopBefore, FileFault::StopAfter};
  if (stepName.compare(0, 5, "write") == 0) {
    faults.push_back(FileFault::ShortWrite);
    faults.push_back(FileFault::TornWrite);
  }
  return faults;
}

class FaultyFileSteps : public FileSteps {
 public:
  explicit FaultyFileSteps(FileSteps& real) : real_(real) {}

  // The fault for step `step`, counted from now; no other step is touched.
  void Arm(int step, FileFault fault) {
    faultStep_ = step;
    fault_ = fault;
    fired_ = false;
    dead_ = false;
    names_.clear();
  }
  // Counts the steps of what follows, without a fault.
  void Count() { Arm(-1, FileFault::None); }

  // Every step since Arm, by name ("create", "write", ...), in order.
  const std::vector<std::string>& StepNames() const { return names_; }
  bool Fired() const { return fired_; }

  File Create(const std::string& path) override {
    const FileFault fault = Next("create");
    if (Fails(fault)) return nullptr;
    File file = real_.Create(path);
    if (fault == FileFault::StopAfter) {
      if (file) (void)real_.Close(file);
      Die();
    }
    return file;
  }
  bool Write(File file, const char* data, size_t size) override {
    const FileFault fault = Next("write");
    if (fault == FileFault::ShortWrite || fault == FileFault::TornWrite) {
      (void)real_.Write(file, data, size / 2);
      if (fault == FileFault::TornWrite) Die();
      return false;
    }
    if (Fails(fault)) return false;
    return Done(fault, real_.Write(file, data, size));
  }
  bool Flush(File file) override {
    const FileFault fault = Next("flush");
    return !Fails(fault) && Done(fault, real_.Flush(file));
  }
  bool Close(File file) override {
    // A dead program's files are closed by the system; nothing else happens.
    if (dead_) return real_.Close(file);
    const FileFault fault = Next("close");
    if (fault == FileFault::StopBefore) {
      (void)real_.Close(file);
      Die();
    }
    const bool closed = real_.Close(file);  // released also when it is to report failure
    return fault == FileFault::Fail ? false : Done(fault, closed);
  }
  bool Move(const std::string& from, const std::string& to) override {
    const FileFault fault = Next("move");
    return !Fails(fault) && Done(fault, real_.Move(from, to));
  }
  bool Remove(const std::string& path) override {
    const FileFault fault = Next("remove");
    return !Fails(fault) && Done(fault, real_.Remove(path));
  }

 private:
  // The fault of the step that begins now.
  FileFault Next(const char* name) {
    if (dead_) throw SimulatedCrash{};  // a dead program takes no more steps
    const int step = static_cast<int>(names_.size());
    names_.push_back(name);
    if (step != faultStep_ || fault_ == FileFault::None) return FileFault::None;
    fired_ = true;
    return fault_;
  }
  // True when the step is to report failure without acting; dies before it.
  bool Fails(FileFault fault) {
    if (fault == FileFault::StopBefore) Die();
    return fault == FileFault::Fail;
  }
  // The step's own result, unless the program dies right after it.
  bool Done(FileFault fault, bool result) {
    if (fault == FileFault::StopAfter) Die();
    return result;
  }
  [[noreturn]] void Die() {
    dead_ = true;
    throw SimulatedCrash{};
  }

  FileSteps& real_;
  int faultStep_ = -1;
  FileFault fault_ = FileFault::None;
  bool fired_ = false;
  bool dead_ = false;
  std::vector<std::string> names_;
};
