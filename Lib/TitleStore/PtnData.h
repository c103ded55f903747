#pragma once
// The title (saved search definition) held in memory: header, joins, extracted fields, vertical totals,
// conditions, control breaks and print settings. Plain values: a copy is a copy.
#include "Platform/Vb/VbError.h"

#include <QString>

#include <array>
#include <vector>

// A 1-based array with VB's bounds: an index outside 1..N throws VbError 9.
template <typename T, int N>
class FixedArray {
 public:
  constexpr FixedArray() = default;
  explicit constexpr FixedArray(T fill) { m_items.fill(fill); }

  static constexpr int size() { return N; }
  T& operator()(int index) { return m_items[checked(index)]; }
  const T& operator()(int index) const { return m_items[checked(index)]; }
  void fill(T value) { m_items.fill(value); }

  friend bool operator==(const FixedArray&, const FixedArray&) = default;

 private:
  static std::size_t checked(int index) {
    if (index < 1 || index > N) throw Vb::VbError(Vb::ErrSubscript);
    return static_cast<std::size_t>(index - 1);
  }
  std::array<T, N> m_items{};
};

// One table of the model: entries 1..count() in load order, never more than 500. Entries beyond the count
// do not exist, so no reader can see rows of an earlier title.
template <typename Rec>
class RecTable {
 public:
  static constexpr int MaxRows = 500;

  qint16 count() const { return static_cast<qint16>(m_rows.size()); }
  Rec& operator()(int index) { return m_rows[checked(index)]; }
  const Rec& operator()(int index) const { return m_rows[checked(index)]; }

  // Adds an entry after the last; a 501st entry throws VbError 9.
  void append(const Rec& rec) {
    if (count() >= MaxRows) throw Vb::VbError(Vb::ErrSubscript);
    m_rows.push_back(rec);
  }
  // Removes entry index; the later entries move up by one.
  void removeAt(int index) { m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(checked(index))); }
  void clear() { m_rows.clear(); }

  auto begin() const { return m_rows.begin(); }
  auto end() const { return m_rows.end(); }

  friend bool operator==(const RecTable&, const RecTable&) = default;

 private:
  std::size_t checked(int index) const {
    if (index < 1 || index > count()) throw Vb::VbError(Vb::ErrSubscript);
    return static_cast<std::size_t>(index - 1);
  }
  std::vector<Rec> m_rows;
};

struct PtnHdrRec {
  QString strUserID;    // the owner's user NAME (UI_USERNAME)
  qint32 lngPtnNo = 0;  // 0: not saved yet
  QString strPtnNm;
  QString strUpDate;  // "yyyy/mm/dd"

  friend bool operator==(const PtnHdrRec&, const PtnHdrRec&) = default;
};

// Join kinds (intJoinFlg).
enum JoinKind : qint16 {
  JoinInner = 0,
  JoinKeepSource = 1,  // Oracle: source = target(+)
  JoinKeepTarget = 2   // Oracle: source(+) = target
};

struct JoinRec {
  qint32 lngOdr = 0;
  QString strFTblNo;
  QString strFTblNm;
  QString strFFldNo;
  QString strFFldNm;
  QString strTTblNo;
  QString strTTblNm;
  QString strTFldNo;
  QString strTFldNm;
  qint16 intJoinFlg = JoinInner;

  friend bool operator==(const JoinRec&, const JoinRec&) = default;
};

struct SelFldRec {
  qint32 lngSeq = 0;  // identity; calculation texts name the field "V" + lngSeq
  qint16 intSelOrd = 0;
  qint16 intFldType = 0;  // 0 table field, 1 calculated field
  QString strTblNo;
  QString strTblNm;
  QString strFldNo;
  QString strFldNm;
  QString strDspNm;
  QString strCalStr;
  qint16 intSrtOrd = 0;  // 0: not a sort key
  qint16 intSrtDesc = 0;
  qint16 intDspFlg = 0;
  qint16 intDspPos = 0;
  QString strKeta;
  qint16 intEeditPtn = 0;
  qint16 intGrpFlg = 0;
  qint16 intTrcFlg = 0;
  FixedArray<qint16, 10> intVsumNo;  // slot k: a VSumRec.intVsumNo shown in total column k, 0 = empty
  QString strKNmme;
  QString strKType;
  QString strKKeta;
  qint16 intLfFlg = 0;

  friend bool operator==(const SelFldRec&, const SelFldRec&) = default;
};

