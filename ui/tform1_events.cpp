// The form's event handlers: each hands its work to the game and lets an
// error that escapes it reach the error report.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "command_panel.h"
#include "dig.h"
#include "error_report.h"
#include "picture_box.h"
#include "press_label.h"
#include "status.h"
#include "tform1.h"
#include "wave_mix.h"

void TForm1::ConnectEvents() {
  auto guarded = [this](void (TForm1::*handler)()) {
    return [this, handler] { RunHandler(this, [&] { (this->*handler)(); }); };
  };
  connect(mogu_b, &QPushButton::clicked, this, guarded(&TForm1::mogu_bClick));
  connect(b1, &QPushButton::clicked, this, guarded(&TForm1::b1Click));
  connect(BitBtn1, &QPushButton::clicked, this, guarded(&TForm1::BitBtn1Click));
  connect(BitBtn2, &QPushButton::clicked, this, guarded(&TForm1::BitBtn2Click));
  connect(BitBtn3, &QPushButton::clicked, this, guarded(&TForm1::BitBtn3Click));
  connect(Button1, &QPushButton::clicked, this, guarded(&TForm1::Button1Click));
  connect(Timer1, &QTimer::timeout, this, guarded(&TForm1::Timer1Timer));
  connect(Timer2, &QTimer::timeout, this, guarded(&TForm1::Timer2Timer));
  connect(Label7, &PressLabel::mouseDown, this, [this] { RunHandler(this, [&] { ArrowMouseDown("←"); }); });
  connect(Label8, &PressLabel::mouseDown, this, [this] { RunHandler(this, [&] { ArrowMouseDown("↑"); }); });
  connect(Label9, &PressLabel::mouseDown, this, [this] { RunHandler(this, [&] { ArrowMouseDown("↓"); }); });
  connect(Label10, &PressLabel::mouseDown, this, [this] { RunHandler(this, [&] { ArrowMouseDown("→"); }); });
  connect(Label11, &PressLabel::mouseDown, this, guarded(&TForm1::Label11MouseDown));
  connect(cg, &PictureBox::mouseDown, this, guarded(&TForm1::cgMouseDown));
  // Only a left press keeps the mouse on the picture until it comes up; after
  // another button the release lands on the peek picture, which has no handler.
  connect(cg, &PictureBox::mouseUp, this, [this](Qt::MouseButton button) {
    if (button == Qt::LeftButton) RunHandler(this, [&] { cgMouseUp(); });
  });
}

void TForm1::mogu_bClick() { ::mogu_bClick(*this); }
void TForm1::b1Click() { ::b1Click(*this); }
void TForm1::ArrowMouseDown(const char* arrow) { ::ArrowMouseDown(*this, arrow); }
void TForm1::Label11MouseDown() { ::Label11MouseDown(*this); }
void TForm1::cgMouseDown() { ::cgMouseDown(*this); }
void TForm1::cgMouseUp() { ::cgMouseUp(*this); }

void TForm1::Timer1Timer() {
  const StatusTexts t = BuildStatusTexts();
  // An unchanged text is left alone, so twenty refreshes a second cost nothing
  // on screen.
  const auto set = [](QLabel* label, const std::string& text) {
    const QString q = QString::fromStdString(text);
    if (label->text() != q) label->setText(q);
  };
  set(mogu_l, t.dig_count);
  set(kidou_l, t.kidou);
  set(lv_l, t.lv);
  set(time_l, t.game_time);
  set(b_time_l, t.b_time);
  SetCommandEcho(t.command);
  WaveMix1->Collect();
}

void TForm1::Timer2Timer() { ::Timer2Timer(); }
void TForm1::BitBtn1Click() { ::BitBtn1Click(); }
void TForm1::BitBtn2Click() { ::BitBtn2Click(); }
void TForm1::BitBtn3Click() { ::BitBtn3Click(); }
void TForm1::Button1Click() { ::Button1Click(); }
