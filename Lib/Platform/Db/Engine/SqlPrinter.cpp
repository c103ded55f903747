#include "Platform/Db/Engine/SqlPrinter.h"

#include "Platform/Db/Engine/ExactProgram.h"
#include "Platform/Db/Engine/NumericType.h"
#include "Platform/Db/Engine/OuterJoins.h"
#include "Platform/Db/Engine/SqlParser.h"
#include "Platform/Db/Engine/StoredValue.h"
#include "Platform/Db/Engine/TextCollation.h"
#include "Platform/Db/Engine/TextRange.h"
#include "Platform/Db/SqlText.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

namespace Db::Sql {

ValueKind kindOfDeclaredType(const QString& declaredType) {
  using Kind = Engine::ColumnType::Kind;
  // A type's kind is the same in both dialects.
  switch (Engine::ColumnType::parse(declaredType, Dialect::Oracle).kind) {
    case Kind::DateTime:
      return ValueKind::DateTime;
    case Kind::Text:
    case Kind::NationalText:
      return ValueKind::Text;
    case Kind::Integer:
    case Kind::Decimal:
    case Kind::Float:
      return ValueKind::Number;
    case Kind::Other:
      break;
  }
  return ValueKind::Unknown;
}

namespace {

// SQLite quotes its names as Oracle does.
QString quote(const QString& name) { return quotedName(name, Dialect::Oracle); }

bool isTextType(const QString& t) {
  return t == u"varchar" || t == u"char" || t == u"nvarchar" || t == u"nchar" || t == u"text" || t == u"ntext" ||
         t == u"varchar2" || t == u"nvarchar2";
}
bool isDateType(const QString& t) {
  return t == u"datetime" || t == u"date" || t == u"smalldatetime" || t == u"datetime2" || t == u"timestamp";
}
bool isIntegerType(const QString& t) {
  return t == u"int" || t == u"integer" || t == u"bigint" || t == u"smallint" || t == u"tinyint";
}
bool isNumberType(const QString& t) {
  return t == u"decimal" || t == u"numeric" || t == u"number" || t == u"float" || t == u"real" || t == u"money";
}
bool isComparison(const QString& op) {
  return op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=";
}

class Printer {
 public:
  Printer(Dialect dialect, const Schema& schema) : m_dialect(dialect), m_schema(schema) {}

  Translation statement(Statement& s) {
    Translation t;
    switch (s.kind) {
      case Statement::Kind::Select:
        return selectStatement(*s.select);
      case Statement::Kind::Insert:
        t.kind = Translation::Kind::Change;
        t.sql = insert(s);
        return t;
      case Statement::Kind::Update:
      case Statement::Kind::Delete:
        return change(s);
      case Statement::Kind::SetLockTimeout:
        if (m_dialect != Dialect::SqlServer) throw SyntaxError{QStringLiteral("SET"), 0};
        t.kind = Translation::Kind::SetLockTimeout;
        t.lockTimeout = s.lockTimeout;
        return t;
      case Statement::Kind::Begin:
        t.kind = Translation::Kind::Begin;
        return t;
      case Statement::Kind::Commit:
        t.kind = Translation::Kind::Commit;
        return t;
      case Statement::Kind::Rollback:
        t.kind = Translation::Kind::Rollback;
        return t;
    }
    return t;
  }

 private:
  // A column as the rules of the translator see it: a table's by its declared type; a derived table's or a view's
  // by what it selects, as the server types it, so that every rule of a table's column of that type holds for it.
  struct TypedColumn {
    QString name;
    ValueKind kind = ValueKind::Unknown;
    NumericType number;
    std::optional<QString> declared;  // a table column's declared type, or a date's type
  };
  using TypedColumns = std::vector<TypedColumn>;

  struct Entry {
    QString name;   // alias, or the table's name when it has none
    QString table;  // the file's table or view; empty for a derived table
    const TypedColumns* columns = nullptr;  // a derived table's or a view's; none for a table
  };

  Translation selectStatement(Select& s) {
    Translation t;
    if (s.from.empty() && s.items.size() == 1 && s.items[0].expr->kind == Expr::Kind::Variable) {
      if (s.items[0].expr->text != u"error" || m_dialect != Dialect::SqlServer) {
        throw SyntaxError{QStringLiteral("@@") + s.items[0].expr->text, 0};
      }
      t.kind = Translation::Kind::ErrorQuery;
      return t;
    }
    bool hinted = false;
    for (const TableRefPtr& r : s.from) hinted = hinted || hasLockHint(*r);
    if ((s.forUpdate && m_dialect != Dialect::Oracle) || (hinted && m_dialect != Dialect::SqlServer)) {
      throw SyntaxError{s.forUpdate ? QStringLiteral("for") : QStringLiteral("WITH"), 0};
    }
    t.sql = select(s);
    if (s.forUpdate || hinted) {
      if (s.from.size() != 1 || s.from[0]->kind != TableRef::Kind::Table) {
        throw SyntaxError{QStringLiteral("for update"), 0};
      }
      t.lockRequested = true;
      t.noWait = s.noWait;
      t.lockTable = m_schema.resolveTable(s.from[0]->names);
      t.lockRowsSql = rowsQuery(*s.from[0], s.where.get());
    }
    return t;
  }

  static bool hasLockHint(const TableRef& r) {
    if (r.kind == TableRef::Kind::Join) return hasLockHint(*r.left) || hasLockHint(*r.right);
    return r.lockHint;
  }

  QString rowsQuery(const TableRef& table, const Expr* where) {
    m_scopes.push_back({});
    declare(table);
    QString sql = QStringLiteral("SELECT rowid FROM ") + tableRef(table, false);
    if (where) sql += QStringLiteral(" WHERE ") + expr(*where);
    m_scopes.pop_back();
    return sql;
  }

  Translation change(Statement& s) {
    Translation t;
    t.kind = Translation::Kind::Change;
    t.update = s.kind == Statement::Kind::Update;
    if (s.table->lockHint) throw SyntaxError{QStringLiteral("WITH"), 0};
    t.lockTable = m_schema.resolveTable(s.table->names);
    t.lockRowsSql = rowsQuery(*s.table, s.where.get());
    m_scopes.push_back({});
    declare(*s.table);
    if (s.kind == Statement::Kind::Delete) {
      t.sql = QStringLiteral("DELETE FROM ") + tableRef(*s.table, false);
    } else {
      t.sql = QStringLiteral("UPDATE ") + tableRef(*s.table, false) + QStringLiteral(" SET ");
      for (size_t i = 0; i < s.assignments.size(); ++i) {
        const Assignment& a = s.assignments[i];
        if (i > 0) t.sql += QStringLiteral(", ");
        t.sql += quote(a.column) + QStringLiteral(" = ") + valueFor(t.lockTable, a.column, *a.value);
      }
    }
    if (s.where) t.sql += QStringLiteral(" WHERE ") + expr(*s.where);
    m_scopes.pop_back();
    return t;
  }

  QString insert(Statement& s) {
    const QString table = m_schema.resolveTable(s.table->names);
    const QStringList columns = s.columns.isEmpty() ? m_schema.columnNames(table) : s.columns;
    QString sql = QStringLiteral("INSERT INTO ") + quote(table);
    if (!columns.isEmpty()) {
      QStringList cols;
      for (const QString& c : columns) cols << quote(c);
      sql += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
    }
    if (s.select) {
      if (columns.isEmpty()) return sql + u' ' + select(*s.select);
      // The SELECT's values are numbered by a common table expression, so that each is stored through its column's
      // rule whatever the SELECT's items are (a star too).
      QStringList numbered;
      QStringList values;
      for (qsizetype i = 0; i < columns.size(); ++i) {
        numbered << QStringLiteral("v%1").arg(i + 1);
        values << stored(table, columns[i], numbered.last());
        m_exactItems.push_back(exactColumn(table, columns[i]));
      }
      m_storing = true;
      const QString rowsSelect = select(*s.select);
      m_storing = false;
      return QStringLiteral("WITH romo_rows(") + numbered.join(QStringLiteral(", ")) + QStringLiteral(") AS (") +
             rowsSelect + QStringLiteral(") ") + sql + QStringLiteral(" SELECT ") +
             values.join(QStringLiteral(", ")) + QStringLiteral(" FROM romo_rows");
    }
    m_scopes.push_back({});
    QStringList rows;
    for (const std::vector<ExprPtr>& row : s.rows) {
      QStringList values;
      for (size_t i = 0; i < row.size(); ++i) {
        values << (i < size_t(columns.size()) ? valueFor(table, columns[int(i)], *row[i]) : expr(*row[i]));
      }
      rows << u'(' + values.join(QStringLiteral(", ")) + u')';
    }
    m_scopes.pop_back();
    return sql + QStringLiteral(" VALUES ") + rows.join(QStringLiteral(", "));
  }

  // A literal is converted here, once, when the column takes it as it is or as another literal; anything else,
  // and a literal the column refuses, is converted as each row is stored, so that a statement that stores no row
  // refuses nothing.
  QString valueFor(const QString& table, const QString& column, const Expr& value) {
    const std::optional<QString> declared = m_schema.columnType(table, column);
    const Engine::ColumnType type = m_schema.storedType(table, column, m_dialect);
    m_storing = true;
    m_exactDigits = type.kind == Engine::ColumnType::Kind::Decimal;
    m_exactArithmetic = exactColumn(table, column);
    const QString text = expr(value);
    m_storing = false;
    m_exactDigits = false;
    m_exactArithmetic = false;
    if (!declared) return text;
    const std::optional<QString> exact = exactNumber(value);
    const std::optional<Engine::StoredInput> literal =
        exact && type.kind == Engine::ColumnType::Kind::Decimal ? Engine::StoredInput::text(exact->toUtf8())
                                                                : literalInput(value);
    if (literal) {
      const Engine::Converted c = Engine::convert(*literal, type, m_dialect, Engine::Conversion::Store);
      switch (c.kind) {
        case Engine::Converted::Kind::Same:
          return text;
        case Engine::Converted::Kind::Null:
          return QStringLiteral("NULL");
        case Engine::Converted::Kind::Integer:
          return QString::number(c.integer);
        case Engine::Converted::Kind::Text:
          return sqlLiteral(QString::fromUtf8(c.text), Dialect::Oracle);
        case Engine::Converted::Kind::Real:
        case Engine::Converted::Kind::Refused:
          break;
      }
    }
    return stored(table, column, text);
  }

  // A column of a decimal or integer type, whose stored values the servers work out exactly.
  bool exactColumn(const QString& table, const QString& column) const {
    const Engine::ColumnType::Kind kind = m_schema.storedType(table, column, m_dialect).kind;
    return kind == Engine::ColumnType::Kind::Decimal || kind == Engine::ColumnType::Kind::Integer;
  }