// Kinds of vertical total (intCtsyu).
enum SumKind : qint16 { SumKindAverage = 5, SumKindCount = 6, SumKindCalc = 7 };

struct VSumRec {
  qint16 intVsumNo = 0;   // nonzero for every used entry
  qint16 intVsumLvl = 0;  // 1..10
  qint32 lngBrkFldNo = 0;
  QString strTtlNm;
  qint32 lngTtlPos = 0;
  qint16 intCtsyu = 0;
  QString strCalStr;
  qint16 intDspPos = 0;
  QString strKeta;
  qint16 intEditPtn = 0;
  qint16 intTrcFlg = 0;
  qint16 intSpcLine = 0;

  friend bool operator==(const VSumRec&, const VSumRec&) = default;
};

// Condition operators (intStm).
enum CndOperator : qint16 {
  StmEqual = 0,
  StmNotEqual = 1,
  StmLess = 2,
  StmGreater = 3,
  StmLessEqual = 4,
  StmGreaterEqual = 5,
  StmRange = 6,
  StmLike = 7,
  StmIsNull = 8,
  StmIsNotNull = 9
};

// Connectives to the next condition (intStmChg).
enum CndConnective : qint16 { StmChgNone = 0, StmChgAnd = 1, StmChgOr = 2 };

struct CndRec {
  qint16 intOdr = 0;
  qint16 intStPrtCnt = 0;
  qint16 intFldType = 0;  // 0 catalogued field, 1 calculated field
  QString strTblNo;
  QString strFldNo;
  qint32 lngSelFldNo = 0;  // lngSeq of the calculated field tested
  qint16 intStm = StmEqual;
  QString strStmVal1;
  QString strStmVal2;
  qint16 intEnPrtCnt = 0;
  qint16 intStmChg = StmChgNone;
  qint16 intPrtFlg = 0;

  friend bool operator==(const CndRec&, const CndRec&) = default;
};

struct PrnRec {
  qint16 intPaperSize = 0;
  qint16 intOrientation = 0;
  qint16 intFontSize = 0;
  QString strFontNm;
  QString strPrnNm;
  qint32 lngMarginR = 0;
  qint32 lngMarginL = 0;
  qint32 lngMarginT = 0;
  qint32 lngMarginB = 0;
  qint16 intLineTerm = 0;
  qint16 intZoom = 0;
  qint32 lngOutFmt = 0;
  qint16 intHeadTy = 0;
  qint32 lngNPage = 0;
  qint16 intOutKb = 0;
  qint16 intPrnFlg = 0;
  qint16 intOutsideFlg = 0;
  qint16 intOutsideLine = 0;
  qint16 intHorizonFlg = 0;
  qint16 intHorizonLine = 0;
  qint16 intVerticalFlg = 0;
  qint16 intVerticalLine = 0;
  qint16 intLineWide = 0;  // from the settings file only; saved but never read back, so a load keeps it
  qint16 intPrnRang = 0;
  // 32-bit, as the preview server takes them: the page boxes of the report format dialog go up to 100000.
  qint32 intStPage = 0;
  qint32 intEnPage = 0;
  qint16 intPrnCopies = 0;
  qint16 intTitleFlg = 0;
  QString strTitleNm;
  qint16 intTitlePos = 0;
  qint16 intTitleFont = 0;
  QString strHeadR;
  QString strHeadC;
  QString strHeadL;
  QString strFootR;
  QString strFootC;
  QString strFootL;
  qint16 intQryFlg = 0;
  qint16 intCndCnt = 0;
  qint16 intDtFormat = 0;
  qint16 intTmFormat = 0;

  friend bool operator==(const PrnRec&, const PrnRec&) = default;
};

struct PtnData {
  PtnHdrRec PtnHdr;
  RecTable<JoinRec> JoinTbl;
  RecTable<SelFldRec> SelFldTbl;
  RecTable<VSumRec> VSumTbl;
  RecTable<CndRec> CndTbl;
  FixedArray<qint32, 10> BrkFldNo{-1};  // break field (lngSeq) of level k; -1 when level k is not used
  FixedArray<qint16, 10> BrkSpcLine;
  PrnRec PrnSet;

  qint16 JoinCnt() const { return JoinTbl.count(); }
  qint16 SelFldCnt() const { return SelFldTbl.count(); }
  qint16 VSumCnt() const { return VSumTbl.count(); }
  qint16 CndCnt() const { return CndTbl.count(); }

  friend bool operator==(const PtnData&, const PtnData&) = default;
};
