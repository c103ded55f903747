#pragma once
// A back end over another that keeps the text of every statement run through it and, when told, answers every
// change with an unknown count, as a server with NOCOUNT on does through ODBC.
#include "Platform/Db/DbBackend.h"
#include "Platform/Db/RowCount.h"

#include <QString>
#include <QStringList>

#include <memory>

class WatchedBackend final : public Db::Backend {
 public:
  enum class Counts { Told, Hidden };

  WatchedBackend(std::unique_ptr<Db::Backend> inner, Counts counts, std::shared_ptr<QStringList> statements)
      : m_inner(std::move(inner)), m_counts(counts), m_statements(std::move(statements)) {}

  Db::Dialect dialect() const override { return m_inner->dialect(); }
  std::unique_ptr<Db::Cursor> query(const QString& sql) override {
    m_statements->append(sql);
    return m_inner->query(sql);
  }
  qint64 execute(const QString& sql) override {
    m_statements->append(sql);
    const qint64 rows = m_inner->execute(sql);
    return m_counts == Counts::Hidden ? Db::UnknownRowCount : rows;
  }
  void beginTransaction() override { m_inner->beginTransaction(); }
  void commit() override { m_inner->commit(); }
  void rollback() override { m_inner->rollback(); }
  bool inTransaction() const override { return m_inner->inTransaction(); }

 private:
  std::unique_ptr<Db::Backend> m_inner;
  Counts m_counts;
  std::shared_ptr<QStringList> m_statements;
};
