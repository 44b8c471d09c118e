#pragma once
// Whether a radio group's caption stands clear of its frame, as drawn.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/TextWidth.h"
#include "ui/RadioGroup.h"

// The caption stands in a gap of the frame's top edge, with the design's 3
// pixels clear on either side (the system's own group box keeps one), all
// at the scale of `dpi`.
inline void ExpectCaptionClearOfFrame(ui::RadioGroup* group, int dpi) {
  SCOPED_TRACE(group->Caption());
  auto atDpi = [dpi](int design) { return MulDiv(design, dpi, 96); };
  HWND frame = group->CaptionWindow();
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC dc = GetDC(frame);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(frame, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  const int line = metrics.tmHeight / 2 - 1;  // the top edge, as the system draws it
  const int textLeft = atDpi(7), textRight = textLeft + TextWidth(frame, group->Caption());
  const int gap = atDpi(3);
  const COLORREF background = GetPixel(dc, textRight + atDpi(12), line + atDpi(6));
  EXPECT_NE(GetPixel(dc, textRight + atDpi(12), line), background) << "the edge is drawn";
  for (int x : {textLeft - gap, textLeft - 2, textRight + 1, textRight + gap - 1}) {
    EXPECT_EQ(GetPixel(dc, x, line), background) << "x " << x;
    EXPECT_EQ(GetPixel(dc, x, line + 1), background) << "x " << x;
  }
  ReleaseDC(frame, dc);
}
