#pragma once
// Column-click orders that hold for any collation that is case-sensitive and
// sorts a blank before every digit. Shared by the host tests (with a byte-wise
// stand-in) and the Wine tests (with the platform's collation).
#include <algorithm>
#include <string>
#include <vector>

#include "monitor/ListSort.h"
#include "monitor/ProcessRowText.h"

// Rows are recognised by caption alone, so captions within one case must differ or a wrong order
// could go unnoticed.
struct SortCase {
  const char* name;
  std::vector<RowTexts> rows;
  int sortValue;
  std::vector<std::string> expectedCaptions;
};

// The captions in the order a list shows the rows under the sort value.
inline std::vector<std::string> SortedCaptions(const std::vector<RowTexts>& rows, int sortValue,
                                               const Collation& collation) {
  std::vector<std::string> captions;
  for (size_t position : KeptOrder(rows, sortValue, collation)) captions.push_back(rows[position].caption);
  return captions;
}

inline RowTexts ProcessRowFor(uint32_t processId, uint32_t moduleId, int32_t priority, const std::string& exeFile) {
  ProcessRowTexts row = MakeProcessRow(processId, moduleId, priority, exeFile);
  return {row.caption, row.subItems};
}

inline std::vector<SortCase> SharedSortCases() {
  // Every column of the module rows orders them differently, so a case that
  // compares the wrong element fails.
  const std::vector<RowTexts> modules = {
      {"gdi32.dll", {"12", "3", "999", "c:\\w\\s\\gdi32.dll"}},
      {"kernel32.dll", {"3", "2", "12,345", "c:\\a\\kernel32.dll"}},
      {"advapi32.dll", {"1", "12", "1,000", "c:\\w\\advapi32.dll"}},
  };
  std::vector<RowTexts> modulesWithEmptyRow = modules;
  // A row without sub-items; its size pads to 20 blanks and its path is empty, so it comes first
  // by either.
  modulesWithEmptyRow.push_back({"zz.dll", {}});

  // Identifiers become hexadecimal texts of equal width, so plain text order is numeric order:
  // 0000000A, 00000010, 000000FF, 00000100. Priority 7 has no name and reads "?: 7", which is
  // expected before High, Idle, Normal and Real.
  const std::vector<RowTexts> processes = {
      ProcessRowFor(0x100, 0x0A, 8, "c:\\w\\explorer.exe"), ProcessRowFor(0x0A, 0xFF, 13, "c:\\w\\notepad.exe"),
      ProcessRowFor(0xFF, 0x100, 7, "c:\\w\\calc.exe"),     ProcessRowFor(0x09, 0x09, 24, "c:\\w\\winlogon.exe"),
      ProcessRowFor(0x10, 0x01, 4, "c:\\w\\system.exe"),
  };

  // By size, "999" gets 17 blanks, "1,000" 15 and "12,345" 14, and more blanks sort first.
  // Unpadded, the first characters decide, so "999" comes last.
  return {
      {"module name", modules, SortValueFor(0, false), {"advapi32.dll", "gdi32.dll", "kernel32.dll"}},
      {"global count by size", modules, SortValueFor(1, true), {"advapi32.dll", "kernel32.dll", "gdi32.dll"}},
      {"process count by size", modules, SortValueFor(2, true), {"kernel32.dll", "gdi32.dll", "advapi32.dll"}},
      {"size 999, 1,000, 12,345 by size",
       modules,
       SortValueFor(3, true),
       {"gdi32.dll", "advapi32.dll", "kernel32.dll"}},
      {"size compared plainly is not numeric",
       modules,
       SortValueFor(3, false),
       {"advapi32.dll", "kernel32.dll", "gdi32.dll"}},
      {"path", modules, SortValueFor(4, false), {"kernel32.dll", "advapi32.dll", "gdi32.dll"}},
      {"missing size reads as blanks, first",
       modulesWithEmptyRow,
       SortValueFor(3, true),
       {"zz.dll", "gdi32.dll", "advapi32.dll", "kernel32.dll"}},
      {"missing path reads as empty, first",
       modulesWithEmptyRow,
       SortValueFor(4, false),
       {"zz.dll", "kernel32.dll", "advapi32.dll", "gdi32.dll"}},
      {"process name",
       processes,
       SortValueFor(0, false),
       {"CALC.EXE", "EXPLORER.EXE", "NOTEPAD.EXE", "SYSTEM.EXE", "WINLOGON.EXE"}},
      {"first column right-aligned still sorts captions",
       processes,
       SortValueFor(0, true),
       {"CALC.EXE", "EXPLORER.EXE", "NOTEPAD.EXE", "SYSTEM.EXE", "WINLOGON.EXE"}},
      {"process id in numeric order",
       processes,
       SortValueFor(1, false),
       {"WINLOGON.EXE", "NOTEPAD.EXE", "SYSTEM.EXE", "CALC.EXE", "EXPLORER.EXE"}},
      {"module id in numeric order",
       processes,
       SortValueFor(2, false),
       {"SYSTEM.EXE", "WINLOGON.EXE", "EXPLORER.EXE", "NOTEPAD.EXE", "CALC.EXE"}},
      {"priority texts",
       processes,
       SortValueFor(3, false),
       {"CALC.EXE", "NOTEPAD.EXE", "SYSTEM.EXE", "EXPLORER.EXE", "WINLOGON.EXE"}},
  };
}
