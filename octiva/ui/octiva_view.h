#pragma once
// The view of a hex-editor document: draws nothing itself, hosts the hex window over its
// whole area, hands it the document's data and the display settings on every update,
// and keeps the find state.

#include <array>
#include <cstdint>

#include <QWidget>

#include "octiva/framework/view.h"

namespace octiva {

class CHexWnd;
class COctivaDoc;
struct OctivaSettings;

class COctivaView : public QWidget, public CView {
  Q_OBJECT

 public:
  COctivaView(OctivaSettings* settings, QWidget* parent = nullptr);
  ~COctivaView() override;

  void OnUpdate(CView* sender, int hint) override;
  void CloseFrame() override;
  COctivaDoc* GetOctivaDoc() const;
  CHexWnd* HexWnd() const { return hex_; }

  // Status panes 131 and 132.
  QString OffsetPaneText() const;
  QString SelectionPaneText() const;

  // View commands; both do nothing in a document without a file.
  void OnViewOptions();
  void OnViewFont();

  // Find state, used by Find and Find Next.
  bool search_down = true;
  bool match_case = false;
  std::array<char, 256> find_pattern{};
  std::int32_t pattern_length = 0;

 Q_SIGNALS:
  void statusChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void OnHexChanged();

  CHexWnd* hex_;
  OctivaSettings* settings_;
};

}  // namespace octiva
