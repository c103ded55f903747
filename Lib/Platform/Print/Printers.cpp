#include "Platform/Print/Printers.h"

#include "Platform/Os/PrivateFolder.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Os/TempName.h"
#include "Platform/Os/WholeFile.h"
#include "Platform/Vb/FileError.h"
#include "Platform/Vb/VbError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace Print {

namespace {

bool systemHasPrinter(const QString& name) { return QPrinterInfo::availablePrinterNames().contains(name); }

QString fileNamePart(const QString& documentName) {
  QString out;
  for (const QChar c : documentName.left(80)) {
    const bool unsafe = c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' ||
                        c == u'"' || c == u'<' || c == u'>' || c == u'|';
    out += unsafe ? u'_' : c;
  }
  if (out.isEmpty() || out.startsWith(u'.')) out.prepend(u"romo"_s);
  return out;
}

QString jobStem(const QString& documentName) {
  return fileNamePart(documentName) + u'-' + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
}

// Whether the PDF file is whole: it ends with its trailer, whose cross-reference offset points at the table. A
// write the file system refused (a full disk, a file size limit) loses the trailer or moves the table.
bool wholePdf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() < 32) return false;
  constexpr qint64 TailBytes = 256;
  if (!file.seek(std::max<qint64>(0, file.size() - TailBytes))) return false;
  const QByteArray tail = file.readAll();
  if (!tail.trimmed().endsWith("%%EOF")) return false;
  const qsizetype at = tail.lastIndexOf("startxref");
  if (at < 0) return false;
  bool number = false;
  const qint64 offset = tail.mid(at + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&number);
  if (!number || offset < 0 || !file.seek(offset)) return false;
  return file.read(4) == "xref";
}

// The hidden file a job of the PDF printer writes into, held under a kernel lock while the job lives: the next
// job removes those of jobs whose program was killed.
QString partPrefix() { return u".romo-print-"_s; }
QString partSuffix() { return u".part"_s; }

// The PDF printer: its job's file stays temporary until it is whole and takes its name.
class PdfPrinter : public QPrinter {
 public:
  explicit PdfPrinter(const QString& documentName) : QPrinter(QPrinter::HighResolution), m_stem(jobStem(documentName)) {
    // The folder as the writers of whole files take it: another user's link on the way is refused.
    const QString folder = Os::writtenFile(pdfFolder());
    if (!QDir().mkpath(folder)) {
      // A name on the way that stands already yet is no folder leaves mkdir's EEXIST.
      const int error = errno;
      throw Vb::fileError(Vb::ErrPathAccess, folder, SystemError::fileReason(error == EEXIST ? ENOTDIR : error));
    }
    Os::removeStaleHeldFiles(folder, partPrefix(), partSuffix());
    m_part = std::make_unique<Os::HeldTempFile>(folder, partPrefix(), partSuffix());
    m_temporary = m_part->path();
    setOutputFormat(QPrinter::PdfFormat);
    setDocName(documentName);
    setOutputFileName(m_temporary);
  }
  ~PdfPrinter() override {
    if (!m_temporary.isEmpty()) QFile::remove(m_temporary);
  }
  PdfPrinter(const PdfPrinter&) = delete;
  PdfPrinter& operator=(const PdfPrinter&) = delete;

  // Puts the whole file under a name of its own, never over another entry nor through a link standing at a name;
  // false when no name was free, and then the file is gone, as it is when placing it throws. A file that is not
  // whole throws Vb::VbError 482 naming the folder and why the system refused its bytes.
  bool place() {
    const QString temporary = std::exchange(m_temporary, QString());
    auto removed = qScopeGuard([&temporary] { QFile::remove(temporary); });
    const QDir folder(QFileInfo(temporary).absolutePath());
    if (!wholePdf(temporary)) {
      // The print engine keeps the reason to itself; the system gives it again for a write where its bytes went.
      const int refused = m_part->growthRefusal();
      throw Vb::fileError(Vb::ErrPrinter, folder.path(),
                          refused != 0 ? SystemError::fileReason(refused)
                                       : u" は、PDF ファイルを最後まで書き込めませんでした。"_s);
    }
    for (int n = 1; n < 1000; ++n) {
      const QString name = m_stem + (n == 1 ? QString() : u'-' + QString::number(n)) + u".pdf"_s;
      if (Os::placeAsNewFile(temporary, folder.filePath(name))) {
        removed.dismiss();
        return true;
      }
    }
    return false;
  }

 private:
  QString m_stem;
  // Released only after the file is in place or gone.
  std::unique_ptr<Os::HeldTempFile> m_part;
  QString m_temporary;
};

}  // namespace

QString pdfPrinterName() { return u"PDF"_s; }

QString pdfFolder() {
  const QString configured = qEnvironmentVariable("ROMO_PDF_DIR");
  return configured.isEmpty() ? Os::pathInHome(u"romo-pdf"_s) : configured;
}

QStringList printerNames() {
  QStringList names = QPrinterInfo::availablePrinterNames();
  if (!names.contains(pdfPrinterName())) names.append(pdfPrinterName());
  return names;
}

QString defaultPrinterName() {
  const QString name = QPrinterInfo::defaultPrinterName();
  return name.isEmpty() ? pdfPrinterName() : name;
}

std::unique_ptr<QPrinter> makePrinter(const QString& name, const QString& documentName) {
  if (systemHasPrinter(name)) {
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    printer->setDocName(documentName);
    return printer;
  }
  if (name != pdfPrinterName()) return nullptr;
  return std::make_unique<PdfPrinter>(documentName);
}

bool endDocument(QPainter& painter, QPrinter& printer) {
  const bool ended = painter.end();
  auto* pdf = dynamic_cast<PdfPrinter*>(&printer);
  if (!pdf) return ended;
  return pdf->place() && ended;
}

}  // namespace Print
