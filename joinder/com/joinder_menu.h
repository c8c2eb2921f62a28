#pragma once
// The extension object: adds "Concatenate &Files..." to the shell's menu for a selection
// of two or more files and runs the concatenation when it is chosen. Owns the selected
// names from Initialize until its release.

#include <string>
#include <vector>

#include "plat/com/interfaces.h"

namespace joinder {

using namespace plat::com;  // NOLINT(google-build-using-namespace): the protocol's own names

class JoinderMenu final : public IContextMenu, public IShellExtInit {
 public:
  JoinderMenu();
  JoinderMenu(const JoinderMenu&) = delete;
  JoinderMenu& operator=(const JoinderMenu&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT QueryContextMenu(HMENU menu, UINT index, UINT first_command, UINT last_command,
                           UINT flags) override;
  HRESULT InvokeCommand(CMINVOKECOMMANDINFO* info) override;
  HRESULT GetCommandString(UINT_PTR command, UINT kind, UINT* reserved, char* text,
                           UINT size) override;

  HRESULT Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data, HKEY key) override;

  // The names held, whole, in selection order (for tests).
  const std::vector<std::string>& selected_files() const { return selected_files_; }

 private:
  ~JoinderMenu();

  int reference_count_ = 1;
  std::vector<std::string> selected_files_;
};

constexpr const char* menu_item_text = "Concatenate &Files...";
constexpr const char* help_text = "Concatenate selected files";

}  // namespace joinder
