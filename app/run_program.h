#pragma once
#include <filesystem>

class QApplication;

// Titles the application, builds the main window, runs the event loop and
// returns the exit code. A window that cannot be built is a fatal start-up
// error: it is reported and the result is 1.
int RunProgram(QApplication& app, const std::filesystem::path& program_dir);
