// The window's handlers: each hands a press or a tick to the game and lets an
// error that escapes it reach the error report.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <string_view>

#include "error_report.h"
#include "main_window.h"
#include "picture_box.h"
#include "play_modes.h"
#include "press_label.h"
#include "sound_effects.h"

void MainWindow::ConnectHandlers() {
  const auto guarded = [this](auto handler) {
    return [this, handler] { RunHandler(this, handler); };
  };
  connect(digButton, &QPushButton::clicked, this, guarded([this] { game_.Dig(*this); }));
  connect(hiddenFocusButton, &QPushButton::clicked, this, guarded([this] { game_.OpenCommandPanel(*this); }));
  connect(resetRecordsButton, &QPushButton::clicked, this, guarded([this] { game_.ResetRecords(); }));
  connect(levelUpButton, &QPushButton::clicked, this, guarded([this] { game_.LevelUp(); }));
  connect(addClearButton, &QPushButton::clicked, this, guarded([this] { game_.AddClear(); }));
  connect(shortCutButton, &QPushButton::clicked, this, guarded([this] { game_.ShortCut(); }));
  connect(statusTimer, &QTimer::timeout, this, guarded([this] { RefreshStatus(); }));
  connect(gameClock, &QTimer::timeout, this, guarded([this] { game_.TickClock(); }));
  const std::pair<PressLabel*, std::string_view> arrows[] = {
      {leftArrowKey, kArrowLeft}, {upArrowKey, kArrowUp}, {downArrowKey, kArrowDown}, {rightArrowKey, kArrowRight}};
  for (const auto& [key, arrow] : arrows)
    connect(key, &PressLabel::mouseDown, this, guarded([this, arrow = arrow] { game_.PressArrow(*this, arrow); }));
  connect(okKey, &PressLabel::mouseDown, this, guarded([this] { game_.ConfirmCommand(*this); }));
  connect(picture, &PictureBox::mouseDown, this, guarded([this] { game_.PressPicture(*this); }));
  // Only a left press keeps the mouse on the picture until it comes up; after
  // another button the release lands on the peek picture, which has no handler.
  connect(picture, &PictureBox::mouseUp, this, [this](Qt::MouseButton button) {
    if (button == Qt::LeftButton) RunHandler(this, [this] { game_.ReleasePicture(*this); });
  });
}

void MainWindow::RefreshStatus() {
  const StatusTexts t = game_.Status();
  // An unchanged text is left alone, so twenty refreshes a second cost nothing
  // on screen.
  const auto set = [](QLabel* label, const std::string& text) {
    const QString q = QString::fromStdString(text);
    if (label->text() != q) label->setText(q);
  };
  set(digCountValue, t.digs);
  set(clearCountValue, t.clear_count);
  set(levelValue, t.level);
  set(timeValue, t.clock);
  set(bestTimeValue, t.best_time);
  ShowCommandEntry(t.command_entry);
  sound_->Collect();
}
