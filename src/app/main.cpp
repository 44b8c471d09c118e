#include <windows.h>

#include <cstdlib>
#include <string>

#include "app/Form1.h"
#include "tray/StartOptions.h"
#include "ui/Application.h"

// The run-time's own handler writes the exception's name to a console this
// program does not have, and brings the name demangler (40 KB of the image)
// along for it; this one ends the program as it would.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  ui::Application& application = ui::Application::Instance();
  const StartOptions options = ReadStartOptions(commandLine ? commandLine : "");
  application.CreateForm(Form1);
  if (options.tray) Form1->StartInTray();
  // Told once the schedule is running, over the window as it starts.
  const std::string unknown = UnknownOptionsMessage(options);
  if (!unknown.empty()) {
    if (!options.tray) Form1->Show();
    ui::ShowMessage(unknown);
  }
  application.Run();
  application.Shutdown();
  return 0;
}
