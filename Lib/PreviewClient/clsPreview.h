#pragma once
// The preview object of a client of the preview server pagely: the properties, methods and event of the
// server's clsPreview, over the session bus. Each object has its own bus connection, so the server keeps its
// properties apart from those of every other object; the server's state is one for all. The object talks to the
// server of its first call until that server is lost: the properties it set live there. A server lost between two
// hand-overs is replaced at the next one (the server is started from the program's folder when none is on the
// bus); a server lost within a hand-over, or before the settings of its job were read back, fails the next call
// with 462. Every call is answered at once: the end of a job is told by WiatReady, or by serverLost when the
// server the object talks to, or follows, leaves the bus. It hears WiatReady only from that server, and only the
// end of a job that an object of its own process handed over (the server names the job's caller), or the server's
// idle signal for every client: a screen's own object hears the end of the job that the program-wide one started,
// and never that of another program's job.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariant>

class QDBusConnectionInterface;
class QDBusMessage;
class QDBusServiceWatcher;

class clsPreview : public QObject {
  Q_OBJECT

 public:
  // Throws Vb::VbError 429 when the server cannot be started.
  explicit clsPreview(QObject* parent = nullptr);
  ~clsPreview() override;
  clsPreview(const clsPreview&) = delete;
  clsPreview& operator=(const clsPreview&) = delete;

  // The properties. A property read or write, like a method, throws Vb::VbError when the call fails: the
  // server's error number when the server failed it, else 462 (the server is unreachable).
  qint32 lngThreadID() { return static_cast<qint32>(get("lngThreadID").toInt()); }
  void setlngThreadID(qint32 value) { set("lngThreadID", QVariant::fromValue(value)); }
  qint16 Zoom() { return static_cast<qint16>(get("Zoom").toInt()); }
  void setZoom(qint16 value) { set("Zoom", QVariant::fromValue(value)); }
  QString DataMFile() { return get("DataMFile").toString(); }
  void setDataMFile(const QString& value) { set("DataMFile", QVariant::fromValue(value)); }
  QString MdbFile() { return get("MdbFile").toString(); }
  void setMdbFile(const QString& value) { set("MdbFile", QVariant::fromValue(value)); }
  QString CanmaString() { return get("CanmaString").toString(); }
  void setCanmaString(const QString& value) { set("CanmaString", QVariant::fromValue(value)); }
  qint16 CanmaOpt() { return static_cast<qint16>(get("CanmaOpt").toInt()); }
  void setCanmaOpt(qint16 value) { set("CanmaOpt", QVariant::fromValue(value)); }
  QString PrinterName() { return get("PrinterName").toString(); }
  void setPrinterName(const QString& value) { set("PrinterName", QVariant::fromValue(value)); }
  QString BreakPosFile() { return get("BreakPosFile").toString(); }
  void setBreakPosFile(const QString& value) { set("BreakPosFile", QVariant::fromValue(value)); }
  bool TermLine() { return get("TermLine").toBool(); }
  void setTermLine(bool value) { set("TermLine", QVariant::fromValue(value)); }
  qint32 BottomMargin() { return static_cast<qint32>(get("BottomMargin").toInt()); }
  void setBottomMargin(qint32 value) { set("BottomMargin", QVariant::fromValue(value)); }
  qint16 TopMargin() { return static_cast<qint16>(get("TopMargin").toInt()); }
  void setTopMargin(qint16 value) { set("TopMargin", QVariant::fromValue(value)); }
  qint16 RightMargin() { return static_cast<qint16>(get("RightMargin").toInt()); }
  void setRightMargin(qint16 value) { set("RightMargin", QVariant::fromValue(value)); }
  qint16 LeftMargin() { return static_cast<qint16>(get("LeftMargin").toInt()); }
  void setLeftMargin(qint16 value) { set("LeftMargin", QVariant::fromValue(value)); }
  QString FontName() { return get("FontName").toString(); }
  void setFontName(const QString& value) { set("FontName", QVariant::fromValue(value)); }
  qint16 ORIENTATION() { return static_cast<qint16>(get("ORIENTATION").toInt()); }
  void setORIENTATION(qint16 value) { set("ORIENTATION", QVariant::fromValue(value)); }
  qint16 FontSize() { return static_cast<qint16>(get("FontSize").toInt()); }
  void setFontSize(qint16 value) { set("FontSize", QVariant::fromValue(value)); }
  qint16 PaparSize() { return static_cast<qint16>(get("PaparSize").toInt()); }
  void setPaparSize(qint16 value) { set("PaparSize", QVariant::fromValue(value)); }
  QString DataFile() { return get("DataFile").toString(); }
  void setDataFile(const QString& value) { set("DataFile", QVariant::fromValue(value)); }
  QString ParaFile() { return get("ParaFile").toString(); }
  void setParaFile(const QString& value) { set("ParaFile", QVariant::fromValue(value)); }
  QString UserID() { return get("UserID").toString(); }
  void setUserID(const QString& value) { set("UserID", QVariant::fromValue(value)); }
  qint16 PrnFlg() { return static_cast<qint16>(get("PrnFlg").toInt()); }
  void setPrnFlg(qint16 value) { set("PrnFlg", QVariant::fromValue(value)); }
  qint16 OutSideFlg() { return static_cast<qint16>(get("OutSideFlg").toInt()); }
  void setOutSideFlg(qint16 value) { set("OutSideFlg", QVariant::fromValue(value)); }
  qint16 OutSideLine() { return static_cast<qint16>(get("OutSideLine").toInt()); }
  void setOutSideLine(qint16 value) { set("OutSideLine", QVariant::fromValue(value)); }
  qint16 HorizonFlg() { return static_cast<qint16>(get("HorizonFlg").toInt()); }
  void setHorizonFlg(qint16 value) { set("HorizonFlg", QVariant::fromValue(value)); }
  qint16 HorizonLine() { return static_cast<qint16>(get("HorizonLine").toInt()); }
  void setHorizonLine(qint16 value) { set("HorizonLine", QVariant::fromValue(value)); }
  qint16 VerticalFlg() { return static_cast<qint16>(get("VerticalFlg").toInt()); }
  void setVerticalFlg(qint16 value) { set("VerticalFlg", QVariant::fromValue(value)); }
  qint16 VerticalLine() { return static_cast<qint16>(get("VerticalLine").toInt()); }
  void setVerticalLine(qint16 value) { set("VerticalLine", QVariant::fromValue(value)); }
  qint16 LineWide() { return static_cast<qint16>(get("LineWide").toInt()); }
  void setLineWide(qint16 value) { set("LineWide", QVariant::fromValue(value)); }
  qint16 PrnRang() { return static_cast<qint16>(get("PrnRang").toInt()); }
  void setPrnRang(qint16 value) { set("PrnRang", QVariant::fromValue(value)); }
  qint32 StPage() { return static_cast<qint32>(get("StPage").toInt()); }
  void setStPage(qint32 value) { set("StPage", QVariant::fromValue(value)); }
  qint32 EnPage() { return static_cast<qint32>(get("EnPage").toInt()); }
  void setEnPage(qint32 value) { set("EnPage", QVariant::fromValue(value)); }
  qint16 PrnCopies() { return static_cast<qint16>(get("PrnCopies").toInt()); }
  void setPrnCopies(qint16 value) { set("PrnCopies", QVariant::fromValue(value)); }
  QString CndFile() { return get("CndFile").toString(); }
  void setCndFile(const QString& value) { set("CndFile", QVariant::fromValue(value)); }

