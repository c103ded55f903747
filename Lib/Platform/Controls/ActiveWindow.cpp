#include "Platform/Controls/ActiveWindow.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace Controls {

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_connection_t* xConnection() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<quint16>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The first 32-bit value of a property of the window; nothing when the window has no such property, or is gone.
std::optional<quint32> cardinalOf(xcb_connection_t* connection, xcb_window_t window, const char* name,
                                  xcb_atom_t type) {
  // A window that is gone is an answer here, not an error for the toolkit to report.
  xcb_generic_error_t* gone = nullptr;
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, atom(connection, name), type, 0, 1), &gone));
  std::free(gone);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return std::nullopt;
  return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

xcb_window_t rootOf(xcb_connection_t* connection) { return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root; }

ReplyPtr<xcb_query_tree_reply_t> treeOf(xcb_connection_t* connection, xcb_window_t window) {
  return ReplyPtr<xcb_query_tree_reply_t>(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
}

// Whether the window is a program's top-level window as the window manager took it in (it has WM_STATE), not a
// frame the window manager put around one, nor a window within one.
bool isClient(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState) {
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, wmState, XCB_ATOM_ANY, 0, 0), nullptr));
  return reply && reply->type != XCB_ATOM_NONE;
}

// The program's window within a frame: the first window below it, breadth first, that is a client.
xcb_window_t clientWithin(xcb_connection_t* connection, xcb_window_t frame, xcb_atom_t wmState) {
  QList<xcb_window_t> level{frame};
  while (!level.isEmpty()) {
    QList<xcb_window_t> below;
    for (const xcb_window_t window : level) {
      if (isClient(connection, window, wmState)) return window;
      if (const auto tree = treeOf(connection, window)) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        below.append(QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get())));
      }
    }
    level = below;
  }
  return XCB_NONE;
}

// Without a window manager that names the active window: the program's window that holds the input focus, found
// from the focus up to the program's top-level window, or down from the frame the window manager gave the focus
// to; the top-level window itself where no window manager took it in.
quint64 focusedTopLevel(xcb_connection_t* connection) {
  const ReplyPtr<xcb_get_input_focus_reply_t> focus(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return 0;
  const xcb_window_t root = rootOf(connection);
  const xcb_atom_t wmState = atom(connection, "WM_STATE");
  xcb_window_t window = focus->focus;
  while (window != root) {
    if (isClient(connection, window, wmState)) return window;
    const auto tree = treeOf(connection, window);
    if (!tree || tree->parent == root) break;
    window = tree->parent;
  }
  if (window == root) return 0;
  const xcb_window_t client = clientWithin(connection, window, wmState);
  return client != XCB_NONE ? client : window;
}

// Whether a window manager that names its hints runs now: the window it names on the root names itself again.
// One that has ended leaves its hints on the root (the active window among them), with a window that is gone.
bool hintsOfRunningWindowManager(xcb_connection_t* connection) {
  const auto check = cardinalOf(connection, rootOf(connection), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
  return check && *check != XCB_NONE &&
         cardinalOf(connection, *check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == check;
}

// The atoms a property of the window lists; none when it has no such property.
QList<xcb_atom_t> atomsOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 4096), nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  return QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply.get()) / 4);
}

bool supports(xcb_connection_t* connection, const char* hint) {
  return hintsOfRunningWindowManager(connection) &&
         atomsOf(connection, rootOf(connection), atom(connection, "_NET_SUPPORTED")).contains(atom(connection, hint));
}

}  // namespace

std::optional<quint64> activeWindowNow() {
  xcb_connection_t* connection = xConnection();
  if (connection == nullptr) return std::nullopt;
  if (hintsOfRunningWindowManager(connection)) {
    if (const auto active = cardinalOf(connection, rootOf(connection), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW))
      return *active;
  }
  return focusedTopLevel(connection);
}

bool windowManagerLacks(const char* hint) {
  xcb_connection_t* connection = xConnection();
  return connection != nullptr && !supports(connection, hint);
}

