// The yardstick for the start of numaro3: a bare Qt window of the same size
// and caption, built in the same tree, that ends once it has been shown.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ヌマロ３"));
    window.setFixedSize(648, 488);
    window.show();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
