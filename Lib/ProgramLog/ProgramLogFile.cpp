#include "ProgramLog/ProgramLogFile.h"

#include "Platform/Text/Cp932.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cstdio>

namespace ProgramLog {

bool appendRecord(const QString& path, const QByteArray& record) {
  if (path.isEmpty()) return false;
  {
    // One write per record, so records of several processes do not interleave.
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered)) return false;
    if (file.write(record) != record.size()) return false;
  }
  if (QFileInfo(path).size() < LogLimitBytes) return true;
  return dropOldestRecord(path);
}

bool dropOldestRecord(const QString& path) {
  QFile log(path);
  if (!log.open(QIODevice::ReadOnly)) return false;
  QList<QByteArray> lines = log.readAll().split('\n');
  log.close();
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QByteArray& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  static const QByteArray errHead = Cp932::encode(QStringLiteral("ﾌｫｰﾑ"));
  const qsizetype dropped = !lines.isEmpty() && lines.first().startsWith(errHead) ? 6 : 1;
  lines.remove(0, std::min(dropped, lines.size()));

  QByteArray rest;
  for (const QByteArray& line : lines) rest += line + "\r\n";
  const QString workPath = path.chopped(std::min<qsizetype>(3, path.size())) + QStringLiteral("org");
  QFile work(workPath);
  if (!work.open(QIODevice::WriteOnly | QIODevice::Truncate) || work.write(rest) != rest.size()) return false;
  work.close();
  // One rename puts the work file in the log's place, so no moment is without a log.
  return std::rename(QFile::encodeName(workPath).constData(), QFile::encodeName(path).constData()) == 0;
}

}  // namespace ProgramLog
