#pragma once
// The component interfaces the shell host and its extensions share, declared from what
// the programs expect of them: the slots in their published order. The host and the
// libraries are built by the same compiler, so a class of pure virtual functions is the
// table of function pointers both sides call through.

#include "plat/com/guid.h"
#include "plat/com/result.h"

namespace plat::com {

struct FORMATETC;
struct STGMEDIUM;
struct CMINVOKECOMMANDINFO;
struct MenuData;
using HMENU = MenuData*;

// An owner window; in this suite the host passes a QWidget* (or none).
struct WindowHandle;
using HWND = WindowHandle*;
// An opened registry key and a folder's item list; the extensions here use neither.
struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;
struct ITEMIDLIST;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;

class IUnknown {
 public:
  virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  IUnknown() = default;
  IUnknown(const IUnknown&) = default;
  IUnknown& operator=(const IUnknown&) = default;
  ~IUnknown() = default;  // objects go through Release, never delete
};

class IClassFactory : public IUnknown {
 public:
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

class IDataObject : public IUnknown {
 public:
  virtual HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) = 0;
  virtual HRESULT GetDataHere(const FORMATETC* format, STGMEDIUM* medium) = 0;
  virtual HRESULT QueryGetData(const FORMATETC* format) = 0;

 protected:
  ~IDataObject() = default;
};

class IShellExtInit : public IUnknown {
 public:
  virtual HRESULT Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data, HKEY key) = 0;

 protected:
  ~IShellExtInit() = default;
};

class IContextMenu : public IUnknown {
 public:
  virtual HRESULT QueryContextMenu(HMENU menu, UINT index, UINT first_command, UINT last_command,
                                   UINT flags) = 0;
  virtual HRESULT InvokeCommand(CMINVOKECOMMANDINFO* info) = 0;
  virtual HRESULT GetCommandString(UINT_PTR command, UINT kind, UINT* reserved, char* text,
                                   UINT size) = 0;

 protected:
  ~IContextMenu() = default;
};

// The entry points an in-process server exports by name.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID riid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
// The library runner's entry form: (window, instance, command line, show command).
using RunDllEntryFunction = void (*)(HWND window, void* instance, const char* command_line,
                                     int show);

}  // namespace plat::com
