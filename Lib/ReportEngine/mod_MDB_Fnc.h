#pragma once
// The work database reader: opens the work database read-only and checks its tables, reads the report lines
// of one page, the header-item values of one page-key row and the condition lines. Only plain table names
// reach a statement.
#include "ReportEngine/PreviewValues.h"

#include <QString>
#include <QVariant>

namespace mod_MDB_Fnc {

// The empty text for a null value, else the value's text.
QString fncNullConv(PreviewValues& pv, const QVariant& value);

// Opens gstrMdbFile into gdbWork and checks the tables; a failure shows "参照データが正しく設定されていません。"
// and turns the server idle. An empty page-key table gives false without a message.
bool fncMdbOpen(PreviewValues& pv);

// Opens grsPage on the report lines of the page (0 To MaxPages).
bool fncPageDataSet(PreviewValues& pv, qint32 page);

// Fills gstrHeadVal from the page-key row with that SEQ.
bool fncHeaderDataSet(PreviewValues& pv, qint32 seq);

// Fills gstrCndLine (0 To gintCndCnt) from the condition table in SEQ order; entries beyond the table's lines
// stay empty and lines beyond the entries are left out, so a stale count never fails the read.
bool fncCndDataSet(PreviewValues& pv);

// Releases the page's lines and the work database.
void closeWorkDb(PreviewValues& pv);

// The open work database, for the readers of its tables. Throws Vb::VbError 91 when none is open.
Db::DesktopDb& workDb(PreviewValues& pv);

}  // namespace mod_MDB_Fnc
