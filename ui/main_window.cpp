#include "main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <thread>

#include "bitmap_file.h"
#include "error_report.h"
#include "message_box.h"
#include "picture_box.h"
#include "program_path.h"
#include "save_file.h"
#include "sound_effects.h"

MainWindow::MainWindow(const std::filesystem::path& program_dir) : MainWindow(GameFolders::BesideProgram(program_dir)) {}

MainWindow::MainWindow(GameFolders folders)
    : data_dir_(std::move(folders.data_dir)), save_file_(std::move(folders.save_file)) {
  BuildWidgets();
  // The sound takes the output device while the window is built; a failure
  // here is not caught by the window: the program cannot start.
  sound_ = std::make_unique<SoundEffects>(data_dir_);
  ConnectHandlers();
  statusTimer->start();
  RunHandler(this, [this] { LoadStartState(); });
  hiddenFocusButton->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() {
  statusTimer->stop();
  gameClock->stop();
}

void MainWindow::LoadStartState() {
  try {
    sound_->Preload();
    picture->setBitmap(LoadPictureFile("\\cg\\1.bmp"));
    peekPicture->setBitmap(LoadPictureFile("\\cg\\p.bmp"));
  } catch (...) {
    // Missing start pictures or sound leave the picture area empty; the game
    // is playable all the same, so nothing is said.
  }
  LoadRecord();
}

void MainWindow::LoadRecord() { ReadSaveFile(save_file_, game_.record); }
void MainWindow::SaveRecord() { WriteSaveFile(save_file_, game_.record); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // Nothing is lost by closing: the player sees why the save failed and may
  // try again.
  try {
    SaveRecord();
  } catch (const std::exception& e) {
    event->ignore();
    ShowErrorReport(this, QString::fromUtf8(e.what()));
    return;
  }
  // The farewell waits for its answer, and the program may be told to end
  // meanwhile: the record is saved already.
  saved_by_close_ = true;
  ShowSimpleMessage(this, QStringLiteral("バイバイ☆"));
  event->accept();
}

bool MainWindow::SaveForExit() {
  if (saved_by_close_) return true;
  try {
    SaveRecord();
  } catch (const std::exception& e) {
    ShowErrorReport(this, QString::fromUtf8(e.what()));
    return false;
  }
  saved_by_close_ = true;
  return true;
}

Bitmap MainWindow::LoadPictureFile(std::string_view literal) const { return LoadBitmapFile(ProgramFile(data_dir_, literal)); }

// ---- GameWindow ----

void MainWindow::LoadMainPicture(std::string_view literal) { picture->setBitmap(LoadPictureFile(literal)); }
void MainWindow::LoadPeekPicture(std::string_view literal) { peekPicture->setBitmap(LoadPictureFile(literal)); }

// Whoever asks for a bitmap is about to draw on it: mark it for repainting.
Bitmap& MainWindow::MainBitmap() {
  picture->update();
  return picture->bitmap();
}
Bitmap& MainWindow::PeekBitmap() {
  peekPicture->update();
  return peekPicture->bitmap();
}

void MainWindow::SetPeekVisible(bool visible) { peekPicture->setVisible(visible); }
void MainWindow::SetCommandPanelVisible(bool visible) { commandPanel->setVisible(visible); }

void MainWindow::ShowCommandEntry(const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (commandEntry->text() == t) return;
  commandEntry->setText(t);
  // Sizes itself to the entry; a long one runs over the bracket and is cut
  // off at the panel's edge.
  commandEntry->adjustSize();
}

void MainWindow::FocusHiddenButton() { hiddenFocusButton->setFocus(Qt::OtherFocusReason); }
void MainWindow::SetGameClockRunning(bool running) {
  if (running && !gameClock->isActive()) gameClock->start();
  if (!running) gameClock->stop();
}
void MainWindow::PlaySound(const std::string& name) { sound_->PlayWave(name); }
void MainWindow::RepaintNow() { repaint(); }
void MainWindow::SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
void MainWindow::ShowMessage(const std::string& text) { ShowSimpleMessage(this, QString::fromStdString(text)); }
void MainWindow::CloseWindow() { close(); }
