// Drops files on the X window under a screen point, as a file manager does,
// for the end-to-end tests:
//   zavel_xdrop X Y FILE...
// It speaks the drag source's side of the XDND protocol and offers the files
// as a text/uri-list. No pointer moves and no window manager is needed: the
// protocol's messages carry the coordinates. Exits 0 when the target accepted
// the drop and said it had finished, 1 otherwise with the reason on stderr.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The newest protocol version we speak; the target's XdndAware may name an
// older one, and 3 is the oldest whose messages match the ones sent here.
constexpr long kOurVersion = 5;
constexpr long kOldestVersion = 3;
// Each reply must come within this; a target that stops answering fails the drop.
constexpr auto kReplyTimeout = std::chrono::seconds(10);

struct Atoms {
    Atom aware, selection, enter, position, status, leave, drop, finished, actionCopy, uriList, targets;
};

Atoms internAtoms(Display* display) {
    Atoms a{};
    a.aware = XInternAtom(display, "XdndAware", False);
    a.selection = XInternAtom(display, "XdndSelection", False);
    a.enter = XInternAtom(display, "XdndEnter", False);
    a.position = XInternAtom(display, "XdndPosition", False);
    a.status = XInternAtom(display, "XdndStatus", False);
    a.leave = XInternAtom(display, "XdndLeave", False);
    a.drop = XInternAtom(display, "XdndDrop", False);
    a.finished = XInternAtom(display, "XdndFinished", False);
    a.actionCopy = XInternAtom(display, "XdndActionCopy", False);
    a.uriList = XInternAtom(display, "text/uri-list", False);
    a.targets = XInternAtom(display, "TARGETS", False);
    return a;
}

int fail(const char* reason) {
    std::fprintf(stderr, "zavel_xdrop: %s\n", reason);
    return 1;
}

// A file:// URI keeps letters, digits, "-._~" and the path's slashes as they
// are; every other byte, a space or a non-ASCII one alike, is escaped.
std::string fileUri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        const bool isPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             std::strchr("-._~/", c) != nullptr;
        if (isPlain && c != '\0') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

// The list a receiver reads: one absolute file URI a line, CR LF after each.
bool uriList(int count, char** files, std::string& list) {
    std::string cwd;
    for (int i = 0; i < count; ++i) {
        std::string path = files[i];
        if (path.empty()) return false;
        if (path[0] != '/') {
            if (cwd.empty()) {
                std::vector<char> buffer(4096);
                if (!getcwd(buffer.data(), buffer.size())) return false;
                cwd = buffer.data();
            }
            path = cwd + "/" + path;
        }
        list += fileUri(path) + "\r\n";
    }
    return true;
}

// The protocol version a window declares, or 0 when it takes no drops.
long xdndVersion(Display* display, Window window, Atom aware) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long version = 0;
    if (XGetWindowProperty(display, window, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &remaining,
                           &data) == Success &&
        type == XA_ATOM && format == 32 && count == 1) {
        version = static_cast<long>(*reinterpret_cast<Atom*>(data));
    }
    if (data) XFree(data);
    return version;
}

// The drop target is the outermost window under the point that declares
// itself XDND aware, found by descending from the root.
Window findTarget(Display* display, Window root, int x, int y, Atom aware, long& version) {
    Window window = root;
    for (;;) {
        int childX = 0, childY = 0;
        Window child = None;
        if (!XTranslateCoordinates(display, root, window, x, y, &childX, &childY, &child) || child == None) {
            return None;
        }
        window = child;
        version = xdndVersion(display, window, aware);
        if (version != 0) return window;
    }
}

// A server time for the selection and the messages: the time stamped on a
// property change to our own window.
Time serverTime(Display* display, Window source) {
    XSelectInput(display, source, PropertyChangeMask);
    const unsigned char none = 0;
    XChangeProperty(display, source, XA_WM_NAME, XA_STRING, 8, PropModeAppend, &none, 0);
    XEvent event;
    XWindowEvent(display, source, PropertyChangeMask, &event);
    return event.xproperty.time;
}

// One drag, from the enter message to the finish.
struct Drag {
    Display* display;
    Atoms atoms;
    Window source;  // our own unmapped window, the drag's identity
    Window target;
    long version;  // the protocol version both sides speak
    std::string list;
    Time time;
};

void send(const Drag& drag, Atom type, const std::vector<long>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = drag.display;
    event.xclient.window = drag.target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
    XSendEvent(drag.display, drag.target, False, NoEventMask, &event);
    XFlush(drag.display);
}

void sendEnterAndPosition(const Drag& drag, int x, int y) {
    const long source = static_cast<long>(drag.source);
    send(drag, drag.atoms.enter, {source, drag.version << 24, static_cast<long>(drag.atoms.uriList), 0, 0});
    send(drag, drag.atoms.position,
         {source, 0, (static_cast<long>(x) << 16) | y, static_cast<long>(drag.time),
          static_cast<long>(drag.atoms.actionCopy)});
}