  // The expression without the brackets around it.
  static const Expr& unbracketed(const Expr& e) { return e.kind == Expr::Kind::Paren ? unbracketed(*e.args[0]) : e; }

  // The value of a literal as SQLite reads the SQL written for it; nothing for any other expression.
  static std::optional<Engine::StoredInput> literalInput(const Expr& e) {
    const Expr& value = unbracketed(e);
    if (value.kind == Expr::Kind::Null) return Engine::StoredInput::null();
    if (value.kind == Expr::Kind::String) return Engine::StoredInput::text(value.text.toUtf8());
    const bool negative = value.kind == Expr::Kind::Unary && value.text == u"-";
    const Expr& number = unbracketed(negative ? *value.args[0] : value);
    if (number.kind != Expr::Kind::Number) return std::nullopt;
    const QString written = negative ? u'-' + number.text : number.text;
    bool whole = false;
    const qlonglong i = written.toLongLong(&whole);
    if (whole) return Engine::StoredInput::integer(i);
    bool ok = false;
    const double d = written.toDouble(&ok);
    if (!ok) return std::nullopt;
    return Engine::StoredInput::real(d);
  }

  // A number literal with more digits than a double holds, written as the text of its exact digits so that the
  // rule of a decimal column or CAST sees them all; SQLite would read it as a double. Nothing for any other. (In
  // arithmetic SQLite reads the text as a double all the same.)
  static std::optional<QString> exactNumber(const Expr& e) {
    const Expr& value = unbracketed(e);
    const bool negative = value.kind == Expr::Kind::Unary && value.text == u"-";
    const Expr& number = unbracketed(negative ? *value.args[0] : value);
    if (number.kind != Expr::Kind::Number || number.text.contains(u'e', Qt::CaseInsensitive)) return std::nullopt;
    const QByteArray digits = number.text.toLatin1();
    const std::optional<Engine::Decimal> d =
        Engine::Decimal::parse(std::string_view(digits.constData(), size_t(digits.size())));
    if (!d || d->digits.size() <= 15 || d->toInteger()) return std::nullopt;
    return negative ? u'-' + number.text : number.text;
  }

  // A number literal as SQLite is to read it: as the double nearest its digits, which is what a column stores from
  // the same text. SQLite reads some decimals with a fraction one unit in the last place off, dividing in extended
  // precision and rounding twice; such a literal is written as its digits divided by a power of ten, both held
  // exactly, whose division rounds once. A whole number, and one past 2^53 in its digits or 10^22 in its power, keeps
  // its text.
  static QString numberLiteral(const QString& written) {
    const QByteArray latin1 = written.toLatin1();
    const std::optional<Engine::Decimal> d =
        Engine::Decimal::parse(std::string_view(latin1.constData(), size_t(latin1.size())));
    if (!d || d->isWhole() || d->digits.size() > 16) return written;
    const qint64 digits = QByteArray::fromStdString(d->digits).toLongLong();
    const int places = int(d->digits.size()) - d->exponent;
    if (digits > (qint64(1) << 53) || places > 22) return written;
    return u'(' + QString::number(digits) + QStringLiteral(" / 1e") + QString::number(places) + u')';
  }

  // Every value an INSERT or UPDATE stores becomes what the column's declared type holds, or the server's
  // refusal (StoredValue.h): SQLite would keep any value whole.
  QString stored(const QString& table, const QString& column, const QString& value) const {
    const std::optional<QString> type = m_schema.columnType(table, column);
    if (!type) return value;
    const QString name = quote(table) + u'.' + quote(column.toUpper());
    return QStringLiteral("romo_store(") + value + QStringLiteral(", ") + sqlLiteral(*type, Dialect::Oracle) +
           QStringLiteral(", ") + sqlLiteral(name, Dialect::Oracle) + u')';
  }

  void declare(const TableRef& r) {
    switch (r.kind) {
      // Typing a view's or derived table's columns opens scopes of its own: the entry goes into this one after.
      case TableRef::Kind::Table: {
        const QString table = m_schema.resolveTable(r.names);
        const TypedColumns* columns = viewColumns(table);
        m_scopes.back().push_back({r.alias.isEmpty() ? table : r.alias, table, columns});
        break;
      }
      case TableRef::Kind::Derived: {
        const TypedColumns* columns = &selectedColumns(*r.subquery);
        m_scopes.back().push_back({r.alias, QString(), columns});
        break;
      }
      case TableRef::Kind::Join:
        declare(*r.left);
        declare(*r.right);
        break;
    }
  }

  QString select(Select& s) {
    if (m_dialect == Dialect::Oracle) {
      rewriteOuterJoins(s, m_schema);
      // The rewriting frees nodes and makes new ones, which may take a freed node's address.
      m_kinds.clear();
      m_numericTypes.clear();
      m_guardedValues.clear();
    }
    m_scopes.push_back({});
    for (const TableRefPtr& r : s.from) declare(*r);
    QString sql = QStringLiteral("SELECT ");
    const bool distinctGroups = distinctTexts(s);
    if (s.distinct && !distinctGroups) sql += QStringLiteral("DISTINCT ");
    QStringList items;
    // The items of an INSERT's SELECT, one for each column while no star stands among them, carry the exact
    // arithmetic of the columns they are stored in; a nested SELECT's do not.
    const std::vector<bool> exactItems = std::exchange(m_exactItems, {});
    const bool starred = std::any_of(s.items.begin(), s.items.end(),
                                     [](const SelectItem& item) { return item.expr->kind == Expr::Kind::Star; });
    for (size_t i = 0; i < s.items.size(); ++i) {
      const SelectItem& item = s.items[i];
      m_exactArithmetic = !starred && i < exactItems.size() && exactItems[i];
      QString text = expr(*item.expr);
      m_exactArithmetic = false;
      if (!item.alias.isEmpty()) text += QStringLiteral(" AS ") + quote(item.alias);
      items << text;
    }
    sql += items.join(QStringLiteral(", "));
    if (!s.from.empty()) {
      QStringList from;
      // SQL Server's comma binds looser than JOIN; SQLite reads both left to right, so chains keep brackets.
      for (const TableRefPtr& r : s.from) from << tableRef(*r, s.from.size() > 1);
      sql += QStringLiteral(" FROM ") + from.join(QStringLiteral(", "));
    }
    const QString where = s.where ? expr(*s.where) : QString();
    if (const std::optional<FirstRows> first = firstRows(s, where)) {
      sql = QStringLiteral("WITH romo_bound(lo, hi) AS (") + first->bound + QStringLiteral(") ") + sql +
            QStringLiteral(" WHERE ") +
            (where.isEmpty() ? first->condition : u'(' + where + QStringLiteral(") AND ") + first->condition);
    } else if (s.where) {
      sql += QStringLiteral(" WHERE ") + where;
    }
    if (!s.groupBy.empty() || distinctGroups) {
      QStringList group;
      for (const ExprPtr& g : s.groupBy) group << grouped(*g, s);
      // By the items' numbers: an item that is a number would name an item.
      for (size_t i = 0; distinctGroups && i < s.items.size(); ++i) {
        const QString number = QString::number(i + 1);
        group << (kindOf(*s.items[i].expr) == ValueKind::Text ? number + QStringLiteral(" COLLATE ") + textCollation()
                                                              : number);
      }
      sql += QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", "));
    }
    if (s.having) sql += QStringLiteral(" HAVING ") + expr(*s.having);
    if (!s.orderBy.empty()) {
      QStringList order;
      for (const OrderItem& o : s.orderBy) {
        QString text = ordered(*o.expr, s) + (o.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        // Oracle sorts nulls as the largest value.
        if (m_dialect == Dialect::Oracle) text += o.descending ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
        order << text;
      }
      sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    if (s.top) sql += QStringLiteral(" LIMIT ") + expr(*s.top);
    m_scopes.pop_back();
    return sql;
  }

  QString tableRef(const TableRef& r, bool nested) {
    switch (r.kind) {
      case TableRef::Kind::Table: {
        QString text = quote(m_schema.resolveTable(r.names));
        if (!r.alias.isEmpty()) text += QStringLiteral(" AS ") + quote(r.alias);
        return text;
      }
      case TableRef::Kind::Derived: {
        QString text = u'(' + select(*r.subquery) + u')';
        if (!r.alias.isEmpty()) text += QStringLiteral(" AS ") + quote(r.alias);
        return text;
      }
      case TableRef::Kind::Join:
        break;
    }
    static const char* const names[] = {" INNER JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " CROSS JOIN ", ", "};
    QString text = tableRef(*r.left, false) + QLatin1String(names[int(r.joinType)]) + tableRef(*r.right, true);
    if (r.on) text += QStringLiteral(" ON ") + expr(*r.on);
    return nested ? u'(' + text + u')' : text;
  }

  // The columns a SELECT hands on, typed in its own scope: a derived table's, worked out once for each.
  const TypedColumns& selectedColumns(const Select& s) {
    const auto known = m_selected.find(&s);
    if (known != m_selected.end()) return known->second;
    m_scopes.push_back({});
    for (const TableRefPtr& r : s.from) declare(*r);
    TypedColumns columns;
    for (const SelectItem& item : s.items) {
      const Expr& value = unbracketed(*item.expr);
      if (value.kind == Expr::Kind::Star) {
        for (const Entry& e : m_scopes.back()) {
          if (value.names.isEmpty() || names(e, value.names)) columnsOf(e, columns);
        }
        continue;
      }
      // A column keeps its name as SQLite names it: an item without an alias that is no column has none to use.
      const QString name = !item.alias.isEmpty() || value.kind != Expr::Kind::Column ? item.alias : value.names.last();
      // A collation written on the item goes with the column in SQLite, which the rule of texts would override.
      const ValueKind kind = hasCollation(value) ? ValueKind::Unknown : kindOf(value);
      const NumericType number = numericType(value);
      // What is neither a known kind nor a number (a function of SQLite's own) stays a number of a type unknown.
      columns.push_back({name, kind,
                         kind == ValueKind::Unknown && number.kind == NumericType::Kind::Other ? NumericType() : number,
                         dateTypeOf(value)});
    }
    m_scopes.pop_back();
    return m_selected.emplace(&s, std::move(columns)).first->second;
  }

  // The columns of a view, typed from the SELECT the file holds for it; nothing for a table, and for a view
  // whose SELECT the translator does not read (SQLite's own SQL, a view over itself), whose declared types stand.
  const TypedColumns* viewColumns(const QString& table) {
    const auto known = m_views.find(table);
    if (known != m_views.end()) return known->second.typed ? &known->second.columns : nullptr;
    const std::optional<QString> definition = m_schema.viewDefinition(table);
    if (!definition) return nullptr;
    TypedView& view = m_views[table];
    const size_t scopes = m_scopes.size();
    try {
      view.definition = parseView(*definition);
      TypedColumns columns = selectedColumns(*view.definition.select);
      for (qsizetype i = 0; i < view.definition.columns.size() && size_t(i) < columns.size(); ++i) {
        columns[size_t(i)].name = view.definition.columns[i];
      }
      view.columns = std::move(columns);
      view.typed = true;
    } catch (const SyntaxError&) {
      m_scopes.resize(scopes);
    } catch (const UnknownTable&) {
      m_scopes.resize(scopes);
    }
    return view.typed ? &view.columns : nullptr;
  }

  // Whether a column qualifier (T, or OWNER.T and db.owner.T, which name the file's table) names the entry.
  bool names(const Entry& e, const QStringList& qualifier) const {
    if (qualifier.size() == 1) return e.name.compare(qualifier[0], Qt::CaseInsensitive) == 0;
    return !e.table.isEmpty() && e.table == m_schema.resolveTable(qualifier);
  }

  void columnsOf(const Entry& e, TypedColumns& into) const {
    if (e.columns) {
      into.insert(into.end(), e.columns->begin(), e.columns->end());
      return;
    }
    for (const QString& name : m_schema.columnNames(e.table)) {
      if (const std::optional<TypedColumn> c = tableColumn(e.table, name)) into.push_back(*c);
    }
  }

  // A table's column typed for a star, as kindOf, numericType and dateTypeOf type it by its declared type.
  std::optional<TypedColumn> tableColumn(const QString& table, const QString& column) const {
    const std::optional<QString> declared = m_schema.columnType(table, column);
    if (!declared) return std::nullopt;
    return TypedColumn{column, kindOfDeclaredType(*declared),
                       NumericType::declared(m_schema.storedType(table, column, m_dialect), m_dialect), declared};
  }

  // Where a column's name leads: to a table or view, whose declared type types it, or to what a derived table or a
  // view selects.
  struct ColumnSource {
    QString table;
    const TypedColumn* selected = nullptr;
  };

  // A column of the entry: what a derived table or view selects under that name, or else a table's or view's
  // column of the file.
  std::optional<ColumnSource> sourceIn(const Entry& e, const QString& column) const {
    if (e.columns) {
      for (const TypedColumn& c : *e.columns) {
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return ColumnSource{e.table, &c};
      }
    }
    if (!e.table.isEmpty() && m_schema.columnType(e.table, column)) return ColumnSource{e.table};
    return std::nullopt;
  }

  // The source of a column from the innermost scope that holds it; nothing for a name that no scope holds.
  std::optional<ColumnSource> sourceOf(const Expr& column) const {
    const QString& name = column.names.last();
    if (column.names.size() > 1) {
      const QStringList qualifier = column.names.mid(0, column.names.size() - 1);
      for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
        for (const Entry& e : *scope) {
          if (names(e, qualifier)) return sourceIn(e, name);
        }
      }
      if (qualifier.size() == 1) return std::nullopt;
      return ColumnSource{m_schema.resolveTable(qualifier)};
    }
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
      for (const Entry& e : *scope) {
        if (std::optional<ColumnSource> source = sourceIn(e, name)) return source;
      }
    }
    return std::nullopt;
  }

