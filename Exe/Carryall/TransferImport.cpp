#include "Carryall/TransferImport.h"

#include "Carryall/TransferSchema.h"
#include "Formula/Expression.h"
#include "Platform/Text/TooLong.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"
#include "TitleStore/ModSavePtnData.h"
#include "TitleStore/StoreDb.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace TransferImport {

namespace {

// A value of the file that the title cannot take; its text is the reason shown for the title.
struct Refusal {
  QString reason;
};

// What the user calls the text columns of a title: the tables and the items of the title definition screens.
QString captionOf(const QString& table, const QString& column) {
  static const QHash<QString, QString> tables{
      {"PTN_TBL", "タイトル"},       {"JOIN_TBL", "結合テーブル"}, {"SEL_FLD_TBL", "抽出項目テーブル"},
      {"VSUM_TBL", "縦計テーブル"},  {"BRK_FLD_TBL", "改行テーブル"}, {"CND_TBL", "検索条件テーブル"},
      {"PRN_TBL", "印刷設定テーブル"}};
  static const QHash<QString, QString> columns{
      {"USER_ID", "ユーザーID"},   {"PTN_NM", "タイトル名"},     {"DSP_NM", "見出し"},       {"CAL_STR", "計算式"},
      {"KETA", "桁数"},            {"TTL_NM", "合計名"},         {"STM_VAL1", "条件値１"},   {"STM_VAL2", "条件値２"},
      {"FONT_NM", "フォント名"},   {"PRN_NM", "プリンタ名"},     {"TITLE_NM", "帳票タイトル"}, {"HEAD_R", "ヘッダー（右）"},
      {"HEAD_C", "ヘッダー（中央）"}, {"HEAD_L", "ヘッダー（左）"}, {"FOOT_R", "フッター（右）"},
      {"FOOT_C", "フッター（中央）"}, {"FOOT_L", "フッター（左）"}};
  return tables.value(table, table) + QStringLiteral("の") + columns.value(column, column);
}

// One row of a table of the file, read by column name.
class FileRow {
 public:
  FileRow(const Db::Recordset& rows, QString table) : m_rows(rows), m_table(std::move(table)) {}

  // The file's columns count characters, the definition tables' columns code page bytes (a full-width character
  // two): a text that the file holds and the database would refuse fails its title by name, before any write.
  QString text(const char* column) const {
    const QVariant& value = m_rows.Fields(QLatin1String(column)).Value();
    const QString name = QLatin1String(column);
    // The export writes text: bytes would be taken as whatever their decoding gives.
    if (value.typeId() == QMetaType::QByteArray) {
      throw Refusal{QStringLiteral("%1 の %2 が文字列ではありません。").arg(m_table, name)};
    }
    const QString result = Vb::isNullOrEmpty(value) ? QString() : Vb::cStr(value);
    if (const auto tooLong = Cp932::tooLong(result, TransferSchema::maxLength(name))) {
      throw Refusal{tooLong->message(captionOf(m_table, name),
                                     QStringLiteral("出力元のタイトルで短くしてから出力し直してください。"))};
    }
    return result;
  }
  // A text the title needs (a join's table and field numbers).
  QString required(const char* column) const {
    const QString value = text(column);
    if (value.isEmpty()) throw Refusal{QStringLiteral("%1 の %2 がありません。").arg(m_table, QLatin1String(column))};
    return value;
  }
  // A number in the range of T. Without nullValue the column must hold one; with it, an empty column gives it.
  template <typename T>
  T number(const char* column, std::optional<T> nullValue = std::nullopt) const {
    const QString value = text(column);
    if (value.isEmpty()) {
      if (nullValue) return *nullValue;
      throw Refusal{QStringLiteral("%1 の %2 がありません。").arg(m_table, QLatin1String(column))};
    }
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) {
      throw Refusal{QStringLiteral("%1 の %2 が数値ではありません。(%3)").arg(m_table, QLatin1String(column), value)};
    }
    return T(n);
  }
  // A calculation text: only what the formula grammar allows may reach a statement or an evaluation.
  QString formula(const char* column) const {
    const QString value = text(column);
    if (!Formula::isValid(value)) {
      throw Refusal{QStringLiteral("%1 の %2 が計算式ではありません。(%3)").arg(m_table, QLatin1String(column), value)};
    }
    return value;
  }

 private:
  const Db::Recordset& m_rows;
  QString m_table;
};

