#include "demo/Fixture/DemoContent.h"

#include "demo/Fixture/DemoBusiness.h"

namespace DemoContent {

namespace {

// A catalogue field of a title with the catalogue's digits, an alignment and display format by its type.
Field catalogueField(int seq, const QString& tableNo, const QString& fieldNo, const QString& caption = {}) {
  const DemoBusiness::Field* f = DemoBusiness::table(tableNo)->field(fieldNo);
  Field field;
  field.seq = seq;
  field.tableNo = tableNo;
  field.fieldNo = fieldNo;
  field.caption = caption;
  field.digits = f->digits;
  const bool number = f->typeCode == QLatin1String("00");
  field.align = number ? 0 : 1;
  if (number) field.editPattern = 2;
  if (f->typeCode == QLatin1String("21")) field.editPattern = 4;
  return field;
}

Field sorted(Field f, int desc = 0) {
  f.sortOrder = 1;
  f.sortDesc = desc;
  return f;
}

Field grouped(Field f) {
  f.grouping = 1;
  return f;
}

Field withTotals(Field f, std::initializer_list<int> numbers) {
  int level = 0;
  for (int n : numbers) f.totals[level++] = n;
  return f;
}

Field calculated(int seq, const QString& caption, const QString& calc, const QString& digits, int rounding) {
  Field f;
  f.seq = seq;
  f.type = 1;
  f.caption = caption;
  f.calc = calc;
  f.digits = digits;
  f.editPattern = 2;
  f.rounding = rounding;
  return f;
}

Condition condition(int order, const QString& tableNo, const QString& fieldNo, int op, const QString& v1 = {},
                    const QString& v2 = {}) {
  Condition c;
  c.order = order;
  c.tableNo = tableNo;
  c.fieldNo = fieldNo;
  c.op = op;
  c.value1 = v1;
  c.value2 = v2;
  return c;
}

Total total(int no, int level, int breakField, const QString& caption, int captionField, int kind,
            const QString& digits, int blankLines = 0) {
  Total t;
  t.no = no;
  t.level = level;
  t.breakField = breakField;
  t.caption = caption;
  t.captionField = captionField;
  t.kind = kind;
  t.digits = digits;
  t.editPattern = 2;
  t.blankLines = blankLines;
  return t;
}

std::array<std::pair<int, int>, 10> breaks(std::initializer_list<std::pair<int, int>> used) {
  std::array<std::pair<int, int>, 10> all;
  all.fill({-1, 0});
  int level = 0;
  for (const auto& b : used) all[level++] = b;
  return all;
}

Title header(const QString& user, int no, const QString& name, const QString& updated, int seqNo) {
  Title t;
  t.user = user;
  t.no = no;
  t.name = name;
  t.updated = updated;
  t.seqNo = seqNo;
  return t;
}

Print print(const QString& titleName) {
  Print p;
  p.titleName = titleName;
  p.headR = QStringLiteral("&[OUT_DATE] &[OUT_TIME]");
  p.footC = QStringLiteral("&[PAGE_NO] / &[TOTAL_PAGE]");
  return p;
}

// Sales by person in charge and customer: two break levels inside a grand total, three kinds of join.
Title salesByPerson() {
  Title t = header("admin", 1, "担当者別売上明細", "2024-07-01 09:00:00", 1);
  t.joins = {{1, "003", "004", "001", "001", 0}, {2, "003", "005", "002", "001", 0}, {3, "003", "006", "004", "001", 1}};
  t.fields = {grouped(sorted(catalogueField(1, "004", "002"))),
              grouped(sorted(catalogueField(2, "001", "002"))),
              sorted(catalogueField(3, "003", "002")),
              withTotals(catalogueField(4, "002", "002"), {0, 5}),
              withTotals(catalogueField(5, "003", "007"), {1, 3}),
              withTotals(catalogueField(6, "003", "008"), {0, 0, 7}),
              withTotals(catalogueField(7, "003", "009"), {2, 4, 6}),
              withTotals(calculated(8, "税込金額", "V7*1.1", "0000900", 1), {0, 0, 8}),
              catalogueField(9, "003", "001")};
  t.fields[8].shown = 0;
  Condition from = condition(1, "003", "002", 5, "20240401");
  from.connective = 1;
  Condition positive = condition(2, "003", "007", 3, "0");
  positive.printed = 0;
  t.conditions = {from, positive};
  t.totals = {total(1, 1, 2, "顧客計", 3, 1, "0000700"),        total(2, 1, 2, "顧客計", 3, 1, "0000902"),
              total(3, 2, 1, "担当者計", 3, 1, "0000700", 1),  total(4, 2, 1, "担当者計", 3, 1, "0000902", 1),
              total(5, 2, 1, "担当者計", 3, 6, "0000700", 1),  total(6, 3, 0, "総合計", 3, 1, "0000902"),
              total(7, 3, 0, "総合計", 3, 5, "0000702"),       total(8, 3, 0, "総合計", 3, 7, "0000900")};
  t.totals[7].calc = "V7*1.1";
  t.totals[7].rounding = 1;
  t.breaks = breaks({{2, 0}, {1, 1}, {0, 0}});
  t.print = print(t.name);
  t.print->orientation = 2;
  t.print->queryFlag = 1;
  t.print->conditionCount = 1;
  return t;
}

// Every product, sold or not: the join keeps every row of its target table.
Title salesByProduct() {
  Title t = header("admin", 2, "商品別売上（未販売含む）", "2024-07-01 09:10:00", 2);
  t.joins = {{1, "003", "005", "002", "001", 2}};
  t.fields = {grouped(sorted(catalogueField(1, "002", "003"))), sorted(catalogueField(2, "002", "001")),
              catalogueField(3, "002", "002"),                  sorted(catalogueField(4, "003", "001")),
              withTotals(catalogueField(5, "003", "007"), {1, 3}),
              withTotals(catalogueField(6, "003", "009"), {2, 4})};
  Condition drinks = condition(1, "002", "003", 0, "飲料");
  drinks.open = 1;
  drinks.connective = 2;
  Condition furniture = condition(2, "002", "003", 0, "家具");
  furniture.connective = 2;
  Condition none = condition(3, "002", "003", 8);
  none.close = 1;
  t.conditions = {drinks, furniture, none};
  t.totals = {total(1, 1, 1, "分類計", 3, 1, "0000700", 1), total(2, 1, 1, "分類計", 3, 1, "0000902", 1),
              total(3, 2, 0, "総合計", 3, 1, "0000700"), total(4, 2, 0, "総合計", 3, 1, "0000902")};
  t.breaks = breaks({{1, 1}, {0, 0}});
  t.print = print(t.name);
  t.print->queryFlag = 2;
  t.print->conditionCount = 3;
  return t;
}

Title customerList(const QString& user, int no, const QString& name, int seqNo) {
  Title t = header(user, no, name, "2024-07-01 09:20:00", seqNo);
  t.fields = {sorted(catalogueField(1, "001", "001")), catalogueField(2, "001", "002"),
              catalogueField(3, "001", "003"),         catalogueField(4, "001", "004"),
              catalogueField(5, "001", "005"),         catalogueField(6, "001", "006"),
              catalogueField(7, "001", "007"),         catalogueField(8, "001", "008")};
  t.breaks = breaks({});
  t.print = print(name);
  return t;
}

// A view joined to a table, a range condition on a year-and-month text and a calculated total.
Title monthly() {
  Title t = header("admin", 4, "月別顧客別集計", "2024-07-01 09:30:00", 4);
  t.joins = {{1, "005", "002", "001", "001", 0}};
  t.fields = {grouped(sorted(catalogueField(1, "005", "001"))), sorted(catalogueField(2, "001", "002")),
              withTotals(catalogueField(3, "005", "003"), {1, 3}),
              withTotals(catalogueField(4, "005", "004"), {2, 4}),
              withTotals(calculated(5, "平均単価", "V4/V3", "0000702", 3), {5, 6})};
  t.conditions = {condition(1, "005", "001", 6, "202404", "202406")};
  t.totals = {total(1, 1, 1, "月計", 2, 1, "0000900"),      total(2, 1, 1, "月計", 2, 1, "0001102"),
              total(3, 2, 0, "総合計", 2, 1, "0000900"),    total(4, 2, 0, "総合計", 2, 1, "0001102"),
              total(5, 1, 1, "月計", 2, 7, "0000702"),      total(6, 2, 0, "総合計", 2, 7, "0000702")};
  t.totals[4].calc = "V4/V3";
  t.totals[4].rounding = 3;
  t.totals[5].calc = "V4/V3";
  t.totals[5].rounding = 3;
  t.breaks = breaks({{1, 0}, {0, 0}});
  t.print = print(t.name);
  return t;
}

// A title name and a LIKE pattern with an apostrophe.
Title tomsSales() {
  Title t = header("power", 1, "Tom's 顧客の売上", "2024-07-02 10:00:00", 1);
  t.joins = {{1, "003", "004", "001", "001", 0}};
  t.fields = {catalogueField(1, "001", "002"), sorted(catalogueField(2, "003", "002")),
              catalogueField(3, "003", "005"), catalogueField(4, "003", "007"),
              withTotals(catalogueField(5, "003", "009"), {1})};
  t.conditions = {condition(1, "001", "002", 7, "Tom's%")};
  t.totals = {total(1, 1, 0, "合計", 1, 1, "0000902")};
  t.breaks = breaks({{0, 0}});
  t.print = print(t.name);
  return t;
}

// Conditions of every kind: brackets, OR, null tests, a range on an eight-digit date text, a calculated field.
Title largeSales() {
  Title t = header("power", 2, "高額売上（条件いろいろ）", "2024-07-02 10:10:00", 2);
  t.joins = {{1, "003", "005", "002", "001", 0}};
  t.fields = {sorted(catalogueField(1, "003", "001")),
              catalogueField(2, "003", "002"),
              catalogueField(3, "002", "002"),
              catalogueField(4, "003", "009"),
              catalogueField(5, "003", "007"),
              catalogueField(6, "002", "005"),
              calculated(7, "粗利", "V4-V5*V6", "0000902", 3),
              catalogueField(8, "003", "010"),
              catalogueField(9, "003", "011"),
              catalogueField(10, "003", "012")};
  Condition large = condition(1, "003", "009", 5, "50000");
  large.connective = 1;
  Condition noRemarks = condition(2, "003", "011", 8);
  noRemarks.open = 1;
  noRemarks.connective = 2;
  Condition shipped = condition(3, "003", "012", 6, "20240401", "20240531");
  shipped.close = 1;
  shipped.connective = 1;
  Condition discounted = condition(4, "003", "010", 9);
  discounted.connective = 1;
  Condition notT004 = condition(5, "003", "006", 1, "T004");
  notT004.connective = 1;
  Condition profit = condition(6, {}, {}, 3, "0");
  profit.type = 1;
  profit.calcField = 7;
  t.conditions = {large, noRemarks, shipped, discounted, notT004, profit};
  t.breaks = breaks({});
  t.print = print(t.name);
  t.print->outKind = 2;
  return t;
}

Title juneSales() {
  Title t = header("yamada", 1, "６月の売上", "2024-07-03 11:00:00", 1);
  t.fields = {sorted(catalogueField(1, "003", "001")), catalogueField(2, "003", "002"),
              catalogueField(3, "003", "004"), withTotals(catalogueField(4, "003", "007"), {1}),
              withTotals(catalogueField(5, "003", "009"), {2})};
  Condition from = condition(1, "003", "002", 5, "20240601");
  from.connective = 1;
  Condition to = condition(2, "003", "002", 4, "20240630");
  to.connective = 1;
  Condition few = condition(3, "003", "007", 2, "30");
  t.conditions = {from, to, few};
  t.totals = {total(1, 1, 0, "合計", 1, 6, "0000700", 1), total(2, 1, 0, "合計", 1, 1, "0000902", 1)};
  t.breaks = breaks({{0, 1}});
  t.print = print(t.name);
  t.print->paperSize = 13;
  t.print->fontSize = 8;
  t.print->fontName = QStringLiteral("ＭＳ 明朝");
  t.print->dateFormat = 1;
  t.print->timeFormat = 1;
  t.print->titleFlag = 1;
  t.print->titleName = QStringLiteral("６月 売上一覧表");
  return t;
}

Title guestCustomers() {
  Title t = header("guest", 1, "顧客一覧（ゲスト）", "2024-07-04 12:00:00", 1);
  t.fields = {sorted(catalogueField(1, "001", "001")), catalogueField(2, "001", "002"),
              catalogueField(3, "001", "004")};
  t.print = print(t.name);
  return t;
}

Title yamadaCustomers() {
  Title t = customerList("yamada", 2, "顧客一覧", 2);
  t.fields = {t.fields[0], t.fields[1], t.fields[3]};
  t.valid = QStringLiteral("0");
  return t;
}

}  // namespace

const QList<User>& users() {
  static const QList<User> list{
      {"0001", "admin", "admin123", "3", "3", "システム管理者", "1"},
      {"0002", "power", "power123", "2", "2", "営業企画（パワーユーザー）", "0"},
      {"0003", "yamada", "yamada01", "1", "1", "営業一課 山田", "0"},
      {"0004", "suzuki", "suzuki01", "1", "0", "営業一課 鈴木（レベル１）", "0"},
      {"0005", "guest", "guest", "0", "0", "ゲスト", "0"},
  };
  return list;
}

const QList<Permission>& permissions() {
  static const QList<Permission> list{
      {"01", "データ取込", "2", "2", "1", "0"},      {"02", "データベース保守", "2", "1", "0", "0"},
      {"03", "システム情報設定", "2", "1", "0", "0"}, {"04", "ユーザー管理", "2", "0", "0", "0"},
      {"05", "帳票印刷", "2", "2", "2", "1"},
  };
  return list;
}

const QList<Title>& titles() {
  static const QList<Title> list{salesByPerson(),
                                 salesByProduct(),
                                 customerList("admin", 3, "顧客一覧", 3),
                                 monthly(),
                                 tomsSales(),
                                 largeSales(),
                                 juneSales(),
                                 yamadaCustomers(),
                                 guestCustomers()};
  return list;
}

}  // namespace DemoContent
