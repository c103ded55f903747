#pragma once
// A small engine file per test: customers, sales and titles, owner APP / dbo, database SALES, login scott/tiger.
#include "Platform/Db/Engine/EmbeddedBackend.h"
#include "TestSupport/TempDir.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <string>

class EngineTest : public ::testing::Test {
 public:
  __extension__ typedef __int128 Wide;
  // The decimal text of scaled × 10^-scale, without trailing zeros after the point: "-12.5".
  static std::string decimalText(Wide scaled, int scale);
  // An operand of generated arithmetic in thousandths: one to nine digits and a fraction, either sign, at every
  // order of magnitude, so that products and quotients reach long digit strings.
  static qint64 thousandths(QRandomGenerator& random);
  // Every row as its values joined by "|", NULL for a null.
  static QStringList rows(Db::Backend& backend, const QString& sql);
  // The server error number of a statement, 0 when it succeeds.
  static int errorOf(Db::Backend& backend, const QString& sql);

 protected:
  void SetUp() override;
  std::unique_ptr<Db::EmbeddedBackend> open(Db::Dialect dialect);
  // Runs SQLite SQL directly on the file (fixture data, checks of what was stored).
  void raw(const QString& sql);
  QString rawValue(const QString& sql);

  TempDir m_dir;
  QString m_path;
};
