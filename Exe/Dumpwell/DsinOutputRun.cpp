#include "Dumpwell/DsinOutputRun.h"

#include "Common/modMain.h"
#include "CsvFormat/CsvLineFile.h"
#include "Dumpwell/DsinCsv.h"
#include "Dumpwell/DumpwellValues.h"
#include "Dumpwell/ModDsinInf.h"
#include "Platform/Os/EventLog.h"
#include "Platform/Vb/FileError.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <exception>

namespace {

QString moduleName(const char* procedure) { return QStringLiteral("frmTitleIt ") + QLatin1String(procedure); }

}  // namespace

DsinOutputRun::DsinOutputRun(DumpwellValues& values) : m_values(values) {}

DsinOutputRun::~DsinOutputRun() = default;

bool DsinOutputRun::FncCSVMakeMain() {
  m_failed.clear();
  try {
    for (std::size_t i = 0; i < m_values.DsinSelTbl.size(); ++i) {
      const DsinSelRec& title = m_values.DsinSelTbl[i];
      const bool written = readTitle(title) && FncFileOpen(title.strPtnNm, title.strUserID) &&
                           FncFilOut_TITLE(int(i)) && FncFilOut_CKOMK() && FncFilOut_VSUM() && FncFilOut_CJKEN() &&
                           FncFilOut_JOINF() && FncFilOut_PRINF() && closeFile();
      // A file not completed is dropped: nothing half-written is left under the title's name.
      m_file.reset();
      if (!written) m_failed << title.strUserID + u' ' + title.strPtnNm;
    }
    return true;
  } catch (const Vb::VbError& error) {
    m_file.reset();
    m_values.reportErrorCode(error, moduleName("FncCSVMakeMain"));
    return false;
  }
}

bool DsinOutputRun::readTitle(const DsinSelRec& title) {
  // Title numbers are whole numbers.
  const qint64 number = title.curPtnNo.raw() / Vb::Currency::Scale;
  return ModDsinInf::pFncGetSelFldTbl(m_values, title.strUserID, number) &&
         ModDsinInf::PfncGetVSumTbl(m_values, title.strUserID, number) &&
         ModDsinInf::pFncGetCndTbl(m_values, title.strUserID, number) &&
         ModDsinInf::pFncGetJoinTbl(m_values, title.strUserID, number) &&
         ModDsinInf::pFncGetPrnTbl(m_values, title.strUserID, number);
}

bool DsinOutputRun::FncFileOpen(const QString& titleName, const QString& owner) {
  try {
    m_path = DsinCsv::filePath(m_folder, titleName, owner);
    // The names are made file-safe; whatever they held, the file stays in the chosen folder.
    if (QFileInfo(m_path).absolutePath() != QDir(m_folder).absolutePath()) {
      throw Vb::fileError(Vb::ErrPathAccess, m_path, QStringLiteral(" は、出力先のフォルダの外を指します。"));
    }
    m_file = std::make_unique<CsvLineFile>(m_path);
    return true;
  } catch (const Vb::VbError& error) {
    m_values.reportErrorCode(error, moduleName("FncFileOpen"));
    return false;
  }
}

bool DsinOutputRun::writeSection(const char* writer, const std::function<QStringList()>& lines) {
  try {
    if (!m_file) throw Vb::VbError(Vb::ErrBadFileNumber);
    for (const QString& text : lines()) m_file->writeLine(text);
    return true;
  } catch (const Vb::VbError& error) {
    m_values.reportErrorCode(error, moduleName(writer));
    return false;
  }
}

bool DsinOutputRun::FncFilOut_TITLE(int index) {
  return writeSection("FncFilOut_TITLE", [&] { return DsinCsv::titleSection(m_values.DsinSelTbl.at(index)); });
}

bool DsinOutputRun::FncFilOut_CKOMK() {
  return writeSection("FncFilOut_CKOMK",
                      [&] { return DsinCsv::ckomkSection(m_values.stores, m_values.message()); });
}

bool DsinOutputRun::FncFilOut_VSUM() {
  return writeSection("FncFilOut_VSUM", [&] { return DsinCsv::vsumSection(m_values.stores, m_values.message()); });
}

bool DsinOutputRun::FncFilOut_CJKEN() {
  return writeSection("FncFilOut_CJKEN", [&] { return DsinCsv::cjkenSection(m_values.stores); });
}

bool DsinOutputRun::FncFilOut_JOINF() {
  return writeSection("FncFilOut_JOINF", [&] { return DsinCsv::joinfSection(m_values.stores); });
}

bool DsinOutputRun::FncFilOut_PRINF() {
  return writeSection("FncFilOut_PRINF", [&] { return DsinCsv::prinfSection(m_values.stores); });
}

bool DsinOutputRun::closeFile() {
  try {
    m_file->commit();
    // The file stays as written; a character it holds as "?" is said, not hidden.
    if (const QString note = m_file->substitutionNote(); !note.isEmpty()) {
      Common::modMain::EventLogWrite(note, EventLog::Warning);
      m_values.showExclamation(note);
    }
    return true;
  } catch (const Vb::VbError& error) {
    m_values.reportErrorCode(error, moduleName("FncCSVMakeMain"));
    return false;
  }
}

QStringList DsinOutputRun::sharedFileNames(const std::vector<DsinSelRec>& titles) {
  QHash<QString, int> uses;
  QStringList shared;
  for (const DsinSelRec& title : titles) {
    const QString name = DsinCsv::fileName(title.strPtnNm, title.strUserID);
    if (++uses[name] == 2) shared << name;
  }
  return shared;
}
