#include "ModSub.h"

#include "Cp932.h"
#include "VbConvert.h"
#include "VbError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

ErrInfo ErrInfo::fromVbError(const Vb::VbError& error) {
  return ErrInfo{error.number(), error.description(), QStringLiteral("romo2"), 0};
}

namespace ModSub {

namespace {

QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")); }

QByteArray msgRecord(const QString& text) {
  return Cp932::encode(now() + QStringLiteral(" ﾒｯｾｰｼﾞ  ") + text + QStringLiteral("\r\n"));
}

QByteArray errRecord(const QString& text, const ErrInfo& error) {
  const QStringList lines = {
      QStringLiteral("ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = ") + text + QStringLiteral("　でｴﾗｰが発生しています。"),
      QStringLiteral("ｴﾗｰ 発生日時 =  ") + now(),
      QStringLiteral("ｴﾗｰ 概要(Description) =  ") + error.Description,
      QStringLiteral("ｴﾗｰ 番号(Number) = ") + Vb::str(error.Number),
      QStringLiteral("ｴﾗｰ (Source) = ") + error.Source,
      QStringLiteral("ｴﾗｰ 発生行(Erl) = ") + QString::number(error.Erl),
  };
  return Cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// One append in a single write, so records of several processes do not interleave.
bool appendRecord(const QString& path, const QByteArray& record) {
  QFile file(path);
  if (!file.open(QIODevice::Append | QIODevice::Unbuffered)) return false;
  return file.write(record) == record.size();
}

// Rewrites the log without its first record: one line, or the six lines of an ERR record.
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
  return QFile::remove(path) && QFile::rename(workPath, path);
}

}  // namespace

bool LogWrite(const ProgramValues& values, const QString& text, const QString& kind, const ErrInfo& error) {
  const QString upper = kind.toUpper();
  if (upper != u"ERR" && values.IniLog == u"OFF") return true;
  QByteArray record;
  if (upper == u"MSG") record = msgRecord(text);
  if (upper == u"ERR") record = errRecord(text, error);
  if (!appendRecord(values.IniLogFile, record)) return false;
  if (QFileInfo(values.IniLogFile).size() < LogLimitBytes) return true;
  return dropOldestRecord(values.IniLogFile);
}

void ClearVsumTbl(RecTable<VSumRec>& vsum) { vsum.clear(); }

CalTokTbl SplitCalExp(const QString& text, const QList<KomokuRow>& rows) {
  CalTokTbl tokens;
  int t = 1;
  bool afterOperator = false;
  qsizetype p = 0;
  while (p < text.size()) {
    const QChar c = text[p];
    if (c == u'V') {
      afterOperator = false;
      qsizetype end = p + 1;
      while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') ++end;
      if (end == p + 1) throw Vb::VbError(Vb::ErrTypeMismatch);
      const qint32 seq = Vb::cLng(Vb::val(text.sliced(p + 1, end - p - 1)));
      for (const KomokuRow& row : rows) {
        if (row.fldType != 1 && Vb::val(row.seq) == seq) {
          tokens(t).strDspNm = row.dspNm;
          tokens(t).strCalVal = u'V' + QString::number(seq);
          break;
        }
      }
      p = end;
      continue;
    }
    if (c == u'(') {
      tokens(t).strStPrt += c;
      afterOperator = false;
    } else if (c == u')') {
      tokens(t).strEnPrt += c;
      afterOperator = false;
    } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/') {
      if (afterOperator) {
        tokens(t).strDspNm += c;
        tokens(t).strCalVal += c;
      } else {
        tokens(t).strOpe = c;
        afterOperator = true;
        ++t;
      }
    } else {
      tokens(t).strDspNm += c;
      tokens(t).strCalVal += c;
      afterOperator = false;
    }
    ++p;
  }
  return tokens;
}

}  // namespace ModSub
