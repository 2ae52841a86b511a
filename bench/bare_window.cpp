// The yardstick for the start of numaro3: a bare Qt window of the same size
// and caption, built in the same tree, that ends once it has been shown.
// "--zoom 150" or "--zoom 200" makes it as large as numaro3's window at that
// zoom.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char **argv)
{
    int percent = 100;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--zoom") == 0) {
            percent = std::atoi(argv[i + 1]);
        }
    }
    if (percent != 150 && percent != 200) {
        percent = 100;
    }
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ヌマロ３"));
    window.setFixedSize(648 * percent / 100, 488 * percent / 100);
    window.show();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