constexpr std::optional<qint16> Zero16 = qint16(0);
constexpr std::optional<qint32> Zero32 = qint32(0);

// The title's rows of a table, each handed to read; the rows are taken in the order of sortKey's value.
template <typename Rec>
std::vector<Rec> readRows(Db::DesktopDb& file, const QString& table, const QString& owner, const QString& ptnNo,
                          Rec (*read)(const FileRow&), qint64 (*sortKey)(const Rec&)) {
  const TransferSchema::TransferTable& t = TransferSchema::table(table);
  const std::unique_ptr<Db::Recordset> rows = file.OpenRecordset(
      QStringLiteral("SELECT ") + t.columns.join(u',') + QStringLiteral(" FROM temp.") + table +
          QStringLiteral(" WHERE USER_ID = ? AND PTN_NO = ?"),
      {owner, ptnNo});
  std::vector<Rec> records;
  for (; !rows->Eof(); rows->MoveNext()) records.push_back(read(FileRow(*rows, table)));
  if (sortKey != nullptr) {
    std::stable_sort(records.begin(), records.end(),
                     [sortKey](const Rec& a, const Rec& b) { return sortKey(a) < sortKey(b); });
  }
  return records;
}

JoinRec joinRow(const FileRow& row) {
  JoinRec rec;
  rec.lngOdr = row.number<qint32>("ODR");
  rec.strFTblNo = row.required("F_TBL_NO");
  rec.strFFldNo = row.required("F_FLD_NO");
  rec.strTTblNo = row.required("T_TBL_NO");
  rec.strTFldNo = row.required("T_FLD_NO");
  rec.intJoinFlg = row.number<qint16>("JOIN_FLG");
  return rec;
}

SelFldRec selFldRow(const FileRow& row) {
  SelFldRec rec;
  rec.lngSeq = row.number<qint32>("SEQ");
  rec.intSelOrd = row.number<qint16>("SEL_ORD");
  rec.intFldType = row.number<qint16>("FLD_TYPE");
  rec.strTblNo = row.text("TBL_NO");
  rec.strFldNo = row.text("FLD_NO");
  rec.strDspNm = row.text("DSP_NM");
  rec.strCalStr = row.formula("CAL_STR");
  rec.intSrtOrd = row.number<qint16>("SRT_ORD");
  rec.intSrtDesc = row.number<qint16>("SRT_DESC");
  rec.intDspFlg = row.number<qint16>("DSP_FLG");
  rec.intDspPos = row.number<qint16>("DSP_POS", Zero16);
  rec.strKeta = row.text("KETA");
  rec.intEeditPtn = row.number<qint16>("EDIT_PTN", Zero16);
  rec.intGrpFlg = row.number<qint16>("GRP_FLG");
  rec.intTrcFlg = row.number<qint16>("TRC_FLG", Zero16);
  for (int k = 1; k <= 10; ++k) {
    rec.intVsumNo(k) = row.number<qint16>(QStringLiteral("VSUM_NO%1").arg(k).toLatin1().constData(), Zero16);
  }
  rec.intLfFlg = row.number<qint16>("LF_FLG", Zero16);
  return rec;
}

VSumRec vsumRow(const FileRow& row) {
  VSumRec rec;
  rec.intVsumNo = row.number<qint16>("VSUM_NO");
  rec.intVsumLvl = row.number<qint16>("VSUM_LVL");
  rec.lngBrkFldNo = row.number<qint32>("BRK_FLD_NO");
  rec.strTtlNm = row.text("TTL_NM");
  rec.lngTtlPos = row.number<qint32>("TTL_POS", Zero32);
  rec.intCtsyu = row.number<qint16>("CTSYU");
  rec.strCalStr = row.formula("CAL_STR");
  rec.intDspPos = row.number<qint16>("DSP_POS", Zero16);
  rec.strKeta = row.text("KETA");
  rec.intEditPtn = row.number<qint16>("EDIT_PTN", Zero16);
  rec.intTrcFlg = row.number<qint16>("TRC_FLG", Zero16);
  rec.intSpcLine = row.number<qint16>("SPC_LINE", Zero16);
  return rec;
}

