#include "romo2/ModSub.h"

#include "Common/cmfDispMessage.h"
#include "Platform/Text/Cp932.h"
#include "ProgramLog/ProgramLogFile.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

#include <QDateTime>
#include <QStringList>

ErrInfo ErrInfo::fromVbError(const Vb::VbError& error) {
  return ErrInfo{error.number(), error.description(), QStringLiteral("romo2"), 0};
}

void ProgramErrorReporter::reportError(const QString& name, const Vb::VbError& error) const {
  report(name, error.number(), error.description());
}

void ProgramErrorReporter::report(const QString& name, qint32 number, const QString& text) const {
  if (m_values.RunMode == RunInteractive) {
    Common::cmfDispMessage box;
    box.setMsgTitle(kProgramTitle.toString());
    box.setMessageString(name + QStringLiteral("\r\n") + text);
    box.DispMsgCritical();
  }
  ModSub::LogWrite(m_values, m_values.LogPrefix + name, QStringLiteral("ERR"),
                   ErrInfo{number, text, QStringLiteral("romo2"), 0});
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

}  // namespace

bool LogWrite(const ProgramValues& values, const QString& text, const QString& kind, const ErrInfo& error) {
  const QString upper = kind.toUpper();
  if (upper != u"ERR" && values.IniLog == u"OFF") return true;
  QByteArray record;
  if (upper == u"MSG") record = msgRecord(text);
  if (upper == u"ERR") record = errRecord(text, error);
  return ProgramLog::appendRecord(values.IniLogFile, record);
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
