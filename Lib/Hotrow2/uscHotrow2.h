#pragma once
// The function-key bar of the table maintenance screens: smaller buttons on a coloured frame, settable fonts,
// nothing kept in the host form.
#include "Hotrow/FunctionKeyBar.h"

#include <QColor>

class QFrame;

class uscHotrow2 : public FunctionKeyBar {
  Q_OBJECT
  Q_PROPERTY(QColor FormBackColor READ FormBackColor WRITE setFormBackColor)
  Q_PROPERTY(bool FKeyFontBold READ FKeyFontBold WRITE setFKeyFontBold)
  Q_PROPERTY(bool FKeyFontItalic READ FKeyFontItalic WRITE setFKeyFontItalic)
  Q_PROPERTY(QString FKeyFontName READ FKeyFontName WRITE setFKeyFontName)
  Q_PROPERTY(QString FKeyFontSize READ FKeyFontSize WRITE setFKeyFontSize)

 public:
  explicit uscHotrow2(QWidget* parent = nullptr);

  QFrame* frame() const { return m_frame; }

  QColor FormBackColor() const;
  void setFormBackColor(const QColor& color);
  bool FKeyFontBold() const;
  void setFKeyFontBold(bool bold);
  bool FKeyFontItalic() const;
  void setFKeyFontItalic(bool italic);
  QString FKeyFontName() const;
  void setFKeyFontName(const QString& name);
  // Point size as a decimal text ("9", "9.75"); a text that is no number throws Vb::VbError 13.
  QString FKeyFontSize() const;
  void setFKeyFontSize(const QString& size);

 private:
  QFont lastFont() const;

  QFrame* m_frame;
};
