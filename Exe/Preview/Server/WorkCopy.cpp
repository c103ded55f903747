#include "Preview/Server/WorkCopy.h"

#include "Platform/Db/DesktopDb.h"

#include <QFile>

WorkCopy::WorkCopy(const QString& database) : m_temp(std::make_unique<Os::HeldTempFile>(prefix())) {
  const QString copy = copyOf(m_temp->path());
  if (Db::copyDatabaseFile(database, copy, QFile::ReadOwner | QFile::WriteOwner)) m_path = copy;
}

WorkCopy::~WorkCopy() {
  if (!m_path.isEmpty()) QFile::remove(m_path);
  QFile::remove(m_temp->path());
}

QString WorkCopy::prefix() { return QStringLiteral("PGL"); }

QString WorkCopy::copyOf(const QString& tempFile) { return tempFile.chopped(4) + QStringLiteral(".MDB"); }
