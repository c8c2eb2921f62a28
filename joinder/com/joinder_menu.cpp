#include "joinder/com/joinder_menu.h"

#include <QApplication>

#include <algorithm>
#include <cstring>

#include "joinder/core/module_state.h"
#include "joinder/ui/concat_dialog.h"
#include "joinder/ui/join_files.h"
#include "plat/com/data_transfer.h"
#include "plat/com/invoke.h"
#include "plat/com/menu.h"

namespace joinder {

JoinderMenu::JoinderMenu() {
  ++live_objects();
}
JoinderMenu::~JoinderMenu() {
  --live_objects();
}

HRESULT JoinderMenu::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IContextMenu) {
    *object = static_cast<IContextMenu*>(this);
  } else if (riid == IID_IShellExtInit) {
    *object = static_cast<IShellExtInit*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG JoinderMenu::AddRef() {
  return static_cast<ULONG>(++reference_count_);
}

ULONG JoinderMenu::Release() {
  const int left = --reference_count_;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT JoinderMenu::Initialize(PCIDLIST_ABSOLUTE /*folder*/, IDataObject* data, HKEY /*key*/) {
  // A second call starts afresh: the earlier names go first.
  selected_files_.clear();
  if (data == nullptr) return E_FAIL;
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium;
  if (failed(data->GetData(&format, &medium))) return E_FAIL;
  if (medium.tymed != TYMED_HGLOBAL) {
    release_stg_medium(&medium);
    return E_FAIL;
  }
  const UINT count = drag_query_file(medium.hGlobal, drop_count_query, nullptr, 0);
  if (count >= 2) {
    selected_files_.reserve(count);
    for (UINT i = 0; i < count; ++i) {
      std::string name(drag_query_file(medium.hGlobal, i, nullptr, 0), '\0');
      drag_query_file(medium.hGlobal, i, name.data(), static_cast<UINT>(name.size() + 1));
      selected_files_.push_back(std::move(name));
    }
  }
  release_stg_medium(&medium);
  return count >= 2 ? S_OK : E_FAIL;
}

HRESULT JoinderMenu::QueryContextMenu(HMENU menu, UINT index, UINT first_command,
                                      UINT /*last_command*/, UINT /*flags*/) {
  if (insert_menu(menu, index, MF_BYPOSITION | MF_STRING, first_command, menu_item_text) == 0)
    return E_FAIL;
  return make_success(1);
}

HRESULT JoinderMenu::GetCommandString(UINT_PTR command, UINT /*kind*/, UINT* /*reserved*/,
                                      char* text, UINT size) {
  if (command != 0) return E_INVALIDARG;
  if (text == nullptr || size == 0) return E_INVALIDARG;
  const std::size_t length = std::min<std::size_t>(std::strlen(help_text), size - 1);
  std::memcpy(text, help_text, length);
  text[length] = '\0';
  return S_OK;
}

HRESULT JoinderMenu::InvokeCommand(CMINVOKECOMMANDINFO* info) {
  if (info == nullptr) return E_INVALIDARG;
  if (is_text_verb(info->lpVerb)) return E_FAIL;
  if (verb_offset(info->lpVerb) != 0) return E_INVALIDARG;
  if (selected_files_.size() < 2) return E_FAIL;
  // The dialog needs the host's application object; a host without one gets no window.
  if (QApplication::instance() == nullptr) return E_UNEXPECTED;
  ConcatDialogData data;
  data.files = selected_files_;
  QWidget* owner = owner_widget(info->hwnd);
  if (run_concat_dialog(owner, data) == 1) join_files(owner, data);
  return S_OK;
}

}  // namespace joinder
