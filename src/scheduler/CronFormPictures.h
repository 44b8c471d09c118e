#pragma once
// The small pictures of the schedule editor's buttons, drawn on the button
// face colour. Each call makes a new bitmap; the button it is given to
// deletes it.
#include <windows.h>

HBITMAP SavePicture();
HBITMAP DeletePicture();
HBITMAP NewPicture();
HBITMAP BrowsePicture();