CndRec cndRow(const FileRow& row) {
  CndRec rec;
  rec.intOdr = row.number<qint16>("ODR");
  rec.intStPrtCnt = row.number<qint16>("ST_PRT_CNT");
  rec.intFldType = row.number<qint16>("FLD_TYPE");
  rec.strTblNo = row.text("TBL_NO");
  rec.strFldNo = row.text("FLD_NO");
  rec.lngSelFldNo = row.number<qint32>("SEL_FLD_NO", Zero32);
  rec.intStm = row.number<qint16>("STM");
  rec.strStmVal1 = row.text("STM_VAL1");
  rec.strStmVal2 = row.text("STM_VAL2");
  rec.intEnPrtCnt = row.number<qint16>("EN_PRT_CNT");
  rec.intStmChg = row.number<qint16>("STM_CHG");
  rec.intPrtFlg = row.number<qint16>("PRT_FLG", Zero16);
  return rec;
}

struct BrkRow {
  FixedArray<qint32, 10> fields{-1};
  FixedArray<qint16, 10> lines;
};

BrkRow brkRow(const FileRow& row) {
  BrkRow rec;
  for (int k = 1; k <= 10; ++k) {
    rec.fields(k) = row.number<qint32>(QStringLiteral("BRK_FLD_NO%1").arg(k).toLatin1().constData(), qint32(-1));
    rec.lines(k) = row.number<qint16>(QStringLiteral("SPC_LINE%1").arg(k).toLatin1().constData(), Zero16);
  }
  return rec;
}

PrnRec prnRow(const FileRow& row) {
  PrnRec rec;
  rec.intPaperSize = row.number<qint16>("PAPER_SIZE", Zero16);
  rec.intOrientation = row.number<qint16>("ORIENTATOIN", Zero16);
  rec.intFontSize = row.number<qint16>("FONT_SIZE", Zero16);
  rec.strFontNm = row.text("FONT_NM");
  rec.strPrnNm = row.text("PRN_NM");
  rec.lngMarginR = row.number<qint32>("MARGIN_R", Zero32);
  rec.lngMarginL = row.number<qint32>("MARGIN_L", Zero32);
  rec.lngMarginT = row.number<qint32>("MARGIN_T", Zero32);
  rec.lngMarginB = row.number<qint32>("MARGIN_B", Zero32);
  rec.intLineTerm = row.number<qint16>("LINE_TERM", Zero16);
  rec.intZoom = row.number<qint16>("ZOOM", Zero16);
  rec.lngOutFmt = row.number<qint32>("OUTFMT");
  rec.intHeadTy = row.number<qint16>("HEADTY");
  rec.lngNPage = row.number<qint32>("NPAGE");
  rec.intOutKb = row.number<qint16>("OUT_KB");
  rec.intPrnFlg = row.number<qint16>("PRN_FLG", Zero16);
  rec.intOutsideFlg = row.number<qint16>("OUTSIDE_FLG", Zero16);
  rec.intOutsideLine = row.number<qint16>("OUTSIDE_LINE", Zero16);
  rec.intHorizonFlg = row.number<qint16>("HORIZON_FLG", Zero16);
  rec.intHorizonLine = row.number<qint16>("HORIZON_LINE", Zero16);
  rec.intVerticalFlg = row.number<qint16>("VERTICAL_FLG", Zero16);
  rec.intVerticalLine = row.number<qint16>("VERTICAL_LINE", Zero16);
  rec.intLineWide = row.number<qint16>("LINE_WIDE", Zero16);
  rec.intTitleFlg = row.number<qint16>("TITLE_FLG", Zero16);
  rec.strTitleNm = row.text("TITLE_NM");
  rec.intTitlePos = row.number<qint16>("TITLE_POS", qint16(2));
  rec.intTitleFont = row.number<qint16>("TITLE_FONT", Zero16);
  rec.strHeadR = row.text("HEAD_R");
  rec.strHeadC = row.text("HEAD_C");
  rec.strHeadL = row.text("HEAD_L");
  rec.strFootR = row.text("FOOT_R");
  rec.strFootC = row.text("FOOT_C");
  rec.strFootL = row.text("FOOT_L");
  rec.intQryFlg = row.number<qint16>("QRY_FLG", Zero16);
  rec.intCndCnt = row.number<qint16>("CND_CNT", Zero16);
  rec.intDtFormat = row.number<qint16>("DT_FORMAT", Zero16);
  rec.intTmFormat = row.number<qint16>("TM_FORMAT", Zero16);
  return rec;
}

