// Rebuilding 1,000 synthetic process rows (caption and four sub-items)
// through our list view, as a refresh does, against the same rows inserted
// into a bare list view with raw messages. Both windows are shown and timed
// until painted and idle.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/Form1.h"
#include "monitor/ProcessRows.h"
#include "ui/Application.h"

namespace {

// Two sets that differ in every row, taken in turn, so that each round
// really rebuilds the list.
std::vector<ProcessRowTexts> SyntheticRows(int count, uint32_t firstId) {
  std::vector<ProcessRowTexts> rows;
  for (int i = 0; i < count; ++i) {
    // Ids step by 4 from firstId. With 1,000 rows the set starting at 0x100 ends at 256 + 3996 =
    // 4252 (0x109C), below the other set's start at 0x10000, so no id occurs in both. Captions and
    // paths repeat between the sets; the id text and the row's data make each row differ.
    const uint32_t processId = firstId + 4 * static_cast<uint32_t>(i);
    const std::string name = "PROGRAM" + std::to_string(i) + ".EXE";
    rows.push_back({name,
                    {HexText(0x400000 + static_cast<uint32_t>(i)), HexText(processId), PriorityName(8),
                     "C:\\Program Files\\Tools\\" + name},
                    processId});
  }
  return rows;
}

// A top-level window holding one bare report list with the process list's columns.
class RawList {
 public:
  RawList() {
    // Created first because the list needs it as parent, and visible because the timing includes
    // painting.
    frame_ = CreateWindowExA(0, "STATIC", "raw", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 585, 401, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    list_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                            WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 1, 1, 479, 221,
                            frame_, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The first value is the mask of styles to change, so other extended styles keep their state.
    SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const char* const captions[] = {"Process Name", "Process ID", "Module ID", "Priority", "Full Name"};
    const int widths[] = {100, 66, 66, 50, 193};
    for (int i = 0; i < 5; ++i) {
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      column.fmt = LVCFMT_LEFT;
      column.cx = widths[i];
      column.pszText = const_cast<char*>(captions[i]);
      SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
  }
  // Destroying the frame destroys the list with it, as its child window.
  ~RawList() { DestroyWindow(frame_); }
  RawList(const RawList&) = delete;
  RawList& operator=(const RawList&) = delete;

  // Replaces the whole content. Texts are lent to the control only for the length of each message,
  // so rows need not outlive the call.
  void Fill(const std::vector<ProcessRowTexts>& rows) {
    // Drawing stays off until the last row is in; otherwise the control could repaint during the
    // inserts.
    SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (const ProcessRowTexts& row : rows) {
      LVITEMA item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = index;
      item.pszText = const_cast<char*>(row.caption.c_str());
      item.lParam = static_cast<LPARAM>(row.data);
      int inserted = static_cast<int>(SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
      for (size_t sub = 0; sub < row.subItems.size(); ++sub) {
        LVITEMA text{};
        // Sub-item 0 is the caption set by the insert, so subItems[0] goes to column 1 and
        // subItems[3] to column 4.
        text.iSubItem = static_cast<int>(sub) + 1;
        text.pszText = const_cast<char*>(row.subItems[sub].c_str());
        SendMessageA(list_, LVM_SETITEMTEXTA, static_cast<WPARAM>(inserted), reinterpret_cast<LPARAM>(&text));
      }
      ++index;
    }
    SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
    // Marks the full client area for painting; the paint itself comes when the caller pumps
    // messages, inside the timed span.
    InvalidateRect(list_, nullptr, TRUE);
  }
  int Count() const { return static_cast<int>(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0)); }

 private:
  HWND frame_ = nullptr;
  HWND list_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  const bool quick = bench::Quick(argc, argv);
  ui::Application::Instance();  // registers the common controls
  const int count = quick ? 50 : 1000;
  const std::vector<ProcessRowTexts> sets[] = {SyntheticRows(count, 0x100), SyntheticRows(count, 0x10000)};
  const int rounds = quick ? 1 : 21;

  TForm1 form(nullptr);  // not created: no snapshot, the synthetic rows only
  form.Show();
  RawList raw;
  bench::PumpUntilIdle();
  const std::vector<ProcessRowTexts>* rows = &sets[0];
  // Captures the pointer by reference, so each call walks whichever set the current round has
  // chosen.
  const ProcessRowSource synthetic = [&](const std::function<void(const ProcessRowTexts&)>& add) {
    for (const ProcessRowTexts& row : *rows) add(row);
  };

  std::vector<double> ours, bare;
  for (int i = 0; i < rounds; ++i) {
    // Round 0 takes sets[1], round 1 sets[0], and so on. Both lists get the same set within a
    // round, and never the one they already hold.
    rows = &sets[(i + 1) % 2];
    bare.push_back(bench::TimeOnce([&] {
      raw.Fill(*rows);
      bench::PumpUntilIdle();
    }));
    ours.push_back(bench::TimeOnce([&] {
      form.Monitor().processes.Fill(synthetic);
      bench::PumpUntilIdle();
    }));
  }
  // A list that dropped rows would look faster, so a wrong count ends the run before a result is
  // reported.
  if (form.ListView1->Count() != count || raw.Count() != count) {
    std::fprintf(stderr, "a list lost rows\n");
    return 1;
  }
  // The key stays the same in a quick run, which fills only 50 rows; the note carries the real
  // count.
  bench::Result("rows_1000", bench::Median(ours) * 1e3, bench::Median(bare) * 1e3, "ms",
                std::to_string(count) + " rows, every one new in each round");
  return 0;
}