  bool isSysdate(const Expr& e) const {
    return m_dialect == Dialect::Oracle && e.kind == Expr::Kind::Column && e.names.size() == 1 &&
           e.names[0].compare(QLatin1String("SYSDATE"), Qt::CaseInsensitive) == 0 && !sourceOf(e);
  }

  // A value's kind and type are worked out once for each node of a statement: an operand's would be again at every
  // operation above it, and a chain's cost would grow with the cube of its length.
  ValueKind kindOf(const Expr& e) const {
    return remembered(m_kinds, e, [this](const Expr& x) { return workedOutKind(x); });
  }

  NumericType numericType(const Expr& e) const {
    return remembered(m_numericTypes, e, [this](const Expr& x) { return workedOutType(x); });
  }

  // What workOut gives for the node, worked out at its first question and remembered by the node's address.
  template <typename Value, typename WorkOut>
  static Value remembered(std::unordered_map<const Expr*, Value>& known, const Expr& e, WorkOut workOut) {
    const auto found = known.find(&e);
    if (found != known.end()) return found->second;
    const Value value = workOut(e);
    known.emplace(&e, value);
    return value;
  }

  ValueKind workedOutKind(const Expr& e) const {
    switch (e.kind) {
      case Expr::Kind::String:
        return ValueKind::Text;
      case Expr::Kind::Number:
        return ValueKind::Number;
      case Expr::Kind::Column: {
        if (isSysdate(e)) return ValueKind::DateTime;
        const std::optional<ColumnSource> source = sourceOf(e);
        if (!source) return ValueKind::Unknown;
        if (source->selected) return source->selected->kind;
        const std::optional<QString> type = m_schema.columnType(source->table, e.names.last());
        return type ? kindOfDeclaredType(*type) : ValueKind::Unknown;
      }
      case Expr::Kind::Cast:
      case Expr::Kind::Convert:
        if (isTextType(e.typeName)) return ValueKind::Text;
        if (isDateType(e.typeName)) return ValueKind::DateTime;
        return ValueKind::Number;
      case Expr::Kind::Binary:
        if (e.text == u"||") return ValueKind::Text;
        if (e.text == u"+") {
          if (joinsTexts(e)) return ValueKind::Text;
          const ValueKind a = kindOf(*e.args[0]);
          const ValueKind b = kindOf(*e.args[1]);
          if (a == ValueKind::DateTime || b == ValueKind::DateTime) return ValueKind::DateTime;
          return ValueKind::Number;
        }
        if (e.text == u"-" || e.text == u"*" || e.text == u"/" || e.text == u"%") return ValueKind::Number;
        return ValueKind::Unknown;
      case Expr::Kind::Unary:
        return e.text == u"-" ? ValueKind::Number : ValueKind::Unknown;
      case Expr::Kind::Paren:
      case Expr::Kind::Collate:
        return kindOf(*e.args[0]);
      case Expr::Kind::Case: {
        for (size_t i = 2; i < e.args.size(); i += 2) {
          const ValueKind k = kindOf(*e.args[i]);
          if (k != ValueKind::Unknown) return k;
        }
        return e.elseValue ? kindOf(*e.elseValue) : ValueKind::Unknown;
      }
      case Expr::Kind::Function:
        return functionKind(e);
      default:
        return ValueKind::Unknown;
    }
  }

  // Whether + joins texts: on SQL Server when a side is a text, unless the other is a number, to whose type the text
  // converts. Oracle's + always adds.
  bool joinsTexts(const Expr& e) const {
    if (m_dialect != Dialect::SqlServer || e.kind != Expr::Kind::Binary || e.text != u"+") return false;
    const ValueKind a = kindOf(*e.args[0]);
    const ValueKind b = kindOf(*e.args[1]);
    return (a == ValueKind::Text || b == ValueKind::Text) && a != ValueKind::Number && b != ValueKind::Number;
  }

  // SQL Server's integer type of an expression: an integer literal within int's range (a longer one is a decimal
  // there), an integer column or CAST, and what only combines them, as the widest of them; None for any other.
  // Values whose type is unknown (a scalar subquery's) count as decimals.
  using IntegerType = NumericType::Integer;

  IntegerType integerType(const Expr& e) const { return numericType(e).integer; }

  // The servers' type of a number (NumericType.h), from the declared types of columns and CASTs and the digits of
  // literals.
  NumericType workedOutType(const Expr& e) const {
    switch (e.kind) {
      case Expr::Kind::Number:
        return NumericType::literal(e.text, m_dialect);
      case Expr::Kind::Null:
        return NumericType::null();
      case Expr::Kind::Column: {
        if (isSysdate(e)) return NumericType::other();
        const std::optional<ColumnSource> source = sourceOf(e);
        if (!source) return {};
        if (source->selected) return source->selected->number;
        return NumericType::declared(m_schema.storedType(source->table, e.names.last(), m_dialect), m_dialect);
      }
      case Expr::Kind::Cast:
      case Expr::Kind::Convert:
        return NumericType::declared(Engine::ColumnType::parse(writtenType(e), m_dialect), m_dialect);
      case Expr::Kind::Unary:
        return e.text == u"NOT" ? NumericType::other() : numericType(*e.args[0]);
      case Expr::Kind::Paren:
      case Expr::Kind::Collate:
        return numericType(*e.args[0]);
      case Expr::Kind::Binary: {
        const QString& op = e.text;
        if (op != u"+" && op != u"-" && op != u"*" && op != u"/" && op != u"%") return NumericType::other();
        if (joinsTexts(e)) return NumericType::other();
        return NumericType::arithmetic(op[0], operandType(*e.args[0], *e.args[1]),
                                       operandType(*e.args[1], *e.args[0]), m_dialect);
      }
      case Expr::Kind::Case: {
        NumericType t = NumericType::null();
        for (size_t i = 2; i < e.args.size(); i += 2) t = NumericType::common(t, resultType(*e.args[i]));
        return e.elseValue ? NumericType::common(t, resultType(*e.elseValue)) : t;
      }
      case Expr::Kind::Function:
        return functionType(e);
      case Expr::Kind::Subquery:
        return {};
      default:
        return NumericType::other();
    }
  }

  // The type of an operand of + - * / %, a text as it converts: on Oracle to a NUMBER; on SQL Server to the other
  // operand's type, the type of lower precedence converting to the higher one's.
  NumericType operandType(const Expr& x, const Expr& other) const {
    const ValueKind k = kindOf(x);
    if (k == ValueKind::Number || k == ValueKind::Unknown) return numericType(x);
    if (k != ValueKind::Text) return NumericType::other();
    if (m_dialect == Dialect::Oracle) {
      return NumericType::declared(Engine::ColumnType::parse(u"NUMBER", m_dialect), m_dialect);
    }
    const ValueKind o = kindOf(other);
    return o == ValueKind::Number || o == ValueKind::Unknown ? numericType(other) : NumericType::other();
  }

