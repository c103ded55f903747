#pragma once
// A sales report in a work database and the preview window opened on it, closed again after each test.
#include "ReportEngine/PreviewValues.h"
#include "TestSupport/WorkDbFixture.h"
#include "TestSupport/ScreenPicture.h"
#include "TestSupport/ScriptedMessageService.h"

#include <gtest/gtest.h>

class MDIFrm_Main;
class QWidget;

class PreviewFormsFixture : public ::testing::Test {
 protected:
  void TearDown() override;

  // Detail lines of a customer, product and amount, with a subtotal line after every ninth.
  void makeReport(int details);
  // PreviewInit on the properties, then the preview window as the server shows it.
  MDIFrm_Main& openPreview(const PreviewProperties& properties);
  MDIFrm_Main& openPreview() { return openPreview(work.properties()); }
  // Deletes the windows that were closed.
  static void settle();

  WorkDbFixture work;
  PreviewValues pv;
  ScriptedMessageService messages;
};
