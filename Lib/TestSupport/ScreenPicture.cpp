#include "TestSupport/ScreenPicture.h"

#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Screenshot.h"

#include "Platform/Controls/SpreadHeader.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString describe(const QWidget* widget) {
  const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                      : widget->objectName();
  const QRect place = widget->geometry();
  return QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
      .arg(name)
      .arg(place.x())
      .arg(place.y())
      .arg(place.width())
      .arg(place.height())
      .arg(widget->parentWidget()->width())
      .arg(widget->parentWidget()->height());
}

// A push button's caption, line by line, is wider or taller than the room inside the button.
bool captionCutOff(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = button.rect();
  option.text = button.text();
  const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  const QStringList lines = button.text().split(u'\n');
  const QFontMetrics metrics = button.fontMetrics();
  for (const QString& line : lines) {
    if (metrics.horizontalAdvance(line) > room.width()) return true;
  }
  return lines.size() * metrics.height() > room.height();
}

// The column headers of a table whose captions do not show whole, each by its text and width.
QStringList headersCutOff(const QTableView& table) {
  QStringList found;
  const QHeaderView* header = table.horizontalHeader();
  if (header->isHidden()) return found;
  const auto* spread = dynamic_cast<const Controls::SpreadHeader*>(header);
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int section = 0; section < header->count(); ++section) {
    if (header->isSectionHidden(section) || header->sectionSize(section) == 0) continue;
    const QString caption = header->model()->headerData(section, Qt::Horizontal).toString();
    bool fits = true;
    if (spread) {
      fits = spread->captionFits(section);
    } else {
      const QStringList lines = caption.split(u'\n');
      for (const QString& line : lines)
        fits = fits && header->fontMetrics().horizontalAdvance(line) + 2 * margin <= header->sectionSize(section);
      fits = fits && lines.size() * header->fontMetrics().height() <= header->height();
    }
    if (!fits) {
      found << QStringLiteral("header \"%1\" of %2, %3x%4")
                   .arg(caption, table.objectName())
                   .arg(header->sectionSize(section))
                   .arg(header->height());
    }
  }
  return found;
}

void collectCutOff(const QWidget* parent, const QWidget* screen, QStringList& found) {
  if (const auto* table = qobject_cast<const QTableView*>(parent)) found << headersCutOff(*table);
  if (qobject_cast<const QAbstractScrollArea*>(parent)) return;
  for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || !child->isVisibleTo(screen)) continue;
    // A child never moved or resized keeps the default place of a new widget; its owner draws over it.
    const bool placed = child->testAttribute(Qt::WA_Resized) || child->testAttribute(Qt::WA_Moved);
    // One wholly beyond its owner's edge is not shown at all, as the keys beyond a key bar's width.
    if (placed && !parent->rect().intersects(child->geometry())) continue;
    if (placed && !parent->rect().contains(child->geometry())) found << describe(child);
    const auto* button = qobject_cast<const QPushButton*>(child);
    if (button && captionCutOff(*button)) {
      found << QStringLiteral("caption \"%1\" of ").arg(button->text()) + describe(child);
    }
    collectCutOff(child, screen, found);
  }
}

}  // namespace

void keepPicture(QWidget* screen, const QString& name) {
  const QString folder = qEnvironmentVariable("ROMO_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  Fonts::installSubstitutions();
  ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
  EXPECT_TRUE(Screenshot::save(screen, QDir(folder).filePath(name))) << name.toStdString();
}

QStringList cutOffWidgets(const QWidget* screen) {
  QStringList found;
  collectCutOff(screen, screen, found);
  return found;
}

void expectNothingCutOff(const QWidget* screen) {
  const QStringList found = cutOffWidgets(screen);
  EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral("; ")).toStdString();
}
