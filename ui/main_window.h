#pragma once
// The main window: every widget of the game, and thin handlers that hand
// each press and tick to the Game it owns, with itself as the GameWindow.
#include <QWidget>
#include <filesystem>
#include <memory>

#include "game.h"
#include "game_location.h"
#include "game_window.h"

class QLabel;
class QPushButton;
class QTimer;
class QFrame;
class PictureBox;
class PressLabel;
class ShapeOutline;
class SoundEffects;

class MainWindow : public QWidget, public GameWindow {
  Q_OBJECT
 public:
  // program_dir holds cg/ and dat/ with the save; folders may put the save
  // elsewhere. Building the window takes the sound device: when that fails it
  // throws, and no window exists.
  explicit MainWindow(const std::filesystem::path& program_dir);
  explicit MainWindow(GameFolders folders);
  ~MainWindow() override;

  // Widgets, in the order they stack in. The status column (the value and
  // caption labels), the maintenance buttons and the hidden focus button lie
  // right of the 205-pixel client area, unseen but alive: the game has always
  // kept them there as its hidden controls. The arrow keys walk the focus to
  // the maintenance buttons and Return presses them; the hidden focus button
  // is where the focus rests, so that Return and Space open the command panel.
  PictureBox* picture;
  QLabel* digCountValue;
  QLabel* digCountCaption;
  QLabel* clearCountValue;
  QLabel* clearCountCaption;
  QLabel* levelValue;
  QLabel* levelCaption;
  QLabel* timeValue;
  QLabel* timeCaption;
  QLabel* bestTimeValue;
  QLabel* bestTimeCaption;
  PictureBox* peekPicture;
  QLabel* keyCountCaption;
  QLabel* keyCountValue;
  QPushButton* digButton;
  QPushButton* resetRecordsButton;
  QPushButton* levelUpButton;
  QPushButton* hiddenFocusButton;
  QPushButton* addClearButton;
  QPushButton* shortCutButton;
  QFrame* commandPanel;
  QTimer* statusTimer;
  QTimer* gameClock;
  // Children of commandPanel.
  ShapeOutline* arrowOutline;
  PressLabel* leftArrowKey;
  PressLabel* upArrowKey;
  PressLabel* downArrowKey;
  PressLabel* rightArrowKey;
  PressLabel* okKey;
  QLabel* commandEntry;
  QLabel* panelTitle;
  QLabel* entryOpenBracket;
  QLabel* entryCloseBracket;

  // The game this window plays; a new window starts a new game.
  Game& game() { return game_; }
  // The game's sound, which owns the mixer (for tests and benchmarks to look at).
  const SoundEffects& sound() const { return *sound_; }

  // The close of a program told to end from outside, which nobody sees:
  // saves as the close does, unless a close has already saved, and says no
  // farewell. False when the save failed; its error report has been given.
  bool SaveForExit();

  // One tick of the status timer: the status column and the command entry
  // show the game as it stands, and the sound gives back finished waves.
  void RefreshStatus();

  // GameWindow
  void LoadMainPicture(std::string_view literal) override;
  void LoadPeekPicture(std::string_view literal) override;
  Bitmap& MainBitmap() override;
  Bitmap& PeekBitmap() override;
  void SetPeekVisible(bool visible) override;
  void SetCommandPanelVisible(bool visible) override;
  void ShowCommandEntry(const std::string& text) override;
  void FocusHiddenButton() override;
  void SetGameClockRunning(bool running) override;
  void PlaySound(const std::string& name) override;
  void RepaintNow() override;
  void SleepMs(int ms) override;
  void ShowMessage(const std::string& text) override;
  void CloseWindow() override;

 protected:
  // Saves; a save that fails keeps the window open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildWidgets();
  void ConnectHandlers();
  void LoadStartState();
  void LoadRecord();
  void SaveRecord();
  Bitmap LoadPictureFile(std::string_view literal) const;

  Game game_;
  std::filesystem::path data_dir_;
  std::filesystem::path save_file_;
  std::unique_ptr<SoundEffects> sound_;
  bool saved_by_close_ = false;
};
