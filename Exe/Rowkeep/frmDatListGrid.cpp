// The data list's grid: its layout from the field catalogue, and the list display with its cell settings.
#include "Hotrow2/uscHotrow2.h"
#include "ModFunc/modFunc.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/DateInput.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Text/Cp932.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormat.h"
#include "Rowkeep/FieldCatalogue.h"
#include "Rowkeep/FormLook.h"
#include "Rowkeep/RowkeepDb.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/frmDatList.h"

#include <QLabel>

namespace {

// Upper limit on any grid column's width: lsSetColWidth never sets a width above this, however
// long the header or data.
constexpr int WidestColumn = 42;
// Text cells accept at most this many characters, whatever length the field's catalogue entry
// gives.
constexpr int MaxEditLength = 1023;

// Returns a run of count nines, used as the largest value a number cell accepts; a negative count
// gives an empty string. For example, 3 gives "999".
QString nines(qint64 count) { return QString(qsizetype(std::max<qint64>(count, 0)), u'9'); }

// A date text of the select list in the grid's format; a text that is no date stays as it is.
QVariant shownDate(const QVariant& value, const QString& pattern) {
  // An invalid or null value is returned unchanged, so an empty database value leaves its cell
  // empty.
  if (!value.isValid() || value.isNull()) return value;
  const std::optional<QDateTime> date = Vb::parseDate(value);
  return date ? QVariant(Vb::format(*date, pattern)) : value;
}

}  // namespace

// Returns the grid's column count from the column-count query for the current table. Column 1
// holds the row number and fields fill columns 2 onward, so 5 fields give 6 columns. Returns 0 on
// an empty result, a zero or null count, or a reported error; callers treat 0 as "build nothing".
qint32 frmDatList::lfGetMaxCol() {
  try {
    const auto set =
        RowkeepDb::openReadOnly(m_values, ListSql::columnCountSql(m_values.CurTblInfo.F_NO, m_values.dialect()));
    // A result with no row counts as 0, and so does a null REC_COUNT, through pfNvlLng's default.
    const qint32 count = set->Eof() ? 0 : modFunc::pfNvlLng(set->Fields(QStringLiteral("REC_COUNT")).Value(), 0);
    if (count == 0) {
      m_values.showCritical(QString::fromUtf16(RowkeepMessages::NoShownField));
      return 0;
    }
    return count + 1;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfGetMaxCol"), e);
    return 0;
  }
}

