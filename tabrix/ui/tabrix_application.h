#pragma once
// The application object. Handlers run through RunHandler, so their errors reach the
// general error box there; this is the last net for an error raised anywhere else in an
// event, which would otherwise end the program.

#include <QApplication>

namespace tabrix {

class TabrixApplication : public QApplication {
  Q_OBJECT
 public:
  TabrixApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tabrix
