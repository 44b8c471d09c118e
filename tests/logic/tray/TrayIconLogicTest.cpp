/*
 * Drives the tray icon's logic with a fake window and a shell that records requests, and checks
 * which requests go out and what the record holds at that moment. Outside design mode, activating
 * adds the icon, a tip set while it is shown modifies it and deactivating deletes it; changes made
 * while it is inactive wait in the record. In design mode ShowDesigning decides about showing
 * instead. The last test maps mouse message numbers to reports.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "logic/tray/TrayFakes.h"
#include "tray/TrayIconLogic.h"

namespace {

using Kinds = std::vector<NotifyRequest>;
const NotifyRequest Add = NotifyRequest::Add;
const NotifyRequest Modify = NotifyRequest::Modify;
const NotifyRequest Delete = NotifyRequest::Delete;

// Joins four bytes, lowest first, so a field is checked by its place in the record and not by its
// member name. The offset must leave room for all four.
uint32_t Word(const NotifyRecorder::Request& request, size_t offset) {
  return uint32_t(request.bytes[offset]) | uint32_t(request.bytes[offset + 1]) << 8 |
         uint32_t(request.bytes[offset + 2]) << 16 | uint32_t(request.bytes[offset + 3]) << 24;
}

class TrayIconLogicTest : public testing::Test {
 protected:
  FakeTrayWindow window;
  NotifyRecorder shell;
  // Stands last because members are built in order and destroyed in reverse, so the window and
  // shell it is given exist before it and outlive it.
  TrayIconLogic tray{window, shell};
};

// Six fields of 4 bytes and a tip of 64 make 88. "Vantor" takes bytes 24 to 29, so 30 to 87 must
// be zero.
TEST_F(TrayIconLogicTest, RecordBytesAtEachOffset) {
  window.icon = 0x12345678;
  tray.SetToolTip("Vantor");
  tray.SetActive(true);
  ASSERT_EQ(shell.Kinds(), Kinds{Add});
  const NotifyRecorder::Request& add = shell.requests[0];
  EXPECT_EQ(Word(add, 0), 88u);
  EXPECT_EQ(Word(add, 4), 0x00A1B2C4u);
  EXPECT_EQ(Word(add, 8), 0u);
  EXPECT_EQ(Word(add, 12), 7u);
  EXPECT_EQ(Word(add, 16), 1025u);
  EXPECT_EQ(Word(add, 20), 0x12345678u);
  EXPECT_EQ(add.bytes[20], 0x78) << "little-endian";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&add.bytes[24]), 6), "Vantor");
  for (size_t i = 30; i < 88; ++i) EXPECT_EQ(add.bytes[i], 0) << "byte " << i;
}

TEST_F(TrayIconLogicTest, ShorterTipLeavesNoTailOfTheLongerOne) {
  tray.SetActive(true);
  tray.SetToolTip(std::string(40, 'x'));
  tray.SetToolTip("ab");
  ASSERT_EQ(shell.requests.size(), 3u);
  // The tip starts at byte 24 and "ab" fills two, so any "x" left from the 40 would show from 26
  // on.
  for (size_t i = 26; i < 88; ++i) EXPECT_EQ(shell.requests[2].bytes[i], 0) << "byte " << i;
}

TEST_F(TrayIconLogicTest, WritingActiveWithItsValueSendsNothing) {
  tray.SetActive(false);
  EXPECT_TRUE(shell.requests.empty());
  tray.SetActive(true);
  tray.SetActive(true);
  tray.SetActive(false);
  tray.SetActive(false);
  EXPECT_EQ(shell.Kinds(), (Kinds{Add, Delete}));
}

// Activating without a tip still adds the icon at once, and posts one refresh through the window.
// Setting the tip sends the first Modify and the refresh the second, which is request 2.
TEST_F(TrayIconLogicTest, EmptyTipAddsWithoutTipAndRefreshesLater) {
  window.icon = 7;
  tray.SetActive(true);
  ASSERT_EQ(shell.Kinds(), Kinds{Add});
  EXPECT_EQ(shell.Tip(0), "");
  EXPECT_EQ(window.refreshes, 1);

  // The loop hands the refresh over once the tip has been set meanwhile.
  tray.SetToolTip("late");
  tray.HandleRefresh();
  EXPECT_EQ(shell.Kinds(), (Kinds{Add, Modify, Modify}));
  EXPECT_EQ(shell.Tip(2), "late");
  EXPECT_EQ(shell.requests[2].record.hIcon, 7u);
}

TEST_F(TrayIconLogicTest, RefreshAfterDeactivationOnlyRefillsTheRecord) {
  tray.SetActive(true);
  tray.SetActive(false);
  window.icon = 9;
  // A refresh posted by the activation can arrive after the icon is gone. It must not send a
  // Modify for it, yet it still takes over icon 9.
  tray.HandleRefresh();
  EXPECT_EQ(shell.Kinds(), (Kinds{Add, Delete}));
  EXPECT_EQ(tray.Record().hIcon, 9u);
}

TEST_F(TrayIconLogicTest, ActivatingWithATipPostsNothing) {
  tray.SetToolTip("Vantor");
  tray.SetActive(true);
  EXPECT_EQ(window.refreshes, 0);
  EXPECT_EQ(shell.Tip(0), "Vantor");
}

TEST_F(TrayIconLogicTest, TipIsCutToSixtyTwoBytes) {
  const struct {
    size_t length;
    size_t stored;
  } cases[] = {{0, 0}, {61, 61}, {62, 62}, {63, 62}, {64, 62}, {300, 62}};
  for (const auto& c : cases) {
    std::string tip;
    // Runs through the alphabet, so a cut at the wrong end would show.
    for (size_t i = 0; i < c.length; ++i) tip += char('a' + i % 26);
    tray.SetToolTip(tip);
    EXPECT_EQ(tray.ToolTip(), tip.substr(0, c.stored)) << c.length;
    EXPECT_EQ(std::string(tray.Record().szTip), tip.substr(0, c.stored)) << c.length;
  }
}

// The shell reads the tip up to its NUL, so the record ends it inside its
// 64 bytes whatever it is given, not only the tips the component has cut.
TEST(NotifyRecordTest, ATipLongerThanTheFieldStillEndsInside) {
  NotifyRecord record;
  // Called directly, past the cut to 62 bytes, so the record's own limit shows: 63 characters and
  // the NUL.
  FillNotifyRecord(record, 1, 2, std::string(100, 't'));
  EXPECT_EQ(std::string(record.szTip), std::string(63, 't'));
}

TEST_F(TrayIconLogicTest, ChangesWhileInactiveShowAtTheNextActivation) {
  tray.SetToolTip("first");
  window.icon = 3;
  tray.UpdateTray();  // what writing Icon does
  EXPECT_TRUE(shell.requests.empty());
  EXPECT_EQ(tray.Record().hIcon, 3u);

  window.icon = 4;  // changed through the picture itself: reaches the shell with the next request
  // Activation fills the record again before the Add, so the shell gets icon 4 although UpdateTray
  // last stored 3.
  tray.SetActive(true);
  ASSERT_EQ(shell.Kinds(), Kinds{Add});
  EXPECT_EQ(shell.Tip(0), "first");
  EXPECT_EQ(shell.requests[0].record.hIcon, 4u);
}

// Unlike the Add, the Delete does not read the window again, so icon 6 never reaches the shell and
// both requests are equal byte for byte.
TEST_F(TrayIconLogicTest, RemovalSendsTheRecordAsLastFilled) {
  window.icon = 5;
  tray.SetActive(true);
  window.icon = 6;
  tray.SetActive(false);
  ASSERT_EQ(shell.Kinds(), (Kinds{Add, Delete}));
  EXPECT_EQ(shell.requests[1].bytes, shell.requests[0].bytes);
}

// Windows announces a newly created taskbar, which no longer has the icons added before. A shown
// icon therefore needs a second Add, not a Modify, and one that is not shown must stay away.
TEST_F(TrayIconLogicTest, TaskbarCreatedAddsOnlyAnActiveIconAgain) {
  tray.SetToolTip("Vantor");
  tray.HandleTaskbarCreated();
  EXPECT_TRUE(shell.requests.empty());
  tray.SetActive(true);
  tray.HandleTaskbarCreated();
  tray.SetActive(false);
  tray.HandleTaskbarCreated();
  EXPECT_EQ(shell.Kinds(), (Kinds{Add, Add, Delete}));
  EXPECT_EQ(shell.Tip(1), "Vantor");
}

// The fixture builds its tray without the design mode argument, so the value is dropped and not
// merely kept without effect.
TEST_F(TrayIconLogicTest, ShowDesigningIsIgnoredOutsideDesignMode) {
  tray.SetShowDesigning(true);
  EXPECT_FALSE(tray.ShowDesigning());
  EXPECT_TRUE(shell.requests.empty());
}

TEST(TrayIconDesignModeTest, ShowDesigningShowsAndActiveOnlyStores) {
  FakeTrayWindow window;
  NotifyRecorder shell;
  TrayIconLogic tray(window, shell, true);
  tray.SetActive(true);
  EXPECT_TRUE(tray.Active());
  EXPECT_TRUE(shell.requests.empty());
  EXPECT_FALSE(tray.Shown());
  // The second, equal write must send nothing, which leaves one Add. Turning it off sends the
  // Delete even though Active is still true.
  tray.SetShowDesigning(true);
  tray.SetShowDesigning(true);
  EXPECT_TRUE(tray.Shown());
  tray.SetShowDesigning(false);
  EXPECT_EQ(shell.Kinds(), (Kinds{Add, Delete}));
}

// The neighbours of 514, 515 and 517 are listed too, so a mapping shifted by one would fail.
TEST(TrayReportTest, MouseMessagesAskForTheirEvents) {
  const struct {
    uint32_t message;
    TrayReport report;
  } cases[] = {
      {514, TrayReport::Click}, {515, TrayReport::DoubleClick}, {517, TrayReport::RightClick}, {512, TrayReport::None},
      {513, TrayReport::None},  {516, TrayReport::None},        {518, TrayReport::None},       {519, TrayReport::None},
      {520, TrayReport::None},  {521, TrayReport::None},        {0, TrayReport::None},
  };
  for (const auto& c : cases) EXPECT_EQ(ReportOf(c.message), c.report) << c.message;
}

}  // namespace