qint64 processOfWindow(quint64 window) {
  xcb_connection_t* connection = xConnection();
  if (connection == nullptr || window == 0) return 0;
  return cardinalOf(connection, static_cast<xcb_window_t>(window), "_NET_WM_PID", XCB_ATOM_CARDINAL).value_or(0);
}

namespace {

QWidget* ownWindow(quint64 id) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Asked only of a window that has a native one: winId would make one.
    const QWindow* native = window->windowHandle();
    if (native != nullptr && native->handle() != nullptr && native->winId() == id) return window;
  }
  return nullptr;
}

}  // namespace

QWidget* ownWindowWithKeyboardNow() {
  const std::optional<quint64> active = activeWindowNow();
  return active ? ownWindow(*active) : QApplication::activeWindow();
}

bool userWorksElsewhere() {
  const std::optional<quint64> active = activeWindowNow();
  if (!active) return QGuiApplication::applicationState() != Qt::ApplicationActive;
  return *active != 0 && ownWindow(*active) == nullptr;
}

namespace {

// Adds events of the root window to those this program hears there, keeping what the toolkit asked for.
void hearOnRoot(xcb_connection_t* connection, quint32 events) {
  const xcb_window_t root = rootOf(connection);
  const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr));
  const quint32 mask = (attributes ? attributes->your_event_mask : 0) | events;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);
}

