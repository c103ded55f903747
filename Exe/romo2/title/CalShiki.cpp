/*
 * Converts between the token table, the formula grid's rows and the two texts built from those
 * rows. Operators are stored half-width and shown full-width. calText joins the rows either into
 * the stored calculation text or, for the grammar check, into a text where every field code
 * collapses to "V".
 */
#include "romo2/title/CalShiki.h"

#include "Formula/Expression.h"
#include "Platform/Vb/VbString.h"

#include <array>
#include <utility>

namespace CalShiki {

namespace {

constexpr std::array<std::pair<char16_t, char16_t>, 4> Operators{
    {{u'+', u'＋'}, {u'-', u'－'}, {u'*', u'×'}, {u'/', u'÷'}}};

QString calText(const QList<ShikiRow>& rows, bool checkText) {
  QString text;
  for (const ShikiRow& row : rows) {
    text += row.open;
    // A row with no caption adds no operand, only its brackets and its operator.
    if (!row.caption.isEmpty()) text += checkText && row.code.contains(u'V') ? QStringLiteral("V") : row.code;
    text += row.close;
    // An operator outside the four shown forms adds nothing.
    text += storedOperator(row.ope);
  }
  return text;
}

}  // namespace

QString shownOperator(const QString& stored) {
  for (const auto& [half, full] : Operators) {
    if (stored == QChar(half)) return QString(QChar(full));
  }
  return QString();
}

QString storedOperator(const QString& shown) {
  for (const auto& [half, full] : Operators) {
    if (shown == QChar(full)) return QString(QChar(half));
  }
  return QString();
}

QList<ShikiRow> rowsOf(const CalTokTbl& tokens) {
  QList<ShikiRow> rows;
  for (int i = 1; i <= CalTokTbl::size(); ++i) {
    const CalTokRec& token = tokens(i);
    // The value cell is not tested, so a token that holds only a value still ends the rows.
    if (token.strStPrt.isEmpty() && token.strDspNm.isEmpty() && token.strEnPrt.isEmpty() && token.strOpe.isEmpty()) {
      break;
    }
    rows.append({token.strStPrt, token.strDspNm, token.strEnPrt, shownOperator(token.strOpe), token.strCalVal});
  }
  return rows;
}

QString GetCalExp(const QList<ShikiRow>& rows) { return calText(rows, false); }

QString GetCalExpSyntax(const QList<ShikiRow>& rows) { return calText(rows, true); }

bool ChkCalExpSyntax(const QString& checkText) {
  // The check reads up to the last character that is not a blank.
  const QString text = Vb::rtrim(checkText);
  return Vb::trim(text).isEmpty() || Formula::isValidCheckText(text);
}

bool acceptsRows(const QList<ShikiRow>& rows) {
  return ChkCalExpSyntax(GetCalExpSyntax(rows)) && Formula::isValid(GetCalExp(rows));
}

}  // namespace CalShiki
