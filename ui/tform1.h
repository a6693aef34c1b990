#pragma once
// The main window: every control of the form, and thin event handlers that
// hand the work to the game and the sound.
#include <QWidget>
#include <filesystem>
#include <memory>

#include "form_port.h"
#include "game_location.h"

class QLabel;
class QPushButton;
class QTimer;
class QFrame;
class PictureBox;
class PressLabel;
class ShapeOutline;
class KeyboardFocus;
class TWaveMix;
class SoundEffects;

class TForm1 : public QWidget, public FormPort {
  Q_OBJECT
 public:
  // program_dir holds cg/ and dat/ with the save; folders may put the save
  // elsewhere. Building the window takes the sound device: when that fails it
  // throws, and no window exists.
  explicit TForm1(const std::filesystem::path& program_dir);
  explicit TForm1(GameFolders folders);
  ~TForm1() override;

  // Controls, in the order of the form (also their stacking order).
  PictureBox* cg;
  QLabel* mogu_l;
  QLabel* Label1;
  QLabel* kidou_l;
  QLabel* Label3;
  QLabel* lv_l;
  QLabel* Label4;
  QLabel* time_l;
  QLabel* Label5;
  QLabel* b_time_l;
  QLabel* Label6;
  PictureBox* cg2;
  QLabel* Label2;
  QLabel* key_l;
  QPushButton* mogu_b;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* b1;
  QPushButton* BitBtn3;
  QPushButton* Button1;
  QFrame* com_box;
  QTimer* Timer1;
  std::unique_ptr<TWaveMix> WaveMix1;
  QTimer* Timer2;
  // Children of com_box.
  ShapeOutline* Shape1;
  PressLabel* Label7;
  PressLabel* Label8;
  PressLabel* Label9;
  PressLabel* Label10;
  PressLabel* Label11;
  QLabel* com_l;
  QLabel* Label13;
  QLabel* Label12;
  QLabel* Label14;

  const std::filesystem::path& programDir() const { return dir_; }
  KeyboardFocus* keyboardFocus() const { return focus_; }

  // Event handlers.
  void FormCreate();
  void mogu_bClick();
  void b1Click();
  void Timer1Timer();
  void Timer2Timer();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void Button1Click();
  void ArrowMouseDown(const char* arrow);
  void Label11MouseDown();
  void cgMouseDown();
  void cgMouseUp();

  void LoadMy();
  void SaveMy();

  // The close of a program told to end from outside, which nobody sees:
  // saves as FormClose does, unless a close has already saved, and says no
  // farewell. False when the save failed; its error report has been given.
  bool SaveForExit();

  // FormPort
  void LoadMainPicture(std::string_view literal) override;
  void LoadPeekPicture(std::string_view literal) override;
  Bitmap& MainBitmap() override;
  Bitmap& PeekBitmap() override;
  void SetPeekVisible(bool visible) override;
  void SetPanelVisible(bool visible) override;
  void SetCommandEcho(const std::string& text) override;
  void FocusB1() override;
  void SetTimer2Enabled(bool enabled) override;
  void PlayWave(const std::string& name) override;
  void RepaintNow() override;
  void SleepMs(int ms) override;
  void ShowMessage(const std::string& text) override;
  void CloseMain() override;

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormClose

 private:
  void BuildControls();
  void ConnectEvents();
  Bitmap LoadBitmap(std::string_view literal) const;

  std::filesystem::path dir_;
  std::filesystem::path save_file_;
  std::unique_ptr<SoundEffects> sound_;
  KeyboardFocus* focus_ = nullptr;
  bool saved_by_close_ = false;
};
