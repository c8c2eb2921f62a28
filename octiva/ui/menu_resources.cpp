#include "octiva/ui/menu_resources.h"

#include "octiva/ui/command_ids.h"

namespace octiva {

using namespace cmd;

std::vector<plat::Menu> menu_resource(int id) {
  const plat::MenuItem separator;
  const plat::Menu help{
      "&Help", {{ID_HELP_FINDER, "&Help Topics"}, separator, {ID_APP_ABOUT, "&About Octiva..."}}};
  if (id == 128) {
    return {
        {"&File",
         {{ID_FILE_OPEN, "&Open...\tCtrl+O"},
          separator,
          {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
          separator,
          {ID_FILE_MRU_FILE1, "Recent File"},
          separator,
          {ID_APP_EXIT, "E&xit"}}},
        {"&View", {{ID_VIEW_STATUS_BAR, "&Status Bar"}}},
        help,
    };
  }
  return {
      {"&File",
       {{ID_FILE_OPEN, "&Open...\tCtrl+O"},
        separator,
        {ID_FILE_CLOSE, "&Close"},
        {ID_FILE_SAVE, "&Save\tCtrl+S"},
        {ID_FILE_SAVE_AS, "Save &As..."},
        separator,
        {ID_FILE_CLOSE_AND_EDIT, "Close and Edit as &Text...\tCtrl+T"},
        separator,
        {ID_FILE_PRINT, "&Print...\tCtrl+P"},
        {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
        {ID_FILE_PAGE_SETUP, "Page Set&up..."},
        separator,
        {ID_FILE_MRU_FILE1, "Recent File"},
        separator,
        {ID_APP_EXIT, "E&xit"}}},
      {"&Edit",
       {{ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
        {ID_EDIT_REDO, "&Redo\tCtrl+Y"},
        separator,
        {ID_EDIT_COPY, "&Copy\tCtrl+C"},
        {ID_EDIT_PASTE, "&Paste\tCtrl+V"},
        {ID_EDIT_DELETE, "&Delete...\tDel"},
        {ID_EDIT_INSERT, "&Insert...\tIns"},
        separator,
        {ID_EDIT_GOTO, "&Go to...\tCtrl+G"},
        separator,
        {ID_EDIT_FIND, "&Find...\tCtrl+F"},
        {ID_EDIT_FIND_NEXT, "Find &Next\tF3"}}},
      {"&View",
       {{ID_VIEW_STATUS_BAR, "&Status Bar"},
        {ID_VIEW_VALUE_INSPECTOR, "&Value Inspector"},
        separator,
        {ID_VIEW_OPTIONS, "&Options..."},
        {ID_VIEW_FONT, "&Font.."}}},
      {"&Window",
       {{ID_WINDOW_NEW, "&New Window"},
        {ID_WINDOW_CASCADE, "&Cascade"},
        {ID_WINDOW_TILE_HORZ, "&Tile"},
        {ID_WINDOW_ARRANGE, "&Arrange Icons"}}},
      help,
  };
}

std::vector<plat::KeyBinding> accelerator_table() {
  return {
      {QKeySequence(Qt::CTRL | Qt::Key_C), ID_EDIT_COPY},
      {QKeySequence(Qt::CTRL | Qt::Key_F), ID_EDIT_FIND},
      {QKeySequence(Qt::CTRL | Qt::Key_G), ID_EDIT_GOTO},
      {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
      {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
      {QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT},
      {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
      {QKeySequence(Qt::CTRL | Qt::Key_T), ID_FILE_CLOSE_AND_EDIT},
      {QKeySequence(Qt::CTRL | Qt::Key_V), ID_EDIT_PASTE},
      {QKeySequence(Qt::ALT | Qt::Key_Backspace), ID_EDIT_UNDO},
      {QKeySequence(Qt::Key_Delete), ID_EDIT_DELETE},
      {QKeySequence(Qt::SHIFT | Qt::Key_Delete), ID_EDIT_CUT},
      {QKeySequence(Qt::Key_F3), ID_EDIT_FIND_NEXT},
      {QKeySequence(Qt::Key_F6), ID_NEXT_PANE},
      {QKeySequence(Qt::SHIFT | Qt::Key_F6), ID_PREV_PANE},
      {QKeySequence(Qt::Key_Insert), ID_EDIT_INSERT},
      {QKeySequence(Qt::CTRL | Qt::Key_Insert), ID_EDIT_COPY},
      {QKeySequence(Qt::SHIFT | Qt::Key_Insert), ID_EDIT_PASTE},
      {QKeySequence(Qt::CTRL | Qt::Key_X), ID_EDIT_CUT},
      {QKeySequence(Qt::CTRL | Qt::Key_Z), ID_EDIT_UNDO},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), ID_EDIT_REDO},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), ID_EDIT_REDO},
  };
}

QString command_prompt(int id) {
  switch (id) {
    case ID_VIEW_OPTIONS:
      return QStringLiteral("Options dialog");
    case ID_VIEW_FONT:
      return QStringLiteral("Choose font");
    case ID_FILE_CLOSE_AND_EDIT:
      return QStringLiteral("Close the active document and open it with text editor");
    case ID_FILE_NEW:
      return QStringLiteral("Create a new document");
    case ID_FILE_OPEN:
      return QStringLiteral("Open an existing document");
    case ID_FILE_CLOSE:
      return QStringLiteral("Close the active document");
    case ID_FILE_SAVE:
      return QStringLiteral("Save the active document");
    case ID_FILE_SAVE_AS:
      return QStringLiteral("Save the active document with a new name");
    case ID_FILE_PAGE_SETUP:
      return QStringLiteral("Change the printing options");
    case ID_FILE_PRINT_SETUP:
      return QStringLiteral("Change the printer and printing options");
    case ID_FILE_PRINT:
      return QStringLiteral("Print the active document");
    case ID_FILE_PRINT_PREVIEW:
      return QStringLiteral("Display full pages");
    case ID_FILE_MRU_FILE1:
      return QStringLiteral("Open this document");
    case ID_EDIT_UNDO:
      return QStringLiteral("Undo the last change");
    case ID_EDIT_REDO:
      return QStringLiteral("Redo the change undone last");
    case ID_EDIT_COPY:
      return QStringLiteral("Copy the selection and put it on the Clipboard");
    case ID_EDIT_PASTE:
      return QStringLiteral("Insert Clipboard contents");
    case ID_EDIT_FIND:
      return QStringLiteral("Find the specified text");
    case ID_WINDOW_NEW:
      return QStringLiteral("Open another window for the active document");
    case ID_WINDOW_ARRANGE:
      return QStringLiteral("Arrange icons at the bottom of the window");
    case ID_WINDOW_CASCADE:
      return QStringLiteral("Arrange windows so they overlap");
    case ID_WINDOW_TILE_HORZ:
      return QStringLiteral("Arrange windows as non-overlapping tiles");
    case ID_APP_ABOUT:
      return QStringLiteral("Display program information, version number and copyright");
    case ID_APP_EXIT:
      return QStringLiteral("Quit the application; prompts to save documents");
    case ID_HELP_FINDER:
      return QStringLiteral("List Help topics");
    case ID_VIEW_VALUE_INSPECTOR:
      return QStringLiteral("Show or hide the values of the bytes at the caret");
    case ID_VIEW_STATUS_BAR:
      return QStringLiteral("Show or hide the status bar");
    default:
      return {};
  }
}

}  // namespace octiva