  NumericType functionType(const Expr& e) const {
    const QString f = e.text.toLower();
    if (f == u"count" || f == u"len" || f == u"charindex" || f == u"datalength" || f == u"length" || f == u"instr") {
      return NumericType::declared(Engine::ColumnType::parse(u"INT", m_dialect), m_dialect);
    }
    if (f == u"to_number") return NumericType::declared(Engine::ColumnType::parse(u"NUMBER", m_dialect), m_dialect);
    if (e.args.empty()) return NumericType::other();
    if (f == u"round" || f == u"abs" || f == u"min" || f == u"max") return numericType(*e.args[0]);
    if (f == u"sum") return numericType(*e.args[0]).sum();
    if (f == u"avg") return numericType(*e.args[0]).average();
    // SQL Server's ISNULL gives its first argument's type.
    if (f == u"isnull") {
      const NumericType first = resultType(*e.args[0]);
      return first.kind == NumericType::Kind::Null && e.args.size() > 1 ? resultType(*e.args[1]) : first;
    }
    NumericType t = NumericType::null();
    if (f == u"nvl" || f == u"ifnull" || f == u"coalesce") {
      for (const ExprPtr& a : e.args) t = NumericType::common(t, resultType(*a));
      return t;
    }
    if (f == u"decode") {
      for (size_t i = 0; i < e.args.size(); ++i) {
        if (carriesExactArgument(e, i)) t = NumericType::common(t, numericType(*e.args[i]));
      }
      return t;
    }
    return NumericType::other();
  }

  // The type of a result that a CASE, ISNULL or COALESCE hands on. A whole literal there is what SQL Server types
  // it, an int, which a decimal operation takes as decimal(10,0); only as an operand of its own do its digits give
  // its precision (1.0/3 divides by a decimal(1,0)).
  NumericType resultType(const Expr& e) const {
    const NumericType t = numericType(e);
    const Expr& value = unbracketed(e);
    const bool sign = value.kind == Expr::Kind::Unary && value.text != u"NOT";
    if (t.integer != IntegerType::Int || unbracketed(sign ? *value.args[0] : value).kind != Expr::Kind::Number) {
      return t;
    }
    return NumericType::declared(Engine::ColumnType::parse(u"INT", m_dialect), m_dialect);
  }

  bool isWholeNumber(const Expr& e) const { return integerType(e) != IntegerType::None; }

  ValueKind functionKind(const Expr& e) const {
    const QString f = e.text.toLower();
    static const QStringList text = {"substring", "substr",  "left",    "right", "ltrim", "rtrim", "trim", "upper",
                                     "lower",     "replace", "to_char", "space", "str",   "chr",   "char"};
    static const QStringList number = {"len", "charindex", "count", "length", "instr", "to_number",
                                       "abs", "round",     "sum",   "avg"};
    if (f == u"getdate" || f == u"to_date" || f == u"sysdate") return ValueKind::DateTime;
    if (text.contains(f)) return ValueKind::Text;
    if (number.contains(f)) return ValueKind::Number;
    if (f == u"decode" && e.args.size() >= 3) return kindOf(*e.args[2]);
    if (f == u"isnull" || f == u"nvl" || f == u"ifnull" || f == u"coalesce" || f == u"max" || f == u"min") {
      for (const ExprPtr& a : e.args) {
        const ValueKind k = kindOf(*a);
        if (k != ValueKind::Unknown) return k;
      }
    }
    return ValueKind::Unknown;
  }

  // The functions that hand on a value of their arguments as it is, or round it: an exact value passes through them.
  static bool passesExactValue(const Expr& function) {
    static const QStringList names = {"round", "nvl", "isnull", "coalesce", "ifnull", "decode"};
    return names.contains(function.text.toLower());
  }

  // Whether argument i of such a function carries an exact value on: the value ROUND rounds, each value of NVL,
  // ISNULL and COALESCE, and the results of DECODE (its expression and search values are only compared).
  static bool carriesExactArgument(const Expr& function, size_t i) {
    const QString name = function.text.toLower();
    if (name == u"round") return i == 0;
    if (name != u"decode") return passesExactValue(function);
    const size_t count = function.args.size();
    return (i >= 2 && i % 2 == 0) || (i + 1 == count && count % 2 == 0);
  }

  // An expression whose value an exact column stores through exact arithmetic: the arithmetic itself, its
  // brackets, a sign, the results of a CASE and DECODE, the values of NVL, ISNULL and COALESCE and the value ROUND
  // rounds. A text's + and a date's arithmetic stay SQLite's, as does that of doubles.
  bool carriesExactValue(const Expr& e) const {
    switch (e.kind) {
      case Expr::Kind::Number:
      case Expr::Kind::Paren:
      case Expr::Kind::Case:
        return true;
      case Expr::Kind::Unary:
        return e.text == u"-";
      case Expr::Kind::Function:
        return passesExactValue(e);
      case Expr::Kind::Binary:
        return exactRule(e).has_value();
      default:
        return false;
    }
  }

  // The expression printed outside the exact arithmetic of a stored value: a condition, an argument, an operand
  // of anything else.
  QString plain(const Expr& e) {
    const bool kept = std::exchange(m_exactArithmetic, false);
    QString text = expr(e);
    m_exactArithmetic = kept;
    return text;
  }

  // The ResultRule code (ExactNumber.h) of an operation that the servers work out on exact numbers: + - * / and
  // SQL Server's %, over decimal and integer types and numbers of a type unknown; nothing for any other (texts,
  // dates, doubles), which SQLite works out.
  std::optional<int> exactRule(const Expr& e) const {
    const QString& op = e.text;
    const bool remainder = op == u"%" && m_dialect == Dialect::SqlServer;
    if (op != u"+" && op != u"-" && op != u"*" && op != u"/" && !remainder) return std::nullopt;
    const NumericType t = numericType(e);
    if (!t.exact()) return std::nullopt;
    return t.resultRule(m_dialect).code();
  }

  // An operand of exact arithmetic: a literal with more digits than a double holds as the text of its digits.
  QString exactOperand(const Expr& e) {
    if (const std::optional<QString> exact = exactNumber(e)) return sqlLiteral(*exact, Dialect::Oracle);
    return expr(e);
  }

  // A sign before a value an exact column stores is worked out exactly too, as 0 - x, and so is one before a SQL
  // Server int or bigint in any value.
  bool exactNegation(const Expr& e) const {
    if (e.kind != Expr::Kind::Unary || e.text != u"-" || unbracketed(*e.args[0]).kind == Expr::Kind::Number) {
      return false;
    }
    // SQL Server's int and bigint refuse the negation of their smallest value, as the exact arithmetic does.
    return m_exactArithmetic || (m_dialect == Dialect::SqlServer && isWholeNumber(*e.args[0]));
  }

  // Operands past what one call takes (SQLite's parser holds few nested calls, a call 127 arguments) in calls of
  // the function over as many as one takes, and those again, until one call takes them all.
  static QStringList grouped(const QString& function, QStringList operands) {
    while (operands.size() > Engine::kExactCallOperands) {
      QStringList groups;
      for (qsizetype i = 0; i < operands.size(); i += Engine::kExactCallOperands) {
        groups << function + u'(' + operands.mid(i, Engine::kExactCallOperands).join(QStringLiteral(", ")) + u')';
      }
      operands = std::move(groups);
    }
    return operands;
  }

  // Oracle's || of any length, brackets aside, as one call that joins its operands in order.
  void addConcatOperands(const Expr& e, QStringList& operands) {
    const Expr& u = unbracketed(e);
    if (u.kind == Expr::Kind::Binary && u.text == u"||") {
      addConcatOperands(*u.args[0], operands);
      addConcatOperands(*u.args[1], operands);
      return;
    }
    operands << expr(e);
  }
  QString oracleConcatenation(const Expr& e) {
    QStringList operands;
    addConcatOperands(e, operands);
    const QString function = QStringLiteral("romo_concat");
    return function + u'(' + grouped(function, std::move(operands)).join(QStringLiteral(", ")) + u')';
  }

  // The exact arithmetic of e and of every operation under it, brackets aside, as one call of a program
  // (ExactProgram.h) over the operands; packs of operands where there are more than a call takes. In a query the
  // result is the double nearest the exact one; a value a statement stores raises at a zero divisor, row by row,
  // and one an exact column stores hands on its digits (SqlFunctions.cpp).
  QString exactArithmetic(const Expr& e) {
    Engine::ExactProgram program;
    QStringList operands;
    addExactSteps(e, nullptr, program, operands);
    operands = grouped(QStringLiteral("romo_pack"), std::move(operands));
    const QString mode = !m_storing ? QString() : m_exactArithmetic ? QStringLiteral(", 1") : QStringLiteral(", 0");
    // One operation of two operands, the usual calculated field, is the operation's own function, which works it
    // out with least ado.
    const std::vector<Engine::ExactStep>& steps = program.steps();
    if (steps.size() == 3 && steps[2].kind == Engine::ExactStep::Kind::Operation) {
      static const char* const functions[] = {"romo_add(", "romo_subtract(", "romo_multiply(", "romo_divide(",
                                              "romo_remainder("};
      return QLatin1String(functions[int(steps[2].op)]) + operands[0] + QStringLiteral(", ") + operands[1] +
             QStringLiteral(", ") + QString::number(steps[2].rule.code()) + mode + u')';
    }
    const QString text = sqlLiteral(QString::fromLatin1(program.text()), Dialect::Oracle);
    return (m_storing ? QStringLiteral("romo_exact_store(") : QStringLiteral("romo_exact(")) + text + mode +
           QStringLiteral(", ") + operands.join(QStringLiteral(", ")) + u')';
  }

  // other is the operand e stands beside in its operation, to whose type a text converts; none for the whole and
  // for the value of a sign.
  void addExactSteps(const Expr& e, const Expr* other, Engine::ExactProgram& program, QStringList& operands) {
    const Expr& value = unbracketed(e);
    if (value.kind == Expr::Kind::Binary) {
      if (const std::optional<int> rule = exactRule(value)) {
        const Expr& a = *value.args[0];
        const Expr* divisor = value.text == u"/" && !m_storing ? selfGuardedValue(*value.args[1]) : nullptr;
        const Expr& b = divisor ? *divisor : *value.args[1];
        addExactSteps(a, &b, program, operands);
        addExactSteps(b, &a, program, operands);
        program.addOperation(exactOperation(value.text), Engine::ResultRule::fromCode(*rule));
        return;
      }
    } else if (exactNegation(value)) {
      addExactSteps(*value.args[0], nullptr, program, operands);
      program.addNegation(numericType(*value.args[0]).resultRule(m_dialect));
      return;
    }
    program.addOperand();
    operands << (other ? arithmeticOperand(e, *other, true) : exactOperand(e));
  }

  // The value of a divisor guarded by a test of itself, as the formula's SQL guards each divisor d (SQL Server's
  // CASE t WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE d END, Oracle's decode(t,NULL,NULL,0,NULL,d), t being d with
  // its own divisors guarded); nothing for any other expression. In a query the exact division gives null for a
  // zero or null divisor itself, so such a guard changes no quotient: its value alone is worked out, in the
  // division's own program. Each guard of a nested division would otherwise nest a call and a CASE in SQLite's
  // parser, which ends at about ten.
  const Expr* selfGuardedValue(const Expr& e) const {
    return remembered(m_guardedValues, unbracketed(e), [this](const Expr& x) { return workedOutGuardedValue(x); });
  }

