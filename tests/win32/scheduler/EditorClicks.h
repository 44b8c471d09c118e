#pragma once
// The schedule editor's list as the tests read and click it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheduler/CronForm.h"

// The lines lCronLines shows, in order.
inline std::vector<std::string> ListedLines(const TCron& dialog) {
  std::vector<std::string> lines;
  for (int i = 0; i < dialog.lCronLines->Count(); ++i) lines.push_back(dialog.lCronLines->Item(i));
  return lines;
}

// A click of the left mouse button in the middle of an item.
inline void ClickItem(ui::ListBox* list, int index) {
  RECT item{};
  ASSERT_NE(SendMessageA(list->Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)),
            LB_ERR);
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  SendMessageA(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list->Handle(), WM_LBUTTONUP, 0, at);
}
