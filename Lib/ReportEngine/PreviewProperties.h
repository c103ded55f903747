#pragma once
// The properties of the preview server object: plain stored fields that the client sets before a job and reads
// back after Reset_Propaty. Only PreviewInit reads them and only Reset_Propaty writes them.
#include <QString>

struct PreviewProperties {
  qint32 lngThreadID = 0;
  qint16 Zoom = 0;
  QString DataMFile;
  QString MdbFile;
  QString CanmaString;
  qint16 CanmaOpt = 0;
  QString PrinterName;
  QString BreakPosFile;
  bool TermLine = false;
  qint32 BottomMargin = 0;
  qint16 TopMargin = 0;
  qint16 RightMargin = 0;
  qint16 LeftMargin = 0;
  QString FontName;
  qint16 ORIENTATION = 0;
  qint16 FontSize = 0;
  qint16 PaparSize = 0;
  QString DataFile;
  QString ParaFile;
  QString UserID;
  qint16 PrnFlg = 0;
  qint16 OutSideFlg = 0;
  qint16 OutSideLine = 0;
  qint16 HorizonFlg = 0;
  qint16 HorizonLine = 0;
  qint16 VerticalFlg = 0;
  qint16 VerticalLine = 0;
  qint16 LineWide = 0;
  qint16 PrnRang = 0;
  qint32 StPage = 0;
  qint32 EnPage = 0;
  qint16 PrnCopies = 0;
  QString CndFile;
};
