#pragma once
// The environments in which one user starts programs, for the tests of what every start of his must share: a
// desktop session, another session with a temporary folder of its own, su from another user's session, and cron,
// which names no runtime folder.
#include <QProcessEnvironment>
#include <QString>

#include <vector>

struct Session {
  QString name;
  QProcessEnvironment environment;
};

// The sessions on top of base, their folders made under folder.
std::vector<Session> sessionsOf(const QProcessEnvironment& base, const QString& folder);
