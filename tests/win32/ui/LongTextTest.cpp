// Texts of any length through every control that carries one. The controls
// Vantor.exe is made with keep wide texts, and a single-byte text crosses to
// them through conversions of the emulator's that are not ours to see:
// lengths about a buffer of 512 characters, and far past it, come back whole.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "common/ProgramControls.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

namespace {

// Each text is its length in digits and then letters that change with the
// place, so that a text cut, shifted or mixed with another reads different.
std::string TextOfLength(size_t length, char first) {
  std::string text = std::to_string(length) + ":";
  for (size_t i = text.size(); i < length; ++i) text += static_cast<char>(first + i % 23);
  text.resize(length);
  return text;
}

const size_t kLengths[] = {500, 511, 512, 513, 520, 4096, 1024 * 1024};

enum class Classes { Plain, Program };
void PrintTo(Classes classes, std::ostream* out) { *out << (classes == Classes::Plain ? "plain" : "Vantor.exe's"); }

// Each test twice: with the plain controls, which keep single-byte texts
// here, and with Vantor.exe's, which keep wide ones.
class LongTextTest : public ::testing::TestWithParam<Classes> {
 protected:
  void SetUp() override {
    if (GetParam() == Classes::Program) classes = std::make_unique<ProgramControls>();
  }
  // The windows are of the classes the test asks for.
  void ExpectClasses(ui::Control* control) const {
    EXPECT_EQ(IsWindowUnicode(control->Handle()) != FALSE, GetParam() == Classes::Program);
  }
  std::unique_ptr<ProgramControls> classes;
  ui::Form form{nullptr};
};

INSTANTIATE_TEST_SUITE_P(Classes, LongTextTest, testing::Values(Classes::Plain, Classes::Program),
                         [](const testing::TestParamInfo<Classes>& info) {
                           return info.param == Classes::Plain ? "Plain" : "Program";
                         });

TEST_P(LongTextTest, ListBoxItemsComeBackWhole) {
  auto* list = new ui::ListBox(&form, &form);
  list->SetBounds(0, 0, 200, 100);
  ExpectClasses(list);
  for (size_t length : kLengths) {
    SCOPED_TRACE(length);
    list->Clear();
    const std::string added = TextOfLength(length, 'a');
    const std::string replaced = TextOfLength(length, 'A');
    EXPECT_EQ(list->Add("short"), 0);
    EXPECT_EQ(list->Add(added), 1);
    EXPECT_EQ(list->Item(0), "short");
    EXPECT_TRUE(list->Item(1) == added) << "added";
    list->SetSelected(1, true);
    list->SetItem(1, replaced);
    EXPECT_TRUE(list->Item(1) == replaced) << "replaced";
    EXPECT_EQ(list->ItemIndex(), 1);
    list->Delete(0);
    EXPECT_TRUE(list->Item(0) == replaced) << "moved up";
  }
}

TEST_P(LongTextTest, EditTextsComeBackWhole) {
  auto* edit = new ui::Edit(&form, &form);
  auto* memo = new ui::Memo(&form, &form);
  ExpectClasses(edit);
  for (size_t length : kLengths) {
    SCOPED_TRACE(length);
    const std::string text = TextOfLength(length, 'a');
    edit->SetText(text);
    EXPECT_TRUE(edit->Text() == text) << "edit";
    memo->SetText(text);
    EXPECT_TRUE(memo->Text() == text) << "memo";
  }
}

TEST_P(LongTextTest, CaptionsComeBackWhole) {
  auto* label = new ui::Label(&form, &form);
  auto* button = new ui::Button(&form, &form);
  ExpectClasses(label);
  for (size_t length : kLengths) {
    SCOPED_TRACE(length);
    const std::string text = TextOfLength(length, 'a');
    form.SetCaption(text);
    EXPECT_TRUE(form.Caption() == text) << "form";
    label->SetCaption(text);
    EXPECT_TRUE(label->Caption() == text) << "label";
    button->SetCaption(text);
    EXPECT_TRUE(button->Caption() == text) << "button";
  }
}

TEST_P(LongTextTest, ListViewCellsComeBackWhole) {
  auto* list = new ui::ListView(&form, &form);
  list->SetBounds(0, 0, 300, 200);
  list->AddColumn("Name", 100, ui::ColumnAlign::Left);
  list->AddColumn("Path", 100, ui::ColumnAlign::Left);
  for (size_t length : kLengths) {
    SCOPED_TRACE(length);
    list->Clear();
    const std::string caption = TextOfLength(length, 'a');
    const std::string cell = TextOfLength(length, 'A');
    ui::ListItem row = list->Add();
    row.SetCaption(caption);
    row.AddSubItem(cell);
    EXPECT_TRUE(list->Item(0).Caption() == caption) << "caption";
    EXPECT_TRUE(list->Item(0).SubItem(0) == cell) << "cell";
    EXPECT_EQ(list->FindCaption(caption).Index(), 0);
  }
}

}  // namespace
