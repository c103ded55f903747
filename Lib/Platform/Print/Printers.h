#pragma once
// The printers the programs may use: the system's (CUPS through Qt) and a printer named "PDF" that writes
// each job to a new PDF file. "PDF" is the default printer whenever the system names no default, so that
// previews and prints work on a machine without printers.
//
// The PDF printer's folder is the environment variable ROMO_PDF_DIR, else romo-pdf in the home folder the password
// database gives the user (Os::pathInHome, the home of his key and marks), whatever HOME says; it is made when
// first needed. When the system itself has a printer called "PDF", that one is used instead.
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <memory>

namespace Print {

// The device name of the PDF printer.
QString pdfPrinterName();

// The folder the PDF printer writes into. Throws Vb::VbError 75 as Os::pathInHome does when ROMO_PDF_DIR is unset
// and the home folder does not serve.
QString pdfFolder();

// Device names of the installed printers in the system's order, then the PDF printer.
QStringList printerNames();

// The default printer's device name: the system's default, else the PDF printer. Never empty.
QString defaultPrinterName();

// A printer for the device of exactly that name (case and width significant); nullptr when there is none.
// The PDF printer writes into a hidden temporary file of pdfFolder() (its outputFileName()); endDocument puts
// the whole file under a new name there, after the document (characters that a file name cannot hold become
// "_") with the date, time and, when needed, a number to keep it unique. A job that does not end so leaves no
// file; the hidden file of a job whose program was killed is removed by the next job. Throws Vb::VbError 75 when
// the PDF folder or file cannot be made.
std::unique_ptr<QPrinter> makePrinter(const QString& name, const QString& documentName = {});

// Ends the document that the painter draws on a printer of makePrinter. False when the document could not be
// ended. On the PDF printer a document that could not be written whole (a full disk, say) throws Vb::VbError 482
// naming the folder and why, and one that cannot be put in place throws naming the file and why; no file is left
// then.
bool endDocument(QPainter& painter, QPrinter& printer);

}  // namespace Print
