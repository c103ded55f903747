#pragma once
// Sends the application event log to a private file for the life of the object and reads the entries back.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

struct EventLogEntry {
  int type = 0;
  QString text;
  friend bool operator==(const EventLogEntry&, const EventLogEntry&) = default;
};

class EventLogCapture {
 public:
  EventLogCapture();
  ~EventLogCapture();
  EventLogCapture(const EventLogCapture&) = delete;
  EventLogCapture& operator=(const EventLogCapture&) = delete;

  QString path() const;
  // Every entry written since the capture began, in order.
  QList<EventLogEntry> entries() const;
  // The texts of the entries, in order.
  QStringList texts() const;

 private:
  QTemporaryDir m_dir;
  bool m_hadPrevious;
  QByteArray m_previous;
};