void sendLeave(const Drag& drag) { send(drag, drag.atoms.leave, {static_cast<long>(drag.source), 0, 0, 0, 0}); }

// Gives the list to whoever asks for it as text/uri-list, names that one
// type when asked for the types, and refuses anything else.
void answer(const Drag& drag, const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = drag.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    // An old client may leave the property out: it then means the target.
    const Atom property = request.property != None ? request.property : request.target;
    const bool isOurs = request.selection == drag.atoms.selection;
    if (isOurs && request.target == drag.atoms.uriList) {
        XChangeProperty(drag.display, request.requestor, property, drag.atoms.uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(drag.list.data()), static_cast<int>(drag.list.size()));
        reply.xselection.property = property;
    } else if (isOurs && request.target == drag.atoms.targets) {
        const Atom offered[] = {drag.atoms.targets, drag.atoms.uriList};
        XChangeProperty(drag.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 2);
        reply.xselection.property = property;
    }
    XSendEvent(drag.display, request.requestor, False, NoEventMask, &reply);
    XFlush(drag.display);
}

// Serves requests for the data until the target sends a message of the
// given type; false when none comes in time. The target may ask for the data
// as soon as it sees the enter message, long before the drop.
bool awaitMessage(const Drag& drag, Atom type, XClientMessageEvent& reply) {
    const auto deadline = std::chrono::steady_clock::now() + kReplyTimeout;
    const int connection = ConnectionNumber(drag.display);
    for (;;) {
        while (XPending(drag.display)) {
            XEvent event;
            XNextEvent(drag.display, &event);
            if (event.type == SelectionRequest) {
                answer(drag, event.xselectionrequest);
            } else if (event.type == ClientMessage && event.xclient.message_type == type &&
                       static_cast<Window>(event.xclient.data.l[0]) == drag.target) {
                reply = event.xclient;
                return true;
            }
        }
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return false;
        const auto leftUs = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval wait{static_cast<time_t>(leftUs / 1000000), static_cast<suseconds_t>(leftUs % 1000000)};
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        select(connection + 1, &readable, nullptr, nullptr, &wait);
    }
}

int run(Display* display, int x, int y, int fileCount, char** files) {
    const Atoms atoms = internAtoms(display);
    std::string list;
    if (!uriList(fileCount, files, list)) return fail("cannot make an absolute path of every file");

    const Window root = DefaultRootWindow(display);
    long targetVersion = 0;
    const Window target = findTarget(display, root, x, y, atoms.aware, targetVersion);
    if (target == None) return fail("no XDND-aware window under the point");
    if (targetVersion < kOldestVersion) return fail("the target speaks a protocol version older than 3");
    const long version = targetVersion < kOurVersion ? targetVersion : kOurVersion;

    const Window source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Time time = serverTime(display, source);
    XSetSelectionOwner(display, atoms.selection, source, time);
    if (XGetSelectionOwner(display, atoms.selection) != source) return fail("cannot own the drag selection");

    const Drag drag{display, atoms, source, target, version, list, time};
    sendEnterAndPosition(drag, x, y);
    XClientMessageEvent status{};
    if (!awaitMessage(drag, atoms.status, status)) {
        sendLeave(drag);
        return fail("the target sent no status");
    }
    const bool isAccepted = (status.data.l[1] & 1) != 0;
    std::printf("target 0x%lx %s the drop\n", target, isAccepted ? "accepts" : "refuses");
    std::fflush(stdout);
    if (!isAccepted) {
        sendLeave(drag);
        return fail("the target refused the drop");
    }

    send(drag, atoms.drop, {static_cast<long>(source), 0, static_cast<long>(time), 0, 0});
    XClientMessageEvent finished{};
    if (!awaitMessage(drag, atoms.finished, finished)) return fail("the target never finished the drop");
    // From version 5 on the target also says whether it took the data.
    if (version >= 5 && (finished.data.l[1] & 1) == 0) return fail("the target finished without taking the drop");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: zavel_xdrop X Y FILE...\n");
        return 2;
    }
    char* end = nullptr;
    const long x = std::strtol(argv[1], &end, 10);
    const bool isXNumber = *end == '\0';
    const long y = std::strtol(argv[2], &end, 10);
    if (!isXNumber || *end != '\0' || x < 0 || y < 0 || x > 0x7FFF || y > 0x7FFF) {
        std::fprintf(stderr, "zavel_xdrop: X and Y must be screen coordinates\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return fail("cannot open the display");
    const int status = run(display, static_cast<int>(x), static_cast<int>(y), argc - 3, argv + 3);
    XCloseDisplay(display);
    return status;
}