// Rebuilds the grid's layout from the field catalogue. It clears the search inputs, sizes the
// columns, and builds the select, table and order texts that lfDispDataList queries with. It then
// sets each field column's header and visibility and picks the search field. Returns false when
// there are no columns, the catalogue loads nothing, or no field is shown.
bool frmDatList::lfMakeSpreadSheet() {
  try {
    imNumFrom->Clear();
    imNumTo->Clear();
    imTxtFrom->Clear();
    imTxtTo->Clear();
    imDateFrom->Clear();
    imDateTo->Clear();
    const qint32 n = lfGetMaxCol();
    if (n <= 0) return false;
    // The grid starts with no rows; lfDispDataList adds them one at a time through lfInsertNewRow.
    vaSpread->setMaxRows(0);
    vaSpread->setMaxCols(n);
    vaSpread->setColHidden(0, true);
    if (FieldCatalogue::load(m_values, n) == 0) {
      m_values.showCritical(QString::fromUtf16(RowkeepMessages::NoShownField));
      return false;
    }
    // Emptied here because lsSetSrchForm writes the search field's name into it. Empty text after
    // the loop therefore means no field was made searchable.
    lblSch->setText(QString());
    mstrSelectList = FieldCatalogue::selectList(m_values, m_secPattern);
    mstrTableName = FieldCatalogue::tableName(m_values);
    mstrOrderBy = FieldCatalogue::orderBy(m_values);
    // Row 0 is the header row; column 1 is headed by the row-number mark.
    modSprFunc::psSprSetText(*vaSpread, 0, 1, QStringLiteral("№"));
    bool anyShown = false;
    // Catalogue entry k belongs to grid column k, which is why the loop starts at 2, the first
    // field column.
    for (int k = 2; k < int(m_values.FieldDefTbl.size()); ++k) {
      const FieldDefRec& def = m_values.FieldDefTbl[std::size_t(k)];
      const FieldMntRec& mnt = m_values.FieldMntTbl[std::size_t(k)];
      const bool readable = FieldCatalogue::readable(def, m_secPattern);
      const bool shown = mnt.K_DSP == 1 && readable;
      anyShown = anyShown || shown;
      // A field the user may not read cannot narrow the list either: its rows would tell its values.
      if (mnt.K_SCH >= 1 && readable) {
        // Each searchable field overwrites the search settings, so the last readable field with
        // K_SCH of 1 or more is the one used.
        lsSetSrchField(def.K_NMME, def.K_FIELD, def.K_TYPE, def.K_KETA);
        // The mode must be set before lsSetSrchForm, which lays out the inputs according to it.
        mintSrchMode = mnt.K_SCHMODE;
        lsSetSrchForm();
      }
      if (shown) {
        modSprFunc::psSetColShown(*vaSpread, k);
        modSprFunc::psSprSetText(*vaSpread, 0, k, def.K_NMME);
      } else {
        modSprFunc::psSetColHidden(*vaSpread, k);
      }
    }
    if (!anyShown) {
      m_values.showCritical(QString::fromUtf16(RowkeepMessages::NoShownField));
      return false;
    }
    // No field became searchable, so the whole search row is hidden.
    if (lblSch->text().isEmpty()) {
      for (QWidget* control : {static_cast<QWidget*>(lblSch), static_cast<QWidget*>(lblChilda),
                               static_cast<QWidget*>(imNumFrom), static_cast<QWidget*>(imNumTo),
                               static_cast<QWidget*>(imTxtFrom), static_cast<QWidget*>(imTxtTo),
                               static_cast<QWidget*>(imDateFrom), static_cast<QWidget*>(imDateTo)}) {
        control->hide();
      }
    }
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfMakeSpreadSheet"), e);
    return false;
  }
}

void frmDatList::lsSetSrchField(const QString& name, const QString& field, const QString& type, const QString& keta) {
  mstrSrchName = name;
  mstrSrchField = field;
  mstrSrchType = type;
  mstrSrchKeta = keta;
}

// Succeeds as soon as any field from index 2 has K_KEY of 1. With none, it shows the
// no-primary-key message and returns false.
bool frmDatList::lfChkPrimaryKey() {
  for (std::size_t k = 2; k < m_values.FieldDefTbl.size(); ++k) {
    if (m_values.FieldDefTbl[k].K_KEY == 1) return true;
  }
  m_values.showExclamation(QString::fromUtf16(RowkeepMessages::NoPrimaryKey));
  return false;
}

