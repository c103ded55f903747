#include "TestSupport/WorkDbFixture.h"

#include "Platform/Db/DesktopDb.h"
#include "PreviewWork/WorkDbSchema.h"

#include <QVariantList>

namespace {

QVariantList rowValues(int seq, const QStringList& texts) {
  QVariantList values{seq};
  for (const QString& text : texts) values << text;
  return values;
}

}  // namespace

WorkDbFixture::WorkDbFixture() : m_path(m_dir.file(QStringLiteral("work.db"))) {
  WorkDbSchema::createTemplate(m_path);
}

void WorkDbFixture::setParameters(const PreviewWork::ReportParameters& parameters,
                                  const std::vector<PreviewWork::ColumnAttributes>& columns) {
  Db::DesktopDb db(m_path, Db::DesktopDb::Mode::ReadWrite);
  db.Execute(QStringLiteral("DELETE FROM WK_PRE_PARA"));
  PreviewWork::writeParameters(db, parameters, columns);
}

int WorkDbFixture::addLine(const QStringList& values, int pageKeys, bool subtotal) {
  Db::DesktopDb db(m_path, Db::DesktopDb::Mode::ReadWrite);
  const int seq = ++m_lines;
  db.Execute(WorkDbSchema::insertStatement(QStringLiteral("WK_PRE_DATA"), values.size()), rowValues(seq, values));
  const QStringList keys = values.mid(0, pageKeys);
  db.Execute(WorkDbSchema::insertStatement(QStringLiteral("WK_PRE_PAGE_DATA"), keys.size()), rowValues(seq, keys));
  if (subtotal) db.Execute(QStringLiteral("INSERT INTO WK_PRE_BREK(F1) VALUES(?)"), {seq});
  return seq;
}

void WorkDbFixture::addCondition(const QString& text) {
  Db::DesktopDb db(m_path, Db::DesktopDb::Mode::ReadWrite);
  PreviewWork::writeCondition(db, ++m_conditions, text);
}

void WorkDbFixture::execute(const QString& sql) {
  Db::DesktopDb db(m_path, Db::DesktopDb::Mode::ReadWrite);
  db.Execute(sql);
}

PreviewProperties WorkDbFixture::properties() const {
  PreviewProperties p;
  p.MdbFile = m_path;
  p.DataFile = QStringLiteral("WK_PRE_DATA");
  p.ParaFile = QStringLiteral("WK_PRE_PARA");
  p.BreakPosFile = QStringLiteral("WK_PRE_BREK");
  p.DataMFile = QStringLiteral("WK_PRE_PAGE_DATA");
  p.CndFile = QStringLiteral("WK_PRE_CND");
  p.PaparSize = 9;
  p.ORIENTATION = 1;
  p.FontName = QStringLiteral("ＭＳ ゴシック");
  p.FontSize = 10;
  p.TopMargin = 10;
  p.BottomMargin = 10;
  p.LeftMargin = 10;
  p.RightMargin = 10;
  p.PrinterName = QStringLiteral("PDF");
  p.Zoom = 100;
  p.LineWide = 1;
  p.PrnCopies = 1;
  return p;
}
