#pragma once
// A back end that answers from tables set up by the test, and records what it was asked.
#include "Platform/Db/DbBackend.h"
#include "Platform/Vb/VbVariant.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

struct FakeTable {
  QStringList columns;
  QVector<QVector<QVariant>> rows;
  // Row index at which fetching fails with the error below; -1 never.
  int failAtRow = -1;
};

class FakeBackend : public Db::Backend {
 public:
  explicit FakeBackend(Db::Dialect dialect = Db::Dialect::Oracle) : m_dialect(dialect) {}

  QHash<QString, FakeTable> tables;
  QHash<QString, qint64> statements;   // statement text -> rows processed
  QHash<QString, int> refused;         // statement text -> server error number
  QStringList log;                     // every query and statement run
  int committed = 0;
  int rolledBack = 0;

  Db::Dialect dialect() const override { return m_dialect; }

  std::unique_ptr<Db::Cursor> query(const QString& sql) override {
    log << sql;
    refuseIfAsked(sql);
    if (!tables.contains(sql)) throw Db::ServerError(942, QStringLiteral("ORA-00942: table or view does not exist"));
    return std::make_unique<FakeCursor>(tables.value(sql));
  }

  qint64 execute(const QString& sql) override {
    log << sql;
    refuseIfAsked(sql);
    if (tables.contains(sql)) return 0;
    if (!statements.contains(sql)) throw Db::ServerError(900, QStringLiteral("ORA-00900: invalid SQL statement"));
    return statements.value(sql);
  }

  void beginTransaction() override { m_inTransaction = true; }
  void commit() override {
    m_inTransaction = false;
    ++committed;
  }
  void rollback() override {
    m_inTransaction = false;
    ++rolledBack;
  }
  bool inTransaction() const override { return m_inTransaction; }

 private:
  class FakeCursor : public Db::Cursor {
   public:
    explicit FakeCursor(FakeTable table) : m_table(std::move(table)) {}
    QStringList columnNames() const override { return m_table.columns; }
    // Every column is read as an expression would be.
    QString declaredType(int) const override { return QString(); }
    bool next() override {
      ++m_row;
      if (m_row == m_table.failAtRow) throw Db::ServerError(1722, QStringLiteral("ORA-01722: invalid number"));
      return m_row < m_table.rows.size();
    }
    QVariant value(int column) const override { return m_table.rows.at(m_row).at(column); }

   private:
    FakeTable m_table;
    int m_row = -1;
  };

  void refuseIfAsked(const QString& sql) {
    if (refused.contains(sql)) {
      const int number = refused.value(sql);
      throw Db::ServerError(number, QStringLiteral("ORA-%1: refused").arg(number, 5, 10, QLatin1Char('0')));
    }
  }

  Db::Dialect m_dialect;
  bool m_inTransaction = false;
};