// Fills the grid from the list query. A useCondition of 1 applies mstrWhere, and any other value
// lists every row. An empty result shows the no-data message (if asked), clears the rows, and
// still returns true. Rows are numbered from 1 in column 1. Finally the number columns are widened
// and the active row is restored.
bool frmDatList::lfDispDataList(qint16 useCondition, bool showEmptyMessage) {
  bool result = false;
  try {
    const QString where = useCondition == 1 ? mstrWhere : QString();
    const auto set =
        RowkeepDb::openReadOnly(m_values, ListSql::listSql(mstrSelectList, mstrTableName, where, mstrOrderBy));
    if (set->Eof()) {
      if (showEmptyMessage) m_values.showExclamation(QString::fromUtf16(RowkeepMessages::NoData));
      vaSpread->setMaxRows(0);
      return true;
    }
    Controls::WaitCursor wait;
    vaSpread->setVisible(false);
    const int columns = vaSpread->MaxCols();
    for (int n = 1; !set->Eof(); set->MoveNext(), ++n) {
      // With MaxLine 100, rows 1 to 100 are kept; at the 101st record the grid is shown again
      // before the message and filling stops.
      if (n > m_values.MaxLine) {
        vaSpread->setVisible(true);
        m_values.showExclamation(QString::fromUtf16(RowkeepMessages::TooManyRows));
        break;
      }
      // The row and its cell types must exist before any text is written into it.
      lfInsertNewRow(n);
      modSprFunc::psSprSetText(*vaSpread, n, 1, n);
      for (int k = 2; k <= columns && k < int(m_values.FieldDefTbl.size()); ++k) {
        const QString& type = m_values.FieldDefTbl[std::size_t(k)].K_TYPE;
        // Record fields are positional: column k reads field k-2. The select list must therefore
        // list the fields in catalogue order from index 2.
        const QVariant value = set->Fields(k - 2).Value();
        // These are the codes lfInsertNewRow gives number and text cells; their values go in as
        // read. A type matching no branch leaves its cell empty.
        if (type == u"00" || type == u"10" || type == u"11" || type == u"12") {
          modSprFunc::psSprSetText(*vaSpread, n, k, value);
        } else if (type == u"21") {
          modSprFunc::psSprSetText(*vaSpread, n, k, shownDate(value, QStringLiteral("yyyy/mm/dd hh:nn:ss")));
        } else if (type == u"20") {
          modSprFunc::psSprSetText(*vaSpread, n, k, shownDate(value, QStringLiteral("yyyy/mm/dd")));
        } else if (type == u"22") {
          modSprFunc::psSprSetText(*vaSpread, n, k, shownDate(value, QStringLiteral("yyyy/mm")));
        }
      }
    }
    fitNumberColumns();
    // A remembered row below 1 selects the first row. A row within range is selected again. A row
    // beyond the end selects the last row; for example, remembered row 8 with 5 rows now selects
    // row 5.
    if (plngActivdRow < 1) {
      if (vaSpread->MaxRows() >= 1) modSprFunc::psSprActiveCell(*vaSpread, 1, 1);
    } else if (plngActivdRow <= vaSpread->MaxRows()) {
      modSprFunc::psSprActiveCell(*vaSpread, plngActivdRow, 1);
    } else {
      // The remembered row is gone (deleted, or the new search found fewer): the last row stands in for it.
      modSprFunc::psSprActiveCell(*vaSpread, vaSpread->MaxRows(), 1);
    }
    result = true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfDispDataList"), e);
  }
  vaSpread->setVisible(true);
  return result;
}

// Extends the grid to row rows, so it is called with successive row numbers. It then gives the row
// its cells: a row number in column 1, and one cell per field chosen by type code. Unknown codes
// get no cell type.
bool frmDatList::lfInsertNewRow(int row) {
  try {
    vaSpread->setMaxRows(row);
    vaSpread->setCellType(1, row, FormLook::rowNumberCell());
    vaSpread->setColWidth(1, 6);
    for (int k = 2; k < int(m_values.FieldDefTbl.size()); ++k) {
      const FieldDefRec& field = m_values.FieldDefTbl[std::size_t(k)];
      if (field.K_TYPE == u"00") {
        lfSetCell_Number(row, k, field.K_KETA);
      } else if (field.K_TYPE == u"10" || field.K_TYPE == u"11" || field.K_TYPE == u"12") {
        lfSetCell_Text(row, k, field.K_KETA);
      } else if (field.K_TYPE == u"21") {
        lfSetCell_Date(row, k);
      } else if (field.K_TYPE == u"20") {
        lfSetCell_DateYMD(row, k);
      } else if (field.K_TYPE == u"22") {
        lfSetCell_DateYM(row, k);
      }
    }
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfInsertNewRow"), e);
    return false;
  }
}

