#pragma once
// Puts TForm1::HookProc among the application's hooks, once per run.
void HookMainWindowForTray();
