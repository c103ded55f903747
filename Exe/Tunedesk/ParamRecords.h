#pragma once
// The parameters of one catalogued table as the screen holds them: the table's catalogue values and
// maintenance switches, and one record per field with the field grid's columns.
#include <QString>

// The maintenance switches of a table (MTTINF_TBL): 1 on, 0 off, and the saved titles used for print and CSV.
struct TableSwitches {
  qint16 mntOk = 0;
  qint16 csvOk = 0;
  qint16 prtOk = 0;
  qint16 insOk = 0;
  qint16 updOk = 0;
  qint16 delOk = 0;
  QString prtPtnNm;
  QString csvPtnNm;
};

// The catalogue row of a table with its switches, as read.
struct LoadedTable {
  QString kind;  // F_FSYU: "00" a table, anything else a view
  QString name;
  QString security;
  QString iniSize;
  QString nxtSize;
  QString tableSpace;
  TableSwitches switches;
};

// One row of the field grid; the comments give the grid column.
struct FieldRow {
  QString name;        // 1 K_NMME
  QString field;       // 2 K_FIELD
  QString keyMark;     // 3 "○" for a key column
  QString nullMark;    // 4 "○" for a NOT NULL column
  QString type;        // 5 K_TYPE
  QString keta;        // 6 K_KETA
  QString security;    // 7 K_FFLAG
  qint16 dsp = 0;      // 8 K_DSP
  QString dspSeq;      // 9 K_DSPSEQ
  qint16 editOk = 0;   // 10 K_EDT_OK
  qint16 multiLine = 0;  // 11 K_MLTLINE
  qint16 required = 0;   // 12 K_IDS
  qint16 search = 0;     // 13 K_SCH
  qint16 person = 0;     // 14 K_TNT
  qint16 mref = 0;       // 15 K_MREF (list index)
  QString mrefSql;       // 16 K_MREF_SQL
  QString defaultValue;  // 17 K_DEFAULT
  qint16 defType = 0;    // 18 K_DEFTYPE (list index)
  qint16 defApply = 0;   // 19 K_DEFAPLID (list index)
  QString seq;           // 20 K_NOSQ, the key of the field's statements
  QString loadedType;    // 21 the type as read, against which changes are checked
  qint16 schMode = 0;    // 22 K_SCHMODE (list index)
  qint16 autoNum = 0;    // 23 K_AUTONUM (list index)
};
