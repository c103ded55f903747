#include "ModConstSQLSVR/ModConstSQLSVR.h"

#include "Platform/Db/SqlText.h"

namespace ModConstSQLSVR {

namespace {

QString bracket(const QString& part) { return Db::quotedName(part, Db::Dialect::SqlServer); }

}  // namespace

std::unique_ptr<Db::Recordset> fncOpenRecordset(Db::AdoConnection& connection, const QString& statement) {
  auto set = std::make_unique<Db::Recordset>();
  set->Open(statement, connection, Db::adOpenDynamic);
  return set;
}

QString fncBracketName(const QString& name) {
  const qsizetype first = name.indexOf(u'.');
  if (first < 0) return bracket(name);
  const qsizetype second = name.indexOf(u'.', first + 1);
  if (second < 0) return bracket(name.left(first)) + u'.' + bracket(name.mid(first + 1));
  return bracket(name.left(first)) + u'.' + bracket(name.mid(first + 1, second - first - 1)) + u'.' +
         bracket(name.mid(second + 1));
}

}  // namespace ModConstSQLSVR
