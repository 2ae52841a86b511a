#include "qtforms/single_instance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qtforms {

namespace {

bool makeAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() >= static_cast<int>(sizeof address.sun_path)) {
        return false;
    }
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

// Only a socket of our own user is a copy of ours: a file of that name
// made by anybody else is neither trusted nor removed.
bool isOurSocket(const QString &path)
{
    struct stat info
    { };
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode)
        && info.st_uid == getuid();
}

// Waits up to ms for fd to become readable.
bool readable(int fd, int ms)
{
    pollfd p {fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
}

// The folder's real path, hashed (FNV-1a, 64 bits): a socket's path is
// short, a folder's may not be.
QString folderKey(const QString &folder)
{
    QByteArray path = QFile::encodeName(folder);
    if (char *real = ::realpath(path.constData(), nullptr)) {
        path = real;
        std::free(real);
    }
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : path) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return QString::number(hash, 16).rightJustified(16, '0');
}

} // namespace

SingleInstance::SingleInstance(const QString &program, const QString &folder)
    : m_name(program + "-" + QString::number(getuid()) + "-" + folderKey(folder))
{ }

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0) {
        close(m_fd);
    }
    if (m_ownsPath) {
        unlink(QFile::encodeName(socketPath()).constData());
    }
}

QString SingleInstance::socketPath() const
{
    return QDir::tempPath() + "/" + m_name;
}

bool SingleInstance::askRunningCopy() const
{
    sockaddr_un address {};
    if (!isOurSocket(socketPath()) || !makeAddress(socketPath(), address)) {
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool answered = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        const char request[] = "raise\n";
        // MSG_NOSIGNAL: a copy that went away meanwhile is no reason to end.
        if (send(fd, request, sizeof request - 1, MSG_NOSIGNAL)
            == static_cast<ssize_t>(sizeof request - 1)) {
            // Only a copy that answers has taken the request and come to the
            // front; one that hangs or is being ended does not count.
            char reply[8] = {};
            answered = readable(fd, 1000) && read(fd, reply, sizeof reply - 1) >= 2
                && std::strncmp(reply, "ok", 2) == 0;
        }
    }
    close(fd);
    return answered;
}

bool SingleInstance::claim()
{
    if (askRunningCopy()) {
        return false;
    }
    return bindAndListen();
}

bool SingleInstance::listen()
{
    bindAndListen();
    return m_fd >= 0;
}

bool SingleInstance::bindAndListen()
{
    sockaddr_un address {};
    const QString path = socketPath();
    if (!makeAddress(path, address)) {
        // A temporary directory too deep for a socket: run without the guard
        // rather than refuse to start.
        return true;
    }
    m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0) {
        return true;
    }
    // Only our own user may connect.
    const mode_t previous = umask(0077);
    int bound = bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    if (bound != 0 && errno == EADDRINUSE && isOurSocket(path)) {
        // A socket file nobody answered on: left by a copy that crashed,
        // unless a copy has started this very moment.
        if (askRunningCopy()) {
            umask(previous);
            close(m_fd);
            m_fd = -1;
            return false;
        }
        unlink(QFile::encodeName(path).constData());
        bound = bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    }
    umask(previous);
    if (bound != 0 || ::listen(m_fd, 4) != 0) {
        close(m_fd);
        m_fd = -1;
        return true;
    }
    m_ownsPath = true;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { acceptPeer(); });
    return true;
}

void SingleInstance::acceptPeer()
{
    for (;;) {
        const int peer = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            return;
        }
        char request[16] = {};
        if (readable(peer, 1000) && read(peer, request, sizeof request - 1) > 0
            && std::strncmp(request, "raise", 5) == 0) {
            emit raiseRequested();
            const char reply[] = "ok\n";
            // A peer that gave up waiting has closed its end: MSG_NOSIGNAL
            // keeps that from ending this copy with SIGPIPE.
            (void)!send(peer, reply, sizeof reply - 1, MSG_NOSIGNAL);
        }
        close(peer);
    }
}

} // namespace qtforms
