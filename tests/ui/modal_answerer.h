#pragma once
// Answers every modal message box the program opens, the way a player would,
// and remembers what each one said and when.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  bool form_visible;  // was the main window showing while the box was up?
};

class ModalAnswerer : public QObject {
 public:
  // visible_probe tells whether the main window is on screen at that moment.
  explicit ModalAnswerer(std::function<bool()> visible_probe = {}) : probe_(std::move(visible_probe)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }

  // Called while a box is up, before it is answered; returning false leaves
  // it open for a later poll.
  std::function<bool(QMessageBox*)> before_answer;

  const std::vector<SeenBox>& boxes() const { return boxes_; }
  QStringList texts() const {
    QStringList t;
    for (const auto& b : boxes_) t << b.text;
    return t;
  }
  void clear() { boxes_.clear(); }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (before_answer && !before_answer(box)) return;
    boxes_.push_back({box->windowTitle(), box->text(), box->icon(), probe_ ? probe_() : false});
    if (auto* ok = box->button(QMessageBox::Ok)) ok->click();
    else box->accept();
  }

  QTimer timer_;
  std::function<bool()> probe_;
  std::vector<SeenBox> boxes_;
};
