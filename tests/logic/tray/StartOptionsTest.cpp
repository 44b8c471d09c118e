#include "tray/StartOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StartOptions, TrayInAnySpellingTheGuideGivesAndEverythingElseNamed) {
  struct Case {
    const char* commandLine;
    bool tray;
    std::vector<std::string> unknown;
  };
  const Case cases[] = {
      {"", false, {}},
      {"   ", false, {}},
      {"/tray", true, {}},
      {"/TRAY", true, {}},
      {"-tray", true, {}},
      {"--Tray", true, {}},
      {"\t/tray  ", true, {}},
      {"\"/tray\"", true, {}},
      {"/trays", false, {"/trays"}},
      {"tray", false, {"tray"}},
      {"/min /tray \"a b\"", true, {"/min", "a b"}},
  };
  for (const Case& c : cases) {
    const StartOptions options = ReadStartOptions(c.commandLine);
    EXPECT_EQ(options.tray, c.tray) << c.commandLine;
    EXPECT_EQ(options.unknown, c.unknown) << c.commandLine;
  }
}

TEST(StartOptions, TheMessageNamesWhatWasNotUnderstoodAndTheOptions) {
  EXPECT_EQ(UnknownOptionsMessage(ReadStartOptions("/tray")), "");
  const std::string message = UnknownOptionsMessage(ReadStartOptions("/min"));
  EXPECT_NE(message.find("\"/min\""), std::string::npos) << message;
  EXPECT_NE(message.find("/tray"), std::string::npos) << message;
  EXPECT_NE(message.find("starts as without it"), std::string::npos) << message;
}

}  // namespace
