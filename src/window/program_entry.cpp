#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName("Tessarine");
    QWidget window;
    window.setWindowTitle("Tessarine");
    window.show();
    return QApplication::exec();
}
