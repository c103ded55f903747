// The connection file reader on any file: the entry list and every listed entry.
#include "DbCon/DBConFile.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Vb/VbError.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = Fuzz::writeFile(QStringLiteral("DBCon.ini"), Fuzz::bytes(data, size));
  DBConFile::ConnectList list;
  try {
    list = DBConFile::readConnectList(path);
  } catch (const Vb::VbError& e) {
    // Only a file larger than a profile file may be is refused.
    if (e.number() != 75 || size <= size_t(Ini::MaxFileBytes)) Fuzz::fail(QStringLiteral("a readable file refused"));
    return 0;
  }
  if (!list.names.isEmpty() && !list.hasText) Fuzz::fail(QStringLiteral("names listed from a section without text"));
  // The list section holds at most ListBufferSize bytes, so the names are few; the bound only keeps a run short.
  for (const QString& name : list.names.mid(0, 32)) {
    try {
      DBConFile::readEntry(path, name);
      DBConFile::readEntry(path, name, 8);
    } catch (const Vb::VbError& e) {
      if (e.number() != 5 && e.number() != 6) Fuzz::fail(QStringLiteral("readEntry raised error %1").arg(e.number()));
    }
  }
  return 0;
}
