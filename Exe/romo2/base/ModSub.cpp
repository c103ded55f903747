#include "romo2/base/ModSub.h"

#include "Formula/EditorTokens.h"
#include "romo2/base/Reporter.h"
#include "Platform/Text/Cp932.h"
#include "ProgramLog/ProgramLogFile.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

#include <QDateTime>
#include <QStringList>

namespace {

// The error's text as the log keeps it: with its cause, where the part that failed told one.
QString loggedText(const QString& text, const QString& detail) {
  return detail.isEmpty() ? text : text + QStringLiteral(" (") + detail + QLatin1Char(')');
}

}  // namespace

ErrInfo ErrInfo::fromVbError(const Vb::VbError& error) {
  return ErrInfo{error.number(), loggedText(error.description(), error.detail()), QStringLiteral("romo2"), 0};
}

void ProgramErrorReporter::reportError(const QString& name, const Vb::VbError& error) const {
  report(name, error.number(), error.description(), error.detail());
}

void ProgramErrorReporter::report(const QString& name, qint32 number, const QString& text,
                                  const QString& detail) const {
  // The cause goes wherever the error goes: a server's refusal says why only there.
  if (m_values.RunMode == RunInteractive) {
    const QString cause = detail.isEmpty() ? QString() : QStringLiteral("\r\n") + detail;
    reporterOf(m_values).critical(name + QStringLiteral("\r\n") + text + cause);
  }
  ModSub::LogRefusal(m_values, name, QStringLiteral("ERR"),
                     ErrInfo{number, loggedText(text, detail), QStringLiteral("romo2"), 0});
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

void LogRefusal(const ProgramValues& values, const QString& text, const QString& kind, const ErrInfo& error) {
  LogWrite(values, values.LogPrefix + text, kind, error);
  if (values.RunMode == RunInteractive) return;
  if (error.Number != 0) {
    standardErrorLine(text + QStringLiteral(": ") + QString::number(error.Number) + u' ' + error.Description);
  } else {
    standardErrorLine(text + error.Description);
  }
}

void ClearVsumTbl(RecTable<VSumRec>& vsum) { vsum.clear(); }

CalTokTbl SplitCalExp(const QString& text, const QList<KomokuRow>& rows) {
  const auto operand = [&](const QString& digits) -> std::optional<Formula::EditorOperand> {
    const qint32 seq = Vb::cLng(Vb::val(digits));
    for (const KomokuRow& row : rows) {
      if (row.fldType != 1 && Vb::val(row.seq) == seq) {
        return Formula::EditorOperand{row.dspNm, u'V' + QString::number(seq)};
      }
    }
    return std::nullopt;
  };
  CalTokTbl tokens;
  int t = 0;
  for (const Formula::EditorToken& token : Formula::editorTokens(text, operand)) {
    tokens(++t) = CalTokRec{token.open, token.caption, token.close, token.op, token.value};
  }
  return tokens;
}

}  // namespace ModSub
