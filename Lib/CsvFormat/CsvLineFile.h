#pragma once
// The result CSV file while it is written: lines in code page 932 ended by CR LF, put in place only whole by
// Os::WholeFile, with the mode and group of the file it replaces. Dropped without commit, it leaves nothing
// behind. A character the code page lacks is written as "?" and counted, for the writer's log.
#include "Platform/Os/WholeFile.h"
#include "Platform/Text/Cp932.h"

#include <QString>
#include <QStringList>

class CsvLineFile {
 public:
  // Creates the temporary file beside the file a write of path replaces (Os::writtenFile). Throws Vb::VbError 76
  // naming that file's folder when it does not exist, 75 naming the folder when the file cannot be made there, 75
  // naming the file when its name is longer than its folder allows, and as Os::refuseReplacing when the file at
  // path must not be replaced (held, a folder, read-only). Every error of the file names it, or its folder, and
  // says why.
  explicit CsvLineFile(const QString& path);

  // Writes one line (its fields already joined by ","). Throws Vb::VbError as SystemError::fileError gives it
  // when the file cannot be written (61 when the disk is full).
  void writeLine(const QString& line);
  // Writes one line of fields (each already in its CSV form), joined by ",". Throws as writeLine.
  void writeFields(const QStringList& fields);
  // Puts the written file at the path. Throws as Os::refuseReplacing when the file there must not be replaced now,
  // as writeLine when the file on disk does not hold every byte or putting it there fails; the temporary file is
  // gone then, and the file at the path is as it was.
  void commit();

  // The characters written as "?" so far: how many, and the first of them with its line and field (from 1).
  struct Substitutions {
    qint64 count = 0;
    char32_t first = 0;
    qint64 line = 0;
    qsizetype field = 0;
  };
  const Substitutions& substitutions() const { return m_substitutions; }
  // What the writer's log says of them: the file, how many and the first with its place; empty when there were
  // none.
  QString substitutionNote() const;

 private:
  // Room for a line of that many UTF-16 units after the whole lines held: two bytes a unit, and its end.
  char* lineRoom(qsizetype units);
  // Writes the text at out in the code page and returns the end; field is the text's field in the line, or 0 when
  // the text is a whole line.
  char* appendEncoded(const QString& text, qsizetype field, char* out);
  // Ends the line written up to end.
  void endLine(char* end);
  void writePending();

  QString m_path;
  Os::WholeFile m_file;
  // Lines not yet handed to the file: a write per line would cost a call each. Only its first m_pendingBytes are
  // whole lines; a line is written in place after them, so one an error cut short is no part of the file.
  QByteArray m_pending;
  qsizetype m_pendingBytes = 0;
  qint64 m_lines = 0;
  Substitutions m_substitutions;
};
