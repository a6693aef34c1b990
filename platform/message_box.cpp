#include "message_box.h"

#include <QMessageBox>
#include <cstdio>

namespace {

QString WithLineBreaks(QString text) {
  // The game's texts mark line breaks with a lone CR; a Qt label wants LF.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

void Run(QWidget* parent, const QString& caption, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, caption, WithLineBreaks(text), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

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
