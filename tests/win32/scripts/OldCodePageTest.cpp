// A program without the UTF-8 declaration, as Vantor.exe on a Windows older
// than version 1903: names outside code page 1252 read as question marks,
// and the program goes on as it always did.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "common/Dialogs.h"
#include "common/TemporaryFolder.h"
#include "scripts/NamedTarget.h"

namespace {

TEST(OldCodePage, NamesOutsideItShowAsQuestionMarks) {
  ASSERT_EQ(GetACP(), 1252u);
  TForm1 form{nullptr};
  form.DoCreate();
  const TemporaryFolder folder("vantor-old-code-page");
  std::vector<std::unique_ptr<NamedTarget>> targets;
  for (const ScriptName& name : kScriptNames)
    targets.push_back(
        std::make_unique<NamedTarget>(FromUtf8(folder.Path()) + L"\\" + name.fileName, "--no-window old"));
  DialogAnswerer answerer;
  form.RefreshProcessList();
  for (size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE(kScriptNames[i].script);
    ui::ListItem row;
    for (int r = 0; r < form.ListView1->Count(); ++r)
      if (form.ListView1->Item(r).Data() == targets[i]->Pid()) row = form.ListView1->Item(r);
    ASSERT_TRUE(row) << "not listed";
    // One question mark for each letter the code page lacks.
    const size_t letters = kScriptNames[i].fileName.size() - 4;
    EXPECT_EQ(row.Caption(), std::string(letters, '?') + ".EXE");
    EXPECT_EQ(row.SubItem(3), folder / (std::string(letters, '?') + ".exe"));
    row.SetSelected(true);
    EXPECT_EQ(form.Panel3->Caption(), row.SubItem(3));
  }
  EXPECT_TRUE(answerer.Seen().empty());
}

}  // namespace
