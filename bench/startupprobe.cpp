// Starts a program on the X display of $DISPLAY and prints, on one line,
// the milliseconds (to a tenth) until its first window of the given class (the instance
// part of WM_CLASS, the program's name) is mapped, and its resident memory
// in kB a second later. The class is there from the window's creation on,
// while the title may change until the window shows. Under a window manager
// the window is mapped inside the manager's frame, no longer a child of the
// root: each new window of the root is therefore watched itself.
//
//   startupprobe <window class> <program> [arguments...]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>

namespace {

struct TFree
{
    void operator()(void *p) const { std::free(p); }
};

QByteArray WindowClass(xcb_connection_t *connection, xcb_window_t window)
{
    const std::unique_ptr<xcb_get_property_reply_t, TFree> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr));
    if (!reply)
        return {};
    // The instance name, then the class name, each ended by a NUL.
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()))
        .split('\0')
        .value(0);
}

long ResidentKilobytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression rss(QStringLiteral("VmRSS:\\s*(\\d+)"));
    return rss.match(QString::fromLatin1(status.readAll())).captured(1).toLong();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: startupprobe <window class> <program> [arguments...]\n");
        return 2;
    }
    const QByteArray windowClass = argv[1];
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startupprobe: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    QStringList arguments;
    for (int i = 3; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    program.start(QString::fromLocal8Bit(argv[2]), arguments);
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "startupprobe: cannot start %s\n", argv[2]);
        return 1;
    }

    double mappedAfter = -1;
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (mappedAfter < 0 && clock.elapsed() < 30000) {
        poll(&watch, 1, 100);
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(connection, created->window, XCB_CW_EVENT_MASK, &structure);
                xcb_flush(connection);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (mappedAfter < 0 && WindowClass(connection, map->window) == windowClass)
                    mappedAfter = clock.nsecsElapsed() / 1e6;
            }
            std::free(event);
        }
    }
    QThread::msleep(1000);
    const long rss = ResidentKilobytes(program.processId());
    program.terminate();
    if (!program.waitForFinished(10000))
        program.kill();
    xcb_disconnect(connection);
    if (mappedAfter < 0) {
        std::fprintf(stderr, "startupprobe: no window of class \"%s\" was mapped\n", windowClass.constData());
        return 1;
    }
    std::printf("%.1f %ld\n", mappedAfter, rss);
    return 0;
}
