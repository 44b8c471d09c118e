#include "app/Form1.h"
#include "monitor/Divider.h"

void TForm1::Panel3MouseDown(ui::Object*, ui::MouseButton button, unsigned, int, int y) {
  if (button != ui::MouseButton::Left) return;
  Dragging = true;
  pDragger->SetTag(y);  // the press offset
  pDragger->SetTop(GhostTopOnPress(Panel3->Top(), y));
  pDragger->SetCaption(Panel3->Caption());
  pDragger->SetWidth(Panel3->Width());
  pDragger->SetVisible(true);
  // Drawn above the lists and the divider while it is shown.
  pDragger->BringToFront();
}

void TForm1::Panel3MouseMove(ui::Object*, unsigned, int, int y) {
  if (!Dragging) return;
  pDragger->SetTop(GhostTopOnMove(Panel3->Top(), y, pDragger->Tag()));
}

void TForm1::Panel3MouseUp(ui::Object*, ui::MouseButton button, unsigned, int, int) {
  if (button != ui::MouseButton::Left) return;
  Dragging = false;
  pDragger->SetVisible(false);
  pDragger->SetTop(GhostTopOnRelease(pDragger->Top()));
  // The outer height now, so that a resized or maximised window drags the same;
  // the alignment then puts the divider right above the module list.
  ListView2->SetHeight(ModuleListHeightOnRelease(Height(), pDragger->Top(), pDragger->Height(), Panel3->Tag()));
}
