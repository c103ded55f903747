#pragma once
// The field list of the work table statements and the page plan.
#include "Preview/PreviewValues.h"

#include <QString>

namespace mod_F_Const {

// "F1,F2,…,Fn"; empty for n of 0 or less.
QString fncSelFldSet(PreviewValues& pv, qint16 n);

// Rebuilds the page table and glngPageCnt from the page-key table: gintPage1Rows lines on page 1,
// gintPageRows on each later page, and every group of the page-break columns on pages of its own.
void subPagePointSet(PreviewValues& pv);

}  // namespace mod_F_Const
