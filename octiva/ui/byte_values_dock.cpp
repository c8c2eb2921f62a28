#include "octiva/ui/byte_values_dock.h"

#include <QHeaderView>
#include <QTableWidget>

#include "octiva/core/byte_readings.h"
#include "octiva/ui/command_ids.h"

namespace octiva {

CByteValuesDock::CByteValuesDock(QWidget* parent)
    : QDockWidget(QStringLiteral("Value Inspector"), parent), table_(new QTableWidget(this)) {
  setObjectName(QString::number(cmd::ID_VIEW_VALUE_INSPECTOR));
  table_->setColumnCount(2);
  table_->setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("Value")});
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The keys stay with the document: the panel is read by looking, not by tabbing.
  table_->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::NoFocus);
  setWidget(table_);
  ShowValues(nullptr, 0);
}

void CByteValuesDock::ShowValues(const std::uint8_t* bytes, std::size_t available) {
  const std::vector<ByteReading> values = read_bytes_as_values(bytes, bytes ? available : 0);
  table_->setRowCount(static_cast<int>(values.size()));
  for (int row = 0; row < static_cast<int>(values.size()); ++row) {
    const ByteReading& v = values[static_cast<std::size_t>(row)];
    const QString name = QString::fromStdString(v.name);
    const QString value = QString::fromUtf8(v.value.data(), static_cast<qsizetype>(v.value.size()));
    for (int column : {0, 1}) {
      QTableWidgetItem* item = table_->item(row, column);
      if (!item) {
        item = new QTableWidgetItem;
        table_->setItem(row, column, item);
      }
      item->setText(column == 0 ? name : value);
    }
  }
}

QString CByteValuesDock::Value(const QString& name) const {
  for (int row = 0; row < table_->rowCount(); ++row)
    if (table_->item(row, 0) && table_->item(row, 0)->text() == name)
      return table_->item(row, 1)->text();
  return {};
}

}  // namespace octiva
