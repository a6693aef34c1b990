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

// An error that stopped the program from starting at all.
void ShowFatalError(const QString& text);
inline const QString kFatalErrorCaption = QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ｴﾗｰ");
