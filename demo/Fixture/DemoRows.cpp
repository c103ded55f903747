#include "demo/Fixture/DemoRows.h"

#include "demo/Fixture/DemoBusiness.h"
#include "demo/Fixture/DemoContent.h"
#include "demo/Fixture/DemoDb.h"

namespace DemoRows {

namespace {

// Empty texts are stored as NULL, as the programs of the system write them.
QVariant text(const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); }

QList<QVariantList> fileRows(Db::Dialect dialect) {
  QList<QVariantList> rows;
  for (const DemoBusiness::Table& t : DemoBusiness::tables()) {
    const bool view = !t.viewSelect.isEmpty();
    rows << QVariantList{t.fileNo,
                         t.caption,
                         DemoBusiness::qualifiedName(dialect, t.name),
                         t.kind,
                         t.security,
                         view ? QVariant() : QVariant(QStringLiteral("64K")),
                         view ? QVariant() : QVariant(QStringLiteral("64K")),
                         view ? QVariant() : QVariant(QStringLiteral("USERS"))};
  }
  return rows;
}

QList<QVariantList> fieldRows(Db::Dialect dialect) {
  QList<QVariantList> rows;
  for (const DemoBusiness::Table& t : DemoBusiness::tables()) {
    for (int i = 0; i < t.fields.size(); ++i) {
      const DemoBusiness::Field& f = t.fields[i];
      rows << QVariantList{t.fileNo,
                           DemoBusiness::Table::fieldNo(i),
                           f.key ? QVariant(1) : QVariant(),
                           f.caption,
                           DemoBusiness::qualifiedName(dialect, t.name),
                           f.column.name,
                           f.typeCode,
                           f.digits,
                           f.security,
                           f.column.notNull ? QVariant(1) : QVariant(0),
                           QVariant()};
    }
  }
  return rows;
}

QList<QVariantList> tableMaintenanceRows() {
  QList<QVariantList> rows;
  for (const DemoBusiness::Table& t : DemoBusiness::tables()) {
    if (!t.maintenance) continue;
    const DemoBusiness::TableMaintenance& m = *t.maintenance;
    rows << QVariantList{t.fileNo,   m.maintained, m.csv,  m.print, m.insert, m.update, m.remove,
                         text(m.printTitle), text(m.csvTitle)};
  }
  return rows;
}

QList<QVariantList> fieldMaintenanceRows(Db::Dialect dialect) {
  QList<QVariantList> rows;
  for (const DemoBusiness::Table& t : DemoBusiness::tables()) {
    if (!t.maintenance) continue;
    for (int i = 0; i < t.fields.size(); ++i) {
      const DemoBusiness::FieldMaintenance& m = t.fields[i].maintenance;
      const QString defaultValue = dialect == Db::Dialect::Oracle ? m.defaultOracle : m.defaultSqlServer;
      rows << QVariantList{t.fileNo,          DemoBusiness::Table::fieldNo(i),
                           m.dsp,             i + 1,
                           m.edit,            m.multiLine,
                           m.required,        m.search,
                           m.personInCharge,  m.masterRef,
                           text(m.masterRefSql), text(defaultValue),
                           m.defaultType,     m.defaultApply,
                           m.searchMode,      m.autoNumber};
    }
  }
  return rows;
}

QList<QVariantList> userRows() {
  QList<QVariantList> rows;
  for (const DemoContent::User& u : DemoContent::users()) {
    rows << QVariantList{u.id,    u.name,          DemoDb::storedPassword(u.password), u.group,
                         text(u.description), u.protectedFlag, u.level};
  }
  return rows;
}

QList<QVariantList> permissionRows() {
  QList<QVariantList> rows;
  for (const DemoContent::Permission& p : DemoContent::permissions()) {
    rows << QVariantList{p.id, p.name, p.administrator, p.powerUser, p.user, p.guest};
  }
  return rows;
}

using Title = DemoContent::Title;

QList<QVariantList> titleRows(const QString& table) {
  QList<QVariantList> rows;
  for (const Title& t : DemoContent::titles()) {
    const QVariantList key{t.user, t.no};
    if (table == QLatin1String("PTN_TBL")) {
      rows << key + QVariantList{t.name, t.updated, t.seqNo, t.valid};
    } else if (table == QLatin1String("JOIN_TBL")) {
      for (const DemoContent::Join& j : t.joins) {
        rows << key + QVariantList{j.order, j.fromTable, j.fromField, j.toTable, j.toField, j.kind};
      }
    } else if (table == QLatin1String("SEL_FLD_TBL")) {
      int position = 1;
      for (const DemoContent::Field& f : t.fields) {
        QVariantList row = key + QVariantList{f.seq,       position++,     f.type,        text(f.tableNo),
                                              text(f.fieldNo), text(f.caption), text(f.calc), f.sortOrder,
                                              f.sortDesc,  f.shown,        f.align,       text(f.digits),
                                              f.editPattern, f.grouping,   f.rounding};
        for (int n : f.totals) row << n;
        row << f.headPrint;
        rows << row;
      }
    } else if (table == QLatin1String("CND_TBL")) {
      for (const DemoContent::Condition& c : t.conditions) {
        rows << key + QVariantList{c.order,        c.open,         c.type,  text(c.tableNo), text(c.fieldNo),
                                   c.calcField,    c.op,           text(c.value1), text(c.value2), c.close,
                                   c.connective,   c.printed};
      }
    } else if (table == QLatin1String("VSUM_TBL")) {
      for (const DemoContent::Total& v : t.totals) {
        rows << key + QVariantList{v.no,    v.level,    v.breakField, text(v.caption), v.captionField,
                                   v.kind,  text(v.calc), v.align,    text(v.digits),  v.editPattern,
                                   v.rounding, v.blankLines};
      }
    } else if (table == QLatin1String("BRK_FLD_TBL")) {
      if (!t.breaks) continue;
      QVariantList row = key;
      for (const auto& [field, lines] : *t.breaks) row << field << lines;
      rows << row;
    } else if (table == QLatin1String("PRN_TBL")) {
      if (!t.print) continue;
      const DemoContent::Print& p = *t.print;
      rows << key + QVariantList{p.paperSize,    p.orientation,  p.fontSize,     text(p.fontName),
                                 text(p.printerName), p.marginR, p.marginL,      p.marginT,
                                 p.marginB,      p.lineTerm,     p.zoom,         p.outFmt,
                                 p.headType,     p.newPage,      p.outKind,      p.printFlag,
                                 p.outsideFlag,  p.outsideLine,  p.horizonFlag,  p.horizonLine,
                                 p.verticalFlag, p.verticalLine, p.lineWide,     p.titleFlag,
                                 text(p.titleName), p.titlePos,  p.titleFont,    text(p.headR),
                                 text(p.headC),  text(p.headL),  text(p.footR),  text(p.footC),
                                 text(p.footL),  p.queryFlag,    p.conditionCount, p.dateFormat,
                                 p.timeFormat};
    }
  }
  return rows;
}

}  // namespace

QList<QVariantList> systemRows(const QString& table, Db::Dialect dialect) {
  if (table == QLatin1String("FILE_TBL")) return fileRows(dialect);
  if (table == QLatin1String("KFIELD_TBL")) return fieldRows(dialect);
  if (table == QLatin1String("MTTINF_TBL")) return tableMaintenanceRows();
  if (table == QLatin1String("MTFINF_TBL")) return fieldMaintenanceRows(dialect);
  if (table == QLatin1String("USERINFO_TBL")) return userRows();
  if (table == QLatin1String("SECURITY_TBL")) return permissionRows();
  return titleRows(table);
}

}  // namespace DemoRows
