// Every handler ends with a refresh of the process list exactly when
// cAutoUpdate is ticked.
#include <gtest/gtest.h>

#include <functional>

#include "CommandFixture.h"
#include "common/Dialogs.h"

namespace {

using AutoUpdateTest = CommandTest;

// A round refreshes the list in Select, starts the latecomer and then runs one command, so the
// latecomer's row shows whether that command refreshed the list again.
TEST_F(AutoUpdateTest, TheCheckBoxDecidesTheRefreshAtTheEnd) {
  const struct {
    const char* name;
    std::function<void(TForm1&)> run;
  } commands[] = {
      {"Hide", [](TForm1& f) { f.bHide->Click(); }},
      {"Top", [](TForm1& f) { f.bTop->Click(); }},
      {"Input No", [](TForm1& f) { f.rgInput->ClickItem(1); }},
      {"Priority Norm", [](TForm1& f) { f.rgPriority->ClickItem(2); }},
      {"Kill", [](TForm1& f) { f.bKill->Click(); }},
  };
  for (const auto& command : commands) {
    for (bool ticked : {true, false}) {
      SCOPED_TRACE(std::string(command.name) + (ticked ? ", ticked" : ", not ticked"));
      // A fresh target for each round, because Kill ends the one it acts on.
      TargetProcess target("auto update target");
      Select(target.Pid());
      form.cAutoUpdate->SetChecked(ticked);
      // This has to come after Select, whose own refresh would already list the process.
      auto latecomer = StartLatecomer();
      DialogAnswerer answerer;
      command.run(form);
      EXPECT_TRUE(answerer.Seen().empty());
      EXPECT_EQ(Listed(latecomer->Pid()), ticked);
    }
  }
}

}  // namespace
