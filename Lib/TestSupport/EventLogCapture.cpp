#include "TestSupport/EventLogCapture.h"

#include "Platform/Os/EventLog.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const char* const Variable = "ROMO_EVENTLOG";

}  // namespace

EventLogCapture::EventLogCapture() : m_hadPrevious(qEnvironmentVariableIsSet(Variable)), m_previous(qgetenv(Variable)) {
  if (!m_dir.isValid()) ADD_FAILURE() << "cannot make a folder for the event log";
  qputenv(Variable, QFile::encodeName(path()));
}

EventLogCapture::~EventLogCapture() {
  if (m_hadPrevious)
    qputenv(Variable, m_previous);
  else
    qunsetenv(Variable);
}

QString EventLogCapture::path() const { return QDir(m_dir.path()).filePath(QStringLiteral("eventlog.txt")); }

QList<EventLogEntry> EventLogCapture::entries() const {
  QFile file(path());
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<EventLogEntry> result;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0) {
      ADD_FAILURE() << "event log line without a type: " << line.toStdString();
      continue;
    }
    result.append({line.left(tab).toInt(), EventLog::unescape(QString::fromUtf8(line.mid(tab + 1)))});
  }
  return result;
}

QStringList EventLogCapture::texts() const {
  QStringList result;
  for (const EventLogEntry& entry : entries()) result.append(entry.text);
  return result;
}
