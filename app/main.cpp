#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMessageBox::information(nullptr, "Quelmo",
        "Quelmo est en cours de construction : la fenêtre principale n'existe pas encore.");
    return 0;
}
