/*
 * Builds the title list dialog, which shares the caller's program values.
 */
#include "romo2/frmTitleIT.h"

frmTitleIT::frmTitleIT(ProgramValues& values, QWidget* owner) : QDialog(owner), m_values(values) {}
