#pragma once
// The parsed form of one statement; the printer writes it out as SQLite SQL.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Db::Sql {

struct Select;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
  enum class Kind {
    Number,       // text = digits
    String,       // text = value
    Null,
    Column,       // names = qualifier parts + column; outerMark = Oracle (+)
    Star,         // names = optional qualifier parts
    Variable,     // text = name after @@
    Unary,        // text = operator (-, +, NOT); args[0]
    Binary,       // text = operator (=, <>, <, >, <=, >=, +, -, *, /, %, ||, AND, OR); args[0], args[1]
    Function,     // text = name as written; args; distinct for COUNT(DISTINCT x); star for COUNT(*)
    Case,         // args[0] = operand or null; then when/then pairs; elseValue
    Cast,         // args[0]; typeName, typeArgs
    Convert,      // SQL Server CONVERT(type, x [, style]): args[0] = x, args[1] = style or absent
    Between,      // args[0] between args[1] and args[2]; negated
    In,           // args[0] in (args[1..]) or in (subquery); negated
    IsNull,       // args[0] is [not] null; negated
    Like,         // args[0] like args[1] [escape args[2]]; negated
    Exists,       // subquery
    Subquery,     // (select ...)
    Collate,      // args[0] collate text
    Paren         // (args[0])
  };
  Kind kind;
  QString text;
  QStringList names;
  std::vector<ExprPtr> args;
  std::unique_ptr<Select> subquery;
  bool outerMark = false;
  bool negated = false;
  bool distinct = false;
  bool star = false;
  QString typeName;
  std::vector<int> typeArgs;
  ExprPtr elseValue;

  explicit Expr(Kind k) : kind(k) {}
};

struct TableRef {
  enum class Kind { Table, Join, Derived };
  enum class JoinType { Inner, Left, Right, Cross, Comma };
  Kind kind = Kind::Table;
  QStringList names;  // Table: the name parts as written
  QString alias;
  bool lockHint = false;  // SQL Server WITH(ROWLOCK,UPDLOCK)
  // Join
  JoinType joinType = JoinType::Inner;
  std::unique_ptr<TableRef> left;
  std::unique_ptr<TableRef> right;
  ExprPtr on;
  // Derived
  std::unique_ptr<Select> subquery;
};
using TableRefPtr = std::unique_ptr<TableRef>;

struct SelectItem {
  ExprPtr expr;
  QString alias;
};

struct OrderItem {
  ExprPtr expr;
  bool descending = false;
};

struct Select {
  bool distinct = false;
  ExprPtr top;
  std::vector<SelectItem> items;
  std::vector<TableRefPtr> from;
  ExprPtr where;
  std::vector<ExprPtr> groupBy;
  ExprPtr having;
  std::vector<OrderItem> orderBy;
  bool forUpdate = false;  // Oracle FOR UPDATE [NOWAIT]
  bool noWait = false;
};

struct Assignment {
  QString column;
  ExprPtr value;
};

struct Statement {
  enum class Kind { Select, Insert, Update, Delete, SetLockTimeout, Begin, Commit, Rollback };
  Kind kind = Kind::Select;
  std::unique_ptr<Select> select;  // Select, and Insert ... SELECT
  TableRefPtr table;               // Insert / Update / Delete target
  QStringList columns;             // Insert
  std::vector<std::vector<ExprPtr>> rows;  // Insert VALUES
  std::vector<Assignment> assignments;     // Update
  ExprPtr where;                           // Update / Delete
  int lockTimeout = -1;                    // SetLockTimeout, in milliseconds
};

}  // namespace Db::Sql
