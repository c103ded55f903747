#pragma once
// Row upkeep of the search screen's grids without widgets: grouping of the field rows and deleting the active
// row of an area with its guards.
#include "romo2/title/KensakTransfer.h"
#include "romo2/base/ModFnc.h"

#include <QList>
#include <QString>

namespace Kensak {

// After the grouping box of row changed: ticked ticks every row above it, cleared clears every row below it.
// Clearing row 1 also removes the report header field from the print settings.
void Set_GrpFlgOn(GridRows& komoku, int row, PrnRec& prnSet);
// The same without touching the print settings, from the box's state: "0" ticks upwards, else clears downwards.
void Set_GrpFlgOff(GridRows& komoku, int row);

// The field rows as the shared helpers of the vertical totals read them.
QList<KomokuRow> komokuRows(const GridRows& komoku);

// Deletes the active row of the area (0 fields, 1 conditions, 2 joins) when its guards allow; a deleted field
// takes its vertical totals out of VSumTbl. The refusal's message, or the empty text after a deletion.
QString deleteActiveRow(int area, Grids& grids, PtnData& ptn);

}  // namespace Kensak
