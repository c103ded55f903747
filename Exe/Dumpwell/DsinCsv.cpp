#include "Dumpwell/DsinCsv.h"

#include "CsvFormat/clsCsvFormat.h"
#include "Dumpwell/ModDsinInf.h"

#include <QDir>

namespace DsinCsv {

namespace {

using namespace ModDsinInf;

// A cell the file always quotes: a display name, a title, a caption with a comma in it.
QString quoted(QString text) { return u'"' + text.replace(u'"', QLatin1String("\"\"")) + u'"'; }

// A free text cell the file writes as it is (a physical name, a header text): quoted only when it would
// otherwise break its line into other cells or lines.
QString plain(const QString& text) { return clsCsvFormat().FormatField(text); }

QString number(qint64 value) { return QString::number(value); }

QString mark(bool on) { return on ? QStringLiteral("○") : QString(); }

// A code with its captions 0, 1, 2 ...; any other value as its number.
QString caption(qint32 code, std::initializer_list<const char16_t*> captions, qint32 first = 0) {
  const qint32 index = code - first;
  if (index >= 0 && index < qint32(captions.size())) return QString::fromUtf16(captions.begin()[index]);
  return number(code);
}

QString lineKind(qint16 code) { return caption(code, {u"実線", u"鎖線", u"点線", u"一点鎖線", u"二点鎖線"}); }

QString onOff(qint16 code) { return caption(code, {u"なし", u"あり"}); }

QString position(qint16 code) { return caption(code, {u"右", u"左"}); }

QString line(const QStringList& cells) { return cells.join(u','); }

QStringList section(const QString& header) { return {QString(), header}; }

}  // namespace

QStringList titleSection(const DsinSelRec& title) {
  return {QStringLiteral("タイトル,作成ユーザ,帳票名"),
          line({QString(), plain(title.strUserID), quoted(title.strPtnNm)})};
}

QStringList ckomkSection(const DsinStores& stores, Common::cmfDispMessage& message) {
  QStringList lines = section(QStringLiteral(
      "抽出項目,No,項目名,テーブル物理名,テーブル名,フィールド物理名,フィールド名,ソート順,ソート並び,グルーピング,"
      "表示,表示位置,タイプ,表示桁数,表示形式,端数処理,先頭,計算式（横）,備考"));
  for (const DsinSelFldRec& f : stores.DsinSelFldTbl) {
    QStringList cells{QString(), number(f.intSelOrd), quoted(f.strDspNm.isEmpty() ? f.strKNmme : f.strDspNm)};
    if (f.intFldType == 0) {
      cells << plain(pFncCutOwnerNm(f.strTblNm)) << quoted(f.strFNmme) << plain(f.strFldNm) << quoted(f.strKNmme);
    } else {
      cells << QString() << QString() << QString() << QString();
    }
    const bool sorted = f.intSrtOrd != 0;
    cells << (sorted ? number(f.intSrtOrd) : QString());
    cells << (sorted && (f.intSrtDesc == 0 || f.intSrtDesc == 1) ? caption(f.intSrtDesc, {u"昇順", u"降順"})
                                                                  : QString());
    cells << mark(f.intGrpFlg == 1) << (f.intDspFlg != 0 ? QStringLiteral("○") : QStringLiteral("×"))
          << position(f.intDspPos) << pFncGetTypeNm(f.strKType)
          << number(pFncGetHyojiKeta(f.strKType, f.intEeditPtn, f.strKeta, message))
          << quoted(pFncGetEditNm(f.intEeditPtn)) << pFncGetHasuNm(f.intTrcFlg) << mark(f.intLfFlg == 1)
          << (f.strCalStr.isEmpty() ? QString() : plain(pFncGetCalStrNm(stores, f.strCalStr)));
    QStringList totals;
    for (int k = 1; k <= 10; ++k) {
      if (f.intVsumNo(k) != 0) totals << number(f.intVsumNo(k));
    }
    if (!totals.isEmpty()) cells << QStringLiteral("縦集計番号：") + totals.join(u'_');
    lines << line(cells);
  }
  return lines;
}

QStringList vsumSection(const DsinStores& stores, Common::cmfDispMessage& message) {
  QStringList lines = section(QStringLiteral(
      "集計情報,集計番号,集計レベル,ブレイク項目,タイトル名,タイトル出力位置,計種類,表示位置,表示桁数,表示形式,"
      "端数処理,備考"));
  for (const VSumRec& v : stores.VSumTbl()) {
    BrkFldOutputs brk;
    const QString brkName = pFncGetBrkFldNm(stores, v.lngBrkFldNo, &brk, message);
    lines << line({QString(), number(v.intVsumNo), number(v.intVsumLvl), quoted(brkName), quoted(v.strTtlNm),
                   quoted(pFncGetTtlFldNm(stores, v.lngTtlPos)), pFncGetSyuNm(v.intCtsyu), position(v.intDspPos),
                   brk.width ? number(*brk.width) : QString(), quoted(brk.editNm), brk.hasuNm,
                   v.intSpcLine == 1 ? QStringLiteral("出力後１レコード分改行") : QString()});
  }
  return lines;
}

QStringList cjkenSection(const DsinStores& stores) {
  QStringList lines = section(QStringLiteral(
      "抽出条件,No,,テーブル物理名,テーブル名,フィールド物理名,フィールド名,条件,,連結,条件印刷"));
  for (const CndRec& c : stores.CndTbl()) {
    CndFldNames names;
    pFncGetCndFldNm(stores, c.intFldType, c.strTblNo, c.strFldNo, c.lngSelFldNo, names);
    // The condition in words has its quotes doubled already.
    const QString condition = u'"' + pFncGetStmNm(c.intStm, c.strStmVal1, c.strStmVal2) + u'"';
    const QString connective = c.intStmChg == StmChgAnd  ? QStringLiteral("AND")
                               : c.intStmChg == StmChgOr ? QStringLiteral("OR ")
                                                         : QString();
    lines << line({QString(), number(c.intOdr), pFncGetKakko(0, c.intStPrtCnt), plain(names.tblNm),
                   quoted(names.fNmme), plain(names.fldNm), quoted(names.kNmme), condition,
                   pFncGetKakko(1, c.intEnPrtCnt), connective, mark(c.intPrtFlg == 1)});
  }
  return lines;
}

QStringList joinfSection(const DsinStores& stores) {
  QStringList lines = section(QStringLiteral(
      "テーブル結合情報,No,結合元テーブル物理名,結合元テーブル名,結合元フィールド物理名,結合元フィールド名,結合子,"
      "結合先テーブル物理名,結合先テーブル名,結合先フィールド物理名,結合先フィールド名"));
  for (const DsinJoinRec& j : stores.DsinJoinTbl) {
    lines << line({QString(), number(j.lngOdr), plain(pFncCutOwnerNm(j.strFTblNm)), quoted(j.strFFNmme),
                   plain(j.strFFldNm), quoted(j.strFKNmme), caption(j.intJoinFlg, {u"=", u"=(+)", u"(+)="}),
                   plain(pFncCutOwnerNm(j.strTTblNm)), quoted(j.strTFNmme), plain(j.strTFldNm),
                   quoted(j.strTKNmme)});
  }
  return lines;
}

QStringList prinfSection(const DsinStores& stores) {
  const PrnRec& p = stores.PrnSet();
  QString paper = number(p.intPaperSize);
  if (p.intPaperSize == 8) paper = QStringLiteral("Ａ３");
  if (p.intPaperSize == 9) paper = QStringLiteral("Ａ４");
  if (p.intPaperSize == 12) paper = QStringLiteral("Ｂ４");
  if (p.intPaperSize == 13) paper = QStringLiteral("Ｂ５");
  const QString headType = caption(p.intHeadTy, {u"一覧", u"元帳"});
  QString outFormat = number(p.intHeadTy);
  if (p.intHeadTy == 0) outFormat = QStringLiteral("一覧");
  if (p.intHeadTy == 1) {
    outFormat = QStringLiteral("1～") + number(pFncGetSelOrd(stores, p.lngOutFmt)) + QStringLiteral(":元帳");
  }
  const QString newPage = p.lngNPage != 0
                              ? QStringLiteral("1～") + number(pFncGetSelOrd(stores, p.lngNPage)) + QStringLiteral(":あり")
                              : QStringLiteral("なし");
  QString vertical = caption(p.intVerticalFlg, {u"なし", u"あり"});
  if (p.intVerticalFlg == 2) vertical = QStringLiteral("あり（レコード区切り）");

  QStringList lines = section(QStringLiteral(
      "印刷情報,タイトル名,用紙サイズ,用紙方向,フォントサイズ,フォント名,余白（右）,余白（左）,余白（上）,余白（下）,"
      "帳票形式,出力形式,改ページ,出力内容,罫線,外枠線,外枠線種,内枠縦線,内枠縦線種,内枠横線,内枠横線種,実線幅,"
      "タイトル印刷位置,タイトルフォントサイズ,ヘッダ右,ヘッダ中央,ヘッダ左,フッタ右,フッタ中央,フッタ左,条件印刷,"
      "日付書式,時刻書式"));
  lines << line({QString(),
                 quoted(p.strTitleNm),
                 paper,
                 caption(p.intOrientation, {u"縦", u"横"}, 1),
                 number(p.intFontSize),
                 plain(p.strFontNm),
                 number(p.lngMarginR),
                 number(p.lngMarginL),
                 number(p.lngMarginT),
                 number(p.lngMarginB),
                 headType,
                 outFormat,
                 newPage,
                 caption(p.intOutKb, {u"明細＆集計", u"集計", u"明細"}),
                 onOff(p.intLineTerm),
                 onOff(p.intOutsideFlg),
                 lineKind(p.intOutsideLine),
                 onOff(p.intHorizonFlg),
                 lineKind(p.intHorizonLine),
                 vertical,
                 lineKind(p.intVerticalLine),
                 number(p.intLineWide),
                 caption(p.intTitlePos, {u"左", u"中央"}, 1),
                 number(p.intTitleFont),
                 plain(p.strHeadR),
                 plain(p.strHeadC),
                 plain(p.strHeadL),
                 plain(p.strFootR),
                 plain(p.strFootC),
                 plain(p.strFootL),
                 caption(p.intQryFlg, {u"なし", u"全ページ", u"１ページ目のみ"}),
                 caption(p.intDtFormat, {u"yyyy/mm/dd", u"yyyy年mm月dd日", u"平成ee年mm月dd日"}),
                 caption(p.intTmFormat, {u"HH:MM:SS", u"HH時MM分SS秒", u"HH時MM分"})});
  return lines;
}

QString fileName(const QString& titleName, const QString& owner) {
  // The owner goes through the same conversion as the title: a "/" in either would name another folder.
  return FncFileNmCnv(titleName) + u'_' + FncFileNmCnv(owner) + QStringLiteral(".CSV");
}

QString filePath(const QString& folder, const QString& titleName, const QString& owner) {
  return QDir(folder).filePath(fileName(titleName, owner));
}

}  // namespace DsinCsv
