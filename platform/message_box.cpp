#include "message_box.h"

#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool quiet = false;
std::vector<QMessageBox*> open_boxes;  // innermost last

QString WithLineBreaks(QString text) {
  // The game's texts mark line breaks with a lone CR; a Qt label wants LF.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

void Run(QWidget* parent, const QString& caption, QMessageBox::Icon icon, const QString& text) {
  if (quiet) return;
  QMessageBox box(icon, caption, WithLineBreaks(text), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  open_boxes.push_back(&box);
  box.exec();
  open_boxes.erase(std::find(open_boxes.begin(), open_boxes.end(), &box));
}

}  // namespace

void SetMessageBoxesQuiet(bool on) {
  quiet = on;
  if (!on) return;
  // Each box's own event loop ends; the handler that opened it goes on as
  // after an OK.
  for (QMessageBox* box : open_boxes) box->done(QMessageBox::Ok);
}

bool MessageBoxOpen() { return !open_boxes.empty(); }

void ShowSimpleMessage(QWidget* parent, const QString& text) {
  Run(parent, kApplicationTitle, QMessageBox::NoIcon, text);
}

QString ErrorReportText(const QString& text) {
  if (!text.isEmpty() && text.back() > QLatin1Char('.')) return text + QLatin1Char('.');
  return text;
}

void ShowErrorReport(QWidget* parent, const QString& text) {
  const QString shown = ErrorReportText(text);
  // Also on stderr: a player who started the game from a terminal can copy it.
  std::fprintf(stderr, "mogu3: %s\n", shown.toUtf8().constData());
  Run(parent, kApplicationTitle, QMessageBox::Critical, shown);
}

void ShowFatalError(const QString& text) {
  const QString shown = ErrorReportText(text);
  std::fprintf(stderr, "mogu3: %s\n", shown.toUtf8().constData());
  Run(nullptr, kFatalErrorCaption, QMessageBox::Critical, shown);
}