  const Expr* workedOutGuardedValue(const Expr& guard) const {
    const Expr* tested = nullptr;
    const Expr* value = nullptr;
    size_t pairsEnd = 0;  // the search values and their results are args[1, pairsEnd)
    if (guard.kind == Expr::Kind::Case && guard.args[0] && guard.elseValue) {
      tested = guard.args[0].get();
      value = guard.elseValue.get();
      pairsEnd = guard.args.size();
    } else if (m_dialect == Dialect::Oracle && guard.kind == Expr::Kind::Function &&
               guard.text.compare(QLatin1String("decode"), Qt::CaseInsensitive) == 0 && guard.args.size() >= 4 &&
               guard.args.size() % 2 == 0) {
      tested = guard.args.front().get();
      value = guard.args.back().get();
      pairsEnd = guard.args.size() - 1;
    } else {
      return nullptr;
    }
    for (size_t i = 1; i + 1 < pairsEnd; i += 2) {
      const Expr& search = unbracketed(*guard.args[i]);
      const bool zero = search.kind == Expr::Kind::Number &&
                        std::all_of(search.text.begin(), search.text.end(), [](QChar c) { return c == u'0' || c == u'.'; });
      if ((search.kind != Expr::Kind::Null && !zero) || unbracketed(*guard.args[i + 1]).kind != Expr::Kind::Null) {
        return nullptr;
      }
    }
    return sameValue(*tested, *value) ? value : nullptr;
  }

  // Whether two expressions give the same value in a query: the same expression, brackets and the guards of
  // divisors aside.
  bool sameValue(const Expr& a, const Expr& b) const {
    const Expr& x = unbracketed(a);
    const Expr& y = unbracketed(b);
    if (&x == &y) return true;
    if (x.kind != y.kind || x.text != y.text || x.names != y.names || x.typeName != y.typeName ||
        x.typeArgs != y.typeArgs || x.negated != y.negated || x.distinct != y.distinct || x.star != y.star ||
        x.outerMark != y.outerMark || x.subquery || y.subquery || x.args.size() != y.args.size() ||
        bool(x.elseValue) != bool(y.elseValue)) {
      return false;
    }
    for (size_t i = 0; i < x.args.size(); ++i) {
      if (bool(x.args[i]) != bool(y.args[i])) return false;
      if (!x.args[i]) continue;
      if (x.kind == Expr::Kind::Binary && x.text == u"/" && i == 1) {
        const Expr* p = selfGuardedValue(*x.args[i]);
        const Expr* q = selfGuardedValue(*y.args[i]);
        if (!sameValue(p ? *p : *x.args[i], q ? *q : *y.args[i])) return false;
      } else if (!sameValue(*x.args[i], *y.args[i])) {
        return false;
      }
    }
    return !x.elseValue || sameValue(*x.elseValue, *y.elseValue);
  }

  static Engine::Operation exactOperation(const QString& op) {
    if (op == u"+") return Engine::Operation::Add;
    if (op == u"-") return Engine::Operation::Subtract;
    if (op == u"*") return Engine::Operation::Multiply;
    if (op == u"/") return Engine::Operation::Divide;
    return Engine::Operation::Remainder;
  }

