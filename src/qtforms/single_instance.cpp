#include "qtforms/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace qtforms {

SingleInstance::SingleInstance(const QString &program)
    : m_name(program + "-" + QString::number(getuid()))
{ }

bool SingleInstance::claim()
{
    {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (socket.waitForConnected(500)) {
            socket.write("raise\n");
            socket.flush();
            socket.waitForBytesWritten(1000);
            // Wait until the first copy has read the request.
            socket.waitForReadyRead(1000);
            socket.disconnectFromServer();
            return false;
        }
    }
    // Nobody answered: any socket file left is stale.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // Could not listen (another copy won a race, or no socket directory):
        // run on without the guard rather than refuse to start.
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
