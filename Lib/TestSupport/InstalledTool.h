#pragma once
// The programs that scripts/install-deps installs for the tests (pdftotext, pdftocairo, Xvfb, openbox, xdotool,
// xprop, xmessage, xset). A test that needs one fails where it is missing, naming it: a skip, or a pass, would hide
// that the set-up is incomplete.
#include <QString>

#include <gtest/gtest.h>

// Success when the program is on the path; else a failure that names it and the set-up that installs it.
::testing::AssertionResult installed(const QString& program);