// A title is named in batch files, one line for each key.
QString titleName(const FileRow& row) {
  const QString name = row.text("PTN_NM");
  if (const std::optional<QString> refusal = ModSavePtnData::nameRefusal(name, QStringLiteral("PTN_TBL の PTN_NM "))) {
    throw Refusal{*refusal};
  }
  return name;
}

const QString NoTitle = QStringLiteral("取込ファイルにタイトルがありません。");
const QString RepeatedKey = QStringLiteral("PTN_TBL に USER_ID と PTN_NO が同じ行が複数あります。");

// The names the copies hold under owner and number.
std::vector<QString> namesOf(Db::DesktopDb& file, const QString& owner, const QString& number) {
  return readRows<QString>(file, QStringLiteral("PTN_TBL"), owner, number, titleName, nullptr);
}

// The file holds the seven tables and nothing else that reading could run: each a plain table (no virtual one)
// of exactly the format's columns, each declared TEXT and stored (none generated); no view or trigger. Indexes
// and the engine's own tables may stand beside them.
bool onlyTransferTables(Db::DesktopDb& file) {
  QSet<QString> seen;
  const std::unique_ptr<Db::Recordset> objects =
      file.OpenRecordset(QStringLiteral("SELECT type, name, rootpage FROM main.sqlite_schema"));
  for (; !objects->Eof(); objects->MoveNext()) {
    const QString type = objects->Fields(0).Value().toString();
    const QString name = objects->Fields(1).Value().toString();
    if (type == u"index" || (type == u"table" && name.startsWith(u"sqlite_", Qt::CaseInsensitive))) continue;
    const bool transferTable = std::any_of(TransferSchema::tables().begin(), TransferSchema::tables().end(),
                                           [&name](const auto& t) { return t.name == name.toUpper(); });
    if (type != u"table" || !transferTable || seen.contains(name.toUpper())) return false;
    // A virtual table has no pages of its own: its module would make the rows.
    if (objects->Fields(2).Value().toLongLong() == 0) return false;
    seen.insert(name.toUpper());
  }
  if (seen.size() != qsizetype(TransferSchema::tables().size())) return false;
  for (const TransferSchema::TransferTable& table : TransferSchema::tables()) {
    QSet<QString> columns;
    const std::unique_ptr<Db::Recordset> info =
        file.OpenRecordset(QStringLiteral("SELECT name, type, hidden FROM pragma_table_xinfo(?, 'main')"), {table.name});
    for (; !info->Eof(); info->MoveNext()) {
      const QString column = info->Fields(0).Value().toString().toUpper();
      if (!table.columns.contains(column) || columns.contains(column)) return false;
      if (info->Fields(1).Value().toString().compare(u"TEXT", Qt::CaseInsensitive) != 0) return false;
      if (info->Fields(2).Value().toInt() != 0) return false;
      columns.insert(column);
    }
    if (columns.size() != table.columns.size()) return false;
  }
  return true;
}

// No value is longer than its column allows. One pass over each table; a value beyond the read limit fails it.
bool valuesFit(Db::DesktopDb& file) {
  for (const TransferSchema::TransferTable& table : TransferSchema::tables()) {
    QStringList tooLong;
    for (const QString& column : table.columns) {
      tooLong << QStringLiteral("length(%1) > %2").arg(column).arg(TransferSchema::maxLength(column));
    }
    const std::unique_ptr<Db::Recordset> rows = file.OpenRecordset(
        QStringLiteral("SELECT 1 FROM main.") + table.name + QStringLiteral(" WHERE ") + tooLong.join(" OR ") +
        QStringLiteral(" LIMIT 1"));
    if (!rows->Eof()) return false;
  }
  return true;
}

template <typename Rec>
void fill(RecTable<Rec>& table, const std::vector<Rec>& rows) {
  table.clear();
  for (const Rec& rec : rows) table.append(rec);
}

}  // namespace

std::unique_ptr<Db::DesktopDb> openFile(const QString& path) {
  std::unique_ptr<Db::DesktopDb> file;
  try {
    file = std::make_unique<Db::DesktopDb>(path, Db::DesktopDb::Mode::ReadOnly);
  } catch (const Vb::VbError& error) {
    if (error.number() == Vb::ErrDesktopCannotOpen && QFileInfo::exists(path + QStringLiteral("-journal"))) {
      throw UnfinishedFile(error.number(), error.description());
    }
    throw;
  }
  file->limitValueBytes(TransferSchema::MaxReadBytes);
  return file;
}

