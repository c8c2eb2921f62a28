// The component protocol of the extension's exports, factory and object.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "joinder/com/joinder_menu.h"
#include "plat/com/data_transfer.h"
#include "plat/com/invoke.h"
#include "plat/com/menu.h"
#include "plat/com/ref.h"
#include "scripted_user.h"

extern "C" {
plat::com::HRESULT DllGetClassObject(plat::com::REFCLSID, plat::com::REFIID, void**);
plat::com::HRESULT DllCanUnloadNow();
}

namespace joinder {
namespace {

using plat::com::Ref;

const CLSID joinder_class = *parse_guid("{B2D4ADE0-0C85-11cf-872F-444553540000}");

Ref<IClassFactory> factory() {
  Ref<IClassFactory> made;
  EXPECT_EQ(DllGetClassObject(joinder_class, IID_IClassFactory, made.put()), S_OK);
  return made;
}

Ref<IShellExtInit> new_menu() {
  Ref<IShellExtInit> made;
  EXPECT_EQ(factory()->CreateInstance(nullptr, IID_IShellExtInit, made.put()), S_OK);
  return made;
}

const std::vector<std::string>& names_of(IShellExtInit* init) {
  return static_cast<JoinderMenu*>(init)->selected_files();
}

TEST(Exports, HandOutTheFactoryOnlyForTheExtensionsClass) {
  void* object = &object;
  EXPECT_EQ(DllGetClassObject(IID_IContextMenu, IID_IClassFactory, &object),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  object = &object;
  EXPECT_EQ(DllGetClassObject(joinder_class, IID_IContextMenu, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST(Exports, TheLibraryStaysWhileAnyFactoryOrObjectLives) {
  Ref<IClassFactory> made = factory();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  Ref<IContextMenu> menu;
  ASSERT_EQ(made->CreateInstance(nullptr, IID_IContextMenu, menu.put()), S_OK);
  made.reset();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  menu.reset();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST(ClassFactory, AnswersItsInterfacesAndRefusesTheRest) {
  Ref<IClassFactory> made = factory();
  EXPECT_EQ(made->AddRef(), 2U);
  EXPECT_EQ(made->Release(), 1U);
  void* object = nullptr;
  EXPECT_EQ(made->QueryInterface(IID_IUnknown, &object), S_OK);
  EXPECT_EQ(object, made.get());
  EXPECT_EQ(made->Release(), 1U);
  object = &object;
  EXPECT_EQ(made->QueryInterface(IID_IShellExtInit, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(made->LockServer(1), E_NOTIMPL);

  class Outer final : public IUnknown {
   public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
  } outer;
  object = &object;
  EXPECT_EQ(made->CreateInstance(&outer, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  object = &object;
  EXPECT_EQ(made->CreateInstance(nullptr, IID_IDataObject, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);  // only the factory
}

TEST(JoinderMenu, BothInterfacesShareOneObjectAndOneCount) {
  Ref<IShellExtInit> init = new_menu();
  void* as_menu = nullptr;
  ASSERT_EQ(init->QueryInterface(IID_IContextMenu, &as_menu), S_OK);
  auto* menu = static_cast<IContextMenu*>(as_menu);
  EXPECT_EQ(init->AddRef(), 3U);
  EXPECT_EQ(menu->AddRef(), 4U);
  void* unknown_from_init = nullptr;
  void* unknown_from_menu = nullptr;
  init->QueryInterface(IID_IUnknown, &unknown_from_init);
  menu->QueryInterface(IID_IUnknown, &unknown_from_menu);
  EXPECT_EQ(unknown_from_init, unknown_from_menu);
  EXPECT_EQ(unknown_from_init, as_menu);
  EXPECT_EQ(menu->Release(), 5U);
  EXPECT_EQ(menu->Release(), 4U);
  EXPECT_EQ(init->Release(), 3U);
  EXPECT_EQ(init->Release(), 2U);
  EXPECT_EQ(menu->Release(), 1U);
  void* other = &other;
  EXPECT_EQ(init->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  init.reset();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

class RefusingDataObject final : public IDataObject {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetData(const FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
  HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT QueryGetData(const FORMATETC*) override { return DV_E_FORMATETC; }
};

TEST(JoinderMenu, InitializeTakesTwoOrMoreWholeNamesInOrder) {
  std::vector<std::string> many;
  many.reserve(40);
  for (int i = 0; i < 40; ++i)
    many.push_back("/" + std::string(300 + i, 'd') + "/f" + std::to_string(i));
  struct Case {
    std::vector<std::string> names;
    HRESULT expected;
  };
  const std::vector<Case> cases{
      {{}, E_FAIL}, {{"/one"}, E_FAIL}, {{"/one", "/two words"}, S_OK}, {many, S_OK}};
  for (const auto& c : cases) {
    Ref<IShellExtInit> init = new_menu();
    Ref<IDataObject> data(plat::com::make_file_drop_data_object(c.names));
    EXPECT_EQ(init->Initialize(nullptr, data.get(), nullptr), c.expected) << c.names.size();
    EXPECT_EQ(names_of(init.get()), c.expected == S_OK ? c.names : std::vector<std::string>{});
  }
}

TEST(JoinderMenu, ANewInitializeReplacesTheNamesAndAFailedOneLeavesNone) {
  Ref<IShellExtInit> init = new_menu();
  Ref<IDataObject> two(plat::com::make_file_drop_data_object({"/a", "/b"}));
  Ref<IDataObject> three(plat::com::make_file_drop_data_object({"/c", "/d", "/e"}));
  Ref<IDataObject> one(plat::com::make_file_drop_data_object({"/f"}));
  RefusingDataObject refusing;
  ASSERT_EQ(init->Initialize(nullptr, two.get(), nullptr), S_OK);
  ASSERT_EQ(init->Initialize(nullptr, three.get(), nullptr), S_OK);
  EXPECT_EQ(names_of(init.get()), (std::vector<std::string>{"/c", "/d", "/e"}));
  for (IDataObject* failing :
       {static_cast<IDataObject*>(one.get()), static_cast<IDataObject*>(&refusing),
        static_cast<IDataObject*>(nullptr)}) {
    ASSERT_EQ(init->Initialize(nullptr, two.get(), nullptr), S_OK);
    EXPECT_EQ(init->Initialize(nullptr, failing, nullptr), E_FAIL);
    EXPECT_TRUE(names_of(init.get()).empty());
  }
}

TEST(JoinderMenu, InsertsItsOneItemWhereTheShellAsks) {
  for (UINT index : {0U, 1U, 2U}) {
    HMENU menu = create_popup_menu();
    insert_menu(menu, 0, MF_BYPOSITION, 1, "Open");
    insert_menu(menu, 1, MF_BYPOSITION, 2, "Properties");
    Ref<IShellExtInit> init = new_menu();
    Ref<IContextMenu> context;
    ASSERT_EQ(init->QueryInterface(IID_IContextMenu, context.put()), S_OK);
    const HRESULT result = context->QueryContextMenu(menu, index, 100, 200, CMF_DEFAULTONLY);
    EXPECT_TRUE(succeeded(result));
    EXPECT_EQ(result_code(result), 1U);
    ASSERT_EQ(menu->items.size(), 3U);
    EXPECT_EQ(menu->items[index].text, "Concatenate &Files...");
    EXPECT_EQ(menu->items[index].id, 100U);
    destroy_menu(menu);
  }
}

TEST(JoinderMenu, GetCommandStringNeverWritesPastTheSizeGiven) {
  Ref<IShellExtInit> init = new_menu();
  Ref<IContextMenu> context;
  init->QueryInterface(IID_IContextMenu, context.put());
  char buffer[64];
  for (const UINT kind : {GCS_HELPTEXTA, GCS_VERBA}) {
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(context->GetCommandString(0, kind, nullptr, buffer, sizeof buffer), S_OK);
    EXPECT_STREQ(buffer, "Concatenate selected files");
  }
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  EXPECT_EQ(context->GetCommandString(0, GCS_HELPTEXTA, nullptr, buffer, 5), S_OK);
  EXPECT_STREQ(buffer, "Conc");
  EXPECT_EQ(buffer[5], 'x');
  EXPECT_EQ(context->GetCommandString(0, GCS_HELPTEXTA, nullptr, buffer, 0), E_INVALIDARG);
  EXPECT_EQ(buffer[0], 'C');
  EXPECT_EQ(context->GetCommandString(1, GCS_HELPTEXTA, nullptr, buffer, sizeof buffer),
            E_INVALIDARG);
}

TEST(JoinderMenu, InvokeCommandRefusesTextVerbsOtherOffsetsAndTooFewNames) {
  plat::testing::ScriptedUser user;  // any box or dialog would fail the test
  Ref<IShellExtInit> init = new_menu();
  Ref<IContextMenu> context;
  init->QueryInterface(IID_IContextMenu, context.put());
  CMINVOKECOMMANDINFO info;
  info.lpVerb = make_int_resource(0);
  EXPECT_EQ(context->InvokeCommand(&info), E_FAIL);  // no names held
  Ref<IDataObject> two(plat::com::make_file_drop_data_object({"/a", "/b"}));
  ASSERT_EQ(init->Initialize(nullptr, two.get(), nullptr), S_OK);
  info.lpVerb = "open";
  EXPECT_EQ(context->InvokeCommand(&info), E_FAIL);
  info.lpVerb = make_int_resource(1);
  EXPECT_EQ(context->InvokeCommand(&info), E_INVALIDARG);
  EXPECT_EQ(context->InvokeCommand(nullptr), E_INVALIDARG);
  EXPECT_TRUE(user.message_boxes().empty());
}

}  // namespace
}  // namespace joinder
