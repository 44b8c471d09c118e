#pragma once
// The small pictures of the schedule editor's buttons, drawn on the button
// face colour at the size a screen of `dpi` needs. Each call makes a new
// bitmap; the button it is given to deletes it.
#include <windows.h>

HBITMAP SavePicture(int dpi);
HBITMAP DeletePicture(int dpi);
HBITMAP NewPicture(int dpi);
HBITMAP BrowsePicture(int dpi);
