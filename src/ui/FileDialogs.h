#pragma once
// The platform's dialog for choosing a file to open.
#include <string>

#include "ui/Component.h"

namespace ui {

// The file name is typed or picked; the read-only box is hidden, no
// read-only file is returned and the chosen file is not test-created.
class OpenDialog : public Component {
 public:
  explicit OpenDialog(Component* owner) : Component(owner) {}
  const std::string& FileName() const { return fileName_; }
  // The name the dialog starts with.
  void SetFileName(const std::string& fileName) { fileName_ = fileName; }
  // Shows the dialog over the active window. True when a file was chosen:
  // FileName is then its full path. False, and FileName as it was, when cancelled.
  bool Execute();

 private:
  std::string fileName_;
};

}  // namespace ui
