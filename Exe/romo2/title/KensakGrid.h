#pragma once
// The three definition grids of the search screen as plain tables of cell values, without widgets: the
// screen copies its grids into these and back, and the transfer, the checks and the row upkeep work on them.
// Drop-down cells hold the index of the chosen item ("-1" or empty: none), check boxes "1" or "0".
#include <QString>

#include <vector>

namespace Kensak {

// Columns of the field grid spdKOMOKU.
namespace Komoku {
inline constexpr int TblFldNm = 1, DspFlg = 2, SrtOrd = 3, SrtDesc = 4, GrpFlg = 5, LfFlg = 6, CalStr = 7;
inline constexpr int FirstVsum = 8, LastVsum = 17;
inline constexpr int F_NO = 18, F_NMME = 19, F_TBL = 20, F_FSYU = 21, F_FTGT = 22, F_INI_SIZE = 23,
                     F_NXT_SIZE = 24, F_TBL_SPC = 25;
inline constexpr int K_NOSQ = 26, Seq = 27, K_KEY = 28, K_NMME = 29, K_FIELD = 30, K_FIELD2 = 31, K_TYPE2 = 32;
inline constexpr int Keta = 33, K_FFLAG = 34, K_NULL = 35, K_DEF = 36, SeqCopy = 37, FldType = 38;
inline constexpr int EditPtn = 39, TrcFlg = 40, DspPos = 41, KNmme = 42, KType = 43, KKeta = 44;
inline constexpr int CndSeq = 45, DspNm = 46, FirstVsumNo = 47, LastVsumNo = 56, LfFlgCopy = 57;
inline constexpr int Columns = 57;
// The hidden column that holds the number of the total shown in total column c.
inline constexpr int VsumNoOffset = FirstVsumNo - FirstVsum;
}  // namespace Komoku

// Columns of the condition grid spdJYOKEN.
namespace Jyoken {
inline constexpr int StPrt = 1, TblFldNm = 2, Stm = 3, StmVal1 = 4, StmVal2 = 5, EnPrt = 6, StmChg = 7, PrtFlg = 8;
inline constexpr int F_NO = 9, F_NMME = 10, F_TBL = 11, F_FSYU = 12, F_FTGT = 13, F_INI_SIZE = 14,
                     F_NXT_SIZE = 15, F_TBL_SPC = 16;
inline constexpr int K_NOSQ = 17, K_NOSQ2 = 18, K_KEY = 19, K_NMME = 20, K_TBL = 21, K_FIELD = 22, K_TYPE = 23,
                     K_KETA = 24, K_FFLAG = 25, K_NULL = 26, K_DEF = 27;
inline constexpr int FldType = 28, SelFldNo = 29, PrtFlgCopy = 30;
inline constexpr int Columns = 30;
}  // namespace Jyoken

// Columns of the join grid spdJOIN.
namespace Join {
inline constexpr int FTblFldNm = 1, JoinFlg = 2, TTblFldNm = 3;
inline constexpr int FTblNo = 4, FTblNmme = 5, FTblNm = 6, FFldNo = 7, FFldNmme = 8, FFldTbl = 9, FFldNm = 10;
inline constexpr int TTblNo = 11, TTblNmme = 12, TTblNm = 13, TFldNo = 14, TFldNmme = 15, TFldTbl = 16,
                     TFldNm = 17;
inline constexpr int Columns = 17;
}  // namespace Join

// The most rows a definition grid holds.
inline constexpr int MaxGridRows = 500;

class GridRows {
 public:
  explicit GridRows(int columns) : m_columns(columns) {}

  int MaxCols() const { return m_columns; }
  int MaxRows() const { return static_cast<int>(m_rows.size()); }
  // Rows added at the end are empty; rows beyond the new count are dropped.
  void setMaxRows(int rows);

  // A cell outside the grid reads as the empty text, and writing it does nothing.
  QString cell(int col, int row) const;
  void setCell(int col, int row, const QString& value);
  void setCell(int col, int row, qint64 value) { setCell(col, row, QString::number(value)); }
  // The number a cell's text starts with (Val); 0 for an empty cell or one outside the grid.
  double number(int col, int row) const;
  qint32 whole(int col, int row) const { return static_cast<qint32>(number(col, row)); }
  // The chosen index of a drop-down cell, -1 when none is chosen.
  int choice(int col, int row) const;
  // True when the cell is empty or holds blanks only.
  bool blank(int col, int row) const;

  // The active cell; the active row is 0 while the grid has none.
  int ActiveRow() const { return m_activeRow; }
  void setActiveRow(int row) { m_activeRow = row; }
  int ActiveCol() const { return m_activeCol; }
  void setActiveCol(int col) { m_activeCol = col; }

  // Opens an empty row below the active row (row 1 when the grid was empty) and makes it the active row.
  int insertRow();
  // Removes the row; the rows below move up. The active row stays where it was when that row remains.
  void deleteRow(int row);
  // The values of every cell of two rows change place.
  void swapRows(int row1, int row2);

  friend bool operator==(const GridRows&, const GridRows&) = default;

 private:
  int m_columns;
  std::vector<std::vector<QString>> m_rows;
  int m_activeRow = 0;
  int m_activeCol = 1;
};

}  // namespace Kensak
