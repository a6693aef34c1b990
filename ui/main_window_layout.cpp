// The form: every control with its place, size, text, font and colour, in the
// order the form lists them, which is also the order they stack in.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "fonts.h"
#include "keyboard_focus.h"
#include "main_window.h"
#include "picture_box.h"
#include "press_label.h"
#include "shape_outline.h"

namespace {

// Places a label at a fixed pixel rectangle with its text pinned to the top-left, so text shorter
// than the box stays at the corner.
QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(x, y, w, h);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

// Every button is made with auto-default off; tab_stop alone decides whether Tab can reach it, and
// the form passes true for hiddenFocusButton only.
QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& text,
                        bool tab_stop) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(x, y, w, h);
  b->setAutoDefault(false);
  // Qt's click focus answers any mouse button; KeyboardFocus gives the focus
  // on a left press only. Without a tab stop a button still takes the focus
  // from that press or from an arrow key.
  b->setFocusPolicy(tab_stop ? Qt::TabFocus : Qt::NoFocus);
  return b;
}

// Panel keys are PressLabels, not buttons: they report presses through mouseDown and take no focus
// of their own.
PressLabel* MakePanelKey(QWidget* panel, const char* name, int x, int y, int w, int h, const QString& text) {
  auto* l = new PressLabel(text, panel);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(x, y, w, h);
  l->setFont(PanelFont(24));
  return l;
}

}  // namespace

