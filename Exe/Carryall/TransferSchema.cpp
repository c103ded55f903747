#include "Carryall/TransferSchema.h"

#include "Platform/Db/DesktopDb.h"
#include "Platform/Os/WholeFile.h"
#include "Platform/Vb/FileError.h"
#include "Platform/Vb/VbError.h"

#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

namespace TransferSchema {

namespace {

QStringList numbered(const QString& name, int last) {
  QStringList columns;
  for (int k = 1; k <= last; ++k) columns << name + QString::number(k);
  return columns;
}

std::vector<TransferTable> makeTables() {
  const QStringList key{"USER_ID", "PTN_NO"};
  QStringList brk;
  for (int k = 1; k <= 10; ++k) brk << QStringLiteral("BRK_FLD_NO%1").arg(k) << QStringLiteral("SPC_LINE%1").arg(k);
  return {
      {"PTN_TBL", key + QStringList{"PTN_NM"}},
      {"JOIN_TBL", key + QStringList{"ODR", "F_TBL_NO", "F_FLD_NO", "T_TBL_NO", "T_FLD_NO", "JOIN_FLG"}},
      {"SEL_FLD_TBL", key +
                          QStringList{"SEQ", "SEL_ORD", "FLD_TYPE", "TBL_NO", "FLD_NO", "DSP_NM", "CAL_STR", "SRT_ORD",
                                      "SRT_DESC", "DSP_FLG", "DSP_POS", "KETA", "EDIT_PTN", "GRP_FLG", "TRC_FLG"} +
                          numbered("VSUM_NO", 10) + QStringList{"LF_FLG"}},
      {"VSUM_TBL", key + QStringList{"VSUM_NO", "VSUM_LVL", "BRK_FLD_NO", "TTL_NM", "TTL_POS", "CTSYU", "CAL_STR",
                                     "DSP_POS", "KETA", "EDIT_PTN", "TRC_FLG", "SPC_LINE"}},
      {"BRK_FLD_TBL", key + brk},
      {"CND_TBL", key + QStringList{"ODR", "ST_PRT_CNT", "FLD_TYPE", "TBL_NO", "FLD_NO", "SEL_FLD_NO", "STM",
                                    "STM_VAL1", "STM_VAL2", "EN_PRT_CNT", "STM_CHG", "PRT_FLG"}},
      {"PRN_TBL",
       key + QStringList{"PAPER_SIZE",    "ORIENTATOIN",  "FONT_SIZE",   "FONT_NM",      "PRN_NM",
                         "MARGIN_R",      "MARGIN_L",     "MARGIN_T",    "MARGIN_B",     "LINE_TERM",
                         "ZOOM",          "OUTFMT",       "HEADTY",      "NPAGE",        "OUT_KB",
                         "PRN_FLG",       "OUTSIDE_FLG",  "OUTSIDE_LINE", "HORIZON_FLG", "HORIZON_LINE",
                         "VERTICAL_FLG",  "VERTICAL_LINE", "LINE_WIDE",  "TITLE_FLG",    "TITLE_NM",
                         "TITLE_POS",     "TITLE_FONT",   "HEAD_R",      "HEAD_C",       "HEAD_L",
                         "FOOT_R",        "FOOT_C",       "FOOT_L",      "QRY_FLG",      "CND_CNT",
                         "DT_FORMAT",     "TM_FORMAT"}},
  };
}

QString createStatement(const TransferTable& table) {
  QStringList columns;
  for (const QString& column : table.columns) columns << column + QStringLiteral(" TEXT");
  return QStringLiteral("CREATE TABLE ") + table.name + u'(' + columns.join(u',') + u')';
}

}  // namespace

int maxLength(const QString& column) {
  static const QHash<QString, int> texts{
      {"USER_ID", 15},  {"PTN_NM", 100},  {"F_TBL_NO", 3},  {"F_FLD_NO", 3},   {"T_TBL_NO", 3},   {"T_FLD_NO", 3},
      {"TBL_NO", 3},    {"FLD_NO", 3},    {"DSP_NM", 100},  {"CAL_STR", 2000}, {"KETA", 7},       {"TTL_NM", 100},
      {"STM_VAL1", 200}, {"STM_VAL2", 200}, {"FONT_NM", 50}, {"PRN_NM", 200},  {"TITLE_NM", 100}, {"HEAD_R", 200},
      {"HEAD_C", 200},  {"HEAD_L", 200},  {"FOOT_R", 200},  {"FOOT_C", 200},   {"FOOT_L", 200}};
  return texts.value(column, NumberLength);
}

const std::vector<TransferTable>& tables() {
  static const std::vector<TransferTable> list = makeTables();
  return list;
}

const TransferTable& table(const QString& name) {
  for (const TransferTable& t : tables()) {
    if (t.name == name) return t;
  }
  throw Vb::VbError(Vb::ErrInvalidCall);
}

QString templateName(const QString& programName) { return programName + QStringLiteral(".DLL"); }

void createTemplate(const QString& path) {
  // Made beside the file it becomes, which a link at path leads to, and put in place as every file written whole.
  QTemporaryFile file(QFileInfo(Os::writtenFile(path)).absolutePath() + QStringLiteral("/carryall-template-XXXXXX"));
  file.setAutoRemove(true);
  const auto fail = [&path] { return Vb::fileError(Vb::ErrPathAccess, path); };
  if (!file.open()) throw fail();
  file.close();
  {
    // An empty file is an empty SQLite database.
    Db::DesktopDb db(file.fileName(), Db::DesktopDb::Mode::ReadWrite);
    db.BeginTrans();
    for (const TransferTable& t : tables()) db.Execute(createStatement(t));
    db.CommitTrans();
  }
  // The work file is Os::placeWorkFile's from here: it removes it when it cannot be put in place.
  file.setAutoRemove(false);
  Os::placeWorkFile(file.fileName(), path);
}

}  // namespace TransferSchema