bool hasTransferTables(Db::DesktopDb& file) {
  try {
    return onlyTransferTables(file) && valuesFit(file);
  } catch (const Vb::VbError&) {
    return false;
  }
}

bool indexTitles(Db::DesktopDb& file) {
  try {
    for (const TransferSchema::TransferTable& table : TransferSchema::tables()) {
      file.Execute(QStringLiteral("CREATE TEMP TABLE ") + table.name + QStringLiteral(" AS SELECT ") +
                   table.columns.join(u',') + QStringLiteral(" FROM main.") + table.name);
      file.Execute(QStringLiteral("CREATE INDEX temp.") + table.name + QStringLiteral("_KEY ON ") + table.name +
                   QStringLiteral("(USER_ID, PTN_NO)"));
    }
    return true;
  } catch (const Vb::VbError&) {
    return false;
  }
}

std::vector<FileTitle> listTitles(Db::DesktopDb& file) {
  const std::unique_ptr<Db::Recordset> rows =
      file.OpenRecordset(QStringLiteral("select USER_ID,PTN_no,PTN_nm from main.PTN_TBL order by USER_ID,CAST(PTN_no AS REAL)"));
  std::vector<FileTitle> titles;
  const auto text = [&rows](int column) {
    const QVariant& value = rows->Fields(column).Value();
    return Vb::isNullOrEmpty(value) ? QString() : Vb::cStr(value);
  };
  for (; !rows->Eof(); rows->MoveNext()) titles.push_back({text(0), text(1), text(2)});
  return titles;
}

std::optional<Vb::Currency> titleNumber(const QString& text) {
  try {
    const Vb::Currency number = Vb::Currency::fromVariant(QVariant(text));
    if (number.toString() == text) return number;
  } catch (const Vb::VbError&) {
    // No number, or one beyond the type: refused below like any other text.
  }
  return std::nullopt;
}

QString storedName(const QString& fileName) { return ModSavePtnData::titleName(fileName); }

QString checkListedTitle(Db::DesktopDb& file, const FileTitle& listed) {
  if (!titleNumber(listed.ptnNo)) return QStringLiteral("PTN_TBL の PTN_NO が数値ではありません。(%1)").arg(listed.ptnNo);
  if (storedName(listed.ptnNm).isEmpty()) return QStringLiteral("PTN_TBL の PTN_NM がありません。");
  try {
    const std::vector<QString> names = namesOf(file, listed.userId, listed.ptnNo);
    if (names.empty()) return NoTitle;
    if (names.size() > 1) return RepeatedKey;
    if (names.front() != listed.ptnNm) return QStringLiteral("PTN_TBL の PTN_NM が一覧と違います。");
  } catch (const Refusal& refusal) {
    return refusal.reason;
  }
  return {};
}

QString readTitle(Db::DesktopDb& file, const QString& owner, const Vb::Currency& ptnNo, PtnData& ptn,
                  QString& failedTable) {
  const QString number = ptnNo.toString();
  PtnData title;
  try {
    failedTable = QStringLiteral("PTN_TBL");
    const std::vector<QString> names = namesOf(file, owner, number);
    if (names.empty()) return NoTitle;
    // The rows of the key could be any of the titles': none is taken.
    if (names.size() > 1) return RepeatedKey;
    title.PtnHdr.strUserID = owner;
    title.PtnHdr.strPtnNm = storedName(names.front());

    failedTable = QStringLiteral("JOIN_TBL");
    fill(title.JoinTbl, readRows<JoinRec>(file, failedTable, owner, number, joinRow,
                                          [](const JoinRec& r) { return qint64(r.lngOdr); }));
    failedTable = QStringLiteral("SEL_FLD_TBL");
    fill(title.SelFldTbl, readRows<SelFldRec>(file, failedTable, owner, number, selFldRow,
                                              [](const SelFldRec& r) { return qint64(r.lngSeq); }));
    failedTable = QStringLiteral("VSUM_TBL");
    fill(title.VSumTbl, readRows<VSumRec>(file, failedTable, owner, number, vsumRow,
                                          [](const VSumRec& r) { return qint64(r.intVsumNo); }));
    failedTable = QStringLiteral("BRK_FLD_TBL");
    const std::vector<BrkRow> breaks = readRows<BrkRow>(file, failedTable, owner, number, brkRow, nullptr);
    if (breaks.empty()) return QStringLiteral("BRK_FLD_TBL の行がありません。");
    title.BrkFldNo = breaks.front().fields;
    title.BrkSpcLine = breaks.front().lines;
    failedTable = QStringLiteral("CND_TBL");
    fill(title.CndTbl, readRows<CndRec>(file, failedTable, owner, number, cndRow,
                                        [](const CndRec& r) { return qint64(r.intOdr); }));
    failedTable = QStringLiteral("PRN_TBL");
    const std::vector<PrnRec> prints = readRows<PrnRec>(file, failedTable, owner, number, prnRow, nullptr);
    if (prints.empty()) return QStringLiteral("PRN_TBL の行がありません。");
    title.PrnSet = prints.front();
  } catch (const Refusal& refusal) {
    return refusal.reason;
  }
  failedTable.clear();
  ptn = title;
  return {};
}