// Controls are created in the form's order, and later siblings stack above earlier ones; the raise
// pass, the timers, the tab chain and KeyboardFocus all need every control already made, so they
// come last.
void MainWindow::BuildWidgets() {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("もぐもぐ ３ｒｄＭｉｘ！！！"));
  // Fixed dialog frame: a title bar with a close box only, no resizing.
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The fixed size fits the left column exactly: the picture at (4,4), 200x200, ends at x 204, and
  // digButton at y 208 with height 37 ends at 245 of 248.
  setFixedSize(205, 248);
  move(350, 193);
  setFont(WindowFont());

  // Made first, so it lies at the bottom of the stack.
  picture = new PictureBox(this);
  picture->setObjectName(QStringLiteral("picture"));
  picture->setGeometry(4, 4, 200, 200);
  // Value and caption labels come in rows 20 pixels apart at y 4, 24, 44, 64, 84 and 104, with the
  // caption at x 212 and the value at x 292.
  digCountValue = MakeLabel(this, "digCountValue", 292, 4, 19, 15, QStringLiteral("00"));
  digCountCaption = MakeLabel(this, "digCountCaption", 212, 4, 77, 15, QStringLiteral("掘った回数"));
  clearCountValue = MakeLabel(this, "clearCountValue", 292, 24, 19, 15, QStringLiteral("00"));
  clearCountCaption = MakeLabel(this, "clearCountCaption", 212, 24, 72, 15, QStringLiteral("クリア回数"));
  levelValue = MakeLabel(this, "levelValue", 292, 44, 19, 15, QStringLiteral("00"));
  levelCaption = MakeLabel(this, "levelCaption", 212, 44, 76, 15, QStringLiteral("もぐレベル"));
  timeValue = MakeLabel(this, "timeValue", 292, 64, 19, 15, QStringLiteral("00"));
  timeCaption = MakeLabel(this, "timeCaption", 212, 64, 42, 15, QStringLiteral("タイム"));
  bestTimeValue = MakeLabel(this, "bestTimeValue", 292, 84, 19, 15, QStringLiteral("00"));
  bestTimeCaption = MakeLabel(this, "bestTimeCaption", 212, 84, 73, 15, QStringLiteral("ベストtime"));
  // Same rectangle as picture and created after it, so once shown it covers picture completely; it
  // starts hidden.
  peekPicture = new PictureBox(this);
  peekPicture->setObjectName(QStringLiteral("peekPicture"));
  peekPicture->setGeometry(4, 4, 200, 200);
  peekPicture->hide();
  keyCountCaption = MakeLabel(this, "keyCountCaption", 212, 104, 47, 15, QStringLiteral("キー数"));
  keyCountValue = MakeLabel(this, "keyCountValue", 292, 104, 19, 15, QStringLiteral("00"));
  // Labels size themselves to their text; the sizes above are the form's own.
  for (QLabel* l : {digCountValue, clearCountValue, levelValue, timeValue, bestTimeValue, keyCountValue}) l->setMinimumWidth(19);

  // Spans the window's full width, since x 4 plus 201 is 205; the font is set on it directly as
  // well as on the window.
  digButton = MakeButton(this, "digButton", 4, 208, 201, 37, QStringLiteral("踊る"), false);
  digButton->setFont(WindowFont());
  resetRecordsButton = MakeButton(this, "resetRecordsButton", 296, 220, 97, 25, QStringLiteral("初期化"), false);
  levelUpButton = MakeButton(this, "levelUpButton", 296, 192, 97, 25, QStringLiteral("レベルｕｐ"), false);
  hiddenFocusButton = MakeButton(this, "hiddenFocusButton", 208, 220, 85, 25, QStringLiteral("b1"), true);
  addClearButton = MakeButton(this, "addClearButton", 297, 164, 97, 25, QStringLiteral("クリア回数"), false);
  shortCutButton = MakeButton(this, "shortCutButton", 208, 192, 85, 25, QStringLiteral("short cut"), false);

  // The command panel takes the same 200x200 rectangle as the pictures and starts hidden;
  // auto-fill makes its navy Window colour paint over whatever lies beneath.
  commandPanel = new QFrame(this);
  commandPanel->setObjectName(QStringLiteral("commandPanel"));
  commandPanel->setGeometry(4, 4, 200, 200);
  commandPanel->setFrameShape(QFrame::NoFrame);
  commandPanel->setAutoFillBackground(true);
  QPalette navy = commandPanel->palette();
  navy.setColor(QPalette::Window, QColor(0, 0, 64));
  navy.setColor(QPalette::WindowText, QColor(0, 255, 0));
  commandPanel->setPalette(navy);
  commandPanel->setFocusPolicy(Qt::NoFocus);
  commandPanel->hide();

  // The outline frames the key row: the keys run from y 160 to 184, inside the outline's span of
  // 152 to 193.
  arrowOutline = new ShapeOutline(QColor(0, 255, 64), commandPanel);
  arrowOutline->setObjectName(QStringLiteral("arrowOutline"));
  arrowOutline->setGeometry(4, 152, 193, 41);
  // On screen the keys read left to right as ← ↓ ↑ →, at x 8, 40, 68 and 100, each 26 wide; <OK>
  // follows at 140 and ends at 193, inside the outline.
  leftArrowKey = MakePanelKey(commandPanel, "leftArrowKey", 8, 160, 26, 24, QStringLiteral("←"));
  upArrowKey = MakePanelKey(commandPanel, "upArrowKey", 68, 160, 26, 24, QStringLiteral("↑"));
  downArrowKey = MakePanelKey(commandPanel, "downArrowKey", 40, 160, 26, 24, QStringLiteral("↓"));
  rightArrowKey = MakePanelKey(commandPanel, "rightArrowKey", 100, 160, 26, 24, QStringLiteral("→"));
  okKey = MakePanelKey(commandPanel, "okKey", 140, 160, 53, 24, QStringLiteral("<OK>"));
  // Sits at y 80 between the bracket labels at x 0 and 184; its 161-pixel width ends at 169.
  commandEntry = MakeLabel(commandPanel, "commandEntry", 8, 80, 161, 19, QStringLiteral("←←←←←←←←"));
  commandEntry->setFont(PanelFont(19));
  panelTitle = MakeLabel(commandPanel, "panelTitle", 3, 0, 113, 13, QStringLiteral("－コマンド入力－"));
  panelTitle->setFont(PanelFont(13));
  panelTitle->setAutoFillBackground(true);  // drawn on the panel's colour
  entryOpenBracket = MakeLabel(commandPanel, "entryOpenBracket", 0, 80, 13, 21, QStringLiteral("["));
  entryOpenBracket->setFont(PanelFont(21));
  entryCloseBracket = MakeLabel(commandPanel, "entryCloseBracket", 184, 80, 13, 21, QStringLiteral("]"));
  entryCloseBracket->setFont(PanelFont(21));
  // findChildren sees only children that already exist, so this runs after the last one is made
  // and gives each the panel's navy and green explicitly.
  for (QWidget* w : commandPanel->findChildren<QWidget*>()) w->setPalette(navy);

  // Windowed controls lie above the pictures and labels.
  for (QWidget* w : {static_cast<QWidget*>(digButton), static_cast<QWidget*>(resetRecordsButton),
                     static_cast<QWidget*>(levelUpButton), static_cast<QWidget*>(hiddenFocusButton),
                     static_cast<QWidget*>(addClearButton), static_cast<QWidget*>(shortCutButton),
                     static_cast<QWidget*>(commandPanel)})
    w->raise();

  // A 50 ms interval gives twenty ticks a second; neither timer is started here.
  statusTimer = new QTimer(this);
  statusTimer->setObjectName(QStringLiteral("statusTimer"));
  statusTimer->setInterval(50);
  // One tick a second.
  gameClock = new QTimer(this);
  gameClock->setObjectName(QStringLiteral("gameClock"));
  gameClock->setInterval(1000);

  // Tab order of the windowed controls; hiddenFocusButton is the only tab stop.
  setTabOrder(digButton, resetRecordsButton);
  setTabOrder(resetRecordsButton, levelUpButton);
  setTabOrder(levelUpButton, hiddenFocusButton);
  setTabOrder(hiddenFocusButton, addClearButton);
  setTabOrder(addClearButton, shortCutButton);
  // A child of the window, which owns it.
  new KeyboardFocus(this, {digButton, resetRecordsButton, levelUpButton, hiddenFocusButton, addClearButton, shortCutButton, commandPanel});
}