  // Starts the server, without waiting for it, when it is not on the bus: a client that knows it will need the
  // server lets it start while it prepares the report. An object made within the start time awaits this start
  // instead of starting another; what fails is reported by that object.
  static void startServer();

  void PreviewInit();
  void PreviewDsp();
  void PageSet();
  void PreviewPrint();
  void KillTimer();
  void Reset_Propaty();

  // The unique bus name of the server this object talks to; empty before the server was reached.
  const QString& serverName() const { return m_server; }

 signals:
  void WiatReady();
  // The server this object talks to, or follows before its first call, has left the bus: no job of it runs on,
  // and no WiatReady of it comes.
  void serverLost();

 private slots:
  void serverChanged(const QString& service, const QString& oldOwner, const QString& newOwner);
  // caller: the bus name of the object whose job has ended, or empty for every client.
  void serverReady(const QString& caller);

 private:
  // What a call is to the hand-over: a property set is part of one, a job's call ends it, and a read or
  // Reset_Propaty reads what the job of the server left.
  enum class CallKind { Set, Job, Read, KillTimer };

  QVariant get(const char* name);
  void set(const char* name, const QVariant& value);
  void call(const char* method, CallKind kind);
  QVariant send(const QString& interface, const QString& member, const QVariantList& arguments, CallKind kind);
  // Whether the call needs what the server of this object holds: properties set, or a job's settings.
  bool dependsOnServer(CallKind kind) const;
  // Before a call: a lost server is let go of when the call may go to another, else the call fails with 462.
  void checkServer(CallKind kind);
  // The server is let go of: the next call goes to the server on the bus, started when there is none.
  void leaveServer();
  QDBusMessage callServer(const QString& interface, const QString& member, const QVariantList& arguments);
  // Whether the server called is gone, or ending, so that it took no part in the call.
  bool serverLeft(const QDBusMessage& reply);
  // Starts the server when it is not on the bus and follows the one that is.
  void ensureServer();
  // The owner of the server's name once a server has taken it, or "" when none has within the start time.
  QString awaitOwner(QDBusConnectionInterface& bus);
  void follow(const QString& owner);

  QString m_connectionName;
  QDBusConnection m_bus;
  QString m_server;
  QDBusServiceWatcher* m_watcher = nullptr;
  // The server counts this object as its client from its first call on, and ends only once it has no client.
  bool m_called = false;
  // Properties were set since the last job's call.
  bool m_handingOver = false;
  // The server called has left the bus.
  bool m_lost = false;
};
