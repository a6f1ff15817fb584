#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DAVUVAVA"));
    QMessageBox::information(nullptr, QStringLiteral("DAVUVAVA"), QStringLiteral("DAVUVAVA"));
    return 0;
}
