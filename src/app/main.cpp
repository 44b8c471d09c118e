#include <windows.h>

#include "app/Form1.h"
#include "ui/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ui::Application& application = ui::Application::Instance();
  application.CreateForm(Form1);
  application.Run();
  application.Shutdown();
  return 0;
}
