#pragma once

namespace octiva {

// Command identifiers: the keys of every menu item, accelerator and handler.

namespace cmd {
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PAGE_SETUP = 57605;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_FILE_MRU_FILE1 = 57616;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_FIND = 57636;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_EDIT_REDO = 57644;
constexpr int ID_WINDOW_NEW = 57648;
constexpr int ID_WINDOW_ARRANGE = 57649;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_WINDOW_TILE_HORZ = 57651;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP_FINDER = 57667;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;
constexpr int ID_VIEW_STATUS_BAR = 59393;
constexpr int ID_VIEW_OPTIONS = 32772;
constexpr int ID_VIEW_FONT = 32773;
constexpr int ID_VIEW_VALUE_INSPECTOR = 32780;
constexpr int ID_EDIT_INSERT = 32774;
constexpr int ID_EDIT_DELETE = 32775;
constexpr int ID_EDIT_GOTO = 32776;
constexpr int ID_EDIT_FIND_NEXT = 32777;
constexpr int ID_FILE_CLOSE_AND_EDIT = 32779;

constexpr int max_recent_files = 4;
constexpr int ID_INDICATOR_OFFSET = 131;
constexpr int ID_INDICATOR_SELECTION = 132;
}  // namespace cmd

}  // namespace octiva
