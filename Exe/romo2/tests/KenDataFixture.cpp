/*
 * Builds the search-run fixture in a temporary folder. The constructor points the program values
 * at a log file, a CSV path and a work database made from the template, for a batch CSV run on the
 * Oracle dialect. makeRows creates the engine database and is the only place that sets
 * values.OraSession and values.DbObject. item, calcItem and addSortKey build the selection records
 * that tests put in values.Ptn.SelFldTbl, and runCsv runs putCsvFile over those values. csvLines
 * and logText read back what the run wrote, decoded from code page 932.
 */
#include "romo2/tests/KenDataFixture.h"

#include "Platform/Text/Cp932.h"
#include "TestSupport/EngineFile.h"
#include "Platform/Db/OraDatabase.h"
#include "PreviewWork/WorkDbSchema.h"
#include "TestSupport/TitleRecords.h"

using namespace Qt::StringLiterals;

KenDataFixture::KenDataFixture() {
  values.IniLogFile = dir.file(QStringLiteral("romo2.log"));
  values.LogPrefix = kLogPrefix.toString();
  values.RunMode = RunBatchCsv;
  values.DbMode = qint16(Db::Dialect::Oracle);
  values.WorkDbPath = dir.file(QStringLiteral("work.db"));
  // The template is created in the constructor, so each test gets a fresh work database in its own
  // TempDir.
  WorkDbSchema::createTemplate(values.WorkDbPath);
  csvPath = dir.file(QStringLiteral("out.csv"));
  values.Ptn.PtnHdr.strPtnNm = QStringLiteral("テスト帳票");
}

void KenDataFixture::makeRows(const QStringList& rows) {
  // KFIELD_TBL lists the columns of ROWS_TBL under table "01" with sequences "01" to "05", in the
  // same order and with the same names and digits that item() uses by index.
  QStringList statements = {
      QStringLiteral("CREATE TABLE ROWS_TBL (ID INTEGER, K1 TEXT, K2 TEXT, V1 NUMERIC, V2 NUMERIC)"),
      QStringLiteral("CREATE TABLE KFIELD_TBL (K_NO TEXT, K_NOSQ TEXT, K_TBL TEXT, K_FIELD TEXT, K_TYPE TEXT, "
                     "K_NMME TEXT, K_KETA TEXT)"),
      QStringLiteral("INSERT INTO KFIELD_TBL VALUES ('01','01','ROMO.ROWS_TBL','ID','00','番号','0000800'), "
                     "('01','02','ROMO.ROWS_TBL','K1','10','キー1','0001000'), "
                     "('01','03','ROMO.ROWS_TBL','K2','10','キー2','0001000'), "
                     "('01','04','ROMO.ROWS_TBL','V1','00','値1','0000701'), "
                     "('01','05','ROMO.ROWS_TBL','V2','00','値2','0000701')")};
  // With an empty list only the tables and the catalogue exist, so a run reads an empty ROWS_TBL.
  // Otherwise all tuples go into one INSERT: {"(1,'a','b',1.5,2.0)", "(2,'c','d',0,0)"} becomes
  // "INSERT INTO ROWS_TBL VALUES (1,'a','b',1.5,2.0),(2,'c','d',0,0)".
  if (!rows.isEmpty()) statements << QStringLiteral("INSERT INTO ROWS_TBL VALUES ") + rows.join(u',');
  const QString path = dir.file(QStringLiteral("romo.db"));
  makeEngineFile(path, statements);
  // values holds the shared session alongside the database object opened through it, logged on as
  // the engine user.
  auto session = std::make_shared<Db::OraSession>();
  values.OraSession = session;
  values.DbObject = session->OpenDatabase(path, kEngineUser + u'/' + kEnginePassword, 0);
}

SelFldRec KenDataFixture::item(qint32 seq, const QString& fieldNo) {
  static const QStringList columns = {u"ID"_s, u"K1"_s, u"K2"_s, u"V1"_s, u"V2"_s};
  static const QStringList names = {u"番号"_s, u"キー1"_s, u"キー2"_s, u"値1"_s, u"値2"_s};
  // fieldNo must be "01" to "05", giving k from 0 to 4. For example, "03" gives k = 2: column K2,
  // type "10" and digits "0001000".
  const int k = fieldNo.toInt() - 1;
  const bool text = k == 1 || k == 2;
  SelFldRec field = TitleRecords::tableField(seq, QStringLiteral("01"), QStringLiteral("ROMO.ROWS_TBL"), columns[k],
                                             text ? QStringLiteral("10") : QStringLiteral("00"));
  field.strFldNo = fieldNo;
  field.strKNmme = names[k];
  // The digits copy the catalogue rows written by makeRows: "0000800" for ID and "0000701" for V1
  // and V2.
  field.strKKeta = text ? QStringLiteral("0001000") : (k == 0 ? QStringLiteral("0000800") : QStringLiteral("0000701"));
  return field;
}

SelFldRec KenDataFixture::calcItem(qint32 seq, const QString& calc, const QString& digits) {
  SelFldRec field = TitleRecords::calcField(seq, calc);
  field.strDspNm = QStringLiteral("計算");
  field.strKeta = digits;
  return field;
}

void KenDataFixture::addSortKey() {
  SelFldRec key = item(99, QStringLiteral("01"));
  // The key is item 99 over ID, hidden and first in sort order. Appending it keeps the shown items
  // in their positions.
  key.intDspFlg = 0;
  key.intSrtOrd = 1;
  values.Ptn.SelFldTbl.append(key);
}

// putCsvFile gets -1 when a caption line is asked for, otherwise 0.
bool KenDataFixture::runCsv(bool caption) { return ModGetKenData::putCsvFile(values, csvPath, caption ? -1 : 0); }

QStringList KenDataFixture::csvLines() const {
  const QByteArray bytes = dir.read(QStringLiteral("out.csv"));
  // Each line must end in CRLF, so split leaves a trailing empty element, which removeLast drops.
  // For example, "a\r\nb\r\n" gives "a" and "b". An empty file splits to one empty string and
  // yields an empty list.
  EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
  QStringList lines = Cp932::decode(bytes).split(QStringLiteral("\r\n"));
  lines.removeLast();
  return lines;
}

// The log is decoded from code page 932, the same as the CSV.
QString KenDataFixture::logText() const { return Cp932::decode(dir.read(QStringLiteral("romo2.log"))); }
