#include "Platform/Print/Printers.h"

#include "Platform/Vb/VbError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>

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

// Creates the output file exclusively, so two jobs of the same second never share a file.
QString newPdfFile(const QString& documentName) {
  const QString folder = pdfFolder();
  if (!QDir().mkpath(folder)) throw Vb::VbError(Vb::ErrPathAccess);
  const QString stem = fileNamePart(documentName) + u'-' +
                       QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
  for (int n = 1; n < 1000; ++n) {
    const QString name = stem + (n == 1 ? QString() : u'-' + QString::number(n)) + u".pdf"_s;
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file.fileName();
    if (file.exists()) continue;
    break;
  }
  throw Vb::VbError(Vb::ErrPathAccess);
}

}  // namespace

QString pdfPrinterName() { return u"PDF"_s; }

QString pdfFolder() {
  const QString configured = qEnvironmentVariable("ROMO_PDF_DIR");
  return configured.isEmpty() ? QDir::home().filePath(u"romo-pdf"_s) : configured;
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
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setDocName(documentName);
  printer->setOutputFileName(newPdfFile(documentName));
  return printer;
}

}  // namespace Print
