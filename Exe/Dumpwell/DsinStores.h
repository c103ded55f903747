#pragma once
// The definition of the one title being written out, as the readers leave it for the CSV writers, and the
// titles chosen on the screen.
#include "Platform/Vb/VbCurrency.h"
#include "TitleStore/PtnData.h"

#include <QString>

#include <vector>

// An extracted field with the display name of its table.
struct DsinSelFldRec : SelFldRec {
  QString strFNmme;

  friend bool operator==(const DsinSelFldRec&, const DsinSelFldRec&) = default;
};

// A join with the display names of both tables and both columns.
struct DsinJoinRec : JoinRec {
  QString strFFNmme;
  QString strFKNmme;
  QString strTFNmme;
  QString strTKNmme;

  friend bool operator==(const DsinJoinRec&, const DsinJoinRec&) = default;
};

// One chosen title: its owner, number and file-safe name.
struct DsinSelRec {
  QString strUserID;
  Vb::Currency curPtnNo;
  QString strPtnNm;
};

struct DsinStores {
  RecTable<DsinSelFldRec> DsinSelFldTbl;
  RecTable<DsinJoinRec> DsinJoinTbl;
  // The vertical totals, conditions and print settings, read by the title store's own readers; the title
  // number they read is PtnHdr.lngPtnNo.
  PtnData title;

  qint16 DsinSelFldCnt() const { return DsinSelFldTbl.count(); }
  qint16 DsinJoinCnt() const { return DsinJoinTbl.count(); }
  const RecTable<VSumRec>& VSumTbl() const { return title.VSumTbl; }
  const RecTable<CndRec>& CndTbl() const { return title.CndTbl; }
  const PrnRec& PrnSet() const { return title.PrnSet; }
};
