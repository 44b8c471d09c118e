#include <windows.h>

#include <cstdlib>

#include "app/Form1.h"
#include "ui/Application.h"

// The run-time's own handler writes the exception's name to a console this
// program does not have, and brings the name demangler (40 KB of the image)
// along for it; this one ends the program as it would.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ui::Application& application = ui::Application::Instance();
  application.CreateForm(Form1);
  application.Run();
  application.Shutdown();
  return 0;
}
