#pragma once

namespace octiva {

// What a document tells its views when it changes.

enum UpdateHint {
  HINT_ALL = 0,      // attach the data again and apply every display setting
  HINT_DATA = 1,     // the data or its length changed
  HINT_DISPLAY = 2,  // display settings changed
};

}  // namespace octiva
