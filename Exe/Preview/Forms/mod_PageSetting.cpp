/*
 * Fills the page-setting combo boxes from the fixed lists of PageLists and moves values between
 * them and the server state. PageSetting_Init fills the paper, font and zoom lists and the
 * printers; PageSetting_DataSet then selects the entries matching pv. The _Set functions write a
 * control's choice back into pv, and deriveFontMetrics recomputes the font metrics and the rule
 * gap from gsngFontSize. Failures in Init and DataSet go to serverError.
 */
#include "Preview/Forms/mod_PageSetting.h"

#include "Platform/Print/Printers.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "ReportEngine/PreviewInit.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/mod_Pindle_Sub.h"
#include "PreviewWork/PageLists.h"

#include <QComboBox>

#include <array>
#include <cmath>

namespace mod_PageSetting {

namespace {

using PageLists::FontItems;
using PageLists::LineTypeItems;
using PageLists::ListItem;
using PageLists::PaperItems;
using PageLists::ZoomItems;

template <std::size_t N>
void addItems(QComboBox& list, const std::array<ListItem, N>& items) {
  // Each item's value is stored as its item data.
  for (const ListItem& item : items) list.addItem(item.text.toString(), item.value);
}

// Position of a value in a fixed list of whole values; -1 when the value is not whole or not listed.
template <std::size_t N>
int positionOf(const std::array<ListItem, N>& items, double value, int first = 0, int count = static_cast<int>(N)) {
  // Only positions first to first + count - 1 are searched.
  for (int i = first; i < first + count; ++i) {
    if (items[static_cast<std::size_t>(i)].value == value) return i;
  }
  return -1;
}

}  // namespace

void selectPosition(QComboBox& list, int position) {
  // A position outside the list raises a VbError instead of clearing the selection.
  if (position < 0 || position >= list.count()) throw Vb::VbError(380);
  list.setCurrentIndex(position);
}

int findTrimmed(const QComboBox& list, const QString& text) {
  for (int i = 0; i < list.count(); ++i) {
    // Only the list text is trimmed; the text searched for is compared as given.
    if (Vb::trim(list.itemText(i)) == text) return i;
  }
  return -1;
}

void PageSetting_Init(PreviewValues& pv, QComboBox& paper, QComboBox& font, QComboBox& printer, QComboBox& zoom) {
  try {
    paper.clear();
    addItems(paper, PaperItems);
    font.clear();
    addItems(font, FontItems);
    zoom.clear();
    addItems(zoom, ZoomItems);
    printer.clear();
    const QString current = Vb::trim(mod_Pindle_Sub::currentPrinterName());
    // Position 0 is the fallback when the current printer is not listed; when a name occurs twice,
    // the last match wins.
    int currentPosition = 0;
    for (const QString& name : Print::printerNames()) {
      printer.addItem(name);
      if (Vb::trim(name) == current) currentPosition = printer.count() - 1;
    }
    const int named = findTrimmed(printer, pv.gstrPrinterName);
    // The stored gstrPrinterName wins over the current printer. With no printers at all, position
    // 0 is out of range and the error goes to serverError.
    selectPosition(printer, named >= 0 ? named : currentPosition);
  } catch (const Vb::VbError& error) {
    serverError(pv, error, QStringLiteral("mod_PageSetting  PageSetting_Init"));
  }
}

void PageSetting_DataSet(PreviewValues& pv, QComboBox& paper, QComboBox& font, QComboBox& zoom) {
  try {
    // A size that is not listed gives -1, which clears the selection.
    paper.setCurrentIndex(positionOf(PaperItems, pv.gintPaparSize));
    int fontPosition = -1;
    // Mincho sizes are the first MinchoItemCount items and Gothic sizes the rest, so a size is
    // looked up only in its own font's block; any other font name leaves -1.
    if (pv.gstrFontName == PageLists::MinchoName) {
      fontPosition = positionOf(FontItems, pv.gsngFontSize, 0, PageLists::MinchoItemCount);
    }
    if (pv.gstrFontName == PageLists::GothicName) {
      fontPosition = positionOf(FontItems, pv.gsngFontSize, PageLists::MinchoItemCount,
                                static_cast<int>(FontItems.size()) - PageLists::MinchoItemCount);
    }
    font.setCurrentIndex(fontPosition);
    // A drop-down list takes only a text it holds.
    const int zoomPosition = zoom.findText(QString::number(pv.gintZoom));
    // A zoom missing from the list is reported, while the paper and font selections already made
    // stay.
    if (zoomPosition < 0) throw Vb::VbError(383);
    zoom.setCurrentIndex(zoomPosition);
  } catch (const Vb::VbError& error) {
    serverError(pv, error, QStringLiteral("mod_PageSetting  PageSetting_DataSet"));
  }
}

// Portrait is stored as 1 and landscape as 2.
void Orientatoin_Set(PreviewValues& pv, bool portrait) { pv.gintOrientation = portrait ? 1 : 2; }

void PaparSize_Set(PreviewValues& pv, const QComboBox& paper) {
  // The position is that of the first item with the current text, so duplicate texts map to the
  // first one.
  const int position = paper.findText(paper.currentText());
  if (position >= 0 && position < static_cast<int>(PaperItems.size())) {
    pv.gintPaparSize = static_cast<qint16>(PaperItems[static_cast<std::size_t>(position)].value);
  }
}

void FontSize_Set(PreviewValues& pv, const QComboBox& font) {
  // With no selection (-1) the name and size stay as they are, but the metrics are still derived
  // again.
  const int position = font.currentIndex();
  if (position >= 0 && position < static_cast<int>(FontItems.size())) {
    pv.gstrFontName = PageLists::fontNameOf(position).toString();
    pv.gsngFontSize = static_cast<float>(FontItems[static_cast<std::size_t>(position)].value);
  }
  deriveFontMetrics(pv);
}

void LineTerm_Set(PreviewValues& pv, bool value) { pv.gblnTermLine = value; }

void LineType_Init(QComboBox& outLine, QComboBox& horLine, QComboBox& verLine) {
  for (QComboBox* list : {&outLine, &horLine, &verLine}) {
    list->clear();
    addItems(*list, LineTypeItems);
    list->setCurrentIndex(0);
  }
}

void deriveFontMetrics(PreviewValues& pv) {
  // Whole points are compared exactly: a fractional size is outside the table.
  const float size = pv.gsngFontSize;
  // Worked cases: 10.0 passes 10; 10.5 passes -1.
  clsPreviewCore::setFontMetrics(pv, std::trunc(size) == size ? static_cast<int>(size) : -1);
  clsPreviewCore::setRuleGap(pv);
}

}  // namespace mod_PageSetting
