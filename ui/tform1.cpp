#include "tform1.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <thread>

#include "bitmap_file.h"
#include "errors.h"
#include "error_report.h"
#include "keyboard_focus.h"
#include "message_box.h"
#include "picture_box.h"
#include "program_path.h"
#include "save_file.h"
#include "sound_effects.h"
#include "state.h"
#include "wave_mix.h"

TForm1::TForm1(const std::filesystem::path& program_dir) : TForm1(GameFolders::BesideProgram(program_dir)) {}

TForm1::TForm1(GameFolders folders)
    : dir_(std::move(folders.data_dir)), save_file_(std::move(folders.save_file)) {
  BuildControls();
  // The sound component takes the output device while the form is built; a
  // failure here is not caught by the window: the program cannot start.
  WaveMix1 = std::make_unique<TWaveMix>();
  WaveMix1->SetActivated(true);
  WaveMix1->SetChannels(1);
  sound_ = std::make_unique<SoundEffects>(*WaveMix1, dir_);
  ConnectEvents();
  Timer1->start();
  RunHandler(this, [this] { FormCreate(); });
  b1->setFocus(Qt::OtherFocusReason);
}

// FormDestroy
TForm1::~TForm1() {
  Timer1->stop();
  Timer2->stop();
  if (sound_) sound_->Release();
}

void TForm1::FormCreate() {
  try {
    sound_->Preload();
    cg->setBitmap(LoadBitmap("\\cg\\1.bmp"));
    cg2->setBitmap(LoadBitmap("\\cg\\p.bmp"));
  } catch (...) {
    // Missing start pictures or sound leave the picture area empty; the game
    // is playable all the same, so nothing is said.
  }
  my.text1.clear();
  my.kidou = 0;
  LoadMy();
}

void TForm1::LoadMy() { LoadMyFrom(save_file_, my); }
void TForm1::SaveMy() { SaveMyTo(save_file_, my); }

void TForm1::closeEvent(QCloseEvent* event) {
  // FormClose: a save that fails keeps the window open, so nothing is lost by
  // closing; the player sees why and may try again.
  try {
    SaveMy();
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

bool TForm1::SaveForExit() {
  if (saved_by_close_) return true;
  try {
    SaveMy();
  } catch (const std::exception& e) {
    ShowErrorReport(this, QString::fromUtf8(e.what()));
    return false;
  }
  saved_by_close_ = true;
  return true;
}

Bitmap TForm1::LoadBitmap(std::string_view literal) const { return LoadBitmapFile(ProgramFile(dir_, literal)); }

// ---- FormPort ----

void TForm1::LoadMainPicture(std::string_view literal) { cg->setBitmap(LoadBitmap(literal)); }
void TForm1::LoadPeekPicture(std::string_view literal) { cg2->setBitmap(LoadBitmap(literal)); }

// Whoever asks for a bitmap is about to draw on it: mark it for repainting.
Bitmap& TForm1::MainBitmap() {
  cg->update();
  return cg->bitmap();
}
Bitmap& TForm1::PeekBitmap() {
  cg2->update();
  return cg2->bitmap();
}

void TForm1::SetPeekVisible(bool visible) { cg2->setVisible(visible); }
void TForm1::SetPanelVisible(bool visible) { com_box->setVisible(visible); }

void TForm1::SetCommandEcho(const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (com_l->text() == t) return;
  com_l->setText(t);
  // Sizes itself to the entry; a long one runs over the bracket and is cut
  // off at the panel's edge.
  com_l->adjustSize();
}

void TForm1::FocusB1() { b1->setFocus(Qt::OtherFocusReason); }
void TForm1::SetTimer2Enabled(bool enabled) {
  if (enabled && !Timer2->isActive()) Timer2->start();
  if (!enabled) Timer2->stop();
}
void TForm1::PlayWave(const std::string& name) { sound_->PlayWave(name); }
void TForm1::RepaintNow() { repaint(); }
void TForm1::SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
void TForm1::ShowMessage(const std::string& text) { ShowSimpleMessage(this, QString::fromStdString(text)); }
void TForm1::CloseMain() { close(); }
