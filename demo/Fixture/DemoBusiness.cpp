#include "demo/Fixture/DemoBusiness.h"

#include "demo/Fixture/SalesGenerator.h"

namespace DemoBusiness {

namespace {

using DemoSchema::Column;
using DemoSchema::ColumnType;

Field textField(const QString& name, int width, const QString& caption, const QString& typeCode = QStringLiteral("10")) {
  Field f;
  f.column = {name, ColumnType::Text, width, 0, false};
  f.caption = caption;
  f.typeCode = typeCode;
  f.digits = QStringLiteral("%1").arg(width, 5, 10, QLatin1Char('0')) + QStringLiteral("00");
  return f;
}

Field numberField(const QString& name, int digits, int decimals, const QString& caption) {
  Field f;
  f.column = decimals == 0 ? Column{name, ColumnType::Integer, 0, 0, false}
                           : Column{name, ColumnType::Decimal, digits + decimals, decimals, false};
  f.caption = caption;
  f.typeCode = QStringLiteral("00");
  f.digits = QStringLiteral("%1%2").arg(digits, 5, 10, QLatin1Char('0')).arg(decimals, 2, 10, QLatin1Char('0'));
  return f;
}

Field dateField(const QString& name, const QString& caption) {
  Field f;
  f.column = {name, ColumnType::Date, 0, 0, false};
  f.caption = caption;
  f.typeCode = QStringLiteral("21");
  f.digits = QStringLiteral("0000000");
  return f;
}

Field key(Field f) {
  f.key = true;
  f.column.notNull = true;
  f.maintenance.required = 1;
  return f;
}

Field required(Field f) {
  f.column.notNull = true;
  f.maintenance.required = 1;
  return f;
}

// Every field of a table takes the table's security string unless it has its own.
void setSecurity(Table& t) {
  for (Field& f : t.fields) {
    if (f.security.isEmpty()) f.security = t.security;
  }
}

Table customers() {
  Table t{"001", "CUSTOMER_MST", "顧客マスタ", "00", "1222", {}, {}, TableMaintenance{}};
  Field name = required(textField("CUST_NM", 40, "顧客名"));
  name.maintenance.search = 1;
  name.maintenance.searchMode = 1;
  Field address = textField("ADDRESS", 80, "住所", "12");
  address.maintenance.multiLine = 1;
  Field credit = numberField("CREDIT_LIMIT", 10, 0, "与信限度額");
  credit.security = "0122";
  Field registered = dateField("REG_DATE", "登録日");
  registered.maintenance.defaultOracle = "SYSDATE";
  registered.maintenance.defaultSqlServer = "GETDATE()";
  registered.maintenance.defaultType = 1;
  registered.maintenance.defaultApply = 1;
  Field person = textField("TANTO_CD", 4, "担当者コード");
  person.maintenance.masterRef = 1;
  person.maintenance.masterRefSql = "select TANTO_CD, TANTO_NM from TANTO_MST order by TANTO_CD";
  t.fields = {key(textField("CUST_CD", 6, "顧客コード")),
              name,
              textField("CUST_KANA", 40, "顧客名カナ"),
              textField("PREF_NM", 10, "都道府県"),
              address,
              textField("TEL_NO", 15, "電話番号", "11"),
              credit,
              registered,
              person};
  t.maintenance->printTitle = "顧客一覧";
  t.maintenance->csvTitle = "顧客一覧";
  return t;
}

Table products() {
  Table t{"002", "PRODUCT_MST", "商品マスタ", "00", "1122", {}, {}, TableMaintenance{}};
  t.maintenance->remove = 0;
  t.maintenance->printTitle = "商品別売上（未販売含む）";
  t.maintenance->csvTitle = "商品別売上（未販売含む）";
  Field cost = numberField("COST_PRICE", 7, 2, "原価");
  cost.security = "0012";
  Field name = required(textField("PROD_NM", 40, "商品名"));
  name.maintenance.search = 1;
  t.fields = {key(textField("PROD_CD", 8, "商品コード")), name, textField("CATEGORY_NM", 20, "分類"),
              numberField("UNIT_PRICE", 7, 2, "単価"),     cost, textField("UNIT_NM", 4, "単位")};
  return t;
}

Table sales() {
  Table t{"003", "SALES_TBL", "売上明細", "00", "0122", {}, {}, TableMaintenance{}};
  t.maintenance->printTitle = "担当者別売上明細";
  t.maintenance->csvTitle = "担当者別売上明細";
  Field number = key(numberField("SALES_NO", 8, 0, "売上番号"));
  number.maintenance.autoNumber = 1;
  number.maintenance.edit = 0;
  number.maintenance.required = 0;
  Field date = required(dateField("SALES_DATE", "売上日"));
  date.maintenance.search = 1;
  Field customer = required(textField("CUST_CD", 6, "顧客コード"));
  customer.maintenance.masterRef = 1;
  customer.maintenance.masterRefSql = "select CUST_CD, CUST_NM from CUSTOMER_MST order by CUST_CD";
  Field product = required(textField("PROD_CD", 8, "商品コード"));
  product.maintenance.masterRef = 2;
  product.maintenance.masterRefSql = "select PROD_CD, PROD_NM from PRODUCT_MST order by PROD_CD";
  Field person = textField("TANTO_CD", 4, "担当者コード");
  person.maintenance.personInCharge = 1;
  Field quantity = required(numberField("QTY", 7, 0, "数量"));
  quantity.maintenance.defaultOracle = "1";
  quantity.maintenance.defaultSqlServer = "1";
  quantity.maintenance.defaultApply = 1;
  Field remarks = textField("REMARKS", 100, "備考", "12");
  remarks.maintenance.multiLine = 1;
  t.fields = {number,
              date,
              textField("SALES_YM", 6, "売上年月", "22"),
              customer,
              product,
              person,
              quantity,
              numberField("UNIT_PRICE", 7, 2, "単価"),
              numberField("AMOUNT", 9, 2, "金額"),
              numberField("DISCOUNT_RATE", 1, 3, "値引率"),
              remarks,
              textField("SHIP_YMD", 8, "出荷日", "20")};
  return t;
}

Table persons() {
  Table t{"004", "TANTO_MST", "担当者マスタ", "00", "1112", {}, {}, TableMaintenance{}};
  t.maintenance->csv = 0;
  t.maintenance->print = 0;
  t.fields = {key(textField("TANTO_CD", 4, "担当者コード")), required(textField("TANTO_NM", 20, "担当者名")),
              textField("BUSHO_NM", 20, "部署名"), textField("ENTRY_YMD", 8, "入社年月日", "20")};
  return t;
}

Table monthly() {
  Table t{"005", "V_SALES_MONTHLY", "月別顧客別売上", "01", "1111",
          "SELECT SALES_YM, CUST_CD, SUM(QTY) AS QTY, SUM(AMOUNT) AS AMOUNT, COUNT(*) AS SALES_CNT "
          "FROM SALES_TBL GROUP BY SALES_YM, CUST_CD",
          {}, std::nullopt};
  t.fields = {textField("SALES_YM", 6, "売上年月", "22"), textField("CUST_CD", 6, "顧客コード"),
              numberField("QTY", 9, 0, "数量計"), numberField("AMOUNT", 11, 2, "金額計"),
              numberField("SALES_CNT", 7, 0, "件数")};
  return t;
}

QList<Table> makeTables() {
  QList<Table> list{customers(), products(), sales(), persons(), monthly()};
  for (Table& t : list) setSecurity(t);
  return list;
}

QVariant text(const char* s) { return QVariant(QString::fromUtf8(s)); }

QList<QVariantList> customerRows() {
  return {
      {text("C00001"), text("株式会社 東都商事"), text("ｶﾌﾞｼｷｶﾞｲｼｬ ﾄｳﾄｼｮｳｼﾞ"), text("東京都"),
       text("千代田区丸の内１－１－１"), text("03-1234-5678"), 5000000, text("2019-04-01 00:00:00"), text("T001")},
      {text("C00002"), text("Tom's ベーカリー"), text("ﾄﾑｽﾞ ﾍﾞｰｶﾘｰ"), text("神奈川県"),
       text("横浜市中区山下町２－３"), text("045-222-3333"), 800000, text("2020-10-15 00:00:00"), text("T001")},
      {text("C00003"), text("有限会社 浪速工業"), text("ﾕｳｹﾞﾝｶﾞｲｼｬ ﾅﾆﾜｺｳｷﾞｮｳ"), text("大阪府"),
       text("大阪市北区梅田３－４－５"), text("06-6111-2222"), 3000000, text("2018-01-20 00:00:00"), text("T002")},
      {text("C00004"), text("京極織物株式会社"), text("ｷｮｳｺﾞｸｵﾘﾓﾉ"), text("京都府"), QVariant(),
       text("075-333-4444"), QVariant(), text("2021-06-01 00:00:00"), text("T002")},
      {text("C00005"), text("北斗フーズ"), text("ﾎｸﾄﾌｰｽﾞ"), text("北海道"), text("札幌市中央区北一条西１"),
       QVariant(), 1500000, text("2022-02-28 00:00:00"), text("T003")},
      {text("C00006"), text("博多ロジスティクス"), text("ﾊｶﾀﾛｼﾞｽﾃｨｸｽ"), text("福岡県"),
       text("福岡市博多区博多駅前１－１"), text("092-555-6666"), 2500000, text("2017-09-09 00:00:00"), text("T003")},
      {text("C00007"), text("名港精機株式会社"), text("ﾒｲｺｳｾｲｷ"), text("愛知県"), text("名古屋市港区港町７－８"),
       text("052-777-8888"), 4000000, text("2023-03-31 00:00:00"), text("T004")},
      {text("C00008"), text("みちのく農産"), text("ﾐﾁﾉｸﾉｳｻﾝ"), text("宮城県"), text("仙台市青葉区一番町９"),
       text("022-999-0000"), 600000, QVariant(), text("T001")},
  };
}

QList<QVariantList> productRows() {
  return {
      {text("P0000001"), text("業務用コーヒー豆 1kg"), text("飲料"), 128.00, 80.50, text("袋")},
      {text("P0000002"), text("緑茶ティーバッグ 100P"), text("飲料"), 98.50, 61.25, text("箱")},
      {text("P0000003"), text("オフィスチェア"), text("家具"), 320.00, 210.00, text("脚")},
      {text("P0000004"), text("コピー用紙 A4 5000枚"), text("事務用品"), 150.25, 99.99, text("箱")},
      {text("P0000005"), text("ノートパソコン"), text("電子機器"), 1980.00, 1620.00, text("台")},
      {text("P0000006"), text("ボールペン 10本"), text("事務用品"), 49.80, 21.30, text("組")},
      {text("P0000007"), text("会議テーブル"), text("家具"), 880.00, 640.00, text("台")},
      {text("P0000008"), text("ミネラルウォーター 500ml"), text("飲料"), 6.50, 3.10, text("本")},
      {text("P0000009"), text("液晶モニター 24型"), text("電子機器"), 215.75, 170.00, text("台")},
      {text("P0000010"), text("ホワイトボード"), text("家具"), 77.00, QVariant(), text("枚")},
      {text("P0000011"), text("加湿器（未販売）"), QVariant(), 120.00, 95.00, text("台")},
  };
}

QList<QVariantList> personRows() {
  return {
      {text("T001"), text("山田 太郎"), text("営業一課"), text("20100401")},
      {text("T002"), text("鈴木 花子"), text("営業一課"), text("20150401")},
      {text("T003"), text("佐藤 次郎"), text("営業二課"), text("20180701")},
      {text("T004"), text("髙橋 美咲"), text("営業二課"), QVariant()},
  };
}

}  // namespace

DemoSchema::Table Table::schema() const {
  DemoSchema::Table t;
  t.name = name;
  for (const Field& f : fields) {
    t.columns << f.column;
    if (f.key) t.primaryKey << f.column.name;
  }
  return t;
}

QString Table::fieldNo(int i) { return QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')); }

const Field* Table::field(const QString& no) const {
  for (int i = 0; i < fields.size(); ++i) {
    if (fieldNo(i) == no) return &fields[i];
  }
  return nullptr;
}

const QList<Table>& tables() {
  static const QList<Table> list = makeTables();
  return list;
}

const Table* table(const QString& fileNo) {
  for (const Table& t : tables()) {
    if (t.fileNo == fileNo) return &t;
  }
  return nullptr;
}

const Table* tableByName(const QString& name) {
  for (const Table& t : tables()) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

QString qualifiedName(Db::Dialect dialect, const QString& table) {
  if (dialect == Db::Dialect::Oracle) return OracleOwner + QLatin1Char('.') + table;
  return SqlServerDatabase + QLatin1Char('.') + SqlServerOwner + QLatin1Char('.') + table;
}

QList<QVariantList> rows(const QString& tableName) {
  if (tableName == QLatin1String("CUSTOMER_MST")) return customerRows();
  if (tableName == QLatin1String("PRODUCT_MST")) return productRows();
  if (tableName == QLatin1String("TANTO_MST")) return personRows();
  if (tableName == QLatin1String("SALES_TBL")) {
    QList<QVariantList> list;
    SalesGenerator::generate(SalesGenerator::DemoRowCount, [&list](const QVariantList& row) { list << row; });
    return list;
  }
  return {};
}

}  // namespace DemoBusiness
