#pragma once
// The join after OK, with every failure told to the user in a box owned by `owner`.

#include "joinder/ui/concat_dialog.h"

class QWidget;

namespace joinder {

void join_files(QWidget* owner, const ConcatDialogData& data);

}  // namespace joinder
