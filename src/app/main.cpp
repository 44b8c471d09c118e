#include <windows.h>

#include "app/Form1.h"
#include "scheduler/Cron.h"
#include "ui/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ui::Application& application = ui::Application::Instance();
  CronStartup();
  application.CreateForm(Form1);
  application.Run();
  application.Shutdown();
  return 0;
}
