/*
 * Builds the output dialog and keeps its program values and chosen user.
 */
#include "romo2/frmCsvOut.h"

frmCsvOut::frmCsvOut(ProgramValues& values, const QString& chosenUser, QWidget* owner)
    : QDialog(owner), m_values(values), m_chosenUser(chosenUser) {}
