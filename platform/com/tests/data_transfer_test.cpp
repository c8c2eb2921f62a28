#include "plat/com/data_transfer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plat/com/ref.h"

namespace plat::com {
namespace {

std::string name_at(HDROP drop, UINT index) {
  std::string name(drag_query_file(drop, index, nullptr, 0), '\0');
  drag_query_file(drop, index, name.data(), static_cast<UINT>(name.size() + 1));
  return name;
}

TEST(FileDrop, HoldsTheNamesInOrderWithTheirFullLength) {
  const std::string long_name = "/" + std::string(600, 'n') + "/file with blanks";
  const std::vector<std::string> paths{"/a/one", long_name, "/c/\xe4\xf6"};
  HDROP drop = make_file_drop(paths);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drag_query_file(drop, drop_count_query, nullptr, 0), 3U);
  for (UINT i = 0; i < 3; ++i) EXPECT_EQ(name_at(drop, i), paths[i]);
  EXPECT_EQ(drag_query_file(drop, 3, nullptr, 0), 0U);
  global_free(drop);
}

TEST(FileDrop, CopiesNoMoreThanTheBufferHolds) {
  HDROP drop = make_file_drop({"/abcdef"});
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(drag_query_file(drop, 0, buffer, 4), 3U);
  EXPECT_STREQ(buffer, "/ab");
  EXPECT_EQ(buffer[4], 'x');
  EXPECT_EQ(drag_query_file(drop, 0, buffer, 0), 0U);
  EXPECT_EQ(buffer[0], '/');
  global_free(drop);
}

TEST(FileDrop, AnEmptyListAndMalformedBlocksGiveWhatTheyHold) {
  HDROP empty = make_file_drop({});
  EXPECT_EQ(drag_query_file(empty, drop_count_query, nullptr, 0), 0U);
  global_free(empty);

  // A name without its terminator ends at the block's end; an offset past the end gives none.
  HGLOBAL cut = global_alloc(0, sizeof(DROPFILES) + 3);
  auto* bytes = static_cast<char*>(global_lock(cut));
  const DROPFILES header;
  std::memcpy(bytes, &header, sizeof header);
  std::copy_n("abc", 3, bytes + sizeof header);
  global_unlock(cut);
  EXPECT_EQ(drag_query_file(cut, drop_count_query, nullptr, 0), 1U);
  EXPECT_EQ(name_at(cut, 0), "abc");
  bytes = static_cast<char*>(global_lock(cut));
  DROPFILES far;
  far.pFiles = 1000;
  std::memcpy(bytes, &far, sizeof far);
  global_unlock(cut);
  EXPECT_EQ(drag_query_file(cut, drop_count_query, nullptr, 0), 0U);
  global_free(cut);

  HGLOBAL tiny = global_alloc(0, 2);
  EXPECT_EQ(drag_query_file(tiny, drop_count_query, nullptr, 0), 0U);
  global_free(tiny);
  EXPECT_EQ(drag_query_file(nullptr, drop_count_query, nullptr, 0), 0U);
}

TEST(FileDropDataObject, OffersOnlyTheFileDropInGlobalMemory) {
  Ref<IDataObject> data(make_file_drop_data_object({"/x", "/y"}));
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium;
  ASSERT_EQ(data->GetData(&format, &medium), S_OK);
  EXPECT_EQ(medium.tymed, TYMED_HGLOBAL);
  EXPECT_EQ(name_at(medium.hGlobal, 1), "/y");
  release_stg_medium(&medium);
  EXPECT_EQ(medium.hGlobal, nullptr);

  struct Case {
    CLIPFORMAT format;
    DWORD aspect;
    LONG index;
    DWORD tymed;
  };
  for (const Case c :
       {Case{1, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, Case{CF_HDROP, 4, -1, TYMED_HGLOBAL},
        Case{CF_HDROP, DVASPECT_CONTENT, 0, TYMED_HGLOBAL},
        Case{CF_HDROP, DVASPECT_CONTENT, -1, 4}}) {
    FORMATETC other{c.format, nullptr, c.aspect, c.index, c.tymed};
    EXPECT_EQ(data->GetData(&other, &medium), DV_E_FORMATETC);
    EXPECT_EQ(medium.hGlobal, nullptr);
  }
  void* unknown = nullptr;
  EXPECT_EQ(data->QueryInterface(IID_IContextMenu, &unknown), E_NOINTERFACE);
  EXPECT_EQ(unknown, nullptr);
}

class CountingUnknown final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID /*riid*/, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++count; }
  ULONG Release() override { return --count; }
  ULONG count = 1;
};

TEST(StgMedium, ReleaseGoesThroughTheReleaseObjectWhenThereIsOne) {
  CountingUnknown owner;
  STGMEDIUM medium;
  medium.tymed = TYMED_HGLOBAL;
  HGLOBAL block = global_alloc(0, 4);
  medium.hGlobal = block;
  medium.pUnkForRelease = &owner;
  release_stg_medium(&medium);
  EXPECT_EQ(owner.count, 0U);
  EXPECT_EQ(medium.pUnkForRelease, nullptr);
  global_free(block);  // still the owner's: release left it alone
}

}  // namespace
}  // namespace plat::com
