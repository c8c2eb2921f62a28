#pragma once
// View > Value Inspector: a dockable panel that shows what the bytes at the active view's
// caret read as (byte_readings.h), one row a type.

#include <cstddef>
#include <cstdint>

#include <QDockWidget>

class QTableWidget;

namespace octiva {

class CByteValuesDock : public QDockWidget {
  Q_OBJECT

 public:
  explicit CByteValuesDock(QWidget* parent = nullptr);
  // `bytes` holds the `available` bytes from the caret on; none without a document.
  void ShowValues(const std::uint8_t* bytes, std::size_t available);
  // The text of the row `name`, for tests; empty when there is none.
  QString Value(const QString& name) const;

 private:
  QTableWidget* table_;
};

}  // namespace octiva