// Reads the integer digits from keta's first five characters and the decimals from its last two.
// For example, 5 and 2 give the maximum "99999.99", a range of -99999.99 to 99999.99, and a data
// width of 5+2+1=8. With 0 decimals the maximum is "99999"; with 0 integers and 2 decimals it is
// "0.99".
bool frmDatList::lfSetCell_Number(int row, int col, const QString& keta) {
  try {
    // The header is measured in CP932 bytes, so each double-byte character counts as two.
    const int headerLength = Cp932::byteLength(vaSpread->GetText(col, 0));
    const qint32 integers = Vb::cLng(QVariant(keta.left(5)));
    const qint16 decimals = Vb::cInt(QVariant(keta.right(2)));
    QString maximum;
    if (decimals <= 0) {
      maximum = nines(integers);
    } else if (integers <= 0) {
      maximum = QStringLiteral("0.") + nines(decimals);
    } else {
      maximum = nines(integers) + u'.' + nines(decimals);
    }
    Controls::SpreadCellType type = Controls::SpreadCellType::number(-maximum.toDouble(), maximum.toDouble(),
                                                                     std::max<int>(decimals, 0), false);
    type.alignment = Qt::AlignRight | Qt::AlignVCenter;
    vaSpread->setCellType(col, row, type);
    lsSetColWidth(col, headerLength, int(integers + decimals + (decimals > 0 ? 1 : 0)));
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfSetCell_Number"), e);
    return false;
  }
}

bool frmDatList::lfSetCell_Text(int row, int col, const QString& keta) {
  try {
    const int headerLength = Cp932::byteLength(vaSpread->GetText(col, 0));
    // The length is capped: a field length of 2000 becomes a 1023-character cell. The width below
    // also adds keta's last two digits, and lsSetColWidth then caps it at 42.
    const int length = std::min<qint32>(Vb::cLng(QVariant(keta.left(5))), MaxEditLength);
    const qint16 decimals = Vb::cInt(QVariant(keta.right(2)));
    vaSpread->setCellType(col, row, Controls::SpreadCellType::edit(length));
    lsSetColWidth(col, headerLength, length + decimals);
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfSetCell_Text"), e);
    return false;
  }
}

bool frmDatList::lfSetCell_Date(int row, int col) {
  // Date-and-time cells are 20 wide, enough for the 19 characters of "yyyy/mm/dd hh:nn:ss" as
  // lfDispDataList writes them.
  vaSpread->setCellType(col, row, Controls::SpreadCellType::edit(60));
  lsSetColWidth(col, Cp932::byteLength(vaSpread->GetText(col, 0)), 20);
  return true;
}

bool frmDatList::lfSetCell_DateYMD(int row, int col) {
  // Ten characters, the length of "yyyy/mm/dd".
  vaSpread->setCellType(col, row, Controls::SpreadCellType::edit(10));
  lsSetColWidth(col, Cp932::byteLength(vaSpread->GetText(col, 0)), 10);
  return true;
}

bool frmDatList::lfSetCell_DateYM(int row, int col) {
  vaSpread->setCellType(col, row, Controls::SpreadCellType::edit(7));
  lsSetColWidth(col, Cp932::byteLength(vaSpread->GetText(col, 0)), 6);
  return true;
}

// Runs after the fill. It widens each number column whose longest text, counted in characters,
// exceeds the current width. A header length of 0 makes the width that longest text, capped at 42.
// Columns are never narrowed here.
void frmDatList::fitNumberColumns() {
  const int columns = vaSpread->MaxCols();
  for (int k = 2; k <= columns && k < int(m_values.FieldDefTbl.size()); ++k) {
    if (m_values.FieldDefTbl[std::size_t(k)].K_TYPE != u"00") continue;
    int widest = 0;
    for (int row = 1; row <= vaSpread->MaxRows(); ++row) widest = std::max(widest, int(vaSpread->GetText(k, row).size()));
    if (widest > vaSpread->ColWidth(k)) lsSetColWidth(k, 0, widest);
  }
}

// The width is the larger of the header and data lengths, capped at WidestColumn. For example,
// header 10 and data 8 give 10, while data 60 gives 42.
void frmDatList::lsSetColWidth(int col, int headerLength, int dataWidth) {
  vaSpread->setColWidth(col, std::min(std::max(headerLength, dataWidth), WidestColumn));
}
