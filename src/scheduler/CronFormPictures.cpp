#include "scheduler/CronFormPictures.h"

#include <stdexcept>

namespace {

constexpr int kSide = 16;  // in the design; the bitmap has as many pixels as the DPI needs

// A pen or brush selected into a DC for one shape, then deleted.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
  ~Selected() {
    // The old object goes back first, because GDI objects must not be deleted while selected into
    // a DC.
    SelectObject(dc_, previous_);
    DeleteObject(object_);
  }
  // A copy would delete the same object twice.
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ previous_;
};

void Box(HDC dc, int left, int top, int right, int bottom, COLORREF fill, COLORREF edge) {
  Selected pen(dc, CreatePen(PS_SOLID, 1, edge));
  Selected brush(dc, CreateSolidBrush(fill));
  // Rectangle leaves out the right and bottom coordinates: 1 to 15 paints pixels 1 to 14, a margin
  // of one pixel on each side of the 16.
  Rectangle(dc, left, top, right, bottom);
}

void Shape(HDC dc, const POINT* points, int count, COLORREF fill, COLORREF edge) {
  Selected pen(dc, CreatePen(PS_SOLID, 1, edge));
  Selected brush(dc, CreateSolidBrush(fill));
  // Polygon joins the last point to the first, so the outline needs no repeated point.
  Polygon(dc, points, count);
}

void Stroke(HDC dc, int width, COLORREF color, POINT from, POINT to) {
  Selected pen(dc, CreatePen(PS_SOLID, width, color));
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
}

// Painted in the design's 16 x 16, scaled to the pixels of `dpi`.
template <class Paint>
HBITMAP Picture(int dpi, Paint paint) {
  const int side = MulDiv(kSide, dpi, 96);
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  if (!bitmap || !dc) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    throw std::runtime_error("Cannot draw a button picture");
  }
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, kSide, kSide, nullptr);
  SetViewportExtEx(dc, side, side, nullptr);
  RECT all{0, 0, kSide, kSide};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  paint(dc);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return bitmap;
}

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

HBITMAP SavePicture(int dpi) {
  return Picture(dpi, [](HDC dc) {
    Box(dc, 1, 1, 15, 15, RGB(0, 0, 128), kBlack);       // the disk
    Box(dc, 4, 2, 12, 8, kWhite, kWhite);                // its label
    Box(dc, 5, 10, 11, 15, RGB(192, 192, 192), kBlack);  // the shutter
  });
}

HBITMAP DeletePicture(int dpi) {
  return Picture(dpi, [](HDC dc) {
    const COLORREF red = RGB(200, 0, 0);
    Stroke(dc, 3, red, {3, 3}, {13, 13});
    Stroke(dc, 3, red, {13, 3}, {3, 13});
  });
}

HBITMAP NewPicture(int dpi) {
  return Picture(dpi, [](HDC dc) {
    const POINT page[] = {{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}};
    Shape(dc, page, 5, kWhite, kBlack);
    Stroke(dc, 1, kBlack, {10, 1}, {10, 4});
    Stroke(dc, 1, kBlack, {10, 4}, {13, 4});
  });
}

HBITMAP BrowsePicture(int dpi) {
  return Picture(dpi, [](HDC dc) {
    const COLORREF yellow = RGB(240, 200, 60);
    const POINT tab[] = {{1, 3}, {6, 3}, {7, 5}, {1, 5}};
    Shape(dc, tab, 4, yellow, kBlack);
    Box(dc, 1, 5, 15, 14, yellow, kBlack);
  });
}
