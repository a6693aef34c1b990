// Pictures of the real window for the README, made the way a player would
// see them: screenshots OUT_DIR PROGRAM_DIR
// PROGRAM_DIR holds cg/ and dat/; its save file is left as it was found.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <functional>

#include "main_window.h"
#include "picture_box.h"
#include "press_label.h"

namespace {

QString g_out;

void Save(const QImage& image, const char* name) {
  const QString path = g_out + QLatin1Char('/') + QLatin1String(name);
  if (!image.save(path, "PNG")) std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
  else std::printf("%s\n", qPrintable(path));
}

// The window with the message box that is up over it, as a player sees it.
QImage WindowWithBox(MainWindow& form, QWidget* box) {
  const QImage window = form.grab().toImage();
  const QImage dialog = box->grab().toImage();
  QImage out(qMax(window.width(), dialog.width() + 20), qMax(window.height(), dialog.height() + 20),
             QImage::Format_RGB32);
  out.fill(QColor(60, 60, 60));
  QPainter p(&out);
  p.drawImage(0, 0, window);
  const QPoint at((out.width() - dialog.width()) / 2, (window.height() - dialog.height()) / 2);
  p.fillRect(QRect(at + QPoint(3, 3), dialog.size()), QColor(0, 0, 0, 90));
  p.drawImage(at, dialog);
  p.setPen(QColor(90, 90, 90));
  p.drawRect(QRect(at, dialog.size()).adjusted(0, 0, -1, -1));
  return out;
}

// Answers every message box; the first one with a name given is photographed.
void AnswerBoxes(MainWindow& form, std::function<const char*()> shot_name) {
  auto* timer = new QTimer(&form);
  QObject::connect(timer, &QTimer::timeout, &form, [&form, shot_name] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (const char* name = shot_name()) Save(WindowWithBox(form, box), name);
    box->button(QMessageBox::Ok)->click();
  });
  timer->start(20);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: screenshots OUT_DIR PROGRAM_DIR\n");
    return 2;
  }
  QApplication app(argc, argv);
  g_out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(g_out);
  const std::filesystem::path dir = argv[2];
  const std::string saved = [&] {
    std::ifstream f(dir / "dat" / "my.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();

  const char* next_box = nullptr;
  MainWindow form(dir);
  AnswerBoxes(form, [&] { return std::exchange(next_box, nullptr); });
  form.show();
  QApplication::processEvents();
  Save(form.grab().toImage(), "start.png");

  for (int i = 0; i < 20; ++i) form.digButton->click();
  QApplication::processEvents();
  Save(form.grab().toImage(), "dig.png");

  form.hiddenFocusButton->click();
  for (PressLabel* l : {form.leftArrowKey, form.rightArrowKey, form.leftArrowKey, form.rightArrowKey, form.leftArrowKey, form.rightArrowKey})
    emit l->mouseDown(Qt::LeftButton);
  form.RefreshStatus();
  QApplication::processEvents();
  Save(form.grab().toImage(), "command-panel.png");

  for (PressLabel* l : {form.leftArrowKey, form.rightArrowKey}) emit l->mouseDown(Qt::LeftButton);
  next_box = "message.png";
  emit form.okKey->mouseDown(Qt::LeftButton);
  for (int i = 0; i < 25; ++i) form.digButton->click();
  QApplication::processEvents();
  Save(form.grab().toImage(), "mirror-mode.png");

  emit form.picture->mouseDown(Qt::LeftButton);
  QApplication::processEvents();
  Save(form.grab().toImage(), "peek.png");
  emit form.picture->mouseUp(Qt::LeftButton);

  // Leave the save file as it was: the window's close would rewrite it.
  form.hide();
  std::ofstream(dir / "dat" / "my.dat", std::ios::binary | std::ios::trunc) << saved;
  return 0;
}
