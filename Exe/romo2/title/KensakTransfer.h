#pragma once
// The title in memory and the search screen's three grids, both ways, and the rows added from the catalogue;
// without widgets.
#include "romo2/title/KensakCatalogue.h"
#include "romo2/title/KensakGrid.h"
#include "TitleStore/PtnData.h"

#include <array>

namespace Kensak {

// The three grids of one screen.
struct Grids {
  GridRows komoku{Komoku::Columns};
  GridRows jyoken{Jyoken::Columns};
  GridRows join{Join::Columns};
};

// The join's two sides: index 0 the source, 1 the target.
using JoinFiles = std::array<FileRec, 2>;
using JoinFields = std::array<KFieldRec, 2>;

// The catalogue columns of a row, as a new row and a loaded one get them.
void Set_KomokuRow(GridRows& komoku, int row, const FileRec& file, const KFieldRec& field);
void Set_JyokenRow(GridRows& jyoken, int row, const FileRec& file, const KFieldRec& field);
void Set_JoinRow(GridRows& join, int row, const JoinFiles& files, const JoinFields& fields);

// A new row below the active row, filled from the catalogue; it becomes the active row. A new field takes the
// next sequence of seqCounter and joins a grouped block below it.
void addKomoku(GridRows& komoku, const FileRec& file, const KFieldRec& field, qint32& seqCounter);
void addJyoken(GridRows& jyoken, const FileRec& file, const KFieldRec& field);
void addJoin(GridRows& join, const JoinFiles& files, const JoinFields& fields);

// Ticks (value "1") or clears one grouping box; a ticked row without sort order gets "昇順".
void Set_GrpFlgCell(GridRows& komoku, int row, const QString& value);
// A new field row opened inside the grouped block at the top joins it: ticked when the row below it is.
void Set_GrpFlgNew(GridRows& komoku, int row);

// Title -> grids, as the screen opens. The catalogue gives the names of the tables and fields; a row it no
// longer has leaves those cells empty. A field's total whose number has no entry in VSumTbl throws VbError 9
// (the rows before it stay). Set_D_KOMOKU numbers the fields' intSelOrd in row order and returns the highest
// total number; Set_D_JYOKEN needs the field grid already loaded.
qint16 Set_D_KOMOKU(PtnData& ptn, Catalogue& catalogue, GridRows& komoku);
void Set_D_JYOKEN(const PtnData& ptn, Catalogue& catalogue, GridRows& jyoken, GridRows& komoku);
void Set_D_JOIN(const PtnData& ptn, Catalogue& catalogue, GridRows& join);

// Grids -> title, before every command that needs the title.
void Set_M_KOMOKU(const GridRows& komoku, PtnData& ptn);
void Set_M_JYOKEN(const GridRows& jyoken, PtnData& ptn);
void Set_M_JOIN(const GridRows& join, PtnData& ptn);
void Set_M_ALL(const Grids& grids, PtnData& ptn);

// The index in VSumTbl of the total numbered n (0 when none); for n = 0 the index a new total takes.
int Find_TateNo(const PtnData& ptn, qint32 n);
// The display name of the field with that sequence; empty when none.
QString Get_DspNmBySeq(const PtnData& ptn, qint32 seq);
// The field row whose sequence is seq; 0 when none.
int Find_KomokuSeq(const GridRows& komoku, qint32 seq);

}  // namespace Kensak
