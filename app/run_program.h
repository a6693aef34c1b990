#pragma once
#include <filesystem>

class QApplication;

// Titles the application, builds the main window, runs the event loop and
// returns the exit code. The game's files are found from program_dir (beside
// it, or installed). A window that cannot be built, or a save that has no
// place, is a fatal start-up error: it is reported and the result is 1.
int RunProgram(QApplication& app, const std::filesystem::path& program_dir);
