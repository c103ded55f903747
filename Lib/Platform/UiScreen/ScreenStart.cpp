#include "Platform/UiScreen/ScreenStart.h"

#include "Platform/Controls/HeldKeys.h"
#include "Platform/Fonts/FontNames.h"
#include "Platform/UiScreen/QtMessageService.h"
#include "Platform/UiScreen/QtTranslations.h"

#include <QLocale>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace Ui {

namespace {

// The value after an option the toolkit takes from the command line ("-platform xcb", "--display :1").
std::optional<QByteArray> optionValue(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i) {
    const QByteArray argument(argv[i]);
    if (argument == QByteArray("-") + name || argument == QByteArray("--") + name) return QByteArray(argv[i + 1]);
  }
  return std::nullopt;
}

// Whether the toolkit will open an X display: the platform asked for (the first of a list, without its options),
// else X unless the session is a Wayland one, where the toolkit may take Wayland.
bool opensX(int argc, char** argv) {
  const QByteArray platform =
      optionValue(argc, argv, "platform").value_or(qgetenv("QT_QPA_PLATFORM")).split(';').first().split(':').first();
  if (!platform.isEmpty()) return platform == "xcb";
  return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The toolkit reads the session's locale once, from LC_ALL, LC_TIME and LANG, when it is first asked for it: asked
// now under a Japanese LC_ALL, it keeps Japanese forms (the file dialog's dates among them). The variable is the
// session's again before the application sets the C library's locale, and for every program started later.
void useJapaneseForms() {
  const char* const variable = "LC_ALL";
  const std::optional<QByteArray> session =
      qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable)) : std::nullopt;
  qputenv(variable, "ja_JP.UTF-8");
  QLocale::system();
  if (session) {
    qputenv(variable, *session);
  } else {
    qunsetenv(variable);
  }
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

}  // namespace

QString unreachableDisplay(int argc, char** argv) {
  if (!opensX(argc, argv)) return {};
  const QByteArray display = optionValue(argc, argv, "display").value_or(qgetenv("DISPLAY"));
  if (display.isEmpty()) return QStringLiteral("画面を表示できません。環境変数 DISPLAY が設定されていません。");
  xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (reached) return {};
  return QStringLiteral("画面を表示できません。環境変数 DISPLAY の画面 %1 に接続できません。")
      .arg(QString::fromLocal8Bit(display));
}

std::unique_ptr<QApplication> startScreenProgram(int& argc, char** argv) {
  if (const QString why = unreachableDisplay(argc, argv); !why.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, qPrintable(why));
    return nullptr;
  }
  useJapaneseForms();
  auto application = std::make_unique<QApplication>(argc, argv);
  Fonts::installSubstitutions();
  Controls::HeldKeys::install(*application);
  installQtTranslations();
  const QString platform = QApplication::platformName();
  if (platform != u"offscreen" && platform != u"minimal") useScreenMessages();
  return application;
}

}  // namespace Ui