  QString expr(const Expr& e) {
    if (m_exactDigits && (e.kind == Expr::Kind::Number || e.kind == Expr::Kind::Unary)) {
      if (const std::optional<QString> exact = exactNumber(e)) return sqlLiteral(*exact, Dialect::Oracle);
    }
    if (m_exactArithmetic && !carriesExactValue(e)) return plain(e);
    switch (e.kind) {
      case Expr::Kind::Number:
        return numberLiteral(e.text);
      case Expr::Kind::String:
        // The same text in SQLite: a string token holds no NUL (tokenize refuses one).
        return sqlLiteral(e.text, m_dialect);
      case Expr::Kind::Null:
        return QStringLiteral("NULL");
      case Expr::Kind::Column:
        return column(e);
      case Expr::Kind::Star:
        return e.names.isEmpty() ? QStringLiteral("*") : qualifier(e) + QStringLiteral(".*");
      case Expr::Kind::Variable:
        throw SyntaxError{QStringLiteral("@@") + e.text, 0};
      case Expr::Kind::Unary:
        // A blank after the sign, so that two signs never read as a comment.
        if (e.text == u"NOT") return QStringLiteral("NOT ") + expr(*e.args[0]);
        if (exactNegation(e)) return exactArithmetic(e);
        return e.text + u' ' + expr(*e.args[0]);
      case Expr::Kind::Binary:
        return binary(e);
      case Expr::Kind::Function:
        return function(e);
      case Expr::Kind::Case: {
        QString text = QStringLiteral("CASE");
        if (e.args[0]) {
          bool texts = false;
          for (size_t i = 1; i + 1 < e.args.size(); i += 2) texts = texts || comparesTexts(*e.args[0], *e.args[i]);
          text += u' ' + (texts ? collate(plain(*e.args[0]), *e.args[0]) : plain(*e.args[0]));
        }
        for (size_t i = 1; i + 1 < e.args.size(); i += 2) {
          text += QStringLiteral(" WHEN ") + plain(*e.args[i]) + QStringLiteral(" THEN ") + expr(*e.args[i + 1]);
        }
        if (e.elseValue) text += QStringLiteral(" ELSE ") + expr(*e.elseValue);
        return text + QStringLiteral(" END");
      }
      case Expr::Kind::Cast:
      case Expr::Kind::Convert:
        return conversion(e);
      case Expr::Kind::Between: {
        if (comparesTexts(*e.args[0], *e.args[1]) || comparesTexts(*e.args[0], *e.args[2])) return textBetween(e);
        const QString keyword = e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ");
        return compared(*e.args[0], *e.args[1]) + keyword + compared(*e.args[1], *e.args[0]) + QStringLiteral(" AND ") +
               compared(*e.args[2], *e.args[0]);
      }
      case Expr::Kind::In: {
        const std::optional<Engine::TextOrder> order = inOrder(e);
        // A value of a kind not known here may be a number, which SQLite compares with a text as a number: it keeps
        // the collation, and SQLite's own IN.
        const bool unknown = kindOf(unbracketed(*e.args[0])) == ValueKind::Unknown;
        if (order && !unknown) return keyedIn(e, *order);
        QString text = (order ? collated(*e.args[0]) : expr(*e.args[0])) +
                       (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("));
        if (e.subquery) return text + select(*e.subquery) + u')';
        QStringList values;
        for (size_t i = 1; i < e.args.size(); ++i) values << compared(*e.args[i], *e.args[0]);
        return text + values.join(QStringLiteral(", ")) + u')';
      }
      case Expr::Kind::IsNull:
        return expr(*e.args[0]) + (e.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
      case Expr::Kind::Like:
        return like(e);
      case Expr::Kind::Exists:
        return QStringLiteral("EXISTS (") + select(*e.subquery) + u')';
      case Expr::Kind::Subquery:
        return u'(' + select(*e.subquery) + u')';
      case Expr::Kind::Collate: {
        return expr(*e.args[0]) + QStringLiteral(" COLLATE ") + QString(Engine::collationName(writtenOrder(e)));
      }
      case Expr::Kind::Paren:
        return u'(' + expr(*e.args[0]) + u')';
    }
    return {};
  }

  QString qualifier(const Expr& e) {
    const QStringList q = e.kind == Expr::Kind::Star ? e.names : e.names.mid(0, e.names.size() - 1);
    if (q.size() == 1) return quote(q[0]);
    return quote(m_schema.resolveTable(q));
  }

  QString column(const Expr& e) {
    if (e.outerMark) throw SyntaxError{QStringLiteral("(+)"), 0};
    if (isSysdate(e)) return QStringLiteral("romo_now()");
    if (e.names.size() == 1) return quote(e.names[0]);
    return qualifier(e) + u'.' + quote(e.names.last());
  }

  // The collation of the dialect's texts (TextCollation.h); a collation named case-insensitive folds cases.
  QString textCollation(bool caseless = false) const {
    return QString(Engine::collationName(Engine::textOrder(m_dialect, caseless)));
  }

  static bool hasCollation(const Expr& e) { return unbracketed(e).kind == Expr::Kind::Collate; }

  // A comparison of two values compares texts when one is a text and the other a text or of a kind not known here
  // (a derived table's column, a subquery, a null).
  bool comparesTexts(const Expr& a, const Expr& b) const {
    const ValueKind x = kindOf(a);
    const ValueKind y = kindOf(b);
    return (x == ValueKind::Text && (y == ValueKind::Text || y == ValueKind::Unknown)) ||
           (y == ValueKind::Text && x == ValueKind::Unknown);
  }

  // The printed expression under the collation of the dialect's texts, unless it carries a collation of its own.
  QString collate(const QString& printed, const Expr& e) const {
    if (hasCollation(e)) return printed;
    const Expr::Kind kind = unbracketed(e).kind;
    const bool term = kind == Expr::Kind::Column || kind == Expr::Kind::String || kind == Expr::Kind::Number;
    return (term ? printed : u'(' + printed + u')') + QStringLiteral(" COLLATE ") + textCollation();
  }
  QString collated(const Expr& e) { return collate(expr(e), e); }

  static bool isLiteral(const Expr& e) { return unbracketed(e).kind == Expr::Kind::String; }
  // A text column of the file's table that an index begins with: a range of it is found through the index. Its
  // table's rows, about, or nothing for any other value.
  std::optional<qint64> indexedText(const Expr& e) const {
    const Expr& column = unbracketed(e);
    if (column.kind != Expr::Kind::Column || kindOf(column) != ValueKind::Text) return std::nullopt;
    const std::optional<ColumnSource> source = sourceOf(column);
    if (!source || source->selected != nullptr || source->table.isEmpty()) return std::nullopt;
    return m_schema.indexedRows(source->table, column.names.last());
  }
  // A join looks a table this small up through an index that SQLite builds for the statement under the order,
  // which costs less than working out the bounds of a range of the file's index for each row.
  static constexpr qint64 SmallTable = 4096;
  bool joinsByRange(const Expr& e) const {
    const std::optional<qint64> rows = indexedText(e);
    return rows && *rows > SmallTable;
  }
  static QString textLiteral(const QByteArray& utf8) { return sqlLiteral(QString::fromUtf8(utf8), Dialect::Oracle); }

  // The bounds of a binary range on the printed column, as conditions that an index of the column serves.
  static QStringList rangeTerms(const QString& column, const Engine::BinaryRange& range, bool from, bool below) {
    QStringList terms;
    if (from && !range.from.isEmpty()) terms << column + QStringLiteral(" >= ") + textLiteral(range.from);
    if (below && range.below) terms << column + QStringLiteral(" < ") + textLiteral(*range.below);
    return terms;
  }

  // The comparison under the order with the range's bounds before it, or alone where they bound nothing.
  static QString withRange(const QStringList& terms, const QString& ruled) {
    if (terms.isEmpty()) return ruled;
    return u'(' + terms.join(QStringLiteral(" AND ")) + QStringLiteral(" AND ") + ruled + u')';
  }

  // A comparison of texts under the order of the dialect's texts. One of an indexed column with a literal, or an
  // equality with an indexed column, goes after the binary range that holds every text it finds (TextRange.h),
  // which the index serves; where binary finds exactly what the order finds, the binary comparison goes alone.
  QString textComparison(const Expr& a, const QString& op, const Expr& b) {
    if (hasCollation(a) || hasCollation(b)) return expr(a) + u' ' + op + u' ' + expr(b);
    const QString ruled = collated(a) + u' ' + op + u' ' + expr(b);
    if (op == u"<>") return ruled;
    const Engine::TextOrder order = Engine::textOrder(m_dialect);
    if (isLiteral(a) || isLiteral(b)) {
      const bool literalFirst = isLiteral(a);
      const QByteArray text = unbracketed(literalFirst ? a : b).text.toUtf8();
      const Engine::BinaryRange range = op == u"=" ? Engine::equalRange(text, order) : Engine::orderRange(text, order);
      if (range.exact) return expr(a) + u' ' + op + u' ' + expr(b);
      const Expr& other = literalFirst ? b : a;
      if (!indexedText(other)) return ruled;
      // Which side of the literal the column's texts lie on.
      const bool before = op.startsWith(literalFirst ? u'>' : u'<');
      const bool after = op.startsWith(literalFirst ? u'<' : u'>');
      return withRange(rangeTerms(expr(other), range, !before, !after), ruled);
    }
    if (op != u"=" || kindOf(a) != ValueKind::Text || kindOf(b) != ValueKind::Text) return ruled;
    // An indexed side of a large table is bounded by the other, whichever table SQLite looks up; the comparison
    // under the order itself is then kept from the planner, which would build an index of its own for it in place
    // of the file's.
    const QString x = expr(a);
    const QString y = expr(b);
    const QString from = QString(Engine::rangeFromName(order));
    const QString below = QString(Engine::rangeBelowName(order));
    QStringList terms;
    const auto bound = [&](const QString& column, const QString& value) {
      terms << column + QStringLiteral(" >= ") + from + u'(' + value + u')'
            << column + QStringLiteral(" < ") + below + u'(' + value + u')';
    };
    if (joinsByRange(a)) bound(x, y);
    if (joinsByRange(b)) bound(y, x);
    if (terms.isEmpty()) return ruled;
    return withRange(terms, u'+' + x + QStringLiteral(" COLLATE ") + textCollation() + QStringLiteral(" = +") + y);
  }

  // A BETWEEN of texts under the order: literal bounds on a column go after their binary range.
  QString textBetween(const Expr& e) {
    const QString keyword = e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ");
    const auto written = [&](const QString& value) -> QString {
      return value + keyword + expr(*e.args[1]) + QStringLiteral(" AND ") + expr(*e.args[2]);
    };
    if (std::any_of(e.args.begin(), e.args.end(), [](const ExprPtr& a) { return hasCollation(*a); })) {
      return written(expr(*e.args[0]));
    }
    const QString ruled = written(collated(*e.args[0]));
    if (e.negated) return ruled;
    const Engine::TextOrder order = Engine::textOrder(m_dialect);
    std::optional<Engine::BinaryRange> low;
    std::optional<Engine::BinaryRange> high;
    if (isLiteral(*e.args[1])) low = Engine::orderRange(unbracketed(*e.args[1]).text.toUtf8(), order);
    if (isLiteral(*e.args[2])) high = Engine::orderRange(unbracketed(*e.args[2]).text.toUtf8(), order);
    if (low && high && low->exact && high->exact) return written(expr(*e.args[0]));
    if (!indexedText(*e.args[0])) return ruled;
    const QString column = expr(*e.args[0]);
    QStringList terms;
    if (low) terms << rangeTerms(column, *low, true, false);
    if (high) terms << rangeTerms(column, *high, false, true);
    return withRange(terms, ruled);
  }

  // The order under which an IN compares texts: a collation written on its value's, else the dialect's where the
  // value is a text, or a list holds a text beside a value of a kind not known here; none for one of another kind,
  // or on Oracle against literals alone that hold neither form of a character, which binary finds as they are.
  std::optional<Engine::TextOrder> inOrder(const Expr& e) const {
    const Expr& value = unbracketed(*e.args[0]);
    if (value.kind == Expr::Kind::Collate) return writtenOrder(value);
    const auto written = [](const ExprPtr& a) { return hasCollation(*a); };
    if (std::any_of(e.args.begin() + 1, e.args.end(), written)) return std::nullopt;
    const Engine::TextOrder order = Engine::textOrder(m_dialect);
    if (e.subquery) return kindOf(value) == ValueKind::Text ? std::optional(order) : std::nullopt;
    bool texts = false;
    bool exact = !order.blankPadded;
    for (size_t i = 1; i < e.args.size(); ++i) {
      texts = texts || comparesTexts(value, *e.args[i]);
      exact = exact && isLiteral(*e.args[i]) &&
              Engine::equalRange(unbracketed(*e.args[i]).text.toUtf8(), order).exact;
    }
    return texts && !exact ? std::optional(order) : std::nullopt;
  }

  // An IN of texts compares their sort keys, which are equal exactly where the order finds the texts equal: SQLite
  // would keep the values under the collation in an index of its own, whose b-tree takes two equal values of
  // different lengths for a damaged page. A value that is no text is compared as the text SQLite would make of
  // it. A list of literals on an indexed column goes after their binary ranges, which the index serves.
  QString keyedIn(const Expr& e, Engine::TextOrder order) {
    const QString key = QString(Engine::sortKeyName(order));
    const Expr& value = withoutCollation(unbracketed(*e.args[0]));
    const QString column = expr(value);
    QString text = key + u'(' + column + (e.negated ? QStringLiteral(") NOT IN (") : QStringLiteral(") IN ("));
    if (e.subquery) {
      return text + QStringLiteral("WITH romo_in(v) AS (") + select(*e.subquery) + QStringLiteral(") SELECT ") + key +
             QStringLiteral("(CAST(v AS TEXT)) FROM romo_in)");
    }
    QStringList keys;
    for (size_t i = 1; i < e.args.size(); ++i) {
      const Expr& item = *e.args[i];
      if (isLiteral(item)) {
        keys << QStringLiteral("X'") +
                    QString::fromLatin1(Engine::sortKey(unbracketed(item).text.toUtf8(), order).toHex()) + u'\'';
      } else {
        keys << key + u'(' + (kindOf(item) == ValueKind::Text ? expr(item)
                                                              : QStringLiteral("CAST(") + compared(item, value) +
                                                                    QStringLiteral(" AS TEXT)")) +
                    u')';
      }
    }
    text += keys.join(QStringLiteral(", ")) + u')';
    if (e.negated || order.caseless || !indexedText(value)) return text;
    QStringList ranges;
    for (size_t i = 1; i < e.args.size(); ++i) {
      if (!isLiteral(*e.args[i])) return text;
      const Engine::BinaryRange range = Engine::equalRange(unbracketed(*e.args[i]).text.toUtf8(), order);
      if (range.exact) {
        ranges << column + QStringLiteral(" = ") + expr(*e.args[i]);
        continue;
      }
      const QStringList terms = rangeTerms(column, range, true, true);
      if (terms.isEmpty()) return text;
      ranges << u'(' + terms.join(QStringLiteral(" AND ")) + u')';
    }
    return QStringLiteral("((") + ranges.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ") + text + u')';
  }

  // The item that ORDER BY 2 or GROUP BY 2 stands for, or an item's alias; with aliasFirst an alias wins over a
  // column of its name, as in an ORDER BY. The expression itself otherwise.
  const Expr& namedItem(const Expr& e, const Select& s, bool aliasFirst) const {
    const Expr& value = unbracketed(e);
    if (value.kind == Expr::Kind::Number) {
      bool ok = false;
      const int n = value.text.toInt(&ok);
      // A star before it stands for columns of its own.
      const auto star = [](const SelectItem& i) { return i.expr->kind == Expr::Kind::Star; };
      if (ok && n >= 1 && size_t(n) <= s.items.size() && std::none_of(s.items.begin(), s.items.begin() + n, star)) {
        return *s.items[size_t(n) - 1].expr;
      }
    } else if (value.kind == Expr::Kind::Column && value.names.size() == 1 &&
               (aliasFirst || kindOf(value) == ValueKind::Unknown)) {
      for (const SelectItem& i : s.items) {
        if (i.alias.compare(value.names[0], Qt::CaseInsensitive) == 0) return *i.expr;
      }
    }
    return e;
  }

  // What a query is grouped by, under the order of texts when it is a text.
  QString grouped(const Expr& e, const Select& s) {
    return kindOf(namedItem(e, s, false)) == ValueKind::Text ? collate(expr(e), e) : expr(e);
  }

  // What a query is ordered by. A text goes by its sort key, worked out once for each row where a collation would
  // be called at each comparison of the sort; the key is taken of the item that ORDER BY 2 or an alias stands for,
  // which SQLite would not find inside a function. A written collation is kept. A position among a star's columns
  // takes the collation, which SQLite applies between texts alone.
  QString ordered(const Expr& e, const Select& s) {
    const Expr& item = namedItem(e, s, true);
    if (&item == &e && unbracketed(e).kind == Expr::Kind::Number) return collate(expr(e), e);
    if (kindOf(item) != ValueKind::Text) return expr(e);
    if (hasCollation(e) || hasCollation(item)) return collate(expr(e), e);
    return QString(Engine::sortKeyName(Engine::textOrder(m_dialect))) + u'(' + expr(item) + u')';
  }

  // The first rows of a query of one table by an indexed text column (TOP n ... ORDER BY the column) lie in a binary
  // range of the column, which its index serves. The first n texts the query finds in the column's binary order
  // (through the index) have a greatest under the order, v; the first n rows under the order come at or before v,
  // as those n rows do, and so lie below orderRange(v)'s below (TextRange.h); and none of the query's texts lies
  // before the first of the n in binary. Descending, the last n texts and their least bound the range from below,
  // and the last of them from above. The nulls are kept: they come first in one direction, and in the other follow
  // when fewer than n texts are found. Where v begins with a character that is no printable ASCII there is no bound,
  // and every row is read in the table's own order (rowid from the smallest), which costs less than through the index.
  struct FirstRows {
    QString bound;      // the SELECT that works the range out once, as romo_bound's columns lo and hi
    QString condition;  // the rows within it
  };
  std::optional<FirstRows> firstRows(const Select& s, const QString& where) {
    if (!s.top || s.orderBy.empty() || s.distinct || !s.groupBy.empty() || s.having || s.from.size() != 1 ||
        s.from[0]->kind != TableRef::Kind::Table ||
        std::any_of(s.items.begin(), s.items.end(), [](const SelectItem& i) { return aggregates(*i.expr); })) {
      return std::nullopt;
    }
    const OrderItem& by = s.orderBy.front();
    const Expr& item = unbracketed(namedItem(*by.expr, s, true));
    if (hasCollation(*by.expr) || item.kind != Expr::Kind::Column || !ownColumn(item) || !indexedText(item)) {
      return std::nullopt;
    }
    const Engine::TextOrder order = Engine::textOrder(m_dialect);
    const QString column = expr(item);
    const QString found = QStringLiteral("SELECT ") + column + QStringLiteral(" AS romo_text FROM ") +
                          tableRef(*s.from.front(), false) + QStringLiteral(" WHERE ") +
                          (where.isEmpty() ? QString() : u'(' + where + QStringLiteral(") AND ")) + column +
                          QStringLiteral(" IS NOT NULL ORDER BY ") + column +
                          (by.descending ? QStringLiteral(" DESC LIMIT ") : QStringLiteral(" LIMIT ")) + expr(*s.top);
    const QString ruled = QStringLiteral("(romo_text COLLATE ") + textCollation() + QStringLiteral("))");
    // There is no bound where the end the order bounds is null while the other is not.
    QString range;
    QString upTo;
    QString unbounded;
    if (by.descending) {
      range = Engine::orderFromName(order) + QStringLiteral("(MIN") + ruled + QStringLiteral(", MAX(romo_text)");
      upTo = QStringLiteral(" <= ");
      unbounded = QStringLiteral("lo IS NULL AND hi IS NOT NULL");
    } else {
      range = QStringLiteral("MIN(romo_text), ") + Engine::orderBelowName(order) + QStringLiteral("(MAX") + ruled;
      upTo = QStringLiteral(" < ");
      unbounded = QStringLiteral("hi IS NULL AND lo IS NOT NULL");
    }
    return FirstRows{QStringLiteral("SELECT ") + range + QStringLiteral(" FROM (") + found + u')',
                     u'(' + column + QStringLiteral(" IS NULL OR ") + column +
                         QStringLiteral(" >= (SELECT lo FROM romo_bound) AND ") + column + upTo +
                         QStringLiteral("(SELECT hi FROM romo_bound) OR ") + quote(m_scopes.back().front().name) +
                         QStringLiteral(".rowid >= (SELECT CASE WHEN ") + unbounded +
                         QStringLiteral(" THEN -9223372036854775808 END FROM romo_bound))")};
  }

  // A column of the query's own table, not of a query around it.
  bool ownColumn(const Expr& column) const {
    const Entry& own = m_scopes.back().front();
    if (column.names.size() > 1 && !names(own, column.names.mid(0, column.names.size() - 1))) return false;
    return sourceIn(own, column.names.last()).has_value();
  }

  // A SELECT DISTINCT of texts is grouped by its items under the order of texts instead: SQLite's DISTINCT takes
  // an item's collation only from the item, which would lose its name and declared type. One with a star, a
  // GROUP BY or an aggregate keeps its DISTINCT.
  bool distinctTexts(const Select& s) const {
    if (!s.distinct || !s.groupBy.empty()) return false;
    bool texts = false;
    for (const SelectItem& item : s.items) {
      if (item.expr->kind == Expr::Kind::Star || aggregates(*item.expr)) return false;
      texts = texts || kindOf(*item.expr) == ValueKind::Text;
    }
    return texts;
  }

  static bool aggregates(const Expr& e) {
    static const QStringList names = {"count", "sum", "avg", "min", "max"};
    if (e.kind == Expr::Kind::Function && names.contains(e.text.toLower())) return true;
    const auto inside = [](const ExprPtr& a) { return a && aggregates(*a); };
    return std::any_of(e.args.begin(), e.args.end(), inside) || inside(e.elseValue);
  }

  // The type of a date: a column's declared type, or the type a CAST or CONVERT names; Oracle's SYSDATE and TO_DATE
  // give a DATE, SQL Server's GETDATE() a datetime. Nothing for any other value.
  std::optional<QString> dateTypeOf(const Expr& e) const {
    const Expr& value = unbracketed(withoutCollation(e));
    if (isSysdate(value)) return QStringLiteral("DATE");
    switch (value.kind) {
      case Expr::Kind::Column: {
        const std::optional<ColumnSource> source = sourceOf(value);
        if (!source) return std::nullopt;
        if (source->selected) return source->selected->declared;
        return m_schema.columnType(source->table, value.names.last());
      }
      case Expr::Kind::Cast:
      case Expr::Kind::Convert:
        if (!isDateType(value.typeName)) return std::nullopt;
        return writtenType(value);
      case Expr::Kind::Function: {
        const QString f = value.text.toLower();
        if (m_dialect == Dialect::Oracle && f == u"to_date") return QStringLiteral("DATE");
        if (m_dialect == Dialect::SqlServer && f == u"getdate") return QStringLiteral("datetime");
        return std::nullopt;
      }
      default:
        return std::nullopt;
    }
  }

  // The other side of a comparison with a date becomes a date, as the servers convert it implicitly: to the date's
  // own type, so that a text and a stored value of the same instant are one text; beside a CAST or CONVERT, as it
  // converts (on SQL Server a DATE drops the time).
  QString compared(const Expr& e, const Expr& otherSide) {
    if (kindOf(otherSide) == ValueKind::DateTime && kindOf(e) == ValueKind::Text) {
      const std::optional<QString> type = dateTypeOf(otherSide);
      if (type && kindOfDeclaredType(*type) == ValueKind::DateTime) {
        const Expr::Kind date = unbracketed(withoutCollation(otherSide)).kind;
        if (date == Expr::Kind::Cast || date == Expr::Kind::Convert) return cast(expr(e), *type);
        return QStringLiteral("romo_datetime(") + expr(e) + QStringLiteral(", ") + sqlLiteral(*type, Dialect::Oracle) +
               u')';
      }
      return QStringLiteral("romo_datetime(") + expr(e) + u')';
    }
    // A text compared with a number is converted to the number's type, as both servers convert it (a text that is
    // no number refused), where SQLite would compare the number's text with it.
    if (kindOf(e) == ValueKind::Text && kindOf(otherSide) == ValueKind::Number) {
      return arithmeticOperand(e, otherSide, false);
    }
    return expr(e);
  }

  QString binary(const Expr& e) {
    const Expr& a = *e.args[0];
    const Expr& b = *e.args[1];
    if (isComparison(e.text)) {
      if (comparesTexts(a, b)) return textComparison(a, e.text, b);
      return compared(a, b) + u' ' + e.text + u' ' + compared(b, a);
    }
    if (exactRule(e)) return exactArithmetic(e);
    // Oracle's || skips a null operand (a null is an empty text there); SQLite's || gives null.
    if (e.text == u"||" && m_dialect == Dialect::Oracle) return oracleConcatenation(e);
    // What is left is the arithmetic of doubles (and of texts and dates). SQLite divides two values stored as
    // integers to an integer: a FLOAT CAST of one is one. In a value that a statement stores, a zero divisor
    // raises as on the servers; a query keeps SQLite's null, which titles rely on: their guard of a nested division
    // on SQL Server (CASE x WHEN NULL THEN ...) never matches a null and works out the unguarded division in its
    // ELSE. The exact functions keep the same null.
    if (joinsTexts(e)) return expr(a) + QStringLiteral(" || ") + expr(b);
    const bool arithmetic = e.text == u"+" || e.text == u"-" || e.text == u"*" || e.text == u"/" || e.text == u"%";
    const QString x = arithmetic ? arithmeticOperand(a, b, false) : expr(a);
    const QString y = arithmetic ? arithmeticOperand(b, a, false) : expr(b);
    const bool decimals = e.text == u"/" && (m_dialect == Dialect::Oracle || !isWholeNumber(a) || !isWholeNumber(b));
    if (m_storing && (e.text == u"/" || e.text == u"%")) {
      return x + u' ' + e.text + QStringLiteral(" romo_divisor(") + y +
             (decimals ? QStringLiteral(", 1)") : QStringLiteral(", 0)"));
    }
    if (decimals) return x + QStringLiteral(" / CAST(") + y + QStringLiteral(" AS REAL)");
    return x + u' ' + e.text + u' ' + y;
  }

  // An operand of + - * / % as the servers convert it. A text becomes a number: on Oracle a NUMBER, whose digits the
  // exact arithmetic reads (TO_NUMBER for that of doubles); on SQL Server a value of the other operand's type, a
  // float beside a float. Each refuses a text that is no such number, as the server does. Any other operand is
  // printed as it is, for the exact arithmetic with all the digits of a long literal.
  QString arithmeticOperand(const Expr& x, const Expr& other, bool exact) {
    if (kindOf(x) != ValueKind::Text) return exact ? exactOperand(x) : expr(x);
    if (m_dialect == Dialect::Oracle) return exact ? expr(x) : QStringLiteral("romo_to_number(") + expr(x) + u')';
    const NumericType type = numericType(other);
    if (type.kind == NumericType::Kind::Approximate) return cast(expr(x), QStringLiteral("float"));
    const QString name = type.sqlServerName();
    return name.isEmpty() ? expr(x) : cast(expr(x), name);
  }

  static bool binaryCollation(const Expr& e) {
    if (e.kind != Expr::Kind::Collate) return false;
    const QString name = e.text.toUpper();
    return name.endsWith(u"_BIN") || name.endsWith(u"_BIN2") || name.contains(u"_CS");
  }
  // Every collation of the servers orders texts by the one rule; one named case-insensitive folds cases.
  Engine::TextOrder writtenOrder(const Expr& collation) const {
    if (!binaryCollation(collation) && !collation.text.toUpper().contains(u"_CI")) throw SyntaxError{collation.text, 0};
    return Engine::textOrder(m_dialect, !binaryCollation(collation));
  }
  static const Expr& withoutCollation(const Expr& e) { return e.kind == Expr::Kind::Collate ? *e.args[0] : e; }

  QString like(const Expr& e) {
    const bool caseSensitive =
        m_dialect == Dialect::Oracle || binaryCollation(*e.args[0]) || binaryCollation(*e.args[1]);
    const Expr& value = withoutCollation(*e.args[0]);
    const Expr& pattern = withoutCollation(*e.args[1]);
    QString text = QStringLiteral("romo_like(") + expr(value) + QStringLiteral(", ") + expr(pattern) +
                   QStringLiteral(", ") + (e.args.size() > 2 ? expr(*e.args[2]) : QStringLiteral("NULL")) +
                   QStringLiteral(", ") +
                   QString::number((caseSensitive ? 1 : 0) | (m_dialect == Dialect::SqlServer ? 2 : 0)) + u')';
    return e.negated ? QStringLiteral("NOT ") + text : text;
  }

  // CAST and CONVERT go through the rule of storing a value in a column of the type (StoredValue.h), with the
  // servers' defaults for a type written without its length or precision.
  // A number of an integer type that SQL Server cannot write in the text's length becomes "*"; any other number
  // is refused.
  QString conversion(const Expr& e) {
    const Expr& value = *e.args[0];
    const QString x = expr(value);
    const QString& t = e.typeName;
    if (isTextType(t)) {
      const QString length = e.typeArgs.empty() ? QStringLiteral("30") : QString::number(e.typeArgs[0]);
      if (kindOf(value) == ValueKind::DateTime) {
        const QString style = e.args.size() > 1 ? expr(*e.args[1]) : QStringLiteral("120");
        return QStringLiteral("romo_datetime_text(%1, %2, %3)").arg(x, style, length);
      }
      const QString type = t + u'(' + length + u')';
      const IntegerType integer = m_dialect == Dialect::SqlServer ? integerType(value) : IntegerType::None;
      if (integer != IntegerType::None) {
        return QStringLiteral("romo_cast(") + x + QStringLiteral(", ") + sqlLiteral(type, Dialect::Oracle) +
               (integer == IntegerType::Int ? QStringLiteral(", 1)") : QStringLiteral(", 2)"));
      }
      return cast(x, type);
    }
    // A date type keeps its scale: DATETIME2(0) rounds to the second.
    if (isDateType(t)) return cast(x, *dateTypeOf(e));
    if (isIntegerType(t) || t == u"money") return cast(x, t);
    if (isNumberType(t)) {
      if (t == u"float" || t == u"real") return cast(x, t);
      if (t == u"number" && e.typeArgs.empty()) return QStringLiteral("romo_to_number(") + x + u')';
      const QString type = writtenType(e);
      const std::optional<QString> exact = exactNumber(value);
      return cast(exact ? sqlLiteral(*exact, Dialect::Oracle) : x, type);
    }
    throw SyntaxError{e.typeName, 0};
  }

  // The type a CAST or CONVERT names, with its length, precision or scale as written: "decimal(9,2)".
  static QString writtenType(const Expr& e) {
    QStringList args;
    for (const int a : e.typeArgs) args << QString::number(a);
    return args.isEmpty() ? e.typeName : e.typeName + u'(' + args.join(u',') + u')';
  }

  static QString cast(const QString& value, const QString& type) {
    return QStringLiteral("romo_cast(") + value + QStringLiteral(", ") + sqlLiteral(type, Dialect::Oracle) + u')';
  }

  QString function(const Expr& e) {
    QStringList args;
    for (size_t i = 0; i < e.args.size(); ++i) {
      args << (carriesExactArgument(e, i) ? expr(*e.args[i]) : plain(*e.args[i]));
    }
    // The name is checked whatever the form of the arguments, so that no other SQLite function is reachable.
    QString name = functionName(e.text.toLower(), args.size());
    if (name.isEmpty()) throw UnknownFunction{e.text};
    // MIN, MAX and COUNT(DISTINCT) of texts compare them under the order of texts.
    if (name == u"min" || name == u"max" || (name == u"count" && e.distinct)) {
      for (size_t i = 0; i < e.args.size(); ++i) {
        if (kindOf(*e.args[i]) == ValueKind::Text) args[qsizetype(i)] = collate(args[qsizetype(i)], *e.args[i]);
      }
    }
    if (name == u"romo_decode_pick") return decode(args);
    if (e.star) return name + QStringLiteral("(*)");
    if ((name == u"sum" || name == u"avg") && e.args.size() == 1) name = exactAggregate(name, *e.args[0]);
    if ((name == u"abs" && args.size() == 1) ||
        (name == u"romo_round" && args.size() == 2 && m_dialect == Dialect::SqlServer)) {
      return heldToItsType(name, args, *e.args[0]);
    }
    if (m_dialect == Dialect::SqlServer && e.text.compare(QLatin1String("isnull"), Qt::CaseInsensitive) == 0) {
      args[1] = isnullReplacement(e, args[1]);
    }
    if (e.distinct) return name + QStringLiteral("(DISTINCT ") + args.join(QStringLiteral(", ")) + u')';
    return name + u'(' + args.join(QStringLiteral(", ")) + u')';
  }

  // SUM and AVG of exact numbers add them exactly and hold the result to the servers' type (SqlFunctions.cpp); the
  // engine's sum adds any numbers but doubles exactly.
  QString exactAggregate(const QString& name, const Expr& value) const {
    const NumericType t = numericType(value);
    const bool sum = name == u"sum";
    if (!t.exact()) return sum && t.kind == NumericType::Kind::Approximate ? QStringLiteral("romo_float_sum") : name;
    const Engine::ResultRule rule = (sum ? t.sum() : t.average()).resultRule(m_dialect);
    const QString function = sum ? QStringLiteral("romo_sum") : QStringLiteral("romo_avg");
    switch (rule.kind) {
      case Engine::ResultRule::Kind::Int:
        return function + QStringLiteral("_int");
      case Engine::ResultRule::Kind::BigInt:
        return function + QStringLiteral("_bigint");
      case Engine::ResultRule::Kind::Decimal:
        return function + u'_' + QString::number(rule.scale);
      case Engine::ResultRule::Kind::Number:
        break;
    }
    return sum ? name : function;
  }

  // ABS and SQL Server's ROUND keep the type of their value, which refuses a result it cannot hold
  // (SqlFunctions.cpp): the value's rule, and for ROUND a decimal's precision. Oracle's NUMBER holds any rounding.
  QString heldToItsType(const QString& name, const QStringList& args, const Expr& value) const {
    const NumericType t = numericType(value);
    const QString rule = QString::number(t.resultRule(m_dialect).code());
    if (name == u"abs") return QStringLiteral("romo_abs(") + args[0] + QStringLiteral(", ") + rule + u')';
    return name + u'(' + args.join(QStringLiteral(", ")) + QStringLiteral(", ") + rule + QStringLiteral(", ") +
           QString::number(t.precision < 0 ? 38 : t.precision) + u')';
  }

  // SQL Server's ISNULL gives its first argument's type, into which the replacement is converted (1.5 into an int
  // is 1).
  QString isnullReplacement(const Expr& e, const QString& replacement) const {
    const NumericType first = numericType(*e.args[0]);
    const NumericType second = numericType(*e.args[1]);
    const QString type = first.sqlServerName();
    const bool same = second.kind == NumericType::Kind::Null || second.sqlServerName() == type;
    if (first.kind != NumericType::Kind::Exact || type.isEmpty() || same) return replacement;
    return cast(replacement, type);
  }

  // Oracle's DECODE works out only the result it picks (a division by zero in another is never reached): the
  // search values pick the result's number, and CASE takes that result alone.
  static QString decode(const QStringList& args) {
    QStringList searches{args[0]};
    QString results;
    qsizetype i = 1;
    for (; i + 1 < args.size(); i += 2) {
      searches << args[i];
      results += QStringLiteral(" WHEN %1 THEN ").arg(searches.size() - 1) + args[i + 1];
    }
    if (i < args.size()) results += QStringLiteral(" ELSE ") + args[i];
    return QStringLiteral("CASE romo_decode_pick(") + searches.join(QStringLiteral(", ")) + u')' + results +
           QStringLiteral(" END");
  }

  // SQLite's or the engine's function for a function of the dialect with that many arguments; empty for none.
  QString functionName(const QString& f, qsizetype argc) const {
    static const QStringList common = {"count", "sum",   "avg",   "min",   "max",     "abs",    "upper",   "lower",
                                       "ltrim", "rtrim", "trim",  "replace", "length", "coalesce", "ifnull"};
    if (f == u"round") return QStringLiteral("romo_round");
    if (common.contains(f)) return f;
    if (m_dialect == Dialect::Oracle) {
      if (f == u"nvl" && argc == 2) return QStringLiteral("ifnull");
      if (f == u"decode" && argc >= 3) return QStringLiteral("romo_decode_pick");
      if (f == u"to_char") return QStringLiteral("romo_to_char");
      if (f == u"to_date") return QStringLiteral("romo_to_date");
      if (f == u"to_number" && argc == 1) return QStringLiteral("romo_to_number");
      if (f == u"instr") return QStringLiteral("romo_instr");
      if (f == u"substr") return QStringLiteral("romo_substr");
      if (f == u"chr" && argc == 1) return QStringLiteral("char");
    } else {
      if (f == u"isnull" && argc == 2) return QStringLiteral("ifnull");
      if (f == u"getdate" && argc == 0) return QStringLiteral("romo_now");
      if (f == u"substring" && argc == 3) return QStringLiteral("romo_substring");
      if (f == u"charindex") return QStringLiteral("romo_charindex");
      if (f == u"len" && argc == 1) return QStringLiteral("romo_len");
      if (f == u"left" && argc == 2) return QStringLiteral("romo_left");
      if (f == u"right" && argc == 2) return QStringLiteral("romo_right");
      if (f == u"char" && argc == 1) return QStringLiteral("char");
    }
    return {};
  }

  Dialect m_dialect;
  const Schema& m_schema;
  bool m_storing = false;  // printing a value that an INSERT or UPDATE stores
  bool m_exactDigits = false;  // printing a value that a decimal column stores: long literals as their digits
  bool m_exactArithmetic = false;  // printing the arithmetic of a value that an exact column stores
  std::vector<bool> m_exactItems;  // for the next SELECT printed: which of its items an exact column stores
  std::vector<std::vector<Entry>> m_scopes;
  // The typed columns of each derived table's SELECT, and of each view the statement reads, kept with the view's
  // parsed definition that the keys of the derived tables inside it point into.
  std::unordered_map<const Select*, TypedColumns> m_selected;
  struct TypedView {
    View definition;
    TypedColumns columns;
    bool typed = false;
  };
  std::map<QString, TypedView> m_views;
  // Each node's kind and type, by its address (kindOf, numericType).
  mutable std::unordered_map<const Expr*, ValueKind> m_kinds;
  mutable std::unordered_map<const Expr*, NumericType> m_numericTypes;
  mutable std::unordered_map<const Expr*, const Expr*> m_guardedValues;  // selfGuardedValue
};

}  // namespace

Translation translate(const QString& sql, Dialect dialect, const Schema& schema) {
  Statement s = parseStatement(sql);
  return Printer(dialect, schema).statement(s);
}

}  // namespace Db::Sql
