// manad-janela: the desktop window of the MANAD generator.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gerador de Arquivos - SRP"));
    return 0;
}
