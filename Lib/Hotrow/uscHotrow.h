#pragma once
// The function-key bar of the system's screens; keeps its captions and tab stops in the host form's stored state.
#include "Hotrow/FunctionKeyBar.h"

#include <QVariantMap>

class uscHotrow : public FunctionKeyBar {
  Q_OBJECT

 public:
  // The stored state of one bar instance in its host form: entry name to value.
  using PropertyBag = QVariantMap;

  explicit uscHotrow(QWidget* parent = nullptr);

  // Applies the stored captions and tab stops; a missing caption is the instance name, a missing tab stop True.
  void UserControl_ReadProperties(const PropertyBag& bag);
  // Stores captions and tab stops, leaving out entries equal to their defaults.
  void UserControl_WriteProperties(PropertyBag& bag) const;
};
