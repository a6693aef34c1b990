#pragma once
// The program's message boxes: modal, captioned with the application title,
// one OK button. Timers and sound go on while they wait.
#include <QString>

class QWidget;

inline const QString kApplicationTitle = QStringLiteral("もぐもぐ３");

// No icon; each '\r' of the text starts a new line.
void ShowSimpleMessage(QWidget* parent, const QString& text);

// An error that ended an event handler: stop icon, the error's text with a
// full stop added when its last character sorts above '.'.
void ShowErrorReport(QWidget* parent, const QString& text);
QString ErrorReportText(const QString& text);

// A program told to end from outside (a signal) has nobody to answer a box.
// While quiet, every box of the program that is open is closed at once, as if
// answered, and no new one shows; error reports still go to stderr.
void SetMessageBoxesQuiet(bool quiet);
// Whether a box of the program is waiting for its answer: an event handler
// is then waiting inside it.
bool MessageBoxOpen();

// An error that stopped the program from starting at all.
void ShowFatalError(const QString& text);
inline const QString kFatalErrorCaption = QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ｴﾗｰ");