// Hears the window manager name another active window on the root window, and has the call made from the event
// loop: the filter runs within the toolkit's handling of the X server's events.
class ActiveWindowWatch final : public QObject, public QAbstractNativeEventFilter {
 public:
  ActiveWindowWatch(QObject& context, xcb_connection_t* connection, std::function<void()> call)
      : QObject(&context),
        m_root(rootOf(connection)),
        m_active(atom(connection, "_NET_ACTIVE_WINDOW")),
        m_call(std::move(call)) {
    // The toolkit hears the root window's properties itself; asked once more, with what it hears kept.
    hearOnRoot(connection, XCB_EVENT_MASK_PROPERTY_CHANGE);
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~ActiveWindowWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* changed = static_cast<const xcb_property_notify_event_t*>(message);
    if (changed->window == m_root && changed->atom == m_active) {
      QMetaObject::invokeMethod(this, m_call, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  xcb_window_t m_root;
  xcb_atom_t m_active;
  std::function<void()> m_call;
};

// Hears a program ask the window manager to activate the window: the request goes to the root window, to every
// client that hears what happens to the root's children.
class ActivationWatch final : public QObject, public QAbstractNativeEventFilter {
 public:
  ActivationWatch(QObject& context, xcb_connection_t* connection, xcb_window_t window, std::function<void()> call)
      : QObject(&context), m_window(window), m_active(atom(connection, "_NET_ACTIVE_WINDOW")), m_call(std::move(call)) {
    hearOnRoot(connection, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~ActivationWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  ActivationWatch(const ActivationWatch&) = delete;
  ActivationWatch& operator=(const ActivationWatch&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    if (request->window == m_window && request->type == m_active) {
      QMetaObject::invokeMethod(this, m_call, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  xcb_window_t m_window;
  xcb_atom_t m_active;
  std::function<void()> m_call;
};

}  // namespace

void whenActiveWindowChanges(QObject& context, std::function<void()> call) {
  xcb_connection_t* connection = xConnection();
  if (connection != nullptr) new ActiveWindowWatch(context, connection, std::move(call));
}

namespace {

// ICCCM's WM_HINTS: flags, input, initial state, icon pixmap, icon window, icon position (x, y), icon mask, window
// group.
constexpr quint32 InputHint = 1U << 0;
constexpr quint32 UrgencyHint = 1U << 8;
constexpr int HintFields = 9;

// Changes the window's WM_HINTS with the call, keeping what the toolkit wrote there.
void changeHints(xcb_connection_t* connection, xcb_window_t window, const std::function<void(quint32*)>& change) {
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, HintFields),
      nullptr));
  quint32 hints[HintFields] = {};
  if (reply && reply->format == 32) {
    const int length = std::min(HintFields, xcb_get_property_value_length(reply.get()) / 4);
    std::memcpy(hints, xcb_get_property_value(reply.get()), std::size_t(length) * 4);
  }
  change(hints);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, HintFields,
                      hints);
}

// Asks the window manager to add a state to a window on the screen, or to take it away, as a program asks it.
void askForState(xcb_connection_t* connection, xcb_window_t window, bool add, xcb_atom_t state) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom(connection, "_NET_WM_STATE");
  event.data.data32[0] = add ? 1 : 0;
  event.data.data32[1] = state;
  event.data.data32[3] = 1;  // asked by a program
  xcb_send_event(connection, 0, rootOf(connection), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
}

// The window's top-level window within the root: the window manager's frame around it, or itself.
xcb_window_t topWithin(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_window_t root = rootOf(connection);
  while (true) {
    const auto tree = treeOf(connection, window);
    if (!tree || tree->parent == root || tree->parent == XCB_NONE) return window;
    window = tree->parent;
  }
}

}  // namespace

void whenAskedToActivate(QWidget& window, QObject& context, std::function<void()> call) {
  xcb_connection_t* connection = xConnection();
  if (connection == nullptr) return;
  new ActivationWatch(context, connection, static_cast<xcb_window_t>(window.winId()), std::move(call));
}

void askForUser(QWidget& window) {
  xcb_connection_t* connection = xConnection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  if (!supports(connection, "_NET_WM_STATE_DEMANDS_ATTENTION")) {
    changeHints(connection, id, [](quint32* hints) { hints[0] |= UrgencyHint; });
    xcb_flush(connection);
    return;
  }
  const xcb_atom_t asking = atom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION");
  if (window.isVisible()) {
    // A window on the screen is the window manager's: it is asked to add the mark.
    askForState(connection, id, true, asking);
  } else {
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1,
                        &asking);
  }
  xcb_flush(connection);
}

void backToOwnLayer(QWidget& window) {
  xcb_connection_t* connection = xConnection();
  const QWindow* native = window.windowHandle();
  if (connection == nullptr || native == nullptr || native->handle() == nullptr ||
      window.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    return;
  const auto id = static_cast<xcb_window_t>(native->winId());
  const xcb_atom_t above = atom(connection, "_NET_WM_STATE_ABOVE");
  if (!atomsOf(connection, id, atom(connection, "_NET_WM_STATE")).contains(above)) return;
  askForState(connection, id, false, above);
  xcb_flush(connection);
}

namespace {

// The place of a window within the root, its border included; an empty one for a window that is gone.
QRect placeOf(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyPtr<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  if (!geometry) return {};
  return {geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
          geometry->height + 2 * geometry->border_width};
}

bool isViewable(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QPoint pointerOn(xcb_connection_t* connection) {
  const ReplyPtr<xcb_query_pointer_reply_t> pointer(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, rootOf(connection)), nullptr));
  return pointer ? QPoint(pointer->root_x, pointer->root_y) : QPoint(-1, -1);
}

struct Restack {
  xcb_window_t sibling;
  quint8 mode;
};

// Where a waiting window stands so that the user sees it without its covering the window he works in: just below
// that window, or, where a program's window above his would hide it there (its own program's window included),
// just above the topmost such window. Never over the pointer: a window manager whose focus follows the pointer
// would give it the keys.
Restack besideUsersWindow(xcb_connection_t* connection, xcb_window_t window, xcb_window_t usersWindow) {
  const Restack below{usersWindow, XCB_STACK_MODE_BELOW};
  const xcb_window_t frame = topWithin(connection, window);
  const QRect place = placeOf(connection, frame);
  const auto tree = treeOf(connection, rootOf(connection));
  if (!tree || place.contains(pointerOn(connection))) return below;
  // The root's children, bottom to top: the frames of the windows, and windows shown without one.
  const xcb_window_t* frames = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  const int users = int(std::find(frames, frames + count, topWithin(connection, usersWindow)) - frames);
  const xcb_atom_t wmState = atom(connection, "WM_STATE");
  for (int above = count - 1; above > users; --above) {
    if (frames[above] == frame || !isViewable(connection, frames[above]) ||
        !placeOf(connection, frames[above]).intersects(place))
      continue;
    // A window manager's own window (a task bar) is no program's.
    const xcb_window_t client = clientWithin(connection, frames[above], wmState);
    if (client != XCB_NONE) return {client, XCB_STACK_MODE_ABOVE};
  }
  return below;
}

}  // namespace

void placeBehindUsersWindow(QWidget& window) {
  // Below every window first: a window manager that does not restack a window beside another program's still
  // keeps it from standing over the user's work.
  window.lower();
  xcb_connection_t* connection = xConnection();
  const QWindow* native = window.windowHandle();
  if (connection == nullptr || native == nullptr) return;
  const auto id = static_cast<xcb_window_t>(native->winId());
  // The window he worked in as the window was first placed: a window manager that gives the keys to the window
  // under the pointer may give them to none once the new window shows there.
  const char* const UsersWindow = "usersWindowBehind";
  const std::optional<quint64> active = activeWindowNow();
  if (active && *active != 0 && *active != id) window.setProperty(UsersWindow, *active);
  const auto usersWindow = static_cast<xcb_window_t>(window.property(UsersWindow).toULongLong());
  if (usersWindow == XCB_NONE) return;
  const Restack place = besideUsersWindow(connection, id, usersWindow);
  const ReplyPtr<xcb_get_window_attributes_reply_t> root(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, rootOf(connection)), nullptr));
  if (root && (root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0) {
    // The window manager stacks the frames: it is asked, as the window system's conventions ask a client to restack
    // its window beside another program's, by a request sent to the root, naming the windows as the programs know
    // them. Each window manager grants what its own rules allow.
    xcb_configure_request_event_t request{};
    request.response_type = XCB_CONFIGURE_REQUEST;
    request.stack_mode = place.mode;
    request.parent = rootOf(connection);
    request.window = id;
    request.sibling = place.sibling;
    request.value_mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
  } else {
    const quint32 values[] = {topWithin(connection, place.sibling), place.mode};
    xcb_configure_window(connection, topWithin(connection, id), XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                         values);
  }
  xcb_flush(connection);
}

void holdKeyboardFrom(QWidget& window, bool held) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowDoesNotAcceptFocus, held);
  if (flags != window.windowFlags()) {
    // Not setWindowFlags, which would hide a shown window: the widget and its native window, which writes the
    // input hint.
    window.overrideWindowFlags(flags);
    if (QWindow* native = window.windowHandle()) native->setFlags(flags);
  }
  xcb_connection_t* connection = xConnection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  // The toolkit offers WM_TAKE_FOCUS whatever the flag says, and a window manager that sends it hands the focus
  // to the window whatever its input hint: the protocol is offered only while the window may take the keyboard.
  const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
  const xcb_atom_t takeFocus = atom(connection, "WM_TAKE_FOCUS");
  QList<xcb_atom_t> offered = atomsOf(connection, id, protocols);
  offered.removeAll(takeFocus);
  if (!held) offered.append(takeFocus);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32,
                      static_cast<quint32>(offered.size()), offered.constData());
  changeHints(connection, id, [held](quint32* hints) {
    hints[0] |= InputHint;
    hints[1] = held ? 0 : 1;
  });
  xcb_flush(connection);
}

void stopAskingForUser(QWidget& window) {
  xcb_connection_t* connection = xConnection();
  const QWindow* native = window.windowHandle();
  if (connection == nullptr || native == nullptr || native->handle() == nullptr) return;
  changeHints(connection, static_cast<xcb_window_t>(native->winId()), [](quint32* hints) { hints[0] &= ~UrgencyHint; });
  xcb_flush(connection);
}

}  // namespace Controls
