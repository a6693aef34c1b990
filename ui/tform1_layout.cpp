// The form: every control with its place, size, text, font and colour, in the
// order the form lists them, which is also the order they stack in.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "fonts.h"
#include "keyboard_focus.h"
#include "picture_box.h"
#include "press_label.h"
#include "shape_outline.h"
#include "tform1.h"

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(x, y, w, h);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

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

PressLabel* MakePanelKey(QWidget* panel, const char* name, int x, int y, int w, int h, const QString& text) {
  auto* l = new PressLabel(text, panel);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(x, y, w, h);
  l->setFont(PanelFont(24));
  return l;
}

}  // namespace

void TForm1::BuildControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("もぐもぐ ３ｒｄＭｉｘ！！！"));
  // Fixed dialog frame: a title bar with a close box only, no resizing.
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(205, 248);
  move(350, 193);
  setFont(WindowFont());

  cg = new PictureBox(this);
  cg->setObjectName(QStringLiteral("cg"));
  cg->setGeometry(4, 4, 200, 200);
  mogu_l = MakeLabel(this, "mogu_l", 292, 4, 19, 15, QStringLiteral("00"));
  Label1 = MakeLabel(this, "Label1", 212, 4, 77, 15, QStringLiteral("掘った回数"));
  kidou_l = MakeLabel(this, "kidou_l", 292, 24, 19, 15, QStringLiteral("00"));
  Label3 = MakeLabel(this, "Label3", 212, 24, 72, 15, QStringLiteral("クリア回数"));
  lv_l = MakeLabel(this, "lv_l", 292, 44, 19, 15, QStringLiteral("00"));
  Label4 = MakeLabel(this, "Label4", 212, 44, 76, 15, QStringLiteral("もぐレベル"));
  time_l = MakeLabel(this, "time_l", 292, 64, 19, 15, QStringLiteral("00"));
  Label5 = MakeLabel(this, "Label5", 212, 64, 42, 15, QStringLiteral("タイム"));
  b_time_l = MakeLabel(this, "b_time_l", 292, 84, 19, 15, QStringLiteral("00"));
  Label6 = MakeLabel(this, "Label6", 212, 84, 73, 15, QStringLiteral("ベストtime"));
  cg2 = new PictureBox(this);
  cg2->setObjectName(QStringLiteral("cg2"));
  cg2->setGeometry(4, 4, 200, 200);
  cg2->hide();
  Label2 = MakeLabel(this, "Label2", 212, 104, 47, 15, QStringLiteral("キー数"));
  key_l = MakeLabel(this, "key_l", 292, 104, 19, 15, QStringLiteral("00"));
  // Labels size themselves to their text; the sizes above are the form's own.
  for (QLabel* l : {mogu_l, kidou_l, lv_l, time_l, b_time_l, key_l}) l->setMinimumWidth(19);

  mogu_b = MakeButton(this, "mogu_b", 4, 208, 201, 37, QStringLiteral("踊る"), false);
  mogu_b->setFont(WindowFont());
  BitBtn1 = MakeButton(this, "BitBtn1", 296, 220, 97, 25, QStringLiteral("初期化"), false);
  BitBtn2 = MakeButton(this, "BitBtn2", 296, 192, 97, 25, QStringLiteral("レベルｕｐ"), false);
  b1 = MakeButton(this, "b1", 208, 220, 85, 25, QStringLiteral("b1"), true);
  BitBtn3 = MakeButton(this, "BitBtn3", 297, 164, 97, 25, QStringLiteral("クリア回数"), false);
  Button1 = MakeButton(this, "Button1", 208, 192, 85, 25, QStringLiteral("short cut"), false);

  com_box = new QFrame(this);
  com_box->setObjectName(QStringLiteral("com_box"));
  com_box->setGeometry(4, 4, 200, 200);
  com_box->setFrameShape(QFrame::NoFrame);
  com_box->setAutoFillBackground(true);
  QPalette navy = com_box->palette();
  navy.setColor(QPalette::Window, QColor(0, 0, 64));
  navy.setColor(QPalette::WindowText, QColor(0, 255, 0));
  com_box->setPalette(navy);
  com_box->setFocusPolicy(Qt::NoFocus);
  com_box->hide();

  Shape1 = new ShapeOutline(QColor(0, 255, 64), com_box);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(4, 152, 193, 41);
  Label7 = MakePanelKey(com_box, "Label7", 8, 160, 26, 24, QStringLiteral("←"));
  Label8 = MakePanelKey(com_box, "Label8", 68, 160, 26, 24, QStringLiteral("↑"));
  Label9 = MakePanelKey(com_box, "Label9", 40, 160, 26, 24, QStringLiteral("↓"));
  Label10 = MakePanelKey(com_box, "Label10", 100, 160, 26, 24, QStringLiteral("→"));
  Label11 = MakePanelKey(com_box, "Label11", 140, 160, 53, 24, QStringLiteral("<OK>"));
  com_l = MakeLabel(com_box, "com_l", 8, 80, 161, 19, QStringLiteral("←←←←←←←←"));
  com_l->setFont(PanelFont(19));
  Label13 = MakeLabel(com_box, "Label13", 3, 0, 113, 13, QStringLiteral("－コマンド入力－"));
  Label13->setFont(PanelFont(13));
  Label13->setAutoFillBackground(true);  // drawn on the panel's colour
  Label12 = MakeLabel(com_box, "Label12", 0, 80, 13, 21, QStringLiteral("["));
  Label12->setFont(PanelFont(21));
  Label14 = MakeLabel(com_box, "Label14", 184, 80, 13, 21, QStringLiteral("]"));
  Label14->setFont(PanelFont(21));
  for (QWidget* w : com_box->findChildren<QWidget*>()) w->setPalette(navy);

  // Windowed controls lie above the pictures and labels.
  for (QWidget* w : {static_cast<QWidget*>(mogu_b), static_cast<QWidget*>(BitBtn1),
                     static_cast<QWidget*>(BitBtn2), static_cast<QWidget*>(b1),
                     static_cast<QWidget*>(BitBtn3), static_cast<QWidget*>(Button1),
                     static_cast<QWidget*>(com_box)})
    w->raise();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(50);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(1000);

  // Tab order of the windowed controls; b1 is the only tab stop.
  setTabOrder(mogu_b, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, b1);
  setTabOrder(b1, BitBtn3);
  setTabOrder(BitBtn3, Button1);
  // A child of the window, which owns it.
  new KeyboardFocus(this, {mogu_b, BitBtn1, BitBtn2, b1, BitBtn3, Button1, com_box});
}
