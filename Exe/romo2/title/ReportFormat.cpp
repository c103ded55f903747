#include "romo2/title/ReportFormat.h"

#include "Platform/Vb/VbConvert.h"

namespace ReportFormat {

std::vector<FieldItem> headerItems(const std::vector<FieldRow>& rows) {
  std::vector<FieldItem> items;
  for (const FieldRow& row : rows) {
    if (!row.grouped) break;
    items.push_back({row.name, row.seq});
  }
  return items;
}

std::vector<FieldItem> pageBreakItems(const std::vector<FieldRow>& rows) {
  std::vector<FieldItem> items;
  for (const FieldRow& row : rows) {
    if (row.sortDirection == 1 || row.sortDirection == 2) items.push_back({row.name, row.seq});
  }
  return items;
}

int fontPosition(const QString& fontName, int fontSize) {
  for (std::size_t i = 0; i < PageLists::FontItems.size(); ++i) {
    const ListItem& item = PageLists::FontItems[i];
    if (item.value == fontSize && item.text.contains(fontName)) return static_cast<int>(i);
  }
  return FontDefault;
}

qint32 corrected(const BoxRule& rule, const QString& text) {
  const auto number = Vb::parseNumber(text);
  if (!number) return rule.notNumber;
  if (*number > rule.max) return rule.aboveMax;
  if (*number < rule.min) return rule.belowMin;
  return Vb::cLng(*number);
}

qint32 storedMargin(const QString& text) {
  const auto number = Vb::parseNumber(text);
  return number && *number >= MarginRule.min ? Vb::cLng(*number) : MarginRule.min;
}

}  // namespace ReportFormat
