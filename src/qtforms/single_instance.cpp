#include "qtforms/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace qtforms {

SingleInstance::SingleInstance(const QString &program)
    : m_name(program + "-" + QString::number(getuid()))
{ }

bool SingleInstance::askRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(500)) {
        return false;
    }
    socket.write("raise\n");
    socket.flush();
    socket.waitForBytesWritten(1000);
    // Wait until the first copy has read the request.
    socket.waitForReadyRead(1000);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::claim()
{
    if (askRunningCopy()) {
        return false;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    bool listening = m_server->listen(m_name);
    if (!listening && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // A socket file that nobody answered on: left by a copy that
        // crashed, unless a copy has started this very moment.
        if (askRunningCopy()) {
            return false;
        }
        QLocalServer::removeServer(m_name);
        listening = m_server->listen(m_name);
    }
    if (!listening) {
        // No socket directory, or some other trouble: run on without the
        // guard rather than refuse to start.
        return true;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                const QByteArray request = peer->readAll();
                if (request.startsWith("raise")) {
                    emit raiseRequested();
                    peer->write("ok\n");
                    peer->flush();
                }
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    return true;
}

} // namespace qtforms