std::vector<CatalogueRef> catalogueRefs(const PtnData& ptn) {
  std::vector<CatalogueRef> refs;
  for (const JoinRec& rec : ptn.JoinTbl) {
    refs.push_back({11, rec.strFTblNo, rec.strFFldNo});
    refs.push_back({12, rec.strTTblNo, rec.strTFldNo});
  }
  for (const SelFldRec& rec : ptn.SelFldTbl) {
    if (rec.intFldType == 0) refs.push_back({21, rec.strTblNo, rec.strFldNo});
  }
  for (const CndRec& rec : ptn.CndTbl) {
    if (rec.intFldType == 0) refs.push_back({31, rec.strTblNo, rec.strFldNo});
  }
  return refs;
}

CatalogueResult checkCatalogue(StoreContext& store, const CatalogueRef& ref) {
  const auto count = [&store](const QString& sql) {
    const std::unique_ptr<Db::Recordset> rows = StoreDb::openOnDatabase(store, sql);
    const qint32 hits = Vb::cLng(rows->Fields(QStringLiteral("HITCNT")).Value());
    rows->Close();
    return hits;
  };
  if (count(QStringLiteral("SELECT COUNT(*) HITCNT ") + QStringLiteral("FROM ") + QStringLiteral("FILE_TBL") +
            QStringLiteral(" WHERE F_NO = ") + StoreDb::quoted(store, ref.tableNo)) == 0) {
    return CatalogueResult::TableMissing;
  }
  if (count(QStringLiteral("SELECT COUNT(*) HITCNT ") + QStringLiteral("FROM ") + QStringLiteral("KFIELD_TBL") +
            QStringLiteral(" WHERE K_NO = ") + StoreDb::quoted(store, ref.tableNo) + QStringLiteral(" AND ") +
            QStringLiteral("K_NOSQ = ") + StoreDb::quoted(store, ref.fieldNo)) == 0) {
    return CatalogueResult::FieldMissing;
  }
  return CatalogueResult::Found;
}

QString FncErrMsgGet(qint16 kind, const QString& tableNo, const std::optional<QString>& fieldNo) {
  struct Message {
    qint16 kind;
    const char16_t* tableOnly;
    const char16_t* tableAndField;
  };
  static constexpr Message messages[] = {
      {11, u"結合テーブルの結合元テーブル番号([%])が、存在しません。",
       u"結合テーブルの結合元テーブル番号([%])、結合元フィールド番号([?])が、存在しません。"},
      {12, u"結合テーブルの結合先テーブル番号([%])が、存在しません。",
       u"結合テーブルの結合先テーブル番号([%])、結合先フィールド番号([?])が、存在しません。"},
      {21, u"抽出項目テーブルのテーブル番号([%])が、存在しません。",
       u"抽出項目テーブルのテーブル番号([%])、フィールドNo([?])が、存在しません。"},
      {31, u"検索条件テーブルの比較項目のテーブル番号([%])が、存在しません。",
       u"検索条件テーブルの比較項目のテーブル番号([%])、比較項目のフィールドNo([?])が、存在しません。"},
  };
  for (const Message& message : messages) {
    if (message.kind != kind) continue;
    QString text = QString::fromUtf16(fieldNo ? message.tableAndField : message.tableOnly);
    // One pass over the pattern, so a number holding "?" or "%" is never replaced again.
    QString result;
    for (const QChar c : text) {
      if (c == u'%') {
        result += tableNo;
      } else if (c == u'?' && fieldNo) {
        result += *fieldNo;
      } else {
        result += c;
      }
    }
    return result;
  }
  return {};
}

}  // namespace TransferImport
