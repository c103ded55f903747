#pragma once
// The field list of the work table statements and the page plan.
#include "ReportEngine/PreviewValues.h"

#include <QString>

namespace mod_F_Const {

// "F1,F2,…,Fn"; empty for n of 0 or less.
QString fncSelFldSet(PreviewValues& pv, qint16 n);

// Rebuilds the page table and glngPageCnt from the page-key table: gintPage1Rows lines on page 1,
// gintPageRows on each later page, and every group of the page-break columns on pages of its own. A failure (no
// page-key table, gintPageRows 0 where later pages are needed, more than MaxPages pages) is reported and leaves
// glngPageCnt 0 and the result false, so that no caller goes on with a part of a plan.
bool subPagePointSet(PreviewValues& pv);

}  // namespace mod_F_Const
